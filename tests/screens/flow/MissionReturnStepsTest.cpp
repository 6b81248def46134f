/*
 * Checks what happens on the return from a mission: the reward summary, the freeze of the menu
 * frame, the rate prompt and the request for pending placements. The steps are static and read the
 * shared profile, session, settings and database, so a test changes that state and calls the step
 * again. The first fixture sets the profile a known distance from its progress snapshot, and the
 * summary is worked out from that difference. The second loads its own tables for each case and
 * reads the calls the placement client recorded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <algorithm>

#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "app/GameSingletons.h"
#include "engine/iPhone.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/GlobalSettings.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "missions/MissionStats.h"
#include "platform/AlertCenter.h"
#include "platform/ContentPlacementClient.h"
#include "presentation/ImpactEffects.h"
#include "screens/StoreDataFixture.h"
#include "screens/UiFrame.h"
#include "screens/flow/MissionReturnSteps.h"
#include "screens/menus/MenuScreenFixture.h"
#include "store/UiHelpers.h"
#include "vromi/VromiButton.h"

namespace {

using game::MissionReturnSteps;

// Back from a won deer hunt in the forest: 150 coins of reward and 80 of kill
// bonus (two kills of code 2), 500 coins bought in the mission, 50 experience;
// the snapshot held 100 coins and 10 gems, the frame's buttons are live.
class MissionReturnStepsTest : public MenuScreenFixture {
protected:
    void SetUp() override {
        // A fatal failure inside the base SetUp only returns from that function, so the wrapper is
        // needed to stop here before the lines below use a root that was not made.
        ASSERT_NO_FATAL_FAILURE(MenuScreenFixture::SetUp());
        frame = MakeUiFrame();
        session = root->get_MissionSession();
        session->set_CurrentMissionId("forest_deer_hunt");
        session->SetLocationSceneName("forest");
        auto progress = std::make_unique<game::MissionProgress>();
        progress->success = true;
        for (int i = 0; i < 2; ++i) {
            game::HitValue hit;
            hit.killCode = 2;
            progress->AddKillRecord(
                game::TargetHitRecord(i, game::GameDatabase::get_Instance().GetAnimal("deer"), 0, hit, true));
        }
        session->set_Progress(std::move(progress));
        session->set_Stats(std::make_unique<game::MissionStats>());
        // Items in this list count as bought. The summary takes their coins out of the earned
        // amount and gives them a page of their own.
        session->get_Stats()->collectedItems.push_back(game::GameDatabase::get_Instance().GetStoreItem("store_coins_small"));
        game::ProgressSnapshot snapshot;
        snapshot.experience = 300;
        snapshot.level = 2;
        // The balances sit behind a pointer that may be null, which a later test uses to stand for
        // a snapshot without balances.
        snapshot.balances = std::make_shared<std::unordered_map<std::string, std::int64_t>>(
            std::unordered_map<std::string, std::int64_t>{{"coins", 100}, {"gems", 10}});
        Profile().set_ProgressSnapshot(snapshot);
        game::CurrencyWallet& wallet = Profile().get_Wallet();
        // Adding the difference brings the balance to exactly 830, whatever the wallet held
        // before. That is the snapshot's 100 plus 150 reward, 80 kill bonus and 500 bought, so the
        // summary has to split a gain of 730 into three parts.
        wallet.AddWithReason("coins", 830 - wallet.GetBalance("coins"), 0, 0);
        // Gems end equal to the snapshot's 10, so they earn no entry in the summary.
        wallet.AddWithReason("gems", 10 - wallet.GetBalance("gems"), 0, 0);
        Profile().set_Experience(350);
        // The level equals the snapshot's, so no level-up is pending until a test raises it.
        Profile().set_Level(2);
        // The two switches only record their last value here. Both fields start at the unfrozen
        // state, so a freeze that skips a switch shows up as an unchanged field.
        switches.setInputBlocked = [this](bool blocked) { inputBlocked = blocked; };
        switches.setMenuCameraEnabled = [this](bool enabled) { cameraEnabled = enabled; };
        Step();
    }
    void TearDown() override {
        // The device settings and the open alerts belong to the process, not to the fixture, and
        // would otherwise carry over into the next test.
        engine::iPhone::Reset();
        platform::AlertCenter::Reset();
        MenuScreenFixture::TearDown();
    }
    static game::GlobalSettings& Settings() { return *game::GameDatabase::get_Instance().get_GlobalSettings(); }

    game::UiFrame* frame = nullptr;
    game::MissionSession* session = nullptr;
    MissionReturnSteps::Switches switches;
    bool inputBlocked = false;
    bool cameraEnabled = true;
};

TEST_F(MissionReturnStepsTest, TheSummaryListsEarnedBoughtAndKillBonusPagesCentreOut) {
    const game::RewardGroups pages = MissionReturnSteps::BuildRewardSummary();
    // The sizes are asserted before the entries are read, since the indexing below would run past
    // a page that is missing.
    ASSERT_EQ(pages.size(), 3u);
    ASSERT_EQ(pages[0].size(), 2u) << "earned: the reward and the experience";
    EXPECT_EQ(pages[0][0].label, "coins");
    EXPECT_EQ(pages[0][0].count, 150);
    EXPECT_EQ(pages[0][1].label, MissionReturnSteps::RewardExperience);
    EXPECT_EQ(pages[0][1].count, 50);
    ASSERT_EQ(pages[1].size(), 1u);
    EXPECT_EQ(pages[1][0].count, 500) << "bought in the mission, not earned";
    ASSERT_EQ(pages[2].size(), 1u);
    EXPECT_EQ(pages[2][0].label, "coins");
    EXPECT_EQ(pages[2][0].count, 80) << "the kill bonus, in the main currency only";
    // The four entries share one row across all pages, 100 apart. An even count has no middle
    // place, so the first two sit at -50 and 50 and the next two outside them at -150 and 150.
    const float xs[] = {pages[0][0].position.x, pages[0][1].position.x, pages[1][0].position.x, pages[2][0].position.x};
    EXPECT_EQ(std::vector<float>(std::begin(xs), std::end(xs)), (std::vector<float>{-50, 50, -150, 150}));
    // An odd count puts its first entry in the middle and the others on either side, left before
    // right.
    const auto three = MissionReturnSteps::ComputeSummaryPositions(3);
    EXPECT_EQ(three[0].x, 0.0f);
    EXPECT_EQ(three[1].x, -100.0f);
    EXPECT_EQ(three[2].x, 100.0f);
}

TEST_F(MissionReturnStepsTest, ExperienceIsEarnedEvenWithoutBalancesAndNoEntryGivesNoPage) {
    game::ProgressSnapshot snapshot = Profile().get_ProgressSnapshot();
    // Only the local copy lets go of the balances; the profile sees the change once the snapshot
    // is set again.
    snapshot.balances.reset();
    Profile().set_ProgressSnapshot(snapshot);
    const game::RewardGroups pages = MissionReturnSteps::BuildRewardSummary();
    // Bought coins and the kill bonus lose their pages too, although the item and the kills are
    // still recorded. What remains is the experience, 350 against the snapshot's 300.
    ASSERT_EQ(pages.size(), 1u) << "currencies count only against a snapshot balance, whatever the page";
    EXPECT_EQ(pages[0][0].label, MissionReturnSteps::RewardExperience);
    // With experience back at the snapshot's 300 the gain is 0, and a page without entries is
    // dropped, so the result is an empty list and not three empty pages.
    Profile().set_Experience(300);
    session->get_Stats()->collectedItems.clear();
    session->get_Progress()->killRecords.clear();
    EXPECT_TRUE(MissionReturnSteps::BuildRewardSummary().empty());
}

TEST_F(MissionReturnStepsTest, TheFrameStartsFromBalancesLessWhatWasBoughtAndTheFreezeAlwaysEnds) {
    bool levelUpPending = false;
    // BeginReturn reports a level-up through its second argument and freezes the frame through the
    // switches; FinishWithoutSequence has to undo each part of that freeze.
    ASSERT_TRUE(MissionReturnSteps::BeginReturn(switches, levelUpPending));
    EXPECT_TRUE(frame->firstButton->get_Disabled());
    EXPECT_TRUE(inputBlocked);
    EXPECT_FALSE(cameraEnabled);
    EXPECT_EQ(frame->get_ShownBalances()->at("coins"), 0) << "100 less the 500 bought, never below 0";
    EXPECT_EQ(frame->get_ShownBalances()->at("gems"), 10);
    EXPECT_FALSE(levelUpPending);

    // A return that cannot play its sequence leaves input, buttons and camera working.
    MissionReturnSteps::FinishWithoutSequence(switches);
    EXPECT_FALSE(frame->firstButton->get_Disabled());
    EXPECT_FALSE(inputBlocked);
    EXPECT_TRUE(cameraEnabled);
    EXPECT_FALSE(frame->get_RefreshSuspended());

    // Level 3 against the snapshot's 2 is what makes the level-up pending on this second start.
    Profile().set_Level(3);
    ASSERT_TRUE(MissionReturnSteps::BeginReturn(switches, levelUpPending));
    EXPECT_TRUE(levelUpPending) << "a level gained in the mission";
}

TEST_F(MissionReturnStepsTest, TheRatePromptRules) {
    struct Case {
        const char* name;
        bool answered;
        engine::iPhoneGeneration generation;
        const char* triggers;
        std::int32_t counter;
        bool shows;
    };
    using G = engine::iPhoneGeneration;
    // Each row that must not show differs from the first row in one input, so a failure points at
    // the rule that broke. In the second row the match is the second id of a comma-separated list,
    // with the counter exactly at the threshold of 3.
    const Case cases[] = {
        {"forced by -1 once a trigger matches", false, G::iPhone6, "forest_deer_hunt", -1, true},
        {"at the threshold", false, G::iPhone6, "x,forest_deer_hunt", 3, true},
        {"below the threshold", false, G::iPhone6, "forest_deer_hunt", 2, false},
        {"no trigger held", false, G::iPhone6, "canyon_wolf_time_trial", -1, false},
        {"answered once", true, G::iPhone6, "forest_deer_hunt", -1, false},
        {"an old touch device", false, G::iPodTouch4Gen, "forest_deer_hunt", -1, false},
        {"a first mini tablet", false, G::iPadMini1Gen, "forest_deer_hunt", -1, false},
    };
    // Triggers are matched against the ids the profile holds. The wolf trial's id is not added
    // here, so even a counter of -1 cannot force that row.
    Profile().AddId("forest_deer_hunt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Profile().set_RatePromptAnswered(c.answered);
        // The device is configured anew for each row because the generation set by an earlier row
        // would stay in force.
        engine::iPhoneSettings device;
        device.generation = c.generation;
        engine::iPhone::Configure(device);
        Settings().set_RatePromptTriggers(c.triggers);
        Settings().set_RatePromptThreshold(3);
        Profile().set_RateCounter(c.counter);
        EXPECT_EQ(MissionReturnSteps::ShouldShowRatePrompt(), c.shows);
    }
}

TEST_F(MissionReturnStepsTest, ShowingThePromptResetsTheCounterAndOnlyRateOrNeverAnswerIt) {
    Profile().AddId("forest_deer_hunt");
    Settings().set_RatePromptTriggers("forest_deer_hunt");
    Profile().set_RateCounter(-1);
    MissionReturnSteps::CountRatePrompt(true);
    // Showing the prompt also uses up the forcing value -1, so the next prompt has to be counted
    // up to the threshold.
    EXPECT_EQ(Profile().get_RateCounter(), 0);
    MissionReturnSteps::CountRatePrompt(false);
    EXPECT_EQ(Profile().get_RateCounter(), 1) << "a trigger raises the counter";
    // Button 0 is later, and 7 matches no button; neither may mark the prompt as answered, or the
    // player would not be asked again.
    MissionReturnSteps::OnRatePromptAnswered(0);
    MissionReturnSteps::OnRatePromptAnswered(7);
    EXPECT_FALSE(Profile().get_RatePromptAnswered());
    MissionReturnSteps::OnRatePromptAnswered(2);
    EXPECT_TRUE(Profile().get_RatePromptAnswered());
}

// The prompt goes out as the device's rate alert: later is its cancel, then rate and never. The
// press comes back through the alert's own answer: the cancel changes nothing, rate opens the rating
// page and answers the prompt, never answers it.
TEST_F(MissionReturnStepsTest, TheDevicesRateAlertAnswersThePromptThroughItsButtons) {
    struct Case {
        int button;
        bool answered;
        std::size_t pagesOpened;
    };
    const Case cases[] = {{0, false, 0}, {1, true, 1}, {2, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("button " + std::to_string(c.button));
        // The reset drops the opened pages as well as the alerts. Without it the page opened by
        // button 1 would still be counted in the row for button 2, which expects 0.
        platform::AlertCenter::Reset();
        Profile().set_RatePromptAnswered(false);
        MissionReturnSteps::ShowRatePrompt();
        ASSERT_EQ(platform::AlertCenter::get_open().size(), 1U);
        // This reference points into the list of open alerts. Press empties that list, so
        // everything about the alert is checked before the press.
        const platform::AlertCenter::Alert& alert = platform::AlertCenter::get_open().front();
        EXPECT_TRUE(alert.hasCancel);
        const std::vector<std::string> buttons = {game::UiHelpers::Localize(MissionReturnSteps::RatePromptLaterLabel),
                                                  game::UiHelpers::Localize(MissionReturnSteps::RatePromptRateLabel),
                                                  game::UiHelpers::Localize(MissionReturnSteps::RatePromptNeverLabel)};
        EXPECT_EQ(alert.buttons, buttons);
        EXPECT_EQ(alert.title, game::UiHelpers::Localize(MissionReturnSteps::RatePromptTitle));
        ASSERT_TRUE(platform::AlertCenter::Press(c.button));
        EXPECT_TRUE(platform::AlertCenter::get_open().empty());
        EXPECT_EQ(Profile().get_RatePromptAnswered(), c.answered);
        EXPECT_EQ(platform::AlertCenter::get_openedUrls().size(), c.pagesOpened);
    }
}

}  // namespace

namespace {

// A won mission "m2" over its own tables: a placement listing that names it in
// its list sends the profile's pending placements after the mission.
class PostMissionPlacementTest : public StoreDataFixture {
protected:
    void SetUp() override {
        StoreDataFixture::SetUp();
        platform::ContentPlacementClient::get_Instance().Reset();
        rootObject = engine::GameObject::Create("Root");
        rootObject->AddComponent<game::EventScheduler>();
        rootObject->AddComponent<game::ImpactEffects>();
        root = rootObject->AddComponent<game::AppRoot>();
    }
    void TearDown() override {
        platform::ContentPlacementClient::get_Instance().Reset();
        StoreDataFixture::TearDown();
        // The root booted: its content store and the rest it set up for the process end here.
        game::ResetGameSingletons();
    }
    // Whether the pending placement was requested after the won mission.
    bool PendingRequestedWith(const char* key, const char* names) {
        // The mission table holds only m2 and the listing table one row, so the outcome rests on
        // that row's key and names alone.
        LoadTables({{"Missions", "MissionDefinition", {{{"id", "m2"}}}},
                    {"PlacementListings", "PlacementListingRecord", {{{"key", key}, {"placementNames", names}}}}});
        game::MissionSession* session = root->get_MissionSession();
        session->set_CurrentMissionId("m2");
        auto progress = std::make_unique<game::MissionProgress>();
        progress->success = true;
        session->set_Progress(std::move(progress));
        profile.AddPendingPlacement("pending_gift");
        // Clearing the record here leaves only the calls that the next line makes, not those from
        // setting up the mission and the profile.
        platform::ContentPlacementClient::get_Instance().Reset();
        MissionReturnSteps::RequestPostMissionPlacement();
        const auto& calls = platform::ContentPlacementClient::get_Instance().get_calls();
        // The id is searched for inside each recorded call, so the check does not depend on how
        // the rest of the call is written.
        return std::any_of(calls.begin(), calls.end(),
                           [](const std::string& call) { return call.find("pending_gift") != std::string::npos; });
    }

    engine::GameObject* rootObject = nullptr;
    game::AppRoot* root = nullptr;
};

TEST_F(PostMissionPlacementTest, AListingNamingTheMissionInItsListSendsThePendingPlacements) {
    // The blanks around the names are ignored and the match is the second name. The key x names no
    // mission, so only the list can have caused the request.
    EXPECT_TRUE(PendingRequestedWith("x", " m1 , m2"));
}

TEST_F(PostMissionPlacementTest, AListingKeyedByTheMissionButNotNamingItSendsNothingPending) {
    // The name m22 begins with m2, so a plain text search in the list would wrongly find the
    // mission; whole names have to be compared. The key equal to the mission does not count
    // either.
    EXPECT_FALSE(PendingRequestedWith("m2", "m1, m22"));
}

}  // namespace
