/*
 * Checks the weighted random choice of which animal a mission spawns next. The fixture loads spawn
 * records grouped by list key, and the mission session picks one record of the asked list,
 * weighing each by a value blended between its start and end weight. The tests draw many times and
 * compare how often each animal came up, with and without a filter of allowed animals.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/ActorSpawnInfo.h"
#include "common/MissionDatabaseFixture.h"
#include "engine/Random.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/WeightedActorSpawnDefinition.h"
#include "missions/MissionSession.h"

namespace {

using game::MissionSession;

// Two spawn lists: "meadow" fades from deer to wolves as t goes from 0 to 1,
// "pack" holds one wolf; a third record of another list stays out of both.
class WeightedActorSpawnTest : public MissionDatabaseFixture {
protected:
    void SetUp() override {
        // Added before LoadDatabase, which builds the tables from this list.
        extraTables.push_back({"WeightedActorSpawns", "WeightedActorSpawnDefinition",
                               {{{"id", "m1"}, {"listKey", "meadow"}, {"animalId", "deer"}, {"startWeight", "3"},
                                 {"endWeight", "0"}},
                                {{"id", "m2"}, {"listKey", "meadow"}, {"animalId", "wolf"}, {"startWeight", "0"},
                                 {"endWeight", "2"}},
                                {{"id", "p1"}, {"listKey", "pack"}, {"animalId", "wolf"}},
                                {{"id", "x1"}, {"listKey", "other"}, {"animalId", "hare"}}},
                               "WeightedActorSpawns"});
        LoadDatabase({});
        // A fixed seed makes the draws repeat from run to run, so the comparison of counts at the
        // halfway point cannot fail by chance now and then.
        engine::Random::InitState(7);
    }

    // How often each animal is drawn in `draws` picks.
    static std::map<std::string, int> Draws(const std::string& key, const std::vector<const game::AnimalDefinition*>* allowed,
                                            float t, int draws) {
        std::map<std::string, int> counts;
        for (int i = 0; i < draws; ++i) {
            const std::shared_ptr<game::ActorSpawnInfo> info = MissionSession::PickWeightedActorSpawn(key, allowed, t);
            if (info == nullptr) {
                ++counts["(none)"];
                continue;
            }
            const game::WeightedActorSpawnDefinition* record = info->get_SpawnRecord();
            // The null test comes first, so a pick without a record fails the check instead of
            // crashing.
            EXPECT_TRUE(record != nullptr && record->get_AnimalId() == info->get_DefinitionId());
            ++counts[info->get_DefinitionId()];
        }
        return counts;
    }
};

TEST_F(WeightedActorSpawnTest, TheWeightsBlendFromTheListsStartToItsEnd) {
    using Counts = std::map<std::string, int>;
    EXPECT_EQ(Draws("meadow", nullptr, 0.0f, 50), (Counts{{"deer", 50}}));
    EXPECT_EQ(Draws("meadow", nullptr, 1.0f, 50), (Counts{{"wolf", 50}}));
    // Deer go from 3 to 0 and wolves from 0 to 2, so at 0.5 deer have 1.5 of 2.5, or 60 percent:
    // about 240 of 400 draws against 160. The test asks just for more deer than wolves, which
    // leaves room for chance.
    const Counts half = Draws("meadow", nullptr, 0.5f, 400);  // weights 1.5 and 1
    // Both animals must be present, or at() below would throw.
    ASSERT_EQ(half.size(), 2u);
    EXPECT_GT(half.at("deer"), half.at("wolf"));
    EXPECT_EQ(Draws("pack", nullptr, 0.3f, 10), (Counts{{"wolf", 10}}));
}

TEST_F(WeightedActorSpawnTest, OnlyTheAllowedAnimalsTakePartAndTheListIsLeftWhole) {
    using Counts = std::map<std::string, int>;
    const game::AnimalDefinition* wolf = game::GameDatabase::get_Instance().GetAnimal("wolf");
    const game::AnimalDefinition* hare = game::GameDatabase::get_Instance().GetAnimal("hare");
    ASSERT_NE(wolf, nullptr);
    const std::vector<const game::AnimalDefinition*> wolves = {wolf};
    const std::vector<const game::AnimalDefinition*> hares = {hare};
    EXPECT_EQ(Draws("meadow", &wolves, 0.5f, 30), (Counts{{"wolf", 30}}));
    // The meadow has no hare record, so the filter leaves nothing to choose from and the pick
    // gives null.
    EXPECT_EQ(Draws("meadow", &hares, 0.5f, 3), (Counts{{"(none)", 3}}));
    // Filtering must work on a copy or skip entries; a record removed from the list here would be
    // missing from later picks.
    EXPECT_EQ(game::GameDatabase::get_Instance().GetWeightedActorSpawns("meadow").size(), 2u);
}

TEST_F(WeightedActorSpawnTest, AnEmptyOrUnknownKeyPicksNothing) {
    EXPECT_EQ(MissionSession::PickWeightedActorSpawn("", nullptr, 0.0f), nullptr);
    EXPECT_EQ(MissionSession::PickWeightedActorSpawn("nowhere", nullptr, 0.0f), nullptr);
}

}  // namespace
