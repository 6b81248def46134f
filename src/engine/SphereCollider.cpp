/*
 * Registers the sphere's fields and has each setter call MarkShapeChanged once the new value is
 * stored.
 */
#include "engine/SphereCollider.h"

#include "engine/TypeRegistry.h"

namespace engine {

const bool SphereCollider::registered = [] {
    TypeRegistry::Register<SphereCollider, Collider>("engine.SphereCollider")
        .Field("center", &SphereCollider::center)
        .Field("radius", &SphereCollider::radius);
    return true;
}();

void SphereCollider::set_center(const Vector3& value) {
    center = value;
    MarkShapeChanged();
}

// Stores the value unclamped and marks the shape even when nothing changed.
void SphereCollider::set_radius(float value) {
    radius = value;
    MarkShapeChanged();
}

}  // namespace engine
