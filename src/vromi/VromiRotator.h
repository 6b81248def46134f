#pragma once

#include "vromi/VromiActivatable.h"

namespace game {

// Spins its object about its own z axis while active.
class VromiRotator : public VromiActivatable {
public:
    // degrees per second of game time
    float speed = 360.0f;

    void Update() override;

private:
    static const bool registered;
};

}  // namespace game
