/*
 * Plays the settings screen in the booted game by tapping real buttons, from the title screen into
 * the settings and back out. Screens open and close over several frames, so each tap that changes
 * the screen is followed by a wait with StepUntil before the next object is looked up. The cases
 * cover the music and notification switches, whether each button can be reached by touch, and the
 * trip to the report and back. The switches are checked both in their labels and in the player
 * profile.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/InputTrace.h"
#include "engine/Object.h"
#include "presentation/AudioVolumeSettings.h"
#include "screens/BootedGameFixture.h"
#include "screens/SettingsScreen.h"
#include "screens/menus/SettingsReportScreen.h"
#include "screens/menus/TitleScreen.h"
#include "vromi/VromiText.h"

namespace {

using game::SettingsScreen;

class SettingsFlowTest : public BootedGameFixture {
protected:
    // The music switch is static state that outlives the game, so music turned off by one test
    // would still be off in the next without this reset.
    void TearDown() override {
        game::AudioVolumeSettings::Reset();
        BootedGameFixture::TearDown();
    }
};

TEST_F(SettingsFlowTest, TheTitlesSettingsButtonOpensTheSettingsWhoseMusicSwitchWorksUntilClosed) {
    BootToMenu();
    // The title may appear some frames after the boot call returns, so its pointer is fetched only
    // once the wait has succeeded.
    ASSERT_TRUE(StepUntil([] { return engine::Object::FindObjectOfType<game::TitleScreen>() != nullptr; }));
    auto* title = engine::Object::FindObjectOfType<game::TitleScreen>();
    game::VromiButton* open = ButtonAt(*title, "SettingsButton");
    ASSERT_NE(open, nullptr);
    Tap(*open);
    ASSERT_TRUE(StepUntil([] { return SettingsScreen::get_Exists(); })) << log.Dump();
    SettingsScreen* screen = SettingsScreen::get_Instance();
    // One more frame after the screen first exists, so that it has started before its labels and
    // buttons are used.
    Step();
    ASSERT_TRUE(game::SwitchLabels::IsMusicOn());
    game::VromiButton* music = ButtonAt(*screen, "MusicButton");
    ASSERT_NE(music, nullptr);
    // The label is found by its place in the screen's hierarchy: the button must have a child
    // named "Label" that carries the text.
    auto* label = music->get_transform()->Find("Label")->get_gameObject()->GetComponent<game::VromiText>();
    EXPECT_EQ(label->get_Text(), "On");

    Tap(*music);
    Step();
    EXPECT_FALSE(game::SwitchLabels::IsMusicOn());
    EXPECT_EQ(label->get_Text(), "Off");
    // The tap has to reach the saved profile as well as the live switch, or the choice would not
    // last beyond this run.
    EXPECT_TRUE(root->get_Profile()->get_MusicOff());

    Tap(*ButtonAt(*screen, "CloseButton"));
    EXPECT_TRUE(StepUntil([] { return !SettingsScreen::get_Exists(); })) << "the settings close";
    // The title is there once the settings have closed, so closing leads back to a usable menu.
    EXPECT_NE(engine::Object::FindObjectOfType<game::TitleScreen>(), nullptr);
}

// Every button of the settings screen lies on top where a finger lands on its
// middle, over the menu's location behind the overlay, and the notifications
// switch turns reminders on and off again by touch.
TEST_F(SettingsFlowTest, EverySettingsButtonIsTouchedFirstAtItsMiddleAndTheNotificationsSwitchFlipsByTouch) {
    BootToMenu();
    ASSERT_TRUE(StepUntil([] { return engine::Object::FindObjectOfType<game::TitleScreen>() != nullptr; }));
    Tap(*ButtonAt(*engine::Object::FindObjectOfType<game::TitleScreen>(), "SettingsButton"));
    ASSERT_TRUE(StepUntil([] { return SettingsScreen::get_Exists(); })) << log.Dump();
    SettingsScreen* screen = SettingsScreen::get_Instance();
    Step();
    const engine::Camera* camera = root->get_ViewCamera();
    ASSERT_NE(camera, nullptr);
    for (const char* name : {"MusicButton", "NotificationsButton", "ReportButton", "CloseButton"}) {
        // Adds the button's name to any failure in this pass, since the four passes share the same
        // checks.
        SCOPED_TRACE(name);
        game::VromiButton* button = ButtonAt(*screen, name);
        ASSERT_NE(button, nullptr);
        const auto* collider = button->get_gameObject()->GetComponent<engine::Collider>();
        ASSERT_NE(collider, nullptr);
        // A finger's position is in screen pixels, so the collider's middle is projected through
        // the same camera that shows the screen.
        const engine::Vector3 middle = camera->WorldToScreenPoint(collider->get_bounds().get_center());
        // The route lists what lies under the point with the first receiver in front. Comparing
        // the front entry finds a button that is covered by something else, which a check of mere
        // presence in the list would miss.
        const std::vector<game::InputTarget> under = game::InputTrace::Route(engine::Vector2(middle.x, middle.y));
        ASSERT_FALSE(under.empty());
        EXPECT_EQ(under.front().gameObject.get(), button->get_gameObject()) << under.front().gameObject->get_name();
    }

    game::PlayerProfile* profile = root->get_Profile();
    ASSERT_FALSE(profile->get_NotificationsEnabled()) << "a new player has no reminders";
    game::VromiButton* notifications = ButtonAt(*screen, "NotificationsButton");
    auto* label = notifications->get_transform()->Find("Label")->get_gameObject()->GetComponent<game::VromiText>();
    // This label names what a tap will do, while the music label names the present state.
    // Notifications off therefore shows "On", and music on shows "On" too.
    EXPECT_EQ(label->get_Text(), "On") << "the switch offers to turn them on";
    Tap(*notifications);
    Step();
    EXPECT_TRUE(profile->get_NotificationsEnabled());
    EXPECT_EQ(label->get_Text(), "Off");
    // The second tap returns the profile and the label to where they began, which shows that the
    // switch works in both directions.
    Tap(*notifications);
    Step();
    EXPECT_FALSE(profile->get_NotificationsEnabled());
    EXPECT_EQ(label->get_Text(), "On");
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST_F(SettingsFlowTest, TheSettingsReportButtonShowsTheReportWhoseBackButtonReturnsToTheTitle) {
    BootToMenu();
    ASSERT_TRUE(StepUntil([] { return engine::Object::FindObjectOfType<game::TitleScreen>() != nullptr; }));
    Tap(*ButtonAt(*engine::Object::FindObjectOfType<game::TitleScreen>(), "SettingsButton"));
    ASSERT_TRUE(StepUntil([] { return SettingsScreen::get_Exists(); })) << log.Dump();
    Step();
    Tap(*ButtonAt(*SettingsScreen::get_Instance(), "ReportButton"));
    // Both halves matter: the report has to be open and the settings have to be gone, so a report
    // lying over a settings screen left open does not pass.
    ASSERT_TRUE(StepUntil([] { return game::SettingsReportScreen::get_Exists() && !SettingsScreen::get_Exists(); }))
        << log.Dump();
    game::SettingsReportScreen* report = game::SettingsReportScreen::get_Instance();
    Step();
    EXPECT_FALSE(report->reportText->get_Text().empty());
    EXPECT_EQ(engine::Object::FindObjectOfType<game::TitleScreen>(), nullptr) << "the report replaces the title";
    Tap(*ButtonAt(*report, "BackButton"));
    // The title was gone while the report was shown, so finding one here proves that the back
    // button brought it back.
    ASSERT_TRUE(StepUntil([] { return engine::Object::FindObjectOfType<game::TitleScreen>() != nullptr; })) << log.Dump();
    EXPECT_FALSE(game::SettingsReportScreen::get_Exists());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

}  // namespace
