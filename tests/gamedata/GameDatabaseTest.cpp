/*
 * Checks the lookups of GameDatabase against one broad pack that SetUp writes but does not load,
 * so a test can look at the database before the load, change the pack, or simply call Load. The
 * main subject is how each table answers when a key is unknown, shared by two files or asked for
 * too early: with null, a default record or an exception. Other tests cover the queries built on
 * the tables, such as location groups, placement names and listing groups, and the filing and
 * sorting of sales. Stored addresses are compared where it matters that two answers are the same
 * object.
 */
#include "gamedata/GameDatabase.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/DataAssetDocuments.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "engine/Exceptions.h"
#include "gamedata/ActorBehaviourDefinition.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/ItemDefinition.h"
#include "gamedata/KeyedObjectDefinition.h"
#include "gamedata/KillTypeRecord.h"
#include "gamedata/LocationDefinition.h"
#include "gamedata/NamedDefinition.h"
#include "gamedata/PlacementListingRecord.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreListingDefinition.h"
#include "gamedata/StoreSaleDefinition.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/WeaponTimerDefinition.h"

namespace {

using game::GameDatabase;

// Turns records into ids so that a failed comparison prints readable text. The list must not
// contain null, as each entry is dereferenced.
std::vector<std::string> IdsOf(const std::vector<game::LocationDefinition*>& locations) {
    std::vector<std::string> ids;
    for (const auto* location : locations) ids.push_back(location->get_Id());
    return ids;
}

// Uses nothing but a range-based for loop, so it takes any sequence type whose elements convert to
// a location pointer.
template <class Sequence>
std::vector<game::LocationDefinition*> Collect(const Sequence& sequence) {
    std::vector<game::LocationDefinition*> records;
    for (game::LocationDefinition* record : sequence) records.push_back(record);
    return records;
}

class GameDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        WriteContent(true);
    }
    void TearDown() override {
        GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
    }

    // Writes the whole pack and may be called again before the load to replace it. The flag
    // decides whether AnimalSettingsB gets its default record. The extra entries only add lines to
    // the index; the caller has to write the documents they name.
    void WriteContent(bool withDefaultBehaviour,
                      const std::vector<std::pair<std::string, std::string>>& extraIndexEntries = {}) {
        // The order counts: where two files fill one table, the tests expect the record of the
        // earlier file to win a shared key.
        std::vector<std::pair<std::string, std::string>> indexEntries = {
            {"ItemsA", "Items"},
            {"ItemsB", "Items"},
            {"Animals", "Animals"},
            {"AnimalSettingsA", "AnimalSettingsA"},
            {"AnimalSettingsB", "AnimalSettingsB"},
            {"WeaponTimers", "WeaponTimers"},
            {"StoreItems", "StoreItems"},
            {"StoreListings", "StoreListings"},
            {"Locations", "Locations"},
            {"PlacementListings", "PlacementListings"},
            {"WeaponStatesA", "MergedWeaponRecords"},
            {"WeaponStatesB", "MergedWeaponRecords"},
            {"ExtrasA", "DefinitionExtras"},
            {"ExtrasB", "DefinitionExtras"},
            {"Unlisted", ""}};
        indexEntries.insert(indexEntries.end(), extraIndexEntries.begin(), extraIndexEntries.end());
        assets.WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument(indexEntries));
        assets.WriteResource("GameData/ExtrasA", DataAssetDocument("NamedDefinition", {{{"id", "x1"}, {"nameKey", "first"}}}));
        assets.WriteResource("GameData/ExtrasB", DataAssetDocument("ContentDefinition", {{{"id", "x1"}}, {{"id", "x2"}}}));
        // The id coins occurs in both item files with different name keys, so the name key shows
        // which record was kept.
        assets.WriteResource("GameData/ItemsA", DataAssetDocument("ItemDefinition", {{{"id", "coins"}, {"nameKey", "first"}},
                                                                                     {{"id", "gems"}}}));
        assets.WriteResource("GameData/ItemsB", DataAssetDocument("ItemDefinition", {{{"id", "coins"}, {"nameKey", "second"}},
                                                                                     {{"id", "tokens"}},
                                                                                     {{"id", ""}}}));
        // Deer and elk share a search name in different case, which gives the search by name two
        // hits.
        assets.WriteResource("GameData/Animals",
                             DataAssetDocument("AnimalDefinition", {{{"id", "deer"}, {"searchName", "Deer"}},
                                                                    {{"id", "elk"}, {"searchName", "DEER"}},
                                                                    {{"id", "boar"}, {"searchName", "Boar"}}}));
        assets.WriteResource("GameData/AnimalSettingsA",
                             DataAssetDocument("ContentDefinition", {{{"id", "default"}}, {{"id", "deer"}}}));
        std::vector<DataAssetRow> behaviours = {{{"id", "deer"}, {"defaultFilledValue1", "0"}, {"defaultFilledValue2", "7"}},
                                                {{"id", "elk"}, {"defaultFilledValue1", "-1"}}};
        // Put in front of the other rows, so a default record, when there is one, is the first in
        // its table.
        if (withDefaultBehaviour)
            behaviours.insert(behaviours.begin(),
                              DataAssetRow{{"id", "default"}, {"defaultFilledValue1", "2"}, {"defaultFilledValue2", "3"}});
        assets.WriteResource("GameData/AnimalSettingsB", DataAssetDocument("ActorBehaviourDefinition", behaviours));
        assets.WriteResource("GameData/WeaponTimers",
                             DataAssetDocument("WeaponTimerDefinition", {{{"weaponId", "rifle_m70"}, {"firstDuration", "30"}}}));
        assets.WriteResource("GameData/StoreItems",
                             DataAssetDocument("StoreItemDefinition", {{{"id", "store_rifle_m70"}, {"kind", "1"}},
                                                                       {{"id", "store_coins_small"}, {"kind", "3"}}}));
        // One row separates its group keys with a semicolon and the other with a comma; both have
        // to be split.
        assets.WriteResource("GameData/StoreListings",
                             DataAssetDocument("StoreListingDefinition",
                                               {{{"id", "rifles"}, {"groupKeys", "weapons;featured"}, {"storeItemId", "store_rifle_m70"}},
                                                {{"id", "coins"}, {"groupKeys", "currency,featured"}}}));
        // Group 0 has a hidden member in the middle, so counting visible places gives other
        // numbers than counting rows.
        assets.WriteResource("GameData/Locations",
                             DataAssetDocument("LocationDefinition", {{{"id", "forest"}, {"group", "0"}, {"cachedIndex", "7"}},
                                                                      {{"id", "desert"}, {"group", "0"}, {"hidden", "true"}},
                                                                      {{"id", "tundra"}, {"group", "0"}},
                                                                      {{"id", "swamp"}, {"group", "1"}}}));
        // The listing with store_opened stands first on purpose: a lookup of store_open that
        // compared only the beginning would stop there and never reach daily. The spaces around
        // the names in daily are there to be trimmed.
        assets.WriteResource("GameData/PlacementListings",
                             DataAssetDocument("PlacementListingRecord",
                                               {{{"key", "prefix_only"}, {"placementNames", "store_opened"}},
                                                {{"key", "empty"}, {"placementNames", ""}},
                                                {{"key", "daily"}, {"placementNames", "level_up ,  daily_bonus , store_open"}}}));
        assets.WriteResource("GameData/WeaponStatesA", DataAssetDocument("KeyedObjectDefinition", {{{"key", "bolt"}, {"reference", "a"}}}));
        assets.WriteResource("GameData/WeaponStatesB", DataAssetDocument("KeyedObjectDefinition", {{{"key", "bolt"}, {"reference", "b"}},
                                                                                                  {{"key", "magazine"}, {"reference", "m"}}}));
        // The kill type files are not in the index; they are found by their own names. Each covers
        // only a few of the types and leaves gaps for the load to fill.
        assets.WriteResource("GameData/KillTypeRecordsA", DataAssetDocument("KillTypeRecord", {{{"killType", "4"}}}));
        assets.WriteResource("GameData/KillTypeRecordsB",
                             DataAssetDocument("KillTypeRecord", {{{"killType", "0"}, {"healthFactor", "1.5"}},
                                                                  {{"killType", "2"}, {"healthFactor", "2.5"}}}));
        // Comes last so that a second call to this method is not answered with documents read
        // earlier.
        TempAssets::ForgetLoaded();
    }

    GameDatabase& Load() {
        GameDatabase& database = GameDatabase::get_Instance();
        database.LoadAllTables();
        return database;
    }

    TempAssets assets;
    LogCapture log;
};

// These lookups never throw: before the load and for unknown ids they return null, so callers may
// use them at any time but cannot tell an unloaded table from a missing record.
TEST_F(GameDatabaseTest, SafeLookupsAnswerNullBeforeLoadAndForEmptyOrAbsentIds) {
    GameDatabase& database = GameDatabase::get_Instance();
    EXPECT_EQ(database.GetItem("coins"), nullptr);
    EXPECT_EQ(database.GetMission("m1"), nullptr);
    EXPECT_EQ(database.GetProduct("p1"), nullptr);
    EXPECT_EQ(database.GetWeapon("rifle_m70"), nullptr);
    EXPECT_EQ(database.GetStoreItem("store_rifle_m70", true), nullptr);

    database.LoadAllTables();
    EXPECT_TRUE(database.get_IsLoaded());
    struct Case {
        const char* id;
        bool found;
    };
    const Case cases[] = {{"coins", true}, {"tokens", true}, {"", false}, {"diamonds", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(database.GetItem(c.id) != nullptr, c.found);
        // The pack has no missions or products, so these tables stay empty after the load and
        // answer null even for ids the item table knows.
        EXPECT_EQ(database.GetMission(c.id), nullptr);
        EXPECT_EQ(database.GetProduct(c.id), nullptr);
    }
}

TEST_F(GameDatabaseTest, GuardedLookupsThrowNamingTheTableUntilItIsLoaded) {
    GameDatabase& database = GameDatabase::get_Instance();
    // Caught by hand because the text matters as well as the type: the exception has to name the
    // table that was asked too early.
    try {
        (void)database.GetAnimal("deer");
        FAIL() << "no exception";
    } catch (const engine::InvalidOperationException& error) {
        EXPECT_NE(std::string(error.what()).find("Animals"), std::string::npos) << error.what();
    }
    EXPECT_THROW((void)database.GetAnimalSettingsA("deer"), engine::InvalidOperationException);
    EXPECT_THROW((void)database.GetFeature("ads"), engine::InvalidOperationException);

    database.LoadAllTables();
    EXPECT_EQ(database.GetAnimal(""), nullptr);
    EXPECT_EQ(database.GetAnimal("moose"), nullptr);
    // After the load the same guarded call answers an unknown id with null; the exception stands
    // only for a table that is not there yet.
    ASSERT_NE(database.GetAnimal("elk"), nullptr);
    EXPECT_EQ(database.GetFeature("ads"), nullptr);  // the direct table is empty, not missing
}

TEST_F(GameDatabaseTest, DefaultRuleFallsBackToTheDefaultRecord) {
    GameDatabase& database = Load();
    struct Case {
        const char* id;
        const char* expected;
    };
    const Case cases[] = {{"deer", "deer"}, {"", "default"}, {"moose", "default"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The result is used without a null check because an unknown id such as moose leads to the
        // default record. GetAnimal, in contrast, returns null for the same id.
        EXPECT_EQ(database.GetAnimalSettingsA(c.id)->get_Id(), c.expected);
        EXPECT_EQ(database.GetAnimalSettingsB(c.id)->get_Id(), c.expected);
    }
}

TEST_F(GameDatabaseTest, BehaviourSettingsTakeUnsetValuesFromTheDefaultRecord) {
    GameDatabase& database = Load();
    const game::ActorBehaviourDefinition* deer = database.GetAnimalSettingsB("deer");
    const game::ActorBehaviourDefinition* elk = database.GetAnimalSettingsB("elk");
    // The stored 0 counts as unset and gives way to the default's 2, while the 7 is kept. Elk
    // shows the other two cases: -1 counts as unset too, and a field left out of the row is
    // filled, with 3.
    EXPECT_FLOAT_EQ(deer->get_DefaultFilledValue1(), 2.0f);
    EXPECT_FLOAT_EQ(deer->get_DefaultFilledValue2(), 7.0f);
    EXPECT_FLOAT_EQ(elk->get_DefaultFilledValue1(), 2.0f);
    EXPECT_FLOAT_EQ(elk->get_DefaultFilledValue2(), 3.0f);
}

TEST_F(GameDatabaseTest, MissingDefaultBehaviourRecordIsLoggedAndTheLoadGoesOn) {
    // Replaces the pack written by SetUp; this works because nothing has been loaded yet.
    WriteContent(false);
    GameDatabase& database = Load();
    EXPECT_TRUE(database.get_IsLoaded());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "AnimalSettingsB")) << log.Dump();
    // With no default to copy from, the 0 in the record stays as it is. The error is logged once
    // for the table's sake, and the other tables load as usual.
    EXPECT_FLOAT_EQ(database.GetAnimalSettingsB("deer")->get_DefaultFilledValue1(), 0.0f);
    EXPECT_NE(database.GetItem("coins"), nullptr);
}

TEST_F(GameDatabaseTest, IndexedTablesKeepTheFirstAssetsRecordOfAKey) {
    GameDatabase& database = Load();
    EXPECT_EQ(database.GetItem("coins")->get_NameKey(), "first");
    std::vector<std::string> order;
    for (game::ItemDefinition* item : database.GetAllItems()) order.push_back(item->get_Id());
    // The second file adds only tokens. Its coins record is dropped and does not move the first
    // one, so coins stays at the front.
    EXPECT_EQ(order, (std::vector<std::string>{"coins", "gems", "tokens"}));
    // The same rule for the merged weapon table: bolt is in both files and keeps reference a,
    // while magazine is only in the second file and still gets in.
    EXPECT_EQ(database.GetMergedWeaponRecord("bolt")->get_Reference(), "a");
    EXPECT_EQ(database.GetMergedWeaponRecord("magazine")->get_Reference(), "m");
}

TEST_F(GameDatabaseTest, GroupedRecordsKeepTheFirstAssetsGroupOfAnId) {
    WriteContent(true, {{"MissionExtrasA", "MissionExtras"}, {"MissionExtrasB", "MissionExtras"}});
    assets.WriteResource("GameData/MissionExtrasA",
                         DataAssetDocument("NamedDefinition", {{{"id", "wave_1"}, {"nameKey", "a1"}},
                                                               {{"id", ""}, {"nameKey", "a2"}}}));
    assets.WriteResource("GameData/MissionExtrasB",
                         DataAssetDocument("NamedDefinition", {{{"id", "wave_1"}, {"nameKey", "b1"}},
                                                               {{"id", "wave_2"}, {"nameKey", "b2"}}}));
    GameDatabase& database = Load();
    // Gives an empty list for an id without a group. The cast to a reference throws if a record
    // has another class, so a wrongly typed record fails the test instead of being misread.
    const auto names = [&](const char* id) {
        std::vector<std::string> keys;
        if (const auto* group = database.GetMissionExtra(id))
            for (const auto& record : *group)
                keys.push_back(dynamic_cast<const game::NamedDefinition&>(*record).get_NameKey());
        return keys;
    };
    // The group is taken as a whole from the first file: a1 and a2 stay together, and b1 is not
    // appended although it has the same id. The second file still contributes wave_2, which the
    // first lacks.
    EXPECT_EQ(names("wave_1"), (std::vector<std::string>{"a1", "a2"}));
    EXPECT_EQ(names("wave_2"), (std::vector<std::string>{"b2"}));
}

TEST_F(GameDatabaseTest, EnumerationTakenBeforeLoadSeesTheLoadedTable) {
    GameDatabase& database = GameDatabase::get_Instance();
    // The sequence is a view of the table and not a copy. It is empty now and, without being
    // fetched again, must show the three items once the load is done.
    const auto items = database.GetAllItems();
    EXPECT_TRUE(items.ToVector().empty());
    database.LoadAllTables();
    int count = 0;
    for (game::ItemDefinition* item : items) count += item != nullptr ? 1 : 0;
    EXPECT_EQ(count, 3);
}

TEST_F(GameDatabaseTest, WeaponTimerOfAnUnknownWeaponIsTheSharedDefault) {
    GameDatabase& database = Load();
    EXPECT_EQ(database.GetWeaponTimer("rifle_m70")->get_FirstDuration(), 30);
    // Unknown weapons all get one and the same object, so a change made through this pointer would
    // show up for every other unknown weapon.
    game::WeaponTimerDefinition* shared = database.GetWeaponTimer("shotgun_12g");
    EXPECT_EQ(shared, game::WeaponTimerDefinition::get_Default());
    EXPECT_EQ(database.GetWeaponTimer("pistol_9mm"), shared);
    EXPECT_EQ(database.GetWeaponTimer(""), shared);
}

TEST_F(GameDatabaseTest, StoreItemLookupIgnoresCaseOnlyWhenAsked) {
    GameDatabase& database = Load();
    EXPECT_EQ(database.GetStoreItem("STORE_RIFLE_M70", false), nullptr);
    // Checked for null first, because two null answers would also make the next comparison pass.
    ASSERT_NE(database.GetStoreItem("STORE_RIFLE_M70", true), nullptr);
    EXPECT_EQ(database.GetStoreItem("STORE_RIFLE_M70", true), database.GetStoreItem("store_rifle_m70"));
    EXPECT_EQ(database.GetStoreItem("", true), nullptr);
    EXPECT_TRUE(database.StoreItemExists("store_coins_small"));
    // The lookup by id treats a missing item as an error and throws, where GetStoreItem returns
    // null.
    EXPECT_THROW((void)database.GetStoreItemById("store_missing"), engine::KeyNotFoundException);
}

TEST_F(GameDatabaseTest, KillTypeArraysCheckTheirRangeAndFillEachGapWithItsOwnRecord) {
    GameDatabase& database = Load();
    // There are 13 kill types, 0 to 12, and the two arrays differ just past the end: B answers 13
    // with null, while A throws. A negative number throws in B as well, so null covers only the
    // upper side.
    EXPECT_EQ(database.GetKillTypeRecordB(13), nullptr);
    EXPECT_THROW((void)database.GetKillTypeRecordB(-1), engine::ArgumentOutOfRangeException);
    EXPECT_THROW((void)database.GetKillTypeRecordA(13), engine::ArgumentOutOfRangeException);
    EXPECT_EQ(database.GetKillTypeRecordA(4)->get_KillType(), 4);
    EXPECT_FLOAT_EQ(database.GetKillTypeRecordB(2)->get_HealthFactor(), 2.5f);
    // Type 1 lies between the loaded types 0 and 2. The load fills such a gap with a record that
    // carries its own type number, so callers need no null check inside the range.
    game::KillTypeRecord* gap = database.GetKillTypeRecordB(1);
    EXPECT_EQ(gap->get_KillType(), 1);
    EXPECT_EQ(database.GetKillTypeRecordB(12)->get_KillType(), 12);
    // The fillers are separate objects, unlike the shared default of the weapon timers, so
    // changing one leaves the others alone.
    EXPECT_NE(database.GetKillTypeRecordB(12), gap);
    EXPECT_THROW((void)database.GetIndexedRecordC(0), engine::InvalidOperationException);  // no asset shipped
}

TEST_F(GameDatabaseTest, LocationQueriesWalkTheGroupInListOrder) {
    GameDatabase& database = Load();
    struct Case {
        int group;
        int n;
        const char* expected;  // null: none
    };
    // The number n counts only visible members of the group: desert is hidden, so 0/1 gives tundra
    // and 0/2 is already past the end. A negative n and an unused group give null as well.
    const Case cases[] = {{0, -1, nullptr}, {0, 0, "forest"}, {0, 1, "tundra"}, {0, 2, nullptr}, {1, 0, "swamp"}, {2, 0, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.group) + "/" + std::to_string(c.n));
        // Returns a pointer so that no such place can be told apart from an id; it has to be
        // checked before use.
        const std::string* id = database.GetLocationIdInGroup(c.group, c.n);
        if (c.expected == nullptr) {
            EXPECT_EQ(id, nullptr);
        } else {
            ASSERT_NE(id, nullptr);
            EXPECT_EQ(*id, c.expected);
        }
    }
    EXPECT_TRUE(Collect(database.GetLocationsIfDefaultGroup(1)).empty());
    // For the default group the sequence holds every visible location, swamp from group 1
    // included, and for another group it is empty. Index 2 is therefore swamp in this list,
    // although group 0 has only two visible places.
    EXPECT_EQ(IdsOf(Collect(database.GetLocationsIfDefaultGroup(0))),
              (std::vector<std::string>{"forest", "tundra", "swamp"}));
    EXPECT_EQ(*database.GetLocationIdInDefaultGroup(0, 2), "swamp");
    EXPECT_EQ(database.FindLocationByNumber(7), database.FindLocation("forest"));
    EXPECT_EQ(database.GetLocationGroup("swamp"), 1);
    // An unknown location answers 0, which is also a real group, so the result alone does not show
    // that the location exists.
    EXPECT_EQ(database.GetLocationGroup("nowhere"), 0);
}

TEST_F(GameDatabaseTest, PlacementListingMatchesTrimmedNamesNotPrefixes) {
    GameDatabase& database = Load();
    const game::PlacementListingRecord* daily = database.GetPlacementListing("daily");
    struct Case {
        const char* name;
        const game::PlacementListingRecord* expected;
    };
    // The first three names match after trimming, wherever they stand in the list. The names store
    // and bonus are only parts of listed names and must find nothing.
    const Case cases[] = {{"daily_bonus", daily}, {"level_up", daily}, {"store_open", daily}, {"store", nullptr},
                          {"bonus", nullptr}, {"", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(database.FindPlacementListing(c.name), c.expected);
    }
    EXPECT_EQ(database.FindPlacementListing("store_opened"), database.GetPlacementListing("prefix_only"));
}

TEST_F(GameDatabaseTest, StoreListingGroupsHoldEveryListingThatNamesThem) {
    GameDatabase& database = Load();
    const auto* featured = database.GetStoreListingGroup("featured");
    ASSERT_NE(featured, nullptr);
    ASSERT_EQ(featured->size(), 2u);
    // Listings stand in a group in table order, rifles before coins.
    EXPECT_EQ((*featured)[0]->get_Id(), "rifles");
    EXPECT_EQ((*featured)[1]->get_Id(), "coins");
    // The first key in table order whose list holds the listing.
    EXPECT_EQ(*database.FindStoreListingGroupKey(database.GetStoreListing("coins")), "featured");
    // Rifles is in both weapons and featured, and weapons comes first. Coins is in featured and
    // currency, which gives featured above.
    EXPECT_EQ(*database.FindStoreListingGroupKey(database.GetStoreListing("rifles")), "weapons");
}

TEST_F(GameDatabaseTest, AGroupKeySequenceTakenBeforeTheLoadWalksTheLoadedGroups) {
    GameDatabase& database = GameDatabase::get_Instance();
    // Like the item sequence, this can be taken before the load and follows the table afterwards,
    // so it does not have to be fetched again.
    const game::RecordSequence<const std::string> keys = database.GetAllStoreListingGroupKeys();
    EXPECT_TRUE(keys.ToVector().empty());
    database.LoadAllTables();
    std::vector<std::string> walked;
    for (const std::string* key : keys) walked.push_back(*key);
    // The keys stand in the order of their first use: rifles brings weapons and featured, and
    // coins then adds only currency.
    EXPECT_EQ(walked, (std::vector<std::string>{"weapons", "featured", "currency"}));
}

TEST_F(GameDatabaseTest, DefinitionExtrasComeFromTheOneAssetNamedByTheTableNotFromTheIndex) {
    // The index lists ExtrasA and ExtrasB under the table's name; only the named asset counts.
    assets.WriteResource("GameData/DefinitionExtras",
                         DataAssetDocument("ContentDefinition", {{{"id", "x3"}}, {{"id", "x3"}}, {{"id", ""}}}));
    // The named asset is written after SetUp, so what was read before is dropped to let the load
    // see it.
    TempAssets::ForgetLoaded();
    GameDatabase& database = Load();
    EXPECT_NE(database.GetDefinitionExtra("x3"), nullptr);
    // Both of these ids exist in files that the index assigns to this table; finding them would
    // mean that the index had been followed.
    EXPECT_EQ(database.GetDefinitionExtra("x1"), nullptr);
    EXPECT_EQ(database.GetDefinitionExtra("x2"), nullptr);
    EXPECT_EQ(database.GetDefinitionExtra(""), nullptr);
}

TEST_F(GameDatabaseTest, LoadFilesEverySaleOfEveryFileIncludingOneWithoutStoreItem) {
    // Only the index lines are added here, and the two sale files follow below. Each file has a
    // sale of the same rifle, so the grouping has to work across files.
    WriteContent(true, {{"SalesA", "StoreSales"}, {"SalesB", "StoreSales"}});
    assets.WriteResource("GameData/SalesA",
                         DataAssetDocument("StoreSaleDefinition",
                                           {{{"key", "rifle_late"},
                                             {"storeItemId", "store_rifle_m70"},
                                             {"endText", "2030-01-02T00:00:00"}},
                                            {{"key", "unlinked"}, {"storeItemId", ""}}}));
    assets.WriteResource("GameData/SalesB",
                         DataAssetDocument("StoreSaleDefinition",
                                           {{{"key", "coins"}, {"storeItemId", "store_coins_small"}},
                                            {{"key", "rifle_early"},
                                             {"storeItemId", "store_rifle_m70"},
                                             {"endText", "2030-01-01T00:00:00"}}}));
    TempAssets::ForgetLoaded();
    GameDatabase& database = Load();
    // Grouped by store item in the order the ids first appear; each group in sale order, not file order.
    std::vector<std::string> keys;
    for (game::StoreSaleDefinition* sale : database.GetAllStoreSales()) keys.push_back(sale->get_Key());
    // The sale with the later end comes from the first file but stands second in its group,
    // because a group is sorted by sale and not by file. The groups themselves follow the first
    // appearance of their store item: the rifle, then the sale without an item, then the coins.
    EXPECT_EQ(keys, (std::vector<std::string>{"rifle_early", "rifle_late", "unlinked", "coins"}));
    // Unlike records with a shared key, sales of the same item from two files are all kept.
    EXPECT_EQ(database.GetSalesForStoreItem("store_rifle_m70")->size(), 2u);
    EXPECT_EQ(database.GetStoreItem("store_rifle_m70")->get_SaleCandidates().size(), 2u);
    EXPECT_FALSE(log.Contains(engine::LogType::Error, "unlinked")) << log.Dump();
}

TEST_F(GameDatabaseTest, IntToKeyKeepsOneStringPerNumber) {
    GameDatabase& database = GameDatabase::get_Instance();
    const std::string& seven = database.IntToKey(7);
    EXPECT_EQ(seven, "7");
    (void)database.IntToKey(8);
    // The address must still be the same after another number has been added, so callers may hold
    // on to the reference they were given.
    EXPECT_EQ(&database.IntToKey(7), &seven);
    EXPECT_EQ(database.IntToKey(1234), "1234");
}

TEST_F(GameDatabaseTest, AddSaleFilesEverySaleAndLinksOnlyKnownStoreItems) {
    GameDatabase& database = Load();
    // The sale is given only a raw pointer to this offer, so the owning pointer is kept here until
    // the checks are done.
    auto offer = engine::ScriptableObject::CreateInstance<game::SaleOfferDefinition>();
    auto orphan = engine::ScriptableObject::CreateInstance<game::StoreSaleDefinition>();
    orphan->set_StoreItemId("store_unknown");
    // Filed under its store item id even though no such item exists; only the link to an item is
    // left out. The null sale added next is ignored.
    database.AddSale(orphan);
    database.AddSale(nullptr);
    ASSERT_NE(database.GetSalesForStoreItem("store_unknown"), nullptr);
    EXPECT_EQ(database.GetSalesForStoreItem("store_unknown")->front(), orphan);

    auto plain = engine::ScriptableObject::CreateInstance<game::StoreSaleDefinition>();
    plain->set_StoreItemId("store_rifle_m70");
    auto offered = engine::ScriptableObject::CreateInstance<game::StoreSaleDefinition>();
    offered->set_StoreItemId("store_rifle_m70");
    offered->set_Offer(offer.get());
    database.AddSale(plain);
    database.AddSale(offered);
    // Looked up after both sales were added. The plain sale went in first, so finding the offered
    // one in front shows that adding a sale sorts the group again.
    const auto& sales = *database.GetSalesForStoreItem("store_rifle_m70");
    ASSERT_EQ(sales.size(), 2u);
    EXPECT_EQ(sales[0], offered);  // a sale of an offer sorts first
    const game::StoreItemDefinition* rifle = database.GetStoreItem("store_rifle_m70");
    // Both sales are candidates of the rifle, but only the one with an offer appears in its offer
    // list.
    EXPECT_EQ(rifle->get_SaleCandidates().size(), 2u);
    EXPECT_EQ(rifle->get_OfferList(), (std::vector<game::StoreSaleDefinition*>{offered.get()}));
    std::size_t all = 0;
    for (game::StoreSaleDefinition* sale : database.GetAllStoreSales()) all += sale != nullptr ? 1 : 0;
    // The orphan, the plain and the offered sale. The pack has no sales of its own, and the null
    // one added nothing.
    EXPECT_EQ(all, 3u);
}

TEST_F(GameDatabaseTest, AnimalsAreFoundByTheirSearchNameIgnoringCase) {
    GameDatabase& database = Load();
    // The comparison uses the search name and not the id: elk is found because its search name is
    // DEER. The hits come in table order, and an unknown name gives an empty list.
    const std::vector<game::AnimalDefinition*> deer = database.FindAnimalsByName("deer");
    ASSERT_EQ(deer.size(), 2u);
    EXPECT_EQ(deer[0]->get_Id(), "deer");
    EXPECT_EQ(deer[1]->get_Id(), "elk");
    EXPECT_TRUE(database.FindAnimalsByName("moose").empty());
}

}  // namespace
