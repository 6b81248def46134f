/*
 * Checks where ItemLinkRouter sends the player for each sort of store item, by recording the
 * actions it dispatches instead of letting screens open. The fixture loads small tables in which
 * some items have a destination and others lack one, and installs a global handler that keeps each
 * action's name and data. The tests compare the names first, then unpack the data of the second
 * action. The remaining tests cover a missing database, a missing layout manager and a layout with
 * no entries.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "app/MenuLayoutManager.h"
#include "engine/GameObject.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/StoreItemDefinition.h"
#include "profile/PlayerProfile.h"
#include "screens/ItemLinkRouter.h"
#include "screens/StoreDataFixture.h"
#include "store/StoreActionHandler.h"
#include "store/UiActionOptions.h"
#include "vromi/VromiActionDispatch.h"

namespace {

using game::ItemLinkRouter;

struct Sent {
    std::string name;
    std::any data;
};

// A rifle whose class names a weapon listing and a bow whose class names none;
// goals with and without a location; gems listed in two groups (the first
// listing hidden by its sale requirement) and coins listed only hidden.
class ItemLinkRouterTest : public StoreDataFixture {
protected:
    void SetUp() override {
        StoreDataFixture::SetUp();
        LoadTables(
            {{"Items", "ItemDefinition", {{{"id", "coins"}}, {{"id", "gems"}}}},
             {"Weapons", "WeaponDefinition", {{{"id", "rifle"}, {"weaponClass", "1"}}, {{"id", "bow"}, {"weaponClass", "4"}}}},
             {"Goals", "GoalDefinition", {{{"id", "goal_forest"}, {"groupId", "Forest"}}, {{"id", "goal_nowhere"}}}},
             {"StoreItems",
              "StoreItemDefinition",
              {{{"id", "rifle"}, {"kind", "1"}, {"contentId", "rifle"}},
               {{"id", "bow"}, {"kind", "1"}, {"contentId", "bow"}},
               {{"id", "weaponless"}, {"kind", "1"}, {"contentId", "none"}},
               {{"id", "goal_forest"}, {"kind", "5"}, {"contentId", "goal_forest"}},
               {{"id", "goal_nowhere"}, {"kind", "5"}, {"contentId", "goal_nowhere"}},
               {{"id", "gems"}, {"kind", "3"}, {"contentId", "gems"}, {"count", "10"}},
               {{"id", "coins"}, {"kind", "3"}, {"contentId", "coins"}, {"count", "10"}}}},
             {"StoreListings",
              "StoreListingDefinition",
              {{{"id", "Rifle"}, {"groupKeys", "weapons"}, {"storeItemId", "rifle"}},
               {{"id", "gems_hidden"}, {"groupKeys", "store_a"}, {"storeItemId", "gems"}, {"saleRequired", "true"}},
               {{"id", "gems_shown"}, {"groupKeys", "store_b"}, {"storeItemId", "gems"}},
               {{"id", "coins_hidden"}, {"groupKeys", "store_a"}, {"storeItemId", "coins"}, {"saleRequired", "true"}}}}});
        game::VromiActionDispatch::set_GlobalHandler(
            [this](const std::string& action, engine::GameObject*, const std::any& data) {
                // Stores its own copy of the data, so a test can still unpack it after the
                // dispatch has returned.
                given.push_back({action, data});
                return true;
            });
    }
    // std::any has no equality operator, so names are compared as a list and the data is checked
    // separately by type.
    [[nodiscard]] std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Sent& s : given) names.push_back(s.name);
        return names;
    }
    // An empty id stands for no item at all, which lets the table below pass a null item to the
    // router.
    static game::StoreItemDefinition* Item(const std::string& id) {
        return id.empty() ? nullptr : game::GameDatabase::get_Instance().GetStoreItem(id);
    }

    std::vector<Sent> given;
};

TEST_F(ItemLinkRouterTest, EachItemLeadsWhereItIsShownOrNowhere) {
    // Rows with an empty list expect complete silence: not even HideOverlays may be sent when the
    // item turns out to lead nowhere.
    const struct {
        const char* name;
        const char* itemId;
        bool fromSaleOffer;
        std::vector<std::string> actions;
    } cases[] = {
        {"no item", "", false, {}},
        {"a goal leads to its location", "goal_forest", false, {"HideOverlays", "HideOverlays"}},
        {"a goal without a location", "goal_nowhere", false, {}},
        {"a weapon to its purchase screen", "rifle", false, {"HideOverlays", "OpenWeaponScreen"}},
        {"a weapon from a sale offer", "rifle", true, {"HideOverlays", "OpenWeaponScreen"}},
        {"a weapon whose class names no listing", "bow", false, {}},
        {"a weapon item without a weapon", "weaponless", false, {}},
        {"a wallet item to its first visible listing's group", "gems", true, {"HideOverlays", "OpenStoreListingGroup"}},
        {"an item listed only hidden", "coins", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        given.clear();
        // The one flag fills both arguments, which is why FlagThree and FlagFour are expected to
        // match it below.
        ItemLinkRouter::OpenItem(Item(c.itemId), c.fromSaleOffer, c.fromSaleOffer);
        // Has to be an ASSERT, because the code below reads the second entry and relies on the
        // count being right.
        ASSERT_EQ(Names(), c.actions);
        if (c.actions.size() < 2) continue;
        const std::any& data = given[1].data;
        // The goal row also gets this far, but its second action is HideOverlays, so neither
        // branch applies and its data is not examined.
        if (c.actions[1] == ItemLinkRouter::OpenWeaponScreenAction) {
            const auto& options = std::any_cast<const game::UiActionOptions&>(data);
            // The two keys differ in case on purpose: "Rifle" is the listing id found from weapon
            // class 1, while "rifle" is the weapon's own id. Swapping them would fail here.
            EXPECT_EQ(options.TargetKey, std::optional<std::string>("Rifle"));
            EXPECT_EQ(options.WeaponId, "rifle");
            EXPECT_EQ(options.FlagThree, c.fromSaleOffer);
            EXPECT_EQ(options.FlagFour, c.fromSaleOffer);
            EXPECT_FALSE(options.FlagOne);
        } else if (c.actions[1] == ItemLinkRouter::OpenStoreListingGroupAction) {
            // any_cast needs the exact stored type, so the data must be a shared_ptr to
            // ItemLinkData; anything else throws and fails the test.
            const auto& link = std::any_cast<const std::shared_ptr<game::ItemLinkData>&>(data);
            // The gems are listed first in store_a, but that listing requires a sale, so store_b
            // shows that the search went past it.
            EXPECT_EQ(link->get_GroupKey(), "store_b");
            EXPECT_EQ(link->get_Item(), Item(c.itemId));
            EXPECT_EQ(link->get_FromSaleOffer(), c.fromSaleOffer);
        }
    }
}

// The layout call comes first, while the database is still loaded, so its silence can only be due
// to the missing manager. The item is also looked up before the reset, since Item reads from that
// database.
TEST_F(ItemLinkRouterTest, WithoutADatabaseOrALayoutManagerNothingIsSent) {
    game::StoreItemDefinition* rifle = Item("rifle");
    ItemLinkRouter::OpenMenuLayout();
    EXPECT_TRUE(given.empty()) << "no menu layout manager";
    game::GameDatabase::ResetInstance();
    ItemLinkRouter::OpenItem(rifle, false, false);
    EXPECT_TRUE(given.empty()) << "no game database";
}

TEST_F(ItemLinkRouterTest, AMenuLayoutWithoutEntriesOpensNothing) {
    auto* layout = engine::GameObject::Create("Layout")->AddComponent<game::MenuLayoutManager>();
    // Confirms the premise, so that the silence below is tied to a manager that exists but has no
    // entries, unlike the previous test where there is none.
    ASSERT_FALSE(layout->get_HasEntries());
    ItemLinkRouter::OpenMenuLayout();
    EXPECT_TRUE(given.empty());
}

}  // namespace
