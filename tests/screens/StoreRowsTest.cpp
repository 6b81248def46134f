/*
 * Checks how store rows turn a store item or listing into texts, buttons, switched objects, icons
 * and banners. A test builds a row by hand or from a prefab written as JSON, fills the widget
 * fields of its data, binds a record with SetItem and reads the widgets back. Records come from
 * tables loaded in SetUp and are looked up by id, so a test that edits a record edits what later
 * lookups return. Binding one row twice stands for a list reusing it: state left by the first bind
 * must not show after the second.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/ScriptableObject.h"
#include "engine/Transform.h"
#include "common/DeviceLocaleScope.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/ProductDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreListingDefinition.h"
#include "screens/StoreDataFixture.h"
#include "screens/BankListItem.h"
#include "screens/CurrencyListItem.h"
#include "screens/ProductDataListItem.h"
#include "services/StoreController.h"
#include "store/CountLabels.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiFont.h"
#include "vromi/VromiText.h"

namespace {

using game::StoreItemDefinition;
using game::StoreItemRowData;

// Wallet items of coins and gems (gems with an icon), a rifle, and store
// items of each kind: a bundle, a rifle with a platform product, a gem pack
// a gem pack with a bonus figure and a gem pack sold on the platform store;
// listings of the pack and of a group.
class StoreRowsTest : public StoreDataFixture {
protected:
    void SetUp() override {
        StoreDataFixture::SetUp();
        // Each table is given as its name, its record type and its rows, and a row is a list of
        // field names with text values. The tests' expected values come from here: gems_small has
        // count 250 and a cost of 40 coins, which become "250 gems" and "@40coins". Fields left
        // out matter as well: gems_bonus has no badge key, group_offers has no textKey2 and the
        // group listings have no storeItemId.
        LoadTables(
            {{"Items", "ItemDefinition", {{{"id", "coins"}}, {{"id", "gems"}, {"itemTextKey", "Icons/Gems"}}}},
             {"Weapons", "WeaponDefinition", {{{"id", "rifle"}, {"weaponClass", "1"}}}},
             {"StoreItems",
              "StoreItemDefinition",
              {{{"id", "bundle"}, {"kind", "2"}, {"bundleItemIds", "gems_small"}, {"count", "3"},
                {"legacyCostId1", "coins"}, {"legacyCostCount1", "50"}, {"captionKey", "caption_bundle"}},
               {{"id", "rifle"}, {"kind", "1"}, {"contentId", "rifle"}, {"productId", "com.test.rifle"}},
               {{"id", "gems_small"}, {"kind", "3"}, {"contentId", "gems"}, {"count", "250"},
                {"legacyCostId1", "coins"}, {"legacyCostCount1", "40"}, {"badgeKey", "badge_hot"}},
               {{"id", "gems_bonus"}, {"kind", "3"}, {"contentId", "gems"}, {"count", "300"},
                {"bonusDisplayCount", "50"}, {"legacyCostId1", "coins"}, {"legacyCostCount1", "60"}},
               {{"id", "gems_store"}, {"kind", "3"}, {"contentId", "gems"}, {"count", "900"},
                {"productId", "com.test.gems"}}}},
             {"StoreListings",
              "StoreListingDefinition",
              {{{"id", "row_gems"}, {"groupKeys", "store_main"}, {"storeItemId", "gems_small"}},
               {{"id", "group_offers"}, {"groupKeys", "store_main"}, {"textKey1", "offers_title"},
                {"bannerTextKey", "offers_banner"}},
               {{"id", "group_sale"}, {"groupKeys", "store_other"}, {"textKey1", "sale_title"},
                {"textKey2", "sale_subtitle"}}}}});
    }
    // Looks the record up again on each call and hands out the database's own pointer, not a copy.
    // A change made through it, such as set_Count, is therefore seen by the next Item call with
    // the same id, and pointers of two calls can be compared for identity.
    static StoreItemDefinition* Item(const char* id) { return game::GameDatabase::get_Instance().GetStoreItem(id); }
    static game::StoreListingDefinition* Listing(const char* id) {
        return game::GameDatabase::get_Instance().GetStoreListing(id);
    }
    // Puts one new component on a game object of its own and returns the component. The name goes
    // to the object alone; the row finds the widget through the field it is assigned to.
    template <class T>
    static T* Widget(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }
    // A row with every text and group it shows by kind.
    game::CurrencyListItem* MakeRow() {
        // The row is bare until its data is filled, and the data must be filled before SetItem,
        // which writes into these widgets. The count pair, the icon anchor and the selection
        // object stay unset here; the tests that need them add them.
        auto* row = engine::GameObject::Create("Row")->AddComponent<game::CurrencyListItem>();
        StoreItemRowData& data = row->get_Data();
        data.nameText = Widget<game::VromiText>("Name");
        data.countText = Widget<game::VromiText>("Count");
        data.priceText = Widget<game::VromiText>("Price");
        data.nonWeaponGroup = engine::GameObject::Create("NonWeapon");
        data.nonBundleGroup = engine::GameObject::Create("NonBundle");
        data.buyButton = Widget<game::VromiButton>("Buy");
        data.secondBuyButton = Widget<game::VromiButton>("BuyToo");
        // Caption and badge are held as game objects, because the row switches the whole object on
        // or off. A test that wants the text has to get the VromiText component from the object.
        data.captionObject = Widget<game::VromiText>("Caption")->get_gameObject();
        data.badgeObject = Widget<game::VromiText>("Badge")->get_gameObject();
        // The two action lists differ, so the actions found on the buy button tell which way the
        // row took: opening the bundle or buying the item.
        data.bundleActions = {"OpenBundle"};
        data.buyActions = {"StoreBuyItem"};
        return row;
    }
};

TEST_F(StoreRowsTest, RowsShowTheirItemByKind) {
    // Each case is one item under two row settings with all that the row should show. A price in
    // square brackets is a text key, while "@50coins" is built from the item's cost of 50 coins.
    // The bundle appears twice, since bundlesBuyable alone turns its empty count and key price
    // into "3" and "@50coins". The rifle has a platform product and expects no click actions at
    // all.
    const struct {
        const char* name;
        const char* itemId;
        bool bundlesBuyable;
        bool appendCurrency;
        const char* count;
        const char* price;
        std::vector<std::string> actions;
        bool nonWeaponGroup;
        bool nonBundleGroup;
        bool caption;
    } cases[] = {
        {"a bundle while bundles are not buyable", "bundle", false, false, "", "[store_bundle_price]", {"OpenBundle"},
         false, false, false},
        {"a buyable bundle is priced as any item", "bundle", true, false, "3", "@50coins", {"StoreBuyItem"}, false,
         false, false},
        {"a weapon with a platform product", "rifle", false, false, "", "[store_weapon_price]", {}, false, true, false},
        {"a wallet item with its currency", "gems_small", false, true, "250 gems", "@40coins", {"StoreBuyItem"}, true,
         true, false},
    };
    // A fresh row is made for each case, so nothing shown by one kind of item can carry over into
    // the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game::CurrencyListItem* row = MakeRow();
        StoreItemRowData& data = row->get_Data();
        // Both settings have to be in place before SetItem, because the count, the price and the
        // actions are worked out during the bind.
        data.bundlesBuyable = c.bundlesBuyable;
        data.appendCurrency = c.appendCurrency;
        row->SetItem(std::any(Item(c.itemId)));
        EXPECT_EQ(data.countText->get_Text(), c.count);
        EXPECT_EQ(data.buyButton->clickActions, c.actions);
        EXPECT_EQ(data.nonWeaponGroup->get_activeSelf(), c.nonWeaponGroup);
        EXPECT_EQ(data.nonBundleGroup->get_activeSelf(), c.nonBundleGroup);
        EXPECT_EQ(data.captionObject->get_activeSelf(), c.caption) << "a bundle never shows its caption";
        EXPECT_EQ(data.priceText->get_Text(), c.price);
        // The first call fetches the getter and the second pair of brackets runs it. The any_cast
        // needs the exact type StoreItemDefinition*, so a getter that answered with another type
        // would throw here instead of comparing unequal. Both buy buttons must answer with the
        // same item.
        EXPECT_EQ(std::any_cast<StoreItemDefinition*>(data.buyButton->get_ActionDataGetter()()), Item(c.itemId));
        EXPECT_EQ(std::any_cast<StoreItemDefinition*>(data.secondBuyButton->get_ActionDataGetter()()), Item(c.itemId));
    }
}

TEST_F(StoreRowsTest, RowsMadeFromPrefabsGetTheirWidgets) {
    // A ref names the id of a component, not of the object that holds it: nameText points to 13,
    // the VromiText on object 12. Plain values such as appendCurrency and buyActions are set from
    // the same fields block. One prefab holds all three row types, so a single load covers how
    // each of them reads its fields.
    assets.Write("Resources/UI/TestStoreRows.prefab.json", R"({"objects": [{"id": 1, "name": "Rows", "active": true,
  "components": [], "children": [
    {"id": 10, "name": "ItemRow", "active": true, "components": [{"id": 11, "type": "CurrencyListItem",
      "fields": {"nameText": {"ref": 13}, "countText": {"ref": 15}, "buyButton": {"ref": 17}, "buyActions": ["StoreBuyItem"],
                 "appendCurrency": true, "selectionEnabled": false}}],
     "children": [{"id": 12, "name": "Name", "active": true, "components": [{"id": 13, "type": "VromiText"}]},
                  {"id": 14, "name": "Count", "active": true, "components": [{"id": 15, "type": "VromiText"}]},
                  {"id": 16, "name": "Buy", "active": true, "components": [{"id": 17, "type": "VromiButton"}]}]},
    {"id": 20, "name": "GroupRow", "active": true, "components": [{"id": 21, "type": "BankListItem",
      "fields": {"titleText": {"ref": 23}, "openButton": {"ref": 25}}}],
     "children": [{"id": 22, "name": "Title", "active": true, "components": [{"id": 23, "type": "VromiText"}]},
                  {"id": 24, "name": "Open", "active": true, "components": [{"id": 25, "type": "VromiButton"}]}]},
    {"id": 30, "name": "Tile", "active": true, "components": [{"id": 31, "type": "ProductDataListItem",
      "fields": {"countText": {"ref": 33}}}],
     "children": [{"id": 32, "name": "Count", "active": true, "components": [{"id": 33, "type": "VromiText"}]}]}]}]})");
    // The prefab file is written after the fixture's set-up, so what was loaded earlier is
    // forgotten before Load asks for the new path. The load path leaves out the Resources folder
    // and the file endings.
    TempAssets::ForgetLoaded();
    auto* prefab = engine::Resources::Load<engine::GameObject>("UI/TestStoreRows");
    ASSERT_NE(prefab, nullptr);
    // Instantiate returns the base type, so the copy is cast back, and the assert stops the test
    // before a null is used. The rows are then taken from the copy, whose fields must point to
    // widgets that can be written to.
    auto* rows = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
    ASSERT_NE(rows, nullptr);
    auto* itemRow = rows->get_transform()->Find("ItemRow")->get_gameObject()->GetComponent<game::CurrencyListItem>();
    // The text "250 gems" proves two things at once: countText was resolved to a widget, and
    // appendCurrency was read as true. Without that setting the count would be "250", as the tile
    // below shows.
    itemRow->SetItem(std::any(Item("gems_small")));
    EXPECT_EQ(itemRow->get_Data().countText->get_Text(), "250 gems");
    EXPECT_EQ(itemRow->get_Data().buyButton->clickActions, std::vector<std::string>{"StoreBuyItem"});
    EXPECT_FALSE(itemRow->get_Data().get_SelectionEnabled()) << "the prefab switches the selection off";

    auto* groupRow = rows->get_transform()->Find("GroupRow")->get_gameObject()->GetComponent<game::BankListItem>();
    // Both widgets are asserted first, because the checks after the bind go through openButton and
    // would otherwise use a null pointer.
    ASSERT_NE(groupRow->get_Data().titleText.get(), nullptr);
    ASSERT_NE(groupRow->get_Data().openButton.get(), nullptr);
    groupRow->SetItem(std::any(Listing("group_offers")));
    EXPECT_NE(groupRow->get_Data().openButton->get_ActionDataGetter(), nullptr);

    // The tile binds the same item as the item row but writes the bare number, without the
    // currency.
    auto* tile = rows->get_transform()->Find("Tile")->get_gameObject()->GetComponent<game::ProductDataListItem>();
    tile->SetItem(std::any(Item("gems_small")));
    EXPECT_EQ(tile->get_Data().countText->get_Text(), "250");
}

TEST_F(StoreRowsTest, APlatformPriceKeepsOnlyWhatThePriceFontCanShow) {
    // The controller is given a raw pointer to this product, so this variable has to live for as
    // long as the controller lists it. That is why the list is emptied at the end of the test.
    auto product = engine::ScriptableObject::CreateInstance<game::ProductDefinition>();
    product->set_ProductId("com.test.gems");
    product->SetStorePrice(1234.5, "EUR");
    ASSERT_NE(game::StoreController::get_Instance(), nullptr);
    game::StoreController::get_Instance()->set_Products({product.get()});
    // A product alone is not enough for the row to show a platform price: the test sets both the
    // product list and the ready flag before it binds.
    game::StoreController::get_Instance()->set_IsStoreReady(true);  // the store has answered
    // The locale fixes how the amount is written: 1234.5 becomes "1,234.50" with a comma for
    // thousands and a point for decimals. The scope lasts to the end of the test and so covers
    // both cases.
    const DeviceLocaleScope english("iPhonePlayer", "English", "US");
    auto digits = std::make_shared<game::VromiFont>("missing_font", false, false);
    // The glyph table is filled by hand, so the font can show exactly the characters listed in the
    // loop. The entries are empty because it is enough here that a character has one.
    digits->glyphs.clear();
    for (const char c : std::string("0123456789.E")) digits->glyphs[static_cast<std::uint16_t>(c)] = {};
    digits->baseline = 10.0f;

    struct Case {
        const char* name;
        std::shared_ptr<game::VromiFont> font;
        const char* price;
    };
    // Without a font nothing is dropped and the full "EUR1,234.50" stays. With the second font U,
    // R and the comma have no glyph, which leaves "E1234.50".
    const Case cases[] = {{"a label without a font", nullptr, "EUR1,234.50"},
                          {"a font of digits, point and E", digits, "E1234.50"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::CurrencyListItem* row = MakeRow();
        // The font is set before the bind, since the text is cut down to the font's characters
        // when the price is written.
        row->get_Data().priceText->set_Font(c.font);
        row->SetItem(std::any(Item("gems_store")));
        EXPECT_EQ(row->get_Data().priceText->get_Text(), c.price);
    }
    // The controller is reached through a shared instance, so its products and ready flag are put
    // back before the product goes away. A failed EXPECT does not leave the test early, so these
    // lines run after one as well.
    game::StoreController::get_Instance()->set_Products({});
    game::StoreController::get_Instance()->set_IsStoreReady(false);
}

TEST_F(StoreRowsTest, CountsAreWrittenInTheDevicesCulture) {
    // The table's count of 250 would look the same in all three cultures. With 12500 the thousands
    // separator appears, and the change holds for every later Item call in this test.
    Item("gems_small")->set_Count(12500);
    const struct {
        const char* language;
        const char* country;
        const char* count;
    } cases[] = {{"English", "US", "12,500"}, {"German", "DE", "12.500"}, {"French", "FR", "12 500"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.country);
        // The scope is opened before the row is bound and closes at the end of each pass, so one
        // country's format does not reach the next case.
        const DeviceLocaleScope device("IPhonePlayer", c.language, c.country);
        game::CurrencyListItem* row = MakeRow();
        row->SetItem(std::any(Item("gems_small")));
        EXPECT_EQ(row->get_Data().countText->get_Text(), c.count);
        // The tile is a type of its own with its own count label, so its number format is checked
        // next to the row's.
        auto* tile = engine::GameObject::Create("Tile")->AddComponent<game::ProductDataListItem>();
        tile->get_Data().countText = Widget<game::VromiText>("TileCount");
        tile->SetItem(std::any(Item("gems_small")));
        EXPECT_EQ(tile->get_Data().countText->get_Text(), c.count);
    }
}

TEST_F(StoreRowsTest, ABadgeShowsOnlyWhenTheItemHasOne) {
    game::CurrencyListItem* row = MakeRow();
    StoreItemRowData& data = row->get_Data();
    row->SetItem(std::any(Item("gems_small")));
    // The badge must be showing after the first bind. Otherwise the check at the end could pass
    // without the second bind having switched anything off.
    ASSERT_TRUE(data.badgeObject->get_activeSelf());
    EXPECT_EQ(data.badgeObject->GetComponent<game::VromiText>()->get_Text(), "[badge_hot]");
    // The table gives gems_bonus no badge key, and here its badge is set to an empty text. The row
    // has to treat that as nothing to show and hide the object that gems_small left switched on.
    Item("gems_bonus")->SetBadge("");
    row->SetItem(std::any(Item("gems_bonus")));
    EXPECT_FALSE(data.badgeObject->get_activeSelf()) << "a set empty badge wins over none";
}

TEST_F(StoreRowsTest, ABonusFigureShowsThePairInsteadOfTheCount) {
    game::CurrencyListItem* row = MakeRow();
    StoreItemRowData& data = row->get_Data();
    // MakeRow gives no pair, so in the other tests the count goes to countText. With a pair
    // present, an item with a bonus figure uses it in place of that label.
    auto* pair = engine::GameObject::Create("Pair")->AddComponent<game::LocalizedLabelPair>();
    pair->firstLabel = Widget<game::VromiText>("Bonus");
    pair->secondLabel = Widget<game::VromiText>("Amount");
    data.countPair = pair;
    row->SetItem(std::any(Item("gems_bonus")));
    EXPECT_TRUE(pair->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(data.countText->get_gameObject()->get_activeSelf());
    // The first label takes bonusDisplayCount and the second the item's count, 50 and 300 for
    // gems_bonus. The two are written side by side and not added up.
    EXPECT_EQ(pair->firstLabel->get_Text(), "50");
    EXPECT_EQ(pair->secondLabel->get_Text(), "300");

    // Binding an item without a bonus to the same row has to undo both switches: the pair goes off
    // and the single count label comes back on.
    row->SetItem(std::any(Item("gems_small")));
    EXPECT_FALSE(pair->get_gameObject()->get_activeSelf()) << "no bonus figure, no pair";
    EXPECT_TRUE(data.countText->get_gameObject()->get_activeSelf());
}

TEST_F(StoreRowsTest, AListingOfAStoreItemShowsItsItem) {
    game::CurrencyListItem* row = MakeRow();
    // The listing names gems_small in its storeItemId. The row resolves that to the item and also
    // keeps the listing itself, so both can be asked for afterwards.
    row->SetItem(std::any(Listing("row_gems")));
    EXPECT_EQ(row->get_Data().get_Item(), Item("gems_small"));
    EXPECT_EQ(row->get_Data().get_PlayTimeListing(), Listing("row_gems"));

    // Anything else leaves the buttons answering no item.
    row->SetItem(std::any(std::string("gems_small")));
    // The bound value is a string that happens to be a valid item id, yet it is not looked up. The
    // getter is still there and returns a null pointer of the item type; an empty std::any would
    // make this cast throw.
    EXPECT_EQ(std::any_cast<StoreItemDefinition*>(row->get_Data().buyButton->get_ActionDataGetter()()), nullptr);
}

TEST_F(StoreRowsTest, AnIconOfAnEarlierBindIsDestroyedWhenItArrives) {
    game::CurrencyListItem* row = MakeRow();
    StoreItemRowData& data = row->get_Data();
    engine::GameObject* anchor = engine::GameObject::Create("Anchor");
    data.iconAnchor = anchor->get_transform();
    std::vector<std::function<void(engine::GameObject*)>> pending;
    // The requester keeps the delivery instead of making it, so the test decides when and in which
    // order icons arrive. Returning true tells the row that the request was taken.
    data.assetRequester = [&](StoreItemDefinition&, std::function<void(engine::GameObject*)> delivered,
                              engine::GameObject* parent) {
        // The callback and the parent are captured by value because the call that passed them has
        // ended by the time this runs. The icon is put under its parent before the row hears of
        // it, so a late icon would stay there unless the row destroys it.
        pending.push_back([delivered, parent](engine::GameObject* icon) {
            icon->get_transform()->SetParent(parent->get_transform());
            delivered(icon);
        });
        return true;
    };
    row->SetItem(std::any(Item("gems_small")));
    row->SetItem(std::any(Item("gems_bonus")));  // the list recycled the row before the first icon came
    ASSERT_EQ(pending.size(), 2u);
    engine::GameObject* early = engine::GameObject::Create("EarlyIcon");
    // The Ref reads as null once its object is destroyed, which lets the test ask about the early
    // icon without touching a dead pointer.
    const engine::Ref<engine::GameObject> earlyHeld(early);
    engine::GameObject* late = engine::GameObject::Create("LateIcon");
    // The answers come in reverse: the icon of the second bind first, then that of the first. The
    // older one must not take the place of the one already shown.
    pending[1](late);
    pending[0](early);
    EXPECT_EQ(data.get_LoadedAsset(), late);
    // The world is stepped before anything is counted, so that a destroy left to the end of the
    // frame has taken place.
    world->Step();
    EXPECT_EQ(anchor->get_transform()->get_childCount(), 1);
    EXPECT_EQ(earlyHeld.get(), nullptr) << "the stale icon is destroyed";
}

TEST_F(StoreRowsTest, TheListingRowShowsOnlyGroupLinks) {
    auto* row = engine::GameObject::Create("Bank")->AddComponent<game::BankListItem>();
    game::ListingGroupData& data = row->get_Data();
    data.titleText = Widget<game::VromiText>("Title");
    data.subtitleText = Widget<game::VromiText>("Subtitle");
    data.openButton = Widget<game::VromiButton>("Open");
    data.bannerAnchor = engine::GameObject::Create("BannerAnchor")->get_transform();
    std::vector<std::string> loads;
    std::vector<std::function<void(engine::GameObject*)>> pending;
    // Each request is recorded with its path and its callback and nothing is delivered yet. The
    // list of paths shows whether a bind asked for a banner at all.
    data.bannerLoader = [&](const std::string& path, std::function<void(engine::GameObject*)> delivered,
                            engine::GameObject*) {
        loads.push_back(path);
        pending.push_back(std::move(delivered));
        return true;
    };

    // This listing has a storeItemId, which makes it a link to an item and not to a group. The row
    // then stays empty: no load, no getter on the button and no current record.
    row->SetItem(std::any(Listing("row_gems")));
    EXPECT_TRUE(loads.empty()) << "a listing of a store item is not this row's";
    EXPECT_FALSE(data.openButton->get_ActionDataGetter());
    EXPECT_EQ(data.get_CurrentItem(), nullptr);

    row->SetItem(std::any(Listing("group_offers")));
    EXPECT_EQ(data.get_CurrentItem(), Listing("group_offers")) << "the listing is the record the row shows";
    EXPECT_EQ(data.get_PlayTimeListing(), Listing("group_offers"));
    EXPECT_EQ(data.titleText->get_Text(), "[offers_title]");
    EXPECT_FALSE(data.subtitleText->get_gameObject()->get_activeSelf()) << "no subtitle key";
    EXPECT_EQ(std::any_cast<game::StoreListingDefinition*>(data.openButton->get_ActionDataGetter()()),
              Listing("group_offers"));
    // The loader is handed the text found for bannerTextKey, not the key itself, hence the square
    // brackets.
    EXPECT_EQ(loads, std::vector<std::string>{"[offers_banner]"});

    // Binding the same listing again starts a second request. The first one becomes stale although
    // both ask for the same banner, so comparing listings would not be enough to tell them apart.
    row->SetItem(std::any(Listing("group_offers")));
    ASSERT_EQ(pending.size(), 2u);
    engine::GameObject* stale = engine::GameObject::Create("StaleBanner");
    const engine::Ref<engine::GameObject> staleHeld(stale);
    engine::GameObject* fresh = engine::GameObject::Create("Banner");
    // Here the stale banner arrives first, the opposite order to the icon test. It must be
    // destroyed even though no newer banner is in place yet.
    pending[0](stale);
    pending[1](fresh);
    world->Step();
    EXPECT_EQ(data.get_BannerObject(), fresh);
    EXPECT_EQ(staleHeld.get(), nullptr);
}

// A reused listing row whose earlier listing had no subtitle shows the next listing's subtitle:
// the subtitle's object is switched on again with its text.
TEST_F(StoreRowsTest, AReusedListingRowShowsTheSubtitleItHidEarlier) {
    auto* row = engine::GameObject::Create("Bank")->AddComponent<game::BankListItem>();
    game::ListingGroupData& data = row->get_Data();
    data.titleText = Widget<game::VromiText>("Title");
    data.subtitleText = Widget<game::VromiText>("Subtitle");
    row->SetItem(std::any(Listing("group_offers")));
    // This has to hold first, or the test would not show that the second bind switches the object
    // back on.
    ASSERT_FALSE(data.subtitleText->get_gameObject()->get_activeSelf());
    row->SetItem(std::any(Listing("group_sale")));
    EXPECT_TRUE(data.subtitleText->get_gameObject()->get_activeSelf());
    EXPECT_EQ(data.subtitleText->get_Text(), "[sale_subtitle]");
    EXPECT_EQ(data.titleText->get_Text(), "[sale_title]");
}

TEST_F(StoreRowsTest, SelectionActionsShowAndHideTheSelection) {
    game::CurrencyListItem* row = MakeRow();
    StoreItemRowData& data = row->get_Data();
    data.selectionObject = engine::GameObject::Create("Selection");
    auto* description = Widget<game::VromiText>("Description");
    // The description is assigned to no field of the row. It has to be below the selection object
    // before SetItem, and the row fills it from there.
    description->get_transform()->SetParent(data.selectionObject->get_transform());
    row->SetItem(std::any(Item("gems_small")));
    EXPECT_FALSE(data.selectionObject->get_activeSelf());
    EXPECT_EQ(description->get_Text(), Item("gems_small")->GetDescriptionText());

    // Showing returns false, so the action goes on to other handlers, while hiding returns true
    // and ends there. The two results differ on purpose and callers can rely on them.
    EXPECT_FALSE(row->HandleAction(game::CurrencyListItem::ShowRowSelectionAction, nullptr, {}))
        << "the handlers above see it too";
    EXPECT_TRUE(data.selectionObject->get_activeSelf());
    EXPECT_TRUE(row->HandleAction(game::CurrencyListItem::HideRowSelectionAction, nullptr, {}));
    EXPECT_FALSE(data.selectionObject->get_activeSelf());
    // With selection switched off the show action still returns false but leaves the object
    // hidden, so the object has to be checked and not just the result.
    data.set_SelectionEnabled(false);
    EXPECT_FALSE(row->HandleAction(game::CurrencyListItem::ShowRowSelectionAction, nullptr, {}));
    EXPECT_FALSE(data.selectionObject->get_activeSelf());
}

TEST_F(StoreRowsTest, ATilePrefabSetsItsEightKindPanels) {
    std::string fields;
    std::string children;
    // Builds one field and one child for each panel. For i = 2 that is "panel2" with a ref to 102
    // and an object 102 named "Panel2". These refs name objects, not components, because a panel
    // is a plain game object. Wrapping a literal in std::string is needed, as two literals cannot
    // be joined with +.
    for (int i = 1; i <= game::ProductRowData::kPanelCount; ++i) {
        const std::string n = std::to_string(i);
        fields += (i > 1 ? ", " : "") + std::string("\"panel") + n + "\": {\"ref\": " + std::to_string(100 + i) + "}";
        children += (i > 1 ? ", " : "") + std::string("{\"id\": ") + std::to_string(100 + i) + ", \"name\": \"Panel" + n +
                    "\", \"active\": true, \"components\": []}";
    }
    assets.Write("Resources/UI/TestProductTile.prefab.json",
                 R"({"objects": [{"id": 1, "name": "Tile", "active": true, "components": [{"id": 2, "type": "ProductDataListItem", "fields": {)" +
                     fields + R"(}}], "children": [)" + children + "]}]}");
    TempAssets::ForgetLoaded();
    auto* prefab = engine::Resources::Load<engine::GameObject>("UI/TestProductTile");
    ASSERT_NE(prefab, nullptr);
    auto* tile = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab))->GetComponent<game::ProductDataListItem>();
    ASSERT_NE(tile, nullptr);
    const game::ProductRowData& data = tile->get_Data();
    // The fields count from 1 and the array from 0, so panels[i] must hold the object named Panel
    // followed by i + 1. A shift by one in the mapping would show up in the names.
    for (int i = 0; i < game::ProductRowData::kPanelCount; ++i) {
        ASSERT_NE(data.panels[i].get(), nullptr) << "panel " << i + 1;
        EXPECT_EQ(data.panels[i]->get_name(), "Panel" + std::to_string(i + 1));
    }
    tile->SetItem(std::any(Item("gems_small")));
    EXPECT_TRUE(data.panels[1]->get_activeSelf()) << "the wallet item's panel";
    EXPECT_FALSE(data.panels[0]->get_activeSelf());
}

TEST_F(StoreRowsTest, ATileSwitchesOnThePanelOfItsKind) {
    auto* tile = engine::GameObject::Create("Tile")->AddComponent<game::ProductDataListItem>();
    game::ProductRowData& data = tile->get_Data();
    data.nameText = Widget<game::VromiText>("Name");
    for (auto& panel : data.panels) panel = engine::GameObject::Create("Panel");
    // The rifle belongs to panel 0 and the gem pack to panel 1. The bundle has -1, which no index
    // equals, so every panel is expected to be off for it.
    const struct {
        const char* itemId;
        int panel;
    } cases[] = {{"rifle", 0}, {"gems_small", 1}, {"bundle", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.itemId);
        tile->SetItem(std::any(Item(c.itemId)));
        for (int i = 0; i < game::ProductRowData::kPanelCount; ++i)
            EXPECT_EQ(data.panels[i]->get_activeSelf(), i == c.panel) << "panel " << i;
        EXPECT_EQ(data.nameText->get_Text(), Item(c.itemId)->get_NameKey());
    }
    // The tile does not follow a listing to its item, as CurrencyListItem does. The record of the
    // last loop pass, the bundle, therefore stays current.
    tile->SetItem(std::any(Listing("row_gems")));
    EXPECT_EQ(data.get_CurrentItem(), Item("bundle")) << "only store items count";
}

}  // namespace
