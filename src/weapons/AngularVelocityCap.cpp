/*
 * Takes the rigid body of its own object on waking and lowers that body's spin limit if a cap is
 * set; without a body it does nothing.
 */
#include "weapons/AngularVelocityCap.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool AngularVelocityCap::registered = [] {
    engine::TypeRegistry::Register<AngularVelocityCap, engine::MonoBehaviour>("AngularVelocityCap")
        .Field("maxAngularVelocity", &AngularVelocityCap::maxAngularVelocity);
    return true;
}();

void AngularVelocityCap::Awake() {
    body = get_gameObject()->GetComponent<engine::Rigidbody>();
    if (!body) return;
    if (maxAngularVelocity == std::numeric_limits<float>::max()) return;
    // The smaller value wins: with an engine limit of 7, a cap of 20 gives 7 and a cap of 3 gives
    // 3.
    body->set_maxAngularVelocity(std::min(engine::Physics::get_maxAngularVelocity(), maxAngularVelocity));
}

}  // namespace game
