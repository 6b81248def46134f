#include "core/TimeSpanCountdown.h"

#include <cstdlib>

#include "engine/Time.h"

namespace game {

TimeSpanCountdown::TimeSpanCountdown(TimeSpan total, float delaySeconds, float spreadSeconds)
    : remaining(total),
      rateSeconds(spreadSeconds > 0.0f ? total.get_TotalSeconds() / spreadSeconds : total.get_TotalSeconds()),
      delay(delaySeconds) {}

TimeSpan TimeSpanCountdown::Step() { return Step(engine::Time::get_deltaTime()); }

TimeSpan TimeSpanCountdown::Step(float frameSeconds) {
    if (delay > 0.0f) {
        delay -= frameSeconds;
        return TimeSpan{};
    }
    TimeSpan step = TimeSpan::FromSeconds(rateSeconds * static_cast<double>(frameSeconds));
    if (std::llabs(step.ticks) > std::llabs(remaining.ticks)) step = remaining;
    remaining = remaining - step;
    return step;
}

}  // namespace game
