#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace game {

// Progress toward a target as a percent from 0 to 100; 0 when the target is 0
// or less.
[[nodiscard]] inline double GoalPercent(std::int32_t progress, std::int32_t target) {
    if (target <= 0) return 0.0;
    return std::clamp(static_cast<double>(progress) / static_cast<double>(target), 0.0, 1.0) * 100.0;
}

// The progress that reaches `percent` of the target, truncated toward zero; 0
// for a percent of 0 or less (and for NaN). Results beyond the 32-bit range
// saturate rather than overflow.
[[nodiscard]] inline std::int32_t GoalProgressForPercent(double percent, std::int32_t target) {
    if (!(percent > 0.0)) return 0;
    const double progress = std::trunc(percent / 100.0 * static_cast<double>(target));
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(std::clamp(progress, kMin, kMax));
}

// The entry of stage 0 to 3 among a goal's four stored stages, or the fallback
// for any other stage.
template <class T>
[[nodiscard]] const T& GoalStage(std::int32_t stage, const T& stage0, const T& stage1, const T& stage2, const T& stage3,
                                 const T& fallback) {
    switch (stage) {
        case 0: return stage0;
        case 1: return stage1;
        case 2: return stage2;
        case 3: return stage3;
        default: return fallback;
    }
}

}  // namespace game
