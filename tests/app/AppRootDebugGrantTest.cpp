/*
 * Checks that the debug grant turns a float into the id of a store item and grants that item. The
 * two items add different numbers of coins, so the change in the balance tells which one was
 * granted; the handler is called directly and then through its registered option.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/AppRoot.h"
#include "common/DebugPageFixture.h"
#include "gamedata/StoreItemDefinition.h"

namespace {

using game::AppRoot;

// Two debug store items that add coins, and the player's profile.
class AppRootDebugGrantTest : public DebugPageFixture {
protected:
    void SetUp() override {
        DebugPageFixture::SetUp();
        LoadTables({{"Items", "ItemDefinition", {{{"id", "coins"}}}},
                    {"StoreItems",
                     "StoreItemDefinition",
                     {{{"id", "debug_item_0"}, {"kind", "3"}, {"contentId", "coins"}, {"count", "10"}},
                      {{"id", "debug_item_1"}, {"kind", "3"}, {"contentId", "coins"}, {"count", "250"}}}}});
    }
    void TearDown() override {
        // The purchase counts are static and would carry over into the next test.
        game::StoreItemDefinition::get_PurchaseCounts().clear();
        DebugPageFixture::TearDown();
    }
    std::int64_t Coins() { return profile.get_Wallet().GetBalance("coins"); }
};

TEST_F(AppRootDebugGrantTest, TheGrantOptionGrantsTheStoreItemNamedByTheWholePartOfItsValue) {
    struct Case {
        float value;
        std::int64_t added;
    };
    // 1.9 is cut to 1 and adds 250, 0.5 is cut to 0 and adds 10. 2.0 names an item that the table
    // does not hold, so nothing is added.
    const Case cases[] = {{1.9f, 250}, {0.5f, 10}, {1.0f, 250}, {2.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::int64_t before = Coins();
        AppRoot::DebugGrantStoreItem(c.value);
        EXPECT_EQ(Coins() - before, c.added);
    }
    // Two of the four values, 1.9 and 1.0, named this item.
    EXPECT_EQ(game::StoreItemDefinition::get_PurchaseCounts()["debug_item_1"], 2);

    // The registered option reaches the same handler with the value it is given.
    const std::int64_t before = Coins();
    AppRoot::GetDebugOption(16).SetValue(1.5f);
    EXPECT_EQ(Coins() - before, 250);
    AppRoot::GetDebugOption(16).SetValue(0.0f);
    // Still measured from the same start: 250 + 10 = 260.
    EXPECT_EQ(Coins() - before, 260);
}

TEST_F(AppRootDebugGrantTest, WithoutGameDataTheGrantDoesNothing) {
    game::GameDatabase::ResetInstance();
    AppRoot::DebugGrantStoreItem(1.0f);
    // The grant must not create the database just by asking for it.
    EXPECT_FALSE(game::GameDatabase::get_Exists());
    EXPECT_EQ(Coins(), 0);
}

}  // namespace
