#include "engine/GeometryUtility.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/Vector4.h"

namespace engine {

namespace {

// The plane a·x + b·y + c·z + d >= 0 with a unit normal.
Plane Normalized(const Vector4& coefficients) {
    const Vector3 normal(coefficients.x, coefficients.y, coefficients.z);
    const float length = normal.get_magnitude();
    if (length == 0.0f) return Plane(Vector3::zero, 0.0f);
    return Plane(normal / length, coefficients.w / length);
}

}  // namespace

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Camera& camera) {
    return CalculateFrustumPlanes(camera.get_projectionMatrix() * camera.get_worldToCameraMatrix());
}

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& m) {
    // A clip-space point is inside when -w <= x, y, z <= w; each inequality is a
    // plane in world space made of the matrix rows.
    const Vector4 x = m.GetRow(0), y = m.GetRow(1), z = m.GetRow(2), w = m.GetRow(3);
    return {Normalized(w + x), Normalized(w - x), Normalized(w + y),
            Normalized(w - y), Normalized(w + z), Normalized(w - z)};
}

bool GeometryUtility::TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds) {
    const Vector3& center = bounds.get_center();
    const Vector3& extents = bounds.get_extents();
    for (const Plane& plane : planes) {
        const Vector3& normal = plane.get_normal();
        // The box's reach towards the positive side of the plane.
        const float reach = std::fabs(normal.x) * extents.x + std::fabs(normal.y) * extents.y +
                            std::fabs(normal.z) * extents.z;
        if (plane.GetDistanceToPoint(center) + reach < 0.0f) return false;
    }
    return true;
}

}  // namespace engine
