/*
 * Holds the per-finger state in a fixed set of slots whose access is bounds-checked.
 */
#include "core/TouchRecord.h"

#include <string>

#include "engine/Exceptions.h"

namespace game {

// `fingerId` is left as it was; every other field returns to its initial value.
void TouchRecord::Reset() {
    active = false;
    wasActive = false;
    pressed = false;
    tracking = false;
    position = engine::Vector2::zero;
    previousPosition = engine::Vector2::zero;
    delta = engine::Vector2::zero;
    touchIndex = -1;
    heldTime = 0.0f;
    pressPosition = engine::Vector2(-1.0f, -1.0f);
    lastPosition = engine::Vector2(-1.0f, -1.0f);
}

float TouchRecord::DragDistance() const {
    // A press at (10, 10) now at (13, 14) gives 5.
    return active ? engine::Vector2::Distance(pressPosition, position) : 0.0f;
}

TouchRecordSet::TouchRecordSet() {
    for (TouchRecord& record : records) record.Reset();
}

TouchRecord& TouchRecordSet::Get(int index) {
    // This must precede the cast below, which would turn -1 into a huge index.
    if (index < 0 || index >= capacity)
        throw engine::IndexOutOfRangeException("touch record " + std::to_string(index) + " is outside 0 to " +
                                               std::to_string(capacity - 1));
    return records[static_cast<std::size_t>(index)];
}

const TouchRecord& TouchRecordSet::Get(int index) const {
    // Shares the bounds check; the non-const overload itself modifies nothing.
    return const_cast<TouchRecordSet*>(this)->Get(index);
}

}  // namespace game
