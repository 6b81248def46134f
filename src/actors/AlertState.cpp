/*
 * Holds the actor on alert before it flees: entering starts a timer from the spawn behaviour
 * record and sets an animator bool, and the flee slot follows when the timer runs out or, sooner,
 * on a hit. Neither path is taken while the actor has a root motion override.
 */
#include "actors/ActorRecords.h"
#include "actors/ActorStates.h"
#include "actors/AnimalActor.h"
#include "actors/AnimatorHashes.h"
#include "actors/AnimatorParams.h"
#include "app/AppRoot.h"
#include "engine/Time.h"

namespace game {

namespace {
constexpr int kFleeSlot = 4;
}

void AlertState::Enter(int, const StateArgs&) {
    AppRoot::PlayActionOrCalmMusic();
    AnimalActor& actor = get_Owner();
    const SpawnBehaviourDefinition* behaviour = actor.get_BehaviourRecord();
    // Without a record the time is 0, so the first Update with no override already leaves.
    timer = behaviour != nullptr ? behaviour->alertTime : 0.0f;
    if (AnimatorParams* params = actor.get_AnimParams()) params->SetBoolOn(ActorAnimHashes::Alert);
    actor.ShowSpottedIndicator();
}

void AlertState::Update() {
    timer -= engine::Time::get_deltaTime();
    AnimalActor& actor = get_Owner();
    if (timer <= 0.0f && actor.get_RootMotionOverride() == nullptr) actor.ChangeState(kFleeSlot, {});
}

void AlertState::Exit(int) {
    if (AnimatorParams* params = get_Owner().get_AnimParams()) params->SetBoolOff(ActorAnimHashes::Alert);
}

void AlertState::OnEvent(int eventId, const StateArgs&) {
    if (eventId != kHitEvent) return;
    AnimalActor& actor = get_Owner();
    if (!actor.HasState(kFleeSlot) || actor.get_RootMotionOverride() != nullptr) return;
    if (AnimatorParams* params = actor.get_AnimParams()) params->ClearBools();
    actor.ChangeState(kFleeSlot, {});
}

}  // namespace game
