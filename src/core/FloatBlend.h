#pragma once

#include <string>

#include "core/EasingKind.h"

namespace game {

// One float eased from its current value to a target over a duration. Passive: the owner
// calls Update once per frame with the frame's delta time and reads the value. Main thread.
class FloatBlend {
public:
    // construction; every field not named starts at 0 (kind Linear, target 0)
    FloatBlend() = default;
    explicit FloatBlend(float value) : value(value) {}
    FloatBlend(EasingKind kind, float value) : value(value), kind(kind) {}

    // changes
    // Starts a blend from the current value, so a new target mid-blend continues from the
    // value reached so far. A duration of 0 or less jumps to the target at once.
    void SetTarget(EasingKind kind, float target, float duration, float parameter);
    // Sets the value directly and stops any running blend (from keeps the old value).
    void SetValue(float v);
    // Advances a running blend by dt, not past its end; does nothing when none runs. The last
    // step stores the target itself, so a finished blend is always done (IsDone compares
    // exactly). A negative dt steps a running blend backwards.
    void Update(float dt);

    // queries
    [[nodiscard]] float get_Value() const { return value; }
    [[nodiscard]] float get_Target() const { return target; }
    [[nodiscard]] float get_From() const { return from; }
    [[nodiscard]] float get_Duration() const { return duration; }
    [[nodiscard]] float get_Elapsed() const { return elapsed; }
    [[nodiscard]] EasingKind get_Kind() const { return kind; }
    [[nodiscard]] float get_Parameter() const { return parameter; }
    // True while elapsed < duration.
    [[nodiscard]] bool get_IsRunning() const { return elapsed < duration; }
    // Value equals target exactly.
    [[nodiscard]] bool get_IsDone() const { return value == target; }
    // elapsed / duration; 1 when the duration is 0 or less (nothing is left to run).
    [[nodiscard]] float get_Progress() const;
    // The eased curve at get_Progress().
    [[nodiscard]] float get_EasedProgress() const;
    // The value in the default float format.
    [[nodiscard]] std::string ToString() const;
    operator float() const { return value; }  // NOLINT(google-explicit-constructor)

private:
    float from = 0.0f;
    float target = 0.0f;
    float value = 0.0f;
    float duration = 0.0f;  // 0 when the value was set directly
    float elapsed = 0.0f;   // 0 to duration
    EasingKind kind = EasingKind::Linear;
    float parameter = 0.0f;  // the easing shape parameter
};

}  // namespace game
