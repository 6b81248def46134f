#pragma once

#include <memory>

#include "engine/MonoBehaviour.h"

namespace game {

// The view a shooting position allows: degrees to the left and right of the
// rig's base direction.
struct ViewLimits {
    float leftAngle = 50.0f;
    float rightAngle = 43.0f;
};

// The record of the shooting position the rig stands at; it may name the
// view limits of that position.
struct ShootingPosition {
    std::shared_ptr<ViewLimits> viewLimits;
};

// A level object the player shoots from while animals cross the view: the
// side they cross toward and the band of distances they walk in.
class ShootingStand : public engine::MonoBehaviour {
public:
    bool crossesRight = true;
    float nearDistance = 20.0f;
    float farDistance = 40.0f;

private:
    static const bool registered;
};

}  // namespace game
