/*
 * Registers the box's two fields and calls MarkShapeChanged after each set of either, even when
 * the new value equals the old one.
 */
#include "engine/BoxCollider.h"

#include "engine/TypeRegistry.h"

namespace engine {

const bool BoxCollider::registered = [] {
    TypeRegistry::Register<BoxCollider, Collider>("engine.BoxCollider")
        .Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size);
    return true;
}();

void BoxCollider::set_center(const Vector3& value) {
    center = value;
    MarkShapeChanged();
}

void BoxCollider::set_size(const Vector3& value) {
    size = value;
    MarkShapeChanged();
}

}  // namespace engine
