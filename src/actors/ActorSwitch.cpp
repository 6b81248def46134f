/*
 * Gives an actor an on/off switch along with the helpers to animate it, time it and react to its
 * hits. Start fetches the AnimalActor on the same object and its health record, and the other
 * methods reach the animator, parameters and hits through that actor. SwitchOn sets the flag;
 * EndTurn clears it and takes the actor off the activation director.
 */
#include "actors/ActorSwitch.h"

#include "actors/ActorRecords.h"
#include "actors/AnimalActor.h"
#include "actors/AnimatorHashes.h"
#include "actors/AnimatorParams.h"
#include "engine/Animator.h"
#include "engine/Random.h"
#include "engine/TypeRegistry.h"
#include "missions/TargetActivationDirector.h"

namespace game {

const bool ActorSwitch::registered = [] {
    engine::TypeRegistry::Register<ActorSwitch, engine::MonoBehaviour>("ActorSwitch").RequireComponent<AnimalActor>();
    return true;
}();

void ActorSwitch::Start() {
    AnimalActor* owner = GetComponent<AnimalActor>();
    actor = owner;
    healthRecord = owner != nullptr ? owner->get_HealthRecord() : nullptr;
    // An actor without a health record, or no actor at all, turns the component off.
    if (healthRecord == nullptr) set_enabled(false);
}

void ActorSwitch::SwitchOn(float) { isOn = true; }

AnimalActor* ActorSwitch::get_Actor() const { return dynamic_cast<AnimalActor*>(actor.get()); }

bool ActorSwitch::IsAnimatorInState(int hash) const {
    const AnimalActor* owner = get_Actor();
    const engine::Animator* animator = owner != nullptr ? owner->get_Animator() : nullptr;
    if (animator == nullptr) return false;
    const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    // The hash may be a state's short name or its tag, so one tag hash can cover several states of
    // layer 0.
    return info.get_shortNameHash() == hash || info.get_tagHash() == hash;
}

void ActorSwitch::CrossFadeTo(const std::string& stateName, float fade) {
    AnimalActor* owner = get_Actor();
    if (engine::Animator* animator = owner != nullptr ? owner->get_Animator() : nullptr)
        animator->CrossFade(stateName, fade, -1, 0.0f);
}

float ActorSwitch::DrawDownTime() const {
    // Draws a new value at each call, so a caller that needs one fixed time must keep the result.
    return healthRecord != nullptr ? engine::Random::Range(healthRecord->downTimeMin, healthRecord->downTimeMax) : 0.0f;
}

void ActorSwitch::EndTurn() {
    isOn = false;
    if (TargetActivationDirector* director = Director()) director->Unregister(get_Actor());
}

void ActorSwitch::FireTrigger(int hash) {
    if (AnimalActor* owner = get_Actor(); owner != nullptr && owner->get_AnimParams() != nullptr)
        owner->get_AnimParams()->SetTrigger(hash, true);
}

// Returns true when the event was dealt with here. onKilled must hold a callable, as calling an
// empty std::function throws.
bool ActorSwitch::HandleCoverEvent(int eventId, const std::function<void()>& onKilled) {
    constexpr int kHitEvent = 3;
    constexpr int kKilledEvent = 4;
    if (eventId == kHitEvent) {
        FireTrigger(PopUpHashes::Knock);
        return true;
    }
    if (eventId == kKilledEvent) {
        onKilled();
        return true;
    }
    return false;
}

bool ActorSwitch::LastHitWasHeadKill(bool skipDead) const {
    constexpr int kHeadKillCode = 2;
    const AnimalActor* owner = get_Actor();
    return owner != nullptr && owner->GetLastHit(skipDead).killCode == kHeadKillCode;
}

TargetActivationDirector* ActorSwitch::Director() {
    return TargetActivationDirector::get_Exists() ? TargetActivationDirector::get_Instance() : nullptr;
}

void Countdown::Tick(float elapsed) {
    if (remaining <= 0.0f) return;
    remaining -= elapsed;
    // Stops at exactly zero: 0.3 remaining less 0.5 elapsed gives 0, not -0.2.
    if (remaining < 0.0f) remaining = 0.0f;
}

}  // namespace game
