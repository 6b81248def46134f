#pragma once

#include <cstdint>

namespace platform {

// Stand-in for the device's native frame profiler: a switch and two 32-bit
// counters. It records how often it was switched so that callers can be checked;
// the counters hold what SetCounters gave them (0 on start). Main thread only.
class FrameProfiler {
public:
    // switch
    static void Enable();
    static void Disable();
    [[nodiscard]] static bool get_Enabled();
    [[nodiscard]] static int get_EnableCount();
    [[nodiscard]] static int get_DisableCount();

    // counters
    [[nodiscard]] static std::uint32_t get_CounterA();
    [[nodiscard]] static std::uint32_t get_CounterB();
    static void SetCounters(std::uint32_t counterA, std::uint32_t counterB);

    // Off, no calls recorded, counters 0.
    static void Reset();

    FrameProfiler() = delete;
};

}  // namespace platform
