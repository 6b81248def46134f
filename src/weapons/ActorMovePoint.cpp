/*
 * Gives the positions an actor can move to and picks among them by distance and facing. A set
 * gathers its points afresh from the transform tree on each GetPoints call, so points added or
 * removed in the level need no bookkeeping.
 */
#include "weapons/ActorMovePoint.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace game {

namespace {

engine::Vector3 FlatNormalized(engine::Vector3 v) {
    v.y = 0.0f;
    return v.get_normalized();
}

void CollectPoints(engine::Transform* transform, std::vector<ActorMovePoint*>& out) {
    for (int i = 0; i < transform->get_childCount(); ++i) {
        engine::Transform* child = transform->GetChild(i);
        // A child is listed before its own descendants, and the search goes on below it whether or
        // not it is a point.
        if (auto* point = child->get_gameObject()->GetComponent<ActorMovePoint>()) out.push_back(point);
        CollectPoints(child, out);
    }
}

}  // namespace

const bool ActorMovePoint::registered = [] {
    engine::TypeRegistry::Register<ActorMovePoint, engine::MonoBehaviour>("ActorMovePoint")
        .Field("height", &ActorMovePoint::height);
    return true;
}();

const bool ActorMovePointSet::registered = [] {
    engine::TypeRegistry::Register<ActorMovePointSet, engine::MonoBehaviour>("ActorMovePointSet");
    return true;
}();

engine::Vector3 ActorMovePoint::get_Position() const { return get_transform()->get_position(); }

engine::Vector3 ActorMovePoint::get_AimPosition() const {
    // Measured along the object's own up, so a tilted point tilts its aim position; height 1.6
    // puts it 0.8 above.
    return get_Position() + get_transform()->get_up() * (height * 0.5f);
}

engine::Vector3 ActorMovePoint::get_Facing() const { return get_transform()->get_forward(); }

std::vector<ActorMovePoint*> ActorMovePointSet::GetPoints(bool facingTest, const engine::Vector3& origin,
                                                          float minDistance) const {
    std::vector<ActorMovePoint*> all;
    CollectPoints(get_transform(), all);
    std::vector<ActorMovePoint*> result;
    for (ActorMovePoint* point : all) {
        const engine::Vector3 offset = point->get_Position() - origin;
        // Compares squares to avoid a root; a point exactly at minDistance stays.
        if (offset.get_sqrMagnitude() < minDistance * minDistance) continue;
        // For unit vectors 0.3 is about 72 degrees, so points that face away from origin pass and
        // those facing back to it drop out.
        if (facingTest &&
            engine::Vector3::Dot(FlatNormalized(point->get_Facing()), FlatNormalized(offset)) <= 0.3f)
            continue;
        result.push_back(point);
    }
    return result;
}

}  // namespace game
