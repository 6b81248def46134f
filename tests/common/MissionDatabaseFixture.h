#pragma once

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameSingletons.h"
#include "common/DataAssetDocuments.h"
#include "common/LogCapture.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/MissionDefinition.h"
#include "store/UiHelpers.h"

// A game database loaded from small documents for the mission tests: animals
// of kinds 1, 4 and 5, kill-type health factors, a weapon, a store item,
// locations, global settings and the missions and tunings a test writes.
class MissionDatabaseFixture : public ::testing::Test {
protected:
    void TearDown() override {
        game::MissionDefinition::set_ReferenceMissionSource(nullptr);
        game::UiHelpers::ClearTexts();
        // With the game data goes what a session over it started (the content store among them).
        game::ResetGameSingletons();
    }

    // Loads the database with the fixed documents, these missions and tunings,
    // the global settings' exclusion list and, when given, mission-location records.
    game::GameDatabase& LoadDatabase(const std::vector<DataAssetRow>& missions,
                                     const std::vector<DataAssetRow>& tunings = {},
                                     const std::string& exclusionList = "",
                                     const std::vector<DataAssetRow>& missionLocations = {}) {
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        std::vector<std::pair<std::string, std::string>> index = {{"Animals", "Animals"},
                                                                  {"Missions", "Missions"},
                                                                  {"MissionTunings", "MissionTunings"},
                                                                  {"StoreItems", "StoreItems"},
                                                                  {"Locations", "Locations"},
                                                                  {"Weapons", "Weapons"}};
        for (const ExtraTable& table : extraTables) {
            if (!table.tableName.empty()) index.emplace_back(table.path, table.tableName);
            assets.WriteResource("GameData/" + table.path, DataAssetDocument(table.className, table.rows));
        }
        if (!missionLocations.empty()) {
            index.emplace_back("LocationRecords", "LocationRecords");
            assets.WriteResource("GameData/LocationRecords",
                                 DataAssetDocument("MissionLocationDefinition", missionLocations));
        }
        assets.WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument(index));
        std::vector<DataAssetRow> animals = {{{"id", "deer"}, {"kind", "1"}, {"health", "90"}},
                                             {{"id", "wolf"}, {"kind", "4"}, {"health", "120"}},
                                             {{"id", "bird"}, {"kind", "5"}, {"health", "1"}},
                                             {{"id", "hare"}, {"kind", "0"}, {"health", "200"}},
                                             {{"id", "ghost"}, {"kind", "1"}, {"health", "0"}}};
        animals.insert(animals.end(), extraAnimalRows.begin(), extraAnimalRows.end());
        assets.WriteResource("GameData/Animals", DataAssetDocument("AnimalDefinition", animals));
        assets.WriteResource("GameData/KillTypeRecordsA",
                             DataAssetDocument("KillTypeRecord", {{{"killType", "3"}, {"healthFactor", "2"}},
                                                                  {{"killType", "5"}, {"healthFactor", "0.5"}}}));
        assets.WriteResource("GameData/GlobalSettings",
                             DataAssetDocument("GlobalSettings", {{{"missionExclusionList", exclusionList},
                                                                   {"defaultCurrencyId", "coins"}}}));
        assets.WriteResource("GameData/StoreItems",
                             DataAssetDocument("StoreItemDefinition", {{{"id", "pack_gold"}}}));
        assets.WriteResource("GameData/Locations",
                             DataAssetDocument("LocationDefinition",
                                               !locationRows.empty() ? locationRows
                                                                     : std::vector<DataAssetRow>{{{"id", "forest"}, {"group", "0"}},
                                                                                                 {{"id", "canyon"}, {"group", "1"}},
                                                                                                 {{"id", "ridge"}, {"group", "1"}}}));
        assets.WriteResource("GameData/Weapons",
                             DataAssetDocument("WeaponDefinition", {{{"id", "rifle_test"}, {"nameKey", "weapon_rifle_test"}}}));
        assets.WriteResource("GameData/Missions", DataAssetDocument("MissionDefinition", missions));
        assets.WriteResource("GameData/MissionTunings", DataAssetDocument("MissionTuningDefinition", tunings));
        TempAssets::ForgetLoaded();
        game::GameDatabase& database = game::GameDatabase::get_Instance();
        database.LoadAllTables();
        return database;
    }

    [[nodiscard]] static game::MissionDefinition* Mission(const std::string& id) {
        return game::GameDatabase::get_Instance().GetMission(id);
    }

    // Further documents under GameData/ that the next load writes; those with a
    // table name are listed in the data-asset index.
    struct ExtraTable {
        std::string path;
        std::string className;
        std::vector<DataAssetRow> rows;
        std::string tableName;
    };
    std::vector<ExtraTable> extraTables;
    // Animals the next load adds to the fixed five.
    std::vector<DataAssetRow> extraAnimalRows;
    // The location records the next load writes in place of the fixed three.
    std::vector<DataAssetRow> locationRows;
    TempAssets assets;
    LogCapture log;
};
