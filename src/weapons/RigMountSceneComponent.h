#pragma once

#include <string>

#include "engine/MonoBehaviour.h"

namespace game {

// On the parent of a group of scene points that a mount travels: the track
// speed of the mount and the name of the point to return to at the track end
// (empty: no loop). Registered as "RigMountSceneComponent" with fields speed
// and loopTargetName.
class RigMountSceneComponent final : public engine::MonoBehaviour {
public:
    float speed = 0.2f;
    std::string loopTargetName;

private:
    static const bool registered;
};

}  // namespace game
