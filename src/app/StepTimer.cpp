/*
 * Numbers and logs named steps against the real clock, each Step moving the mark that the next one
 * measures from.
 */
#include "app/StepTimer.h"

#include <cstdio>

#include "engine/Debug.h"
#include "engine/Time.h"

namespace game {

void StepTimer::Reset() {
    stepCount = 0;
    stepNumber = 0;
    lastMark = engine::Time::get_realtimeSinceStartup();
}

void StepTimer::Step(const std::string& name) {
    const float now = engine::Time::get_realtimeSinceStartup();
    ++stepCount;
    // Read at every step: with the followed timer at 4, this timer's second step logs 6.
    stepNumber = (follows != nullptr ? follows->get_StepNumber() : 0) + stepCount;
    char times[64];
    std::snprintf(times, sizeof times, "%.3f s (+%.3f s)", now, now - lastMark);
    lastMark = now;
    engine::Debug::Log(kLinePrefix + std::to_string(stepNumber) + " '" + name + "' at " + times);
}

}  // namespace game
