#pragma once

#include "engine/Camera.h"
#include "engine/Matrix4x4.h"
#include "engine/Vector3.h"
#include "engine/Vector4.h"

namespace game {

// The geometry the water cameras share: the mirror transform of a plane, a
// plane in a camera's own space, and the projection whose near plane is moved
// onto such a plane. Planes are (a, b, c, d) with a·x + b·y + c·z + d = 0 and
// (a, b, c) of unit length. Single precision throughout.
class PlanarReflectionMath {
public:
    // The mirror transform of world space in the plane.
    [[nodiscard]] static engine::Matrix4x4 MirrorMatrix(const engine::Vector4& plane);
    // The plane through `point` pushed `planeOffset` along `normal`, in the
    // camera's view space, facing `side` (+1 keeps the normal's side, -1 the
    // other). A normal of length 1e-5 or less gives (0, 0, 0, 0).
    [[nodiscard]] static engine::Vector4 ViewSpaceClipPlane(const engine::Camera& camera, const engine::Vector3& point,
                                                            const engine::Vector3& normal, float side,
                                                            float planeOffset);
    // `projection` with its near plane replaced by `clipPlane` (view space):
    // only its third row changes.
    [[nodiscard]] static engine::Matrix4x4 ObliqueNearPlaneProjection(engine::Matrix4x4 projection,
                                                                      const engine::Vector4& clipPlane);
    // Points `mirror` at the view's mirror image in the plane through `point`
    // with `normal` (pushed planeOffset along it): its world-to-camera matrix
    // and a projection clipped at the plane. The mirrored view position.
    static engine::Vector3 AimMirrorCamera(const engine::Camera& view, engine::Camera& mirror,
                                           const engine::Vector3& point, const engine::Vector3& normal,
                                           float planeOffset);
    // 1, -1, or 0 for zero, negative zero and NaN.
    [[nodiscard]] static float SignOf(float x);
};

}  // namespace game
