#include "actors/SpawnPose.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace game {

bool PointPathCurve::Build(const std::vector<engine::GameObject*>& points) {
    curve.reset();
    length = 0.0f;
    if (points.empty()) return false;
    curve.emplace();
    engine::Vector3 previous;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const engine::Vector3 p =
            points[i] != nullptr ? points[i]->get_transform()->get_position() : engine::Vector3::zero;
        if (i > 0) length += (p - previous).get_magnitude();
        curve->AddKey(length, p);
        previous = p;
    }
    curve->SmoothTangents();
    return true;
}

engine::Vector3 PointPathCurve::Evaluate(float distance) const {
    return curve.has_value() ? curve->Evaluate(distance) : engine::Vector3::zero;
}

}  // namespace game
