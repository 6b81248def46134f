/*
 * Reads the POSIX clocks as whole nanoseconds and converts them to ticks or to seconds with
 * microseconds. A failed read gives 0 from the tick and wall-clock getters.
 */
#include "platform/HostClock.h"

#include <ctime>

namespace platform {

namespace {

std::optional<std::int64_t> Nanoseconds(clockid_t clock) {
    timespec now{};
    if (clock_gettime(clock, &now) != 0) return std::nullopt;
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

HostClock::TimeValue FromNanoseconds(std::int64_t nanoseconds) {
    // The remainder below a second is cut to whole microseconds: 1'500'000'999 becomes 1 second
    // and 500'000 microseconds.
    return {nanoseconds / 1'000'000'000, (nanoseconds % 1'000'000'000) / 1000};
}

}  // namespace

std::uint64_t HostClock::GetTicks() {
    return static_cast<std::uint64_t>(Nanoseconds(CLOCK_MONOTONIC).value_or(0));
}

// Ticks are nanoseconds already, so the ratio is one to one.
HostClock::Timebase HostClock::GetTimebase() { return {1, 1}; }

HostClock::TimeValue HostClock::GetWallClock() {
    return FromNanoseconds(Nanoseconds(CLOCK_REALTIME).value_or(0));
}

std::optional<HostClock::TimeValue> HostClock::GetBootTime() {
    const auto sinceBoot = Nanoseconds(CLOCK_BOOTTIME);
    const auto wall = Nanoseconds(CLOCK_REALTIME);
    if (!sinceBoot || !wall) return std::nullopt;
    return FromNanoseconds(*wall - *sinceBoot);
}

}  // namespace platform
