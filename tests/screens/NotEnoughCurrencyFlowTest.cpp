/*
 * Drives the screen for a purchase the player cannot afford inside a fully booted game with its
 * shipped data. A test starts a purchase through the PurchaseManager, asks it to show the
 * shortfall, steps until the screen exists, and then reads the offered items or the row components
 * built from them. Closing goes through the action dispatch, as a button press would, and takes
 * further steps to finish. The tests share the booted root and its wallet, so costs are worked out
 * from the current balance and not from fixed sums.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "app/TimeScaleController.h"
#include "debug/GameSettingsData.h"
#include "engine/Object.h"
#include "gamedata/FeatureDefinition.h"
#include "debug/GameSettings.h"
#include "gamedata/ObjectPair.h"
#include "gamedata/StoreItemDefinition.h"
#include "profile/PurchaseManager.h"
#include "screens/BootedGameFixture.h"
#include "screens/CurrencyListItem.h"
#include "screens/NotEnoughCurrencyScreen.h"
#include "screens/VideoAdListItem.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiText.h"

namespace {

using game::NotEnoughCurrencyScreen;

class NotEnoughCurrencyFlowTest : public BootedGameFixture {
protected:
    // A purchase short of `missing` of the currency, and its shortfall screen up.
    void ShowShortfall(const std::string& currency, std::int64_t missing, bool gems) {
        // The cost is the balance plus the missing amount, so the shortfall comes out as the given
        // amount whatever the wallet holds. With 250 coins and 1000 missing the cost is 1250, and
        // 1250 - 250 = 1000.
        const std::int64_t balance = root->get_Profile()->get_Wallet().GetBalance(currency);
        auto info = std::make_shared<game::PurchaseInfo>(
            std::any(), std::any(), "gun", game::ItemAmount(currency, static_cast<std::int32_t>(balance + missing)), 1, 7);
        game::PurchaseManager& purchases = game::PurchaseManager::get_Instance();
        // Assertions in a helper only leave the helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well. The purchase callback ignores its
        // arguments because the tests that use this helper do not count cancels.
        ASSERT_TRUE(purchases.Start(info, [](const auto&, bool) { return true; }, false, gems));
        (void)purchases.ShowNotEnoughCurrency();
        ASSERT_TRUE(StepUntil([] { return NotEnoughCurrencyScreen::get_Exists(); })) << log.Dump();
    }
};

// The currency videos switched on for one test whatever settings an earlier test loaded; a new record's values come back at its end.
struct CurrencyVideosOn {
    // The key turns a feature kind off, so writing 0 keeps that kind on. Kind 0 is the one the
    // offer test expects in its row. The object must be alive before the shortfall is shown, since
    // the settings have to be in place when the list is built.
    CurrencyVideosOn() {
        game::GameSettings::get_Instance()->LoadText(std::string(game::GameSettingsData::kFeatureKind0OffKey) + "=0");
    }
    ~CurrencyVideosOn() { game::GameSettings::get_Instance()->LoadText(""); }
};

TEST_F(NotEnoughCurrencyFlowTest, AShortfallOpensTheScreenAndItsCloseCancelsThePurchaseAndResumes) {
    BootToMenu();
    game::PlayerProfile* profile = root->get_Profile();
    const std::int64_t coins = profile->get_Wallet().GetBalance("coins");
    int cancels = 0;
    auto info = std::make_shared<game::PurchaseInfo>(std::any(), std::any(), "gun", game::ItemAmount("coins", 999999), 1, 7);
    game::PurchaseManager& purchases = game::PurchaseManager::get_Instance();
    // The short circuit counts only calls that report a cancel; a call for a finished purchase
    // would return false and leave the counter at zero.
    ASSERT_TRUE(purchases.Start(info, [&](const auto&, bool cancelled) { return cancelled && ++cancels > 0; }, false, false));
    (void)purchases.ShowNotEnoughCurrency();
    ASSERT_TRUE(StepUntil([] { return NotEnoughCurrencyScreen::get_Exists(); })) << log.Dump();
    NotEnoughCurrencyScreen* screen = NotEnoughCurrencyScreen::get_Instance();
    // The screen pauses the game from its Start, so a step is taken after the screen appears and
    // before the pause is checked.
    Step();
    ASSERT_TRUE(game::TimeScaleController::get_Instance()->get_IsPaused());
    std::vector<std::any> items;
    screen->GetItems(std::nullopt, 0, 0, items);
    EXPECT_FALSE(screen->currencyText->get_Text().empty()) << "the missing currency is named";

    EXPECT_TRUE(game::VromiActionDispatch::SendAction(NotEnoughCurrencyScreen::CloseAction, screen->get_gameObject(), {}));
    // The dialog does not vanish within the action itself, so the test keeps stepping until the
    // instance is gone.
    EXPECT_TRUE(StepUntil([] { return !NotEnoughCurrencyScreen::get_Exists(); })) << "the dialog closes";
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(game::TimeScaleController::get_Instance()->get_IsPaused());
    // A cancelled purchase must take nothing, so the balance is the one read before it started.
    EXPECT_EQ(profile->get_Wallet().GetBalance("coins"), coins);
}

TEST_F(NotEnoughCurrencyFlowTest, ACoinShortfallOffersTheShippedPacksThatCoverItTrimmedToTheSuggestedPrice) {
    BootToMenu();
    game::CurrencyWallet& wallet = root->get_Profile()->get_Wallet();
    // Puts coins in the wallet so that cost and shortfall differ; the packs have to be chosen by
    // what is missing, not by the full cost.
    wallet.AddWithReason("coins", 100, 0, 0);
    const std::int64_t coins = wallet.GetBalance("coins");
    const struct {
        std::int64_t missing;
        std::vector<std::string> offered;
    } cases[] = {
        // every pack covers it: the first and the one at the suggested price stay
        {1000, {"store_coins_pack_small", "store_coins_pack_large"}},
        // two packs cover it: both stay
        {2000, {"store_coins_pack_medium", "store_coins_pack_large"}},
        // none covers it: the largest
        {999999, {"store_coins_pack_large"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        // With a balance of 100 the first case costs 1100 and still lacks just 1000.
        const auto cost = static_cast<std::int32_t>(coins + c.missing);
        auto info = std::make_shared<game::PurchaseInfo>(std::any(), std::any(), "gun", game::ItemAmount("coins", cost), 1, 7);
        game::PurchaseManager& purchases = game::PurchaseManager::get_Instance();
        ASSERT_TRUE(purchases.Start(info, [](const auto&, bool) { return true; }, false, false));
        (void)purchases.ShowNotEnoughCurrency();
        ASSERT_TRUE(StepUntil([] { return NotEnoughCurrencyScreen::get_Exists(); })) << log.Dump();
        NotEnoughCurrencyScreen* screen = NotEnoughCurrencyScreen::get_Instance();
        Step();
        std::vector<std::any> items;
        screen->GetItems(std::nullopt, 0, 0, items);
        std::vector<std::string> offered;
        // The pointer form of any_cast gives null for an entry of another type, so feature entries
        // are passed over and only pack ids are compared.
        for (const std::any& item : items)
            if (const auto* pack = std::any_cast<game::StoreItemDefinition*>(&item)) offered.push_back((*pack)->get_Id());
        EXPECT_EQ(offered, c.offered);
        (void)game::VromiActionDispatch::SendAction(NotEnoughCurrencyScreen::CloseAction, screen->get_gameObject(), {});
        // The old screen must be gone before the next case; otherwise the wait for a screen would
        // be met at once by the old one and the test would read its list.
        ASSERT_TRUE(StepUntil([] { return !NotEnoughCurrencyScreen::get_Exists(); })) << log.Dump();
    }
    EXPECT_EQ(wallet.GetBalance("coins"), coins);
}

TEST_F(NotEnoughCurrencyFlowTest, ACoinShortfallListsTheCoinEarningFeatureAsAnOfferRowBeforeThePackRows) {
    BootToMenu();
    // Declared before the screen opens and kept to the end of the test, because its destructor
    // changes the settings again.
    const CurrencyVideosOn videos;
    ASSERT_NO_FATAL_FAILURE(ShowShortfall("coins", 1000, false));
    NotEnoughCurrencyScreen* screen = NotEnoughCurrencyScreen::get_Instance();
    std::vector<game::VideoAdListItem*> offers;
    // Rows are built some steps after the screen appears, so the search is repeated on each step
    // and the last result is kept for the checks below.
    ASSERT_TRUE(StepUntil([&] {
        offers = engine::Object::FindObjectsOfType<game::VideoAdListItem>();
        return !offers.empty();
    })) << "the earn-currency feature gets an offer row";
    ASSERT_EQ(offers.size(), 1U) << "one shipped feature earns coins";
    const game::VideoAdItemData& offer = offers.front()->get_Data();
    ASSERT_TRUE(offer.get_Pair().has_value());
    // The pair holds a base pointer, and the dynamic cast proves that its first object is a
    // feature before its fields are read.
    const auto* feature = dynamic_cast<const game::FeatureDefinition*>(offer.get_Pair()->get_First());
    ASSERT_NE(feature, nullptr);
    EXPECT_EQ(feature->get_CurrencyId(), "coins");
    EXPECT_EQ(feature->get_Kind(), 0) << "the currency video";
    ASSERT_NE(offer.titleText.get(), nullptr);
    EXPECT_EQ(offer.titleText->get_Text(), "Double coins");
    ASSERT_NE(offer.offerButton.get(), nullptr);
    const std::vector<std::string> sent{NotEnoughCurrencyScreen::OpenFeatureAction};
    EXPECT_EQ(offer.offerButton->clickActions, sent);
    ASSERT_TRUE(offer.offerButton->get_ActionDataGetter());
    // The getter returns a callable, and the second pair of parentheses runs it. The result is
    // kept in a local because the any_cast below returns a pointer into it.
    const std::any data = offer.offerButton->get_ActionDataGetter()();
    const auto* pair = std::any_cast<game::ObjectPair>(&data);
    ASSERT_NE(pair, nullptr) << "the row's button carries its pair";
    EXPECT_EQ(pair->get_First(), feature);
    EXPECT_FALSE(engine::Object::FindObjectsOfType<game::CurrencyListItem>().empty()) << "the packs keep their rows";

    std::vector<std::any> items;
    screen->GetItems(std::nullopt, 0, 0, items);
    ASSERT_FALSE(items.empty());
    // Features travel in the list as an ObjectPair and packs as a definition pointer, so the type
    // of the front entry tells which group comes first.
    EXPECT_NE(std::any_cast<game::ObjectPair>(&items.front()), nullptr) << "the feature comes before the packs";
    (void)game::VromiActionDispatch::SendAction(NotEnoughCurrencyScreen::CloseAction, screen->get_gameObject(), {});
    EXPECT_TRUE(StepUntil([] { return !NotEnoughCurrencyScreen::get_Exists(); })) << log.Dump();
}

TEST_F(NotEnoughCurrencyFlowTest, AGemShortfallListsNoFeatureBecauseNoneEarnsGems) {
    BootToMenu();
    const CurrencyVideosOn videos;
    ASSERT_NO_FATAL_FAILURE(ShowShortfall("gems", 5, true));
    NotEnoughCurrencyScreen* screen = NotEnoughCurrencyScreen::get_Instance();
    Step();
    std::vector<std::any> items;
    screen->GetItems(std::nullopt, 0, 0, items);
    // An ObjectPair in the list would be a feature entry; packs give null here. The search for row
    // components below checks the same on the built screen.
    for (const std::any& item : items) EXPECT_EQ(std::any_cast<game::ObjectPair>(&item), nullptr);
    EXPECT_TRUE(engine::Object::FindObjectsOfType<game::VideoAdListItem>().empty());
    (void)game::VromiActionDispatch::SendAction(NotEnoughCurrencyScreen::CloseAction, screen->get_gameObject(), {});
    EXPECT_TRUE(StepUntil([] { return !NotEnoughCurrencyScreen::get_Exists(); })) << log.Dump();
}

TEST_F(NotEnoughCurrencyFlowTest, TheFirstPackRowWearsTheFirstPackBadgeAndALaterUnbadgedPackShowsNone) {
    BootToMenu();
    ASSERT_NO_FATAL_FAILURE(ShowShortfall("coins", 1000, false));
    std::vector<game::CurrencyListItem*> rows;
    // A shortfall of 1000 coins offers the small and the large pack, as in the pack test above, so
    // two rows are awaited before either is looked up.
    ASSERT_TRUE(StepUntil([&] {
        rows = engine::Object::FindObjectsOfType<game::CurrencyListItem>();
        return rows.size() >= 2;
    })) << "both packs get rows";
    // Finds a row by pack id, not by position, since the order in which the search returns
    // components need not be the order on screen. The pointer refers to data inside the live row
    // and must not be used after the screen closes.
    const auto rowOf = [&](const std::string& id) -> game::StoreItemRowData* {
        for (game::CurrencyListItem* row : rows)
            if (row->get_Data().get_Item() != nullptr && row->get_Data().get_Item()->get_Id() == id) return &row->get_Data();
        return nullptr;
    };
    game::StoreItemRowData* first = rowOf("store_coins_pack_small");
    game::StoreItemRowData* later = rowOf("store_coins_pack_large");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(later, nullptr);
    ASSERT_NE(first->badgeObject.get(), nullptr) << "the shipped row carries a badge";
    // The activeSelf flag is the object's own switch and does not depend on its parents, so it
    // shows what the row itself chose.
    EXPECT_TRUE(first->badgeObject->get_activeSelf());
    EXPECT_EQ(first->badgeObject->GetComponent<game::VromiText>()->get_Text(), "Best value");
    EXPECT_FALSE(later->badgeObject->get_activeSelf()) << "a later pack without a badge shows none";
    EXPECT_FALSE(first->captionObject->get_activeSelf());
    EXPECT_FALSE(later->captionObject->get_activeSelf());
    EXPECT_FALSE(first->weaponMarker->get_activeSelf()) << "a currency pack is no weapon";
    (void)game::VromiActionDispatch::SendAction(NotEnoughCurrencyScreen::CloseAction,
                                                NotEnoughCurrencyScreen::get_Instance()->get_gameObject(), {});
    EXPECT_TRUE(StepUntil([] { return !NotEnoughCurrencyScreen::get_Exists(); })) << log.Dump();
}

}  // namespace
