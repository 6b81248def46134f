#pragma once

#include <cstdint>

namespace game {

// Selects an easing curve of MathUtil::Ease. Stored and passed as a plain 32-bit code: any
// value other than Linear, EaseOut and EaseIn (including values outside the enumeration)
// selects EaseInOut.
enum class EasingKind : std::int32_t {
    Linear = 0,     // t clamped to [0, 1]
    EaseOut = 1,
    EaseIn = 2,
    EaseInOut = 3,
};

}  // namespace game
