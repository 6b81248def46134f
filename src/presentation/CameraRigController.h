#pragma once

#include "core/MonoSingleton.h"

namespace game {

// The scene's camera rig: a blend value and a follow switch with a second
// switch beside it that follow-off clears.
class CameraRigController : public MonoSingleton<CameraRigController> {
public:
    [[nodiscard]] float get_Blend() const { return blend; }
    void set_Blend(float value) { blend = value; }
    void ResetBlend() { blend = 0.0f; }
    [[nodiscard]] bool get_Follow() const { return follow; }
    void set_Follow(bool value) {
        follow = value;
        if (!value) secondSwitch = false;
    }
    [[nodiscard]] bool get_SecondSwitch() const { return secondSwitch; }
    void set_SecondSwitch(bool value) { secondSwitch = value; }

private:
    static const bool registered;
    float blend = 0.0f;
    bool follow = false;
    bool secondSwitch = false;
};

}  // namespace game
