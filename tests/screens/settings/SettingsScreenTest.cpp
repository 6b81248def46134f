/*
 * Tests the settings screen and the separate music toggle on hand-built widgets, without booting
 * the game. Actions are sent straight to HandleAction, and the results are read from the labels,
 * the static music switch and the profile's dirty flag, which stands for a requested save. The
 * label texts come from a two-entry table written in SetUp, so "one" and "two" tell which key a
 * widget used. The support badge gets its number from DeviceInfo and is refreshed as frames run.
 */
#include "screens/SettingsScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/DeviceLocaleScope.h"
#include "common/EngineFixture.h"
#include "common/TempAssets.h"
#include "content/ContentStore.h"
#include "content/ContentStringTables.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "presentation/AudioVolumeSettings.h"
#include "profile/PlayerProfile.h"
#include "screens/UiActionHandler.h"
#include "services/DeviceInfo.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiText.h"
#include "services/SupportManager.h"

namespace {

using game::AudioVolumeSettings;
using game::MusicToggle;
using game::SettingsScreen;
using game::SwitchLabels;

// The unread count as the device services keep it (the support desk's event sets it there).
void SetSupportCount(int count) {
    game::DeviceInfo* services = game::DeviceInfo::get_Instance();
    // A failed ASSERT leaves just this helper and not the test that called it; its use here is to
    // keep a null pointer from being used on the next line.
    ASSERT_NE(services, nullptr);
    services->set_UnreadSupportCount(count);
}

// The switch labels come from the main text table of the content store.
class SettingsScreenTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AudioVolumeSettings::Reset();
        game::SupportManager::Reset();  // a new launch: no support desk installed by an earlier test
        texts = std::make_unique<TempAssets>();  // resets the application: playing comes after
        engine::Application::SetPlaying(true);
        // The two texts differ from each other and from their keys, so a label shows which key was
        // looked up and that it was really translated.
        texts->WriteResource("Text/en", R"(<Strings><Table name="Main">)"
                                        R"(<Entry name="settings_switch_label_1">one</Entry>)"
                                        R"(<Entry name="settings_switch_label_2">two</Entry>)"
                                        R"(</Table></Strings>)");
        // Platform, language and region are set for the length of the test and last until TearDown
        // drops the scope.
        locale = std::make_unique<DeviceLocaleScope>("IPhonePlayer", "English", "US");
        game::ContentStore::InitializeWith({});
        game::ContentStringTables::set_Language("en");
        profile.Setup(true);
        game::PlayerProfile::SetInstance(&profile);
    }
    // The profile belongs to the fixture, so the global pointer to it is cleared first. The locale
    // scope and the temporary assets go last, after the engine objects and the content store that
    // were set up on top of them.
    void TearDown() override {
        game::PlayerProfile::SetInstance(nullptr);
        AudioVolumeSettings::Reset();
        EngineFixture::TearDown();
        game::ContentStore::Shutdown();
        locale.reset();
        texts.reset();
    }

    // A button with its label widget under it.
    static game::VromiButton* MakeButton(const std::string& name, game::VromiText** label) {
        engine::GameObject* object = engine::GameObject::Create(name);
        engine::GameObject* text = engine::GameObject::Create(name + "Label");
        text->get_transform()->SetParent(object->get_transform(), false);
        *label = text->AddComponent<game::VromiText>();
        auto* button = object->AddComponent<game::VromiButton>();
        button->labelText = *label;
        return button;
    }

    // The object stays inactive until its fields are set, because start-up writes the labels and
    // the badge at once. No frame is stepped here, and callers read the texts right after the
    // call, so that work has to happen inside SetActive(true).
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

    std::unique_ptr<TempAssets> texts;
    std::unique_ptr<DeviceLocaleScope> locale;
    game::PlayerProfile profile;
    game::VromiText* musicLabel = nullptr;
    game::VromiText* notificationsLabel = nullptr;
};

// Both switches are on, yet the labels differ: music on uses the first key, notifications on uses
// the second. Using one rule for both would turn one of the labels round.
TEST_F(SettingsScreenTest, StartUpLabelsTheSwitchesWithTheKeysInOppositeSenses) {
    profile.set_NotificationsEnabled(true);
    MakeScreen();
    EXPECT_EQ(musicLabel->get_Text(), "one");          // music on
    EXPECT_EQ(notificationsLabel->get_Text(), "two");  // notifications on
}

TEST_F(SettingsScreenTest, MusicTwiceRestoresTheFactorAndRequestsASaveEachTime) {
    SettingsScreen* screen = MakeScreen();
    // The flag is cleared before each toggle, so a true value afterwards can only come from that
    // toggle and not from an earlier change.
    profile.set_IsDirty(false);
    EXPECT_TRUE(screen->HandleAction(SettingsScreen::ToggleMusicAction, nullptr, {}));
    EXPECT_EQ(AudioVolumeSettings::get_MusicSwitch(), 0.0f);
    EXPECT_TRUE(profile.get_MusicOff());
    EXPECT_EQ(musicLabel->get_Text(), "two");
    EXPECT_TRUE(profile.get_IsDirty());
    profile.set_IsDirty(false);
    EXPECT_TRUE(screen->HandleAction(SettingsScreen::ToggleMusicAction, nullptr, {}));
    // The factor goes from 1 to 0 and back to 1, and the profile's music-off flag moves opposite
    // to it.
    EXPECT_EQ(AudioVolumeSettings::get_MusicSwitch(), 1.0f);
    EXPECT_FALSE(profile.get_MusicOff());
    EXPECT_EQ(musicLabel->get_Text(), "one");
    EXPECT_TRUE(profile.get_IsDirty());
    // An action the screen does not know is answered with false, which tells the sender that it
    // was not handled here.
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

    // With no profile installed the action still counts as handled, but nothing is flipped. The
    // marker proves that the label was not rewritten, and the fixture's own profile object can
    // still be read to show that it kept its value.
    game::PlayerProfile::SetInstance(nullptr);
    notificationsLabel->set_Text("kept");
    EXPECT_TRUE(screen->HandleAction(SettingsScreen::ToggleNotificationsAction, nullptr, {}));
    EXPECT_EQ(notificationsLabel->get_Text(), "kept");
    EXPECT_TRUE(profile.get_NotificationsEnabled());
}

TEST_F(SettingsScreenTest, SupportBadgeFollowsTheCountAndOnlyRewritesOnAChange) {
    // Set before the screen is made, so the first check covers the number shown at start-up rather
    // than a later change.
    SetSupportCount(3);
    SettingsScreen* screen = MakeScreen();
    EXPECT_TRUE(screen->supportBadge->get_activeSelf());
    EXPECT_EQ(screen->supportBadgeText->get_Text(), "3");

    // Two frames with the count still at 3 leave the marker alone; the change to 5 below then
    // replaces it.
    screen->supportBadgeText->set_Text("untouched");
    Step(2);
    EXPECT_EQ(screen->supportBadgeText->get_Text(), "untouched");

    SetSupportCount(5);
    Step(1);
    EXPECT_EQ(screen->supportBadgeText->get_Text(), "5");

    // A count below zero hides the badge just as zero does. Calling the check directly avoids
    // waiting for a frame.
    SetSupportCount(-2);
    screen->CheckSupportCount();
    EXPECT_FALSE(screen->supportBadge->get_activeSelf());
}

TEST_F(SettingsScreenTest, MusicToggleStartUpOnlyShowsTheStateAndStoresNothing) {
    // Runs once from music on and once from music off, since a start-up that forced either state
    // would pass in one of the two.
    for (const float factor : {1.0f, 0.0f}) {
        AudioVolumeSettings::SetMusicSwitch(factor);
        engine::GameObject* object = engine::GameObject::Create("Toggle");
        object->SetActive(false);
        auto* toggle = object->AddComponent<MusicToggle>();
        game::VromiText* label = nullptr;
        toggle->toggleButton = MakeButton("ToggleButton", &label);
        object->SetActive(true);
        Step(1);
        // Start-up may show the factor but must not change it; a toggle that ran its switch code
        // while starting would flip the value here.
        EXPECT_EQ(AudioVolumeSettings::get_MusicSwitch(), factor);
        EXPECT_EQ(toggle->toggleButton->get_Selected(), factor != 0.0f);
        EXPECT_EQ(label->get_Text(), factor != 0.0f ? "one" : "two");

        profile.set_IsDirty(false);
        EXPECT_TRUE(toggle->HandleAction(SettingsScreen::ToggleMusicAction, nullptr, {}));
        // The factor is either 1 or 0, so 1 minus it is the other state: 1 gives 0 and 0 gives 1.
        EXPECT_EQ(AudioVolumeSettings::get_MusicSwitch(), 1.0f - factor);
        EXPECT_EQ(toggle->toggleButton->get_Selected(), factor == 0.0f);
        // Unlike the settings screen's own music action, this toggle changes the live switch
        // alone; the profile is neither marked for saving nor told that music is off.
        EXPECT_FALSE(profile.get_IsDirty());
        EXPECT_FALSE(profile.get_MusicOff());
        // Each pass makes its own toggle, and the step lets this one disappear before the next is
        // created.
        engine::GameObject::Destroy(object);
        Step(1);
    }
}

TEST_F(SettingsScreenTest, OnlyTheButtonsOwnLabelWidgetIsWrittenAndAMissingKeyTextStaysEmpty) {
    SettingsScreen* screen = MakeScreen();
    // A text widget under the button that is not its label is left alone.
    engine::GameObject* other = engine::GameObject::Create("Caption");
    other->get_transform()->SetParent(screen->musicButton->get_transform(), false);
    auto* caption = other->AddComponent<game::VromiText>();
    caption->set_Text("caption");
    // With the label field empty, the toggle must not go looking for some other text below the
    // button. Both the caption and the real label are still its children at this point.
    screen->musicButton->labelText = nullptr;
    EXPECT_TRUE(screen->HandleAction(SettingsScreen::ToggleMusicAction, nullptr, {}));
    EXPECT_EQ(caption->get_Text(), "caption");
    EXPECT_EQ(musicLabel->get_Text(), "one") << "the label widget was unhooked before the switch";
    EXPECT_EQ(AudioVolumeSettings::get_MusicSwitch(), 0.0f) << "the switch itself still works";

    // A table without the key gives an empty label, not the key.
    texts->WriteResource("Text/en", R"(<Strings><Table name="Main"></Table></Strings>)");
    // The old table may be held in several places, so the loaded assets, the text cache and the
    // string tables are all dropped before the language is chosen again. Missing one could bring
    // back the old "one".
    TempAssets::ForgetLoaded();
    game::TextLocale::ClearCache();
    game::ContentStringTables::Reset();
    game::ContentStringTables::set_Language("en");
    // Hooked up again so that the toggle writes the label. Music goes back on, which asks for the
    // first key, and the new table does not have it.
    screen->musicButton->labelText = musicLabel;
    EXPECT_TRUE(screen->HandleAction(SettingsScreen::ToggleMusicAction, nullptr, {}));
    EXPECT_EQ(musicLabel->get_Text(), "");
}

TEST_F(SettingsScreenTest, ContactingSupportClearsTheBadgeThroughTheDeviceServicesCount) {
    SetSupportCount(2);
    SettingsScreen* screen = MakeScreen();
    ASSERT_TRUE(screen->supportBadge->get_activeSelf());
    EXPECT_EQ(screen->supportBadgeText->get_Text(), "2");

    engine::GameObject* handlerObject = engine::GameObject::Create("UiActions");
    // The handler sits on an object of its own with no link to the screen, so the badge can learn
    // of the change only through the shared count.
    auto* handler = handlerObject->AddComponent<game::UiActionHandler>();
    EXPECT_TRUE(handler->HandleAction(game::UiActionHandler::ContactSupport, nullptr, {}));
    // The screen notices the count of 0 on its next frame and hides the badge then.
    Step(1);
    EXPECT_FALSE(screen->supportBadge->get_activeSelf());
    EXPECT_EQ(game::DeviceInfo::get_Instance()->get_UnreadSupportCount(), 0);
}

}  // namespace
