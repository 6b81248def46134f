/*
 * Computes the view and projection matrices of a shadow camera and writes them to it. FitToBounds
 * puts an orthographic box around the casters as the light sees them. FitToView clips the casters
 * to the view camera's frustum box, then warps light space so that what is near the viewer gets
 * more of the map; where no warp is possible it hands over to FitToBounds.
 */
#include "presentation/ShadowProjectionMath.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Transform.h"
#include "engine/Vector4.h"

namespace game {

using engine::Matrix4x4;
using engine::Vector3;

namespace {

constexpr float kSmall = 0.00001f;

Matrix4x4 Rows(const engine::Vector4& r0, const engine::Vector4& r1, const engine::Vector4& r2,
               const engine::Vector4& r3) {
    Matrix4x4 m;
    m.SetRow(0, r0);
    m.SetRow(1, r1);
    m.SetRow(2, r2);
    m.SetRow(3, r3);
    return m;
}

// Puts the eye at the origin. z grows along -lightDir, which FitToView makes the light's local +z.
Matrix4x4 LightView(const Vector3& right, const Vector3& up, const Vector3& lightDir, const Vector3& eye) {
    return Rows({right.x, right.y, right.z, -Vector3::Dot(right, eye)}, {up.x, up.y, up.z, -Vector3::Dot(up, eye)},
                {-lightDir.x, -lightDir.y, -lightDir.z, Vector3::Dot(lightDir, eye)}, {0, 0, 0, 1});
}

}  // namespace

std::array<Vector3, 8> ShadowBounds::GetCorners() const {
    return {Vector3(min.x, min.y, min.z), Vector3(min.x, min.y, max.z), Vector3(min.x, max.y, max.z),
            Vector3(min.x, max.y, min.z), Vector3(max.x, min.y, min.z), Vector3(max.x, min.y, max.z),
            Vector3(max.x, max.y, max.z), Vector3(max.x, max.y, min.z)};
}

ShadowBounds ShadowBounds::Enclosing(const std::array<Vector3, 8>& points) {
    ShadowBounds box;
    box.min = box.max = points[0];
    for (std::size_t i = 1; i < points.size(); ++i) {
        box.min = Vector3::Min(box.min, points[i]);
        box.max = Vector3::Max(box.max, points[i]);
    }
    return box;
}

// Each axis needs max above min, as its length is the divisor. With x from 2 to 6, m00 is 0.5 and
// m03 is -2, so 2 goes to -1 and 6 to 1.
Matrix4x4 ShadowBounds::OrthoMatrix() const {
    Matrix4x4 m;
    m.m00 = 2.0f / (max.x - min.x);
    m.m11 = 2.0f / (max.y - min.y);
    m.m22 = 2.0f / (max.z - min.z);
    m.m03 = -(max.x + min.x) / (max.x - min.x);
    m.m13 = -(max.y + min.y) / (max.y - min.y);
    m.m23 = -(max.z + min.z) / (max.z - min.z);
    m.m33 = 1.0f;
    return m;
}

void ShadowProjectionMath::FitToBounds(const engine::Transform* light, engine::Camera* camera, const ShadowBounds& bounds) {
    if (light == nullptr || camera == nullptr || bounds.IsEmpty()) return;
    const Vector3 centre = (bounds.min + bounds.max) * 0.5f;
    // The box's centre is shifted onto the light's position first, so it becomes the origin of
    // light space and the light's distance does not matter.
    const Matrix4x4 view = light->get_worldToLocalMatrix() * Matrix4x4::Translate(light->get_position() - centre);
    std::array<Vector3, 8> corners = bounds.GetCorners();
    for (Vector3& corner : corners) corner = view.MultiplyPoint3x4(corner);
    camera->set_projectionMatrix(ShadowBounds::Enclosing(corners).OrthoMatrix());
    camera->set_worldToCameraMatrix(view);
}

void ShadowProjectionMath::FitToView(const engine::Camera* viewCamera, const engine::Transform* light,
                                     engine::Camera* camera, ShadowBounds& bounds) {
    if (viewCamera == nullptr || light == nullptr || camera == nullptr || bounds.IsEmpty()) return;
    const Matrix4x4 inverse = (viewCamera->get_projectionMatrix() * viewCamera->get_worldToCameraMatrix()).get_inverse();
    ShadowBounds cube;
    cube.min = Vector3(-1, -1, -1);
    cube.max = Vector3(1, 1, 1);
    std::array<Vector3, 8> frustum = cube.GetCorners();
    for (Vector3& corner : frustum) corner = inverse.MultiplyPoint(corner);
    const ShadowBounds seen = ShadowBounds::Enclosing(frustum);
    // A gap on one axis parts the boxes, and touching counts as a gap. The test comes before the
    // clipping, which would turn parted boxes inside out.
    for (int axis = 0; axis < 3; ++axis)
        if (bounds.max[axis] <= seen.min[axis] || bounds.min[axis] >= seen.max[axis]) {
            FitToBounds(light, camera, bounds);
            return;
        }
    bounds.min = Vector3::Max(bounds.min, seen.min);
    bounds.max = Vector3::Min(bounds.max, seen.max);

    const Matrix4x4 toWorld = viewCamera->get_cameraToWorldMatrix();
    const Vector3 eye = toWorld.MultiplyPoint3x4(Vector3::zero);
    const Vector3 viewDir = toWorld.MultiplyVector(Vector3(0, 0, -1));
    const Vector3 lightDir = light->get_localToWorldMatrix().MultiplyVector(Vector3(0, 0, -1));
    const float cosGamma = Vector3::Dot(viewDir, lightDir);
    // Rounding can push cosGamma past 1; the max keeps a negative number out of the square root.
    const float sinGamma = std::sqrt(std::max(0.0f, 1.0f - cosGamma * cosGamma));
    // The part of the view direction at right angles to the light; the warp runs along this axis.
    Vector3 up = Vector3::Cross(Vector3::Cross(lightDir, viewDir), lightDir);
    if (up.get_magnitude() <= kSmall || sinGamma <= kSmall) {
        // Looking along the light: no perspective to give; the plain fit still casts.
        FitToBounds(light, camera, bounds);
        return;
    }
    up = up.get_normalized();
    const Vector3 right = Vector3::Cross(lightDir, up);
    Matrix4x4 view = LightView(right, up, lightDir, eye);
    std::array<Vector3, 8> corners = bounds.GetCorners();
    std::array<Vector3, 8> lightCorners = corners;
    for (Vector3& corner : lightCorners) corner = view.MultiplyPoint3x4(corner);
    const ShadowBounds inLight = ShadowBounds::Enclosing(lightCorners);
    const float depth = std::fabs(inLight.max.y - inLight.min.y);
    if (depth <= kSmall) {
        FitToBounds(light, camera, bounds);
        return;
    }
    const float nearPlane = std::max(viewCamera->get_nearClipPlane(), 1.0f);
    const float zn = nearPlane / sinGamma;
    const float zf = zn + depth * sinGamma;
    // With nearPlane 1, depth 3 and sinGamma 1, zn is 1, zf 4, n 3 and f 6. With sinGamma 0.5, n
    // is about 9.3 and f 12.3: their ratio is nearer 1, so the warp weakens as the view turns
    // towards the light's line.
    const float n = (zn + std::sqrt(zn * zf)) / sinGamma;
    const float f = n + depth;
    // The last row makes w the up coordinate, so x and z shrink with distance along it. For n 3
    // and f 6 the second row holds 3 and -12, which gives -1 at y 3 and 1 at y 6.
    const Matrix4x4 perspective =
        Rows({1, 0, 0, 0}, {0, (f + n) / (f - n), 0, -2.0f * f * n / (f - n)}, {0, 0, 1, 0}, {0, 1, 0, 0});
    // Moves the eye back along up, so that a point nearPlane ahead of the viewer on that axis
    // lands at y = n.
    view = LightView(right, up, lightDir, eye + up * (nearPlane - n));
    const Matrix4x4 warp = perspective * view;
    for (Vector3& corner : corners) corner = warp.MultiplyPoint(corner);
    camera->set_projectionMatrix(ShadowBounds::Enclosing(corners).OrthoMatrix() * perspective);
    camera->set_worldToCameraMatrix(view);
}

}  // namespace game
