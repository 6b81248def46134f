#pragma once

#include <array>
#include <span>

#include "engine/Bounds.h"
#include "engine/Matrix4x4.h"
#include "engine/Plane.h"

namespace engine {

class Camera;

// Frustum tests for visibility.
class GeometryUtility {
public:
    // The six planes of a view frustum, normals pointing inwards, in the order
    // left, right, bottom, top, near, far.
    [[nodiscard]] static std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera);
    // Of projection × world-to-camera (OpenGL clip space, z from -1 to 1).
    [[nodiscard]] static std::array<Plane, 6> CalculateFrustumPlanes(const Matrix4x4& worldToProjectionMatrix);
    // True unless the box lies wholly on the negative side of some plane (a box
    // touching a plane counts as inside). Conservative near the frustum's edges,
    // as the engine's test is.
    [[nodiscard]] static bool TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds);
};

}  // namespace engine
