#pragma once

#include "engine/Plane.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"

namespace game {

// A slow, endless sway of a camera inside a disc around a rest point in the
// camera's own view plane: it accelerates toward a goal on the rim and picks a
// goal on the other side each time it crosses the rim outward.
class CameraDrift {
public:
    static constexpr float kRadius = 0.5f;
    static constexpr float kAcceleration = 0.3f;
    static constexpr float kMaxSpeed = 0.5f;

    CameraDrift(engine::Transform* target, const engine::Vector3& center);

    void PickGoal();
    // One frame (Time.deltaTime).
    void Update();

    [[nodiscard]] const engine::Vector3& get_Goal() const { return goal; }
    [[nodiscard]] const engine::Vector3& get_Velocity() const { return velocity; }
    [[nodiscard]] const engine::Vector3& get_Center() const { return center; }

private:
    // The part of the offset from the rest point that lies across the view.
    [[nodiscard]] engine::Vector3 InPlaneOffset() const;

    engine::Ref<engine::Transform> target;
    engine::Vector3 center;
    engine::Vector3 goal;
    engine::Vector3 velocity;
};

// One edge of a framing boundary: the plane through it and its end points.
class FramingPlane {
public:
    FramingPlane(const engine::Vector3& normal, const engine::Vector3& pointA, const engine::Vector3& pointB)
        : plane(normal, pointA), pointA(pointA), pointB(pointB) {}

    [[nodiscard]] engine::Vector3 Midpoint() const { return (pointA + pointB) * 0.5f; }
    [[nodiscard]] const engine::Plane& get_Plane() const { return plane; }
    [[nodiscard]] const engine::Vector3& get_PointA() const { return pointA; }
    [[nodiscard]] const engine::Vector3& get_PointB() const { return pointB; }

private:
    engine::Plane plane;
    engine::Vector3 pointA;
    engine::Vector3 pointB;
};

}  // namespace game
