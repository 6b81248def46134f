#pragma once

#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"

namespace game {

// A camera animation played for the player's rig: a clone of a prefab whose
// legacy animation's first clip plays once, its first child carrying the camera.
class CameraAnimation {
public:
    // The clone's camera anchor and the clip's length in seconds.
    struct Played {
        engine::Transform* anchor = nullptr;
        float length = 0.0f;
    };

    // Clones the prefab at the pose, plays its first clip and has the clone
    // destroyed when the clip is over. No anchor for a prefab without a child,
    // length 0 without a clip; nothing at all without a prefab.
    static Played Play(engine::GameObject* prefab, const engine::Vector3& position,
                       const engine::Quaternion& rotation);
    // The rig's pose jumps onto the anchor (nothing without an anchor or a rig).
    static void Follow(const engine::Transform* anchor);

    CameraAnimation() = delete;
};

}  // namespace game
