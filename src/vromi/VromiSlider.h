#pragma once

#include "engine/MonoBehaviour.h"

namespace game {

// A slider widget whose value (0..1) follows touch input.
class VromiSlider : public engine::MonoBehaviour {
public:
    [[nodiscard]] float get_Value() const { return value; }
    // Stored clamped to 0..1.
    void set_Value(float newValue);

private:
    static const bool registered;
    float value = 0.0f;
};

}  // namespace game
