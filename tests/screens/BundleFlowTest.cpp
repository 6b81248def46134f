/*
 * Drives a booted game through the bundle store as a player would: open a bundle, tap its buy
 * button, answer the popups and read the wallet afterwards. Screens and popups appear some frames
 * after the call that asks for them, so the steps wait with StepUntil before touching the next
 * object. The first test runs its two purchases on one wallet, so its final balances rest on the
 * earlier steps. The second test follows an item link and checks which store group opens and where
 * its list starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <vector>

#include "gamedata/GameDatabase.h"
#include "gamedata/StoreItemDefinition.h"
#include "screens/BootedGameFixture.h"
#include "screens/BundleScreen.h"
#include "screens/ItemLinkRouter.h"
#include "screens/ListPager.h"
#include "screens/NotEnoughCurrencyScreen.h"
#include "screens/PopupStack.h"
#include "store/StoreActionHandler.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiText.h"

namespace {

using game::BundleScreen;
using game::StoreItemDefinition;

class BundleFlowTest : public BootedGameFixture {
protected:
    // Waits until the screen both exists and holds the requested item, as existence alone would
    // not prove that the right bundle is shown. A failed wait is recorded and yields null if there
    // is no screen, so callers assert on the result before using it.
    BundleScreen* Open(const char* itemId) {
        StoreItemDefinition* item = game::GameDatabase::get_Instance().GetStoreItem(itemId);
        EXPECT_NE(item, nullptr) << itemId;
        BundleScreen::Show(std::any(item));
        EXPECT_TRUE(StepUntil([item] { return BundleScreen::get_Exists() && BundleScreen::get_Instance()->get_Item() == item; }))
            << log.Dump();
        Step();
        return BundleScreen::get_Exists() ? BundleScreen::get_Instance() : nullptr;
    }
};

TEST_F(BundleFlowTest, ABundleBoughtWithCoinsIsGrantedAndAnUnaffordableOneLeavesTheWalletAsItWas) {
    BootToMenu();
    game::PlayerProfile* profile = root->get_Profile();
    game::CurrencyWallet& wallet = profile->get_Wallet();
    // a mission's pay
    wallet.AddWithReason("coins", 1000, 0, 0);
    const std::int64_t coins = wallet.GetBalance("coins");

    BundleScreen* screen = Open("bundle_field_kit");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->captionText->get_Text(), "Field Kit");
    std::vector<std::any> items;
    screen->GetItems(std::nullopt, 0, 0, items);
    std::vector<std::string> listed;
    for (const std::any& entry : items) listed.push_back(std::any_cast<StoreItemDefinition*>(entry)->get_Id());
    // Sorting makes the comparison independent of the order in which the bundle lists its
    // contents.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"rifle_hunter", "store_coins_small"})) << "the inner bundle is left out";

    Tap(*ButtonAt(*screen, "BuyButton"));
    ASSERT_TRUE(StepUntil([] { return game::PopupStack::get_Instance().get_IsShowing(); })) << log.Dump();
    // Buying with coins waits for this confirmation; the purchase and the closing of the screen
    // follow it.
    game::PopupStack::get_Instance().Pop(game::PopupResult::Confirmed);
    ASSERT_TRUE(StepUntil([] { return !BundleScreen::get_Exists(); })) << "the bought bundle's screen closes\n" << log.Dump();
    // The bundle costs 300 coins and its coin pack pays 500, so 1000 coins would become 1200.
    EXPECT_EQ(wallet.GetBalance("coins"), coins - 300 + 500);
    EXPECT_EQ(StoreItemDefinition::GetPurchaseCount("bundle_field_kit"), 1);
    EXPECT_TRUE(profile->get_OwnedWeapons().Contains("rifle_hunter"));

    // The starter bundle costs more gems than the player has.
    const std::int64_t gems = wallet.GetBalance("gems");
    // Stops the test if the player holds 20 gems or more, since the refusal below depends on too
    // small a balance.
    ASSERT_LT(gems, 20);
    screen = Open("bundle_starter");
    ASSERT_NE(screen, nullptr);
    Tap(*ButtonAt(*screen, "BuyButton"));
    // A confirmation popup is optional on this path, so it is answered just when it is already up
    // after the tap.
    if (game::PopupStack::get_Instance().get_IsShowing()) game::PopupStack::get_Instance().Pop(game::PopupResult::Confirmed);
    ASSERT_TRUE(StepUntil([] { return game::NotEnoughCurrencyScreen::get_Exists(); })) << log.Dump();
    (void)game::VromiActionDispatch::SendAction(game::NotEnoughCurrencyScreen::CloseAction,
                                                game::NotEnoughCurrencyScreen::get_Instance()->get_gameObject(), {});
    ASSERT_TRUE(StepUntil([] { return !game::NotEnoughCurrencyScreen::get_Exists(); })) << log.Dump();
    EXPECT_EQ(wallet.GetBalance("gems"), gems);
    EXPECT_EQ(wallet.GetBalance("coins"), coins - 300 + 500);
    EXPECT_EQ(StoreItemDefinition::GetPurchaseCount("bundle_starter"), 0);
}

TEST_F(BundleFlowTest, AnItemLinkOpensTheStoreOnTheGroupThatListsTheItemAtItsRow) {
    BootToMenu();
    StoreItemDefinition* coins = game::GameDatabase::get_Instance().GetStoreItem("store_coins_small");
    ASSERT_NE(coins, nullptr);
    // The link is opened once the title screen can be found, not straight after booting.
    ASSERT_TRUE(StepUntil([] { return engine::Object::FindObjectOfType<game::TitleScreen>() != nullptr; }));
    game::ItemLinkRouter::OpenItem(coins, false, false);
    using game::StoreActionHandler;
    ASSERT_TRUE(StepUntil([] { return StoreActionHandler::get_Exists(); })) << log.Dump();
    StoreActionHandler* store = StoreActionHandler::get_Instance();
    EXPECT_EQ(store->get_LinkData()->get_GroupKey(), StoreActionHandler::DefaultListingGroupKey);
    EXPECT_EQ(store->get_LinkData()->get_Item(), coins);
    // The store handler can be found before its list is inspected, so two more frames run first.
    Step(2);
    ASSERT_NE(store->listPager.get(), nullptr);
    // Row 0 is the group row, which puts the coins at index 1.
    EXPECT_EQ(store->listPager->get_StartIndex(), 1) << "the coins' row follows the bundles' group row";
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

}  // namespace
