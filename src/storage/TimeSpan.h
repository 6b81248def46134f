#pragma once

#include <cstdint>

namespace game {

// A span of time as a count of 100-nanosecond ticks.
struct TimeSpan {
    std::int64_t ticks = 0;

    [[nodiscard]] static constexpr TimeSpan FromSeconds(std::int64_t seconds) { return {seconds * 10'000'000}; }
    friend constexpr bool operator==(const TimeSpan&, const TimeSpan&) = default;
};

}  // namespace game
