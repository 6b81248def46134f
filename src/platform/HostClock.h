#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// The machine's clocks: a monotonic tick count with its timebase, the wall
// clock and the kernel's boot time.
class HostClock {
public:
    struct Timebase {
        std::uint32_t numerator = 1;
        std::uint32_t denominator = 1;
    };
    struct TimeValue {
        std::int64_t seconds = 0;
        std::int64_t microseconds = 0;
    };

    // Ticks that never run backwards; ticks × numerator ÷ denominator are nanoseconds.
    [[nodiscard]] static std::uint64_t GetTicks();
    [[nodiscard]] static Timebase GetTimebase();
    [[nodiscard]] static TimeValue GetWallClock();
    // The wall-clock moment the machine booted (wall clock less the time since
    // boot, suspended time included); nothing when the clocks cannot be read.
    [[nodiscard]] static std::optional<TimeValue> GetBootTime();

    HostClock() = delete;
};

}  // namespace platform
