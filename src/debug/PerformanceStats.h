#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/PersistentMonoSingleton.h"
#include "debug/FpsCounter.h"
#include "debug/FrameStats.h"

namespace game {

// Samples frame rate, memory and the native frame profiler's counters every
// frame while profiling is on. Lives for the whole process; peaks are never
// reset while it lives, so they survive switching profiling off and on.
// Main thread only.
class PerformanceStats : public PersistentMonoSingleton<PerformanceStats> {
public:
    // readings
    [[nodiscard]] FrameStats GetStats() const { return stats; }
    [[nodiscard]] FpsCounter* get_Counter() { return counter.get(); }
    [[nodiscard]] const std::string& get_Label() const { return label; }
    void set_Label(std::string value) { label = std::move(value); }

    // profiling
    [[nodiscard]] bool get_Profiling() const { return profiling; }
    // Switches the native profiler along with the value, on the device only.
    void SetProfiling(bool value);

    // native profiler (the device's entry points; callers check the platform)
    static void EnableProfiler();
    static void DisableProfiler();
    [[nodiscard]] static std::uint32_t GetProfilerCounterA();
    [[nodiscard]] static std::uint32_t GetProfilerCounterB();

    // Megabytes of a byte count, truncated toward zero to two decimals, in single
    // precision; 0 off the device.
    [[nodiscard]] static float ToMegabytes(std::int64_t bytes);

    // engine messages
    void Awake() override;
    void Update() override;

private:
    std::unique_ptr<FpsCounter> counter;
    bool profiling = false;
    std::string label;
    FrameStats stats;
};

}  // namespace game
