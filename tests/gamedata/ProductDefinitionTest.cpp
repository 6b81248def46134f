/*
 * Checks how a product combines its authored record, the price reported by the platform and the
 * store item it links to. Plain tests build products in memory, while the database fixture writes
 * small tables, loads them and hands out the loaded records. Resolving the link comes before
 * title, grant, clone and platform text are tested, because those work through the store item.
 * Price text also depends on the shared store controller being ready and on the device locale. The
 * last tests cover the store item reference, which looks up an item by id and reads progress from
 * the current profile.
 */
#include "gamedata/ProductDefinition.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

#include "common/DataAssetDocuments.h"
#include "common/DeviceLocaleScope.h"
#include "common/RecordFields.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "engine/Engine.h"
#include "engine/ScriptableObject.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreItemReference.h"
#include "profile/PlayerProfile.h"
#include "profile/store/IStore.h"
#include "services/StoreController.h"
#include "store/UiHelpers.h"
#include "vromi/VromiFont.h"

namespace {

using game::GameDatabase;
using game::ProductDefinition;
using game::StoreItemDefinition;

// Builds a product outside any database, so it has no linked store item and no currency code until
// a test sets one.
std::shared_ptr<ProductDefinition> Product(const std::string& id, float price) {
    auto product = engine::ScriptableObject::CreateInstance<ProductDefinition>();
    product->set_ProductId(id);
    product->set_Price(price);
    return product;
}

TEST(ProductDefinition, PriceIsTheAuthoredOneUntilThePlatformReports) {
    auto product = Product("com.marksman.gems", 4.99f);
    EXPECT_FLOAT_EQ(product->GetPrice(), 4.99f);
    // The authored price is held as a float, and 4.99f widened to double is not equal to 4.99, so
    // the expected value goes through the same widening.
    EXPECT_DOUBLE_EQ(product->GetPriceDecimal(), static_cast<double>(4.99f));
    EXPECT_EQ(product->get_CurrencyCode(), "");
    // A reported price replaces the authored one in both getters and brings its currency code with
    // it.
    product->SetStorePrice(3.49, "EUR");
    EXPECT_FLOAT_EQ(product->GetPrice(), 3.49f);
    EXPECT_DOUBLE_EQ(product->GetPriceDecimal(), 3.49);
    EXPECT_EQ(product->get_CurrencyCode(), "EUR");
}

TEST(ProductDefinition, PriceTextNeedsTheRunningStoreAndFollowsTheCulture) {
    game::UiHelpers::SetText(ProductDefinition::kStoreUnavailableKey, "Store unavailable");
    auto product = Product("com.marksman.gems", 4.99f);
    // The engine world is declared before the store controller is asked for, and the controller is
    // shut down again while the world is still alive.
    engine::Engine world;
    EXPECT_EQ(product->GetPriceText(), "Store unavailable");

    game::StoreController* store = game::StoreController::get_Instance();
    ASSERT_NE(store, nullptr);
    product->SetStorePrice(1234.5, "EUR");
    EXPECT_EQ(product->GetPriceText(), "Store unavailable");  // running, but no product answer yet
    store->set_IsStoreReady(true);
    {
        // The scope lasts for the block only. The currency code is put in front of the number as
        // it stands, and only the separators follow the locale: 1234.5 becomes 1,234.50 here and
        // 1.234,50 in the German block.
        DeviceLocaleScope english("iPhonePlayer", "English", "US");
        EXPECT_EQ(product->GetPriceText(), "EUR1,234.50");
    }
    {
        DeviceLocaleScope german("iPhonePlayer", "German", "DE");
        EXPECT_EQ(product->GetPriceText(), "EUR1.234,50");
    }
    // The controller and the text table are shared by the whole process, so both are cleared for
    // the tests that follow.
    game::StoreController::Shutdown();
    game::UiHelpers::ClearTexts();
}

TEST(ProductDefinition, ComparePriceOrdersByAuthoredPrice) {
    const struct {
        float a, b;
        int expected;
    } cases[] = {{1.0f, 2.0f, -1}, {2.0f, 1.0f, 1}, {1.5f, 1.5f, 0}};
    // The result is the sign of a minus b. With b reported at 100.0, an order based on the current
    // price would give -1 in each case, and the second and third cases would fail.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " vs " + std::to_string(c.b));
        auto a = Product("a", c.a);
        auto b = Product("b", c.b);
        b->SetStorePrice(100.0, "USD");  // the platform price plays no part
        EXPECT_EQ(ProductDefinition::ComparePrice(*a, *b), c.expected);
    }
}

TEST(ProductDefinition, WithoutAStoreItemTitleFallsBackAndGrantDoesNothing) {
    auto product = Product("com.marksman.gems", 1.0f);
    EXPECT_EQ(product->GetTitle(), ProductDefinition::kFallbackTitle);
    // With no store item there is no id to count under, so the shared purchase counts must stay
    // empty rather than gain an entry with an empty key.
    product->GrantStoreItem();
    EXPECT_TRUE(StoreItemDefinition::get_PurchaseCounts().empty());
    EXPECT_TRUE(product->ResolveStoreItem());  // no database: nothing found
}

// Loads a store item table and a product table through the real database. One product links to an
// item that exists and the other to an id that no record has, which gives each test both outcomes
// of resolving.
class ProductDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The database, texts and purchase counts are shared state, so they are emptied before the
        // new tables are written.
        GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        game::UiHelpers::ClearTexts();
        StoreItemDefinition::get_PurchaseCounts().clear();
        // The index names the tables and the documents that hold them; the two documents written
        // next have to match its entries.
        assets.WriteResource("GameData/DataAssetIndex",
                             DataAssetIndexDocument({{"StoreItems", "StoreItems"}, {"Products", "Products"}}));
        assets.WriteResource("GameData/StoreItems",
                             DataAssetDocument("StoreItemDefinition",
                                               {{{"id", "store_crate"}, {"kind", "6"}, {"title", "store.crate"}}}));
        assets.WriteResource("GameData/Products",
                             DataAssetDocument("ProductDefinition", {{{"productId", "com.marksman.crate"},
                                                                      {"secondText", "Best value"},
                                                                      {"storeItemId", "store_crate"},
                                                                      {"price", "2.5"}},
                                                                     {{"productId", "com.marksman.none"},
                                                                      {"storeItemId", "store_missing"}}}));
        // The order matters: the documents are written first, then the record of what was loaded
        // is dropped, and only then does the database read its tables.
        TempAssets::ForgetLoaded();
        GameDatabase::get_Instance().LoadAllTables();
    }
    void TearDown() override {
        StoreItemDefinition::get_PurchaseCounts().clear();
        game::UiHelpers::ClearTexts();
        GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
    }
    // Throws when the id is unknown, so a broken table ends the test with the id in the message
    // instead of a null dereference. The returned reference points into the database and must not
    // be used after ResetInstance.
    static ProductDefinition& Get(const char* id) {
        ProductDefinition* product = GameDatabase::get_Instance().GetProduct(id);
        if (product == nullptr) throw std::runtime_error(std::string("no product ") + id);
        return *product;
    }
    TempAssets assets;
};

TEST_F(ProductDatabaseTest, ResolveReportsWhetherTheStoreItemIsMissing) {
    ProductDefinition& crate = Get("com.marksman.crate");
    EXPECT_EQ(crate.get_SecondText(), "Best value");
    EXPECT_FLOAT_EQ(crate.GetPrice(), 2.5f);
    // The return value is true when the item is missing, so false is the successful outcome here
    // and in the tests below.
    EXPECT_FALSE(crate.ResolveStoreItem());
    ASSERT_NE(crate.get_StoreItem(), nullptr);
    EXPECT_EQ(crate.get_StoreItem()->get_Id(), "store_crate");
    EXPECT_TRUE(Get("com.marksman.none").ResolveStoreItem());
    EXPECT_EQ(Get("com.marksman.none").get_StoreItem(), nullptr);
}

TEST_F(ProductDatabaseTest, TitleIsTheStoreItemsTitle) {
    ProductDefinition& crate = Get("com.marksman.crate");
    ASSERT_FALSE(crate.ResolveStoreItem());
    // The text is registered after the link was resolved and is still found, so the title is
    // looked up by key when it is asked for and not stored on resolving.
    game::UiHelpers::SetText("store.crate", "Supply crate");
    EXPECT_EQ(crate.GetTitle(), "Supply crate");
    EXPECT_NE(crate.GetTitle(), ProductDefinition::kFallbackTitle);
}

TEST_F(ProductDatabaseTest, GrantCountsAPurchaseOfTheStoreItem) {
    ProductDefinition& crate = Get("com.marksman.crate");
    ASSERT_FALSE(crate.ResolveStoreItem());
    crate.GrantStoreItem();
    // The count is kept under the store item's id, not under the product's.
    EXPECT_EQ(StoreItemDefinition::GetPurchaseCount("store_crate"), 1);
}

TEST_F(ProductDatabaseTest, CloneOwnsACopyOfTheStoreItem) {
    ProductDefinition& crate = Get("com.marksman.crate");
    ASSERT_FALSE(crate.ResolveStoreItem());
    // Set before cloning, so that the copy can be shown to carry the platform price and currency
    // and not the authored 2.5.
    crate.SetStorePrice(1.99, "USD");
    std::shared_ptr<ProductDefinition> copy = crate.Clone();
    EXPECT_EQ(copy->get_ProductId(), crate.get_ProductId());
    EXPECT_FLOAT_EQ(copy->GetPrice(), 1.99f);
    EXPECT_EQ(copy->get_CurrencyCode(), "USD");
    ASSERT_NE(copy->get_StoreItem(), nullptr);
    // A different address with the same id proves a copy; a shared pointer to the original item
    // would fail here.
    EXPECT_NE(copy->get_StoreItem(), crate.get_StoreItem());
    EXPECT_EQ(copy->get_StoreItem()->get_Id(), "store_crate");
}

TEST_F(ProductDatabaseTest, ThePlatformsRecordGivesThePriceAndTheStoreItemsText) {
    ProductDefinition& crate = Get("com.marksman.crate");
    ASSERT_FALSE(crate.ResolveStoreItem());
    const std::string before = crate.get_StoreItem()->get_ProductText();
    // Until the platform reports the product, the extra object is the stored (empty) reference.
    const std::any storedExtra = crate.get_StoreItem()->get_ExtraObject();
    // The pointer form of any_cast returns null when the held type differs, so this line checks
    // the type and the next one checks that the stored pointer itself is null.
    ASSERT_NE(std::any_cast<engine::Object*>(&storedExtra), nullptr);
    EXPECT_EQ(std::any_cast<engine::Object*>(storedExtra), nullptr);
    game::StoreProduct record;
    record.ProductId = "com.marksman.crate";
    record.Title = "Supply crate (store)";
    record.Price = 0.99;
    record.CurrencyCode = "GBP";
    crate.ApplyPlatformProduct(record);
    EXPECT_DOUBLE_EQ(crate.GetPriceDecimal(), 0.99);
    EXPECT_EQ(crate.get_CurrencyCode(), "GBP");
    EXPECT_NE(before, record.Title);
    EXPECT_EQ(crate.get_StoreItem()->get_ProductText(), "Supply crate (store)");
    // The currency text the product keeps also becomes the store item's extra object.
    const std::any extra = crate.get_StoreItem()->get_ExtraObject();
    // The extra object changes its type as well as its value, from an object pointer to a string,
    // so a reader has to test the type before casting.
    ASSERT_NE(std::any_cast<std::string>(&extra), nullptr);
    EXPECT_EQ(std::any_cast<std::string>(extra), "GBP");

    // Without a linked store item only the price is taken.
    ProductDefinition& unlinked = Get("com.marksman.none");
    // The record carries the other product's id and its currency is still taken, so choosing the
    // right record for a product is up to the caller.
    unlinked.ApplyPlatformProduct(record);
    EXPECT_EQ(unlinked.get_CurrencyCode(), "GBP");
}

TEST_F(ProductDatabaseTest, PriceTextsKeepTheCharactersTheLabelsFontCanShow) {
    ProductDefinition& crate = Get("com.marksman.crate");
    ASSERT_FALSE(crate.ResolveStoreItem());
    // The link is needed in both directions for the item's own price text: the store item names
    // the product, and the controller lists that product below.
    SetRecordField(*crate.get_StoreItem(), "productId", std::string("com.marksman.crate"));
    engine::Engine world;
    game::StoreController::get_Instance()->set_Products({&crate});
    game::StoreController::get_Instance()->set_IsStoreReady(true);
    crate.SetStorePrice(1234.5, "EUR");
    DeviceLocaleScope english("iPhonePlayer", "English", "US");
    game::VromiFont digits("missing_font", false, false);
    digits.glyphs.clear();
    // Only the presence of a glyph matters for this test, so the entries stay empty. The comma, U
    // and R are left out on purpose.
    for (const char c : std::string("0123456789.E")) digits.glyphs[static_cast<std::uint16_t>(c)] = {};
    struct Case {
        const char* name;
        const game::VromiFont* font;
        const char* expected;
    };
    // Without a font the text stays whole. With the digits font, EUR1,234.50 loses U, R and the
    // comma and becomes E1234.50.
    const Case cases[] = {{"no font", nullptr, "EUR1,234.50"}, {"digits and E", &digits, "E1234.50"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(crate.GetPriceText(c.font), c.expected);
        EXPECT_EQ(crate.get_StoreItem()->GetPriceText(c.font), c.expected);
    }
    // The controller was given a pointer to a database record, so it is shut down before the
    // fixture resets the database.
    game::StoreController::Shutdown();
}

TEST(StoreItemReference, IsDoneWhenTheProfileReachedItsKeyInItsEvent) {
    auto reference = engine::ScriptableObject::CreateInstance<game::StoreItemReference>();
    reference->set_EventId("winter_hunt");
    reference->set_ProgressKey("stage_2");
    EXPECT_FALSE(reference->IsDone());  // no profile
    game::PlayerProfile profile;
    game::PlayerProfile::SetInstance(&profile);
    EXPECT_FALSE(reference->IsDone());
    // Each step gets one half right: first the event with another key, then the key in another
    // event. Only the pair together counts as done.
    profile.AddScheduledEventProgress("winter_hunt", "stage_1");
    EXPECT_FALSE(reference->IsDone());
    profile.AddScheduledEventProgress("autumn_hunt", "stage_2");
    EXPECT_FALSE(reference->IsDone());
    // Cleared just before the last entry, so the dirty flag seen afterwards must come from adding
    // that progress.
    profile.set_IsDirty(false);
    profile.AddScheduledEventProgress("winter_hunt", "stage_2");
    EXPECT_TRUE(profile.get_IsDirty());
    EXPECT_TRUE(reference->IsDone());
    // The static instance points at a local variable, so it has to be cleared before the profile
    // goes out of scope.
    game::PlayerProfile::SetInstance(nullptr);
}

TEST_F(ProductDatabaseTest, StoreItemReferenceFindsItsItemCaseSensitively) {
    // The id is compared exactly as written, and an empty id finds nothing.
    const struct {
        const char* id;
        bool found;
    } cases[] = {{"store_crate", true}, {"STORE_CRATE", false}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto reference = engine::ScriptableObject::CreateInstance<game::StoreItemReference>();
        reference->set_StoreItemId(c.id);
        EXPECT_EQ(reference->GetStoreItem() != nullptr, c.found);
    }
    // No store item id is set on this one: the title comes from its own key, and -1 is the value
    // of a reference nobody has filled in.
    game::StoreItemReference reference;
    EXPECT_EQ(reference.get_Value(), -1);
    reference.set_TitleKey("store.crate");
    game::UiHelpers::SetText("store.crate", "Supply crate");
    EXPECT_EQ(reference.GetTitle(), "Supply crate");
}

}  // namespace
