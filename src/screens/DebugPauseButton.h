#pragma once

#include <string>

#include "core/MonoSingleton.h"
#include "engine/Ref.h"

namespace game {

class DebugOptionBool;
class VromiButton;

// A developer's button that pauses and resumes the game; a debug switch shows it.
class DebugPauseButton : public MonoSingleton<DebugPauseButton> {
public:
    static constexpr const char* PauseButtonOption = "Pause button";
    static constexpr const char* TogglePauseAction = "DebugTogglePause";

    engine::Ref<VromiButton> button;

    [[nodiscard]] static DebugOptionBool& get_Option();
    // The instance's object follows the switch.
    static void SetVisible(bool visible);
    static void DestroyObject();

    // Takes (or adds) the button and gives it the toggle action, without sound.
    void Start() override;
    // The toggle action is always handled; it pauses or resumes when the time-scale controller exists.
    bool HandleAction(const std::string& action);

private:
    static const bool registered;
};

}  // namespace game
