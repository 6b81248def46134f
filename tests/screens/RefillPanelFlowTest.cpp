/*
 * Opens the refill panel in a booted game through the frame's action, closes it once with its
 * close button and once by buying, and checks meter and gems after each. Opening and closing take
 * frames, so the test steps until the panel exists or is gone.
 */
#include <gtest/gtest.h>

#include <string>

#include "profile/TimedRefillMeter.h"
#include "screens/BootedGameFixture.h"
#include "screens/PopupStack.h"
#include "screens/RefillMeterPanel.h"
#include "screens/UiFrame.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiText.h"

namespace {

using game::RefillMeterPanel;

class RefillPanelFlowTest : public BootedGameFixture {
protected:
    RefillMeterPanel* Open() {
        (void)game::VromiActionDispatch::SendAction(game::UiFrame::ShowEnergyRefillAction, root->get_gameObject(), {});
        // An EXPECT, because a gtest ASSERT cannot be used in a function that returns a value. On
        // failure null is returned and the caller's own assertion stops the test.
        EXPECT_TRUE(StepUntil([] { return RefillMeterPanel::get_Exists(); })) << log.Dump();
        Step();
        return RefillMeterPanel::get_Exists() ? RefillMeterPanel::get_Instance() : nullptr;
    }
};

TEST_F(RefillPanelFlowTest, TheRefillPanelSellsTheFullPackAndClosesAfterTheBuyOrOnItsCloseButton) {
    BootToMenu();
    game::PlayerProfile* profile = root->get_Profile();
    game::TimedRefillMeter& meter = profile->get_RefillMeter();
    // Emptied, so closing without buying must leave 0.
    ASSERT_TRUE(meter.TrySpend(meter.get_DisplayedAmount()));

    RefillMeterPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->priceText->get_Text(), "12") << "the full pack's gems";
    Tap(*ButtonAt(*panel, "CloseButton"));
    ASSERT_TRUE(StepUntil([] { return !RefillMeterPanel::get_Exists(); })) << "closed\n" << log.Dump();
    EXPECT_EQ(meter.get_DisplayedAmount(), 0);

    // Exactly the price, so the balance has to end at 0.
    profile->get_Wallet().AddWithReason("gems", 12, 0, 0);
    panel = Open();
    ASSERT_NE(panel, nullptr);
    Tap(*ButtonAt(*panel, "BuyButton"));
    // The purchase may ask first, so a popup is confirmed only if one is open.
    if (game::PopupStack::get_Instance().get_IsShowing()) game::PopupStack::get_Instance().Pop(game::PopupResult::Confirmed);
    ASSERT_TRUE(StepUntil([] { return !RefillMeterPanel::get_Exists(); })) << "closed once bought\n" << log.Dump();
    EXPECT_EQ(meter.get_DisplayedAmount(), std::min(10, meter.get_Maximum()));
    EXPECT_EQ(profile->get_Wallet().GetBalance("gems"), 0);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

}  // namespace
