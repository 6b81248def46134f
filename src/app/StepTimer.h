#pragma once

#include <string>

namespace game {

// A diagnostic trace of the start-up: every Step counts one named step and
// logs it with the real time since start-up and since the previous mark.
// A timer made to follow another numbers its steps after the other's, so that
// the start-up's marks read as one numbered list. Nothing in the game reads
// the values back.
class StepTimer {
public:
    // Each logged line: "{prefix}{number} '{name}' at {seconds} s (+{delta} s)".
    static constexpr const char* kLinePrefix = "Boot step ";

    StepTimer() { Reset(); }
    // Numbers its steps after the steps `previous` has logged by then; `previous` outlives it.
    explicit StepTimer(const StepTimer& previous) : follows(&previous) { Reset(); }

    // Count 0, last mark now.
    void Reset();
    // Count + 1, last mark now; logs the step.
    void Step(const std::string& name);

    [[nodiscard]] int get_StepCount() const { return stepCount; }
    // The number the last step was logged with; 0 before the first.
    [[nodiscard]] int get_StepNumber() const { return stepNumber; }
    // Real seconds since start-up at the last Reset or Step.
    [[nodiscard]] float get_LastMark() const { return lastMark; }

private:
    const StepTimer* follows = nullptr;
    int stepCount = 0;
    int stepNumber = 0;
    float lastMark = 0.0f;
};

}  // namespace game
