/*
 * Holds two small behaviours. StandState alternates between a timed stand (mode 0) and one idle
 * action (mode 1), while ExplosivePathState does its work on entry, handing the placement's path
 * points to the actor's CurveMover.
 */
#include "actors/ActorPathPlanner.h"
#include "actors/ActorRecords.h"
#include "actors/ActorStates.h"
#include "actors/AnimalActor.h"
#include "actors/AnimatorParams.h"
#include "actors/CurveMover.h"
#include "actors/ExplosiveActor.h"
#include "actors/RoamState.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace game {

namespace {

}  // namespace

void StandState::Enter(int, const StateArgs&) { StartStanding(); }

void StandState::StartStanding() {
    mode = 0;
    if (AnimatorParams* params = get_Owner().get_AnimParams()) params->ClearBools();
    timer = get_Owner().get_BehaviourOrDefaults().idleTime;
}

void StandState::StartIdleAction() {
    // Set before the animator check: without an animator the next Update finds nothing playing and
    // starts a fresh stand.
    mode = 1;
    AnimatorParams* params = get_Owner().get_AnimParams();
    if (params == nullptr || params->get_Animator() == nullptr) return;
    params->SetTrigger(RoamState::kIdleActionTrigger, true);
    params->SetFloat(RoamState::kIdleVariant, engine::Random::get_value());
}

void StandState::Update() {
    timer -= engine::Time::get_deltaTime();
    if (mode == 0) {
        if (timer <= 0.0f) StartIdleAction();
        return;
    }
    const AnimatorParams* params = get_Owner().get_AnimParams();
    // The trigger counts as acting while it is still set, since the tagged state may not have been
    // entered yet. Testing the tag alone could end the action before it begins.
    const bool acting = params != nullptr && params->get_Animator() != nullptr &&
                        (params->IsInState(RoamState::kIdleActionTag) || params->GetBool(RoamState::kIdleActionTrigger));
    if (!acting) StartStanding();
}

void ExplosivePathState::Enter(int, const StateArgs&) {
    AnimalActor& owner = get_Owner();
    if (owner.get_BehaviourOrDefaults().stayInPlace) return;
    const ObjectiveSlot* slot = owner.get_ObjectiveSlot();
    if (slot == nullptr || slot->placementName.empty()) return;
    const std::optional<ActorPathPlanner::PointList> points =
        ActorPathPlanner::FindLevelObject(slot->placementName, ActorPathPlanner::kVehiclePathGroupName);
    // Each missing piece, from slot to mover, leaves the actor where it stands.
    if (!points.has_value() || points->empty()) return;
    auto* mover = owner.get_gameObject()->GetComponent<CurveMover>();
    if (mover == nullptr) return;
    const ExplosiveActor* explosive = owner.get_Explosive();
    // Without an explosive part or a set distance, the path starts at 0.
    const float start = explosive != nullptr ? explosive->pathStartDistance.value_or(0.0f) : 0.0f;
    mover->StartPath(*points, true, start);
}

}  // namespace game
