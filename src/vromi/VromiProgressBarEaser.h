#pragma once

#include <optional>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "vromi/VromiMeter.h"

namespace game {

// Moves a meter smoothly to a new value: after a delay it eases the value over
// a duration with one of five curves (0 linear, 1 in, 2 out, 3 jump, 4 in and
// out), and holds the bar at a cap while the target lies above it. Time is the
// game clock's.
class VromiProgressBarEaser : public engine::MonoBehaviour {
public:
    static constexpr const char* kMenuPath = "Lorp/Vrom/Progress Bar Easer";

    // A running ease.
    struct EaseRun {
        float start = 0.0f;
        // within 0..1
        float target = 0.0f;
        float elapsed = 0.0f;
    };

    engine::Ref<VromiMeter> meter;
    int easeKind = 4;
    float duration = 1.0f;
    float delay = 0.0f;

    // queries
    [[nodiscard]] bool IsEasing() const { return run.has_value(); }
    // The meter's value; 0 without a meter.
    [[nodiscard]] float get_Value() const;
    [[nodiscard]] float get_Cap() const { return cap; }
    // Kept within 0..1.
    void set_Cap(float value);

    // easing
    // From the meter's value to the target (clamped to 0..1), after the delay again.
    void EaseTo(float target);
    // Shows `start` at once, then eases to the target.
    void EaseFromTo(float start, float target);
    // Ends any run and shows the value, clamped to 0..cap, at once.
    void SetValue(float value);

    // The curve of an ease kind at a factor 0..1; KeyNotFoundException for an unknown kind.
    [[nodiscard]] static float Ease(int kind, float start, float end, float t);

    // messages
    void Update() override;

private:
    static const bool registered;

    void SetMeter(float value);

    std::optional<EaseRun> run;
    float cap = 1.0f;
    float waited = 1.0f;
};

}  // namespace game
