/*
 * Checks the mapping between the three tiers of a set and the goals they name, in both directions.
 * The plain tests fill a set by hand and need no database. The fixture tests write small
 * documents, load them into the game database and resolve a tier to its counted goal there. Both
 * the database and the content loader are global, so the fixture resets them before and after a
 * test.
 */
#include "gamedata/TierSetDefinition.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/DataAssetDocuments.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "engine/ScriptableObject.h"
#include "gamedata/CountedGoalDefinition.h"
#include "gamedata/GameDatabase.h"

namespace {

using game::GameDatabase;
using game::TierSetDefinition;

TEST(TierSetDefinition, OnlyTiersZeroToTwoAreValid) {
    const struct Case {
        std::int32_t tier;
        bool valid;
    } cases[] = {{-1, false}, {0, true}, {1, true}, {2, true}, {3, false}, {INT32_MIN, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tier);
        EXPECT_EQ(TierSetDefinition::IsValidTier(c.tier), c.valid);
    }
}

// Tiers 0 and 2 share an id here and the lookup gives 0, the lowest match. Case counts, so
// GOAL_SILVER is not found and gives -1.
TEST(TierSetDefinition, TierIndexIsTheFirstTierNamingTheGoal) {
    auto set = engine::ScriptableObject::CreateInstance<TierSetDefinition>();
    set->SetTierGoalId(0, "goal_shared");
    set->SetTierGoalId(1, "goal_silver");
    set->SetTierGoalId(2, "goal_shared");
    const struct Case {
        const char* goalId;
        std::int32_t index;
    } cases[] = {{"goal_shared", 0}, {"goal_silver", 1}, {"GOAL_SILVER", -1}, {"goal_gold", -1}, {"", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goalId);
        EXPECT_EQ(set->GetTierIndex(c.goalId), c.index);
    }
    // Overwriting a tier must show in the next lookup: goal_gold gave -1 above and gives 2 now.
    set->SetTierGoalId(2, "goal_gold");
    EXPECT_EQ(set->GetTierIndex("goal_gold"), 2);
}

TEST(TierSetDefinition, EmptyIdIsNoTierEvenWhenATierIsUnset) {
    auto set = engine::ScriptableObject::CreateInstance<TierSetDefinition>();
    EXPECT_EQ(set->GetTierIndex(""), -1);
    // Null marks a tier out of range. A valid tier that was never set gives a pointer to an empty
    // string instead, so callers must tell the two apart.
    EXPECT_EQ(set->GetTierGoalId(3), nullptr);
    EXPECT_EQ(set->GetTierGoalId(-1), nullptr);
    ASSERT_NE(set->GetTierGoalId(1), nullptr);
    EXPECT_EQ(*set->GetTierGoalId(1), "");
}

class TierSetDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old database goes first, then the loader is set up, and the tables are loaded last,
        // once the index and the documents it names are written.
        GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        assets.WriteResource("GameData/DataAssetIndex",
                             DataAssetIndexDocument({{"CountedGoals", "CountedGoals"}, {"TierSets", "TierSets"}}));
        assets.WriteResource("GameData/CountedGoals",
                             DataAssetDocument("CountedGoalDefinition",
                                               {{{"id", "goal_bronze"}}, {{"id", "goal_silver"}}}));
        assets.WriteResource("GameData/TierSets",
                             DataAssetDocument("TierSetDefinition", {{{"id", "tiers_elk"},
                                                                      {"tier0GoalId", "goal_bronze"},
                                                                      {"tier1GoalId", "goal_silver"},
                                                                      {"tier2GoalId", ""}}}));
        // Drops what was loaded earlier, so that LoadAllTables reads the documents just written.
        TempAssets::ForgetLoaded();
        GameDatabase::get_Instance().LoadAllTables();
    }
    void TearDown() override {
        GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
    }

    TempAssets assets;
};

TEST_F(TierSetDatabaseTest, GetForTierFindsTheTiersCountedGoal) {
    GameDatabase& database = GameDatabase::get_Instance();
    const TierSetDefinition* set = database.GetTierSet("tiers_elk");
    ASSERT_NE(set, nullptr);
    const struct Case {
        std::int32_t tier;
        const char* goalId;  // null: no goal
    } cases[] = {{0, "goal_bronze"}, {1, "goal_silver"}, {2, nullptr}, {3, nullptr}, {-1, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tier);
        game::CountedGoalDefinition* goal = TierSetDefinition::GetForTier(set, c.tier);
        if (c.goalId == nullptr) {
            EXPECT_EQ(goal, nullptr);
        } else {
            EXPECT_EQ(goal, database.GetCountedGoal(c.goalId));
            ASSERT_NE(goal, nullptr);
        }
    }
    EXPECT_EQ(TierSetDefinition::GetForTier(nullptr, 0), nullptr);
}

TEST_F(TierSetDatabaseTest, GetForTierIsNullWithoutADatabase) {
    auto set = engine::ScriptableObject::CreateInstance<TierSetDefinition>();
    set->SetTierGoalId(0, "goal_bronze");
    // The set itself is not in the database. Only the goal it names has to be, so this first
    // lookup works and proves that the later null comes from the reset.
    ASSERT_NE(TierSetDefinition::GetForTier(set.get(), 0), nullptr);
    GameDatabase::ResetInstance();
    EXPECT_EQ(TierSetDefinition::GetForTier(set.get(), 0), nullptr);
    // The failed lookup must not create a new database as a side effect.
    EXPECT_FALSE(GameDatabase::get_Exists());
}

}  // namespace
