#include <gtest/gtest.h>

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
    void TearDown() override {
        game::AudioVolumeSettings::Reset();
        BootedGameFixture::TearDown();
    }
};

TEST_F(SettingsFlowTest, TheTitlesSettingsButtonOpensTheSettingsWhoseMusicSwitchWorksUntilClosed) {
    BootToMenu();
    ASSERT_TRUE(StepUntil([] { return engine::Object::FindObjectOfType<game::TitleScreen>() != nullptr; }));
    auto* title = engine::Object::FindObjectOfType<game::TitleScreen>();
    game::VromiButton* open = ButtonAt(*title, "SettingsButton");
    ASSERT_NE(open, nullptr);
    Tap(*open);
    ASSERT_TRUE(StepUntil([] { return SettingsScreen::get_Exists(); })) << log.Dump();
    SettingsScreen* screen = SettingsScreen::get_Instance();
    Step();
    ASSERT_TRUE(game::SwitchLabels::IsMusicOn());
    game::VromiButton* music = ButtonAt(*screen, "MusicButton");
    ASSERT_NE(music, nullptr);
    auto* label = music->get_transform()->Find("Label")->get_gameObject()->GetComponent<game::VromiText>();
    EXPECT_EQ(label->get_Text(), "On");

    Tap(*music);
    Step();
    EXPECT_FALSE(game::SwitchLabels::IsMusicOn());
    EXPECT_EQ(label->get_Text(), "Off");
    EXPECT_TRUE(root->get_Profile()->get_MusicOff());

    Tap(*ButtonAt(*screen, "CloseButton"));
    EXPECT_TRUE(StepUntil([] { return !SettingsScreen::get_Exists(); })) << "the settings close";
    EXPECT_NE(engine::Object::FindObjectOfType<game::TitleScreen>(), nullptr);
}

TEST_F(SettingsFlowTest, TheSettingsReportButtonShowsTheReportWhoseBackButtonReturnsToTheTitle) {
    BootToMenu();
    ASSERT_TRUE(StepUntil([] { return engine::Object::FindObjectOfType<game::TitleScreen>() != nullptr; }));
    Tap(*ButtonAt(*engine::Object::FindObjectOfType<game::TitleScreen>(), "SettingsButton"));
    ASSERT_TRUE(StepUntil([] { return SettingsScreen::get_Exists(); })) << log.Dump();
    Step();
    Tap(*ButtonAt(*SettingsScreen::get_Instance(), "ReportButton"));
    ASSERT_TRUE(StepUntil([] { return game::SettingsReportScreen::get_Exists() && !SettingsScreen::get_Exists(); }))
        << log.Dump();
    game::SettingsReportScreen* report = game::SettingsReportScreen::get_Instance();
    Step();
    EXPECT_FALSE(report->reportText->get_Text().empty());
    EXPECT_EQ(engine::Object::FindObjectOfType<game::TitleScreen>(), nullptr) << "the report replaces the title";
    Tap(*ButtonAt(*report, "BackButton"));
    ASSERT_TRUE(StepUntil([] { return engine::Object::FindObjectOfType<game::TitleScreen>() != nullptr; })) << log.Dump();
    EXPECT_FALSE(game::SettingsReportScreen::get_Exists());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

}  // namespace
