#pragma once

#include "engine/Vector2.h"

namespace engine {

// Where a finger is in its life; the numbers are the engine's (game code compares them).
enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// One finger on the screen in the current frame. Positions are screen pixels,
// origin bottom-left.
struct Touch {
    int fingerId = 0;           // stable while the finger stays down
    Vector2 position;
    Vector2 deltaPosition;      // since the previous frame
    float deltaTime = 0.0f;     // seconds since the finger's previous change
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
