#pragma once

namespace game {

// Turns an angle toward a target like a body of limited angular acceleration: it speeds up,
// brakes in time to stop on the target, keeps to a top speed and snaps onto the target when a
// step would pass it. Degrees, degrees per second and degrees per second squared.
class AngularMotion {
public:
    AngularMotion() = delete;

    // Whether the stopping distance at `speed` under `deceleration` reaches the signed
    // `distance` still to go. Moving away from the target never brakes; at rest only a zero
    // distance does.
    [[nodiscard]] static bool ShouldBrake(float speed, float deceleration, float distance);

    // One step of dt. `remaining` receives the shorter signed turn left before the step;
    // `accelerated` whether the step sped up toward the target rather than braked. A negative
    // topSpeed means no limit. The angle is not wrapped: it moves on from where it was, or
    // becomes exactly `target` on arrival (speed 0).
    static void Approach(float& speed, float& angle, float& remaining, bool& accelerated, float acceleration,
                         float target, float topSpeed, float dt);
    static void Approach(float& speed, float& angle, float& remaining, float acceleration, float target,
                         float topSpeed, float dt);
};

}  // namespace game
