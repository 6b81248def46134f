#pragma once

#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace game {

// A position with a rotation in the world.
struct WorldPose {
    WorldPose() = default;
    WorldPose(const engine::Vector3& position_, const engine::Quaternion& rotation_)
        : position(position_), rotation(rotation_) {}

    engine::Vector3 position;
    engine::Quaternion rotation = engine::Quaternion::identity;
};

}  // namespace game
