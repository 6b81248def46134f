#pragma once

#include "core/InputGestureStroke.h"

namespace game {

// A path whose segments keep turning the same way, either way round: each
// segment scores +1/m when it turns clockwise from the previous one, else
// -1/m (the first by its horizontal heading); segments shorter than 4 pixels
// count less; the score is the absolute sum.
class InputGestureCircle : public InputGestureStroke {
public:
    static constexpr const char* kMenuPath = "Input Gesture/Input Gesture Circle";

    [[nodiscard]] float Threshold() const override { return threshold; }
    [[nodiscard]] float Score() const override;
    [[nodiscard]] InputEvent MakeEvent(const InputTrackingState& state) const override {
        return EventAt(state, InputEventKind::Circle);
    }

    float threshold = 0.5f;

private:
    static const bool registered;
};

}  // namespace game
