#pragma once

#include <array>
#include <limits>

#include "engine/Matrix4x4.h"
#include "engine/Vector3.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

// An axis-aligned world box; empty until a point is added.
struct ShadowBounds {
    static constexpr float kEmpty = std::numeric_limits<float>::max();
    engine::Vector3 min{kEmpty, kEmpty, kEmpty};
    engine::Vector3 max{-kEmpty, -kEmpty, -kEmpty};

    [[nodiscard]] bool IsEmpty() const { return min.x == kEmpty; }
    // The eight corners, x outermost: (min.x, min.y, min.z), (min.x, min.y, max.z), ...
    [[nodiscard]] std::array<engine::Vector3, 8> GetCorners() const;
    [[nodiscard]] static ShadowBounds Enclosing(const std::array<engine::Vector3, 8>& points);
    // The matrix that maps the box onto the cube from -1 to 1.
    [[nodiscard]] engine::Matrix4x4 OrthoMatrix() const;
};

// Where a shadow projector camera looks: at a box of casters from the light,
// orthographically, or at the part of it a view camera sees, with the
// light-space perspective fit.
class ShadowProjectionMath {
public:
    // Nothing for an empty box.
    static void FitToBounds(const engine::Transform* light, engine::Camera* camera, const ShadowBounds& bounds);
    // Falls back to FitToBounds when the view's frustum box misses the casters;
    // clips `bounds` to it. A view along the light (or a box without depth on
    // the light's up axis) cannot be fitted in perspective and fits to the bounds.
    static void FitToView(const engine::Camera* viewCamera, const engine::Transform* light, engine::Camera* camera,
                          ShadowBounds& bounds);

    ShadowProjectionMath() = delete;
};

}  // namespace game
