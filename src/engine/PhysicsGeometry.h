#pragma once

#include "engine/Vector3.h"

// Exact ray and swept-sphere tests against the primitive shapes, shared by the
// physics queries. Directions are unit length; a hit's t is the distance along
// the ray. Every test reports no hit when the ray's origin already lies inside
// the (swept) shape, as the engine's queries do.
namespace engine::detail {

// Sphere about `center`.
[[nodiscard]] bool RaySphere(const Vector3& origin, const Vector3& direction, const Vector3& center, float radius,
                             float& t);
// Axis-aligned box about the origin with half-size `extents`, in the box's own
// frame; `axis` receives the entered face's axis (0-2).
[[nodiscard]] bool RayBox(const Vector3& origin, const Vector3& direction, const Vector3& extents, float& t, int& axis);
// Capsule round the segment a-b.
[[nodiscard]] bool RayCapsule(const Vector3& origin, const Vector3& direction, const Vector3& a, const Vector3& b,
                              float radius, float& t);
// Triangle v0 v1 v2 (front face: clockwise seen from the front, normal
// Cross(v1 - v0, v2 - v0)); u and v are the weights of v1 and v2.
[[nodiscard]] bool RayTriangle(const Vector3& origin, const Vector3& direction, const Vector3& v0, const Vector3& v1,
                               const Vector3& v2, bool twoSided, float& t, float& u, float& v);

// A sphere of `radius` swept from `origin`: against a box in its own frame, and
// against a triangle (faces and edges).
[[nodiscard]] bool SweepSphereBox(const Vector3& origin, const Vector3& direction, const Vector3& extents, float radius,
                                  float& t);
[[nodiscard]] bool SweepSphereTriangle(const Vector3& origin, const Vector3& direction, float radius, const Vector3& v0,
                                       const Vector3& v1, const Vector3& v2, bool twoSided, float& t);

// closest points
[[nodiscard]] Vector3 ClosestPointOnSegment(const Vector3& point, const Vector3& a, const Vector3& b);
[[nodiscard]] Vector3 ClosestPointOnBox(const Vector3& point, const Vector3& extents);  // box frame
[[nodiscard]] Vector3 ClosestPointOnTriangle(const Vector3& point, const Vector3& a, const Vector3& b,
                                             const Vector3& c);

}  // namespace engine::detail
