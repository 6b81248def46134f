/*
 * Caches a world position and refreshes it from the tracked object whenever that object is alive
 * at a read.
 */
#include "core/TrackedPosition.h"

#include "engine/Transform.h"

namespace game {

TrackedPosition::TrackedPosition(const engine::Ref<engine::GameObject>& target) : target(target) {
    if (engine::GameObject* alive = target.get()) position = alive->get_transform()->get_position();
}

// Delegates with an empty reference, then stores the point; `this->` is needed because the
// parameter hides the field.
TrackedPosition::TrackedPosition(const engine::Vector3& position) : TrackedPosition(engine::Ref<engine::GameObject>()) {
    this->position = position;
}

void TrackedPosition::Track(const engine::Ref<engine::GameObject>& object) {
    target = object;
    if (engine::GameObject* alive = target.get()) position = alive->get_transform()->get_position();
}

engine::Vector3 TrackedPosition::get_Position() {
    // Writing the field back is what lets the last position outlive the object.
    if (engine::GameObject* alive = target.get()) position = alive->get_transform()->get_position();
    return position;
}

}  // namespace game
