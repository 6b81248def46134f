#include <gtest/gtest.h>

#include <string>

#include "common/ManualTrustedClock.h"
#include "gamedata/SaleOfferDefinition.h"
#include "gamedata/StoreItemDefinition.h"
#include "gamedata/StoreSaleDefinition.h"
#include "screens/BootedGameFixture.h"
#include "screens/OfferButton.h"
#include "screens/SaleOfferScreen.h"
#include "screens/UiFrame.h"
#include "vromi/VromiButton.h"

namespace {

using game::SpecialOfferButton;

// The shipped game; its trusted clock answers once the menu is up.
class SpecialOfferFlowTest : public BootedGameFixture {
protected:
    ManualTrustedClock clock;
};

TEST_F(SpecialOfferFlowTest, TheFrameShowsTheRunningOfferAndATapOpensIt) {
    BootToMenu();
    ASSERT_TRUE(StepUntil([] { return SpecialOfferButton::get_Exists(); })) << "the frame holds the button\n" << log.Dump();
    SpecialOfferButton* button = SpecialOfferButton::get_Instance();
    Step(10);
    EXPECT_FALSE(button->get_Initialised()) << "no offer before the trusted clock answers";
    EXPECT_FALSE(button->buttonObject->get_activeSelf());
    clock.Sync(ManualTrustedClock::Noon());
    ASSERT_TRUE(StepUntil([&] { return button->get_Initialised(); })) << log.Dump();
    ASSERT_TRUE(button->get_Shown()) << "the shipped special offer is on sale\n" << log.Dump();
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
    game::UiFrame::SetPanelVisible(true);
    Step();
    EXPECT_FALSE(button->get_Shown());
    EXPECT_FALSE(button->buttonObject->get_activeSelf());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

}  // namespace
