/*
 * Works out the matrices for rendering a scene mirrored in, or clipped at, a plane.
 * AimMirrorCamera chains the steps: mirror matrix, mirrored view matrix, clip plane in that view,
 * then the oblique projection. Nothing is stored between calls; the only object changed is the
 * mirror camera passed in.
 */
#include "presentation/PlanarReflectionMath.h"

#include <cmath>

#include "engine/Transform.h"

namespace game {

using engine::Matrix4x4;
using engine::Vector3;
using engine::Vector4;

Matrix4x4 PlanarReflectionMath::MirrorMatrix(const Vector4& plane) {
    const float a = plane.x;
    const float b = plane.y;
    const float c = plane.z;
    const float d = plane.w;
    Matrix4x4 m = Matrix4x4::identity;
    // Moves a point by minus twice its signed distance along the normal. For the plane y = 3,
    // given as (0, 1, 0, -3), row 1 becomes (0, -1, 0, 6), so y = 5 lands on y = 1.
    m(0, 0) = 1.0f - (2.0f * a) * a;
    m(0, 1) = (-2.0f * a) * b;
    m(0, 2) = (-2.0f * a) * c;
    m(0, 3) = (-2.0f * d) * a;
    m(1, 0) = (-2.0f * b) * a;
    m(1, 1) = 1.0f - (2.0f * b) * b;
    m(1, 2) = (-2.0f * b) * c;
    m(1, 3) = (-2.0f * d) * b;
    m(2, 0) = (-2.0f * c) * a;
    m(2, 1) = (-2.0f * c) * b;
    m(2, 2) = 1.0f - (2.0f * c) * c;
    m(2, 3) = (-2.0f * d) * c;
    m(3, 0) = 0.0f;
    m(3, 1) = 0.0f;
    m(3, 2) = 0.0f;
    m(3, 3) = 1.0f;
    return m;
}

Vector4 PlanarReflectionMath::ViewSpaceClipPlane(const engine::Camera& camera, const Vector3& point,
                                                 const Vector3& normal, float side, float planeOffset) {
    const Vector3 offsetPoint = point + normal * planeOffset;
    const Matrix4x4 m = camera.get_worldToCameraMatrix();
    const Vector3 p = m.MultiplyPoint(offsetPoint);
    Vector3 n = m.MultiplyVector(normal);
    const float length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    n = length > 1e-5f ? n / length : Vector3(0.0f, 0.0f, 0.0f);
    n = n * side;
    return Vector4(n.x, n.y, n.z, -(p.x * n.x + p.y * n.y + p.z * n.z));
}

Matrix4x4 PlanarReflectionMath::ObliqueNearPlaneProjection(Matrix4x4 projection, const Vector4& clipPlane) {
    const Vector4 q = projection.get_inverse() * Vector4(SignOf(clipPlane.x), SignOf(clipPlane.y), 1.0f, 1.0f);
    // q is the view-space far corner on the plane's side. Scaling the plane so its dot with q is 2
    // gives depth 2 - 1 = 1 there, so that corner stays on the far plane.
    const Vector4 c = clipPlane * (2.0f / Vector4::Dot(clipPlane, q));
    // The near plane is where clip z equals -w, so the third and fourth rows must add up to the
    // plane.
    projection[2] = c.x - projection[3];
    projection[6] = c.y - projection[7];
    projection[10] = c.z - projection[11];
    projection[14] = c.w - projection[15];
    return projection;
}

Vector3 PlanarReflectionMath::AimMirrorCamera(const engine::Camera& view, engine::Camera& mirror, const Vector3& point,
                                              const Vector3& normal, float planeOffset) {
    const float d = -Vector3::Dot(normal, point) - planeOffset;
    const Matrix4x4 reflection = MirrorMatrix(Vector4(normal.x, normal.y, normal.z, d));
    mirror.set_worldToCameraMatrix(view.get_worldToCameraMatrix() * reflection);
    // Reads the matrix just set on the mirror camera, so the two steps cannot be swapped.
    const Vector4 clip = ViewSpaceClipPlane(mirror, point, normal, 1.0f, planeOffset);
    mirror.set_projectionMatrix(ObliqueNearPlaneProjection(view.get_projectionMatrix(), clip));
    return reflection.MultiplyPoint(view.get_transform()->get_position());
}

float PlanarReflectionMath::SignOf(float x) {
    if (x > 0.0f) return 1.0f;
    if (x < 0.0f) return -1.0f;
    return 0.0f;
}

}  // namespace game
