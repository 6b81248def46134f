#include "actors/PathMoveState.h"

#include <any>
#include <cmath>

#include "actors/AnimalActor.h"
#include "actors/AnimatorHashes.h"
#include "actors/AnimatorParams.h"
#include "engine/Animator.h"
#include "engine/Mathf.h"
#include "engine/NavMeshAgent.h"

namespace game {

namespace {

bool AgentRuns(const AnimalActor* actor) {
    const engine::NavMeshAgent* agent = actor != nullptr ? actor->get_Agent() : nullptr;
    return agent != nullptr && agent->get_enabled();
}

}  // namespace

void PathMoveState::Enter(int, const StateArgs& args) {
    retries = 0;
    destination = engine::Vector3::zero;
    if (!args.empty())
        if (const auto* target = std::any_cast<engine::Vector3>(&args[0])) destination = *target;
    bool crossFade = false;
    if (args.size() >= 2)
        if (const auto* flag = std::any_cast<bool>(&args[1])) crossFade = *flag;
    SetDestination(destination, crossFade);
}

void PathMoveState::SetDestination(const engine::Vector3& target, bool crossFade) {
    arrived = false;
    turning = true;
    enteredMoveState = false;
    reachedDestination = false;
    if (!AgentRuns(actor)) return;
    destination = actor->MoveTo(target);
    if (AnimatorParams* params = actor->get_AnimParams()) params->SetBoolOn(AnimatorHashes::Walk);
    if (crossFade)
        if (engine::Animator* animator = actor->get_Animator())
            animator->CrossFadeInFixedTime(actor->get_ZoneOneHit() ? kHurtMoveStateName : kMoveStateName,
                                           kCrossFadeSeconds);
}

void PathMoveState::Update() {
    if (!AgentRuns(actor)) return;
    engine::NavMeshAgent* agent = actor->get_Agent();
    AnimatorParams* params = actor->get_AnimParams();
    if (params != nullptr && params->get_Animator() != nullptr) {
        if (params->IsInState(AnimatorHashes::Walk))
            enteredMoveState = true;
        else if (enteredMoveState && !params->GetBool(AnimatorHashes::Walk))
            arrived = true;
    }
    if (followAgentPath) {
        if (agent->get_hasPath()) {
            RunCallbacks(agent->get_remainingDistance());
        } else if (!agent->get_pathPending()) {
            arrived = true;
            RunCallbacks(0.0f);
        }
    } else {
        const engine::Vector3 offset = agent->get_destination() - actor->get_Position();
        const engine::Vector3 horizontal(offset.x, 0.0f, offset.z);
        const MotionBlendState* motion = actor->get_Motion();
        const float radius = engine::Mathf::Lerp(kStandingArrivalRadius, kMovingArrivalRadius,
                                                 motion != nullptr ? motion->speedTarget : 0.0f);
        if (stopRequested) {
            Finish();
        } else if (horizontal.get_sqrMagnitude() < radius * radius && std::fabs(offset.y) < kArrivalHeight) {
            if (retries > kMaxResends) {
                reachedDestination = true;
                Finish();
            } else if ((destination - actor->get_Position()).get_sqrMagnitude() > kResendDistanceSquared) {
                const int before = retries;
                Enter(-1, {std::any(destination)});
                retries = before + 1;
            } else {
                reachedDestination = true;
                Finish();
            }
        }
    }
    stopRequested = false;
}

void PathMoveState::Finish() {
    arrived = true;
    if (MotionBlendState* motion = actor->get_Motion()) motion->gaitTarget = 0.0f;
    turning = false;
    if (AnimatorParams* params = actor->get_AnimParams(); params != nullptr && params->get_Animator() != nullptr)
        params->SetBoolOff(AnimatorHashes::Walk);
}

void PathMoveState::AddDistanceCallback(DistanceCallback callback, float distance) {
    if (distance <= 0.0f) return;
    callbacks.push_back(std::move(callback));
    callbackDistances.push_back(distance);
}

void PathMoveState::RunCallbacks(float remaining) {
    std::size_t i = 0;
    while (i < callbacks.size()) {
        if (callbackDistances[i] < remaining) {
            ++i;
            continue;
        }
        DistanceCallback callback = std::move(callbacks[i]);
        callbacks.erase(callbacks.begin() + static_cast<std::ptrdiff_t>(i));
        callbackDistances.erase(callbackDistances.begin() + static_cast<std::ptrdiff_t>(i));
        if (callback) callback(*this);
    }
}

}  // namespace game
