#pragma once

#include <string>

#include "core/MonoSingleton.h"
#include "engine/Ref.h"
#include "vromi/IVromiActionHandler.h"

namespace game {

class DebugOptionBool;
class VromiButton;

// A developer's button that pauses and resumes the game; a debug switch shows it.
class DebugPauseButton : public MonoSingleton<DebugPauseButton>, public IVromiActionHandler {
public:
    static constexpr const char* PauseButtonOption = "Pause button";
    static constexpr const char* TogglePauseAction = "DebugTogglePause";

    engine::Ref<VromiButton> button;

    [[nodiscard]] static DebugOptionBool& get_Option();
    // The instance's object follows the switch.
    static void SetVisible(bool visible);
    static void DestroyObject();

    // Takes (or adds) the button and gives it the toggle action, without sound;
    // the object stays shown only while the switch is on.
    void Start() override;
    // The toggle action is always handled; it pauses or resumes when the time-scale controller exists.
    bool HandleAction(const std::string& action);
    // The button's own press reaches the toggle here.
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;

private:
    static const bool registered;
};

}  // namespace game
