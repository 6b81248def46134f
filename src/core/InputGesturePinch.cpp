/*
 * Turns the source's touch count into pinch events, with `pinching` remembering that an end is
 * still owed.
 */
#include "core/InputGesturePinch.h"

#include "core/InputManager.h"
#include "core/InputSource.h"
#include "core/InputTrackingState.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool InputGesturePinch::registered = [] {
    engine::TypeRegistry::Register<InputGesturePinch, InputGesture>("InputGesturePinch");
    return true;
}();

std::optional<InputEvent> InputGesturePinch::Recognize(InputTrackingState& state, InputManager& manager) {
    InputSource* source = manager.get_Source();
    if (source == nullptr) return std::nullopt;
    // Called before the count is checked, so the source can also update the pinch fields in frames
    // without two touches.
    source->UpdatePinch(state, *this);
    const engine::Vector2& at = state.get_Records().Get(0).position;
    if (source->GetTouchCount() == 2) {
        pinching = true;
        return InputEvent(InputEventKind::PinchBegan, 0, at.x, at.y);
    }
    // Touch counts 1, 2, 2, 3 give nothing, began, began, ended.
    if (pinching) {
        pinching = false;
        return InputEvent(InputEventKind::PinchEnded, 0, at.x, at.y);
    }
    return std::nullopt;
}

}  // namespace game
