/*
 * Moves the object frame by frame under one of two slowing laws and destroys it when its lifetime
 * is over. Launch resets the private state from the public settings; Update then takes the glide
 * branch when glideTime is above 0 and the drag branch otherwise. The distance is checked after
 * the move, so the object can end up slightly past the limit. The lifetime is counted outside the
 * running test, so a stopped object still expires.
 */
#include "core/DriftMotion.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool DriftMotion::registered = [] {
    engine::TypeRegistry::Register<DriftMotion, engine::MonoBehaviour>("DriftMotion")
        .Field("launchVelocity", &DriftMotion::launchVelocity)
        .Field("glideTime", &DriftMotion::glideTime)
        .Field("drag", &DriftMotion::drag)
        .Field("moveTime", &DriftMotion::moveTime)
        .Field("lifetime", &DriftMotion::lifetime)
        .Field("running", &DriftMotion::running);
    return true;
}();

void DriftMotion::Launch() {
    currentVelocity = launchVelocity;
    if (glideTime > 0.0f) {
        launchSpeed = launchVelocity.get_magnitude();
        // Avoids dividing by zero; a direction left from an earlier launch does no harm, as it is
        // multiplied by a speed of 0.
        if (launchSpeed > 0.0f) launchDirection = launchVelocity / launchSpeed;
    }
    startPosition = get_transform()->get_position();
    elapsed = 0.0f;
    age = 0.0f;
    running = true;
    set_enabled(true);
}

void DriftMotion::SetMaxDistance(float distance) {
    // The stored square is never negative, which leaves the initial -1 to mean "no limit".
    const float kept = std::max(distance, 0.0f);
    maxDistanceSquared = kept * kept;
}

void DriftMotion::Update() {
    const float dt = engine::Time::get_deltaTime();
    engine::Transform* transform = get_transform();
    if (running) {
        elapsed += dt;
        // With a launch speed of 10 and a glide time of 2, the speed is 5 after one second.
        if (glideTime > 0.0f) {
            if (elapsed < glideTime)
                transform->set_position(transform->get_position() +
                                        launchDirection * (launchSpeed * (1.0f - elapsed / glideTime) * dt));
        } else if (!(moveTime > 0.0f && elapsed >= moveTime)) {
            // With drag 0.1 and a frame of 0.02 s the factor is 1 - 0.06, so 94% of the velocity
            // is kept.
            currentVelocity = currentVelocity * std::max(0.0f, 1.0f + dt * (drag * -30.0f));
            transform->set_position(transform->get_position() + currentVelocity * dt);
        }
        if (maxDistanceSquared >= 0.0f &&
            (transform->get_position() - startPosition).get_sqrMagnitude() > maxDistanceSquared)
            running = false;
    }
    // Once age has reached lifetime this test fails, so the destruction is requested only once per
    // launch.
    if (lifetime > 0.0f && age < lifetime) {
        age += dt;
        if (age >= lifetime) engine::Object::Destroy(get_gameObject());
    }
}

}  // namespace game
