/*
 * Checks how a behaviour id leads to a spawn behaviour record, and how an actor comes to use it.
 * Records are written as game data and can be read after the database reloads; those added by code
 * are held apart and looked up first. The id travels from the target entry to the objective slot,
 * then through the actor's spawn info to the lookup. An actor without such a record works with the
 * default values.
 */
#include <gtest/gtest.h>

#include "ActorDatabaseFixture.h"
#include "actors/ActorRecords.h"
#include "actors/ActorSpawnInfo.h"
#include "gamedata/MissionTargetEntry.h"
#include "missions/MissionSession.h"

namespace {

using game::ActorRecords;

// Spawn behaviours as records of the game data's actor records, read by the
// behaviour id that a mission's target entry names.
class SpawnBehaviourRecordTest : public ActorDatabaseFixture {
protected:
    // Call this before any lookup by a test. The "flier" record sets a single value besides its
    // id, while "charge" leaves out the attack delay, so both also show what happens to unwritten
    // fields.
    void WriteActorRecords() {
        WriteActorIndex(*assets, {"ActorRecords"});
        assets->WriteResource("GameData/ActorRecords",
                              DataAssetDocument("SpawnBehaviourRecord",
                                                {{{"id", "charge"},
                                                  {"windUpTime", "0.75"},
                                                  {"reactionTime", "2"},
                                                  {"mode", "lead_exit"},
                                                  {"stayInPlace", "true"}},
                                                 {{"id", "flier"}, {"flightScale", "1.5"}}}));
        // Without the reload the database would still hold what it read before these files were
        // written.
        ReloadDatabase();
    }

    RunningMission running;
};

TEST_F(SpawnBehaviourRecordTest, TheGameDataGivesTheBehaviourOfAnIdWithItsValuesAndDefaults) {
    WriteActorRecords();
    const game::SpawnBehaviourDefinition* charge = ActorRecords::GetSpawnBehaviour("charge");
    ASSERT_NE(charge, nullptr);
    EXPECT_EQ(charge->id, "charge");
    EXPECT_FLOAT_EQ(charge->windUpTime, 0.75f);
    EXPECT_FLOAT_EQ(charge->reactionTime, 2.0f);
    EXPECT_TRUE(charge->stayInPlace);
    // The mode is written as text in the data; "lead_exit" is one of the modes for which this
    // holds.
    EXPECT_TRUE(charge->IsModeBOrC());
    EXPECT_FLOAT_EQ(charge->attackDelay, game::SpawnBehaviourDefinition{}.attackDelay) << "unwritten: the default";
    ASSERT_NE(ActorRecords::GetSpawnBehaviour("flier"), nullptr);
    EXPECT_FLOAT_EQ(ActorRecords::GetSpawnBehaviour("flier")->flightScale, 1.5f);
    // An unknown id and an empty one both give null, so callers have to check before they use the
    // result.
    EXPECT_EQ(ActorRecords::GetSpawnBehaviour("absent"), nullptr);
    EXPECT_EQ(ActorRecords::GetSpawnBehaviour(""), nullptr);
}

TEST_F(SpawnBehaviourRecordTest, ABehaviourAddedByCodeComesBeforeTheGameDatas) {
    WriteActorRecords();
    game::SpawnBehaviourDefinition own;
    own.id = "charge";
    own.windUpTime = 3.0f;
    ActorRecords::AddSpawnBehaviour(own);
    ASSERT_NE(ActorRecords::GetSpawnBehaviour("charge"), nullptr);
    EXPECT_FLOAT_EQ(ActorRecords::GetSpawnBehaviour("charge")->windUpTime, 3.0f);
    // Clear drops the record added by code but leaves the game data alone: the wind-up time goes
    // from 3 back to 0.75.
    ActorRecords::Clear();
    EXPECT_FLOAT_EQ(ActorRecords::GetSpawnBehaviour("charge")->windUpTime, 0.75f);
}

TEST_F(SpawnBehaviourRecordTest, AnActorOfATargetEntryWithTheIdBehavesByTheRecord) {
    WriteActorRecords();
    game::MissionTargetEntry entry;
    entry.set_AnimalId("k1");
    entry.set_Amount(1);
    entry.set_BehaviourId("charge");
    // The slot takes over the entry's behaviour id, which is how "charge" reaches the actor below.
    const auto slot = game::MissionSession::MakeObjectiveSlot(entry);
    running = StartMission("none");
    auto* actor = engine::GameObject::Create("Charger")->AddComponent<game::AnimalActor>();
    // The spawn info has to be in place before the definition is applied, as the actor gets its
    // behaviour id from there.
    actor->set_SpawnInfo(std::make_shared<game::ActorSpawnInfo>(slot));
    actor->ApplyDefinition(slot->animalId);
    ASSERT_NE(actor->get_BehaviourRecord(), nullptr);
    // Compares addresses: the actor hands out the record itself and not a copy of it.
    EXPECT_EQ(&actor->get_BehaviourOrDefaults(), actor->get_BehaviourRecord());
    EXPECT_FLOAT_EQ(actor->get_BehaviourOrDefaults().windUpTime, 0.75f);

    // This actor gets no spawn info and so has no behaviour id to look up; the accessor falls back
    // to the defaults and can be read without a null check.
    auto* plain = engine::GameObject::Create("Plain")->AddComponent<game::AnimalActor>();
    plain->ApplyDefinition("k1");
    EXPECT_EQ(plain->get_BehaviourRecord(), nullptr);
    EXPECT_FLOAT_EQ(plain->get_BehaviourOrDefaults().windUpTime, game::SpawnBehaviourDefinition{}.windUpTime);
}

}  // namespace
