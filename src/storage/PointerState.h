#pragma once

#include <cstdint>

#include "engine/Vector2.h"

namespace game {

// What the input code keeps of one tracked pointer (it holds three). The
// meaning of the second and third positions, the flag, the counter, the extra
// value and the second start position is the filling code's.
class PointerState {
public:
    PointerState() { Reset(); }

    // Inactive, positions (0, 0), no pointer id, start positions (-1, -1).
    // The extra value is left as it is.
    void Reset();
    // 0 while inactive (the reset start position is not a real start).
    [[nodiscard]] float DistanceFromStart() const;

    bool active = false;
    engine::Vector2 position;
    engine::Vector2 secondPosition;
    engine::Vector2 thirdPosition;
    int32_t pointerId = -1;
    bool flag = false;
    int32_t counter = 0;
    int32_t extra = 0;
    engine::Vector2 startPosition{-1.0f, -1.0f};
    engine::Vector2 secondStartPosition{-1.0f, -1.0f};
};

}  // namespace game
