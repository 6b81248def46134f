#pragma once

#include "engine/MonoBehaviour.h"

namespace game {

// A bar meter: its value is the filled share, kept within 0 and 1.
class VromiMeter : public engine::MonoBehaviour {
public:
    [[nodiscard]] float get_Value() const { return value; }
    void set_Value(float newValue);

    float value = 0.0f;

private:
    static const bool registered;
};

}  // namespace game
