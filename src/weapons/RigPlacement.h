#pragma once

#include "engine/MonoBehaviour.h"

namespace game {

// The level object the shooter rig stands at in the missions of its level: its
// pose is the rig's rest pose, its angles the view the shooting position allows
// (degrees to the left and right of its forward), and a ShootingStand on the
// same object becomes the rig's stand.
class RigPlacement : public engine::MonoBehaviour {
public:
    float leftAngle = 50.0f;
    float rightAngle = 43.0f;

private:
    static const bool registered;
};

}  // namespace game
