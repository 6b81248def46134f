/*
 * Drives the pause menu through button clicks and direct HandleAction calls, and checks the pause
 * state, the HUD, the quit popup, the targets line and the panels. The base fixture opens a menu
 * over mission m7 and records dispatched actions in a filter and ended missions through a
 * scheduler listener. The derived fixture loads the shipped game data, discards that first menu
 * and builds a new one per mission. The pause state is static, so a test that opens several menus
 * calls Resume before destroying each one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "actors/MissionObjectivePanel.h"
#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "app/GameEventListener.h"
#include "app/TimeScaleController.h"
#include "common/LogCapture.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "content/ContentLoader.h"
#include "engine/Transform.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/MissionDefinition.h"
#include "missions/MissionSession.h"
#include "screens/ItemShowcasePanel.h"
#include "services/ContentPlacementManager.h"
#include "store/UiHelpers.h"
#include "vromi/VromiText.h"
#include "screens/ActionWatch.h"
#include "screens/MissionHudController.h"
#include "screens/PauseMenuScreen.h"
#include "screens/PopupFixture.h"
#include "screens/PopupStack.h"
#include "screens/ShippedGameDataLoad.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiButton.h"
#include "weapons/PlayerShooter.h"
#include "weapons/WeaponOverlay.h"

namespace {

using game::PauseMenuScreen;
using game::PopupStack;


// A set-up mission with its HUD under the pause menu with its four buttons.
class PauseMenuScreenTest : public PopupFixture {
protected:
    // The order matters: the session, HUD and listener exist before the menu, and the menu's
    // object stays inactive until its buttons, text and target counts are set. Activating it and
    // stepping once opens the menu with all of that in place.
    void SetUp() override {
        PopupFixture::SetUp();
        game::AppRoot* root = MissionRoot();
        scheduler = root->get_gameObject()->GetComponent<game::EventScheduler>();
        session = root->get_MissionSession();
        session->set_CurrentMissionId("m7");
        session->set_Progress(std::make_unique<game::MissionProgress>());
        hud = engine::GameObject::Create("Hud");
        hud->AddComponent<game::MissionHudController>();
        listener = std::make_shared<game::GameEventListener>();
        // Keeps the id of each ended mission and expects the progress handed over to be the
        // session's own object, not a copy.
        listener->missionEnded = [this](const std::string& id, game::MissionProgress* progress) {
            ended.push_back(id);
            EXPECT_EQ(progress, session->get_Progress());
        };
        scheduler->AddListener(listener);

        engine::GameObject* menuObject = engine::GameObject::Create("Pause");
        menuObject->SetActive(false);
        menu = menuObject->AddComponent<PauseMenuScreen>();
        menu->quitButton = Button(menuObject, "Quit", PauseMenuScreen::QuitAction);
        menu->resumeButton = Button(menuObject, "Resume", PauseMenuScreen::ResumeAction);
        menu->closePanelsButton = Button(menuObject, "Close", PauseMenuScreen::ClosePanelsAction);
        menu->extraButton = Button(menuObject, "Extra", PauseMenuScreen::NoOpAction);
        menu->targetsText = engine::GameObject::Create("Targets")->AddComponent<game::VromiText>();
        // The counts and the label are set before the menu is activated, because the line is
        // filled when the menu opens: label "Targets", 2 killed and 5 required give "Targets 2/5".
        session->set_TargetsRequired(5);
        session->set_TargetsKilled(2);
        game::UiHelpers::SetText(PauseMenuScreen::PauseTargetsLabel, "Targets");
        menuObject->SetActive(true);
        // Added after the menu is activated, so the filter records what is dispatched from here
        // on.
        game::VromiActionDispatch::AddFilter(&seen);
        Step();
    }
    // The dispatcher holds a raw pointer to the fixture's filter, so it must be removed before the
    // fixture is destroyed. The texts are shared state and are cleared so that later tests don't
    // read these labels.
    void TearDown() override {
        (void)game::VromiActionDispatch::RemoveFilter(&seen);
        game::UiHelpers::ClearTexts();
        PopupFixture::TearDown();
    }

    // Makes a child of the given object whose click list holds one action, so a click on it sends
    // just that action to the handlers.
    static game::VromiButton* Button(engine::GameObject* parent, const char* name, const char* action) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->get_transform()->SetParent(parent->get_transform());
        auto* button = object->AddComponent<game::VromiButton>();
        button->clickActions = {action};
        return button;
    }
    static bool Paused() { return game::TimeScaleController::get_Instance()->get_IsPaused(); }

    game::EventScheduler* scheduler = nullptr;
    game::MissionSession* session = nullptr;
    engine::GameObject* hud = nullptr;
    PauseMenuScreen* menu = nullptr;
    std::shared_ptr<game::GameEventListener> listener;
    std::vector<std::string> ended;
    ActionWatch seen;
    LogCapture log;
};

TEST_F(PauseMenuScreenTest, CancellingTheQuitLeavesThePauseAndConfirmingEndsTheMissionOneFrameLater) {
    // Opening the menu has already paused the time scale, raised the menu's own flag and hidden
    // the HUD.
    EXPECT_TRUE(Paused());
    EXPECT_TRUE(PauseMenuScreen::PausedByMenu);
    EXPECT_FALSE(hud->get_activeSelf());

    Click(menu->quitButton.get());
    ASSERT_TRUE(PopupStack::get_Instance().get_IsShowing());
    // Cancel closes only the popup; the menu stays open with the game still paused, so the quit
    // can be tried again.
    Click(TopView()->secondButton.get());  // cancel
    EXPECT_FALSE(PopupStack::get_Instance().get_IsShowing());
    EXPECT_TRUE(Paused());
    EXPECT_TRUE(PauseMenuScreen::PausedByMenu);

    // The second attempt starts from reason 0, so the reason checked below is the one written by
    // the confirmation.
    session->get_Progress()->set_FailureReason(0);
    Click(menu->quitButton.get());
    Click(TopView()->firstButton.get());  // confirm
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(PauseMenuScreen::PausedByMenu);
    EXPECT_TRUE(session->get_Progress()->get_IsFailed());
    EXPECT_FALSE(session->get_Progress()->success);
    EXPECT_EQ(session->get_Progress()->get_FailureReason(), game::MissionProgress::kReasonAbandoned);
    // The confirmation also sends the leave-screen action through the dispatcher, where the filter
    // sees it.
    EXPECT_NE(std::find(seen.actions.begin(), seen.actions.end(), PauseMenuScreen::LeaveScreenAction),
              seen.actions.end());
    // The progress is already marked as failed at this point, but listeners are told on the next
    // frame. Code that reacts to the end event therefore runs after the click has been fully
    // handled.
    EXPECT_TRUE(ended.empty());
    Step();
    EXPECT_EQ(ended, (std::vector<std::string>{"m7"}));
    // Three more frames must not report the same mission again.
    Step(3);
    EXPECT_EQ(ended.size(), 1u);
}

// Opening the menu lets the shooter's two weapon overlays through again.
TEST_F(PauseMenuScreenTest, OpeningTheMenuLiftsTheWeaponOverlaysSuppression) {
    auto* shooter = engine::GameObject::Create("Shooter")->AddComponent<game::PlayerShooter>();
    game::AppRoot::get_Instance()->set_Shooter(shooter);
    game::WeaponOverlay* overlays[] = {shooter->get_CrosshairOverlay(), shooter->get_ScopeOverlay()};
    for (game::WeaponOverlay* overlay : overlays) {
        ASSERT_NE(overlay, nullptr);
        overlay->SetSuppressed(true);
    }
    // The fixture's menu opened before this shooter was registered, so it is destroyed at once and
    // a new one is opened to meet the suppressed overlays.
    engine::Object::DestroyImmediate(menu->get_gameObject());
    engine::GameObject* again = engine::GameObject::Create("PauseAgain");
    // None of this menu's buttons or texts are set, so lifting the suppression must not depend on
    // them.
    again->AddComponent<PauseMenuScreen>();
    Step();
    for (const game::WeaponOverlay* overlay : overlays) EXPECT_FALSE(overlay->get_Suppressed());
    // Leaves the root without a pointer to this test's shooter before teardown.
    game::AppRoot::get_Instance()->set_Shooter(nullptr);
}

TEST_F(PauseMenuScreenTest, TheTargetsLineShowsKilledOverRequired) {
    // The values come from SetUp: 2 killed over 5 required, after the label text.
    EXPECT_EQ(menu->targetsText->get_Text(), "Targets 2/5");
    EXPECT_TRUE(menu->targetsText->get_gameObject()->get_activeSelf());
}

TEST_F(PauseMenuScreenTest, TheTargetsAreCompleteOnceTheKillsReachTheRequiredCount) {
    struct Case {
        int killed;
        bool complete;
    };
    // With 5 required, 4 kills are too few, 5 are just enough and 6 still count as complete, so
    // the comparison is "at least" and not "equal". The session is read on each call, with no
    // frame needed in between.
    for (const Case& c : {Case{4, false}, Case{5, true}, Case{6, true}}) {
        session->set_TargetsKilled(c.killed);
        EXPECT_EQ(menu->AreTargetsComplete(), c.complete) << c.killed;
    }
}

TEST_F(PauseMenuScreenTest, ResumeAndClosePanelsNeedTheirButtonsShownAndEnabled) {
    menu->resumeButton->get_gameObject()->SetActive(false);
    // True means the menu claims the action, not that it acted: with the button hidden the action
    // is swallowed and the game stays paused.
    EXPECT_TRUE(menu->HandleAction(PauseMenuScreen::ResumeAction, nullptr, {}));
    EXPECT_TRUE(Paused());
    menu->resumeButton->get_gameObject()->SetActive(true);
    // The button is visible again but disabled, which blocks resuming in the same way.
    menu->resumeButton->set_Disabled(true);
    EXPECT_TRUE(menu->HandleAction(PauseMenuScreen::ResumeAction, nullptr, {}));
    EXPECT_TRUE(Paused());
    menu->resumeButton->set_Disabled(false);
    // Shown and enabled, the button resumes: the time scale runs, the menu's flag drops and the
    // HUD comes back.
    Click(menu->resumeButton.get());
    EXPECT_FALSE(Paused());
    EXPECT_FALSE(PauseMenuScreen::PausedByMenu);
    EXPECT_TRUE(hud->get_activeSelf());

    // Drops the earlier clicks' actions so that the count below covers the close button alone.
    seen.actions.clear();
    Click(menu->closePanelsButton.get());
    // One click must send the clear action exactly once.
    EXPECT_EQ(std::count(seen.actions.begin(), seen.actions.end(), PauseMenuScreen::ClearFramePanelsAction), 1);
    // The no-op action is claimed without any effect, while unknown and empty actions return false
    // and are left to other handlers.
    EXPECT_TRUE(menu->HandleAction(PauseMenuScreen::NoOpAction, nullptr, {}));
    EXPECT_FALSE(menu->HandleAction("Other", nullptr, {}));
    EXPECT_FALSE(menu->HandleAction("", nullptr, {}));
}

}  // namespace

namespace {

// The shipped game data: a pause menu made over a mission shows its objective
// panel under the parent of the mission's kill type and its store item.
class PauseMenuPanelsTest : public PauseMenuScreenTest {
protected:
    // Runs the base setup first, since loading needs its world to step frames, and then clears
    // away the menu that setup opened.
    void SetUp() override {
        PauseMenuScreenTest::SetUp();
        ASSERT_TRUE(LoadGameDataAsTheBootDoes([this] { Step(); }));
        // Made again for each mission below.
        PauseMenuScreen::Resume();
        engine::Object::DestroyImmediate(menu->get_gameObject());
    }
    // The HUD flag and the placement state are static and would carry over into later tests. The
    // database and the loader are reset last, so the records stay loaded while the base teardown
    // runs.
    void TearDown() override {
        game::MissionHudController::HideTargetCount = false;
        game::ContentPlacementManager::Reset();
        PauseMenuScreenTest::TearDown();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
    }
    // Builds a menu with both panel parents and a showcase, opens it by activating its object, and
    // steps once so its panels are made. The current mission must be set before the call, because
    // the panels are chosen while the menu opens.
    PauseMenuScreen* MakeMenu() {
        engine::GameObject* object = engine::GameObject::Create("PausePanels");
        object->SetActive(false);
        auto* made = object->AddComponent<PauseMenuScreen>();
        made->objectivePanelPrefab = engine::Resources::Load<engine::GameObject>("UI/MissionObjectivePanel");
        // Both prefabs are the same, so the parent the panel lands under is what tells the two
        // cases apart.
        made->alternatePanelPrefab = made->objectivePanelPrefab;
        // Goes through the addresses of the two parent fields and gives each its own child of the
        // menu.
        for (auto* parent : {&made->objectivePanelParent, &made->alternatePanelParent}) {
            engine::GameObject* child = engine::GameObject::Create("PanelParent");
            child->get_transform()->SetParent(object->get_transform());
            *parent = child->get_transform();
        }
        engine::GameObject* showcase = engine::GameObject::Create("Showcase");
        made->showcasePanel = showcase->AddComponent<game::ItemShowcasePanel>();
        made->showcasePanel->itemObject = engine::GameObject::Create("Item");
        made->showcasePanel->noItemObject = engine::GameObject::Create("NoItem");
        // Starts hidden while the item object is left active, the reverse of what a mission
        // without a store item should show, so the test sees the panel switch them.
        made->showcasePanel->noItemObject->SetActive(false);
        object->SetActive(true);
        Step();
        return made;
    }
};

TEST_F(PauseMenuPanelsTest, TheObjectivePanelGoesUnderItsKillTypesParentAndTheStoreItemIsShown) {
    struct Case {
        const char* missionId;
        bool alternate;
    };
    // One mission of each sort: the first uses the ordinary parent, the second the alternate one.
    for (const Case& c : {Case{"reserve_marked_stag", false}, Case{"range_targets", true}}) {
        SCOPED_TRACE(c.missionId);
        session->set_CurrentMissionId(c.missionId);
        ASSERT_NE(session->get_CurrentDefinition(), nullptr);
        PauseMenuScreen* made = MakeMenu();
        const game::MissionObjectivePanel* panel = made->get_ObjectivePanel();
        ASSERT_NE(panel, nullptr);
        // Picks the expected parent and the other one from the case; the panel must sit under the
        // first, and the second must be switched off.
        engine::Transform* used = (c.alternate ? made->alternatePanelParent : made->objectivePanelParent).get();
        engine::Transform* unused = (c.alternate ? made->objectivePanelParent : made->alternatePanelParent).get();
        EXPECT_EQ(panel->get_transform()->get_parent(), used);
        EXPECT_FALSE(unused->get_gameObject()->get_activeSelf());
        EXPECT_TRUE(made->showcasePanel->noItemObject->get_activeSelf()) << "the mission sells no store item";
        EXPECT_FALSE(made->showcasePanel->itemObject->get_activeSelf());
        // Without this the second mission's menu would open on a game that is already paused.
        PauseMenuScreen::Resume();
        engine::Object::DestroyImmediate(made->get_gameObject());
    }
}

TEST_F(PauseMenuPanelsTest, ACountedMissionsLineHasNoCountsAndTheHudsFlagHidesTheFilledLine) {
    session->set_CurrentMissionId("canyon_wolf_time_trial");
    game::MissionDefinition* mission = session->get_CurrentDefinition();
    ASSERT_NE(mission, nullptr);
    const std::int32_t kind = mission->get_Kind();
    // The mission must not start out as a counted one, or the rounds that keep its own kind would
    // not differ from those that change it.
    ASSERT_NE(kind, game::MissionDefinition::kCountedModeKind);
    game::UiHelpers::SetText(PauseMenuScreen::PauseNoTargetsText, "No targets");
    struct Case {
        bool counted;
        bool hidden;
        const char* line;
    };
    // The two settings are independent: the kind picks the text, and the HUD's flag only hides the
    // object. In the third round the line is still filled with "Targets 2/5" although it is not
    // shown.
    for (const Case& c : {Case{false, false, "Targets 2/5"}, Case{true, false, "No targets"},
                          Case{false, true, "Targets 2/5"}, Case{true, true, "No targets"}}) {
        SCOPED_TRACE(testing::Message() << "counted " << c.counted << " hidden " << c.hidden);
        // Changes the loaded record in place, before the menu that reads it is activated.
        mission->set_Kind(c.counted ? game::MissionDefinition::kCountedModeKind : kind);
        game::MissionHudController::HideTargetCount = c.hidden;
        engine::GameObject* object = engine::GameObject::Create("PauseLine");
        object->SetActive(false);
        auto* made = object->AddComponent<PauseMenuScreen>();
        // Each round gets a new text, so what is read below was written by this round's menu.
        made->targetsText = engine::GameObject::Create("Targets")->AddComponent<game::VromiText>();
        object->SetActive(true);
        Step();
        EXPECT_EQ(made->targetsText->get_Text(), c.line);
        EXPECT_EQ(made->targetsText->get_gameObject()->get_activeSelf(), !c.hidden);
        PauseMenuScreen::Resume();
        engine::Object::DestroyImmediate(object);
    }
    // Gives the loaded record its own kind back after the last round changed it.
    mission->set_Kind(kind);
}

TEST_F(PauseMenuPanelsTest, QuitAndResumeWaitWhileThePlacementsContentIsUp) {
    session->set_CurrentMissionId("canyon_wolf_time_trial");
    PauseMenuScreen* made = MakeMenu();
    // MakeMenu sets no buttons, so the two needed here are added to the open menu.
    made->quitButton = Button(made->get_gameObject(), "Quit", PauseMenuScreen::QuitAction);
    made->resumeButton = Button(made->get_gameObject(), "Resume", PauseMenuScreen::ResumeAction);
    game::ContentPlacementManager::RequestPlacement(game::PlacementId::MoreGames);
    // The request opens the placement at once, without a frame; the checks below rely on that.
    ASSERT_TRUE(game::ContentPlacementManager::get_IsBadgePlacementOpen());
    // While the placement is open both actions are claimed but do nothing: quit shows no popup and
    // resume leaves the game paused.
    EXPECT_TRUE(made->HandleAction(PauseMenuScreen::QuitAction, nullptr, {}));
    EXPECT_FALSE(PopupStack::get_Instance().get_IsShowing());
    EXPECT_TRUE(made->HandleAction(PauseMenuScreen::ResumeAction, nullptr, {}));
    EXPECT_TRUE(Paused());
    // Once the placement is closed the same resume action works, so the placement was the only
    // thing holding it back.
    game::ContentPlacementManager::ClearBadgePlacementOpen();
    EXPECT_TRUE(made->HandleAction(PauseMenuScreen::ResumeAction, nullptr, {}));
    EXPECT_FALSE(Paused());
}

}  // namespace
