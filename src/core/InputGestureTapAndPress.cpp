/*
 * Tells taps, double taps and presses apart with one timer that restarts at each new press of a
 * run. Recognize is called once per frame and is either idle (negative timer) or in a run; the
 * event comes only when the window has passed, because a single tap may still become a double one.
 */
#include "core/InputGestureTapAndPress.h"

#include "core/InputManager.h"
#include "core/InputSource.h"
#include "core/InputTrackingState.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool InputGestureTapAndPress::registered = [] {
    engine::TypeRegistry::Register<InputGestureTapAndPress, InputGesture>("InputGestureTapAndPress")
        .Field("window", &InputGestureTapAndPress::window);
    return true;
}();

void InputGestureTapAndPress::Begin(const InputTrackingState& state, int index) {
    tapCount = 0;
    timer = 0.0f;
    fingerDown = true;
    recordIndex = index;
    downPosition = state.get_Records().Get(index).position;
}

void InputGestureTapAndPress::Restart() {
    tapCount = 0;
    timer = 0.0f;
    fingerDown = false;
    recordIndex = 0;
    downPosition = engine::Vector2::zero;
}

std::optional<InputEvent> InputGestureTapAndPress::Recognize(InputTrackingState& state, InputManager& manager) {
    InputSource* source = manager.get_Source();
    const int touches = source != nullptr ? source->GetTouchCount() : 0;
    if (!IsRunning()) {
        // The armed flag keeps a finger that is still down after a press event from starting
        // another run.
        if (touches == 1 && armed)
            Begin(state, 0);
        else if (touches != 1)
            armed = true;
        return std::nullopt;
    }

    armed = false;
    timer += engine::Time::get_deltaTime();
    const engine::Vector2& position = state.get_Records().Get(recordIndex).position;
    if (touches == 1 && !fingerDown) {
        timer = 0.0f;
        fingerDown = true;
        downPosition = position;
    } else if (touches != 1 && fingerDown) {
        // Any count other than one ends the press, so a second finger landing counts as a release
        // too.
        if (engine::Vector2::Distance(position, downPosition) < kTapSlop) AddTap();
        fingerDown = false;
    }
    if (timer < window) return std::nullopt;

    // With a window of 0.3, presses at 0 s and 0.2 s that are both released quickly give a double
    // tap at about 0.5 s.
    timer = -1.0f;
    const int kind = tapCount >= 2   ? InputEventKind::DoubleTap
                     : tapCount == 0 ? InputEventKind::Press
                                     : InputEventKind::Tap;
    return InputEvent(kind, recordIndex, position.x, position.y);
}

}  // namespace game
