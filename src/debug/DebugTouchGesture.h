#pragma once

#include "engine/Rect.h"
#include "engine/Vector2.h"

namespace game {

// A press-and-drag of one finger (or of the mouse on the desktop hosts) that
// starts inside an area. Idle → pressed (on the update the pointer goes down
// inside the area) → dragging (once it moved farther than the threshold) → idle
// on release, which Update reports once. Two fingers down at once, or a finger
// sliding into the area, start nothing; when the tracked finger lifts, the drag
// ends even if another finger stays down (that one is taken up at the next
// update at the earliest). Updated once per frame by its
// owner from the engine's input of that frame; main thread only.
class DebugTouchGesture {
public:
    static constexpr float kDefaultThresholdInches = 0.15f;
    // StartPosition and CurrentPosition while there is no press / nothing was read.
    static const engine::Vector2 kNoPosition;

    // Tracks the pointer for one frame. `delta` is the movement since the
    // previous update while dragging, else zero. True on the update at which a
    // drag ends.
    bool Update(const engine::Rect& area, engine::Vector2& delta, float thresholdInches = kDefaultThresholdInches);

    [[nodiscard]] bool IsDragging() const { return dragging; }
    [[nodiscard]] const engine::Vector2& Position() const { return currentPosition; }

    // state
    // The tracked finger, 0 for the mouse, -1 none.
    [[nodiscard]] int get_PointerId() const { return pointerId; }
    [[nodiscard]] int get_PreviousPointerId() const { return previousPointerId; }
    // Where the press started, moved along while dragging; kNoPosition when idle.
    [[nodiscard]] const engine::Vector2& get_StartPosition() const { return startPosition; }

private:
    // Reads the pointer into pointerId and returns its position (kNoPosition when none).
    [[nodiscard]] engine::Vector2 ReadPointer();
    bool Step(const engine::Rect& area, engine::Vector2& delta, float thresholdInches, const engine::Vector2& pos);

    int pointerId = -1;
    int previousPointerId = -1;
    engine::Vector2 startPosition{-1.0f, -1.0f};
    engine::Vector2 currentPosition{-1.0f, -1.0f};
    bool dragging = false;
};

}  // namespace game
