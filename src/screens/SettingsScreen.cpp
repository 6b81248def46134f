/*
 * Runs the settings menu's two switches and its support badge, plus a separate music button.
 * Actions arrive by name in HandleAction, which flips the setting and then relabels the button
 * from the new state. Both music controls share the switch factor in AudioVolumeSettings, but
 * SettingsScreen also writes the change to the player profile. The badge is polled and redrawn
 * only when the count changes.
 */
#include "screens/SettingsScreen.h"

#include "content/ContentPath.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "presentation/AudioVolumeSettings.h"
#include "profile/PlayerProfile.h"
#include "services/DeviceInfo.h"
#include "services/TextLocale.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiText.h"

namespace game {

const bool SettingsScreen::registered = [] {
    engine::TypeRegistry::Register<SettingsScreen, engine::MonoBehaviour>("SettingsScreen")
        .Field("musicButton", &SettingsScreen::musicButton)
        .Field("notificationsButton", &SettingsScreen::notificationsButton)
        .Field("supportBadge", &SettingsScreen::supportBadge)
        .Field("supportBadgeText", &SettingsScreen::supportBadgeText);
    return true;
}();

const bool MusicToggle::registered = [] {
    engine::TypeRegistry::Register<MusicToggle, engine::MonoBehaviour>("MusicToggle")
        .Field("toggleButton", &MusicToggle::toggleButton);
    return true;
}();

namespace {

const char* MusicKey(bool on) { return on ? SwitchLabels::Key1 : SwitchLabels::Key2; }
// The notifications button reads the keys the other way round.
const char* NotificationsKey(bool on) { return on ? SwitchLabels::Key2 : SwitchLabels::Key1; }

// Flips the music switch factor; the new state.
bool FlipMusic() {
    // The old state must be read before the write, because IsMusicOn is derived from the same
    // factor. A factor of 0.5 counts as on, so flipping writes 0, and the next flip writes 1
    // rather than 0.5.
    const bool wasOn = SwitchLabels::IsMusicOn();
    AudioVolumeSettings::SetMusicSwitch(wasOn ? 0.0f : 1.0f);
    return !wasOn;
}

}  // namespace

bool SwitchLabels::IsMusicOn() { return AudioVolumeSettings::get_MusicSwitch() != 0.0f; }

void SwitchLabels::SetLabel(VromiButton* button, const char* key) {
    if (button == nullptr) return;
    if (VromiText* label = button->labelText.get()) label->set_Text(TextLocale::GetTextByCompositeKey(ContentPath(key)));
}

void SettingsScreen::Awake() {
    // This override replaces the base's Awake, so the base version has to be called explicitly.
    MonoSingleton<SettingsScreen>::Awake();
    SwitchLabels::SetLabel(musicButton.get(), MusicKey(SwitchLabels::IsMusicOn()));
    if (const PlayerProfile* profile = PlayerProfile::get_Instance())
        SwitchLabels::SetLabel(notificationsButton.get(), NotificationsKey(profile->get_NotificationsEnabled()));
    // No real count is -1, so the check that follows refreshes the badge even when the count is 0,
    // which hides it.
    shownSupportCount = -1;
    CheckSupportCount();
}

std::int32_t SettingsScreen::GetSupportCount() {
    // Read where the support desk's count event stores it (and contacting support clears it);
    // a badge does not create the device services.
    if (!DeviceInfo::get_Exists()) return 0;
    const DeviceInfo* services = DeviceInfo::get_Instance();
    return services != nullptr ? services->get_UnreadSupportCount() : 0;
}

void SettingsScreen::CheckSupportCount() {
    const std::int32_t count = GetSupportCount();
    if (count == shownSupportCount) return;
    // Stored before the refresh because RefreshBadge takes the number from this field. The
    // comparison above keeps the per-frame call from Update from rebuilding the text each time.
    shownSupportCount = count;
    RefreshBadge();
}

void SettingsScreen::RefreshBadge() {
    if (supportBadge == nullptr || supportBadgeText == nullptr) return;
    if (shownSupportCount < 1) {
        supportBadge->SetActive(false);
        return;
    }
    supportBadge->SetActive(true);
    supportBadgeText->set_Text(std::to_string(shownSupportCount));
}

// Returns true for its own two action names, whether or not the toggle could change anything, and
// false for other names.
bool SettingsScreen::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    if (action == ToggleMusicAction) {
        ToggleMusic();
        return true;
    }
    if (action == ToggleNotificationsAction) {
        ToggleNotifications();
        return true;
    }
    return false;
}

// The switch flips and the label follows even without a profile; the change is then just not
// stored. The profile keeps the opposite sense, music off, hence the negation.
void SettingsScreen::ToggleMusic() {
    const bool on = FlipMusic();
    PlayerProfile* profile = PlayerProfile::get_Instance();
    if (profile != nullptr) profile->set_MusicOff(!on);
    SwitchLabels::SetLabel(musicButton.get(), MusicKey(on));
    // A dirty profile is saved at its next update outside a mission.
    if (profile != nullptr) profile->set_IsDirty(true);
}

void SettingsScreen::ToggleNotifications() {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    // The profile is the only place this switch is kept, so without one the method returns before
    // touching the label.
    if (profile == nullptr) {
        engine::Debug::LogError("SettingsScreen: no player profile; the notifications switch stays as it is", this);
        return;
    }
    const bool on = !profile->get_NotificationsEnabled();
    profile->set_NotificationsEnabled(on);
    SwitchLabels::SetLabel(notificationsButton.get(), NotificationsKey(on));
    profile->set_IsDirty(true);
}

// Reads the state afresh instead of taking it as an argument, so Start and HandleAction can share
// it.
void MusicToggle::ShowState() {
    const bool on = SwitchLabels::IsMusicOn();
    if (toggleButton != nullptr) toggleButton->set_Selected(on);
    SwitchLabels::SetLabel(toggleButton.get(), MusicKey(on));
}

// Listens for the same action name as SettingsScreen's music button.
bool MusicToggle::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    if (action != SettingsScreen::ToggleMusicAction) return false;
    (void)FlipMusic();
    ShowState();
    return true;
}

}  // namespace game
