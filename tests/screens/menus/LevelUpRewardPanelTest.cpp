/*
 * Checks that the level-up panel sends its closing action exactly once, after its last reward
 * flight has landed, and that the landed refill releases the meter's frozen display. The reward is
 * passed through the profile's progress snapshot, which MakePanel fills before the panel is
 * activated. Stepping the engine then starts the flights, and the sent actions are counted.
 */
#include <gtest/gtest.h>

#include "common/SentActions.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "profile/PlayerProfile.h"
#include "profile/TimedRefillMeter.h"
#include "screens/UiFrame.h"
#include "screens/menus/LevelUpRewardPanel.h"
#include "screens/menus/MenuScreenFixture.h"
#include "vromi/VromiButton.h"

namespace {

using game::LevelUpRewardPanel;

// A level-two player back in the menu with the frame's wallet display and no
// game flow screen, so a closed view tells the overlay.
class LevelUpRewardPanelTest : public MenuScreenFixture {
protected:
    void SetUp() override {
        // A fatal failure in the base set-up would not stop this function by itself; the macro
        // makes it return before the profile is used.
        ASSERT_NO_FATAL_FAILURE(MenuScreenFixture::SetUp());
        frame = MakeUiFrame();
        Profile().set_Level(2);
        Step();
    }

    // An empty reward id means refill only and goes with an amount of 0. With the show delay at
    // zero, a single step is enough to start the flights.
    LevelUpRewardPanel* MakePanel(const std::string& rewardId) {
        game::ProgressSnapshot snapshot = Profile().get_ProgressSnapshot();
        snapshot.lastRewardId = rewardId;
        snapshot.lastRewardAmount = rewardId.empty() ? 0 : 5;
        Profile().set_ProgressSnapshot(snapshot);
        engine::GameObject* object = engine::GameObject::Create("LevelUp");
        object->SetActive(false);
        auto* panel = object->AddComponent<LevelUpRewardPanel>();
        panel->showDelay = 0.0f;
        panel->flySource = engine::GameObject::Create("Source")->get_transform();
        panel->flyTarget = engine::GameObject::Create("Target")->get_transform();
        object->SetActive(true);
        return panel;
    }

    game::UiFrame* frame = nullptr;
};

TEST_F(LevelUpRewardPanelTest, TheViewClosesOnceAfterTheLastFlightAndTheRefillShowsItsAmount) {
    struct Case {
        const char* name;
        const char* rewardId;
    };
    // The frame has no reward effect, so every flight lands as it starts.
    for (const Case& c : {Case{"refill only", ""}, Case{"refill and a reward", "gems"}}) {
        SCOPED_TRACE(c.name);
        game::TimedRefillMeter& meter = Profile().get_RefillMeter();
        // The level refilled the meter behind a held display.
        meter.Add(meter.get_Maximum(), false);
        // With a maximum of M, spending one leaves M - 1, which the freeze keeps on display;
        // adding one brings the real amount back to M while the display still shows M - 1.
        ASSERT_TRUE(meter.TrySpend(1));
        meter.FreezeDisplay();
        meter.Add(1, false);
        ASSERT_EQ(meter.get_DisplayedAmount(), meter.get_Maximum() - 1);
        // Created anew for each case, so the counts below start from zero.
        const SentActions sent;
        LevelUpRewardPanel* panel = MakePanel(c.rewardId);
        EXPECT_FALSE(panel->get_FlightsStarted());
        Step();
        ASSERT_TRUE(panel->get_FlightsStarted());
        EXPECT_EQ(panel->get_PendingFlights(), 0);
        EXPECT_EQ(sent.Count(LevelUpRewardPanel::DefaultOverlayOnAction), 1) << "one close, after the last landing";
        EXPECT_FALSE(meter.get_IsDisplayFrozen()) << "the landed refill commits the shown amount";
        EXPECT_EQ(meter.get_DisplayedAmount(), meter.get_Maximum());
        Step();
        EXPECT_EQ(sent.Count(LevelUpRewardPanel::DefaultOverlayOnAction), 1) << "the flights start once";
        // Removes this case's panel at once, so it cannot react to the meter or send actions
        // during the next case.
        engine::Object::DestroyImmediate(panel->get_gameObject());
    }
}

}  // namespace
