#include <gtest/gtest.h>

#include <any>
#include <memory>

#include "app/TimeScaleController.h"
#include "profile/PurchaseManager.h"
#include "screens/BootedGameFixture.h"
#include "screens/NotEnoughCurrencyScreen.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiText.h"

namespace {

using game::NotEnoughCurrencyScreen;

class NotEnoughCurrencyFlowTest : public BootedGameFixture {};

TEST_F(NotEnoughCurrencyFlowTest, AShortfallOpensTheScreenAndItsCloseCancelsThePurchaseAndResumes) {
    BootToMenu();
    game::PlayerProfile* profile = root->get_Profile();
    const std::int64_t coins = profile->get_Wallet().GetBalance("coins");
    int cancels = 0;
    auto info = std::make_shared<game::PurchaseInfo>(std::any(), std::any(), "gun", game::ItemAmount("coins", 999999), 1, 7);
    game::PurchaseManager& purchases = game::PurchaseManager::get_Instance();
    ASSERT_TRUE(purchases.Start(info, [&](const auto&, bool cancelled) { return cancelled && ++cancels > 0; }, false, false));
    (void)purchases.ShowNotEnoughCurrency();
    ASSERT_TRUE(StepUntil([] { return NotEnoughCurrencyScreen::get_Exists(); })) << log.Dump();
    NotEnoughCurrencyScreen* screen = NotEnoughCurrencyScreen::get_Instance();
    Step();
    ASSERT_TRUE(game::TimeScaleController::get_Instance()->get_IsPaused());
    std::vector<std::any> items;
    screen->GetItems(std::nullopt, 0, 0, items);
    EXPECT_FALSE(screen->currencyText->get_Text().empty()) << "the missing currency is named";

    EXPECT_TRUE(game::VromiActionDispatch::SendAction(NotEnoughCurrencyScreen::CloseAction, screen->get_gameObject(), {}));
    EXPECT_TRUE(StepUntil([] { return !NotEnoughCurrencyScreen::get_Exists(); })) << "the dialog closes";
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(game::TimeScaleController::get_Instance()->get_IsPaused());
    EXPECT_EQ(profile->get_Wallet().GetBalance("coins"), coins);
}

}  // namespace
