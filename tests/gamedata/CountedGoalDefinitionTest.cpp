/*
 * Checks percentages, stored progress, completion and rewards of goals, both built in memory and
 * loaded from documents. The in-memory percent tests run two goal classes through the same cases.
 * The fixture writes items, store items and goals, loads them into the database, and its tests
 * follow a goal's reward id to a store item and on into the current player's wallet. The database,
 * the purchase counts and the current player are reached through static calls, so the fixture
 * resets them around each test.
 */
#include "gamedata/CountedGoalDefinition.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "common/DataAssetDocuments.h"
#include "common/RecordFields.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "engine/ScriptableObject.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/ProgressGoalDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "profile/GoalProgressStore.h"
#include "profile/PlayerProfile.h"
#include "store/UiHelpers.h"

namespace {

using game::CountedGoalDefinition;
using game::GameDatabase;
using game::ProgressGoalDefinition;

// Both goal kinds share the percent rules; each case runs on both.
template <class Goal>
std::shared_ptr<Goal> GoalWithTarget(std::int32_t target) {
    auto goal = engine::ScriptableObject::CreateInstance<Goal>();
    goal->set_Target(target);
    return goal;
}

TEST(CountedGoalDefinition, PercentIsTheClampedShareOfTheTarget) {
    // 5 of 20 gives 25, while 30 of 20 would be 150 and is held at 100. A target of zero or below
    // gives 0 whatever the progress, which also keeps a zero target from being divided by.
    const struct Case {
        std::int32_t progress, target;
        double percent;
    } cases[] = {
        {5, 20, 25.0}, {30, 20, 100.0}, {20, 20, 100.0}, {5, 0, 0.0}, {5, -4, 0.0}, {-3, 20, 0.0}, {0, 7, 0.0},
        {1, 3, 100.0 / 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.progress) + " of " + std::to_string(c.target));
        EXPECT_DOUBLE_EQ(GoalWithTarget<CountedGoalDefinition>(c.target)->GetPercent(c.progress), c.percent);
        EXPECT_DOUBLE_EQ(GoalWithTarget<ProgressGoalDefinition>(c.target)->GetPercent(c.progress), c.percent);
    }
}

TEST(CountedGoalDefinition, ProgressForPercentTruncatesTowardZeroAndSaturates) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // 50% of 7 is 3.5 and gives 3; 50% of -7 gives -3, where rounding down would give -4. Unlike
    // GetPercent, nothing is capped at the target: 150% of 10 is 15. NaN gives 0 and a result
    // beyond int32 gives the largest int32; converting such doubles directly is undefined in C++,
    // so they must be handled before the cast.
    const struct Case {
        double percent;
        std::int32_t target, progress;
    } cases[] = {
        {50.0, 7, 3},   {100.0, 7, 7},  {0.0, 7, 0},     {-10.0, 7, 0},   {99.9, 10, 9},
        {150.0, 10, 15}, {50.0, -7, -3}, {std::numeric_limits<double>::quiet_NaN(), 7, 0},
        {1e12, kMax, kMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.percent) + "% of " + std::to_string(c.target));
        EXPECT_EQ(GoalWithTarget<CountedGoalDefinition>(c.target)->GetProgressForPercent(c.percent), c.progress);
        EXPECT_EQ(GoalWithTarget<ProgressGoalDefinition>(c.target)->GetProgressForPercent(c.percent), c.progress);
    }
}

TEST(CountedGoalDefinition, IsCompleteWhenTheStoredProgressReachesTheTarget) {
    auto goal = GoalWithTarget<CountedGoalDefinition>(10);
    goal->set_Id("goal_elk_10");
    // The casts pick the overload, since a bare nullptr would fit both pointer types. Without a
    // store or a player the goal counts as not complete.
    EXPECT_FALSE(goal->IsComplete(static_cast<const game::GoalProgressStore*>(nullptr)));
    EXPECT_FALSE(goal->IsComplete(static_cast<const game::PlayerProfile*>(nullptr)));
    // Reaching the target is enough and passing it still counts: 9 of 10 is open, 10 and 11 are
    // complete. Progress under another id does not count.
    const struct Case {
        std::string storedUnder;
        std::int32_t progress;
        bool complete;
    } cases[] = {
        {"goal_elk_10", 9, false}, {"goal_elk_10", 10, true}, {"goal_elk_10", 11, true}, {"goal_other", 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedUnder + " " + std::to_string(c.progress));
        // A new store and a new player for each case keep progress from carrying over. As the
        // player starts at zero, adding the progress there gives the same total as setting it in
        // the store.
        game::GoalProgressStore progress;
        progress.SetGoalProgress(c.storedUnder, c.progress);
        EXPECT_EQ(goal->IsComplete(&progress), c.complete);
        game::PlayerProfile player;
        (void)player.AddGoalProgress(c.storedUnder, c.progress);
        EXPECT_EQ(goal->IsComplete(&player), c.complete);
        // Holds for goal_other too: recording progress marks the profile as changed whether or not
        // it completes this goal.
        EXPECT_TRUE(player.get_IsDirty());
    }
}

TEST(GoalProgressStore, KeepsTheLatestProgressPerIdAndIgnoresTheEmptyId) {
    game::GoalProgressStore progress;
    progress.SetGoalProgress("a", 3);
    // The second value replaces the first; adding them would give 8 instead of 5.
    progress.SetGoalProgress("a", 5);
    progress.SetGoalProgress("", 9);
    EXPECT_EQ(progress.GetGoalProgress("a"), 5);
    // The empty id reads 0 just like an unknown one, so a caller cannot tell a missing entry from
    // a stored zero.
    EXPECT_EQ(progress.GetGoalProgress(""), 0);
    EXPECT_EQ(progress.GetGoalProgress("b"), 0);
}

// Loads a small set of linked tables, in which a goal names a store item and the store item names
// an item, and makes the member profile the current player.
class CountedGoalDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        game::UiHelpers::ClearTexts();
        // The counts are static and outlive a test, so they are cleared both here and in TearDown.
        game::StoreItemDefinition::get_PurchaseCounts().clear();
        game::PlayerProfile::SetInstance(&profile);
        assets.WriteResource("GameData/DataAssetIndex",
                             DataAssetIndexDocument({{"Items", "Items"},
                                                     {"StoreItems", "StoreItems"},
                                                     {"CountedGoals", "CountedGoals"},
                                                     {"ProgressGoals", "ProgressGoals"}}));
        assets.WriteResource("GameData/Items", DataAssetDocument("ItemDefinition", {{{"id", "gold"}}}));
        // The contentId and the count are what a grant turns into 100 gold in the wallet.
        assets.WriteResource("GameData/StoreItems",
                             DataAssetDocument("StoreItemDefinition", {{{"id", "store_gold_100"},
                                                                        {"kind", "3"},
                                                                        {"contentId", "gold"},
                                                                        {"count", "100"}}}));
        // The three goals cover a reward id that matches, one that differs only in case, and none
        // at all. The first sets stages 0 and 3 and leaves 1 and 2 unset.
        assets.WriteResource(
            "GameData/CountedGoals",
            DataAssetDocument("CountedGoalDefinition",
                              {{{"id", "goal_rewarded"},
                                {"number", "3"},
                                {"target", "20"},
                                {"stage0Value", "5"},
                                {"stage0Text", "five"},
                                {"stage3Value", "20"},
                                {"stage3Text", "twenty"},
                                {"rewardStoreItemId", "store_gold_100"}},
                               {{"id", "goal_wrong_case"}, {"rewardStoreItemId", "STORE_GOLD_100"}},
                               {{"id", "goal_plain"}}}));
        // Only stage 1 is set, a stage the counted goal leaves empty, so an answer from the wrong
        // stage or goal shows up.
        assets.WriteResource("GameData/ProgressGoals",
                             DataAssetDocument("ProgressGoalDefinition", {{{"id", "progress_a"},
                                                                           {"number", "2"},
                                                                           {"target", "40"},
                                                                           {"stage1Value", "10"},
                                                                           {"stage1Text", "ten"}}}));
        // Must follow the writes above: the tables are filled here from those documents.
        TempAssets::ForgetLoaded();
        GameDatabase::get_Instance().LoadAllTables();
    }
    void TearDown() override {
        // SetInstance was given the address of a fixture member, so it is cleared before that
        // member is destroyed.
        game::PlayerProfile::SetInstance(nullptr);
        game::StoreItemDefinition::get_PurchaseCounts().clear();
        GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
    }

    // Throws on an unknown id so that tests can chain calls on the reference; GoogleTest reports
    // the exception as a failure of the running test. Its ASSERT macros cannot be used here,
    // because they need a function returning void.
    static CountedGoalDefinition& Goal(const char* id) {
        CountedGoalDefinition* goal = GameDatabase::get_Instance().GetCountedGoal(id);
        if (goal == nullptr) throw std::runtime_error(std::string("no counted goal ") + id);
        return *goal;
    }

    TempAssets assets;
    game::PlayerProfile profile;
};

TEST_F(CountedGoalDatabaseTest, DocumentsFillTheFieldsAndStagesOutsideZeroToThreeAreEmpty) {
    CountedGoalDefinition& goal = Goal("goal_rewarded");
    EXPECT_EQ(goal.get_Number(), 3);
    EXPECT_EQ(goal.get_Target(), 20);
    ProgressGoalDefinition* progress = GameDatabase::get_Instance().GetProgressGoal("progress_a");
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->get_Number(), 2);
    EXPECT_EQ(progress->get_Target(), 40);
    // An unset stage and one outside 0 to 3 answer alike, with 0 and an empty text. The cases -1
    // and 4 lie just beyond each end.
    const struct Case {
        std::int32_t stage;
        std::int32_t countedValue;
        const char* countedText;
        std::int32_t progressValue;
        const char* progressText;
    } cases[] = {
        {0, 5, "five", 0, ""}, {1, 0, "", 10, "ten"}, {2, 0, "", 0, ""},
        {3, 20, "twenty", 0, ""}, {4, 0, "", 0, ""}, {-1, 0, "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        EXPECT_EQ(goal.GetStageValue(c.stage), c.countedValue);
        EXPECT_EQ(goal.GetStageText(c.stage), c.countedText);
        EXPECT_EQ(progress->GetStageValue(c.stage), c.progressValue);
        EXPECT_EQ(progress->GetStageText(c.stage), c.progressText);
    }
}

TEST_F(CountedGoalDatabaseTest, RewardStoreItemIsFoundByItsExactId) {
    EXPECT_EQ(Goal("goal_rewarded").GetRewardStoreItem(), GameDatabase::get_Instance().GetStoreItem("store_gold_100"));
    // Needed beside the check above, which would also pass if both lookups returned null.
    EXPECT_NE(Goal("goal_rewarded").GetRewardStoreItem(), nullptr);
    // STORE_GOLD_100 differs from the stored id only in case and finds nothing, so the lookup is
    // case-sensitive.
    EXPECT_EQ(Goal("goal_wrong_case").GetRewardStoreItem(), nullptr);
    EXPECT_EQ(Goal("goal_plain").GetRewardStoreItem(), nullptr);
}

TEST_F(CountedGoalDatabaseTest, GrantRewardGrantsTheStoreItemOnlyWhenItExists) {
    const struct Case {
        const char* goalId;
        std::int64_t gold;
    } cases[] = {{"goal_rewarded", 100}, {"goal_wrong_case", 0}, {"goal_plain", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goalId);
        game::PlayerProfile fresh;
        game::PlayerProfile::SetInstance(&fresh);
        Goal(c.goalId).GrantReward();
        EXPECT_EQ(fresh.get_Wallet().GetBalance("gold"), c.gold);
    }
}

TEST(CountedGoalDefinition, RewardStoreItemIsNullWithoutADatabase) {
    GameDatabase::ResetInstance();
    auto goal = engine::ScriptableObject::CreateInstance<CountedGoalDefinition>();
    goal->set_RewardStoreItemId("store_gold_100");
    EXPECT_EQ(goal->GetRewardStoreItem(), nullptr);
    goal->GrantReward();  // nothing to grant, no failure
    EXPECT_FALSE(GameDatabase::get_Exists());
}

}  // namespace
