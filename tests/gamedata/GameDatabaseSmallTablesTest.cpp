/*
 * Loads a pack of weighted variants, shooter setups and menu layout entries, then checks the
 * lookups by group and by key, the weighted draw and the order of a table filled from two files.
 * SetUp finishes the load, so the test bodies only read from the shared database. PickWeighted is
 * static and is given no database, yet it has to draw from the records loaded here.
 */
#include <gtest/gtest.h>

#include "common/DataAssetDocuments.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "engine/Random.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/MenuLayoutEntryDefinition.h"
#include "gamedata/ShooterSetupDefinition.h"
#include "gamedata/WeightedVariantRecord.h"

namespace {

using game::GameDatabase;

class GameDatabaseSmallTables : public ::testing::Test {
protected:
    void SetUp() override {
        GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        // The file ShooterSetups fills a table of another name, ShooterSkins, and the two layout
        // files share one table.
        assets.WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"ShooterSetups", "ShooterSkins"},
                                                                                {"LayoutA", "MenuLayoutEntries"},
                                                                                {"LayoutB", "MenuLayoutEntries"}}));
        assets.WriteResource("GameData/ShooterSetups",
                             DataAssetDocument("ShooterSetupDefinition", {{{"key", "plains"}, {"assetName", "Shooter_Plains"}}}));
        assets.WriteResource("GameData/LayoutA", DataAssetDocument("MenuLayoutEntryDefinition",
                                                                   {{{"id", "first"}, {"slot", "1"}}, {{"id", "second"}}}));
        assets.WriteResource("GameData/LayoutB", DataAssetDocument("MenuLayoutEntryDefinition", {{{"id", "third"}}}));
        // The index does not mention this file, yet its records must load: the table is read from
        // the asset that has its own name.
        assets.WriteResource("GameData/WeightedVariants",
                             DataAssetDocument("WeightedVariantRecord", {{{"key", "a"}, {"group", "offers"}, {"weight", "0"}},
                                                                         {{"key", "b"}, {"group", "music"}, {"weight", "5"}},
                                                                         {{"key", "c"}, {"group", "offers"}, {"weight", "3"}}}));
        GameDatabase::get_Instance().LoadAllTables();
    }
    void TearDown() override {
        GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
    }

    TempAssets assets;
};

TEST_F(GameDatabaseSmallTables, WeightedVariantsAreFoundByGroupAndOnlyWeightedOnesAreDrawn) {
    GameDatabase& database = GameDatabase::get_Instance();
    // The group query returns its members in table order and keeps a, although its weight is 0;
    // weights matter only for the draw.
    const auto offers = database.GetWeightedVariants("offers");
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(offers[0]->get_Key(), "a");
    EXPECT_EQ(offers[1]->get_Key(), "c");
    EXPECT_TRUE(database.GetWeightedVariants("").empty());
    EXPECT_TRUE(database.GetWeightedVariants("maps").empty());

    // A fixed seed makes the 50 draws the same in every run.
    engine::Random::InitState(7);
    // In the group offers a weighs 0 and c weighs 3, so c holds the whole weight and has to win
    // each draw. The record b weighs more but belongs to another group.
    for (int draw = 0; draw < 50; ++draw) EXPECT_EQ(game::WeightedVariantRecord::PickWeighted("offers")->get_Key(), "c");
    // With nothing to draw from, the result is null and not some first record, so callers have to
    // check it.
    EXPECT_EQ(game::WeightedVariantRecord::PickWeighted("maps"), nullptr);
    EXPECT_EQ(game::WeightedVariantRecord::PickWeighted(std::string_view()), nullptr);
}

TEST_F(GameDatabaseSmallTables, ShooterSetupsAndMenuLayoutEntriesLoadFromTheirTables) {
    GameDatabase& database = GameDatabase::get_Instance();
    const game::ShooterSetupDefinition* setup = database.GetShooterSetup("plains");
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->get_AssetName(), "Shooter_Plains");

    std::vector<std::string> ids;
    for (const game::MenuLayoutEntryDefinition* entry : database.GetAllMenuLayoutEntries().ToVector()) ids.push_back(entry->get_Id());
    // The records of LayoutA come before the one of LayoutB, following the order of the index, so
    // a layout split over files keeps a fixed order.
    EXPECT_EQ(ids, (std::vector<std::string>{"first", "second", "third"}));
}

}  // namespace
