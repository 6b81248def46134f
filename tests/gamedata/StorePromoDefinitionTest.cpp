/*
 * Checks that a store promo finds its store item through the database and turns its text keys into
 * labels. The promos are loaded straight from their own document, while the item table goes
 * through GameDatabase, so a promo can exist before any database does. That gap lets the tests ask
 * for the item before, during and after the life of a database. Database, content loader and texts
 * are process-wide and are cleared in TearDown.
 */
#include "gamedata/StorePromoDefinition.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/DataAssetDocuments.h"
#include "common/LogCapture.h"
#include "common/RecordFields.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "gamedata/DataAssetLoader.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/StoreItemDefinition.h"
#include "store/UiHelpers.h"

namespace {

using game::GameDatabase;
using game::StorePromoDefinition;

class StorePromoDefinitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        // Only the item table is indexed; the promos are left out because SetUp loads them itself.
        assets.WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"StoreItems", "StoreItems"}}));
        assets.WriteResource("GameData/StoreItems",
                             DataAssetDocument("StoreItemDefinition", {{{"id", "store_rifle"}, {"kind", "1"}}}));
        assets.WriteResource("GameData/StorePromos",
                             DataAssetDocument("StorePromoDefinition", {{{"id", "rifle_week"},
                                                                         {"storeItemId", "store_rifle"},
                                                                         {"titleKey", "promo.title"},
                                                                         {"subtitleKey", "promo.subtitle"},
                                                                         {"bodyKey", "promo.body"},
                                                                         {"buttonKey", "promo.button"}},
                                                                        {{"id", "lower_case"}, {"storeItemId", "STORE_RIFLE"}}}));
        TempAssets::ForgetLoaded();
        // Reading the promos here does not create the database, which the first test relies on.
        // The records come back in document order, so index 0 is "rifle_week" and index 1
        // "lower_case".
        const auto records = game::DataAssetLoader::Load("GameData/StorePromos");
        ASSERT_TRUE(records.has_value());
        ASSERT_EQ(records->size(), 2U);
        // The loader hands out a general record type; the cast gives null if the document produced
        // another type, and the assertions below then stop the test.
        promo = std::dynamic_pointer_cast<StorePromoDefinition>((*records)[0]);
        otherCase = std::dynamic_pointer_cast<StorePromoDefinition>((*records)[1]);
        ASSERT_NE(promo, nullptr);
        ASSERT_NE(otherCase, nullptr);
    }
    void TearDown() override {
        game::UiHelpers::ClearTexts();
        GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
    }

    TempAssets assets;
    LogCapture log;
    std::shared_ptr<StorePromoDefinition> promo;
    std::shared_ptr<StorePromoDefinition> otherCase;
};

// Walks through the states in order: no database, an empty one, a loaded one, a dropped one and a
// new one. A failed lookup must not be remembered, or the item would stay null after the load.
TEST_F(StorePromoDefinitionTest, TheStoreItemIsAskedForUntilFoundThenKept) {
    EXPECT_EQ(promo->GetStoreItem(), nullptr);
    EXPECT_FALSE(GameDatabase::get_Exists());  // asking does not create the database

    GameDatabase& database = GameDatabase::get_Instance();
    EXPECT_EQ(promo->GetStoreItem(), nullptr);  // not loaded yet

    database.LoadAllTables();
    game::StoreItemDefinition* item = database.GetStoreItem("store_rifle");
    ASSERT_NE(item, nullptr);
    // Compares addresses: the promo must give the database's own item, not an equal copy.
    EXPECT_EQ(promo->GetStoreItem(), item);
    EXPECT_EQ(otherCase->GetStoreItem(), nullptr);  // ids compare with exact case

    // A kept item that is gone (its database was dropped) is asked for again.
    GameDatabase::ResetInstance();
    // The item went away with its database, so the promo has to notice this rather than return the
    // old pointer.
    EXPECT_EQ(promo->GetStoreItem(), nullptr);
    GameDatabase::get_Instance().LoadAllTables();
    EXPECT_EQ(promo->GetStoreItem(), GameDatabase::get_Instance().GetStoreItem("store_rifle"));
}

// A key without a text shows as the key in square brackets, which makes a missing translation
// visible. An empty key gives an empty label instead of "[]".
TEST_F(StorePromoDefinitionTest, LabelsAreTheLocalisedKeysAndTheTextFormNamesEveryKey) {
    game::UiHelpers::SetText("promo.title", "Rifle week");
    game::UiHelpers::SetText("promo.button", "Buy now");
    EXPECT_EQ(promo->GetTitle(), "Rifle week");
    EXPECT_EQ(promo->GetSubtitle(), "[promo.subtitle]");  // no text: the key
    EXPECT_EQ(promo->GetBody(), "[promo.body]");
    EXPECT_EQ(promo->GetButton(), "Buy now");
    EXPECT_EQ(otherCase->GetTitle(), "");

    const std::string text = promo->ToString();
    // The text form lists keys, not translations: "promo.title" must appear although its text is
    // set to "Rifle week".
    for (const char* part : {"rifle_week", "store_rifle", "promo.title", "promo.subtitle", "promo.body", "promo.button"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
}

}  // namespace
