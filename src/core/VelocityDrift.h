#pragma once

#include "engine/MonoBehaviour.h"
#include "engine/Vector3.h"

namespace game {

// Moves its object on with a given velocity that dies away: full speed for the
// hold time, then falling linearly to 0 over the fade time. Scaled frame time.
// Begin starts over; until then, or once the speed is 0, nothing moves.
class VelocityDrift : public engine::MonoBehaviour {
public:
    // Takes the velocity's length and direction and restarts the clock.
    void Begin();
    void Update() override;

    // The speed now, from the elapsed time.
    [[nodiscard]] float get_CurrentSpeed() const;
    [[nodiscard]] bool get_IsMoving() const { return moving; }

    engine::Vector3 velocity;
    float holdTime = 0.0f;
    float fadeTime = 0.0f;

private:
    static const bool registered;
    engine::Vector3 direction;
    float speed = 0.0f;
    float elapsed = 0.0f;
    bool moving = false;
};

}  // namespace game
