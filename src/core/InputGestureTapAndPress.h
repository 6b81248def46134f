#pragma once

#include <optional>

#include "core/InputGesture.h"
#include "engine/Vector2.h"

namespace game {

// Taps, double taps and presses of one finger. A run starts when one finger
// goes down while armed; each release within 10 pixels of its press is a tap.
// The run ends `window` seconds after its latest press with a double tap
// (two taps or more), a tap (one) or a press (none: held, or dragged away).
// After an event a new run needs the finger lifted first.
class InputGestureTapAndPress : public InputGesture {
public:
    static constexpr const char* kMenuPath = "Input Gesture/Input Gesture Tap and Press";
    // A release closer than this to its press is a tap.
    static constexpr float kTapSlop = 10.0f;

    [[nodiscard]] std::optional<InputEvent> Recognize(InputTrackingState& state, InputManager& manager) override;

    [[nodiscard]] bool IsRunning() const { return timer >= 0.0f; }
    void Begin(const InputTrackingState& state, int index);
    // Starts a run as if a press had just been released without a tap: unless a
    // tap follows, it ends `window` seconds later with a press event. The
    // gesture action widget calls it when it is disabled.
    void Restart();
    void AddTap() { ++tapCount; }

    int tapCount = 0;
    int recordIndex = 0;
    float timer = -1.0f;   // -1 idle, else seconds since the latest press of the run
    float window = 0.3f;   // seconds
    bool fingerDown = false;
    bool armed = true;
    engine::Vector2 downPosition;

private:
    static const bool registered;
};

}  // namespace game
