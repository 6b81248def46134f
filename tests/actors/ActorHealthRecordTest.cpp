/*
 * Checks that health records written as a game data table can be looked up by id, and that a
 * spawned actor receives the record its mission entry names. WriteHealthTable writes the files and
 * then reloads the database, so each call starts from fresh data. The first test follows lookups
 * across reloads, the second follows one id from target entry to slot, spawn info and actor.
 */
#include <gtest/gtest.h>

#include "ActorDatabaseFixture.h"
#include "actors/ActorRecords.h"
#include "actors/ActorSpawnInfo.h"
#include "actors/PopUpActor.h"
#include "gamedata/ActorHealthDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/MissionTargetEntry.h"
#include "missions/MissionSession.h"

namespace {

using game::ActorRecords;

// Range targets' health records in the game data's table, read by the id of
// the spawn behaviour that a mission's target entry names.
class ActorHealthRecordTest : public ActorDatabaseFixture {
protected:
    // Only upChance varies between calls, which lets a test tell one load from the next by that
    // value.
    void WriteHealthTable(const std::string& upChance) {
        // Both the index that lists the table and the table itself must be on disk before the
        // reload at the end reads them.
        WriteActorIndex(*assets, {game::ActorHealthDefinition::kTableName});
        assets->WriteResource("GameData/ActorHealth",
                              DataAssetDocument("ActorHealthDefinition",
                                                {{{"id", "cover"}, {"maxHealth", "3"}, {"upChance", upChance},
                                                  {"railPropPath", "Props/Rail"}, {"comesBack", "true"}},
                                                 {{"id", "launcher"}, {"throwCountMax", "4"}}}));
        ReloadDatabase();
    }

    // Held by the fixture, so the mission outlives the statement that starts it.
    RunningMission running;
};

TEST_F(ActorHealthRecordTest, TheGameDataTableGivesTheRecordOfTheBehaviourIdAndIsReadAgainAfterAReload) {
    WriteHealthTable("0.5");
    const game::ActorHealthDefinition* cover = ActorRecords::GetActorHealth("cover");
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->maxHealth, 3);
    EXPECT_FLOAT_EQ(cover->upChance, 0.5f);
    EXPECT_TRUE(cover->comesBack);
    EXPECT_EQ(cover->railPropPath, "Props/Rail");
    EXPECT_FLOAT_EQ(cover->upTimeMin, 2.0f) << "an unwritten value keeps its default";
    ASSERT_NE(ActorRecords::GetActorHealth("launcher"), nullptr);
    EXPECT_EQ(ActorRecords::GetActorHealth("launcher")->throwCountMax, 4);
    // An unknown id and an empty id both give null and no default record, so callers have to
    // check.
    EXPECT_EQ(ActorRecords::GetActorHealth("absent"), nullptr);
    EXPECT_EQ(ActorRecords::GetActorHealth(""), nullptr);
    // The same address is expected, not just equal values: both routes lead to one record.
    EXPECT_EQ(game::GameDatabase::get_Instance().GetActorHealth("cover"), cover) << "the game data holds the table";

    // A new load of the game data is read anew.
    WriteHealthTable("0.25");
    ASSERT_NE(ActorRecords::GetActorHealth("cover"), nullptr);
    EXPECT_FLOAT_EQ(ActorRecords::GetActorHealth("cover")->upChance, 0.25f);

    // Loading the tables again keeps the records read before readable (actors hold them).
    const game::ActorHealthDefinition* before = ActorRecords::GetActorHealth("cover");
    assets->WriteResource("GameData/ActorHealth",
                          DataAssetDocument("ActorHealthDefinition", {{{"id", "cover"}, {"upChance", "0.75"}}}));
    TempAssets::ForgetLoaded();
    // This loads again within the current database instead of going through WriteHealthTable. A
    // new lookup must give 0.75 while the pointer taken earlier still reads 0.25, so the old
    // record may be neither freed nor overwritten.
    game::GameDatabase::get_Instance().LoadAllTables();
    ASSERT_NE(ActorRecords::GetActorHealth("cover"), nullptr);
    EXPECT_FLOAT_EQ(ActorRecords::GetActorHealth("cover")->upChance, 0.75f);
    EXPECT_FLOAT_EQ(before->upChance, 0.25f);
}

TEST_F(ActorHealthRecordTest, ATargetEntrysBehaviourIdReachesTheSpawnedPopUpsHealthRecord) {
    WriteHealthTable("1");
    game::MissionTargetEntry entry;
    entry.set_AnimalId("k7");
    entry.set_Amount(1);
    entry.set_BehaviourId("cover");
    const auto slot = game::MissionSession::MakeObjectiveSlot(entry);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->behaviourId, "cover");
    running = StartMission("none");
    // Set up as the spawner sets up the actors of the slot.
    auto* actor = engine::GameObject::Create("Target")->AddComponent<game::AnimalActor>();
    // ApplyDefinition is given only the animal id. The behaviour id travels in the slot inside the
    // spawn info, so that is set first.
    actor->set_SpawnInfo(std::make_shared<game::ActorSpawnInfo>(slot));
    actor->ApplyDefinition(slot->animalId);
    ASSERT_NE(actor->get_HealthRecord(), nullptr);
    EXPECT_EQ(actor->get_HealthRecord()->get_Id(), "cover");
    Step();  // the actor starts with its record's health
    // The record's whole number 3 arrives as the actor's maximum health.
    EXPECT_FLOAT_EQ(actor->get_MaxHealth(), 3.0f);
}

}  // namespace
