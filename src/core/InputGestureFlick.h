#pragma once

#include <optional>

#include "core/InputGesture.h"
#include "engine/Vector2.h"

namespace game {

// A one-finger swipe in one direction: recognised when the stroke ends (the
// finger lifts or a second finger comes down) within `maxDuration` of its
// start, at least `minDistance` long and within the tolerance of `Direction`.
// The tolerance is a sine against the direction's normal, so the unnormalised
// diagonals accept about 14 degrees where the axes accept 20. Flicks ignore
// the gesture lock.
class InputGestureFlick : public InputGesture {
public:
    void Start() override;
    [[nodiscard]] std::optional<InputEvent> Recognize(InputTrackingState& state, InputManager& manager) override;
    // Drops the stroke and its positions.
    void ResetGesture() override;
    // The screen-space direction (y up) of the flick.
    [[nodiscard]] virtual engine::Vector2 Direction() const = 0;
    [[nodiscard]] virtual InputEvent MakeEvent(const InputTrackingState& state) const = 0;

    // settings
    float maxDuration = 0.5f;     // seconds
    float angleTolerance = 20.0f;  // degrees
    float minDistance = 30.0f;     // pixels

    // state
    float toleranceSine = 0.0f;  // sin(angleTolerance), set at start
    bool stroking = false;
    float startTime = 0.0f;  // scaled game time
    engine::Vector2 startPosition;
    engine::Vector2 endPosition;  // (0, 0) until the frame after the start
    engine::Vector2 normal;       // (d.y, -d.x) of the direction, set at start

protected:
    // Record 0's position with id 0.
    [[nodiscard]] static InputEvent EventAt(const InputTrackingState& state, int kind);

private:
    [[nodiscard]] bool Matches() const;

    static const bool registered;
};

// The eight flicks: one kind and one constant direction each.
template <int Kind, int X, int Y>
class InputGestureFlickOf : public InputGestureFlick {
public:
    [[nodiscard]] engine::Vector2 Direction() const override {
        return {static_cast<float>(X), static_cast<float>(Y)};
    }
    [[nodiscard]] InputEvent MakeEvent(const InputTrackingState& state) const override { return EventAt(state, Kind); }
};

class InputGestureFlickDown : public InputGestureFlickOf<InputEventKind::FlickDown, 0, -1> {
public:
    static constexpr const char* kMenuPath = "Input Gesture/Input Gesture Flick Down";
private:
    static const bool registered;
};
class InputGestureFlickUp : public InputGestureFlickOf<InputEventKind::FlickUp, 0, 1> {
public:
    static constexpr const char* kMenuPath = "Input Gesture/Input Gesture Flick Up";
private:
    static const bool registered;
};
class InputGestureFlickLeft : public InputGestureFlickOf<InputEventKind::FlickLeft, -1, 0> {
public:
    static constexpr const char* kMenuPath = "Input Gesture/Input Gesture Flick Left";
private:
    static const bool registered;
};
class InputGestureFlickRight : public InputGestureFlickOf<InputEventKind::FlickRight, 1, 0> {
public:
    static constexpr const char* kMenuPath = "Input Gesture/Input Gesture Flick Right";
private:
    static const bool registered;
};
class InputGestureFlickUpLeft : public InputGestureFlickOf<InputEventKind::FlickUpLeft, -1, 1> {
public:
    static constexpr const char* kMenuPath = "Input Gesture/Input Gesture Flick Diagonal UpLeft";
private:
    static const bool registered;
};
class InputGestureFlickUpRight : public InputGestureFlickOf<InputEventKind::FlickUpRight, 1, 1> {
public:
    static constexpr const char* kMenuPath = "Input Gesture/Input Gesture Flick Diagonal UpRight";
private:
    static const bool registered;
};
class InputGestureFlickDownLeft : public InputGestureFlickOf<InputEventKind::FlickDownLeft, -1, -1> {
public:
    static constexpr const char* kMenuPath = "Input Gesture/Input Gesture Flick Diagonal DownLeft";
private:
    static const bool registered;
};
class InputGestureFlickDownRight : public InputGestureFlickOf<InputEventKind::FlickDownRight, 1, -1> {
public:
    static constexpr const char* kMenuPath = "Input Gesture/Input Gesture Flick Diagonal DownRight";
private:
    static const bool registered;
};

}  // namespace game
