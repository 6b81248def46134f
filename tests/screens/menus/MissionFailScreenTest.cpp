/*
 * Opens the mission end screen through a UI state machine and checks what it changes: the failure
 * counters, the wallet, the session, the actions sent and the parts shown. The fixture prepares a
 * session with a progress object and a consumable tied to a known wallet item; a test then shapes
 * the progress, opens the screen and clicks its buttons or calls it directly. Database records,
 * settings and several static flags outlive a single screen, so they are put back between cases
 * and in TearDown. Progress has to be set before opening, because opening already updates the
 * failure streak from it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/FeatureAvailability.h"
#include "core/VideoAdZones.h"
#include "engine/NativeMessageQueue.h"
#include "debug/GameSettings.h"
#include "gamedata/ConsumableData.h"
#include "gamedata/FeatureDefinition.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/MissionLocationDefinition.h"
#include "gamedata/ObjectPair.h"
#include "missions/MissionLocation.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "platform/DeviceProfile.h"
#include "platform/VideoAdClient.h"
#include "screens/FailureReasonPanel.h"
#include "screens/GameFlowScreen.h"
#include "screens/MissionEndFlow.h"
#include "screens/PopupStack.h"
#include "screens/UiFrame.h"
#include "screens/menus/MenuScreenFixture.h"
#include "screens/menus/MissionFailScreen.h"
#include "screens/menus/MissionRewardSequence.h"
#include "store/UiHelpers.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiText.h"

namespace {

using game::MissionFailScreen;
using game::MissionProgress;

constexpr const char* kMission = "forest_deer_hunt";
constexpr const char* kSecondChance = "second_chance";

// std::count compares by value and gives 0 for an empty list, so a check for "not sent" needs no
// special case.
long Count(const std::vector<std::string>& list, const std::string& item) {
    return std::count(list.begin(), list.end(), item);
}

// A lost deer hunt; the second-chance consumable is kept under kSecondChance.
// The end screen opens from its state, as the root's failure route opens it.
class MissionFailScreenTest : public MenuScreenFixture {
protected:
    void SetUp() override {
        // If the base set-up fails fatally, this returns at once, so the lines below never reach
        // for a root that was not built.
        ASSERT_NO_FATAL_FAILURE(MenuScreenFixture::SetUp());
        // The popup stack and these static members belong to no test object, so they are cleared
        // before each test as well as after it.
        game::PopupStack::ClearInstance();
        game::GameFlowScreen::ReturningFromMission = false;
        game::GameFlowScreen::OnReturnFinished = nullptr;
        game::MissionRewardSequence::RefillFlag = false;
        engine::GameObject::Create("Frame")->AddComponent<game::UiFrame>();
        session = root->get_MissionSession();
        session->set_CurrentMissionId(kMission);
        // The session takes ownership of the progress. Progress() dereferences it unchecked, so it
        // has to be in place before a test body runs.
        session->set_Progress(std::make_unique<MissionProgress>());
        consumable = game::GameDatabase::get_Instance().GetConsumable(MissionFailScreen::ContinueKind);
        ASSERT_NE(consumable, nullptr);
        // SetBalance and the wallet checks use the same key, so what the screen spends is what the
        // tests count.
        consumable->set_WalletItemId(kSecondChance);
        // The id is saved before it is overwritten, because the record belongs to the database and
        // TearDown has to restore it.
        consumableId = consumable->get_Id();
        consumable->set_Id("refill_small");  // a consumable sold by a shipped refill pack
    }
    void TearDown() override {
        // The feature gate and the video client a video test set up.
        game::FeatureAvailability::Reset();
        game::VideoAdZones::ResetConfigured();
        platform::VideoAdClient::get_Instance().Reset();
        engine::NativeMessageQueue::Clear();
        platform::DeviceProfile::Parse("{}", "reference device").ApplyToEngine();
        // Settings are touched only if they exist already. The value 1 switches the kind off again
        // after a test that switched it on.
        if (game::GameSettings::get_Exists()) game::GameSettings::get_Instance()->LoadText("featureKind3Off=1");
        // The pointer is still null when SetUp stopped before or at the lookup; then there is no
        // id to restore.
        if (consumable != nullptr) consumable->set_Id(consumableId);
        // The mission record holds a pointer to the fixture's location, which dies with the
        // fixture, so it is detached here.
        Mission().set_Location(nullptr);
        game::GameFlowScreen::ReturningFromMission = false;
        game::GameFlowScreen::OnReturnFinished = nullptr;
        game::MissionRewardSequence::RefillFlag = false;
        game::PopupStack::ClearInstance();
        // The base goes last, the reverse of SetUp, because the lines above still use what it set
        // up.
        MenuScreenFixture::TearDown();
    }

    // Dereferences the lookup without a check, so kMission has to name a mission in the loaded
    // data.
    game::MissionDefinition& Mission() { return *game::GameDatabase::get_Instance().GetMission(kMission); }
    MissionProgress& Progress() { return *session->get_Progress(); }
    // Gives the mission a location of the wanted kind. The old one is detached first, because
    // replacing the unique_ptr destroys an object the mission would otherwise still point to.
    void SetLocationKind(std::int32_t kind) {
        Mission().set_Location(nullptr);
        locationRecord = engine::ScriptableObject::CreateInstance<game::MissionLocationDefinition>();
        locationRecord->set_Kind(kind);
        location = std::make_unique<game::MissionLocation>(locationRecord.get());
        Mission().AttachLocation(location.get());
    }
    // Builds the state machine on first use and keeps it until Close, then opens the state by its
    // action. The result is null if no screen came up, so callers assert on it before using it.
    MissionFailScreen* Open() {
        if (states == nullptr) {
            states = UiStates({"MissionResults"});
            // The state found by name is pointed at the fail screen's prefab before the action is
            // sent, since the action is what opens it.
            engine::GameObject::Find("MissionResults")->GetComponent<game::VromiStateResource>()->resourcePath =
                "UI/MissionFailScreen";
        }
        (void)states->HandleAction("MissionResults", nullptr, {});
        Step(2);
        return MissionFailScreen::get_Instance();
    }
    // Needs an earlier Open, as it dereferences states. Setting the pointer to null makes the next
    // Open build a new state machine, which gives each table row a newly opened screen.
    void Close() {
        states->get_gameObject()->SetActive(false);
        engine::Object::DestroyImmediate(states->get_gameObject());
        states = nullptr;
        Step();
    }
    // The wallet is changed by adding or spending, so the target is reached through the
    // difference. From 0 to 2 the delta is 2 and two are added; from 2 to 0 it is -2 and two are
    // spent; an equal balance changes nothing.
    void SetBalance(std::int64_t amount) {
        game::CurrencyWallet& wallet = Profile().get_Wallet();
        const std::int64_t delta = amount - wallet.GetBalance(kSecondChance);
        if (delta > 0) wallet.AddWithReason(kSecondChance, delta, 0, 0);
        if (delta < 0) {
            ASSERT_TRUE(wallet.Spend(kSecondChance, -delta));
        }
    }
    // Searches under the continue panel instead of the whole screen, so a button of the same name
    // elsewhere cannot be picked up.
    static game::VromiButton* PanelButton(MissionFailScreen* screen, const char* name) {
        return Button(screen->continuePanel.get(), name);
    }

    // These raw pointers are borrowed: the session comes from the root and the consumable from the
    // database, so the fixture never deletes them.
    game::MissionSession* session = nullptr;
    game::ConsumableData* consumable = nullptr;
    std::string consumableId;
    // Null means that no state machine is open; Open and Close both rely on this.
    game::VromiStateMachine* states = nullptr;
    // Members are destroyed in reverse order, so the location goes before the record whose raw
    // pointer it was built with. Keep the two in this order.
    std::shared_ptr<game::MissionLocationDefinition> locationRecord;
    std::unique_ptr<game::MissionLocation> location;
};

TEST_F(MissionFailScreenTest, TheSecondChanceQualification) {
    struct Case {
        const char* name;
        bool success;
        std::int32_t locationKind;
        bool quit;
        bool attack;
        std::int32_t required;
        std::int32_t killed;
        bool qualifies;
    };
    // Each refusal differs from a qualifying loss in one respect. The won, quit and attack rows
    // have 3 required and 1 killed, which would otherwise do. With kind 6 a loss qualifies at 0
    // kills; elsewhere 2 required with 1 killed is the smallest row that passes, while 1 of 1 and
    // 0 of 2 do not.
    const Case cases[] = {
        {"won", true, 0, false, false, 3, 1, false},
        {"kind-6 location with no kill", false, 6, false, false, 3, 0, true},
        {"quit", false, 0, true, false, 3, 1, false},
        {"ended by an attack", false, 0, false, true, 3, 1, false},
        {"one required target", false, 0, false, false, 1, 1, false},
        {"two required, none killed", false, 0, false, false, 2, 0, false},
        {"two required, one killed", false, 0, false, false, 2, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one progress object. MarkFailed runs only for the quit row and nothing
        // below undoes it, so the reset has to come first.
        Progress().Reset();
        Progress().success = c.success;
        if (c.quit) Progress().MarkFailed();
        Progress().endedByActor = c.attack;
        session->set_TargetsRequired(c.required);
        session->set_TargetsKilled(c.killed);
        SetLocationKind(c.locationKind);
        EXPECT_EQ(MissionFailScreen::QualifiesForContinue(&Progress()), c.qualifies);
    }
    // A missing progress counts as not qualifying, so the check accepts null.
    EXPECT_FALSE(MissionFailScreen::QualifiesForContinue(nullptr));
}

TEST_F(MissionFailScreenTest, TheFailureStreakAndTheAttackCount) {
    struct Case {
        const char* name;
        bool success;
        bool quit;
        bool attack;
        std::int32_t streakBefore;
        std::int32_t streakAfter;
        std::int32_t attacksAfter;
    };
    // A streak of 2 becomes 3 on a loss and 4 becomes 0 on a win, while -1 stays -1 both ways, so
    // a negative value turns the counting off. The quit row also sets the attack flag, to show
    // that quitting wins over it: neither counter moves.
    const Case cases[] = {
        {"a loss adds one", false, false, false, 2, 3, 0},
        {"a loss by attack counts the attack", false, false, true, 0, 1, 1},
        {"a quit changes nothing", false, true, true, 2, 2, 0},
        {"a win resets a streak", true, false, false, 4, 0, 0},
        {"a negative streak is kept on loss", false, false, false, -1, -1, 0},
        {"and on a win", true, false, false, -1, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Progress().Reset();
        Progress().success = c.success;
        if (c.quit) Progress().MarkFailed();
        Progress().endedByActor = c.attack;
        Profile().set_FailureStreak(c.streakBefore);
        // Starting at 0 makes attacksAfter exactly what this one opening added.
        Profile().set_AttackFailureCount(0);
        // Opening the screen does the counting; no button is clicked. The Close at the end of the
        // row lets the next one count again.
        ASSERT_NE(Open(), nullptr);
        EXPECT_EQ(Profile().get_FailureStreak(), c.streakAfter);
        EXPECT_EQ(Profile().get_AttackFailureCount(), c.attacksAfter);
        Close();
    }
}

TEST_F(MissionFailScreenTest, ARetryThatDoesNotQualifyStartsTheMissionAfresh) {
    // With no cost, the start cannot fail for lack of meter.
    Mission().set_MeterCost(0);
    // The mode starts as menu, so reaching mission mode later can only come from the retry.
    root->SetMode(game::AppRoot::kModeMenu);
    MissionFailScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    // No targets are set in this test, so the loss must not qualify. Asserting it first keeps the
    // retry on the path under test.
    ASSERT_FALSE(screen->get_QualifiesForContinue());
    seen.actions.clear();
    Click(Button(screen->get_gameObject(), "RetryButton"));
    // The start takes some frames. The loop stops as soon as the mode changes and gives up after
    // 120, so a start that never comes fails the next check instead of hanging.
    for (int frame = 0; frame < 120 && root->get_Mode() != game::AppRoot::kModeMission; ++frame) Step();
    EXPECT_EQ(root->get_Mode(), game::AppRoot::kModeMission);
    EXPECT_EQ(Count(seen.actions, game::GameFlowScreen::OpenAction), 0) << "a fresh start, not the way back";
}

TEST_F(MissionFailScreenTest, AQualifyingRetryReturnsToTheGameFlowAndReopensWithTheOffer) {
    // 1 of 3 killed on a lost mission qualifies, so the retry takes the other path: back to the
    // game flow, with no fresh start.
    session->set_TargetsRequired(3);
    session->set_TargetsKilled(1);
    SetBalance(2);
    MissionFailScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->get_QualifiesForContinue());
    // Qualifying alone does not show the offer on the first opening; it appears only after the
    // trip through the game flow.
    EXPECT_FALSE(screen->continuePanel->get_activeSelf());
    seen.actions.clear();
    Click(Button(screen->get_gameObject(), "RetryButton"));
    EXPECT_EQ(Count(seen.actions, game::GameFlowScreen::OpenAction), 1);
    EXPECT_TRUE(game::GameFlowScreen::ReturningFromMission);
    EXPECT_TRUE(game::MissionRewardSequence::RefillFlag);
    ASSERT_TRUE(game::GameFlowScreen::OnReturnFinished);

    // The game flow's return ends: the end screen comes back half a second later, with the offer.
    Close();
    // The test plays the game flow's part and calls the callback itself. The first screen is
    // closed by now, so the callback has to work without it.
    game::GameFlowScreen::OnReturnFinished();
    // Built by hand because Open would send the opening action itself, and here the reopening has
    // to come from the callback. The alternate name lets the state answer to ShowMissionEndAction
    // as well.
    states = UiStates({"MissionResults"});
    auto* state = engine::GameObject::Find("MissionResults")->GetComponent<game::VromiStateResource>();
    state->resourcePath = "UI/MissionFailScreen";
    state->alternateName = MissionFailScreen::ShowMissionEndAction;
    // Passes dispatched actions on to the state machine, so the delayed action can open the
    // screen. With no state machine it reports the action as unhandled.
    game::VromiActionDispatch::set_GlobalHandler([this](const std::string& action, engine::GameObject* sender,
                                                        const std::any& data) {
        return states != nullptr && states->HandleAction(action, sender, data);
    });
    // At 0.4 s the half-second delay is still running and no screen exists; another 0.3 s makes
    // 0.7 s, which is past it.
    StepSeconds(0.4f);
    EXPECT_EQ(MissionFailScreen::get_Instance(), nullptr);
    StepSeconds(0.3f);
    Step(2);
    // The handler captures this fixture, so it is removed before an assertion below can end the
    // test early.
    game::VromiActionDispatch::set_GlobalHandler({});
    screen = MissionFailScreen::get_Instance();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->continuePanel->get_activeSelf());
    // Still the 2 set at the start: going back and reopening spends nothing.
    EXPECT_EQ(screen->continueCountText->get_Text(), "2");
}

TEST_F(MissionFailScreenTest, UsingAnOwnedSecondChanceSpendsOneAndWithoutOneTheBuyOfferShows) {
    struct Case {
        const char* name;
        std::int64_t balance;
        bool continues;
    };
    // The owned row runs first and uses up its one item; the second row then starts from 0.
    const Case cases[] = {{"owned", 1, true}, {"none owned", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetBalance(c.balance);
        MissionFailScreen* screen = Open();
        ASSERT_NE(screen, nullptr);
        // Shows the offer directly, which saves the trip through the game flow that a retry would
        // need.
        screen->ShowOffer();
        Click(PanelButton(screen, "UseOwnedButton"));
        EXPECT_EQ(screen->get_Continuing(), c.continues);
        if (c.continues) {
            // The shown count drops as soon as the item is used, while the screen is still
            // continuing.
            EXPECT_EQ(screen->continueCountText->get_Text(), "0");
            EXPECT_TRUE(screen->HandleAction(MissionFailScreen::UseOwnedAction, nullptr, {}))
                << "a panel action while continuing is still handled";
            StepSeconds(1.2f);  // the effect plays out, then the session takes the second chance
            EXPECT_FALSE(screen->get_Continuing());
            EXPECT_EQ(Profile().get_Wallet().GetBalance(kSecondChance), 0) << "one was spent";
            EXPECT_TRUE(session->get_IsContinuing());
        } else {
            EXPECT_TRUE(game::PopupStack::get_Instance().get_IsShowing()) << "the use-or-buy offer";
            EXPECT_EQ(Profile().get_Wallet().GetBalance(kSecondChance), 0);
            // The popup stack is static, so the buy offer is cleared before the screen closes and
            // cannot stay on for later checks.
            game::PopupStack::ClearInstance();
        }
        Close();
    }
}

// None owned: a use-or-buy would show the buy offer, and the decline would start the mission afresh.
TEST_F(MissionFailScreenTest, WhileASecondChanceIsTakenEveryPanelActionIsHandledAndIgnored) {
    Mission().set_MeterCost(0);
    root->SetMode(game::AppRoot::kModeMenu);
    SetBalance(0);
    MissionFailScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    screen->ShowOffer();
    // Puts the screen into the continuing state without a click. The wallet is empty, so a panel
    // action that was not ignored would show up as a popup or a mission start.
    screen->OnContinueUsed(nullptr, 1, false);
    ASSERT_TRUE(screen->get_Continuing());
    for (const char* action :
         {MissionFailScreen::UseOrBuyAction, MissionFailScreen::UseOwnedAction, MissionFailScreen::DeclineAction}) {
        SCOPED_TRACE(action);
        // True means handled, so the action goes no further even though nothing is done with it.
        EXPECT_TRUE(screen->HandleAction(action, nullptr, {}));
        EXPECT_FALSE(game::PopupStack::get_Instance().get_IsShowing());
    }
    // Here the loop is expected to run its full 120 frames: a wrongly accepted decline would need
    // some of them to reach mission mode.
    for (int frame = 0; frame < 120 && root->get_Mode() != game::AppRoot::kModeMission; ++frame) Step();
    EXPECT_NE(root->get_Mode(), game::AppRoot::kModeMission) << "no fresh start";
    EXPECT_FALSE(game::PopupStack::get_Instance().get_IsShowing());
}

TEST_F(MissionFailScreenTest, BackGoesToTheGameFlowAndWithoutAProgressTheScreenLeavesAtOnce) {
    MissionFailScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    seen.actions.clear();
    Click(Button(screen->get_gameObject(), "BackButton"));
    EXPECT_EQ(Count(seen.actions, game::GameFlowScreen::OpenAction), 1);
    EXPECT_TRUE(game::GameFlowScreen::ReturningFromMission);
    // An empty callback is what tells this way back from a qualifying retry, which sets one.
    EXPECT_FALSE(game::GameFlowScreen::OnReturnFinished) << "no reopen without a qualifying retry";
    Close();

    // From here on Progress() must not be called, as it would dereference null.
    session->set_Progress(nullptr);
    seen.actions.clear();
    // The screen still comes up, but sends the game flow action by itself; no button is clicked
    // before the count.
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Count(seen.actions, game::GameFlowScreen::OpenAction), 1);
}

}  // namespace

namespace {

TEST_F(MissionFailScreenTest, TheEndScreenShowsTheObjectivePanelAndTheFailureReasonAndHidesAFeatureItCannotOffer) {
    game::FeatureDefinition* shipped =
        game::GameDatabase::get_Instance().FindFeatureOfKind(MissionFailScreen::FeatureKind);
    ASSERT_NE(shipped, nullptr);
    // Each row takes away one condition and leaves the other in place: first the feature exists
    // but its kind is off, then the kind is on but no feature has it.
    const struct {
        const char* name;
        bool inData;
        bool switchedOn;
    } cases[] = {
        {"the kind switched off (the default)", true, false},
        {"no feature of the kind in the data", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Progress().success = false;
        Progress().set_FailureReason(2);
        // Giving the record another kind makes the lookup by kind find nothing, without removing
        // the record from the database.
        if (!c.inData) shipped->set_Kind(game::VideoAdZones::PlainVideoKind);
        // The setting is an "off" flag, so 0 switches the kind on.
        if (c.switchedOn) game::GameSettings::get_Instance()->LoadText("featureKind3Off=0");
        MissionFailScreen* screen = Open();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->killTypeObjectivePanelParent->get_childCount(), 1) << "the hunt counts any kill type";
        EXPECT_FALSE(screen->objectivePanelParent->get_gameObject()->get_activeSelf());
        EXPECT_TRUE(screen->failureReasonPanel->get_gameObject()->get_activeSelf());
        // Failure reason 2, set above, selects this part of the panel.
        EXPECT_TRUE(screen->failureReasonPanel->reasonTwo.root->get_activeSelf());
        EXPECT_FALSE(screen->featureButton->get_gameObject()->get_activeSelf());
        EXPECT_FLOAT_EQ(screen->useOrBuyButton->get_transform()->get_localPosition().x, 0.0f)
            << "the use-or-buy button takes the middle";
        // The record and the setting are shared, so both are restored before the next row,
        // whichever of them this row changed.
        shipped->set_Kind(MissionFailScreen::FeatureKind);
        game::GameSettings::get_Instance()->LoadText("featureKind3Off=1");
        Close();
    }
}

TEST_F(MissionFailScreenTest, AKindThreeFeatureGetsTheButtonWithItsTextAndThePairOfFeatureAndMission) {
    game::FeatureDefinition* feature =
        game::GameDatabase::get_Instance().FindFeatureOfKind(MissionFailScreen::FeatureKind);
    ASSERT_NE(feature, nullptr);
    game::GameSettings::get_Instance()->LoadText("featureKind3Off=0");  // the kind is switched off by default
    // Puts a known text under the feature's key, so the button's label is compared with something
    // other than a missing entry.
    game::UiHelpers::SetText(feature->get_TextKey(), "Leave by video");
    MissionFailScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    game::VromiButton* button = screen->featureButton.get();
    EXPECT_TRUE(button->get_gameObject()->get_activeSelf());
    EXPECT_EQ(button->clickActions, std::vector<std::string>{MissionFailScreen::OpenFeatureAction});
    EXPECT_EQ(button->get_gameObject()->GetComponentInChildren<game::VromiText>(true)->get_Text(), feature->GetText());
    // The first call fetches the getter and the second runs it, as a click would to build its
    // data.
    const std::any data = button->get_ActionDataGetter()();
    // The pointer form of any_cast gives null for a wrong type instead of throwing, so the
    // assertion can report it.
    const auto* pair = std::any_cast<game::ObjectPair>(&data);
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->get_First(), feature);
    EXPECT_EQ(pair->get_Second(), &Mission());
    // With the feature button shown, use-or-buy moves from 0 to -300 to share the row.
    EXPECT_FLOAT_EQ(screen->useOrBuyButton->get_transform()->get_localPosition().x, -300.0f);
    game::GameSettings::get_Instance()->LoadText("featureKind3Off=1");
}

// The failure screen's mission video is a second chance: once watched, the
// session keeps its kills for the next set-up and the mission starts again
// (it does not go back to the menu).
TEST_F(MissionFailScreenTest, AWatchedMissionVideoContinuesTheFailedMission) {
    game::FeatureDefinition* feature =
        game::GameDatabase::get_Instance().FindFeatureOfKind(MissionFailScreen::FeatureKind);
    ASSERT_NE(feature, nullptr);
    Mission().set_MeterCost(0);
    root->SetMode(game::AppRoot::kModeMenu);
    game::GameSettings::get_Instance()->LoadText("featureKind3Off=0");
    // Describes a rewarded video zone z3 whose reward name is the feature's key, which ties the
    // reward to this feature.
    platform::DeviceProfile::Parse(R"({"services": {"videoAds": {"zones": {"z3": {"video": true, "rewarded": true,
        "amount": 1, "rewardName": ")" + feature->get_Key() + R"("}}}}})", "mission video").ApplyToEngine();
    // The client and the feature gate are reset after the profile is applied and before the zones
    // are handed over, so nothing set up earlier is carried into this test.
    platform::VideoAdClient::get_Instance().Reset();
    game::VideoAdZones::ResetConfigured();
    game::FeatureAvailability::Reset();
    engine::NativeMessageQueue::Clear();
    game::VideoAdZones::Zones zones;
    // Maps the feature's kind to the same z3 that the device profile defines; the two names have
    // to match for a video to be found.
    zones.Set(MissionFailScreen::FeatureKind, "z3");
    game::FeatureAvailability::InitializeWith(std::move(zones));

    MissionFailScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(game::FeatureAvailability::IsAvailable(feature));
    const std::any data = screen->featureButton->get_ActionDataGetter()();
    seen.actions.clear();
    // Shows the video with the same pair the button would send. Its outcome arrives through the
    // native message queue, so the queue is drained before the session is checked.
    game::FeatureAvailability::Show(std::any_cast<game::ObjectPair>(data));
    (void)engine::NativeMessageQueue::Drain();
    EXPECT_TRUE(session->get_IsContinuing());
    // Waits for the restarted mission, at most 120 frames; the count below then shows that the
    // menu action was not sent on the way.
    for (int frame = 0; frame < 120 && root->get_Mode() != game::AppRoot::kModeMission; ++frame) Step();
    EXPECT_EQ(root->get_Mode(), game::AppRoot::kModeMission);
    EXPECT_EQ(Count(seen.actions, game::MissionEndFlow::kReturnToMenuAction), 0);
}

}  // namespace
