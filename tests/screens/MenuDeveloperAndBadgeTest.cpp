/*
 * Boots the game to its menu and checks two small pieces of UI against the state that drives them.
 * The placement badge must follow a count that arrives through an applied device profile, and the
 * debug pause button must follow its option and toggle the time controller's pause. Both the
 * profile and the option are reached through static calls and not through the fixture, so TearDown
 * puts them back before the base fixture takes the game down.
 */
#include <string>

#include <gtest/gtest.h>

#include "app/TimeScaleController.h"
#include "debug/DebugOptionBool.h"
#include "engine/Object.h"
#include "platform/DeviceProfile.h"
#include "screens/BootedGameFixture.h"
#include "screens/DebugPauseButton.h"
#include "screens/PlacementBadge.h"
#include "screens/menus/TitleScreen.h"
#include "vromi/VromiText.h"
#include "vromi/VromiWidget.h"

namespace {

// A device whose content placement counts `count` waiting items.
void ApplyBadgeCount(int count) {
    // The count goes in as a JSON string and not as a number: for 3 the text holds "more_games":
    // "3".
    const std::string text = R"({"services": {"contentPlacement": {"notificationValues": {"more_games": ")" +
                             std::to_string(count) + R"("}}}})";
    platform::DeviceProfile::Parse(text, "test").ApplyToEngine();
}

class MenuDeveloperAndBadgeTest : public BootedGameFixture {
protected:
    void TearDown() override {
        game::DebugPauseButton::get_Option().SetValue(false, false);
        // Applying an empty profile takes the place of the last count a test applied.
        platform::DeviceProfile::Parse("{}", "reference device").ApplyToEngine();
        BootedGameFixture::TearDown();
    }
};

TEST_F(MenuDeveloperAndBadgeTest, TheTitlesPlacementBadgeFollowsTheWaitingCount) {
    BootToMenu();
    ASSERT_TRUE(StepUntil([] { return engine::Object::FindObjectOfType<game::TitleScreen>() != nullptr; }));
    auto* title = engine::Object::FindObjectOfType<game::TitleScreen>();
    engine::Transform* badgeObject = title->get_transform()->Find("PlacementBadge");
    ASSERT_NE(badgeObject, nullptr);
    auto* badge = badgeObject->get_gameObject()->GetComponent<game::PlacementBadge>();
    ASSERT_NE(badge, nullptr);
    ASSERT_NE(badge->badgeWidget, nullptr);
    ASSERT_NE(badge->countText, nullptr);
    // The closing 0 checks that a badge once shown hides again; the text must read "0" even while
    // hidden.
    const struct {
        int count;
        bool visible;
    } steps[] = {{0, false}, {3, true}, {0, false}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.count);
        ApplyBadgeCount(step.count);
        Step();
        EXPECT_EQ(badge->badgeWidget->get_Visible(), step.visible);
        EXPECT_EQ(badge->countText->get_Visible(), step.visible);
        EXPECT_EQ(badge->countText->get_Text(), std::to_string(step.count));
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST_F(MenuDeveloperAndBadgeTest, TheFramesPauseButtonShowsWithItsSwitchAndTwoTapsPauseAndResume) {
    BootToMenu();
    ASSERT_TRUE(StepUntil([] { return game::DebugPauseButton::get_Exists(); })) << log.Dump();
    Step();
    game::DebugPauseButton* pause = game::DebugPauseButton::get_Instance();
    EXPECT_FALSE(pause->get_gameObject()->get_activeSelf()) << "hidden while the switch is off";

    // No frame is stepped before the next check, so the option must switch the object on at once.
    game::DebugPauseButton::get_Option().SetValue(true);
    ASSERT_TRUE(pause->get_gameObject()->get_activeInHierarchy());
    ASSERT_NE(pause->button, nullptr);
    game::TimeScaleController* time = game::TimeScaleController::get_Instance();
    ASSERT_NE(time, nullptr);
    ASSERT_FALSE(time->get_IsPaused());
    Tap(*pause->button);
    EXPECT_TRUE(time->get_IsPaused()) << log.Dump();
    // This tap lands while the game is paused, so the button must still take input then.
    Tap(*pause->button);
    EXPECT_FALSE(time->get_IsPaused());

    game::DebugPauseButton::get_Option().SetValue(false);
    EXPECT_FALSE(pause->get_gameObject()->get_activeSelf());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

}  // namespace
