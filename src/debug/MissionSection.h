#pragma once

#include <limits>

#include "debug/FrameStats.h"
#include "debug/RunReportEvent.h"

namespace game {

// The running aggregate of the frame statistics over one mission.
struct MissionSection {
    float duration = 0.0f;
    // Frames accumulated; averages divide by it (an empty section averages 0).
    // It starts at 0, not 1: counting a frame that never came would pull every
    // average down (30, 40 and 50 fps would report 30 instead of 40).
    int samples = 0;
    double fpsSum = 0.0;
    int fpsMin = std::numeric_limits<int>::max();
    double counterASum = 0.0;
    int counterAMax = std::numeric_limits<int>::min();
    double counterBSum = 0.0;
    int counterBMax = std::numeric_limits<int>::min();
    double memorySum = 0.0;
    float memoryMax = -2147483648.0f;
    RunReportContext context1;
    RunReportContext context2;
    RunReportContext context3;

    // One frame: `deltaTime` seconds with `stats`; the profiler counters and the
    // memory only when `onDevice`.
    void Accumulate(const FrameStats& stats, float deltaTime, bool onDevice);

    // sum / samples, with fewer than one sample counted as one
    [[nodiscard]] double Average(double sum) const;
    [[nodiscard]] double get_FpsAverage() const { return Average(fpsSum); }
    [[nodiscard]] double get_CounterAAverage() const { return Average(counterASum); }
    [[nodiscard]] double get_CounterBAverage() const { return Average(counterBSum); }
    [[nodiscard]] double get_MemoryAverage() const { return Average(memorySum); }
};

}  // namespace game
