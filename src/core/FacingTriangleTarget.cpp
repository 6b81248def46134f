/*
 * Builds a triangle turned toward the player's eye, tests rays against it and outlines it as a
 * gizmo. GetCorners reads the transform and the shooter rig afresh on each call. The ray test and
 * the gizmo both start from its result, so they work on the same shape.
 */
#include "core/FacingTriangleTarget.h"

#include "engine/Color.h"
#include "engine/Gizmos.h"
#include "engine/Matrix4x4.h"
#include "engine/Plane.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "weapons/ShooterRig.h"

namespace game {

// Runs during static initialisation; the returned true only gives the constant a value.
const bool FacingTriangleTarget::registered = [] {
    engine::TypeRegistry::Register<FacingTriangleTarget, engine::MonoBehaviour>("FacingTriangleTarget")
        .Field("size", &FacingTriangleTarget::size)
        .Field("flipped", &FacingTriangleTarget::flipped);
    return true;
}();

std::array<engine::Vector3, 3> FacingTriangleTarget::GetCorners() const {
    // This is the distance from the centre to each corner. Size 1 puts the point at y 0.46 and the
    // lower corners at x ±0.398, y -0.23, so each side is about 0.797 long.
    const float s = size * 0.46f;
    std::array<engine::Vector3, 3> corners = {engine::Vector3(0.0f, 1.0f, 0.0f) * s,
                                              engine::Vector3(-0.866f, -0.5f, 0.0f) * s,
                                              engine::Vector3(0.866f, -0.5f, 0.0f) * s};
    const engine::Vector3 position = get_transform()->get_position();
    const engine::Vector3 eye = ShooterRig::get_Exists() ? ShooterRig::get_Instance()->get_transform()->get_position()
                                                         : position + engine::Vector3(0.0f, 0.0f, 1.0f);
    const engine::Matrix4x4 frame = engine::Matrix4x4::TRS(position, engine::Quaternion::LookRotation(eye - position),
                                                           engine::Vector3(1.0f, 1.0f, 1.0f));
    // Negating a corner in its own plane is a half turn, so flipping keeps the corner order and
    // the facing.
    for (engine::Vector3& corner : corners) corner = frame.MultiplyPoint3x4(flipped ? -corner : corner);
    return corners;
}

bool FacingTriangleTarget::Raycast(const engine::Ray& ray, engine::RaycastHit& hit, float maxDistance) const {
    (void)maxDistance;
    hit = engine::RaycastHit();
    const auto [c0, c1, c2] = GetCorners();
    const engine::Vector3 normal = engine::Vector3::Cross(c1 - c0, c2 - c0).get_normalized();
    const engine::Plane plane(normal, c0);
    float enter = 0.0f;
    // A ray that is parallel to the plane or has it behind its origin ends here, before enter is
    // used.
    if (!plane.Raycast(ray, enter)) return false;
    const engine::Vector3 p = ray.get_origin() + ray.get_direction() * enter;
    const engine::Vector3 e0 = c2 - c0;
    const engine::Vector3 e1 = c1 - c0;
    const engine::Vector3 e2 = p - c0;
    const float d00 = engine::Vector3::Dot(e0, e0);
    const float d01 = engine::Vector3::Dot(e0, e1);
    const float d02 = engine::Vector3::Dot(e0, e2);
    const float d11 = engine::Vector3::Dot(e1, e1);
    const float d12 = engine::Vector3::Dot(e1, e2);
    // Solves p = c0 + u * e0 + v * e1 by least squares from the dot products. With u = v = 0.25
    // the point is inside; u = v = 0.5 is the middle of the edge from c1 to c2, where the sum is 1
    // and the test fails.
    const float inv = 1.0f / (d00 * d11 - d01 * d01);
    const float u = (d11 * d02 - d01 * d12) * inv;
    const float v = (d00 * d12 - d01 * d02) * inv;
    return u >= 0.0f && v >= 0.0f && u + v < 1.0f;
}

void FacingTriangleTarget::OnDrawGizmos() {
    const auto [c0, c1, c2] = GetCorners();
    engine::Gizmos::set_color(engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
    engine::Gizmos::DrawLine(c0, c1);
    engine::Gizmos::DrawLine(c0, c2);
    engine::Gizmos::DrawLine(c1, c2);
}

}  // namespace game
