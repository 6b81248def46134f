#include "screens/SettingsScreen.h"

#include <gtest/gtest.h>

#include <string>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "platform/DeviceProfile.h"
#include "presentation/AudioVolumeSettings.h"
#include "profile/PlayerProfile.h"
#include "store/UiHelpers.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiText.h"

namespace {

using game::AudioVolumeSettings;
using game::MusicToggle;
using game::SettingsScreen;
using game::SwitchLabels;

void SetSupportCount(int count) {
    platform::DeviceProfile::Parse(
        R"({"services": {"supportDesk": {"notificationCount": )" + std::to_string(count) + "}}}", "test")
        .ApplyToEngine();
}

class SettingsScreenTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AudioVolumeSettings::Reset();
        game::UiHelpers::SetText(SwitchLabels::Key1, "one");
        game::UiHelpers::SetText(SwitchLabels::Key2, "two");
        profile.Setup(true);
        game::PlayerProfile::SetInstance(&profile);
    }
    void TearDown() override {
        game::PlayerProfile::SetInstance(nullptr);
        game::UiHelpers::ClearTexts();
        AudioVolumeSettings::Reset();
        platform::DeviceProfile().ApplyToEngine();
        EngineFixture::TearDown();
    }

    // A button with a label widget under it.
    static game::VromiButton* MakeButton(const std::string& name, game::VromiText** label) {
        engine::GameObject* object = engine::GameObject::Create(name);
        engine::GameObject* text = engine::GameObject::Create(name + "Label");
        text->get_transform()->SetParent(object->get_transform(), false);
        *label = text->AddComponent<game::VromiText>();
        return object->AddComponent<game::VromiButton>();
    }

    SettingsScreen* MakeScreen() {
        engine::GameObject* object = engine::GameObject::Create("Settings");
        object->SetActive(false);
        auto* screen = object->AddComponent<SettingsScreen>();
        screen->musicButton = MakeButton("Music", &musicLabel);
        screen->notificationsButton = MakeButton("Notifications", &notificationsLabel);
        screen->supportBadge = engine::GameObject::Create("Badge");
        screen->supportBadgeText = engine::GameObject::Create("BadgeText")->AddComponent<game::VromiText>();
        object->SetActive(true);
        return screen;
    }

    game::PlayerProfile profile;
    game::VromiText* musicLabel = nullptr;
    game::VromiText* notificationsLabel = nullptr;
};

TEST_F(SettingsScreenTest, StartUpLabelsTheSwitchesWithTheKeysInOppositeSenses) {
    profile.set_NotificationsEnabled(true);
    MakeScreen();
    EXPECT_EQ(musicLabel->get_Text(), "one");          // music on
    EXPECT_EQ(notificationsLabel->get_Text(), "two");  // notifications on
}

TEST_F(SettingsScreenTest, MusicTwiceRestoresTheFactorAndRequestsASaveEachTime) {
    SettingsScreen* screen = MakeScreen();
    profile.set_IsDirty(false);
    EXPECT_TRUE(screen->HandleAction(SettingsScreen::ToggleMusicAction, nullptr, {}));
    EXPECT_EQ(AudioVolumeSettings::get_MusicSwitch(), 0.0f);
    EXPECT_TRUE(profile.get_MusicOff());
    EXPECT_EQ(musicLabel->get_Text(), "two");
    EXPECT_TRUE(profile.get_IsDirty());
    profile.set_IsDirty(false);
    EXPECT_TRUE(screen->HandleAction(SettingsScreen::ToggleMusicAction, nullptr, {}));
    EXPECT_EQ(AudioVolumeSettings::get_MusicSwitch(), 1.0f);
    EXPECT_FALSE(profile.get_MusicOff());
    EXPECT_EQ(musicLabel->get_Text(), "one");
    EXPECT_TRUE(profile.get_IsDirty());
    EXPECT_FALSE(screen->HandleAction("Other", nullptr, {}));
}

TEST_F(SettingsScreenTest, NotificationsSwitchFlipsTheProfileAndWithoutOneIsInert) {
    SettingsScreen* screen = MakeScreen();
    EXPECT_EQ(notificationsLabel->get_Text(), "one");  // off
    profile.set_IsDirty(false);
    EXPECT_TRUE(screen->HandleAction(SettingsScreen::ToggleNotificationsAction, nullptr, {}));
    EXPECT_TRUE(profile.get_NotificationsEnabled());
    EXPECT_EQ(notificationsLabel->get_Text(), "two");
    EXPECT_TRUE(profile.get_IsDirty());

    game::PlayerProfile::SetInstance(nullptr);
    notificationsLabel->set_Text("kept");
    EXPECT_TRUE(screen->HandleAction(SettingsScreen::ToggleNotificationsAction, nullptr, {}));
    EXPECT_EQ(notificationsLabel->get_Text(), "kept");
    EXPECT_TRUE(profile.get_NotificationsEnabled());
}

TEST_F(SettingsScreenTest, SupportBadgeFollowsTheCountAndOnlyRewritesOnAChange) {
    SetSupportCount(3);
    SettingsScreen* screen = MakeScreen();
    EXPECT_TRUE(screen->supportBadge->get_activeSelf());
    EXPECT_EQ(screen->supportBadgeText->get_Text(), "3");

    screen->supportBadgeText->set_Text("untouched");
    Step(2);
    EXPECT_EQ(screen->supportBadgeText->get_Text(), "untouched");

    SetSupportCount(5);
    Step(1);
    EXPECT_EQ(screen->supportBadgeText->get_Text(), "5");

    SetSupportCount(-2);
    screen->CheckSupportCount();
    EXPECT_FALSE(screen->supportBadge->get_activeSelf());
}

TEST_F(SettingsScreenTest, MusicToggleStartUpOnlyShowsTheStateAndStoresNothing) {
    for (const float factor : {1.0f, 0.0f}) {
        AudioVolumeSettings::SetMusicSwitch(factor);
        engine::GameObject* object = engine::GameObject::Create("Toggle");
        object->SetActive(false);
        auto* toggle = object->AddComponent<MusicToggle>();
        game::VromiText* label = nullptr;
        toggle->toggleButton = MakeButton("ToggleButton", &label);
        object->SetActive(true);
        Step(1);
        EXPECT_EQ(AudioVolumeSettings::get_MusicSwitch(), factor);
        EXPECT_EQ(toggle->toggleButton->get_Selected(), factor != 0.0f);
        EXPECT_EQ(label->get_Text(), factor != 0.0f ? "one" : "two");

        profile.set_IsDirty(false);
        EXPECT_TRUE(toggle->HandleAction(SettingsScreen::ToggleMusicAction, nullptr, {}));
        EXPECT_EQ(AudioVolumeSettings::get_MusicSwitch(), 1.0f - factor);
        EXPECT_EQ(toggle->toggleButton->get_Selected(), factor == 0.0f);
        EXPECT_FALSE(profile.get_IsDirty());
        EXPECT_FALSE(profile.get_MusicOff());
        engine::GameObject::Destroy(object);
        Step(1);
    }
}

}  // namespace
