#pragma once

#include <cstdint>
#include <string>

#include "gamedata/ContentDefinition.h"

namespace game {

// A float range, read by the animal actors.
class FloatRangeDefinition : public ContentDefinition {
public:
    [[nodiscard]] float get_Minimum() const { return minimum; }
    void set_Minimum(float value) { minimum = value; }
    [[nodiscard]] float get_Maximum() const { return maximum; }
    void set_Maximum(float value) { maximum = value; }

    // The linear interpolation from minimum to maximum at Clamp01(t).
    [[nodiscard]] float Evaluate(float t) const;

private:
    static const bool registered;
    float minimum = 0.0f;
    float maximum = 0.0f;
};

}  // namespace game
