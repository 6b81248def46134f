#pragma once

#include <optional>
#include <vector>

#include "analytics/Pose.h"
#include "core/Vector3Curve.h"

namespace engine {
class GameObject;
}

namespace game {

// Where a new actor is put: a pose and the distance along its path there.
struct SpawnPose {
    SpawnPose(float px, float py, float pz, float rx, float ry, float rz, float rw, float distance_)
        : position(px, py, pz), rotation(rx, ry, rz, rw), distance(distance_) {}
    // The pose's position and rotation at distance 0.
    explicit SpawnPose(const Pose& pose) : position(pose.position), rotation(pose.rotation) {}
    SpawnPose(const engine::Vector3& position_, const engine::Quaternion& rotation_, float distance_)
        : position(position_), rotation(rotation_), distance(distance_) {}

    engine::Vector3 position;
    engine::Quaternion rotation = engine::Quaternion::identity;
    float distance = 0.0f;
};

// A smooth curve through the positions of a list of objects, keyed by the
// distance travelled along the straight segments between them.
class PointPathCurve {
public:
    PointPathCurve() = default;

    // False for no points, or none that still exists (the curve is then empty).
    bool Build(const std::vector<engine::GameObject*>& points);

    [[nodiscard]] const std::optional<Vector3Curve>& get_Curve() const { return curve; }
    [[nodiscard]] float get_Length() const { return length; }
    // The point at a distance in [0, length]; the origin before a build.
    [[nodiscard]] engine::Vector3 Evaluate(float distance) const;

private:
    std::optional<Vector3Curve> curve;
    float length = 0.0f;
};

}  // namespace game
