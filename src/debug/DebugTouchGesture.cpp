/*
 * Turns the pointer's state in each frame into presses and drags. Update first lets ReadPointer
 * choose the mouse or a finger and set pointerId, then Step moves the gesture on by comparing that
 * id with previousPointerId, and last the new id becomes the previous one. A startPosition equal
 * to kNoPosition marks the idle state.
 */
#include "debug/DebugTouchGesture.h"

#include <cstddef>
#include <vector>

#include "core/EngineUtils.h"
#include "engine/Input.h"
#include "engine/Touch.h"
#include "engine/Vector3.h"

namespace game {

// The initializer of startPosition in the class repeats these numbers and must match them, or a
// new gesture would look as if it were already pressed.
const engine::Vector2 DebugTouchGesture::kNoPosition{-1.0f, -1.0f};

bool DebugTouchGesture::Update(const engine::Rect& area, engine::Vector2& delta, float thresholdInches) {
    delta = engine::Vector2(0.0f, 0.0f);
    const engine::Vector2 pos = ReadPointer();
    const bool ended = Step(area, delta, thresholdInches, pos);
    previousPointerId = pointerId;
    return ended;
}

engine::Vector2 DebugTouchGesture::ReadPointer() {
    engine::Vector2 pos = kNoPosition;
    bool read = false;
    const int platformClass = EngineUtils::get_PlatformClass();
    if (platformClass == 2 || platformClass == 3) {
        if (engine::Input::GetMouseButton(0)) {
            pointerId = 0;
            const engine::Vector3 mouse = engine::Input::get_mousePosition();
            pos = engine::Vector2(mouse.x, mouse.y);
            read = true;
        } else {
            pointerId = -1;
        }
    } else {
        const std::vector<engine::Touch> touches = engine::Input::get_touches();
        // A finger lost in this update is a release, reported before any other
        // finger is taken up: otherwise the drag would jump to a finger that
        // stayed down.
        const bool wasTracking = pointerId >= 0;
        if (wasTracking) {
            bool found = false;
            for (const engine::Touch& touch : touches) {
                if (touch.fingerId == pointerId) {
                    pos = touch.position;
                    read = found = true;
                    break;
                }
            }
            if (!found) pointerId = -1;
        }
        if (!wasTracking && touches.size() == 1) {
            pointerId = touches.front().fingerId;
            pos = touches.front().position;
            read = true;
        }
    }
    // On a release nothing was read, so Position() keeps the last place of the pointer.
    if (read) currentPosition = pos;
    return pos;
}

bool DebugTouchGesture::Step(const engine::Rect& area, engine::Vector2& delta, float thresholdInches,
                             const engine::Vector2& pos) {
    if (startPosition == kNoPosition) {
        if (previousPointerId == -1 && pointerId >= 0 && area.Contains(pos)) {
            startPosition = pos;
            dragging = false;
        }
        return false;
    }
    if (pointerId == -1) {
        startPosition = kNoPosition;
        const bool wasDragging = dragging;
        dragging = false;
        return wasDragging;
    }
    // startPosition stays put until the threshold is passed, so the first delta covers the whole
    // way from the press. With a threshold of 15 pixels and a press at x 100, moving to x 110
    // gives no delta, x 120 gives 20 and x 125 then gives 5.
    if (!dragging) {
        if (thresholdInches > 0.0f &&
            engine::Vector2::Distance(startPosition, pos) <= static_cast<float>(EngineUtils::InchesToPixels(thresholdInches))) {
            return false;
        }
        dragging = true;
    }
    delta = pos - startPosition;
    startPosition = pos;
    return false;
}

}  // namespace game
