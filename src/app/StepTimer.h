#pragma once

#include <string>

namespace game {

// A diagnostic trace of the start-up: every Step counts one named step and
// logs it with the real time since start-up and since the previous mark.
// Nothing in the game reads the values back.
class StepTimer {
public:
    // Each logged line: "{prefix}{count} '{name}' at {seconds} s (+{delta} s)".
    static constexpr const char* kLinePrefix = "Boot step ";

    StepTimer() { Reset(); }

    // Count 0, last mark now.
    void Reset();
    // Count + 1, last mark now; logs the step.
    void Step(const std::string& name);

    [[nodiscard]] int get_StepCount() const { return stepCount; }
    // Real seconds since start-up at the last Reset or Step.
    [[nodiscard]] float get_LastMark() const { return lastMark; }

private:
    int stepCount = 0;
    float lastMark = 0.0f;
};

}  // namespace game
