#pragma once

#include "engine/Collider.h"

namespace engine {

// A box of `size` about `center`, both in the transform's space (so scaled by
// the lossy scale and turned by the world rotation). Registered fields: center, size.
class BoxCollider final : public Collider {
public:
    [[nodiscard]] const Vector3& get_center() const { return center; }
    void set_center(const Vector3& value);
    [[nodiscard]] const Vector3& get_size() const { return size; }
    void set_size(const Vector3& value);

private:
    static const bool registered;

    Vector3 center;
    Vector3 size = Vector3::one;
};

}  // namespace engine
