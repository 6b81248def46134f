/*
 * Steps an angle toward a target with limited acceleration. Approach finds the remaining turn,
 * asks ShouldBrake whether to slow down, then updates the speed before the angle. The caller keeps
 * speed and angle between steps.
 */
#include "core/AngularMotion.h"

#include <cmath>

#include "core/MathUtil.h"
#include "engine/Mathf.h"

namespace game {

bool AngularMotion::ShouldBrake(float speed, float deceleration, float distance) {
    // Stopping distance is speed squared over twice the deceleration, multiplied out to avoid a
    // division. At speed 10 and deceleration 5, braking starts once 10 degrees or fewer remain.
    if (speed > 0.0f) return distance >= 0.0f && speed * speed >= 2.0f * deceleration * distance;
    if (speed < 0.0f) return distance <= 0.0f && speed * speed >= -2.0f * deceleration * distance;
    return distance == 0.0f;
}

void AngularMotion::Approach(float& speed, float& angle, float& remaining, bool& accelerated, float acceleration,
                             float target, float topSpeed, float dt) {
    accelerated = false;
    // From 350 to 10 the raw difference is -340, which wraps to a turn of 20.
    remaining = MathUtil::WrapAngle(target - angle);
    if (remaining == 0.0f) {
        speed = 0.0f;
        return;
    }

    const float direction = remaining > 0.0f ? 1.0f : -1.0f;
    const bool towardTarget = (speed > 0.0f && remaining > 0.0f) || (speed < 0.0f && remaining < 0.0f);
    if (towardTarget && ShouldBrake(speed, acceleration, remaining)) {
        // Slightly under the full deceleration, so the stop falls on the target rather than short of it.
        speed -= direction * 0.99f * acceleration * dt;
    } else {
        speed += direction * acceleration * dt;
        accelerated = true;
    }
    // A negative limit must skip the clamp, as its bounds would be the wrong way round.
    if (topSpeed >= 0.0f) speed = engine::Mathf::Clamp(speed, -topSpeed, topSpeed);

    const float step = speed * dt;
    // Compared by size along the shorter turn, so passing the target ends exactly on it instead of
    // swinging back.
    if (std::fabs(step) > std::fabs(MathUtil::DeltaAngle(angle, target))) {
        speed = 0.0f;
        angle = target;
    } else {
        angle += step;
    }
}

void AngularMotion::Approach(float& speed, float& angle, float& remaining, float acceleration, float target,
                             float topSpeed, float dt) {
    bool accelerated = false;
    Approach(speed, angle, remaining, accelerated, acceleration, target, topSpeed, dt);
}

}  // namespace game
