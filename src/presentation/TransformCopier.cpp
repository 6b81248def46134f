/*
 * Each frame, overwrites chosen components of its own local transform with those of another
 * object, sending position, rotation and scale through one helper that reads three mask bits at a
 * time.
 */
#include "presentation/TransformCopier.h"

#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/Vector3.h"

namespace game {

namespace {

// `own` with the components whose bit (first bit `firstBit`) is set taken from `from`.
engine::Vector3 Pick(engine::Vector3 own, const engine::Vector3& from, int mask, int firstBit) {
    // With firstBit 8 and the default mask 23 (1 + 2 + 4 + 16) only axis 1 matches, as 8 << 1 is
    // 16.
    for (int axis = 0; axis < 3; ++axis)
        if ((mask & (firstBit << axis)) != 0) own[axis] = from[axis];
    return own;
}

}  // namespace

const bool TransformCopier::registered = [] {
    engine::TypeRegistry::Register<TransformCopier, engine::MonoBehaviour>("TransformCopier")
        .Field("source", &TransformCopier::source)
        .Field("mask", &TransformCopier::mask);
    return true;
}();

void TransformCopier::Update() {
    const engine::GameObject* from = source.get();
    // Without a source the transform stays as it is.
    if (from == nullptr) return;
    const engine::Transform* other = from->get_transform();
    engine::Transform* own = get_transform();
    own->set_localPosition(Pick(own->get_localPosition(), other->get_localPosition(), mask, 1));
    own->set_localEulerAngles(Pick(own->get_localEulerAngles(), other->get_localEulerAngles(), mask, 8));
    own->set_localScale(Pick(own->get_localScale(), other->get_localScale(), mask, 64));
}

}  // namespace game
