/*
 * Opens the title screen from its prefab through the UI state machine, clicks its buttons and
 * checks what comes out: actions sent, content placements requested, sounds queued and changes to
 * the player profile. What a click on play does depends on the intro mission id in the global
 * settings and on the profile, so the tests set these before they click. TitleScreen::FirstShow
 * and the run reporter's settings are static, which is why the fixture sets them before each test
 * and resets them afterwards. A title is closed by entering another UI state, so OpenTitle has to
 * come before CloseTitle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/InputManager.h"
#include "missions/MissionSession.h"
#include "weapons/PlayerShooter.h"
#include "debug/RunReporter.h"
#include "gamedata/GlobalSettings.h"
#include "presentation/SoundEventQueue.h"
#include "screens/GameFlowScreen.h"
#include "screens/MissionEndFlow.h"
#include "screens/menus/MenuScreenFixture.h"
#include "screens/menus/TitleScreen.h"
#include "storage/LocalizationManager.h"
#include "vromi/VromiText.h"
#include "engine/Transform.h"

namespace {

using game::ContentPlacementManager;
using game::PlacementId;
using game::TitleScreen;

// Builds the line under which PlacementCalls() lists a request, so that Count can tell how often
// one placement was asked for.
std::string Request(int placement) {
    return std::string("ContentRequest ") + ContentPlacementManager::GetPlacementName(static_cast<PlacementId>(placement));
}

long Count(const std::vector<std::string>& list, const std::string& item) {
    return std::count(list.begin(), list.end(), item);
}

// The title opened by its UI state from the shipped prefab.
class TitleScreenTest : public MenuScreenFixture {
protected:
    void SetUp() override {
        // The lines below need the data folder of the base fixture, so a fatal failure there has
        // to end this set-up as well.
        ASSERT_NO_FATAL_FAILURE(MenuScreenFixture::SetUp());
        // The first title shown turns this static flag to false; without the reset, the outcome of
        // a test would depend on the tests run before it.
        TitleScreen::FirstShow = true;
        game::RunReporter::set_BuildFlagOverride(false);
        game::RunReporter::set_ReportFolder(dataFolder->get_path() + "/reports");
    }
    void TearDown() override {
        // A report that a test left running is ended first, while the report folder is still set
        // and the base fixture is still up.
        if (game::RunReporter* reporter = game::RunReporter::get_Instance(); reporter && reporter->get_Active())
            reporter->EndReport();
        // Empty, not false: this takes the override away, where false would be an override of its
        // own.
        game::RunReporter::set_BuildFlagOverride(std::nullopt);
        game::RunReporter::set_ReportFolder("");
        TitleScreen::FirstShow = true;
        MenuScreenFixture::TearDown();
    }

    // Returns null when the title is not shown after three frames. The state machine is built on
    // the first call and kept, so a test can open, close and open again within the same machine.
    TitleScreen* OpenTitle() {
        if (states == nullptr) states = UiStates({"TitleScreen", "LoadingStatus"});
        (void)states->HandleAction("TitleScreen", nullptr, {});
        Step(3);
        return Shown<TitleScreen>("TitleScreen");
    }
    // Leaves the title by entering the machine's other state. It needs an earlier OpenTitle, which
    // is what creates the machine.
    void CloseTitle() {
        (void)states->HandleAction("LoadingStatus", nullptr, {});
        Step(3);
        ASSERT_EQ(Shown<TitleScreen>("TitleScreen"), nullptr);
    }
    static game::GlobalSettings& Settings() { return *game::GameDatabase::get_Instance().get_GlobalSettings(); }
    // The start-up timings written to the report, which ends here.
    [[nodiscard]] static long ReportedStartupTimes() {
        game::RunReporter* reporter = game::RunReporter::get_Instance();
        const std::string path = reporter->get_ReportPath();
        // The report is ended before its file is read, so that the count covers the whole of it; a
        // test can therefore call this only as its last look at the report.
        reporter->EndReport();
        long count = 0;
        std::ifstream file(path);
        for (std::string line; std::getline(file, line);) {
            // Each line of the file is a JSON document of its own with an array of events. A
            // malformed line makes parse throw, which fails the test.
            const nlohmann::json document = nlohmann::json::parse(line);
            for (const nlohmann::json& event : document["events"])
                if (event["name"] == game::RunReporter::kTimedEventName &&
                    event["context1"] == TitleScreen::StartupTimingName)
                    ++count;
        }
        return count;
    }

    // Null until the first OpenTitle of the test.
    game::VromiStateMachine* states = nullptr;
};

TEST_F(TitleScreenTest, StartBringsUpTheFrameAndReportsTheStartupTimeOncePerRun) {
    game::RunReporter::get_Instance()->StartReport("title");
    // This notice is what makes the title ask for the start placement; without it the request
    // count below would be 0.
    Profile().set_ResaveNotice(true);
    ASSERT_NE(OpenTitle(), nullptr);
    const std::vector<std::string> first = seen.actions;
    const auto shown = std::find(first.begin(), first.end(), TitleScreen::ShownAction);
    ASSERT_NE(shown, first.end());
    // The action after the shown one is read next, so it has to exist: find may have stopped at
    // the last element.
    ASSERT_NE(shown + 1, first.end());
    EXPECT_EQ(*(shown + 1), TitleScreen::ShowUiFrameAction);
    EXPECT_EQ(Count(PlacementCalls(), Request(TitleScreen::StartPlacement)), 1);
    EXPECT_FALSE(TitleScreen::FirstShow);

    CloseTitle();
    // Only the actions are cleared. The placement calls go on counting, which is why the second
    // opening takes them from 1 to 2.
    seen.actions.clear();
    ASSERT_NE(OpenTitle(), nullptr);
    EXPECT_EQ(Count(seen.actions, TitleScreen::ShownAction), 1) << "a second start sends its actions again";
    EXPECT_EQ(Count(PlacementCalls(), Request(TitleScreen::StartPlacement)), 2) << "and requests again";
    EXPECT_EQ(ReportedStartupTimes(), 1) << "but reports no second timing";
}

TEST_F(TitleScreenTest, TheButtonLabelsFollowTheLanguage) {
    game::LocalizationManager::set_Language("en");
    TitleScreen* title = OpenTitle();
    ASSERT_NE(title, nullptr);
    auto label = [title](const char* button) {
        const engine::Transform* found = title->get_transform()->Find(std::string(button) + "/Label");
        const auto* text = found != nullptr ? found->GetComponent<game::VromiText>() : nullptr;
        return text != nullptr ? text->get_Text() : std::string("<none>");
    };
    EXPECT_EQ(label("PlayButton"), "Play");
    // The title stays open and no frame is stepped, so the labels have to follow the change at
    // once.
    game::LocalizationManager::set_Language("fr");
    EXPECT_EQ(label("PlayButton"), "Jouer");
    EXPECT_EQ(label("StoreButton"), "Boutique");
    // C3 A9 is the UTF-8 form of the accented e, written as escapes so that the encoding of the
    // source does not matter. The second escape ends at the g, which is no hex digit.
    EXPECT_EQ(label("SettingsButton"), "R\xC3\xA9glages");
    game::LocalizationManager::set_Language("en");
    EXPECT_EQ(label("StoreButton"), "Store");
}

TEST_F(TitleScreenTest, WithoutAStartPlacementFlagNothingIsRequestedAtStart) {
    ASSERT_NE(OpenTitle(), nullptr);
    EXPECT_EQ(Count(PlacementCalls(), Request(TitleScreen::StartPlacement)), 0);
}

TEST_F(TitleScreenTest, ARewrittenSaveAsksForTheStartPlacementUntilItsItemRewardAnswersIt) {
    Profile().set_ResaveNotice(true);
    ASSERT_NE(OpenTitle(), nullptr);
    EXPECT_EQ(Count(PlacementCalls(), Request(TitleScreen::StartPlacement)), 1);
    CloseTitle();

    // The reward id is the placement's name with the item id joined on directly, with no
    // separator.
    ContentPlacementManager::OnRewardGranted(std::string(ContentPlacementManager::GetPlacementName(PlacementId::Item)) +
                                             "rifle_hunter");
    EXPECT_FALSE(Profile().get_ResaveNotice()) << "the placement's item reward answers the notice";
    ASSERT_NE(OpenTitle(), nullptr);
    EXPECT_EQ(Count(PlacementCalls(), Request(TitleScreen::StartPlacement)), 1) << "no second request once answered";
}

TEST_F(TitleScreenTest, PlayGoesToTheGameFlowWhenNoIntroMissionApplies) {
    struct Case {
        const char* name;
        bool legacyProfile;
        bool introDone;
        const char* introId;
    };
    // Each row gives one reason to skip the intro: no id, already done, or a legacy profile. The
    // last row names an intro and leaves it not done, so only the profile's kind can decide.
    const Case cases[] = {
        {"no intro mission named", false, false, ""},
        {"intro already played", false, true, "m_forest_1"},
        {"legacy profile", true, false, "m_forest_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TitleScreen* title = OpenTitle();
        ASSERT_NE(title, nullptr);
        Settings().set_IntroMissionId(c.introId);
        Profile().set_IntroMissionDone(c.introDone);
        // This replaces the whole profile, including the done flag set just before, so it has to
        // come after that line.
        if (c.legacyProfile) Profile() = game::PlayerProfile();  // read from a save without the new-profile flag
        seen.actions.clear();
        Click(Button(title->get_gameObject(), "PlayButton"));
        EXPECT_EQ(Count(seen.actions, game::GameFlowScreen::OpenAction), 1);
        // In the legacy row introDone is false, yet the flag is expected to read true after the
        // click.
        EXPECT_EQ(Profile().get_IntroMissionDone(), c.introDone || c.legacyProfile)
            << "a legacy profile never gets the intro mission";
        // The state machine is shared by all rows, so the title is closed to give the next row a
        // newly opened one.
        CloseTitle();
    }
}

TEST_F(TitleScreenTest, WithoutAnIntroMissionPlayOpensTheFirstAreaForAProfileWithNoneOpen) {
    root->get_MissionSession()->Init();  // the boot's: the mission locations
    TitleScreen* title = OpenTitle();
    ASSERT_NE(title, nullptr);
    // The shipped mission locations, in game-data order: forest, canyon, north.
    ASSERT_FALSE(Profile().ContainsLocationId("forest"));
    ASSERT_FALSE(Profile().GetIdFlag("forest"));
    // The intro is named but already done, so play does not enter it; even so, a named intro is
    // enough to keep the forest closed.
    Settings().set_IntroMissionId("forest_deer_hunt");
    Profile().set_IntroMissionDone(true);
    Click(Button(title->get_gameObject(), "PlayButton"));
    EXPECT_FALSE(Profile().ContainsLocationId("forest")) << "game data with an intro leaves the opening to it";

    Settings().set_IntroMissionId("");
    // The same title is clicked again with only the id changed, so the forest's opening can come
    // from nothing else.
    Click(Button(title->get_gameObject(), "PlayButton"));
    // Unlocked as a mission's unlock list does: the mission location and its location's name.
    EXPECT_TRUE(Profile().ContainsLocationId("forest")) << "a new player could otherwise never play";
    EXPECT_TRUE(Profile().GetIdFlag("forest"));
    EXPECT_FALSE(Profile().ContainsLocationId("canyon"));
    EXPECT_FALSE(Profile().GetIdFlag("canyon"));
    EXPECT_FALSE(root->get_MissionSession()->GetLocationMissionEntries("forest", "").empty());
}

TEST_F(TitleScreenTest, WithoutAnIntroMissionPlayOpensTheFirstAreaBesideALaterOneAndKeepsThatOne) {
    root->get_MissionSession()->Init();
    TitleScreen* title = OpenTitle();
    ASSERT_NE(title, nullptr);
    Settings().set_IntroMissionId("");
    // As a later launch finds it: a won mission's unlock list has brought the canyon back.
    Profile().UnlockMissionLocationById("canyon");
    Click(Button(title->get_gameObject(), "PlayButton"));
    // An open canyon does not count as a reason to skip the forest: what matters is whether the
    // first area itself is open.
    EXPECT_TRUE(Profile().ContainsLocationId("forest"));
    EXPECT_TRUE(Profile().GetIdFlag("forest"));
    EXPECT_TRUE(Profile().ContainsLocationId("canyon"));
    EXPECT_FALSE(Profile().ContainsLocationId("north"));
}

TEST_F(TitleScreenTest, ThePlayPlacementIsRequestedOnTheProfilesFirstPlayOnly) {
    TitleScreen* title = OpenTitle();
    ASSERT_NE(title, nullptr);
    game::VromiButton* play = Button(title->get_gameObject(), "PlayButton");
    // Cleared so that the dirty flag checked below can come only from the click.
    Profile().set_IsDirty(false);
    Click(play);
    // The mark is kept in the profile and not in the screen, so the placement is asked for once
    // per profile, and the dirty flag gets the change saved.
    EXPECT_TRUE(Profile().get_PlayPlacementShown());
    EXPECT_TRUE(Profile().get_IsDirty());
    Click(play);
    EXPECT_EQ(Count(PlacementCalls(), Request(TitleScreen::PlayPlacement)), 1);
}

TEST_F(TitleScreenTest, HandlesItsTwoActionsOnly) {
    TitleScreen* title = OpenTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->HandleAction(TitleScreen::OpenStoreAction, nullptr, {}));
    // False tells the sender that the action was not consumed here.
    EXPECT_FALSE(title->HandleAction("SomethingElse", nullptr, {}));
    EXPECT_FALSE(title->HandleAction("", nullptr, {}));
}

TEST_F(TitleScreenTest, PlayLoadsTheWeaponsAndEntersTheIntroMissionWhileItIsNotDone) {
    // Created before the click so that the blocking and release of input can be watched on it.
    auto* input = engine::GameObject::Create("Input")->AddComponent<game::InputManager>();
    TitleScreen* title = OpenTitle();
    ASSERT_NE(title, nullptr);
    Settings().set_IntroMissionId("forest_deer_hunt");
    seen.actions.clear();
    Click(Button(title->get_gameObject(), "PlayButton"));
    // No frame has passed since the click: input is blocked and the mission chosen at once, while
    // the rest follows over the next frames.
    EXPECT_TRUE(input->inputBlocked) << "input waits while the weapons load";
    EXPECT_EQ(root->get_MissionSession()->get_CurrentMissionId(), "forest_deer_hunt");
    EXPECT_EQ(Count(seen.actions, game::GameFlowScreen::OpenAction), 0);
    // Steps until the last action of the sequence is seen, for 120 frames at most, so a load that
    // never ends fails the checks below instead of hanging the test.
    for (int frame = 0; frame < 120 && Count(seen.actions, game::MissionEndFlow::kReturnToMenuAction) == 0; ++frame) Step();
    ASSERT_NE(root->get_Shooter(), nullptr) << log.Dump();
    const auto at = [&](const char* action) {
        return std::find(seen.actions.begin(), seen.actions.end(), action) - seen.actions.begin();
    };
    EXPECT_LT(at(TitleScreen::ResultsLocationContinueAction), at(TitleScreen::MenuOverlayClosedAction));
    EXPECT_LT(at(TitleScreen::MenuOverlayClosedAction), at(game::MissionEndFlow::kReturnToMenuAction));
    // A missing action gets the index seen.actions.size(). This line proves the last action was
    // sent, and the two comparisons above then prove the same for the earlier ones.
    EXPECT_LT(at(game::MissionEndFlow::kReturnToMenuAction), static_cast<long>(seen.actions.size()));
    EXPECT_FALSE(input->inputBlocked);
    EXPECT_FALSE(Profile().get_IntroMissionDone()) << "the results screen marks it done";
}

}  // namespace

namespace {

TEST_F(TitleScreenTest, EveryPlayQueuesTheStartSound) {
    TitleScreen* title = OpenTitle();
    ASSERT_NE(title, nullptr);
    game::SoundEventQueue* sounds = root->GetHelperComponent();
    ASSERT_NE(sounds, nullptr);
    // Counts what is still waiting in the queue. No frame is stepped between the clicks and the
    // count, so both sounds are still there.
    const auto queued = [&] {
        return std::count_if(sounds->get_Pending().begin(), sounds->get_Pending().end(),
                             [](const game::SoundEventQueue::QueuedSoundEvent& event) {
                                 return event.EventName == TitleScreen::StartSound;
                             });
    };
    EXPECT_EQ(queued(), 0);
    Settings().set_IntroMissionId("");
    Click(Button(title->get_gameObject(), "PlayButton"));
    Click(Button(title->get_gameObject(), "PlayButton"));
    EXPECT_EQ(queued(), 2);
}

}  // namespace
