/*
 * Passes a body's collisions on to the actor's companion, which plays the impact sound if the hit
 * is hard enough.
 */
#include "actors/CollisionSoundRelay.h"

#include "actors/ActorKindComponents.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool CollisionSoundRelay::registered = [] {
    engine::TypeRegistry::Register<CollisionSoundRelay, engine::MonoBehaviour>("CollisionSoundRelay")
        .Method("OnCollisionEnter", &CollisionSoundRelay::OnCollisionEnter);
    return true;
}();

// Null both for an unset target and for an object of another type.
DefaultActorCompanion* CollisionSoundRelay::get_Target() const {
    return dynamic_cast<DefaultActorCompanion*>(target.get());
}

void CollisionSoundRelay::set_Target(DefaultActorCompanion* value) { target = value; }

void CollisionSoundRelay::OnCollision(const engine::Collision& collision) {
    DefaultActorCompanion* companion = get_Target();
    if (companion == nullptr) return;
    // Squares are compared, so no root is needed: (1, 0, 1) gives 2 and stays silent at the
    // default 2.25.
    if (collision.get_relativeVelocity().get_sqrMagnitude() > threshold) companion->PlayImpactSound();
}

}  // namespace game
