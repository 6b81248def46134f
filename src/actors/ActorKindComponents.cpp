#include "actors/ActorKindComponents.h"

#include "actors/ActorRecords.h"
#include "actors/ActorState.h"
#include "actors/AnimalActor.h"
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

const ExplosionSettings* ExplosiveActor::GetSettings(const std::string& id) {
    return ActorRecords::GetExplosionSettings(id);
}

}  // namespace game
