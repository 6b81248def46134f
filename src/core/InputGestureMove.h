#pragma once

#include <optional>

#include "core/InputGesture.h"

namespace game {

// With exactly one touch down, the first record (in index order) that moved
// since the previous frame gets its delta and gives a moved event (kind 8) at
// its position, with the record's index as id.
class InputGestureMove : public InputGesture {
public:
    static constexpr const char* kMenuPath = "Input Gesture/Input Gesture Move";

    [[nodiscard]] std::optional<InputEvent> Recognize(InputTrackingState& state, InputManager& manager) override;

private:
    static const bool registered;
};

}  // namespace game
