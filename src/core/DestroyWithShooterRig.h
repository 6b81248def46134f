#pragma once

#include "engine/MonoBehaviour.h"

namespace game {

// Removes its game object at start when the shooter rig is there with its
// kill camera attached: the object has no place in that shot.
class DestroyWithShooterRig : public engine::MonoBehaviour {
public:
    void Start() override;

private:
    static const bool registered;
};

}  // namespace game
