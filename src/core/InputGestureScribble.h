#pragma once

#include "core/InputGestureStroke.h"

namespace game {

// A back-and-forth path along one axis: each segment scores +1/m when it lies
// within about 41.4 degrees of `Axis` (either way), else -1/m.
class InputGestureScribble : public InputGestureStroke {
public:
    [[nodiscard]] float Threshold() const override { return threshold; }
    [[nodiscard]] float Score() const override;
    [[nodiscard]] virtual engine::Vector2 Axis() const = 0;

    float threshold = 0.5f;

private:
    static const bool registered;
};

// The two scribbles: one kind and one axis each.
template <int Kind, int X, int Y>
class InputGestureScribbleOf : public InputGestureScribble {
public:
    [[nodiscard]] InputEvent MakeEvent(const InputTrackingState& state) const override { return EventAt(state, Kind); }
    [[nodiscard]] engine::Vector2 Axis() const override { return {static_cast<float>(X), static_cast<float>(Y)}; }
};

class InputGestureScribbleHorizontal : public InputGestureScribbleOf<InputEventKind::ScribbleHorizontal, 1, 0> {
public:
    static constexpr const char* kMenuPath = "Input Gesture/Input Gesture Scribble Horizontal";
private:
    static const bool registered;
};

class InputGestureScribbleVertical : public InputGestureScribbleOf<InputEventKind::ScribbleVertical, 0, 1> {
public:
    static constexpr const char* kMenuPath = "Input Gesture/Input Gesture Scribble Vertical";
private:
    static const bool registered;
};

}  // namespace game
