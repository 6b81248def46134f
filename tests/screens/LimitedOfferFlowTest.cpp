/*
 * Boots the game to its menu and follows the special offer from the frame's button to the offer
 * screen, with the trusted clock moved by hand. The button stays uninitialised until the clock is
 * synced; a tap then opens the screen, and a recorded purchase takes the button away. The second
 * fixture adds the phone's platform store, whose cancel must leave the offer open and ready for
 * another attempt. Most state appears some frames after its cause, so the tests poll for it and
 * attach the log when a wait fails.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/ManualTrustedClock.h"
#include "engine/Behaviour.h"
#include "profile/store/IStore.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreSaleDefinition.h"
#include "screens/BootedGameFixture.h"
#include "screens/OfferButton.h"
#include "screens/SaleOfferScreen.h"
#include "screens/UiFrame.h"
#include "services/DeviceInfo.h"
#include "services/ReachabilityRelay.h"
#include "services/StoreController.h"
#include "vromi/VromiButton.h"

namespace {

using game::SpecialOfferButton;

// The shipped game; its trusted clock answers once the menu is up.
class SpecialOfferFlowTest : public BootedGameFixture {
protected:
    // As a fixture member it is constructed before SetUp and destroyed after TearDown, so it is in
    // place for the whole boot and shutdown.
    ManualTrustedClock clock;
};

TEST_F(SpecialOfferFlowTest, TheFrameShowsTheRunningOfferAndATapOpensIt) {
    BootToMenu();
    ASSERT_TRUE(StepUntil([] { return SpecialOfferButton::get_Exists(); })) << "the frame holds the button\n" << log.Dump();
    SpecialOfferButton* button = SpecialOfferButton::get_Instance();
    // These frames give the button a chance to initialise too early; checking at once would prove
    // little.
    Step(10);
    EXPECT_FALSE(button->get_Initialised()) << "no offer before the trusted clock answers";
    EXPECT_FALSE(button->buttonObject->get_activeSelf());
    clock.Sync(ManualTrustedClock::Noon());
    ASSERT_TRUE(StepUntil([&] { return button->get_Initialised(); })) << log.Dump();
    ASSERT_TRUE(button->get_Shown()) << "the shipped special offer is on sale\n" << log.Dump();
    // This also needs the button's parents to be active, whereas activeSelf, used in the other
    // checks, looks at the object's own flag alone.
    ASSERT_TRUE(StepUntil([&] { return button->buttonObject->get_activeInHierarchy(); })) << log.Dump();

    game::StoreItemDefinition* offer = button->get_Item();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->get_Id(), game::StoreItemDefinition::SpecialOfferItemId);
    EXPECT_NE(offer->GetActiveSale(), nullptr);

    auto* tapTarget = button->buttonObject->GetComponent<game::VromiButton>();
    ASSERT_NE(tapTarget, nullptr);
    Tap(*tapTarget);
    ASSERT_TRUE(StepUntil([] { return game::SaleOfferScreen::get_Exists(); })) << "a tap opens the offer\n" << log.Dump();
    game::SaleOfferScreen* screen = game::SaleOfferScreen::get_Instance();
    Step();
    EXPECT_EQ(screen->get_StoreItem(), offer) << "the offer screen sells the special offer";
    EXPECT_FALSE(button->buttonObject->get_activeSelf()) << "the offer screen hides the frame's panel and the button";

    // Bought, the button goes on the next update.
    game::StoreItemDefinition::get_PurchaseCounts()[offer->get_Id()] = 1;
    // Opening the offer hid the panel. It is shown again first, so that the button's absence below
    // comes from the purchase and not from the hidden panel.
    game::UiFrame::SetPanelVisible(true);
    Step();
    EXPECT_FALSE(button->get_Shown());
    EXPECT_FALSE(button->buttonObject->get_activeSelf());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// The shipped phone's platform store and network: its store answers the special
// offer's platform purchase with a cancel.
class SpecialOfferPurchaseTest : public SpecialOfferFlowTest {
protected:
    void SetUp() override {
        SpecialOfferFlowTest::SetUp();
        // Comes before the test body calls BootToMenu, so the game boots with this store already
        // chosen.
        UseShippedPhoneStore();
    }
    void TearDown() override {
        SpecialOfferFlowTest::TearDown();
        // Runs after the base teardown, so the store stays in place while the game is being taken
        // down.
        ForgetShippedPhoneStore();
    }
};

// The offer's buy button is off while the store's sheet is up and on again
// after the cancel, so the player may try once more.
TEST_F(SpecialOfferPurchaseTest, ACancelledPurchaseOfTheOfferTurnsItsBuyButtonBackOn) {
    BootToMenu();
    // Both services may not exist yet in the early frames, hence the null checks before they are
    // asked. The purchase needs the store ready and the network reachable.
    ASSERT_TRUE(Frames([] {
        return game::StoreController::FindInstance() != nullptr && game::StoreController::FindInstance()->get_IsStoreReady() &&
               game::ReachabilityRelay::get_Instance() != nullptr && game::ReachabilityRelay::get_Instance()->IsReachable();
    }, 600)) << "the platform's store answers the product request, the network is heard\n" << log.Dump();
    ASSERT_TRUE(Frames([] { return SpecialOfferButton::get_Exists(); })) << log.Dump();
    SpecialOfferButton* button = SpecialOfferButton::get_Instance();
    clock.Sync(ManualTrustedClock::Noon());
    ASSERT_TRUE(Frames([&] { return button->get_Initialised() && button->buttonObject->get_activeInHierarchy(); }))
        << log.Dump();
    Tap(*button->buttonObject->GetComponent<game::VromiButton>());
    ASSERT_TRUE(Frames([] { return game::SaleOfferScreen::get_Exists(); })) << log.Dump();
    game::SaleOfferScreen* screen = game::SaleOfferScreen::get_Instance();
    game::VromiButton* buy = ButtonAt(*screen, "Buy");
    ASSERT_NE(buy, nullptr);
    // Ties the tapped button to the control the screen manages; otherwise the enabled checks below
    // might watch an unrelated button.
    ASSERT_EQ(screen->buyControl.get(), buy) << "the buy button is the control the purchase switches off";

    int cancels = 0;
    game::StoreEvents& events = game::StoreKitEvents::Events();
    const auto listening = events.PurchaseCancelled.Add([&cancels](const std::string&) { ++cancels; });
    // The second round proves that a cancel leaves nothing behind that blocks another purchase.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        ASSERT_TRUE(buy->get_enabled());
        Tap(*buy);
        EXPECT_EQ(game::StoreController::get_Instance()->get_LastProductId(), "com.marksman.special_offer");
        EXPECT_FALSE(buy->get_enabled()) << "off while the store's sheet is up";
        // The count must reach 1 in the first round and 2 in the second, so the earlier cancel
        // cannot satisfy the later wait.
        ASSERT_TRUE(Frames([&] { return cancels == attempt; })) << log.Dump();
        EXPECT_TRUE(buy->get_enabled()) << "the cancel reached the offer screen";
        EXPECT_TRUE(game::SaleOfferScreen::get_Exists()) << "the offer stays open";
    }
    (void)events.PurchaseCancelled.Remove(listening);
    // A cancelled purchase is an ordinary outcome and must not be logged as an error.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

}  // namespace
