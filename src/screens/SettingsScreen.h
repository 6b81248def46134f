#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "core/MonoSingleton.h"
#include "engine/Ref.h"
#include "vromi/IVromiActionHandler.h"

namespace engine {
class GameObject;
}

namespace game {

class VromiButton;
class VromiText;

// The two labels of an on/off button; which one means "on" depends on the button.
// The keys are composite text keys: the text table, the separator, the key.
struct SwitchLabels {
    static constexpr const char* Key1 = "Main.settings_switch_label_1";
    static constexpr const char* Key2 = "Main.settings_switch_label_2";

    // The music is on while its switch factor is not 0.
    [[nodiscard]] static bool IsMusicOn();
    // The key's localised text on the button's label widget; nothing without a
    // button or a label widget.
    static void SetLabel(VromiButton* button, const char* key);

    SwitchLabels() = delete;
};

// The menu's settings: the music switch, the notifications switch kept in the
// player profile, and a badge with the number of unread support messages.
class SettingsScreen : public MonoSingleton<SettingsScreen>, public IVromiActionHandler {
public:
    static constexpr const char* ToggleMusicAction = "ToggleMusic";
    static constexpr const char* ToggleNotificationsAction = "ToggleNotifications";

    engine::Ref<VromiButton> musicButton;
    engine::Ref<VromiButton> notificationsButton;
    engine::Ref<engine::GameObject> supportBadge;
    engine::Ref<VromiText> supportBadgeText;
    std::int32_t shownSupportCount = -1;

    // Labels both buttons (the notifications one only with a profile) and shows the badge.
    void Awake() override;
    void Update() override { CheckSupportCount(); }
    // Refreshes the badge when the support count differs from the shown one.
    void CheckSupportCount();
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;

    // The unread support messages the device services keep (0 before they exist).
    [[nodiscard]] static std::int32_t GetSupportCount();

private:
    void ToggleMusic();
    void ToggleNotifications();
    void RefreshBadge();

    static const bool registered;
};

// A lighter music switch: changes only the music switch factor and its own
// button, stores nothing. Start-up only shows the current state.
class MusicToggle : public MonoSingleton<MusicToggle>, public IVromiActionHandler {
public:
    engine::Ref<VromiButton> toggleButton;

    void Start() override { ShowState(); }
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;

private:
    void ShowState();

    static const bool registered;
};

}  // namespace game
