#pragma once

#include <cstdint>

namespace game {

// How an override value meets the target's base value.
enum class ExperimentOverrideMode : std::int32_t {
    Replace = 0,
    Multiply = 1,
};

}  // namespace game
