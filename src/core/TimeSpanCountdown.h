#pragma once

#include "storage/TimeSpan.h"

namespace game {

// Applies a time span gradually: nothing while a delay runs down, then equal
// steps per second of frame time over the spread, the last step cut to what
// is left. A negative total steps negatively.
class TimeSpanCountdown {
public:
    // A spread that is not positive applies the whole span in the first second.
    TimeSpanCountdown(TimeSpan total, float delaySeconds, float spreadSeconds);

    // Once per frame: the part of the span to apply this frame (zero while the
    // delay runs); it is taken off the remaining span.
    [[nodiscard]] TimeSpan Step();
    // The same with an explicit frame time in seconds.
    [[nodiscard]] TimeSpan Step(float frameSeconds);

    [[nodiscard]] TimeSpan get_Remaining() const { return remaining; }
    [[nodiscard]] bool IsDone() const { return remaining.ticks == 0; }

private:
    TimeSpan remaining;
    double rateSeconds;  // span seconds applied per second of frame time
    float delay;
};

}  // namespace game
