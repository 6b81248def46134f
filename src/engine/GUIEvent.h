#pragma once

#include "engine/Vector2.h"

namespace engine {

// The engine's GUI event kinds, with their numbering.
enum class EventType {
    MouseDown = 0,
    MouseUp = 1,
    MouseMove = 2,
    MouseDrag = 3,
    KeyDown = 4,
    KeyUp = 5,
    ScrollWheel = 6,
    Repaint = 7,
    Layout = 8,
    Used = 12,
};

// The GUI event the current GUI pass handles (Event.current): a repaint, or an
// input event fed by the runner. Positions are in GUI space, pixels from the
// top-left of the screen; a drag's delta grows downwards in y.
class Event {
public:
    EventType type = EventType::Repaint;
    Vector2 mousePosition;
    Vector2 delta;

    // Marks the event as handled: later elements see it as Used.
    void Use() { type = EventType::Used; }

    // The event of the running GUI pass (a repaint outside one).
    [[nodiscard]] static Event& get_current();
};

}  // namespace engine
