/*
 * Keeps a duration as one signed 64-bit tick count, so sums, differences and comparisons are plain
 * integer work. Factories turn seconds or minutes into ticks, and the getters divide back into
 * double, which can round very large counts.
 */
#pragma once

#include <cmath>
#include <compare>
#include <concepts>
#include <cstdint>

namespace game {

// A span of time as a count of 100-nanosecond ticks.
struct TimeSpan {
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerMinute = kTicksPerSecond * 60;

    std::int64_t ticks = 0;

    // An int argument matches this template exactly, so whole seconds never pass through double.
    template <std::integral I>
    [[nodiscard]] static constexpr TimeSpan FromSeconds(I seconds) {
        return {static_cast<std::int64_t>(seconds) * kTicksPerSecond};
    }
    // Truncated to whole ticks.
    [[nodiscard]] static constexpr TimeSpan FromSeconds(double seconds) {
        return {static_cast<std::int64_t>(seconds * static_cast<double>(kTicksPerSecond))};
    }
    // Rounded to whole milliseconds, ties to the even millisecond.
    [[nodiscard]] static TimeSpan FromSecondsInMilliseconds(double seconds) {
        // nearbyint follows the current rounding mode, ties to even by default: 0.0625 s is 62.5
        // ms, which becomes 62 ms or 620'000 ticks.
        return {static_cast<std::int64_t>(std::nearbyint(seconds * 1000.0)) * (kTicksPerSecond / 1000)};
    }
    [[nodiscard]] static constexpr TimeSpan FromMinutes(double minutes) {
        // The cast drops any fraction of a tick: 1.5 minutes gives 900'000'000.
        return {static_cast<std::int64_t>(minutes * static_cast<double>(kTicksPerMinute))};
    }

    [[nodiscard]] constexpr double get_TotalSeconds() const {
        return static_cast<double>(ticks) / static_cast<double>(kTicksPerSecond);
    }
    [[nodiscard]] constexpr double get_TotalMinutes() const {
        return static_cast<double>(ticks) / static_cast<double>(kTicksPerMinute);
    }

    friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) { return {a.ticks + b.ticks}; }
    friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) { return {a.ticks - b.ticks}; }
    friend constexpr bool operator==(const TimeSpan&, const TimeSpan&) = default;
    friend constexpr auto operator<=>(const TimeSpan&, const TimeSpan&) = default;
};

}  // namespace game
