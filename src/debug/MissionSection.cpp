/*
 * Adds up one mission's frame statistics as sums and extremes, from which averages are worked out
 * on request.
 */
#include "debug/MissionSection.h"

#include <algorithm>

namespace game {

void MissionSection::Accumulate(const FrameStats& stats, float deltaTime, bool onDevice) {
    samples += 1;
    duration += deltaTime;
    fpsSum += stats.fps;
    fpsMin = std::min(fpsMin, stats.fps);
    // Off the device the counter and memory sums stay 0 and their maxima keep their starting
    // values.
    if (!onDevice) return;
    counterASum += stats.profilerCounterA;
    counterAMax = std::max(counterAMax, stats.profilerCounterA);
    counterBSum += stats.profilerCounterB;
    counterBMax = std::max(counterBMax, stats.profilerCounterB);
    memorySum += stats.memoryMb;
    memoryMax = std::max(memoryMax, stats.memoryMb);
}

double MissionSection::Average(double sum) const { return sum / std::max(samples, 1); }

}  // namespace game
