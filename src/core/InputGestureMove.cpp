/*
 * Reports the movement of a single touch by comparing each record's position with its previous
 * one.
 */
#include "core/InputGestureMove.h"

#include "core/InputManager.h"
#include "core/InputSource.h"
#include "core/InputTrackingState.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool InputGestureMove::registered = [] {
    engine::TypeRegistry::Register<InputGestureMove, InputGesture>("InputGestureMove");
    return true;
}();

std::optional<InputEvent> InputGestureMove::Recognize(InputTrackingState& state, InputManager& manager) {
    InputSource* source = manager.get_Source();
    if (source == nullptr || source->GetTouchCount() != 1) return std::nullopt;
    TouchRecordSet& records = state.get_Records();
    for (int i = 0; i < records.get_Count(); ++i) {
        TouchRecord& record = records.Get(i);
        const engine::Vector2 moved = record.position - record.previousPosition;
        // The squared length is compared, so movement below 0.00001 pixels counts as none. Such a
        // record keeps its old delta, since only the record that gives the event is written here.
        if (engine::Vector2::Dot(moved, moved) < 1e-10f) continue;
        record.delta = moved;
        return InputEvent(InputEventKind::Moved, i, record.position.x, record.position.y);
    }
    return std::nullopt;
}

}  // namespace game
