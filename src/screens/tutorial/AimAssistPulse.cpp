/*
 * Runs a repeating countdown that OnStepStarted arms and OnStepEnded stops. Each time it runs out,
 * Update gives the first switched-on animal to the player's aim as its assist target. The
 * tracker's recording is handled apart from the countdown, so it starts even when no step has
 * begun.
 */
#include "screens/tutorial/AimAssistPulse.h"

#include "actors/ActorEventTracker.h"
#include "actors/ActorSwitch.h"
#include "actors/AnimalActor.h"
#include "app/AppRoot.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "vromi/VromiActionDispatch.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"

namespace game {

const bool AimAssistPulse::registered = [] {
    engine::TypeRegistry::Register<AimAssistPulse, engine::MonoBehaviour>("AimAssistPulse")
        .Field("interval", &AimAssistPulse::interval);
    return true;
}();

void AimAssistPulse::OnStepStarted() { countdown = interval; }

void AimAssistPulse::OnStepEnded() {
    // Any value of 0 or less makes Update return before it pulses, until a step start or a restart
    // action arms the countdown again.
    countdown = -1.0f;
    (void)VromiActionDispatch::SendAction(kEndAction, get_gameObject(), {});
}

bool AimAssistPulse::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    if (action != kRestartAction) return false;
    countdown = interval;
    return true;
}

AnimalActor* AimAssistPulse::FindSwitchedOnActor() {
    for (const auto& entry : AnimalActor::get_Instances()) {
        AnimalActor* actor = entry.get();
        if (actor == nullptr) continue;
        const ActorSwitch* actorSwitch = actor->get_gameObject()->GetComponent<ActorSwitch>();
        if (actorSwitch != nullptr && actorSwitch->get_IsOn()) return actor;
    }
    return nullptr;
}

void AimAssistPulse::Update() {
    // Tried on each frame until a tracker exists, then done once.
    if (!trackerHeld && ActorEventTracker::get_Exists()) {
        trackerHeld = true;
        ActorEventTracker::get_Instance()->set_Recording(true);
    }
    if (countdown <= 0.0f) return;
    countdown -= engine::Time::get_deltaTime();
    if (countdown > 0.0f) return;
    if (AnimalActor* actor = FindSwitchedOnActor()) {
        const PlayerShooter* shooter = AppRoot::FindShooter();
        if (AimController* aim = shooter != nullptr ? shooter->get_AimController() : nullptr) aim->SetAssistTarget(actor);
    }
    // Rearmed even when no target was found. The overshoot is dropped: with an interval of 2, a
    // frame that ends at -0.1 is still followed by a full 2 seconds.
    countdown = interval;
}

void AimAssistPulse::OnDisable() {
    if (ActorEventTracker::get_Exists()) ActorEventTracker::get_Instance()->set_Recording(false);
}

}  // namespace game
