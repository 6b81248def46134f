/*
 * Exercises the tiered goals from a player action through to a finished tier, and the debug pages
 * that display and alter the same state. An action raises counted goals on the profile, reaching a
 * target queues notices and raises a badge, and completing a tier pays the goal's reward and
 * lowers the badge. Most tests call the goal code directly through the fixture, while the last one
 * sends a real wallet spend through the router. The database, the notice queue and the router
 * outlive a single test, so the fixture rebuilds or clears them around each one.
 */
#include "debug/TieredGoals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/AnalyticsEventSender.h"
#include "common/WokenRoot.h"
#include "common/AnalyticsSpool.h"
#include "common/DataAssetDocuments.h"
#include "common/SaleFixture.h"
#include "core/TierGoalNotices.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionGroup.h"
#include "gamedata/CountedGoalDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/TierSetDefinition.h"
#include "missions/PlayerActionRules.h"
#include "platform/KontagentClient.h"
#include "services/PlayerActionRouter.h"

namespace {

using game::TieredGoals;
using game::TierSetDefinition;

// The sale fixture's database with three counted goals in two tier sets.
class TieredGoalsTest : public SaleFixture {
protected:
    // The order matters here. The documents are written first, then cached copies are dropped, and
    // only then does a new database load its tables, so it reads these rows and not those the base
    // fixture set up.
    void SetUp() override {
        SaleFixture::SetUp();
        assets->WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"Items", "Items"},
                                                                                 {"StoreItems", "StoreItems"},
                                                                                 {"Missions", "Missions"},
                                                                                 {"CountedGoals", "CountedGoals"},
                                                                                 {"TierSets", "TierSets"}}));
        // Kills raise the goal numbered 0 and currency spending the one numbered 5. No test posts
        // an action that raises "anything", so its progress is added by hand where it is needed.
        // Only deer_kills carries a condition and a reward.
        assets->WriteResource(
            "GameData/CountedGoals",
            DataAssetDocument("CountedGoalDefinition",
                              {{{"id", "deer_kills"}, {"number", "0"}, {"target", "3"}, {"stage0Value", "1"},
                                {"stage0Text", "deer"}, {"rewardStoreItemId", "store_gold_pack"}},
                               {{"id", "gold_spent"}, {"number", "5"}, {"target", "100"}},
                               {{"id", "anything"}, {"number", "7"}, {"target", "2"}}}));
        // The goal deer_kills sits in tier 0 of "hunter" and in tier 1 of "other". This overlap
        // lets the tests tell progress, which is shared by goal, from tier completion, which is
        // kept per set.
        assets->WriteResource("GameData/TierSets",
                              DataAssetDocument("TierSetDefinition", {{{"id", "hunter"},
                                                                       {"tier0GoalId", "deer_kills"},
                                                                       {"tier1GoalId", "gold_spent"},
                                                                       {"tier2GoalId", "anything"}},
                                                                      {{"id", "other"}, {"tier1GoalId", "deer_kills"}}}));
        assets->ForgetLoaded();
        game::GameDatabase::ResetInstance();
        game::GameDatabase::get_Instance().LoadAllTables();
        game::TierGoalNotices::Clear();
        hunter = Set("hunter");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // pointer without checking it again.
        ASSERT_NE(hunter, nullptr);
    }
    // Notices and the router instance are static state, and would otherwise carry over into the
    // next test.
    void TearDown() override {
        game::TierGoalNotices::Clear();
        game::PlayerActionRouter::ClearInstance();
        SaleFixture::TearDown();
    }
    // Linear search by id that gives nullptr when no set matches. The record stays with the
    // database, so callers must not delete it.
    static TierSetDefinition* Set(const std::string& id) {
        for (TierSetDefinition* record : game::GameDatabase::get_Instance().GetAllTierSets())
            if (record->get_Id() == id) return record;
        return nullptr;
    }
    static game::KillRuleContext Kill(const std::string& victim) {
        game::KillRuleContext kill;
        kill.victimId = victim;
        return kill;
    }
    // Flattens the queued notices to "set:tier" in queue order, for example "hunter:0", so that a
    // whole queue can be compared at once.
    static std::vector<std::string> NoticeTexts() {
        std::vector<std::string> texts;
        for (const game::TierGoalReachedNotice& notice : game::TierGoalNotices::get_Notices())
            texts.push_back(notice.get_Record()->get_Id() + ":" + std::to_string(notice.get_Tier()));
        return texts;
    }
    // Hands the action straight to the goals without the router. The tests pass temporaries, whose
    // address is good only until this call returns.
    void Act(const game::IPlayerAction& action) { TieredGoals::OnPlayerAction(&action, &profile); }
    // Found in the database that SetUp loads. A test that resets the database must look the set up
    // again before using it.
    TierSetDefinition* hunter = nullptr;
};

TEST_F(TieredGoalsTest, MatchingActionsRaiseGoalsAndTheTargetQueuesNoticesAndTheBadgeOnce) {
    Act(Kill("boar"));
    EXPECT_EQ(profile.GetGoalProgress("deer_kills"), 0) << "the condition fails";
    Act(Kill("deer"));
    Act(Kill("deer"));
    EXPECT_TRUE(game::TierGoalNotices::get_Notices().empty());
    // Two of three kills give 200/3, about 66.67 percent.
    EXPECT_NEAR(TieredGoals::CurrentTierPercent(hunter, &profile), 200.0 / 3.0, 1e-9);
    Act(Kill("deer"));
    // The fourth kill comes after the target of 3 is reached. It must neither raise the progress
    // nor queue the notices a second time.
    Act(Kill("deer"));
    EXPECT_EQ(profile.GetGoalProgress("deer_kills"), 3);
    EXPECT_EQ(NoticeTexts(), (std::vector<std::string>{"hunter:0", "other:1"})) << "one notice per naming set";
    // The badge counts goals reached, not notices: one goal named by two sets queued two notices
    // but raised the badge by one.
    EXPECT_EQ(profile.get_GoalBadgeCount(), 1);
    // Reaching the target does not advance the set. Tier 0 remains the current tier until
    // CompleteTier is called for it.
    EXPECT_TRUE(TieredGoals::IsCurrentTierGoalComplete(hunter, &profile));

    Act(game::CurrencySpentRuleContext(-40, "gold"));
    EXPECT_EQ(profile.GetGoalProgress("gold_spent"), 0) << "a negative amount takes nothing away";

    // A later tier counts too; an amount past the target adds only what is missing.
    Act(game::CurrencySpentRuleContext(250, "gold"));
    // 250 is cut to the 100 that was missing. The goal belongs to tier 1 while tier 0 is still
    // open, so progress does not wait for earlier tiers.
    EXPECT_EQ(profile.GetGoalProgress("gold_spent"), 100);
    EXPECT_EQ(profile.get_GoalBadgeCount(), 2);
    EXPECT_TRUE(TieredGoals::IsTierGoalComplete(hunter, 1, &profile));
}

TEST_F(TieredGoalsTest, CompletingATierGrantsItsRewardOnceAndMovesToTheNextTier) {
    for (int i = 0; i < 3; ++i) Act(Kill("deer"));
    ASSERT_EQ(profile.get_GoalBadgeCount(), 1);
    // The wallet may already hold gold from the base fixture, so only the difference is checked.
    const std::int64_t before = profile.get_Wallet().GetBalance("gold");
    TieredGoals::CompleteTier(hunter, 0, &profile);
    // The repeated call must change nothing: one reward of 100 gold is paid, and the badge falls
    // from 1 to 0 and no further.
    TieredGoals::CompleteTier(hunter, 0, &profile);
    EXPECT_EQ(profile.get_Wallet().GetBalance("gold") - before, 100);
    EXPECT_EQ(profile.get_GoalBadgeCount(), 0);
    EXPECT_TRUE(TieredGoals::IsTierComplete(hunter, 0, &profile));
    EXPECT_EQ(TieredGoals::FirstIncompleteTier("hunter", &profile), 1);
    EXPECT_EQ(TieredGoals::CurrentTierGoal(hunter, &profile)->get_Id(), "gold_spent");
    // Tier 1 of "other" names the same deer_kills goal, yet completing it in "hunter" leaves it
    // open there.
    EXPECT_FALSE(TieredGoals::IsTierComplete(Set("other"), 1, &profile)) << "sets keep their own tiers";
}

// Checks the analytics side of CompleteTier. Events are looked up by the set's id, which serves as
// the event name.
TEST_F(TieredGoalsTest, CompletingATierReportsTheGoalEventOfTheSetAndTierOnce) {
    // Drops earlier analytics state before the sender starts, so that the count below covers this
    // test's events alone.
    ResetAnalyticsServices();
    game::Singleton<game::AnalyticsEventSender>::get_Instance().Start();
    for (int i = 0; i < 3; ++i) Act(Kill("deer"));
    TieredGoals::CompleteTier(hunter, 0, &profile);
    TieredGoals::CompleteTier(hunter, 0, &profile);
    TieredGoals::CompleteTier(hunter, 1, &profile);  // progress is its callers' check
    const auto events = platform::KontagentClient::CustomEvents("hunter");
    // Fatal on purpose, because the loop below indexes the two expected tiers by event position.
    ASSERT_EQ(events.size(), 2u) << "one per tier completed, none for a second completion";
    const std::vector<std::string> tiers = {"0", "1"};
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(platform::KontagentParam(events[i].params, "st1"), "progress");
        EXPECT_EQ(platform::KontagentParam(events[i].params, "st2"), "goal");
        EXPECT_EQ(platform::KontagentParam(events[i].params, "l"), "-1");
        EXPECT_EQ(platform::KontagentParam(events[i].params, "v"), "-1");
        // The data parameter is itself a JSON text. Its goal_id holds the id of the set rather
        // than of the counted goal, and goal_number holds the tier index as a string.
        const nlohmann::json data = nlohmann::json::parse(platform::KontagentParam(events[i].params, "data"));
        EXPECT_EQ(data.at("goal_id"), "hunter");
        EXPECT_EQ(data.at("goal_number"), tiers[i]);
    }
    ResetAnalyticsServices();
}

TEST_F(TieredGoalsTest, AGoalNamedByTwoTiersOfASetCanCompleteEachTier) {
    // Edits the loaded record in place, so tiers 0 and 1 both name deer_kills. SetUp reloads the
    // tables, which keeps the change out of other tests.
    hunter->SetTierGoalId(1, "deer_kills");
    for (int i = 0; i < 3; ++i) Act(Kill("deer"));
    const std::int64_t before = profile.get_Wallet().GetBalance("gold");
    TieredGoals::CompleteTier(hunter, 0, &profile);
    TieredGoals::CompleteTier(hunter, 1, &profile);
    EXPECT_TRUE(TieredGoals::IsTierComplete(hunter, 1, &profile)) << "the second tier is not mistaken for the first";
    // Each tier pays for itself, 2 times 100 gold, although the three kills were counted only
    // once.
    EXPECT_EQ(profile.get_Wallet().GetBalance("gold") - before, 200);
    EXPECT_EQ(TieredGoals::FirstIncompleteTier("hunter", &profile), 2);
}

TEST_F(TieredGoalsTest, TheCurrentTierIsTheFirstIncompleteOneUntilAllAreComplete) {
    // An empty set id or a null profile gives -1, which is distinct from every tier index.
    EXPECT_EQ(TieredGoals::FirstIncompleteTier("", &profile), -1);
    EXPECT_EQ(TieredGoals::FirstIncompleteTier("hunter", nullptr), -1);
    TieredGoals::CompleteTier(hunter, 0, &profile);
    // Tier 2 is completed ahead of tier 1. The result must then be the gap at 1, not the tier
    // after the highest one completed.
    TieredGoals::CompleteTier(hunter, 2, &profile);
    EXPECT_EQ(TieredGoals::FirstIncompleteTier("hunter", &profile), 1);
    EXPECT_FALSE(TieredGoals::AreAllTiersComplete(hunter, &profile));
    TieredGoals::CompleteTier(hunter, 1, &profile);
    // With nothing left open the last tier's index, 2, is returned rather than -1 or 3. Callers
    // therefore need AreAllTiersComplete to tell a finished set from one still on its last tier.
    EXPECT_EQ(TieredGoals::FirstIncompleteTier("hunter", &profile), 2);
    EXPECT_TRUE(TieredGoals::AreAllTiersComplete(hunter, &profile));
    EXPECT_EQ(TieredGoals::RecordLabel(hunter), std::string("hunter") + TieredGoals::kLabelSeparator + "2" +
                                                    TieredGoals::kAllDoneStatus);
}

TEST_F(TieredGoalsTest, DebugProgressAddsATenthOfTheTargetAndAtLeastOne) {
    struct Case {
        int target;
        int start;
        std::vector<int> after;
    };
    // 7 / 10 is 0 in whole numbers, so the minimum of 1 applies and gives 1, then 2. A target of
    // 35 adds 3: 30 becomes 33, then 36 is held at 35. A target of 100 adds 10, and 95 + 10 is
    // held at 100.
    const std::vector<Case> cases = {{7, 0, {1, 2}}, {35, 30, {33, 35}}, {100, 95, {100}}};
    game::CountedGoalDefinition* goal = TierSetDefinition::GetForTier(hunter, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // Every case uses the same goal, so progress and notices from the case before must go
        // first.
        profile.ResetGoalRewards();
        game::TierGoalNotices::Clear();
        goal->set_Target(c.target);
        profile.AddGoalProgress("deer_kills", c.start);
        for (const int expected : c.after) {
            // The page is built anew for each press, because what a tier's entry shows and holds
            // depends on the progress at the time it is built.
            game::DebugOptionGroup* page = TieredGoals::BuildRecordPage(hunter);
            ASSERT_NE(page, nullptr);
            // Option 0 leads back to the list, so tier 0 is option 1. The cast to a reference
            // throws if the entry is not a button.
            auto& press = dynamic_cast<game::DebugOptionBool&>(page->GetOption(1));
            press.set_Value(true);
            EXPECT_EQ(profile.GetGoalProgress("deer_kills"), expected);
            EXPECT_FALSE(press.get_BoolValue()) << "the button resets itself";
        }
        // The debug button queues notices just as play does, but only at the target: 2 of 7 leaves
        // the queue empty, while 35 of 35 and 100 of 100 fill it.
        EXPECT_EQ(game::TierGoalNotices::get_Notices().empty(), profile.GetGoalProgress("deer_kills") < c.target);
    }
}

TEST_F(TieredGoalsTest, ResettingClearsProgressAndTiersButNotTheBadge) {
    for (int i = 0; i < 3; ++i) Act(Kill("deer"));
    Act(game::CurrencySpentRuleContext(100, "gold"));
    // Both goals were reached, which put the badge at 2, and this completion brings it down to 1.
    // Tier 1 can be completed while tier 0 is open.
    TieredGoals::CompleteTier(hunter, 1, &profile);
    ASSERT_EQ(profile.get_GoalBadgeCount(), 1);
    game::DebugOptionGroup* page = TieredGoals::BuildGoalsPage();
    // Option 1 of the goals page is the reset button, and setting it to true counts as the press.
    dynamic_cast<game::DebugOptionBool&>(page->GetOption(1)).set_Value(true);
    EXPECT_EQ(profile.GetGoalProgress("deer_kills"), 0);
    EXPECT_EQ(profile.GetGoalProgress("gold_spent"), 0);
    EXPECT_FALSE(TieredGoals::IsTierComplete(hunter, 1, &profile));
    EXPECT_EQ(profile.get_GoalBadgeCount(), 1) << "raised twice, lowered by the completion, untouched by the reset";
    EXPECT_EQ(page->get_Count(), 4) << "back, reset and one entry per tier set";
}

// Puts the same condition in each slot in turn and leaves the other slots out, so a slot that was
// not evaluated would let the boar kill through.
TEST_F(TieredGoalsTest, AConditionFailingInAnyOfTheFourSlotsKeepsTheGoalBack) {
    for (int slot = 0; slot < game::CountedGoalDefinition::kStageCount; ++slot) {
        SCOPED_TRACE(slot);
        const std::string stage = "stage" + std::to_string(slot);
        assets->WriteResource("GameData/CountedGoals",
                              DataAssetDocument("CountedGoalDefinition", {{{"id", "deer_kills"},
                                                                           {"number", "0"},
                                                                           {"target", "5"},
                                                                           {stage + "Value", "1"},
                                                                           {stage + "Text", "deer"}}}));
        // Same reload order as in SetUp. The hunter pointer predates this database and is not used
        // in this test.
        assets->ForgetLoaded();
        game::GameDatabase::ResetInstance();
        game::GameDatabase::get_Instance().LoadAllTables();
        profile.ResetGoalRewards();
        Act(Kill("boar"));
        EXPECT_EQ(profile.GetGoalProgress("deer_kills"), 0);
        Act(Kill("deer"));
        EXPECT_EQ(profile.GetGoalProgress("deer_kills"), 1);
    }
}

TEST_F(TieredGoalsTest, TheCurrentTierPercentIsClampedAndZeroWithoutATarget) {
    game::CountedGoalDefinition* goal = TierSetDefinition::GetForTier(hunter, 0);
    struct Case {
        int target;
        int progress;
        double percent;
    };
    // 15 of 10 would be 150 percent and is held at 100, and 1 of 4 is 25. A target of zero or
    // below yields 0, so no division by it can show up in the result.
    for (const Case& c : {Case{0, 5, 0.0}, Case{10, 15, 100.0}, Case{4, 1, 25.0}, Case{-3, 1, 0.0}}) {
        SCOPED_TRACE(c.target);
        profile.ResetGoalRewards();
        goal->set_Target(c.target);
        profile.AddGoalProgress("deer_kills", c.progress);
        EXPECT_DOUBLE_EQ(TieredGoals::CurrentTierPercent(hunter, &profile), c.percent);
        EXPECT_DOUBLE_EQ(TieredGoals::CurrentTierPercent(hunter, nullptr), 0.0);
    }
}

TEST_F(TieredGoalsTest, TheRecordPageShowsEachTierByItsPlaceAndProgress) {
    // What an entry carries as user data: nothing, the whole set, or a reference to one tier of
    // it.
    enum class Held { None, Record, TierRef };
    struct Entry {
        std::string name;
        bool green;
        Held held;
    };
    // Builds a new page and compares it entry by entry. A failed ASSERT leaves only this lambda,
    // so the later stages of the test still run.
    const auto expectPage = [this](const std::vector<Entry>& expected) {
        game::DebugOptionGroup* page = TieredGoals::BuildRecordPage(hunter);
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->get_Count(), static_cast<int>(expected.size()) + 1) << "the back entry first";
        EXPECT_EQ(page->GetOption(0).get_Name(), TieredGoals::kBackToListName);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // Entry i describes tier i and sits one place further on, behind the back entry.
            const game::DebugOption& option = page->GetOption(static_cast<int>(i) + 1);
            SCOPED_TRACE(expected[i].name);
            EXPECT_EQ(option.get_Name(), expected[i].name);
            EXPECT_TRUE(option.get_IsAction());
            EXPECT_EQ(option.get_Colour(), expected[i].green ? engine::Color(0.25f, 1.0f, 0.25f, 1.0f)
                                                             : engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
            const std::any& held = option.get_UserData();
            switch (expected[i].held) {
                case Held::None: EXPECT_FALSE(held.has_value()); break;
                case Held::Record:
                    // The pointer form of any_cast returns null on a type mismatch instead of
                    // throwing, so the test reports a failure before the value is read.
                    ASSERT_NE(std::any_cast<TierSetDefinition*>(&held), nullptr);
                    EXPECT_EQ(std::any_cast<TierSetDefinition*>(held), hunter);
                    break;
                case Held::TierRef: {
                    const auto* ref = std::any_cast<game::GoalTierRef>(&held);
                    ASSERT_NE(ref, nullptr);
                    EXPECT_EQ(ref->Record, hunter);
                    EXPECT_EQ(ref->Tier, static_cast<std::int32_t>(i));
                    break;
                }
            }
        }
    };
    const std::string open = TieredGoals::kProgressOpen;
    const std::string middle = TieredGoals::kProgressMiddle;
    const std::string close = TieredGoals::kProgressClose;
    const std::string later = TieredGoals::kLaterMarker;
    {
        SCOPED_TRACE("nothing done");
        // Green marks the current tier, and tiers after it carry the later marker. Unreached tiers
        // hold a reference to themselves.
        expectPage({{"deer_kills" + open + "0" + middle + "3" + close, true, Held::TierRef},
                    {"gold_spent" + later + open + "0" + middle + "100" + close, false, Held::TierRef},
                    {"anything" + later + open + "0" + middle + "2" + close, false, Held::TierRef}});
    }
    for (int i = 0; i < 3; ++i) Act(Kill("deer"));
    profile.AddGoalProgress("anything", 2);
    {
        SCOPED_TRACE("the current tier and a later one reached");
        // Once reached, the current tier holds the set instead of a tier reference. A later tier
        // that is reached holds nothing, since its turn has not come.
        expectPage({{"deer_kills" + std::string(TieredGoals::kReadyMarker), true, Held::Record},
                    {"gold_spent" + later + open + "0" + middle + "100" + close, false, Held::TierRef},
                    {"anything" + later + TieredGoals::kReachedMarker, false, Held::None}});
    }
    TieredGoals::CompleteTier(hunter, 0, &profile);
    {
        SCOPED_TRACE("the first tier complete");
        expectPage({{"deer_kills" + std::string(TieredGoals::kDoneMarker), false, Held::None},
                    {"gold_spent" + open + "0" + middle + "100" + close, true, Held::TierRef},
                    {"anything" + later + TieredGoals::kReachedMarker, false, Held::None}});
    }
    TieredGoals::CompleteTier(hunter, 1, &profile);
    TieredGoals::CompleteTier(hunter, 2, &profile);
    {
        SCOPED_TRACE("all complete");
        // The last tier stays green though it is done, in line with FirstIncompleteTier giving the
        // last index for a finished set.
        expectPage({{"deer_kills" + std::string(TieredGoals::kDoneMarker), false, Held::None},
                    {"gold_spent" + std::string(TieredGoals::kDoneMarker), false, Held::None},
                    {"anything" + std::string(TieredGoals::kDoneMarker), true, Held::None}});
    }
}

TEST_F(TieredGoalsTest, WalletActionsReachTheGoalsThroughTheRouter) {
    // The wallet posts its rule records while the application root exists.
    engine::GameObject* root = CreateWokenRoot();
    TieredGoals::RegisterWithRouter();
    TieredGoals::RegisterWithRouter();
    // Gives the wallet enough for the spend. The total of 60 below also shows that the 500 added
    // here does not count as spending.
    profile.get_Wallet().Add("gold", 500, 1, 1, 0);
    ASSERT_TRUE(profile.get_Wallet().Spend("gold", 60));
    EXPECT_EQ(profile.GetGoalProgress("gold_spent"), 60) << "counted once though registered twice";
    // The root was made by this test alone, so it is taken down here, along with the clock and the
    // analytics services, rather than in TearDown.
    engine::Object::DestroyImmediate(root);
    game::TrustedClock::Shutdown();
    ResetAnalyticsServices();
}

}  // namespace
