#pragma once

#include "engine/MonoBehaviour.h"
#include "engine/Vector3.h"

namespace game {

// Lets an object coast on from a launch velocity, slowing down: along the
// launch direction with a speed falling linearly to 0 over the glide time, or
// (no glide time) under drag, optionally only for the move time. Motion stops
// for good once the object is farther than the maximum distance from where it
// started; with a lifetime the object is destroyed that long after launch,
// moving or not. Everything counts scaled frame time.
class DriftMotion : public engine::MonoBehaviour {
public:
    // Starts over from the object's present position.
    void Launch();
    // A negative distance counts as 0: the first move away stops the motion.
    void SetMaxDistance(float distance);
    void Update() override;

    // set by whoever adds the component, before Launch
    engine::Vector3 launchVelocity;
    float glideTime = 0.0f;
    // Under drag the velocity keeps 1 - 30 x drag x frame time of itself per
    // frame; a frame long enough to take it below 0 stops it instead of
    // turning it round.
    float drag = 0.0f;
    float moveTime = 0.0f;
    float lifetime = 0.0f;
    bool running = true;

    // state
    [[nodiscard]] const engine::Vector3& get_CurrentVelocity() const { return currentVelocity; }
    [[nodiscard]] float get_MaxDistanceSquared() const { return maxDistanceSquared; }

private:
    static const bool registered;
    engine::Vector3 currentVelocity;
    float elapsed = 0.0f;
    float launchSpeed = 0.0f;
    engine::Vector3 launchDirection;
    engine::Vector3 startPosition;
    float maxDistanceSquared = -1.0f;
    float age = 0.0f;
};

}  // namespace game
