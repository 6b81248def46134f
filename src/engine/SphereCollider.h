#pragma once

#include "engine/Collider.h"

namespace engine {

// A sphere about `center` (in the transform's space); the radius scales with the
// largest axis of the lossy scale. Registered fields: center, radius.
class SphereCollider final : public Collider {
public:
    [[nodiscard]] const Vector3& get_center() const { return center; }
    void set_center(const Vector3& value);
    [[nodiscard]] float get_radius() const { return radius; }
    void set_radius(float value);

private:
    static const bool registered;

    Vector3 center;
    float radius = 0.5f;
};

}  // namespace engine
