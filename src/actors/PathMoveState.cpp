/*
 * Runs one walk: Enter reads the arguments, SetDestination clears the outcome flags and sends the
 * agent off, and repeated Update calls watch for the end. With followAgentPath set, the agent's
 * remaining path decides and fires the distance callbacks; otherwise closeness to the agent's
 * destination does. The arrived flag marks the end, while reachedDestination is set just where the
 * closeness test ends the walk.
 */
#include "actors/PathMoveState.h"

#include <algorithm>
#include <cmath>

#include "actors/AnimalActor.h"
#include "actors/AnimatorHashes.h"
#include "engine/Mathf.h"

namespace game {

namespace {

constexpr float kCrossFadeSeconds = 0.5f;
constexpr float kMaxHeightGap = 3.0f;
constexpr float kResendSqrDistance = 4.0f;
constexpr int kMaxRetries = 2;

bool AgentUsable(const AnimalActor& actor) {
    const engine::NavMeshAgent* agent = actor.get_Agent();
    return agent != nullptr && agent->get_enabled();
}

}  // namespace

AnimatorParams* PathMoveState::LiveParams(const AnimalActor& actor) {
    return actor.get_Animator() != nullptr ? actor.get_AnimParams() : nullptr;
}

void PathMoveState::Enter(int, const StateArgs& args) {
    retries = 0;
    // A missing or wrongly typed target leaves the origin, since any_cast on a pointer yields null
    // instead of throwing.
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
    // The flags are already reset here, so without an enabled agent the walk stays unarrived.
    if (!AgentUsable(*actor)) return;
    destination = actor->MoveTo(target);
    if (AnimatorParams* params = PathMoveState::LiveParams(*actor)) params->SetBoolOn(AnimatorHashes::Walk);
    if (crossFade && actor->get_Animator() != nullptr)
        actor->get_Animator()->CrossFade(actor->get_ZoneOneHit() ? kHurtStartState : kStartState, kCrossFadeSeconds);
}

void PathMoveState::Update() {
    if (!AgentUsable(*actor)) return;
    const engine::NavMeshAgent* agent = actor->get_Agent();
    if (const AnimatorParams* params = PathMoveState::LiveParams(*actor)) {
        // Leaving the walking state counts as arrival once it has been entered, so the wait for
        // the first transition is not taken for the end.
        if (params->IsInState(AnimatorHashes::Walk))
            enteredMoveState = true;
        else if (enteredMoveState && !params->GetBool(AnimatorHashes::Walk))
            arrived = true;
    }
    if (followAgentPath) {
        if (agent->get_hasPath()) {
            RunCallbacks(agent->get_remainingDistance());
        } else if (!agent->get_pathPending()) {
            // A pending path is no arrival. With no path at all, distance 0 fires every callback
            // left, as registered distances are above 0.
            arrived = true;
            RunCallbacks(0.0f);
        }
    } else {
        const engine::Vector3 offset = agent->get_destination() - actor->get_Position();
        const engine::Vector3 horizontal(offset.x, 0.0f, offset.z);
        const MotionBlendState* motion = actor->get_Motion();
        // A speedTarget of 0 gives 1.3, 0.5 gives 1.15 and 1 gives 1.0.
        const float radius = engine::Mathf::Lerp(1.3f, 1.0f, motion != nullptr ? motion->speedTarget : 0.0f);
        if (stopRequested) {
            Finish();
        } else if (horizontal.get_sqrMagnitude() < radius * radius && std::fabs(offset.y) < kMaxHeightGap) {
            if (retries > kMaxRetries) {
                reachedDestination = true;
                Finish();
            } else if ((destination - actor->get_Position()).get_sqrMagnitude() > kResendSqrDistance) {
                // The agent is near its own goal but over 2 units from ours, so the target is sent
                // again. Enter zeroes the count, hence the copy: counts 0, 1 and 2 each allow a
                // resend, and at 3 the next close pass ends the walk.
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
    if (AnimatorParams* params = PathMoveState::LiveParams(*actor)) params->SetBoolOff(AnimatorHashes::Walk);
}

void PathMoveState::AddDistanceCallback(DistanceCallback callback, float distance) {
    if (distance <= 0.0f) return;
    callbacks.push_back(std::move(callback));
    callbackDistances.push_back(distance);
}

void PathMoveState::RunCallbacks(float remaining) {
    for (std::size_t i = 0; i < callbacks.size();) {
        if (callbackDistances[i] < remaining) {
            ++i;
            continue;
        }
        // Both entries are removed before the call, so the callback can add another without
        // disturbing the one running. The index stays, as the next entry has moved into its place.
        DistanceCallback callback = std::move(callbacks[i]);
        callbacks.erase(callbacks.begin() + static_cast<std::ptrdiff_t>(i));
        callbackDistances.erase(callbackDistances.begin() + static_cast<std::ptrdiff_t>(i));
        if (callback) callback(*this);
    }
}

}  // namespace game
