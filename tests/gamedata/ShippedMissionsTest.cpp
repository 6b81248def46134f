#include <gtest/gtest.h>

#include <set>
#include <string>

#include "common/ShippedGameData.h"
#include "content/ContentLoader.h"
#include "engine/Resources.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/ItemDefinition.h"
#include "gamedata/KillBonusDefinition.h"
#include "gamedata/LocationDefinition.h"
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


// The kill bonuses are keyed by a location's scene name, which the mission session
// holds for the location it plays in (the location's id) and looks them up by:
// the forest's and the canyon's hunts pay a bonus for a shot into a bonus zone
// (kill type 1), the range pays none.
TEST_F(ShippedMissions, TheKillBonusesAreKeyedByTheLocationSceneNames) {
    const GameDatabase& database = GameDatabase::get_Instance();
    std::set<std::string> locations;
    for (const game::LocationDefinition* location : database.GetAllLocations().ToVector())
        locations.insert(location->get_Id());
    struct Case {
        const char* location;
        bool paid;
    };
    for (const Case& c : {Case{"forest", true}, Case{"canyon", true}, Case{"range", false}}) {
        SCOPED_TRACE(c.location);
        EXPECT_TRUE(locations.count(c.location));
        const game::KillBonusDefinition* record = database.GetKillBonusRecord(c.location);
        if (!c.paid) {
            EXPECT_EQ(record, nullptr);
            continue;
        }
        ASSERT_NE(record, nullptr);
        EXPECT_GT(record->GetBonus(1), 0);
        EXPECT_EQ(record->GetBonus(7), 0) << "kill type 7 earns no bonus";
    }
}

}  // namespace
