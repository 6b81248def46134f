#pragma once

#include <array>

#include "engine/Vector2.h"

namespace game {

// The tracked state of one finger (touch source) or mouse button (mouse
// source), written by the input source as it polls.
class TouchRecord {
public:
    TouchRecord() { Reset(); }

    // Clears the flags; positions and delta to zero; no touch index; press and
    // last position to (-1, -1).
    void Reset();
    // From the press position to the current one while active, else 0.
    [[nodiscard]] float DragDistance() const;

    bool active = false;     // the down was reported and the up not yet
    bool wasActive = false;  // `active` at the start of the current poll
    bool pressed = false;    // the raw state sampled this frame
    bool tracking = false;   // the source's edge detector; moves with `active`
    engine::Vector2 position;
    engine::Vector2 previousPosition;
    engine::Vector2 delta;  // position - previousPosition, written at a move; zero at down and up
    int touchIndex = -1;    // into the engine's touch array of this frame
    float heldTime = 0.0f;  // seconds since the down
    int fingerId = 0;       // never written by the mouse source: mouse events carry id 0
    engine::Vector2 pressPosition{-1.0f, -1.0f};
    engine::Vector2 lastPosition{-1.0f, -1.0f};
};

// The three touch records: record i belongs to finger id i, or mouse button i.
// Finger ids of 3 and above are not tracked.
class TouchRecordSet {
public:
    static constexpr int capacity = 3;

    TouchRecordSet();

    [[nodiscard]] int get_Count() const { return capacity; }
    // IndexOutOfRangeException outside 0 to 2.
    [[nodiscard]] TouchRecord& Get(int index);
    [[nodiscard]] const TouchRecord& Get(int index) const;
    [[nodiscard]] TouchRecord& operator[](int index) { return Get(index); }
    [[nodiscard]] const TouchRecord& operator[](int index) const { return Get(index); }

private:
    std::array<TouchRecord, capacity> records;
};

}  // namespace game
