/*
 * Registers the capsule's shape fields and routes each later change through a setter that stores
 * the value and then calls MarkShapeChanged, so the physics world learns of it. Registration binds
 * the members themselves, not the setters, which is why direction is checked again after loading.
 */
#include "engine/CapsuleCollider.h"

#include <string>

#include "engine/Exceptions.h"
#include "engine/TypeRegistry.h"

namespace engine {

const bool CapsuleCollider::registered = [] {
    TypeRegistry::Register<CapsuleCollider, Collider>("engine.CapsuleCollider")
        .Field("center", &CapsuleCollider::center)
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
    return true;
}();

void CapsuleCollider::set_center(const Vector3& value) {
    center = value;
    MarkShapeChanged();
}

void CapsuleCollider::set_radius(float value) {
    radius = value;
    MarkShapeChanged();
}

void CapsuleCollider::set_height(float value) {
    height = value;
    MarkShapeChanged();
}

void CapsuleCollider::set_direction(int value) {
    // Checked before the store, so a throw leaves the old direction and marks nothing.
    if (value < 0 || value > 2)
        throw ArgumentOutOfRangeException("capsule direction " + std::to_string(value) +
                                          " is not 0 (x), 1 (y) or 2 (z)");
    direction = value;
    MarkShapeChanged();
}

void CapsuleCollider::OnAfterDeserialize() {
    // Repaired before the base call marks the shape changed: a loaded 3 becomes 1, where
    // set_direction(3) would throw.
    if (direction < 0 || direction > 2) direction = 1;
    Collider::OnAfterDeserialize();
}

}  // namespace engine
