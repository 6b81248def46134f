/*
 * Copies a transform's world pose into plain fields that no longer depend on it.
 */
#include "core/TransformSnapshot.h"

namespace game {

TransformSnapshot::TransformSnapshot(const engine::Ref<engine::Transform>& source) { Capture(source); }

void TransformSnapshot::Capture(const engine::Ref<engine::Transform>& source) {
    const engine::Transform* transform = source.get();
    // Returning before the first write means a capture replaces all five fields or none.
    if (transform == nullptr) return;
    position = transform->get_position();
    rotation = transform->get_rotation();
    forward = transform->get_forward();
    right = transform->get_right();
    up = transform->get_up();
}

}  // namespace game
