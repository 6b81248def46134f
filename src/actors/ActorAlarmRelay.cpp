/*
 * Passes an alarm from the event scheduler on to the actors. Awake builds the listener, Start
 * registers it and OnDestroy takes it out again, so Awake has to run before Start.
 */
#include "actors/ActorAlarmRelay.h"

#include "actors/AnimalActor.h"
#include "app/EventScheduler.h"
#include "app/GameEventListener.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool ActorAlarmRelay::registered = [] {
    engine::TypeRegistry::Register<ActorAlarmRelay, engine::MonoBehaviour>("ActorAlarmRelay");
    return true;
}();

void ActorAlarmRelay::Awake() {
    MonoSingleton<ActorAlarmRelay>::Awake();
    listener = std::make_shared<GameEventListener>();
    // The lambda holds a bare this, so the listener must be unregistered before the relay is gone.
    listener->alarmRaised = [this] { OnAlarm(); };
}

void ActorAlarmRelay::Start() { EventScheduler::Register(listener); }

void ActorAlarmRelay::OnDestroy() {
    MonoSingleton<ActorAlarmRelay>::OnDestroy();
    if (listener != nullptr) EventScheduler::Unregister(listener);
}

void ActorAlarmRelay::OnAlarm() {
    // A copy: an actor's reaction may add or remove actors.
    const auto actors = AnimalActor::get_Instances();
    // An earlier actor's reaction may have emptied a reference in the copy, so each is tested at
    // its turn.
    for (const auto& actor : actors)
        if (actor.get() != nullptr) actor->SendEvent(kAlarmEvent, {});
}

}  // namespace game
