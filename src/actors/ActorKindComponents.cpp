#include "actors/ActorKindComponents.h"

#include "actors/ActorRecords.h"
#include "actors/ActorState.h"
#include "actors/AnimalActor.h"
#include "actors/CollisionSoundRelay.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace game {

namespace {

template <class T>
bool RegisterKind(const char* name) {
    engine::TypeRegistry::Register<T, engine::MonoBehaviour>(name);
    return true;
}

}  // namespace

const bool DefaultActorCompanion::registered = RegisterKind<DefaultActorCompanion>("DefaultActorCompanion");
const bool ExplosiveActor::registered = RegisterKind<ExplosiveActor>("ExplosiveActor");
const bool FlyingActor::registered = RegisterKind<FlyingActor>("FlyingActor");
const bool PopUpActor::registered = RegisterKind<PopUpActor>("PopUpActor");
const bool SlidingPopUpActor::registered = RegisterKind<SlidingPopUpActor>("SlidingPopUpActor");
const bool TargetThrower::registered = RegisterKind<TargetThrower>("TargetThrower");
const bool ThrownTarget::registered = RegisterKind<ThrownTarget>("ThrownTarget");

bool ActorKindComponent::HandleEvent(int, const StateArgs&) { return false; }

void DefaultActorCompanion::Awake() {
    actor = GetComponent<AnimalActor>();
    for (engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>()) {
        auto* relay = body->get_gameObject()->AddComponent<CollisionSoundRelay>();
        relay->set_Target(this);
        relay->set_Threshold(CollisionSoundRelay::kDefaultThreshold);
    }
}

AnimalActor* DefaultActorCompanion::get_Actor() const { return dynamic_cast<AnimalActor*>(actor.get()); }

bool DefaultActorCompanion::PlayImpactSound() {
    const float now = engine::Time::get_realtimeSinceStartup();
    if (now - lastImpactTime < kImpactSoundGap) return false;
    lastImpactTime = now;
    if (impactSkips >= 1) {
        --impactSkips;
        return false;
    }
    ++impactSoundsPlayed;
    return true;
}


const ExplosionSettings* ExplosiveActor::GetSettings(const std::string& id) {
    return ActorRecords::GetExplosionSettings(id);
}

void ExplosiveActor::AttachRider(AnimalActor* rider) {
    if (rider != nullptr) riders.emplace_back(rider);
}

}  // namespace game
