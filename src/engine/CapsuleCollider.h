#pragma once

#include "engine/Collider.h"

namespace engine {

// A capsule about `center` along the transform's axis `direction` (0 x, 1 y,
// 2 z): `height` end to end, caps included. The height scales with that axis of
// the lossy scale, the radius with the larger of the other two; the height is
// never less than the diameter. Registered fields: center, radius, height, direction.
class CapsuleCollider final : public Collider {
public:
    [[nodiscard]] const Vector3& get_center() const { return center; }
    void set_center(const Vector3& value);
    [[nodiscard]] float get_radius() const { return radius; }
    void set_radius(float value);
    [[nodiscard]] float get_height() const { return height; }
    void set_height(float value);
    [[nodiscard]] int get_direction() const { return direction; }
    void set_direction(int value);  // 0-2; anything else is an ArgumentOutOfRangeException

    // A loaded direction outside 0-2 falls back to y.
    void OnAfterDeserialize() override;

private:
    static const bool registered;

    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
};

}  // namespace engine
