#pragma once

#include <cstdint>

#include "engine/MonoBehaviour.h"

namespace game {

// The first-mission tutorial's switches, on the application root object.
class TutorialSettings : public engine::MonoBehaviour {
public:
    // The start-up creates the tutorial director only when set.
    bool tutorialEnabled = true;
    bool extraFlag = true;
    // The step sequence first sends the intro action.
    bool sendIntroAction = false;
    // Read by the mission screen.
    bool screenHintFlag = true;
    // Seconds of the rig's flight along the tutorial path.
    float flightDuration = 10.0f;
    // Speed given to the moving target's curve mover.
    float moverSpeed = 9.0f;
    // The moving target stops once it reaches the key before this one.
    std::int32_t curveKeyIndex = 5;

private:
    static const bool registered;
};

}  // namespace game
