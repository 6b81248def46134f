/*
 * Turns mouse buttons into touch records so that code written for fingers also works with a mouse.
 * Poll copies the button states into the records, then moves each record through press, hold and
 * release, telling the InputManager, if there is one, about each change. UpdatePinch reads the
 * positions Poll stored in record 0, while GetTouchCount asks the engine directly and does not
 * depend on the records.
 */
#include "core/MouseInputSource.h"

#include "core/InputGesturePinch.h"
#include "core/InputManager.h"
#include "core/InputTrackingState.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace game {

namespace {
constexpr int kButtons = 3;
}

const bool MouseInputSource::registered = [] {
    engine::TypeRegistry::Register<MouseInputSource, InputSource>("MouseInputSource");
    return true;
}();

void MouseInputSource::Initialise() {
    InputSource::Initialise();
    pinchRearm = true;
}

void MouseInputSource::Poll(InputTrackingState& state) {
    TouchRecordSet& records = state.get_Records();
    for (int button = 0; button < kButtons; ++button)
        records.Get(button).pressed = engine::Input::GetMouseButton(button);
    const engine::Vector3 mouse = engine::Input::get_mousePosition();
    const engine::Vector2 current(mouse.x, mouse.y);
    InputManager* manager = get_manager();
    const float deltaTime = engine::Time::get_deltaTime();

    for (int i = 0; i < records.get_Count(); ++i) {
        TouchRecord& record = records.Get(i);
        // Taken before the changes below, so wasActive holds the state from the previous poll. The
        // press frame adds nothing to heldTime.
        record.wasActive = record.active;
        if (record.active) record.heldTime += deltaTime;
        if (!record.tracking && record.pressed) {
            record.active = true;
            record.pressPosition = current;
            // Starting position at the press point gives the move below a previousPosition equal
            // to the new position, hence zero length.
            record.position = record.pressPosition;
            record.lastPosition = engine::Vector2(-1.0f, -1.0f);
            if (manager != nullptr) manager->TouchBegan(i);
            record.tracking = true;
        }
        if (record.tracking && !record.pressed) {
            // Called before the resets, so heldTime and pressPosition still describe the finished
            // press during the call.
            if (manager != nullptr) manager->TouchEnded(i);
            record.heldTime = 0.0f;
            record.pressPosition = engine::Vector2(-1.0f, -1.0f);
            record.tracking = false;
            record.active = false;
        }
        if (record.pressed) {
            record.previousPosition = record.position;
            record.position = current;
            record.lastPosition = record.position;
            if (manager != nullptr) manager->TouchMoved(i);
        }
    }
}

void MouseInputSource::UpdatePinch(InputTrackingState& state, InputGesturePinch& pinch) {
    if (GetTouchCount() == 2) {
        const TouchRecord& record = state.get_Records().Get(0);
        const float drag = record.position.y - record.pressPosition.y;
        // The first pinch frame takes the current drag as baseline, so the pinch does not jump.
        // Drags of 10, 14 and 13 give deltas 0, 4 and -1.
        if (pinchRearm) {
            pinchBaseline = drag;
            pinchRearm = false;
        }
        pinch.pinchDelta = drag - pinchBaseline;
        pinchBaseline = drag;
        pinch.pinchActive = true;
    } else {
        pinch.pinchDelta = 0.0f;
        pinch.pinchActive = false;
        pinchRearm = true;
    }
}

int MouseInputSource::GetTouchCount() const {
    int held = 0;
    for (int button = 0; button < kButtons; ++button)
        if (engine::Input::GetMouseButton(button)) ++held;
    return held;
}

}  // namespace game
