#include "actors/SpawnPose.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace game {

bool PointPathCurve::Build(const std::vector<engine::GameObject*>& points) {
    curve.reset();
    length = 0.0f;
    // A point that is gone has no position: the curve runs through the others
    // instead of being pulled to the origin.
    std::vector<engine::Vector3> positions;
    positions.reserve(points.size());
    for (const engine::GameObject* point : points)
        if (point != nullptr) positions.push_back(point->get_transform()->get_position());
    if (positions.empty()) return false;
    curve.emplace();
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (i > 0) length += (positions[i] - positions[i - 1]).get_magnitude();
        curve->AddKey(length, positions[i]);
    }
    curve->SmoothTangents();
    return true;
}

engine::Vector3 PointPathCurve::Evaluate(float distance) const {
    return curve.has_value() ? curve->Evaluate(distance) : engine::Vector3::zero;
}

}  // namespace game
