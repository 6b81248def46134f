#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/ShippedGameData.h"
#include "content/ContentLoader.h"
#include "engine/Resources.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/ItemDefinition.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/MissionTuningDefinition.h"

// The shipped missions, loaded the way the boot loads them.
namespace {

using game::GameDatabase;
using game::MissionDefinition;

using ShippedMissions = ShippedGameData;

TEST_F(ShippedMissions, EveryMissionNamesShippedRecords) {
    const GameDatabase& database = GameDatabase::get_Instance();
    const auto missions = database.GetAllMissions().ToVector();
    ASSERT_GE(missions.size(), 4U);
    const std::set<std::string> locations = {"forest", "canyon", "reserve", "range", "forest_season"};
    for (const MissionDefinition* mission : missions) {
        SCOPED_TRACE(mission->get_Id());
        EXPECT_TRUE(locations.count(mission->get_LocationKey())) << mission->get_LocationKey();
        if (!mission->get_TargetId().empty()) {
            EXPECT_NE(database.GetAnimal(mission->get_TargetId()), nullptr);
        }
        for (const game::MissionTargetEntry* entry : mission->EnumerateObjectives())
            EXPECT_NE(database.GetAnimal(entry->get_AnimalId()), nullptr) << entry->get_AnimalId();
        EXPECT_NE(database.GetItem(mission->GetRewardCurrency(nullptr)), nullptr);
        EXPECT_GT(mission->GetRequiredTargetCount() + mission->GetCountedTargetCount(), 0);
    }
}

TEST_F(ShippedMissions, TheMissionsCoverKillCountScoreTimeLimitAndCountedPlay) {
    const auto missions = GameDatabase::get_Instance().GetAllMissions().ToVector();
    const MissionDefinition* killCount = nullptr;
    const MissionDefinition* score = nullptr;
    const MissionDefinition* timed = nullptr;
    const MissionDefinition* counted = nullptr;
    for (const MissionDefinition* mission : missions) {
        if (mission->get_IsCountedMode()) counted = mission;
        // A hunt's kill count: the main target and the count of it the mission requires
        // (its target count and the counted kinds' entries); the timed kill counts run on a clock.
        else if (!mission->get_TargetId().empty() && mission->GetRequiredTargetCount() > 0 && mission->get_IsNotGroupedKind())
            killCount = mission;
        else if (mission->GetObjectiveAmount() > 0.0f) score = mission;
        else if (mission->get_TimeLimit() > 0) timed = mission;
    }
    ASSERT_NE(killCount, nullptr);
    ASSERT_NE(score, nullptr);
    ASSERT_NE(timed, nullptr);
    ASSERT_NE(counted, nullptr);
    EXPECT_LT(timed->get_TimeLimit(), killCount->get_TimeLimit());
    EXPECT_EQ(MissionDefinition::CompareObjectiveAmounts(*killCount, *score), -1);
    // The counted mission pays along its curve once a reference mission exists.
    EXPECT_GT(counted->GetCountedReward(counted->get_TargetCount() * 2, killCount), killCount->get_Reward());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

}  // namespace
