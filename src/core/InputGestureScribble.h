#pragma once

#include "core/InputGestureStroke.h"

namespace game {

// A back-and-forth path along one axis: each segment scores +1/m when it lies
// within about 41.4 degrees of `Axis` (either way), else -1/m.
class InputGestureScribble : public InputGestureStroke {
public:
    [[nodiscard]] float Score() const override;
    [[nodiscard]] virtual engine::Vector2 Axis() const = 0;

private:
    static const bool registered;
};

class InputGestureScribbleHorizontal : public InputGestureScribble {
public:
    static constexpr const char* kMenuPath = "Input Gesture/Input Gesture Scribble Horizontal";

    [[nodiscard]] float Threshold() const override { return threshold; }
    [[nodiscard]] InputEvent MakeEvent(const InputTrackingState& state) const override {
        return EventAt(state, InputEventKind::ScribbleHorizontal);
    }
    [[nodiscard]] engine::Vector2 Axis() const override { return {1.0f, 0.0f}; }

    float threshold = 0.5f;

private:
    static const bool registered;
};

class InputGestureScribbleVertical : public InputGestureScribble {
public:
    static constexpr const char* kMenuPath = "Input Gesture/Input Gesture Scribble Vertical";

    [[nodiscard]] float Threshold() const override { return threshold; }
    [[nodiscard]] InputEvent MakeEvent(const InputTrackingState& state) const override {
        return EventAt(state, InputEventKind::ScribbleVertical);
    }
    [[nodiscard]] engine::Vector2 Axis() const override { return {0.0f, 1.0f}; }

    float threshold = 0.5f;

private:
    static const bool registered;
};

}  // namespace game
