#pragma once

#include <optional>

#include "core/InputGesture.h"
#include "engine/Vector2.h"

namespace game {

// Sends a pinch event (kind 128) in every frame with exactly two touches (two
// buttons for the mouse source) and one pinch-ended event (256) when that
// stops ("InputGesturePinch"). The source writes the distance change; other
// components read `pinchDelta` while pinch events arrive.
class InputGesturePinch : public InputGesture {
public:
    static constexpr const char* kMenuPath = "Input Gesture/Input Gesture Pinch";

    [[nodiscard]] std::optional<InputEvent> Recognize(InputTrackingState& state, InputManager& manager) override;

    engine::Vector2 pivot;            // (0, 0) from the base source's UpdatePinch
    engine::Vector2 offset;           // (0, 0) at every touch down
    engine::Vector2 startPosition;    // the press position at every touch down
    engine::Vector2 currentPosition;  // likewise
    // The change of the finger distance since the previous frame, in pixels
    // (positive when the fingers spread); 0 when not pinching.
    float pinchDelta = 0.0f;
    bool pinchActive = false;  // exactly two fingers (buttons) this frame
    bool pinching = false;     // a pinch event was sent and the pinch has not ended

private:
    static const bool registered;
};

}  // namespace game
