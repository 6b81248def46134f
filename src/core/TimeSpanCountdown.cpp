/*
 * Turns a time span into per-frame steps: the constructor fixes a signed rate, and each Tick first
 * uses up the delay, then subtracts a rounded step from what remains.
 */
#include "core/TimeSpanCountdown.h"

#include <cmath>
#include <cstdlib>

#include "engine/Time.h"

namespace game {

TimeSpanCountdown::TimeSpanCountdown(TimeSpan span, float delay_, float duration) : remaining(span), delay(delay_) {
    const auto seconds = static_cast<float>(span.get_TotalSeconds());
    // A 10 s span over 2 s gives rate 5, so a 0.1 s frame takes off 500 ms.
    rate = duration > 0.0f ? seconds / duration : seconds;
}

TimeSpanCountdown::TimeSpanCountdown(float seconds, float delay_, float duration)
    : TimeSpanCountdown(TimeSpan::FromSecondsInMilliseconds(seconds), delay_, duration) {}

TimeSpan TimeSpanCountdown::Tick() {
    const float frame = engine::Time::get_deltaTime();
    if (delay > 0.0f) {
        delay -= frame;
        return TimeSpan{};
    }
    const float product = rate * frame;
    TimeSpan step = TimeSpan::FromSecondsInMilliseconds(static_cast<double>(product));
    // Comparing magnitudes lets one test stop both positive and negative spans exactly at zero.
    if (std::llabs(step.ticks) > std::llabs(remaining.ticks)) step = remaining;
    remaining = remaining - step;
    return step;
}

}  // namespace game
