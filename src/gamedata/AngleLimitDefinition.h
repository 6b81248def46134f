#pragma once

#include <cstdint>
#include <string>

#include "engine/ScriptableObject.h"

namespace game {

// An angle limit with two optional bounds (-1: unset), read directly by its users.
class AngleLimitDefinition : public engine::ScriptableObject {
public:
    [[nodiscard]] std::int32_t get_Angle() const { return angle; }
    void set_Angle(std::int32_t value) { angle = value; }
    [[nodiscard]] float get_LowerBound() const { return lowerBound; }
    void set_LowerBound(float value) { lowerBound = value; }
    [[nodiscard]] float get_UpperBound() const { return upperBound; }
    void set_UpperBound(float value) { upperBound = value; }

private:
    static const bool registered;
    std::int32_t angle = 45;
    float lowerBound = -1.0f;
    float upperBound = -1.0f;
};

}  // namespace game
