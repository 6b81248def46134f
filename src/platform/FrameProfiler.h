#pragma once

#include <cstdint>
#include <optional>

#include "engine/Profiler.h"
#include "platform/HostClock.h"

namespace platform {

// Stand-in for the device's native frame profiler: a switch and two 32-bit
// counters. It records how often it was switched so that callers can be checked;
// the counters hold what SetCounters gave them (0 on start). Main thread only.
class FrameProfiler {
public:
    // switch
    // Name of the marker the profiler asks the engine for.
    static constexpr const char* kMarkerName = "iOS.MSAAResolve";
    // Reads the host timebase into the profiler's state (it is kept when
    // switched off) and, when the state holds no marker, asks the engine's
    // profiler for one.
    static void Enable();
    // Hands the marker back to the engine's profiler.
    static void Disable();
    // The marker held; null when none.
    [[nodiscard]] static const engine::Profiler::Marker* get_Marker();
    [[nodiscard]] static bool get_Enabled();
    [[nodiscard]] static int get_EnableCount();
    [[nodiscard]] static int get_DisableCount();
    // Nothing until the first Enable.
    [[nodiscard]] static std::optional<HostClock::Timebase> get_Timebase();

    // counters
    [[nodiscard]] static std::uint32_t get_CounterA();
    [[nodiscard]] static std::uint32_t get_CounterB();
    static void SetCounters(std::uint32_t counterA, std::uint32_t counterB);

    // Off, no calls recorded, counters 0, no timebase; a held marker is handed back.
    static void Reset();

    FrameProfiler() = delete;
};

}  // namespace platform
