/*
 * Translates the engine's touches into per-finger records that persist between polls, and tells
 * the input manager when a touch begins, moves or ends. Poll first copies the current touches into
 * the records, then releases everything if no touch is left, and finally walks the records,
 * comparing the pressed flag with the tracking flag to find beginnings and endings. Pinch changes
 * are computed separately, straight from the two current touches.
 */
#include "core/TouchInputSource.h"

#include "core/InputGesturePinch.h"
#include "core/InputManager.h"
#include "core/InputTrackingState.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool TouchInputSource::registered = [] {
    engine::TypeRegistry::Register<TouchInputSource, InputSource>("TouchInputSource");
    return true;
}();

engine::Touch TouchInputSource::GetTouch(int index) {
    return engine::Input::GetTouch(index);
}

void TouchInputSource::Poll(InputTrackingState& state) {
    TouchRecordSet& records = state.get_Records();
    InputManager* manager = get_manager();
    const int touches = engine::Input::get_touchCount();
    for (int t = 0; t < touches; ++t) {
        const engine::Touch touch = GetTouch(t);
        const int finger = touch.fingerId;
        // The finger id doubles as the record index, so ids outside the set are skipped.
        if (finger < 0 || finger >= records.get_Count()) continue;
        TouchRecord& record = records.Get(finger);
        record.pressed = touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled;
        // A finger's place in the touch list can change between frames, so the index is stored
        // afresh for later reads.
        record.touchIndex = t;
        record.fingerId = finger;
    }

    // With no touches the loop above updates nothing, so records still marked pressed are released
    // here. Tracking is cleared too, which keeps the walk below from reporting the same ending
    // twice.
    if (touches == 0) {
        for (int i = 0; i < records.get_Count(); ++i) {
            TouchRecord& record = records.Get(i);
            if (!record.pressed) continue;
            record.pressed = false;
            if (manager != nullptr) manager->TouchEnded(i);
            record.tracking = false;
            record.active = false;
            record.heldTime = 0.0f;
            record.pressPosition = engine::Vector2(-1.0f, -1.0f);
        }
    }

    const float deltaTime = engine::Time::get_deltaTime();
    auto* pinch = GetComponent<InputGesturePinch>();
    for (int i = 0; i < records.get_Count(); ++i) {
        TouchRecord& record = records.Get(i);
        // Saved before this pass changes the active flag, so a touch that begins below has
        // wasActive false and active true.
        record.wasActive = record.active;
        if (record.active) record.heldTime += deltaTime;
        // Pressed but not yet tracked means a new touch. The positions are filled in before the
        // manager is told, and the pressed branch below then also reports a move in the same poll,
        // with previous and current position equal.
        if (!record.tracking && record.pressed) {
            if (record.touchIndex >= engine::Input::get_touchCount()) return;
            record.active = true;
            record.pressPosition = GetTouch(record.touchIndex).position;
            record.position = record.pressPosition;
            record.lastPosition = engine::Vector2(-1.0f, -1.0f);
            if (manager != nullptr) manager->TouchBegan(i);
            record.tracking = true;
            record.heldTime = 0.0f;
            if (pinch != nullptr) {
                pinch->offset = engine::Vector2::zero;
                pinch->startPosition = record.pressPosition;
                pinch->currentPosition = record.pressPosition;
            }
        }
        // Handles a finger that lifted while the engine still reports touches.
        if (record.tracking && !record.pressed) {
            if (manager != nullptr) manager->TouchEnded(i);
            record.tracking = false;
            record.active = false;
            record.pressPosition = engine::Vector2(-1.0f, -1.0f);
        }
        if (record.pressed) {
            if (record.touchIndex >= engine::Input::get_touchCount()) return;
            record.previousPosition = record.position;
            record.position = GetTouch(record.touchIndex).position;
            record.lastPosition = record.position;
            if (manager != nullptr) manager->TouchMoved(i);
        }
    }
}

void TouchInputSource::UpdatePinch(InputTrackingState& state, InputGesturePinch& pinch) {
    (void)state;
    if (GetTouchCount() == 2) {
        const engine::Touch first = GetTouch(0);
        const engine::Touch second = GetTouch(1);
        const float now = engine::Vector2::Distance(first.position, second.position);
        // Subtracting each touch's delta recovers its earlier position. If the fingers were 100
        // apart and are now 120, the pinch delta is 20; closing fingers give a negative value.
        const float before = engine::Vector2::Distance(first.position - first.deltaPosition,
                                                       second.position - second.deltaPosition);
        pinch.pinchDelta = now - before;
        pinch.pinchActive = true;
    } else {
        pinch.pinchDelta = 0.0f;
        pinch.pinchActive = false;
    }
}

int TouchInputSource::GetTouchCount() const {
    return engine::Input::get_touchCount();
}

}  // namespace game
