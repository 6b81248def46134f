#pragma once

namespace game {

// One copy of the sampled frame statistics. -1 marks a figure not sampled yet;
// peaks are the largest value seen since the statistics component was made.
struct FrameStats {
    int fps = -1;
    float memoryMb = -1.0f;
    float memoryPeakMb = -1.0f;
    int profilerCounterA = -1;
    int profilerCounterAPeak = -1;
    int profilerCounterB = -1;
    // Carried for readers of the record; the sampling never writes it.
    bool flag = false;
    float heapMb = -1.0f;
    float heapPeakMb = -1.0f;
    float heapUsedMb = -1.0f;
};

}  // namespace game
