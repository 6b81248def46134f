/*
 * Drifts an object along a straight line at constant speed for the hold time, then slows it
 * linearly to a stop over the fade time. Begin captures speed and direction, so a later change of
 * velocity waits for the next Begin, whereas the two times are read afresh on every step.
 */
#include "core/VelocityDrift.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool VelocityDrift::registered = [] {
    engine::TypeRegistry::Register<VelocityDrift, engine::MonoBehaviour>("VelocityDrift")
        .Field("velocity", &VelocityDrift::velocity)
        .Field("holdTime", &VelocityDrift::holdTime)
        .Field("fadeTime", &VelocityDrift::fadeTime);
    return true;
}();

void VelocityDrift::Begin() {
    speed = velocity.get_magnitude();
    direction = speed > 0.0f ? velocity / speed : engine::Vector3::zero;
    elapsed = 0.0f;
    moving = speed > 0.0f;
}

float VelocityDrift::get_CurrentSpeed() const {
    if (!moving) return 0.0f;
    if (elapsed <= holdTime) return speed;
    // Without a fade the speed drops straight to zero after the hold, which also avoids dividing
    // by zero.
    if (fadeTime <= 0.0f) return 0.0f;
    // With speed 4, hold 1 and fade 2, an elapsed time of 2 gives 4 * (1 - 0.5) = 2.
    return speed * std::max(0.0f, 1.0f - (elapsed - holdTime) / fadeTime);
}

void VelocityDrift::Update() {
    if (!moving) return;
    const float dt = engine::Time::get_deltaTime();
    if (dt <= 0.0f) return;
    // Average of the speeds at both ends of the step, so the fade is walked exactly.
    const float before = get_CurrentSpeed();
    elapsed += dt;
    const float after = get_CurrentSpeed();
    engine::Transform* transform = get_transform();
    transform->set_position(transform->get_position() + direction * ((before + after) * 0.5f * dt));
    if (after <= 0.0f) moving = false;
}

}  // namespace game
