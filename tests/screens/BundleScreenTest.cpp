/*
 * Tests the bundle screen on small hand-written tables, calling its methods directly instead of
 * tapping through a running game. SetItem chooses the bundle, GetItems lists its flattened
 * contents, and the buy action pays, grants and closes. Results are read from the wallet and from
 * the actions recorded in sent, with their senders in senders. Both records are cleared together
 * before a step under test, so that positions in one match positions in the other.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "app/AppRoot.h"
#include "app/GameSingletons.h"
#include "app/EventScheduler.h"
#include "engine/GameObject.h"
#include "engine/ScriptableObject.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreSaleDefinition.h"
#include "presentation/ImpactEffects.h"
#include "profile/PlayerProfile.h"
#include "profile/PurchaseManager.h"
#include "screens/BouncyScrollList.h"
#include "screens/BundleScreen.h"
#include "screens/ListPager.h"
#include "screens/StoreDataFixture.h"
#include "store/StoreActionHandler.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiText.h"

namespace {

using game::BundleScreen;
using game::StoreItemDefinition;

// A bundle of a gem pack, an empty item and an inner bundle of a coin pack and
// the first gem pack again, sold for 50 coins; the player holds 80 coins.
class BundleScreenTest : public StoreDataFixture {
protected:
    void SetUp() override {
        StoreDataFixture::SetUp();
        // The outer bundle separates its member ids with commas and the inner one with a space;
        // both forms are read as lists. The bundle named free has contents but no cost, which
        // makes it the case that cannot be bought.
        LoadTables({{"Items", "ItemDefinition", {{{"id", "coins"}, {"sortOrder", "1"}}, {{"id", "gems"}, {"sortOrder", "2"}}}},
                    {"StoreItems",
                     "StoreItemDefinition",
                     {{{"id", "outer"}, {"kind", "2"}, {"bundleItemIds", "gems_pack,empty,inner"},
                       {"legacyCostId1", "coins"}, {"legacyCostCount1", "50"}, {"captionKey", "outer_caption"}},
                      {{"id", "inner"}, {"kind", "2"}, {"bundleItemIds", "coins_pack gems_pack"}},
                      {{"id", "gems_pack"}, {"kind", "3"}, {"contentId", "gems"}, {"count", "25"}},
                      {{"id", "coins_pack"}, {"kind", "3"}, {"contentId", "coins"}, {"count", "5"}},
                      {{"id", "empty"}, {"kind", "0"}},
                      {{"id", "free"}, {"kind", "2"}, {"bundleItemIds", "gems_pack"}}}}});
        profile.get_Wallet().AddWithReason("coins", 80, 0, 0);
    }
    // The singletons are reset last, after the base fixture has taken down its own state, so the
    // next test does not meet this test's instances.
    void TearDown() override {
        StoreDataFixture::TearDown();
        game::ResetGameSingletons();
    }
    static StoreItemDefinition* Item(const char* id) { return game::GameDatabase::get_Instance().GetStoreItem(id); }
    // Creates the screen component at once, without going through Show or waiting for frames.
    BundleScreen* OpenScreen() { return engine::GameObject::Create("Bundle")->AddComponent<BundleScreen>(); }
    // The ids keep the order the screen returns them in, so comparisons with this result also fix
    // the order of the list.
    std::vector<std::string> Listed(BundleScreen& screen) {
        std::vector<std::any> items;
        screen.GetItems(std::nullopt, 0, 0, items);
        std::vector<std::string> ids;
        for (const std::any& entry : items) ids.push_back(std::any_cast<StoreItemDefinition*>(entry)->get_Id());
        return ids;
    }
    [[nodiscard]] const std::vector<std::string>& Names() const { return sent; }
};

TEST_F(BundleScreenTest, TheListHoldsTheNestedContentsButNoBundleOrEmptyItem) {
    BundleScreen* screen = OpenScreen();
    screen->captionText = engine::GameObject::Create("Caption")->AddComponent<game::VromiText>();
    EXPECT_TRUE(Listed(*screen).empty()) << "no bundle yet";
    screen->SetItem(std::any(Item("outer")));
    EXPECT_EQ(screen->captionText->get_Text(), "[outer_caption]");
    // The walk over outer takes gems_pack, drops empty and replaces inner by its members. Of
    // those, coins_pack is new and gems_pack is already listed, which leaves two entries.
    EXPECT_EQ(Listed(*screen), (std::vector<std::string>{"gems_pack", "coins_pack"}));
    // The screen accepts an item pointer, not an id. A value of another type clears the current
    // bundle instead of leaving the old one in place.
    screen->SetItem(std::any(std::string("outer")));
    EXPECT_EQ(screen->get_Item(), nullptr);
    EXPECT_TRUE(Listed(*screen).empty());
    EXPECT_TRUE(screen->HandleAction(BundleScreen::BuyAction, nullptr, {})) << "nothing to buy, still handled";
    // An unknown action returns false, which tells the caller that the screen did not handle it.
    EXPECT_FALSE(screen->HandleAction("Other", nullptr, {}));
}

TEST_F(BundleScreenTest, ShowRebuildsAnOpenScreenAndOpensAClosedOne) {
    engine::GameObject* rootObject = engine::GameObject::Create("Root");
    rootObject->AddComponent<game::EventScheduler>();
    rootObject->AddComponent<game::ImpactEffects>();
    rootObject->AddComponent<game::AppRoot>();
    // Clears whatever building the root may have sent, so the counts below belong to Show alone.
    sent.clear();
    senders.clear();
    // With no screen open, Show sends an action from the root object asking for one.
    BundleScreen::Show(std::any(Item("outer")));
    ASSERT_EQ(Names(), std::vector<std::string>{game::StoreActionHandler::OpenBundleScreenAction});
    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders[0], rootObject);
    BundleScreen::Show(std::any());
    EXPECT_EQ(sent.size(), 1u) << "no data, nothing happens";

    BundleScreen* screen = OpenScreen();
    engine::GameObject* listObject = engine::GameObject::Create("List");
    auto* pager = listObject->AddComponent<game::ProviderListPager>();
    // The pager draws its rows from the screen, so its count shows whether the list was really
    // rebuilt from the new bundle.
    pager->providerObject = screen->get_gameObject();
    screen->contentList = listObject->AddComponent<game::BouncyScrollList>();
    sent.clear();
    senders.clear();
    BundleScreen::Show(std::any(Item("outer")));
    EXPECT_TRUE(sent.empty()) << "the open screen shows it";
    EXPECT_EQ(screen->get_Item(), Item("outer"));
    // No frame is stepped in between, so Show must rebuild the list before it returns. The count
    // of 2 is gems_pack and coins_pack.
    EXPECT_EQ(pager->get_Count(), 2) << "the list was rebuilt";
}

TEST_F(BundleScreenTest, ACoinBuyGrantsTheBundleAndExits) {
    BundleScreen* screen = OpenScreen();
    screen->SetItem(std::any(Item("outer")));
    sent.clear();
    senders.clear();
    EXPECT_TRUE(screen->HandleAction(BundleScreen::BuyAction, nullptr, {}));
    // The player pays 50 of 80 coins and gets 5 back from the coin pack, ending at 35. Granting
    // the repeated gem pack twice would give 50 gems instead of 25.
    EXPECT_EQ(profile.get_Wallet().GetBalance("coins"), 80 - 50 + 5);
    EXPECT_EQ(profile.get_Wallet().GetBalance("gems"), 25) << "a member reached twice is granted once";
    // The order matters: the contents are granted first, then the purchase is reported, and the
    // screen is left last.
    ASSERT_EQ(Names(), (std::vector<std::string>{StoreItemDefinition::kGrantedAction, BundleScreen::PurchasedAction,
                                                 BundleScreen::ExitScreenAction}));
    EXPECT_EQ(senders[1], screen->get_gameObject());

    sent.clear();
    senders.clear();
    // The same screen is used again, so the gems checked below must still be the 25 from the first
    // purchase.
    screen->SetItem(std::any(Item("free")));
    EXPECT_TRUE(screen->HandleAction(BundleScreen::BuyAction, nullptr, {}));
    EXPECT_TRUE(sent.empty()) << "a bundle without price or product cannot be bought";
    EXPECT_EQ(profile.get_Wallet().GetBalance("gems"), 25);
}

TEST_F(BundleScreenTest, ABundleOfALinkedSaleReportsTheSale) {
    // These two local pointers own the offer and the sale, while the sale and the store item are
    // handed raw pointers. Both owners must therefore live until the links are no longer used.
    auto offer = engine::ScriptableObject::CreateInstance<game::SaleOfferDefinition>();
    auto sale = engine::ScriptableObject::CreateInstance<game::StoreSaleDefinition>();
    sale->set_StoreItemId("outer");
    sale->set_Offer(offer.get());
    // The link is made in both directions: the sale names the item's id and the item points to its
    // active sale.
    Item("outer")->SetActiveSale(sale.get());
    BundleScreen* screen = OpenScreen();
    screen->SetItem(std::any(Item("outer")));
    sent.clear();
    senders.clear();
    EXPECT_FALSE(screen->OnBundlePurchased(nullptr, true)) << "a cancelled purchase does nothing";
    EXPECT_TRUE(sent.empty());
    auto info = std::make_shared<game::PurchaseInfo>(std::any(), std::any(Item("outer")), "outer",
                                                     game::ItemAmount("coins", 50), 11, 11);
    // Calls the purchase callback directly, without the buy action before it. The sale's action
    // takes the place that the plain purchase action has for a bundle without a sale.
    EXPECT_TRUE(screen->OnBundlePurchased(info, false));
    EXPECT_EQ(Names(), (std::vector<std::string>{StoreItemDefinition::kGrantedAction,
                                                 game::StoreActionHandler::SalePurchasedAction,
                                                 BundleScreen::ExitScreenAction}));
    // The item belongs to the database and outlives this function, so the link is cut before the
    // local sale is destroyed.
    Item("outer")->SetActiveSale(nullptr);
}

}  // namespace
