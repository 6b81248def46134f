#pragma once

#include "engine/Color.h"
#include "vromi/VromiMeter.h"

namespace game {

// A meter tinted by its value: after each update its colour is the blend from
// fromColor to toColor by the value.
class VromiMeterColorTween : public VromiMeter {
public:
    static constexpr const char* kMenuPath = "Vromi/Meter Color Tween";
    engine::Color fromColor{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Color toColor{1.0f, 1.0f, 1.0f, 1.0f};

protected:
    void OnMeshUpdated() override;

private:
    static const bool registered;
};

}  // namespace game
