/*
 * Boots to the menu, enters a mission and checks that the debug overlay appears only there, with
 * blank readings and a label that can still be set.
 */
#include <gtest/gtest.h>

#include "screens/BootedGameFixture.h"
#include "screens/LabelHolder.h"
#include "vromi/VromiText.h"

namespace {

using HudDebugOverlayTest = BootedGameFixture;

TEST_F(HudDebugOverlayTest, TheMissionHudCarriesTheDebugOverlayWhichShowsNothingWithItsSwitchesOff) {
    BootToMenu();
    // A failed ASSERT inside a helper returns only from that helper, so the test has to stop
    // itself.
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(game::LabelHolder::get_Exists()) << "the overlay belongs to the mission's HUD";
    PlayIntoMission();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(StepUntil([] { return game::LabelHolder::get_Exists(); })) << log.Dump();
    game::LabelHolder* overlay = game::LabelHolder::get_Instance();
    Step(2);
    EXPECT_EQ(overlay->frameRateText->get_Text(), "");
    EXPECT_EQ(overlay->memoryText->get_Text(), "");
    overlay->SetLabelText("note");
    EXPECT_EQ(overlay->GetLabelText(), "note");
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

}  // namespace
