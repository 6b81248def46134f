#pragma once

#include <cstdint>

#include "engine/ScriptableObject.h"

namespace game {

// Per-kill-type values, placed in a numbered array by its kill type.
class KillTypeRecord : public engine::ScriptableObject {
public:
    [[nodiscard]] std::int32_t get_KillType() const { return killType; }
    void set_KillType(std::int32_t value) { killType = value; }
    [[nodiscard]] float get_HealthFactor() const { return healthFactor; }
    void set_HealthFactor(float value) { healthFactor = value; }

private:
    static const bool registered;
    std::int32_t killType = 0;
    float healthFactor = 1.0f;
};

}  // namespace game
