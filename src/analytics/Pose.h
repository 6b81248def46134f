#pragma once

#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace game {

// A position with a rotation in the world, as actor spawning and path planning place things.
class Pose {
public:
    // The zero position with the identity rotation.
    Pose() = default;
    Pose(float x, float y, float z, float rx, float ry, float rz, float rw)
        : position(x, y, z), rotation(rx, ry, rz, rw) {}
    Pose(const engine::Vector3& position_, const engine::Quaternion& rotation_)
        : position(position_), rotation(rotation_) {}

    engine::Vector3 position;
    engine::Quaternion rotation = engine::Quaternion::identity;
};

}  // namespace game
