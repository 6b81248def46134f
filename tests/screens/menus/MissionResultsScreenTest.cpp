/*
 * Drives the mission results screen through a real menu state machine and checks what the player
 * would see and which actions go out. The fixture builds a finished hunt and a player profile, a
 * test adjusts mission, weapons, events or offers, and only then opens the screen, because the
 * outcome and totals are worked out from that data. Tests then either step frames until the
 * count-up ends or skip it, press buttons through HandleAction, and read rows, totals, the profile
 * and the recorded actions. Tests that run several cases close the screen or rebuild the fixture
 * between them, since the screen instance, the game flow flag and the profile are shared state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "actors/MissionObjectivePanel.h"
#include "analytics/InterstitialAdController.h"
#include "engine/Resources.h"
#include "engine/ScriptableObject.h"
#include "gamedata/WeaponRecord.h"
#include "platform/ContentPlacementClient.h"
#include "services/ContentPlacementManager.h"
#include "app/MenuLayoutManager.h"
#include "app/ScheduledEventManager.h"
#include "common/ManualTrustedClock.h"
#include "common/OfferItemSale.h"
#include "gamedata/AnimalDefinition.h"
#include "engine/Camera.h"
#include "engine/Exceptions.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/MissionOfferDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/StoreSaleDefinition.h"
#include "gamedata/MissionLocationDefinition.h"
#include "missions/MissionLocation.h"
#include "gamedata/MissionTuningDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "missions/MissionProgress.h"
#include "screens/FailureReasonPanel.h"
#include "screens/CurrencyDisplay.h"
#include "screens/GameFlowScreen.h"
#include "screens/MissionEndFlow.h"
#include "screens/PopupStack.h"
#include "screens/UiActionData.h"
#include "screens/UiFrame.h"
#include "presentation/OverviewCamera.h"
#include "screens/flow/LocationProgressScreen.h"
#include "screens/menus/LevelUpRewardPanel.h"
#include "screens/menus/MenuScreenFixture.h"
#include "screens/menus/MissionResultsScreen.h"
#include "vromi/VromiTextCounter.h"
#include "weapons/PlayerShooter.h"
#include "weapons/RangedWeapon.h"
#include "weapons/ShooterRig.h"

namespace {

using game::MissionResultsScreen;

// The session, the result events, the offers and the profile's dated entry all use this one id. An
// event or offer made with another id would not belong to the mission the screen is showing.
constexpr const char* kMission = "forest_deer_hunt";

// Counts exact matches, duplicates included, so a test can tell an action sent once from one sent
// twice or not at all.
long Count(const std::vector<std::string>& list, const std::string& item) {
    return std::count(list.begin(), list.end(), item);
}

// A played deer hunt in the forest: two deer killed with kill code 2 (kill
// bonus 50 each in the forest) and a kill value of 7 each; reward 150 and 50
// experience on success. The frame is up; the results open from their state.
class MissionResultsScreenTest : public MenuScreenFixture {
protected:
    void SetUp() override {
        // A fatal failure in the base setup ends this one too, before root and the profile are
        // used below.
        ASSERT_NO_FATAL_FAILURE(MenuScreenFixture::SetUp());
        // A popup left on the stack by earlier work would still count as showing, so the stack is
        // dropped before the frame is built.
        game::PopupStack::ClearInstance();
        frameObject = engine::GameObject::Create("Frame");
        frameObject->AddComponent<game::UiFrame>();
        session = root->get_MissionSession();
        session->set_CurrentMissionId(kMission);
        session->SetLocationSceneName("forest");
        deer = game::GameDatabase::get_Instance().GetAnimal("deer");
        ASSERT_NE(deer, nullptr);
        // Both kills are of this animal, so the kill value row should show 2 x 7 = 14 after a win.
        deer->set_KillValue(7);
        auto progress = std::make_unique<game::MissionProgress>();
        for (int i = 0; i < 2; ++i) {
            game::HitValue hit;
            hit.killCode = 2;
            progress->AddKillRecord(game::TargetHitRecord(i + 1, deer, 0, hit, true));
        }
        // The session takes ownership here and the local pointer is empty afterwards. Later
        // changes to the played mission go through Progress(), which reads it back from the
        // session.
        session->set_Progress(std::move(progress));
        // The frame's experience counts up from this snapshot: 300 before the mission, 350 after a
        // win that pays 50.
        game::ProgressSnapshot snapshot;
        snapshot.experience = 300;
        snapshot.level = 4;
        Profile().set_ProgressSnapshot(snapshot);
    }
    void TearDown() override {
        game::PopupStack::ClearInstance();
        MenuScreenFixture::TearDown();
    }

    // Returns the database's own record, not a copy, so a setter called on it changes what the
    // screen reads. Such changes have to come before Open when they affect the rewards.
    game::MissionDefinition& Mission() { return *game::GameDatabase::get_Instance().GetMission(kMission); }
    game::MissionProgress& Progress() { return *session->get_Progress(); }

    // Opens the results through their menu state and returns the screen instance, which is null if
    // none has come up yet. The outcome is written to the progress first, because the screen reads
    // it while opening. With settleFrames 0 no frame runs after the state action, which lets a
    // caller watch the count-up from its first step.
    MissionResultsScreen* Open(bool success, int settleFrames = 2) {
        Progress().success = success;
        states = UiStates({"MissionSuccessResults"});
        auto* state = engine::GameObject::Find("MissionSuccessResults")->GetComponent<game::VromiStateResource>();
        // The state gets its screen path before the action below enters it, since entering is what
        // brings the screen up.
        state->resourcePath = "UI/MissionResultsScreen";
        Step();
        (void)states->HandleAction("MissionSuccessResults", nullptr, {});
        Step(settleFrames);
        return MissionResultsScreen::get_Instance();
    }
    // Builds the equipped weapons into a shooter; slot 0 pays the payout.
    void ArmShooter(const std::string& payoutId, std::int32_t payout) {
        // Weapons are built over several frames, so the loop waits up to 120 for the shooter to
        // appear. A test calls this before Open, so that the payout is in place when the screen
        // adds up its totals. The ASSERT macros return without a value, which is why the helper is
        // void.
        root->LoadPlayerWeapons({});
        for (int frame = 0; frame < 120 && root->get_Shooter() == nullptr; ++frame) Step();
        ASSERT_NE(root->get_Shooter(), nullptr);
        game::RangedWeapon* weapon = root->get_Shooter()->GetWeapon(0);
        ASSERT_NE(weapon, nullptr);
        weapon->get_Definition()->SetMissionPayout(payoutId, payout);
    }
    // Reads the number the row displays at this moment, not its target. A total row still on its
    // way up gives a partial value, so totals are read after CountUp or a skip.
    static std::int64_t Shown(const engine::Ref<game::CurrencyBasic>& row) {
        return row->get_Data().counter->get_ShownValue().ToInt64();
    }
    static const std::string& CurrencyOf(const engine::Ref<game::CurrencyBasic>& row) {
        return row->get_Data().CurrencyId;
    }
    // Steps frames until the count-up has reached its final step.
    void CountUp(MissionResultsScreen* screen, std::vector<int>* steps = nullptr, int* experience = nullptr) {
        // The limit of 600 frames keeps a count-up that never finishes from hanging the run. The
        // instance is looked up again on each pass while there is none, so a caller may pass null
        // before the screen exists.
        for (int frame = 0; frame < 600; ++frame) {
            if (screen == nullptr) screen = MissionResultsScreen::get_Instance();
            if (screen != nullptr && screen->get_Step() == MissionResultsScreen::FinalStep) break;
            // A step is noted only when it differs from the last one noted, so a step lasting many
            // frames appears once and a step passed over within a single frame leaves a gap in the
            // list.
            if (screen != nullptr && steps != nullptr && (steps->empty() || steps->back() != screen->get_Step()))
                steps->push_back(screen->get_Step());
            Step();
            if (experience != nullptr)
                *experience = std::max(*experience, game::UiFrame::get_Instance()->get_ShownExperience());
        }
        // The loop breaks before it can note the final step, so that step is added here. Without
        // this line a full run would end in 6 instead of 7.
        if (screen != nullptr && steps != nullptr) steps->push_back(screen->get_Step());
        StepSeconds(1.0f);  // the totals finish counting
    }

    engine::GameObject* frameObject = nullptr;
    game::MissionSession* session = nullptr;
    game::AnimalDefinition* deer = nullptr;
    // Set by Open and replaced on each call. Destroying its game object closes the results screen,
    // which the multi-case tests do before they open the next one.
    game::VromiStateMachine* states = nullptr;
};

TEST_F(MissionResultsScreenTest, AWonMissionCountsItsRecomputedRewardsUpThroughTheSevenSteps) {
    // No settling frames: with the usual two, the first steps could pass before CountUp starts to
    // note them.
    MissionResultsScreen* screen = Open(true, 0);
    std::vector<int> steps;
    int experience = 0;
    CountUp(nullptr, &steps, &experience);
    screen = MissionResultsScreen::get_Instance();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Shown(screen->rewardRow), 150);
    // The three rows are separate parts of one total, all in coins: 150 reward + 80 kill bonus +
    // 14 kill value = 244.
    EXPECT_EQ(Shown(screen->killBonusRow), 80);
    EXPECT_EQ(Shown(screen->killValueRow), 14);
    // Reward and kill pay share a currency here, so they merge into one entry, and that selects
    // the single total group over the split one.
    ASSERT_EQ(screen->get_Totals().size(), 1u);
    EXPECT_EQ(screen->get_Totals().At("coins"), 244);
    EXPECT_TRUE(screen->singleTotalGroup->get_activeSelf());
    EXPECT_FALSE(screen->splitTotalGroup->get_activeSelf());
    EXPECT_TRUE(screen->successObject->get_activeSelf());
    EXPECT_FALSE(screen->failureObject->get_activeSelf());

    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7})) << "one step a frame at most";
    EXPECT_EQ(Shown(screen->totalRow), 244) << "the total counted up from 0";
    game::UiFrame* frame = game::UiFrame::get_Instance();
    EXPECT_EQ(frame->get_ShownLevel(), 4);
    // This is the highest value seen over all frames, so an overshoot past 350 would fail here
    // even if the frame settled on the right number later.
    EXPECT_EQ(experience, 300 + 50) << "the experience counts from the snapshot to its gain";
    EXPECT_FALSE(frame->get_RefreshSuspended());
    EXPECT_TRUE(screen->bundleSuccessObject->get_activeSelf());
    EXPECT_TRUE(Profile().get_IntroMissionDone());
    const game::MissionProgress::ProfileDatedEntry* record = Profile().GetDatedEntry(kMission);
    ASSERT_NE(record, nullptr);
    // The first count holds wins and the second holds losses; the failed mission test reads its
    // loss from the second.
    EXPECT_EQ(record->get_FirstCount(), 1) << "the outcome is counted once";
    EXPECT_EQ(record->get_SecondCount(), 0);
}

TEST_F(MissionResultsScreenTest, SkipJumpsToTheTotalsAtOnceAndDoesNothingAtTheLastStep) {
    MissionResultsScreen* screen = Open(true);
    ASSERT_NE(screen, nullptr);
    // Makes sure there is still something to skip. If the count-up had already ended, the checks
    // below would pass without testing the jump.
    ASSERT_LT(screen->get_Step(), MissionResultsScreen::FinalStep);
    EXPECT_TRUE(screen->HandleAction(MissionResultsScreen::SkipAction, nullptr, {}));
    EXPECT_EQ(screen->get_Step(), MissionResultsScreen::FinalStep);
    EXPECT_EQ(Shown(screen->totalRow), 244);
    game::UiFrame* frame = game::UiFrame::get_Instance();
    EXPECT_EQ(frame->get_ShownExperience(), 350) << "experience set at once";
    // The counter is set to a value the screen would not produce. If the second skip wrote the
    // totals again, the row would go back to 244.
    screen->totalRow->get_Data().counter->SetValueImmediate(1);
    EXPECT_TRUE(screen->HandleAction(MissionResultsScreen::SkipAction, nullptr, {}));
    EXPECT_EQ(Shown(screen->totalRow), 1) << "a skip at step 7 changes nothing";
}

// Only the first two currencies of the totals have rows: a third counts in the
// totals but never reaches the display.
TEST_F(MissionResultsScreenTest, AThirdCurrencyCountsInTheTotalsButReachesNoTotalRow) {
    // Three currencies now take part: the reward pays 150 gems, the kills pay 80 + 14 = 94 coins
    // and the weapon pays 25 tokens. Both changes come before Open because the totals are built
    // while the screen opens.
    Mission().set_RewardCurrencyId("gems");
    ArmShooter("tokens", 25);
    MissionResultsScreen* screen = Open(true);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->get_Totals().size(), 3u);
    EXPECT_TRUE(screen->splitTotalGroup->get_activeSelf());
    EXPECT_FALSE(screen->singleTotalGroup->get_activeSelf());
    EXPECT_EQ(Shown(screen->weaponBonusRow), 25);
    EXPECT_EQ(CurrencyOf(screen->weaponBonusRow), "tokens");
    CountUp(screen);
    // The total rows take the currencies in the order of the totals, with the mission reward first
    // and the kill pay second, so the weapon's tokens come third and find no row.
    EXPECT_EQ(CurrencyOf(screen->firstTotalRow), "gems");
    EXPECT_EQ(Shown(screen->firstTotalRow), 150);
    EXPECT_EQ(CurrencyOf(screen->secondTotalRow), "coins");
    EXPECT_EQ(Shown(screen->secondTotalRow), 94);
    ASSERT_NE(screen->get_Totals().Find("tokens"), nullptr);
    EXPECT_EQ(*screen->get_Totals().Find("tokens"), 25);
    // The argument true includes inactive children, so a hidden row carrying the tokens would be
    // found as well.
    for (game::CurrencyBasic* row : screen->splitTotalGroup->GetComponentsInChildren<game::CurrencyBasic>(true)) {
        SCOPED_TRACE(row->get_gameObject()->get_name());
        EXPECT_NE(row->get_Data().CurrencyId, "tokens") << "the third currency has no total row";
    }
}

TEST_F(MissionResultsScreenTest, AFailedMissionCountsNoWeaponBonusAndSkipsTheBundle) {
    // The weapon would pay 25 tokens on a win, so their absence below comes from the loss and not
    // from an unarmed player.
    ArmShooter("tokens", 25);
    MissionResultsScreen* screen = Open(false);
    ASSERT_NE(screen, nullptr);
    // The currency is missing from the totals altogether, not present with 0. The kill currency
    // behaves differently: it keeps an entry even when it paid nothing.
    EXPECT_EQ(screen->get_Totals().Find("tokens"), nullptr);
    EXPECT_EQ(Shown(screen->weaponBonusRow), 0);
    EXPECT_EQ(Shown(screen->killValueRow), 0) << "kill values count on success only";
    CountUp(screen);
    EXPECT_TRUE(screen->bundleFailureObject->get_activeSelf());
    EXPECT_FALSE(screen->bundleSuccessObject->get_activeSelf());
    EXPECT_EQ(Profile().GetDatedEntry(kMission)->get_SecondCount(), 1);
    // Longer than the 1.5 seconds a bundle weapon waits after a win, so a hand-over that was
    // merely late would still be caught.
    StepSeconds(2.0f);
    EXPECT_EQ(Count(seen.actions, MissionResultsScreen::ShowBundleWeaponAction), 0);
}

TEST_F(MissionResultsScreenTest, ReplayHasItsCooldownAndATuningCanForbidIt) {
    Mission().set_MeterCost(1000000);  // the meter cannot pay: each accepted replay asks for a refill
    MissionResultsScreen* screen = Open(true);
    ASSERT_NE(screen, nullptr);
    // Counts over the whole test, because the recorded actions are not cleared between presses.
    // Each accepted replay raises the number by one and an ignored one leaves it.
    const auto refills = [&] { return Count(seen.actions, game::UiFrame::ShowEnergyRefillAction); };
    EXPECT_TRUE(screen->HandleAction(MissionResultsScreen::ReplayAction, nullptr, {}));
    EXPECT_EQ(refills(), 1);
    // One second is still inside the cooldown. The next 1.1 seconds bring the time since the
    // accepted press to 2.1, which is past it, so the ignored press in between did not start the
    // cooldown again.
    StepSeconds(1.0f);
    EXPECT_TRUE(screen->HandleAction(MissionResultsScreen::ReplayAction, nullptr, {})) << "ignored but handled";
    EXPECT_EQ(refills(), 1);
    StepSeconds(1.1f);
    EXPECT_TRUE(screen->HandleAction(MissionResultsScreen::ReplayAction, nullptr, {}));
    EXPECT_EQ(refills(), 2);

    game::MissionTuningDefinition* tuning = game::GameDatabase::get_Instance().GetMissionTuning(kMission);
    // The checks above have already run by now. Only the part about forbidding a replay depends on
    // this record.
    if (tuning == nullptr) GTEST_SKIP() << "the shipped data has no tuning for the mission";
    tuning->set_AllowsReplay(false);
    // Lets the cooldown from the last accepted press run out, so that the refusal below comes from
    // the tuning. The press is still reported as handled, but it opens a popup and asks for no
    // refill.
    StepSeconds(2.1f);
    EXPECT_TRUE(screen->HandleAction(MissionResultsScreen::ReplayAction, nullptr, {}));
    EXPECT_EQ(refills(), 2);
    ASSERT_TRUE(game::PopupStack::get_Instance().get_IsShowing());
    EXPECT_EQ(game::PopupStack::get_Instance().get_Top()->message, "This hunt cannot be replayed")
        << "the text of the shared UI table";
}

TEST_F(MissionResultsScreenTest, AReplayTheMeterCanPayStartsTheMissionAgain) {
    Mission().set_MeterCost(0);
    // Starting from menu mode makes the later change to mission mode proof that the replay caused
    // it. The change takes some frames, so the loop allows up to 120.
    root->SetMode(game::AppRoot::kModeMenu);
    MissionResultsScreen* screen = Open(true);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->HandleAction(MissionResultsScreen::ReplayAction, nullptr, {}));
    for (int frame = 0; frame < 120 && root->get_Mode() != game::AppRoot::kModeMission; ++frame) Step();
    EXPECT_EQ(root->get_Mode(), game::AppRoot::kModeMission);
    EXPECT_EQ(Count(seen.actions, game::UiFrame::ShowEnergyRefillAction), 0);
}

// Without a mission offer, leaving for the missions after a win shows the
// mission's unseen result event of that outcome in place of the way out.
TEST_F(MissionResultsScreenTest, LeavingForTheMissionsShowsTheMissionsUnseenResultEventFirst) {
    ManualTrustedClock clock;
    // The clock is set by hand to a fixed time, so the scheduled events do not depend on the day
    // the test runs.
    clock.Sync(game::DateTime::FromCivil(2026, 3, 15, 12, 0, 0, game::DateTimeKind::Utc));
    game::ScheduledEventManager* events = game::ScheduledEventManager::get_Instance();
    ASSERT_NE(events, nullptr);
    // Builds a result event for this mission that differs only in id and outcome. No artwork is
    // set, so the event has nothing to load and can show at once.
    const auto event = [](const char* id, std::int32_t outcome) {
        auto made = std::make_shared<game::ScheduledEventDefinition>();
        made->set_Id(id);
        made->set_Kind(game::ScheduledEventDefinition::kMissionResultKind);
        made->set_MissionId(kMission);
        made->set_Outcome(outcome);
        made->set_StoreItemId(std::string("item.") + id);
        return made;
    };
    const auto lost = event("lost_event", MissionResultsScreen::kFailureOutcome);
    const auto won = event("won_event", MissionResultsScreen::kSuccessOutcome);
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<game::ScheduledEventDefinition>> records;
        bool seenBefore;
        bool eventShown;
    };
    // The first case shows that an event for a loss does not hold the player after a win. The seen
    // case comes last, so the mark it sets cannot reach the other two.
    const Case cases[] = {{"only the other outcome's event", {lost}, false, false},
                          {"the outcome's event", {lost, won}, false, true},
                          {"the outcome's event, seen", {lost, won}, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionResultsScreen* screen = Open(true);
        ASSERT_NE(screen, nullptr);
        CountUp(screen);
        events->set_Records(c.records);
        if (c.seenBefore) game::ScheduledEventManager::MarkSeen("won_event", false);
        seen.actions.clear();
        // The flag is static and outlives the screen. Clearing it before the press means a true
        // value afterwards can only come from this press.
        game::GameFlowScreen::ReturningFromMission = false;
        EXPECT_TRUE(screen->HandleAction(MissionResultsScreen::ToMissionsAction, nullptr, {}));
        EXPECT_EQ(Count(seen.actions, game::ScheduledEventManager::kShowEventAction), c.eventShown ? 1 : 0);
        // Showing the event and leaving exclude each other: the press is handled in either case,
        // but the flag is set only when no event took its place.
        EXPECT_EQ(game::GameFlowScreen::ReturningFromMission, !c.eventShown);
        game::GameFlowScreen::ReturningFromMission = false;
        // Closes the screen with its state machine, and the frame after it lets the closing finish
        // before the next case opens a new one.
        engine::Object::DestroyImmediate(states->get_gameObject());
        Step();
    }
    // Takes the test's records out of the shared manager again.
    events->set_Records(std::nullopt);
}

TEST_F(MissionResultsScreenTest, LeavingByDoneOrBackClearsTheMetersReservation) {
    for (const char* action : {MissionResultsScreen::DoneAction, MissionResultsScreen::BackAction,
                               MissionResultsScreen::BackAltAction}) {
        SCOPED_TRACE(action);
        MissionResultsScreen* screen = Open(true);
        ASSERT_NE(screen, nullptr);
        game::TimedRefillMeter& meter = Profile().get_RefillMeter();
        // A reservation for a replay is put in place by hand, so there is something to clear. Each
        // way of leaving must reset both the amount and the id.
        meter.SetCredit(3, "replay");
        EXPECT_TRUE(screen->HandleAction(action, nullptr, {}));
        EXPECT_EQ(meter.get_CreditAmount(), 0);
        EXPECT_EQ(meter.get_CreditId(), "");
        engine::Object::DestroyImmediate(states->get_gameObject());
        Step();
    }
}

TEST_F(MissionResultsScreenTest, ContinueAfterAWonKind1MissionOpensTheLocationProgressElseTheGameFlow) {
    struct Case {
        const char* name;
        bool success;
        const char* expected;
    };
    const Case cases[] = {{"won", true, game::LocationProgressScreen::ShowAction},
                          {"lost", false, game::GameFlowScreen::OpenAction}};
    auto record = engine::ScriptableObject::CreateInstance<game::MissionLocationDefinition>();
    record->set_Kind(1);
    record->set_SceneName("forest");
    game::MissionLocation location(record.get());
    // The mission is given the address of a local object. It has to be detached before this
    // function ends, which the last line of the test does.
    Mission().AttachLocation(&location);
    ASSERT_EQ(Mission().GetLocationKind(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionResultsScreen* screen = Open(c.success);
        ASSERT_NE(screen, nullptr);
        seen.actions.clear();
        game::GameFlowScreen::ReturningFromMission = false;
        // The count is taken before leaving, so that a way out that emptied or replaced the
        // progress too early would show up as a different number.
        const std::size_t records = Progress().killRecords.size();
        screen->Continue();
        // The log is captured after Continue has run, so a failure below prints what that call
        // wrote.
        SCOPED_TRACE(log.Dump());
        EXPECT_EQ(Count(seen.actions, c.expected), 1);
        EXPECT_TRUE(game::GameFlowScreen::ReturningFromMission) << "the game flow plays the return";
        EXPECT_EQ(Progress().killRecords.size(), records) << "the return still reads the mission's progress";
        game::GameFlowScreen::ReturningFromMission = false;
        if (c.success) {
            // Only the win goes by way of the location progress, opened in mode 1. The loss goes
            // straight to the game flow, though both set the returning flag.
            EXPECT_EQ(game::LocationProgressScreen::get_Mode(), 1);
            EXPECT_EQ(Count(seen.actions, MissionResultsScreen::LocationContinueAction), 1);
        }
        engine::Object::DestroyImmediate(states->get_gameObject());
        Step();
    }
    // Must run before the local location is destroyed, or the database's mission would keep a
    // pointer to an object that is gone.
    Mission().set_Location(nullptr);
}

}  // namespace

namespace {

// The shipped screen's objective panel, failure reasons and closing mark.
TEST_F(MissionResultsScreenTest, TheScreenShowsTheObjectivePanelTheFailureReasonAndTheClosingMark) {
    struct Case {
        bool success;
        std::int32_t reason;
        bool closing;
        bool reasonsShown;
    };
    // Reason 2 has an entry on the panel, while reason 1 after a loss shows no panel at all. The
    // closing mark follows its own flag and is tried with the win only.
    const Case cases[] = {{true, 0, true, false}, {false, 2, false, true}, {false, 1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "success " << c.success << ", reason " << c.reason);
        Progress().set_FailureReason(c.reason);
        Progress().set_IsClosing(c.closing);
        MissionResultsScreen* screen = Open(c.success);
        ASSERT_NE(screen, nullptr);
        // The hunt counts any kill type: its panel goes under the kill-type parent.
        ASSERT_EQ(Mission().get_KillType(), game::MissionDefinition::kAnyKillType);
        engine::Transform* used = screen->killTypeObjectivePanelParent.get();
        ASSERT_NE(used, nullptr);
        // Exactly one child means that the panel was made once and is not stacked on a second
        // copy.
        ASSERT_EQ(used->get_childCount(), 1);
        EXPECT_NE(used->GetChild(0)->get_gameObject()->GetComponent<game::MissionObjectivePanel>(), nullptr);
        EXPECT_FALSE(screen->objectivePanelParent->get_gameObject()->get_activeSelf());
        EXPECT_EQ(screen->failureReasonPanel->get_gameObject()->get_activeSelf(), c.reasonsShown);
        EXPECT_EQ(screen->failureReasonPanel->reasonTwo.root->get_activeSelf(), c.reasonsShown);
        EXPECT_EQ(screen->closingObject->get_activeSelf(), c.closing);
        // Rebuilds the whole fixture by hand so the next case starts with a fresh session and
        // screen. The loop ends on SetUp because the test framework calls TearDown once more after
        // the test.
        TearDown();
        SetUp();
    }
}

}  // namespace

namespace {

// Records the store item each bundle weapon hand-over carries.
class BundleWeaponWatch : public game::IVromiActionHandler {
public:
    // The dispatcher is given this object's address, so the destructor takes it out again. Copying
    // is deleted because a copy would never have been added, yet its destructor would try to
    // remove it.
    BundleWeaponWatch() { game::VromiActionDispatch::AddFilter(this); }
    ~BundleWeaponWatch() override { (void)game::VromiActionDispatch::RemoveFilter(this); }
    BundleWeaponWatch(const BundleWeaponWatch&) = delete;
    BundleWeaponWatch& operator=(const BundleWeaponWatch&) = delete;
    bool HandleAction(const std::string& action, engine::GameObject*, const std::any& data) override {
        if (action != MissionResultsScreen::ShowBundleWeaponAction) return false;
        // The pointer form of any_cast returns null for data of another type instead of throwing.
        // Both that pointer and the item it leads to are checked, and either being null is
        // recorded as "(none)", so a hand-over without an item still counts.
        const auto* item = std::any_cast<game::StoreItemDefinition*>(&data);
        items.push_back(item != nullptr && *item != nullptr ? (*item)->get_Id() : std::string("(none)"));
        // Returning false reports the action as not handled, so the watch observes it without
        // claiming it.
        return false;
    }
    std::vector<std::string> items;
};

// The mission's store bundle hands its weapon over 1.5 s after the count-up,
// and not while the level-up rewards are still on screen.
TEST_F(MissionResultsScreenTest, TheBundleWeaponFollowsItsDelayAndWaitsForTheLevelUpPanel) {
    for (const bool levelUp : {false, true}) {
        SCOPED_TRACE(levelUp ? "with the level-up panel up" : "without a level-up");
        Mission().set_StoreItemId("bundle_starter");
        engine::GameObject* panel = nullptr;
        if (levelUp) {
            panel = engine::GameObject::Create("LevelUp");
            // The delay is far longer than the few seconds stepped here, so it cannot run out
            // during the test. The panel goes away only when the test destroys it.
            panel->AddComponent<game::LevelUpRewardPanel>()->showDelay = 1000.0f;
        }
        // Made anew in each pass, so the list starts empty and the check for a single hand-over
        // covers one case only.
        BundleWeaponWatch watch;
        MissionResultsScreen* screen = Open(true);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(screen->HandleAction(MissionResultsScreen::SkipAction, nullptr, {}));
        // The skip ends the count-up at once and starts the wait. 1.2 seconds is short of the 1.5,
        // and the next 0.5 brings it to 1.7, just past.
        StepSeconds(1.2f);
        EXPECT_TRUE(watch.items.empty()) << "the hand-over waits 1.5 s";
        StepSeconds(0.5f);
        if (levelUp) {
            StepSeconds(2.0f);
            // By now 3.7 seconds have gone by, so the panel is all that can still hold the weapon
            // back.
            EXPECT_TRUE(watch.items.empty()) << "and then for the level-up panel";
            engine::Object::DestroyImmediate(panel);
            Step(2);
        }
        EXPECT_EQ(watch.items, (std::vector<std::string>{"rifle_hunter"})) << "the bundle's first weapon, once";
        TearDown();
        SetUp();
    }
}

// The replay brings the aiming rig back and hides the overview camera before
// it looks at the mission, so it does so even without one.
TEST_F(MissionResultsScreenTest, ReplayBringsTheRigBackAndHidesTheOverviewCameraEvenWithoutAMission) {
    engine::GameObject* rigObject = engine::GameObject::Create("Rig");
    rigObject->AddComponent<engine::Camera>();
    rigObject->AddComponent<game::ShooterRig>();
    auto* overview = engine::GameObject::Create("Overview")->AddComponent<game::OverviewCamera>();
    MissionResultsScreen* screen = Open(true);
    ASSERT_NE(screen, nullptr);
    // Both objects are put in the opposite of the expected state after the screen has opened, so
    // the replay itself must switch them.
    rigObject->SetActive(false);
    overview->get_gameObject()->SetActive(true);
    // The id changes only after opening, because the results still need the real mission to come
    // up.
    session->set_CurrentMissionId("no_such_mission");
    seen.actions.clear();
    EXPECT_TRUE(screen->HandleAction(MissionResultsScreen::ReplayAction, nullptr, {}));
    EXPECT_TRUE(rigObject->get_activeSelf());
    EXPECT_FALSE(overview->get_gameObject()->get_activeSelf());
    // No frame has been stepped since the press, so the cooldown still has its full length. It
    // starts even though no mission was found.
    EXPECT_FLOAT_EQ(screen->get_ReplayCooldown(), MissionResultsScreen::ReplayCooldownSeconds);
    EXPECT_EQ(Count(seen.actions, game::UiFrame::ShowEnergyRefillAction), 0) << "no mission: nothing more";
}

// A result event shows once, when its artwork is ready; once it has been seen
// the next press leaves for the missions. Leaving the mission loads the
// artwork of its result events, so the next results can show them.
TEST_F(MissionResultsScreenTest, TheResultEventShowsWhenReadyAndOnceSeenThePlayerLeaves) {
    ManualTrustedClock clock;
    clock.Sync(game::DateTime::FromCivil(2026, 3, 15, 12, 0, 0, game::DateTimeKind::Utc));
    game::ScheduledEventManager* events = game::ScheduledEventManager::get_Instance();
    ASSERT_NE(events, nullptr);
    struct Case {
        const char* id;
        const char* artwork;
        bool missionLeftBefore;
        bool shownFirst;
    };
    constexpr const char* kShippedArtwork = "Textures/Events/SpringHunt.png";
    // An event without artwork is ready at once. One whose artwork is not loaded is passed over
    // and the player leaves on the first press, even if the picture ships with the game. Only
    // leaving the mission beforehand loads it, which the last case does.
    const Case cases[] = {{"event_without_artwork", "", false, true},
                          {"event_with_artwork_not_loaded", "Events/won.png", false, false},
                          {"event_with_shipped_artwork_not_loaded", kShippedArtwork, false, false},
                          {"event_with_artwork_loaded_when_the_mission_was_left", kShippedArtwork, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto won = std::make_shared<game::ScheduledEventDefinition>();
        won->set_Id(c.id);
        won->set_Kind(game::ScheduledEventDefinition::kMissionResultKind);
        won->set_MissionId(kMission);
        won->set_Outcome(MissionResultsScreen::kSuccessOutcome);
        won->set_StoreItemId(std::string("item.") + c.id);
        won->set_ArtworkPath(c.artwork);
        if (std::string_view(c.artwork) == kShippedArtwork) {
            // The name is set for every language as well as the default, so the result does not
            // depend on the language in use.
            won->set_DefaultArtworkName("SpringHunt");
            for (std::size_t language = 0; language < game::ScheduledEventDefinition::kLanguageCount; ++language)
                won->SetArtworkName(language, "SpringHunt");
        }
        // The manager shares ownership of the same record, so a texture loaded through the manager
        // can be seen on the local pointer below.
        events->set_Records(std::vector<std::shared_ptr<game::ScheduledEventDefinition>>{won});
        if (c.missionLeftBefore) {
            game::MissionEndFlow::LeaveMission(nullptr, false, false, false);
            // In asset-bundle mode the artwork is fetched from the content server first.
            for (int frame = 0; frame < 120 && won->GetTexture() == nullptr; ++frame) Step();
            EXPECT_NE(won->GetTexture(), nullptr);
        }
        MissionResultsScreen* screen = Open(true);
        ASSERT_NE(screen, nullptr);
        CountUp(screen);
        seen.actions.clear();
        game::GameFlowScreen::ReturningFromMission = false;
        EXPECT_TRUE(screen->HandleAction(MissionResultsScreen::ToMissionsAction, nullptr, {}));
        EXPECT_EQ(Count(seen.actions, game::ScheduledEventManager::kShowEventAction), c.shownFirst ? 1 : 0);
        EXPECT_EQ(game::GameFlowScreen::ReturningFromMission, !c.shownFirst);
        if (c.shownFirst) {
            // Each case has its own event id, so marking one as seen does not hide the event of
            // the next case. The second press then finds nothing unseen and leaves.
            game::ScheduledEventManager::MarkSeen(c.id, false);
            seen.actions.clear();
            EXPECT_TRUE(screen->HandleAction(MissionResultsScreen::ToMissionsAction, nullptr, {}));
            EXPECT_EQ(Count(seen.actions, game::ScheduledEventManager::kShowEventAction), 0);
            EXPECT_TRUE(game::GameFlowScreen::ReturningFromMission) << "the seen event no longer holds the player";
        }
        game::GameFlowScreen::ReturningFromMission = false;
        engine::Object::DestroyImmediate(states->get_gameObject());
        Step();
    }
    events->set_Records(std::nullopt);
}

// The store offer linked to the mission opens on the way out (done, or the
// missions button) in place of leaving, once: declined, the same button then
// leaves, whatever the offer's sale still runs.
TEST_F(MissionResultsScreenTest, TheMissionsOfferOpensOnceOnTheWayOutAndTheButtonTappedAgainLeaves) {
    game::GameDatabase& database = game::GameDatabase::get_Instance();
    // Lives for the whole test, so the item's sale still runs at the second press. The button then
    // leaves because the offer was already shown, not because the sale ended.
    const OfferItemSale offerSale("bundle_field_kit");
    ASSERT_NE(offerSale.get_Item(), nullptr);
    auto* layout = engine::GameObject::Create("Layout")->AddComponent<game::MenuLayoutManager>();
    struct Case {
        const char* name;
        const char* action;
        const char* leaving;  // the action that shows the player has left
    };
    const Case cases[] = {{"missions button", MissionResultsScreen::ToMissionsAction, game::GameFlowScreen::OpenAction},
                          {"done", MissionResultsScreen::DoneAction, game::GameFlowScreen::OpenAction}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto offers = std::make_shared<game::RecordTable<game::MissionOfferDefinition>>();
        auto offer = engine::ScriptableObject::CreateInstance<game::MissionOfferDefinition>();
        // The profile remembers shown offers by id and is not rebuilt between the cases. With one
        // shared id, the second case would find its offer already shown and leave on the first
        // press.
        offer->set_Id(std::string("deer_results_offer_") + c.name);
        offer->set_MissionId(kMission);
        (void)offers->TryAdd(offer->GetId(), offer);
        database.set_MissionOffers(offers);
        MissionResultsScreen* screen = Open(true);
        ASSERT_NE(screen, nullptr);
        // The screen picks the offer up while opening, so the table has to be set before Open.
        ASSERT_EQ(layout->get_MissionOffer(), offer.get()) << "kept when the results open";
        CountUp(screen);
        seen.actions.clear();
        EXPECT_TRUE(screen->HandleAction(c.action, nullptr, {}));
        EXPECT_EQ(Count(seen.actions, game::UiActionData::ShowSaleOfferAction), 1);
        EXPECT_EQ(Count(seen.actions, c.leaving), 0) << "the offer stands in for the way out";
        EXPECT_TRUE(Profile().IsOfferShown(offer->GetId()));
        // The recorded actions are not cleared between the two presses, so the counts below cover
        // both: one offer from the first press and one departure from the second.
        EXPECT_TRUE(screen->HandleAction(c.action, nullptr, {}));
        EXPECT_EQ(Count(seen.actions, game::UiActionData::ShowSaleOfferAction), 1) << "once";
        EXPECT_EQ(Count(seen.actions, c.leaving), 1);
        game::GameFlowScreen::ReturningFromMission = false;
        engine::Object::DestroyImmediate(states->get_gameObject());
        Step();
    }
}

// Closing the results gives the frame its panel back and drops the offer the
// screen kept for the way out.
TEST_F(MissionResultsScreenTest, ClosingTheScreenShowsTheFramePanelAndDropsTheKeptOffer) {
    auto* layout = engine::GameObject::Create("Layout")->AddComponent<game::MenuLayoutManager>();
    auto offer = engine::ScriptableObject::CreateInstance<game::MissionOfferDefinition>();
    MissionResultsScreen* screen = Open(true);
    ASSERT_NE(screen, nullptr);
    game::UiFrame* frame = game::UiFrame::get_Instance();
    EXPECT_FALSE(frame->get_PanelVisible());
    // Stored after opening, so that closing the screen is what clears it.
    layout->set_SelectedOffer(offer.get());
    engine::Object::DestroyImmediate(states->get_gameObject());
    Step();
    EXPECT_EQ(MissionResultsScreen::get_Instance(), nullptr);
    EXPECT_EQ(layout->get_SelectedOffer(), nullptr);
    EXPECT_TRUE(frame->get_PanelVisible());
}

// The screen answers its own actions, the two inert options included, and no other.
TEST_F(MissionResultsScreenTest, TheScreenAnswersItsOwnActionsOnly) {
    MissionResultsScreen* screen = Open(true);
    ASSERT_NE(screen, nullptr);
    seen.actions.clear();
    EXPECT_TRUE(screen->HandleAction(MissionResultsScreen::FirstOptionAction, nullptr, {}));
    EXPECT_TRUE(screen->HandleAction(MissionResultsScreen::SecondOptionAction, nullptr, {}));
    EXPECT_TRUE(seen.actions.empty()) << "the options do nothing";
    // An action the screen does not know comes back as false, which leaves it free for another
    // handler. The inert options return true although they send nothing.
    EXPECT_FALSE(screen->HandleAction("ShowLoadout", nullptr, {}));
    EXPECT_FALSE(screen->HandleAction("", nullptr, {}));
}

}  // namespace

namespace {

// A reward in its own currency makes two totals even when the kills paid
// nothing: the kill currency keeps its total of 0.
TEST_F(MissionResultsScreenTest, AMissionRewardInItsOwnCurrencyMakesTwoTotalsEvenWithoutKillPay) {
    Mission().set_RewardCurrencyId("gems");
    // Without kills there is no kill pay, but the coins entry must still exist: it is what makes
    // two totals and selects the split group.
    Progress().killRecords.clear();
    MissionResultsScreen* screen = Open(true);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->get_Totals().size(), 2u);
    EXPECT_EQ(screen->get_Totals().At("gems"), 150);
    EXPECT_EQ(screen->get_Totals().At("coins"), 0);
    EXPECT_TRUE(screen->splitTotalGroup->get_activeSelf());
    EXPECT_FALSE(screen->singleTotalGroup->get_activeSelf());
    ASSERT_TRUE(screen->HandleAction(MissionResultsScreen::SkipAction, nullptr, {}));
    // The reward's currency comes first and takes the first row, and the kill currency takes the
    // second row and shows its 0.
    EXPECT_EQ(CurrencyOf(screen->firstTotalRow), "gems");
    EXPECT_EQ(Shown(screen->firstTotalRow), 150);
    EXPECT_EQ(CurrencyOf(screen->secondTotalRow), "coins");
    EXPECT_EQ(Shown(screen->secondTotalRow), 0);
}

TEST_F(MissionResultsScreenTest, AStepOutsideTheCountUpIsAnErrorNamingIt) {
    MissionResultsScreen* screen = Open(true);
    ASSERT_NE(screen, nullptr);
    // Setting the step accepts any number. The error comes when the progress of that step is asked
    // for, so only that call sits inside the try block.
    screen->SetStep(9);
    try {
        (void)screen->GetStepProgress();
        ADD_FAILURE() << "step 9 gave a progress";
    } catch (const engine::InvalidOperationException& error) {
        EXPECT_NE(std::string(error.what()).find('9'), std::string::npos) << error.what();
    }
    screen->SetStep(MissionResultsScreen::FinalStep);
    // The final step is valid but has nothing left to count, so its progress is 0 and not an
    // error.
    EXPECT_FLOAT_EQ(screen->GetStepProgress(), 0.0f);
}

}  // namespace

namespace {

// The placements asked for on the way out, once per screen: after a win the
// mission-complete placement of the location's kind; after a loss the numbered
// placement of the location's tier when no equipped gun reaches that tier, else
// the loss placement of the kind. No interstitial is due without an ad client.
TEST_F(MissionResultsScreenTest, TheExitPlacementsFollowTheOutcomeAndTheGunsTierOnce) {
    ASSERT_FALSE(game::InterstitialAdController::ShouldShowInterstitial());
    // the root is not booted: the session holds no location content, so the tier index is 0
    ASSERT_EQ(session->GetCurrentLocationDefinition(), nullptr);
    const std::int32_t index = 0;
    const bool kind1 = Mission().GetLocationKind() == 1;
    // The mission has no placement listing of its own, so the names expected below come from the
    // outcome, the kind and the tier alone.
    ASSERT_EQ(game::GameDatabase::get_Instance().FindPlacementListing(kMission), nullptr);
    const auto request = [](int placement) {
        return std::string("ContentRequest ") +
               game::ContentPlacementManager::GetPlacementName(static_cast<game::PlacementId>(placement));
    };
    // Changes the weapon definitions behind the three equipped slots. A slot without a weapon
    // record or definition is skipped. All three must change, since one gun that reaches the tier
    // is enough to avoid the numbered placement.
    const auto setEquippedRangeMin = [this](std::int32_t value) {
        for (int slot = 0; slot < 3; ++slot)
            if (game::WeaponRecord* record = game::GameDatabase::get_Instance().GetWeapon(Profile().GetEquippedWeaponId(slot)))
                if (game::WeaponDefinition* definition = record->get_Definition()) definition->set_RangeMin(value);
    };
    struct Case {
        const char* name;
        bool success;
        std::int32_t rangeMin;
        std::string placement;
    };
    // With tier index 0, a smallest range of 1 reaches the tier and a smallest range of 0 does
    // not. So the second case asks for the loss placement of the kind, and the third asks for
    // "mission_0".
    const Case cases[] = {
        {"a win", true, index + 1, request(kind1 ? 31 : 18)},
        {"a loss with a gun for the tier", false, index + 1, request(kind1 ? 32 : 19)},
        {"a loss without one", false, index, "ContentRequest mission_" + std::to_string(index)},
    };
    auto* prefab = engine::Resources::Load<engine::GameObject>("UI/MissionResultsScreen");
    ASSERT_NE(prefab, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setEquippedRangeMin(c.rangeMin);
        Progress().success = c.success;
        // The screen is made straight from its prefab, without the menu state, and each case gets
        // a new object because the rule of one request is kept per screen.
        auto* object = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
        ASSERT_NE(object, nullptr);
        Step(2);
        MissionResultsScreen* screen = MissionResultsScreen::get_Instance();
        ASSERT_NE(screen, nullptr);
        // Forgets the calls made while the screen was opening, so the list below holds only what
        // RequestEndPlacements asked for.
        platform::ContentPlacementClient::get_Instance().Reset();
        screen->RequestEndPlacements();
        EXPECT_EQ(PlacementCalls(), std::vector<std::string>{c.placement});
        screen->RequestEndPlacements();
        EXPECT_EQ(PlacementCalls().size(), 1u) << "once per screen";
        // Removes this screen, so that the instance found in the next case is the new one, which
        // has not asked yet.
        engine::Object::DestroyImmediate(object);
    }
}

}  // namespace
