/*
 * Loads a small hand-written pack with GameDatabase::LoadAllTables and checks what becomes of
 * records and tables that are wrong, absent, repeated or swapped. SetUp writes the index and the
 * documents it names; a test that needs other content overwrites them, calls ForgetLoaded and only
 * then Load. Results are read in two places, the lookups of the database and the error lines held
 * by the log capture. The last test sends the same folder through the command-line data tool and
 * reads its exit code and output streams instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/DataAssetDocuments.h"
#include "common/LogCapture.h"
#include "common/RecordFields.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "engine/ScriptableObject.h"
#include "gamedata/DataAssetTool.h"
#include "gamedata/ExperimentOverride.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/ItemDefinition.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/MissionTableOverride.h"
#include "gamedata/StoreListingDefinition.h"

namespace {

using game::GameDatabase;
using game::MissionDefinition;

// Builds one row per id, in the given order, with no other field set. That is enough for a mission
// to load, and the rows also serve as records of the wrong class for the item table.
std::vector<DataAssetRow> Missions(const std::vector<std::string>& ids) {
    std::vector<DataAssetRow> rows;
    for (const std::string& id : ids) rows.push_back({{"id", id}});
    return rows;
}

// A small pack: missions and two variant tables, a bad item record, a listing
// that names one group twice.
class GameDatabaseLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        // The first name of a pair is the asset file and the second the table it fills. They are
        // equal here, but several files may fill one table, as a later test does with ItemsStray.
        // Required tables such as Weapons are left out, so a load of this pack finishes but does
        // not count as successful.
        assets.WriteResource("GameData/DataAssetIndex",
                             DataAssetIndexDocument({{"Items", "Items"},
                                                     {"Missions", "Missions"},
                                                     {"MissionVariant1", "MissionVariant1"},
                                                     {"MissionVariant2", "MissionVariant2"},
                                                     {"StoreListings", "StoreListings"},
                                                     {"LinkedRecordSets", "LinkedRecordSets"},
                                                     {"Props", "Props"}}));
        // The second id has no matching prop and there is no recordId3, so the set has two kinds
        // of gap between its two usable links.
        assets.WriteResource("GameData/LinkedRecordSets",
                             DataAssetDocument("LinkedRecordSet", {{{"id", "forest_props"},
                                                                    {"recordId1", "feeder"},
                                                                    {"recordId2", "missing"},
                                                                    {"recordId4", "salt_lick"}}}));
        // The props stand in the opposite order to the links in the set, so the order of the
        // result shows which of the two was followed.
        assets.WriteResource("GameData/Props", DataAssetDocument("PropDefinition", {{{"id", "salt_lick"}}, {{"id", "feeder"}}}));
        assets.WriteResource("GameData/Items",
                             DataAssetDocument("ItemDefinition", {{{"id", "coins"}}, {{"id", "gems"}}}));
        assets.WriteResource("GameData/Missions", DataAssetDocument("MissionDefinition", Missions({"m1", "m2", "m3"})));
        // The mission called unknown is in no shipped table. It is there to show that a variant
        // can replace missions but cannot add one.
        assets.WriteResource("GameData/MissionVariant1",
                             DataAssetDocument("MissionDefinition", Missions({"m1", "unknown"})));
        assets.WriteResource("GameData/MissionVariant2", DataAssetDocument("MissionDefinition", Missions({"m2", "m3"})));
        assets.WriteResource("GameData/StoreListings",
                             DataAssetDocument("StoreListingDefinition",
                                               {{{"id", "rifles"}, {"groupKeys", "weapons,featured,weapons"}}}));
        TempAssets::ForgetLoaded();
    }
    void TearDown() override {
        GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
    }

    // The content must be final before this call. The returned reference is good until the
    // instance is reset, which normally happens in TearDown.
    GameDatabase& Load() {
        GameDatabase& database = GameDatabase::get_Instance();
        database.LoadAllTables();
        return database;
    }

    // Makes an experiment override with variant 1 selected, whose value is the number of the
    // mission variant to use. The value is a double, so the tests can also pass fractions and
    // numbers outside the range. Callers keep no pointer to the object beyond the ApplyOverride
    // call.
    static std::shared_ptr<game::ExperimentOverride> OverrideWithValue(double value) {
        auto override = engine::ScriptableObject::CreateInstance<game::ExperimentOverride>();
        SetRecordField<double>(*override, "variant1Value", value);
        override->set_Variant(1);
        return override;
    }

    TempAssets assets;
    LogCapture log;
};

TEST_F(GameDatabaseLoadTest, MissionVariantTablesLoadByNumberAndAreBoundsChecked) {
    GameDatabase& database = Load();
    // The argument counts from 0 while the files count from 1, so 0 asks for MissionVariant1 and 1
    // for MissionVariant2. There are five tables, 0 to 4; the numbers just outside, -1 and 5, give
    // null.
    ASSERT_NE(database.GetMissionVariantTable(0), nullptr);
    // Both rows count, the one with the id unknown included: a variant table is not compared with
    // the shipped missions when it loads.
    EXPECT_EQ(database.GetMissionVariantTable(0)->size(), 2u);
    EXPECT_EQ(database.GetMissionVariantTable(1)->size(), 2u);
    ASSERT_NE(database.GetMissionVariantTable(4), nullptr);  // a variant without files is empty, not absent
    EXPECT_TRUE(database.GetMissionVariantTable(4)->empty());
    EXPECT_EQ(database.GetMissionVariantTable(-1), nullptr);
    EXPECT_EQ(database.GetMissionVariantTable(5), nullptr);
}

TEST_F(GameDatabaseLoadTest, MissionTableOverrideSwapsKnownMissionsAndRestoresTheShippedOnes) {
    GameDatabase& database = Load();
    // The shipped and the variant record share an id, so only the address tells which of them a
    // lookup returns. The pointers are taken before the first override for that reason.
    MissionDefinition* shippedM1 = database.GetMission("m1");
    MissionDefinition* shippedM2 = database.GetMission("m2");
    MissionDefinition* variant2M2 = database.GetMissionVariantTable(1)->Find("m2")->get();
    game::MissionTableOverride& override = database.GetMissionTableOverride();
    EXPECT_EQ(&database.GetMissionTableOverride(), &override);

    override.ApplyOverride(OverrideWithValue(2.9).get());  // truncated: variant 2
    EXPECT_TRUE(override.get_IsApplied());
    // Variant 2 holds m2 and m3, so m2 now leads to the variant's record, while m1, which that
    // variant lacks, still leads to the shipped one.
    EXPECT_EQ(database.GetMission("m2"), variant2M2);
    EXPECT_EQ(database.GetMission("m1"), shippedM1);

    // A second apply starts again from the shipped missions.
    override.ApplyOverride(OverrideWithValue(1).get());
    EXPECT_TRUE(override.get_IsApplied());
    // Variant 1 has no m2, so finding the shipped m2 here shows that the first override was undone
    // before the second was applied; otherwise the record of variant 2 would still be in place.
    EXPECT_EQ(database.GetMission("m2"), shippedM2);
    EXPECT_NE(database.GetMission("m1"), shippedM1);
    EXPECT_EQ(database.GetMission("unknown"), nullptr);  // variants never add missions
    // The table had m1, m2 and m3 before the swap and must still have three missions, although
    // variant 1 brought a fourth id.
    EXPECT_EQ(database.GetAllMissions().ToVector().size(), 3u);

    override.ClearOverride();
    EXPECT_FALSE(override.get_IsApplied());
    EXPECT_EQ(database.GetMission("m1"), shippedM1);
    EXPECT_EQ(database.GetMission("m2"), shippedM2);

    // 0.0 and 0.5 both truncate to 0, below the first variant; -1 and 6 lie outside 1 to 5; 5 is
    // in range but its table is empty. In each case nothing is swapped and the override does not
    // count as applied.
    for (double value : {0.0, 0.5, 6.0, -1.0, 5.0}) {  // variant 5 has no missions
        SCOPED_TRACE(value);
        override.ApplyOverride(OverrideWithValue(value).get());
        EXPECT_FALSE(override.get_IsApplied());
        EXPECT_EQ(database.GetMission("m1"), shippedM1);
    }
}

// The two flags answer different questions. A stray record costs only itself and the loaded flag
// is still set, while the success flag turns false because required tables are empty.
TEST_F(GameDatabaseLoadTest, ABadRecordIsSkippedByNameAndMissingTablesFailTheLoadClearly) {
    // The item table's second file holds records of another class.
    assets.WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"Items", "Items"},
                                                                            {"ItemsStray", "Items"},
                                                                            {"Missions", "Missions"}}));
    assets.WriteResource("GameData/ItemsStray", DataAssetDocument("MissionDefinition", Missions({"stray"})));
    TempAssets::ForgetLoaded();
    GameDatabase& database = Load();

    EXPECT_TRUE(database.get_IsLoaded());
    EXPECT_NE(database.GetItem("coins"), nullptr);
    EXPECT_NE(database.GetItem("gems"), nullptr);
    EXPECT_EQ(database.GetItem("stray"), nullptr);
    // The error gives the file and the position of the record counted from 0, since a record of
    // another class may have no id that means anything to the item table.
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "'GameData/ItemsStray' record 0")) << log.Dump();

    // Weapons, store items, locations, animals and player levels are not in this pack.
    EXPECT_FALSE(database.get_LoadSucceeded());
    const std::vector<std::string>& missing = database.get_MissingTables();
    for (const char* table : {"Weapons", "Locations", "Animals", "PlayerLevels", "LocationRecords"})
        EXPECT_NE(std::find(missing.begin(), missing.end(), table), missing.end()) << table;
    for (const char* table : {"Items", "Missions"})
        EXPECT_EQ(std::find(missing.begin(), missing.end(), table), missing.end()) << table;
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Game data load failed")) << log.Dump();
}

// A mission the game would play wrongly (won at once, or never offered) is left
// out of the load, each with an error naming the table's file and the mission.
TEST_F(GameDatabaseLoadTest, MissionsWithTargetsOrPlacesTheGameCannotPlayAreSkippedNamingFileAndMission) {
    // The file MissionLocations fills the table LocationRecords, which is why the error about an
    // unknown place names that table and not the file.
    assets.WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"Missions", "Missions"},
                                                                            {"MissionVariant1", "MissionVariant1"},
                                                                            {"Animals", "Animals"},
                                                                            {"MissionLocations", "LocationRecords"}}));
    assets.WriteResource("GameData/Animals", DataAssetDocument("AnimalDefinition", {{{"id", "wolf"}, {"kind", "1"}}}));
    assets.WriteResource("GameData/MissionLocations",
                         DataAssetDocument("MissionLocationDefinition", {{{"id", "canyon"}, {"capacity", "3"}}}));
    // Writes the nested content of one target field: entry("wolf", "2") gives an animalId element
    // with wolf and an amount element with 2. The amount is text, so a case can also hold zero or
    // a negative number.
    const auto entry = [](const std::string& animal, const std::string& amount) {
        return "<animalId>" + animal + "</animalId><amount>" + amount + "</amount>";
    };
    // One mission and its expected fate. The fault is the text that must follow the mission's name
    // in the error, and it may be just the beginning of the message.
    struct Case {
        const char* id;
        DataAssetRow fields;
        const char* fault;  // null: the mission is kept
    };
    // The kept cases mark the limits of the rule: a mission may have no location at all, but one
    // it names must exist, and a target count may stand without target entries. In zero_wolves the
    // first entry is valid, so a fault in the second alone is enough to drop the mission.
    const Case cases[] = {
        {"trial", {{"targetEntry1", entry("wolf", "2")}, {"locationKey", "canyon"}}, nullptr},
        {"no_place", {{"targetEntry1", entry("wolf", "1")}}, nullptr},
        {"target_count", {{"targetId", "wolf"}, {"targetCount", "3"}}, nullptr},
        {"zero_wolves", {{"targetEntry1", entry("wolf", "2")}, {"targetEntry2", entry("wolf", "0")}},
         "target entry 2 ('wolf') has the amount 0; it must be at least 1"},
        {"minus_wolves", {{"targetEntry1", entry("wolf", "-3")}}, "target entry 1 ('wolf') has the amount -3"},
        {"negative_count", {{"targetCount", "-1"}}, "its target count is -1; it cannot be below 0"},
        {"nowhere", {{"targetEntry1", entry("wolf", "2")}, {"locationKey", "desert"}},
         "its location 'desert' is not a mission location of the table 'LocationRecords'"},
    };
    std::vector<DataAssetRow> rows;
    for (const Case& c : cases) {
        // Starts the row with the id and then appends the fields of the case, so row numbers match
        // case numbers. The variant table below relies on this when it picks rows 0 and 3, trial
        // and zero_wolves.
        rows.push_back({{"id", c.id}});
        rows.back().insert(rows.back().end(), c.fields.begin(), c.fields.end());
    }
    assets.WriteResource("GameData/Missions", DataAssetDocument("MissionDefinition", rows));
    assets.WriteResource("GameData/MissionVariant1", DataAssetDocument("MissionDefinition", {rows[0], rows[3]}));
    TempAssets::ForgetLoaded();
    GameDatabase& database = Load();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Holds in both directions: a mission without a fault must be found and one with a fault
        // must not.
        EXPECT_EQ(database.GetMission(c.id) != nullptr, c.fault == nullptr);
        if (c.fault == nullptr) continue;
        EXPECT_TRUE(log.Contains(engine::LogType::Error, std::string("Game data 'GameData/Missions' (table 'Missions') "
                                                                     "mission '") +
                                                             c.id + "': " + c.fault))
            << log.Dump();
    }
    // A variant table is checked the same way.
    ASSERT_NE(database.GetMissionVariantTable(0), nullptr);
    // Two rows went in and only trial is left.
    EXPECT_EQ(database.GetMissionVariantTable(0)->size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "'GameData/MissionVariant1' (table 'MissionVariant1') mission "
                                                     "'zero_wolves'"))
        << log.Dump();
}

TEST_F(GameDatabaseLoadTest, AListingThatNamesAGroupTwiceIsInItTwice) {
    GameDatabase& database = Load();
    const auto* weapons = database.GetStoreListingGroup("weapons");
    ASSERT_NE(weapons, nullptr);
    // Repeated keys are not merged: from weapons,featured,weapons the single listing is filed
    // twice under weapons and once under featured.
    EXPECT_EQ(weapons->size(), 2u);
    ASSERT_NE(database.GetStoreListingGroup("featured"), nullptr);
    EXPECT_EQ(database.GetStoreListingGroup("featured")->size(), 1u);
}

TEST_F(GameDatabaseLoadTest, LinkedSetsResolveTheirPropsInIdOrderWithoutGaps) {
    GameDatabase& database = Load();
    const std::vector<game::ContentDefinition*> records = database.GetLinkedRecords("forest_props");
    // Four link numbers are spanned but two records come back: the link without a prop and the
    // unused third one are dropped, not returned as null. An unknown set gives an empty list, so
    // callers need no null check on the result itself.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->GetId(), "feeder");
    EXPECT_EQ(records[1]->GetId(), "salt_lick");
    EXPECT_TRUE(database.GetLinkedRecords("no_such_set").empty());
}

TEST_F(GameDatabaseLoadTest, DatatoolLoadPrintsEveryTableAndEveryProblem) {
    // The tool runs inside this process, so the database is reset to keep an earlier instance out
    // of its run.
    GameDatabase::ResetInstance();
    std::ostringstream out;
    std::ostringstream err;
    const int code = game::DataAssetTool::Run({"load", assets.get_path()}, out, err);

    EXPECT_EQ(code, 1);  // required tables are missing
    // The space after the name ties the match to its end, so a longer table name that starts the
    // same way does not count.
    EXPECT_NE(out.str().find("Missions "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("MissionVariant1 "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("required table(s) empty"), std::string::npos) << out.str();
    EXPECT_NE(err.str().find("Game data table 'Weapons' is empty"), std::string::npos) << err.str();

    // New streams keep the text of the first run from satisfying the check on the second.
    std::ostringstream noOut;
    std::ostringstream noErr;
    // A folder that does not exist ends with the same code 1 as a pack with missing tables, so
    // only the error text tells the two failures apart.
    EXPECT_EQ(game::DataAssetTool::Run({"load", assets.get_path() + "/nowhere"}, noOut, noErr), 1);
    EXPECT_NE(noErr.str().find("no assets folder"), std::string::npos);
}

}  // namespace
