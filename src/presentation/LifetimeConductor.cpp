/*
 * Start either arms a deadline or kills the effect at once; Update then waits for that deadline.
 */
#include "presentation/LifetimeConductor.h"

#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool LifetimeConductor::registered = [] {
    engine::TypeRegistry::Register<LifetimeConductor, EffectConductor>("LifetimeConductor")
        .Field("lifetime", &LifetimeConductor::lifetime);
    return true;
}();

void LifetimeConductor::Start() {
    EffectContainer* effect = FindContainer();
    if (lifetime > 0.0f) {
        // An absolute time: a start at 12 s with lifetime 1 is due at 13 s, and a later
        // set_Lifetime does not move it.
        deadline = engine::Time::get_time() + lifetime;
        armed = true;
    } else if (effect != nullptr) {
        effect->Kill();
    }
}

void LifetimeConductor::Update() {
    if (!armed || engine::Time::get_time() < deadline) return;
    // Disarmed first, so the kill is requested only once.
    armed = false;
    if (EffectContainer* effect = container.get()) effect->Kill();
}

}  // namespace game
