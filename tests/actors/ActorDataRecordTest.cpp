/*
 * Checks that actor records written as game data are found by id, get defaults for unwritten
 * fields, and give way to records added by code. Each test writes an index and one document per
 * record type, reloads the database and then asks ActorRecords. Several documents feed the same
 * "ActorRecords" table, so the lookups must also keep the record types apart. The last test
 * follows a behaviour id from a mission target entry through its objective slot to a living actor.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ActorDatabaseFixture.h"
#include "actors/ActorRecords.h"
#include "actors/ActorSpawnInfo.h"
#include "actors/ExplosiveActor.h"
#include "gamedata/MissionTargetEntry.h"
#include "missions/MissionSession.h"

namespace {

using game::ActorRecords;

// Spawn behaviours and explosion settings as records of the game data's actor
// records, read by the id that a target entry or an animal names.
class ActorDataRecordTest : public ActorDatabaseFixture {
protected:
    void WriteActorRecords() {
        // Each pair is a document and the table it belongs to. "ActorRecords" and "Explosions" are
        // two documents of one table, which is why a lookup has to check a record's type as well
        // as its id.
        assets->WriteResource("GameData/DataAssetIndex",
                              DataAssetIndexDocument({{"Animals", "Animals"},
                                                      {"AnimalModels", "AnimalModels"},
                                                      {"ActorRecords", "ActorRecords"},
                                                      {"Explosions", "ActorRecords"}}));
        // "default" is the record that unknown ids fall back to. "mine" leaves out radius and
        // strength, so that the defaults can be seen.
        assets->WriteResource("GameData/Explosions",
                              DataAssetDocument("ExplosionSettingsRecord",
                                                {{{"id", "default"}, {"radius", "4"}, {"strength", "8"}},
                                                 {{"id", "mine"}, {"startOnPath", "true"}, {"delay", "0"}}}));
        assets->WriteResource("GameData/ActorRecords",
                              DataAssetDocument("SpawnBehaviourRecord",
                                                {{{"id", "charge"},
                                                  {"windUpTime", "0.75"},
                                                  {"reactionTime", "2"},
                                                  {"mode", "lead_exit"},
                                                  {"stayInPlace", "true"}},
                                                 {{"id", "flier"}, {"flightScale", "1.5"}}}));
        // The fixture's SetUp has already loaded the database with a smaller index, so the new
        // documents count only after a reload.
        ReloadDatabase();
    }

    // Plain pointers into the application root that StartMission creates; they stay null in tests
    // that do not call it.
    RunningMission running;
};

TEST_F(ActorDataRecordTest, TheGameDataGivesTheBehaviourOfAnIdWithItsValuesAndDefaults) {
    WriteActorRecords();
    const game::SpawnBehaviourDefinition* charge = ActorRecords::GetSpawnBehaviour("charge");
    ASSERT_NE(charge, nullptr);
    EXPECT_EQ(charge->id, "charge");
    EXPECT_FLOAT_EQ(charge->windUpTime, 0.75f);
    EXPECT_FLOAT_EQ(charge->reactionTime, 2.0f);
    EXPECT_TRUE(charge->stayInPlace);
    // The mode is written as text in the document; "lead_exit" is one of the modes this check
    // accepts.
    EXPECT_TRUE(charge->IsModeBOrC());
    // Compared with a freshly built definition instead of a number, so the check still holds if
    // the default is changed.
    EXPECT_FLOAT_EQ(charge->attackDelay, game::SpawnBehaviourDefinition{}.attackDelay) << "unwritten: the default";
    ASSERT_NE(ActorRecords::GetSpawnBehaviour("flier"), nullptr);
    EXPECT_FLOAT_EQ(ActorRecords::GetSpawnBehaviour("flier")->flightScale, 1.5f);
    // An id without a record gives null here; there is no fallback as there is for explosion
    // settings below.
    EXPECT_EQ(ActorRecords::GetSpawnBehaviour("absent"), nullptr);
    EXPECT_EQ(ActorRecords::GetSpawnBehaviour(""), nullptr);
}

TEST_F(ActorDataRecordTest, ExplosionSettingsComeFromTheGameDataAndAnUnknownIdTakesTheDefault) {
    WriteActorRecords();
    const game::ExplosionSettings* mine = ActorRecords::GetExplosionSettings("mine");
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->id, "mine");
    EXPECT_TRUE(mine->startOnPath);
    EXPECT_FLOAT_EQ(mine->delay, 0.0f);
    EXPECT_FLOAT_EQ(mine->radius, game::ExplosionSettings{}.radius) << "unwritten: the default";
    // Both ids exist in the shared table, but each under the other type, so neither lookup may
    // return them.
    EXPECT_EQ(ActorRecords::GetExplosionSettings("charge"), nullptr) << "a spawn behaviour is no explosion";
    EXPECT_EQ(ActorRecords::GetSpawnBehaviour("mine"), nullptr);
    ActorRecords::Clear();  // the fixture's own "start" settings go
    // The fallback is in ExplosiveActor::GetSettings: ActorRecords would answer null for an id it
    // does not know, while this call goes on to the record "default".
    const game::ExplosionSettings* fallback = game::ExplosiveActor::GetSettings("unknown");
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->id, "default");
    EXPECT_FLOAT_EQ(fallback->radius, 4.0f);
    EXPECT_FLOAT_EQ(fallback->strength, 8.0f);
}

TEST_F(ActorDataRecordTest, ABehaviourAddedByCodeComesBeforeTheGameDatas) {
    WriteActorRecords();
    game::SpawnBehaviourDefinition own;
    // The same id as the record in the game data, so both sources could answer the lookup.
    own.id = "charge";
    own.windUpTime = 3.0f;
    ActorRecords::AddSpawnBehaviour(own);
    ASSERT_NE(ActorRecords::GetSpawnBehaviour("charge"), nullptr);
    EXPECT_FLOAT_EQ(ActorRecords::GetSpawnBehaviour("charge")->windUpTime, 3.0f);
    ActorRecords::Clear();
    // Clear removes only what code has added. The record from the game data was hidden, not
    // overwritten, and answers again with 0.75.
    EXPECT_FLOAT_EQ(ActorRecords::GetSpawnBehaviour("charge")->windUpTime, 0.75f);
}

// Zone records and loot tables as actor records of the game data.
class ZoneAndLootRecordTest : public ActorDataRecordTest {
protected:
    // Writes the index, three zone records and one loot table, "pelts", whose list is the given
    // text. It reloads the database, so a test can call it repeatedly with different lists and
    // must fetch its records again after each call.
    void WriteZonesAndLoot(const std::string& lootEntries) {
        assets->WriteResource("GameData/DataAssetIndex",
                              DataAssetIndexDocument({{"Animals", "Animals"},
                                                      {"AnimalModels", "AnimalModels"},
                                                      {"Zones", "ActorRecords"},
                                                      {"Loot", "ActorRecords"}}));
        // A zone's record id is "zone_" followed by the zone's name. "Brain" lacks the prefix on
        // purpose, and its multiplier of 9 would show up at once if it were matched.
        assets->WriteResource("GameData/Zones",
                              DataAssetDocument("ZoneRecord", {{{"id", "zone_Head"},
                                                                {"damageMultiplier", "2"},
                                                                {"scoreBonus", "0.5"},
                                                                {"showLabel", "true"}},
                                                               {{"id", "zone_Neck"}, {"normalise", "true"}},
                                                               {{"id", "Brain"}, {"damageMultiplier", "9"}}}));
        assets->WriteResource("GameData/Loot",
                              DataAssetDocument("LootTableRecord", {{{"id", "pelts"}, {"entries", lootEntries}}}));
        ReloadDatabase();
    }
};

TEST_F(ZoneAndLootRecordTest, AZoneRecordIsReadByTheZonesNameAndAnUnnamedZoneIsPlain) {
    WriteZonesAndLoot("pelt");
    // The caller passes a zone code, and the record is found through that zone's name: 2 leads to
    // "zone_Head" and 5 to "zone_Neck".
    const game::ZoneRecord& head = ActorRecords::GetZoneRecord(2);
    // The document holds no code, so it is filled in from the zone the record was found for.
    EXPECT_EQ(head.code, 2);
    EXPECT_FLOAT_EQ(head.damageMultiplier, 2.0f);
    EXPECT_FLOAT_EQ(head.scoreBonus, 0.5f);
    EXPECT_TRUE(head.showLabel);
    EXPECT_FALSE(head.normalise);
    const game::ZoneRecord& neck = ActorRecords::GetZoneRecord(5);
    EXPECT_EQ(neck.code, 5);
    EXPECT_TRUE(neck.normalise);
    EXPECT_FLOAT_EQ(neck.damageMultiplier, 1.0f) << "unwritten: the default";
    EXPECT_FLOAT_EQ(ActorRecords::GetZoneRecord(9).damageMultiplier, 1.0f) << "an id without the prefix names no zone";
    // The lookup returns a reference and so cannot answer null; codes without a record, even a
    // negative one, get a plain record with multiplier 1.
    EXPECT_FLOAT_EQ(ActorRecords::GetZoneRecord(13).damageMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(ActorRecords::GetZoneRecord(-1).damageMultiplier, 1.0f);
    EXPECT_EQ(ActorRecords::GetLootTable("zone_Head"), nullptr) << "a zone record is no loot table";

    // The first value is the zone code; the second, the multiplier, now wins over the 2 from the
    // document.
    ActorRecords::AddZoneRecord({2, 4.0f, 0.0f, false, false});
    EXPECT_FLOAT_EQ(ActorRecords::GetZoneRecord(2).damageMultiplier, 4.0f) << "a record added by code comes first";
}

TEST_F(ZoneAndLootRecordTest, ALootTablesEntriesAreReadFromItsListAndFaultyEntriesAreLeftOutWithAnError) {
    struct Case {
        const char* entries;
        std::vector<std::pair<std::string, float>> expected;
        int errors;
    };
    // A list is split at commas, and each item is an id with an optional weight after a colon. In
    // the first row the blanks around "antler" and 0.5 are trimmed, and "skull" gets weight 1.
    // Blank items are skipped silently. In the third row a weight that is no number, a missing id
    // and a number with trailing text cost one error each, and "skull" is still read. "nan" is
    // refused although the standard parsers accept it as a number.
    const Case cases[] = {
        {"pelt:2, antler : 0.5 ,skull", {{"pelt", 2.0f}, {"antler", 0.5f}, {"skull", 1.0f}}, 0},
        {" , pelt,,", {{"pelt", 1.0f}}, 0},
        {"pelt:heavy, :3, antler:1x, skull:4", {{"skull", 4.0f}}, 3},
        {"pelt:nan", {}, 1},
        {"", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        WriteZonesAndLoot(c.entries);
        // Clearing between the load and the first lookup means that the errors counted below come
        // from reading the list, which happens on that lookup and not during the load.
        log->Clear();  // the small database's own complaints
        const game::LootTable* table = ActorRecords::GetLootTable("pelts");
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->id, "pelts");
        // Fatal on purpose, because the loop below indexes both lists up to the expected size.
        ASSERT_EQ(table->entries.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(table->entries[i].storeItemId, c.expected[i].first);
            EXPECT_FLOAT_EQ(table->entries[i].weight, c.expected[i].second);
        }
        EXPECT_EQ(log->Count(engine::LogType::Error), c.errors) << log->Dump();
        // The same pointer comes back, so a second lookup neither parses the list again nor
        // repeats its errors.
        EXPECT_EQ(ActorRecords::GetLootTable("pelts"), table) << "read once";
    }
    // With a single entry the weighted choice has one possible outcome, so the test does not
    // depend on chance.
    WriteZonesAndLoot("pelt");
    const game::LootEntry* picked = game::LootTable::Pick("pelts");
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->storeItemId, "pelt");
    // An unknown table gives null instead of an entry, so callers have to check the result.
    EXPECT_EQ(game::LootTable::Pick("absent"), nullptr);
}

TEST_F(ZoneAndLootRecordTest, ALootListLongerThanTheLimitIsCutWithOneError) {
    std::string entries;
    // Gives item0 to item69. The comma after the last one leaves a blank item, which is not an
    // error.
    for (std::size_t i = 0; i < 70; ++i) entries += "item" + std::to_string(i) + ",";
    WriteZonesAndLoot(entries);
    log->Clear();
    const game::LootTable* table = ActorRecords::GetLootTable("pelts");
    ASSERT_NE(table, nullptr);
    // The first 64 entries are kept, item0 to item63. The six beyond the limit share one error
    // instead of logging one each.
    EXPECT_EQ(table->entries.size(), 64u);
    EXPECT_EQ(table->entries.back().storeItemId, "item63");
    EXPECT_EQ(log->Count(engine::LogType::Error), 1) << log->Dump();
}

TEST_F(ActorDataRecordTest, SpawnWavesAndAControllersTuningAndHeadLookComeFromTheGameData) {
    // Three documents with three record types again feed one table, so each getter has to pick out
    // its own type.
    assets->WriteResource("GameData/DataAssetIndex",
                          DataAssetIndexDocument({{"Animals", "Animals"},
                                                  {"AnimalModels", "AnimalModels"},
                                                  {"Waves", "ActorRecords"},
                                                  {"Tunings", "ActorRecords"},
                                                  {"Looks", "ActorRecords"}}));
    assets->WriteResource("GameData/Waves",
                          DataAssetDocument("SpawnWaveRecord", {{{"id", "trickle"},
                                                                 {"initialCount", "2"},
                                                                 {"maxWaves", "3"},
                                                                 {"batchSizeMax", "4"},
                                                                 {"spawnIntervalMin", "0.5"}}}));
    // A tuning record's id is the controller's bare name, while the look record below puts "look_"
    // in front of it. That lets both records of one controller sit in the same table under
    // different ids.
    assets->WriteResource("GameData/Tunings",
                          DataAssetDocument("AnimatorTuningRecord",
                                            {{{"id", "Deer"}, {"slowDownNear", "1"}, {"slowDownFar", "4"}}}));
    assets->WriteResource("GameData/Looks",
                          DataAssetDocument("AnimatorLookRecord",
                                            {{{"id", "look_Deer"}, {"headBone", "Head"}, {"lookBones", "Neck, Head"}}}));
    ReloadDatabase();
    const game::SpawnWaveDefinition* wave = ActorRecords::GetSpawnWave("trickle");
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->id, "trickle");
    EXPECT_EQ(wave->initialCount, 2);
    EXPECT_EQ(wave->maxWaves, 3);
    EXPECT_EQ(wave->batchSizeMax, 4);
    EXPECT_FLOAT_EQ(wave->spawnIntervalMin, 0.5f);
    EXPECT_FLOAT_EQ(wave->waveIntervalMin, game::SpawnWaveDefinition{}.waveIntervalMin) << "unwritten: the default";
    const game::AnimatorTuningDefinition* tuning = ActorRecords::GetAnimatorTuning("Deer");
    ASSERT_NE(tuning, nullptr);
    EXPECT_EQ(tuning->name, "Deer");
    // Halfway between near 1 and far 4: 1 + (4 - 1) * 0.5 = 2.5.
    EXPECT_FLOAT_EQ(tuning->LerpRange(0.5f), 2.5f);
    // The look is asked for by the controller's name; the lookup supplies the "look_" prefix, and
    // the name in the result comes without it.
    const game::AnimatorLookDefinition* look = ActorRecords::GetAnimatorLook(tuning->name);
    ASSERT_NE(look, nullptr) << "the controller's look beside its tuning";
    EXPECT_EQ(look->name, "Deer");
    EXPECT_EQ(look->headBone, "Head");
    EXPECT_EQ(look->lookBones, "Neck, Head");
    // The full record id is not a controller name, so asking with the prefix already in place
    // finds nothing.
    EXPECT_EQ(ActorRecords::GetAnimatorLook("look_Deer"), nullptr);
    EXPECT_EQ(ActorRecords::GetAnimatorTuning("trickle"), nullptr) << "spawn waves are no tuning";
    EXPECT_EQ(ActorRecords::GetSpawnWave(""), nullptr);

    // Name, near and far. This hides the document's record of the same name, whose near value is
    // 1.
    ActorRecords::AddAnimatorTuning({"Deer", 7.0f, 7.0f});
    EXPECT_FLOAT_EQ(ActorRecords::GetAnimatorTuning("Deer")->slowDownNear, 7.0f) << "a record added by code comes first";
}

TEST_F(ActorDataRecordTest, AnActorOfATargetEntryWithTheIdBehavesByTheRecord) {
    WriteActorRecords();
    game::MissionTargetEntry entry;
    entry.set_AnimalId("k1");
    entry.set_Amount(1);
    entry.set_BehaviourId("charge");
    // The slot takes over the entry's animal id and behaviour id; the actor sees only the slot,
    // never the entry.
    const auto slot = game::MissionSession::MakeObjectiveSlot(entry);
    // Provides the application root and its session. No mission table is loaded here, so "none"
    // names no mission.
    running = StartMission("none");
    auto* actor = engine::GameObject::Create("Charger")->AddComponent<game::AnimalActor>();
    // The spawn info has to be set before ApplyDefinition, as in the fixture's Build, because the
    // behaviour id is reached through its slot.
    actor->set_SpawnInfo(std::make_shared<game::ActorSpawnInfo>(slot));
    actor->ApplyDefinition(slot->animalId);
    ASSERT_NE(actor->get_BehaviourRecord(), nullptr);
    // Equal addresses: with a record present, the accessor returns that very record and not a
    // merged copy.
    EXPECT_EQ(&actor->get_BehaviourOrDefaults(), actor->get_BehaviourRecord());
    EXPECT_FLOAT_EQ(actor->get_BehaviourOrDefaults().windUpTime, 0.75f);

    // The same animal without spawn info has no behaviour id. The record is then null, but
    // get_BehaviourOrDefaults still returns a usable definition with default values.
    auto* plain = engine::GameObject::Create("Plain")->AddComponent<game::AnimalActor>();
    plain->ApplyDefinition("k1");
    EXPECT_EQ(plain->get_BehaviourRecord(), nullptr);
    EXPECT_FLOAT_EQ(plain->get_BehaviourOrDefaults().windUpTime, game::SpawnBehaviourDefinition{}.windUpTime);
}

}  // namespace
