#pragma once

#include "storage/TimeSpan.h"

namespace game {

// Runs a time span down to zero over `duration` seconds of frame time after a
// delay, handing back each frame what it took off; the steps sum to the span.
// A negative span counts up to zero the same way. Frame time is the scaled
// Time.deltaTime, so a paused game holds the countdown.
class TimeSpanCountdown {
public:
    // A duration that is not positive runs the span out in one second.
    TimeSpanCountdown(TimeSpan span, float delay, float duration);
    // The seconds rounded to whole milliseconds, ties to even.
    TimeSpanCountdown(float seconds, float delay, float duration);

    // One frame: zero while delaying (the frame that ends the delay included),
    // else a whole number of milliseconds, the last step cut to what is left.
    [[nodiscard]] TimeSpan Tick();
    [[nodiscard]] bool get_IsDone() const { return remaining.ticks == 0; }
    [[nodiscard]] TimeSpan get_Remaining() const { return remaining; }

private:
    TimeSpan remaining;
    float delay;
    float rate;  // span seconds per second of frame time, with the span's sign
};

}  // namespace game
