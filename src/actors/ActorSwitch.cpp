#include "actors/ActorSwitch.h"

#include "actors/AnimalActor.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool ActorSwitch::registered = [] {
    engine::TypeRegistry::Register<ActorSwitch, engine::MonoBehaviour>("ActorSwitch");
    return true;
}();

void ActorSwitch::Start() {
    AnimalActor* owner = GetComponent<AnimalActor>();
    actor = owner;
    healthRecord = owner != nullptr ? owner->get_HealthRecord() : nullptr;
    if (healthRecord == nullptr) set_enabled(false);
}

void ActorSwitch::SwitchOn(float) { isOn = true; }

AnimalActor* ActorSwitch::get_Actor() const { return dynamic_cast<AnimalActor*>(actor.get()); }

void Countdown::Tick(float elapsed) {
    if (remaining <= 0.0f) return;
    remaining -= elapsed;
    if (remaining < 0.0f) remaining = 0.0f;
}

}  // namespace game
