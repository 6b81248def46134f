/*
 * Keeps a calm actor alternating between standing, walking and idle actions until something alarms
 * it. Enter fixes the home point, the route and the sub-state machine, and Update runs the current
 * sub-state before it counts down alertDelay. Shots, alarms and other actors' trouble reach
 * OnEvent, which only sets that delay; the change to the alert slot follows in Update when it runs
 * out, while a hit changes the state at once. A delay of 0 means that no reaction is pending, and
 * a running one is not drawn afresh.
 */
#include "actors/RoamState.h"

#include <any>

#include "actors/ActorKindComponents.h"
#include "actors/ActorRecords.h"
#include "actors/AnimalActor.h"
#include "actors/AnimatorHashes.h"
#include "actors/AnimatorParams.h"
#include "actors/PathMoveState.h"
#include "actors/ReactionRules.h"
#include "app/AppRoot.h"
#include "engine/Animator.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/GlobalSettings.h"
#include "missions/MissionSession.h"

namespace game {

const int RoamState::kIdleTag = AnimatorHashes::Idle;
const int RoamState::kIdleActionTag = engine::Animator::StringToHash("IdleAction");
// The same hash as the tag above, but used for a trigger parameter rather than a state.
const int RoamState::kIdleActionTrigger = engine::Animator::StringToHash("IdleAction");
const int RoamState::kIdleVariant = engine::Animator::StringToHash("IdleVariant");

namespace {

constexpr int kAlertSlot = 3;
constexpr int kFleeSlot = 4;

// The animator parameters while the actor has an animator to talk to.
AnimatorParams* Params(const AnimalActor& actor) {
    AnimatorParams* params = actor.get_AnimParams();
    return params != nullptr && params->get_Animator() != nullptr ? params : nullptr;
}

}  // namespace

RoamState::RoamState() = default;
RoamState::~RoamState() = default;

void RoamState::Enter(int, const StateArgs&) {
    AnimalActor& owner = get_Owner();
    home = owner.get_Position();
    const AnimalDefinition* definition = owner.get_Definition();
    if (definition != nullptr && definition->get_Kind() == 1) {
        allowWalk = false;
    } else if (allowWalk) {
        engine::Vector3 point;
        if (TryGetRoamPoint(point)) {
            // A route of one point is no walk: WalkEnter goes straight on to the next rest.
            if (point == home)
                route = {home};
            else
                route = {home, point};
        }
    }
    // The machine lives with the state, so an actor that roams again keeps the
    // sub-states of its first visit (adding them twice is an error).
    if (!subStates.HasState(RoamSubState::Stand)) {
        subStates.AddState(RoamSubState::Stand, [this](RoamSubState) { StandEnter(); }, [this] { StandUpdate(); });
        subStates.AddState(RoamSubState::Walk, [this](RoamSubState) { WalkEnter(); }, [this] { WalkUpdate(); });
        subStates.AddState(RoamSubState::IdleAction, [this](RoamSubState) { IdleActionEnter(); },
                           [this] { IdleActionUpdate(); });
    }
    // Every visit starts with a fresh stand, also when the last one left the actor standing.
    const bool standing = subStates.get_HasCurrent() && subStates.get_CurrentState() == RoamSubState::Stand;
    subStates.SetState(RoamSubState::Stand);
    if (standing) StandEnter();
}

// Draws from a square, not a ring: with r at 10 each axis moves by up to 10, so the point may lie
// close to home or about 14 away in a corner. The height stays that of home.
bool RoamState::TryGetRoamPoint(engine::Vector3& point) {
    const SpawnBehaviourDefinition& behaviour = get_Owner().get_BehaviourOrDefaults();
    const float r = engine::Random::Range(behaviour.roamRadiusMin, behaviour.roamRadiusMax);
    point = home;
    point.x += engine::Random::Range(-r, r);
    point.z += engine::Random::Range(-r, r);
    return true;
}

void RoamState::Update() {
    subStates.Update();
    if (alertDelay <= 0.0f) return;
    alertDelay -= engine::Time::get_deltaTime();
    if (alertDelay <= 0.0f) {
        // A leftover negative value would fail the tests for 0 in OnEvent and block later alarms.
        alertDelay = 0.0f;
        get_Owner().ChangeState(kAlertSlot, {});
    }
}

void RoamState::StandEnter() {
    // An idleTime of 10 gives a stand of 7 to 14 seconds.
    standTimer = get_Owner().get_BehaviourOrDefaults().idleTime * engine::Random::Range(0.7f, 1.4f);
    if (AnimatorParams* params = Params(get_Owner())) params->ClearBools();
    // The speed blend drives the walk's root motion: a resting actor is told to stand.
    if (MotionBlendState* motion = get_Owner().get_Motion()) motion->SetTargets(false, 0.0f);
}

void RoamState::StandUpdate() {
    AnimalActor& owner = get_Owner();
    const AnimatorParams* params = Params(owner);
    // The timer runs only while the animator is in its idle state, so transitions do not eat into
    // the stand; without an animator the actor stands on.
    if (params == nullptr || !params->IsInState(kIdleTag)) return;
    standTimer -= engine::Time::get_deltaTime();
    if (standTimer > 0.0f) return;
    const DefaultActorCompanion* companion = owner.get_KindComponent();
    // Once the time is up this is tested on every idle update, so an actor that may neither walk
    // nor act stands on until one becomes possible.
    if (!owner.get_BehaviourOrDefaults().stayInPlace && allowWalk && owner.get_RootMotionOverride() == nullptr &&
        (companion == nullptr || companion->get_Partner() == nullptr))
        subStates.SetState(RoamSubState::Walk);
    else if (allowIdleAction)
        subStates.SetState(RoamSubState::IdleAction);
}

void RoamState::WalkEnter() {
    AnimalActor& owner = get_Owner();
    if (owner.get_ExcludeFromMission()) {
        allowWalk = false;
        return;
    }
    if (route.size() < 2) {
        ChooseNextRest();
        return;
    }
    const engine::Vector3 target = route[static_cast<std::size_t>(routeIndex)];
    // Targets take turns: with two points the index goes 0, 1, 0, so the actor walks between home
    // and the roam point.
    routeIndex = (routeIndex + 1) % static_cast<int>(route.size());
    if (MotionBlendState* motion = owner.get_Motion()) motion->SetTargets(true, 0.0f);
    walker = std::make_unique<PathMoveState>(owner);
    walker->Enter(-1, {std::any(target)});
    turning = walker->get_Turning();
}

void RoamState::WalkUpdate() {
    if (walker != nullptr) {
        walker->Update();
        if (!walker->get_Arrived()) {
            turning = walker->get_Turning();
            return;
        }
        walker.reset();
        turning = false;
    }
    ChooseNextRest();
}

// Both ways lead back to the stand, which is the only sub-state that starts a walk.
void RoamState::ChooseNextRest() {
    if (engine::Random::get_value() < 0.5f)
        subStates.SetState(RoamSubState::IdleAction);
    else
        subStates.SetState(RoamSubState::Stand);
}

void RoamState::IdleActionEnter() {
    if (AnimatorParams* params = Params(get_Owner())) {
        params->SetTrigger(kIdleActionTrigger, true);
        params->SetFloat(kIdleVariant, engine::Random::get_value());
    }
}

void RoamState::IdleActionUpdate() {
    const AnimatorParams* params = Params(get_Owner());
    // A trigger still set has not been taken up by the animator yet; without this test the
    // sub-state would end before the animation began.
    if (params != nullptr && (params->IsInState(kIdleActionTag) || params->GetBool(kIdleActionTrigger))) return;
    subStates.SetState(RoamSubState::Stand);
}

void RoamState::OnEvent(int eventId, const StateArgs& args) {
    AnimalActor& owner = get_Owner();
    switch (eventId) {
        case kShotFiredEvent:
            // Only the first heard shot draws a delay, so rapid fire cannot keep pushing the
            // reaction back.
            if (alertDelay == 0.0f && !ReactionRules::IsShotUnheard(args)) alertDelay = engine::Random::Range(0.0f, 1.0f);
            // Also shortens a delay that an earlier event started. The value stays above 0 because
            // 0 would mean that nothing is pending.
            if (alertDelay > 0.0f && ReactionRules::IsKillCameraOnAnother(owner)) alertDelay = ReactionRules::kAtOnce;
            return;
        case kAlarmEvent: {
            if (alertDelay != 0.0f) return;
            const MissionSession* session =
                AppRoot::FindMissionSession();
            alertDelay = session != nullptr && session->get_AlarmRaised() ? engine::Random::Range(0.0f, 0.5f)
                                                                          : engine::Random::Range(0.0f, 3.0f);
            return;
        }
        case kHitEvent: {
            if (owner.get_RootMotionOverride() != nullptr) return;
            // Flight is preferred, alert is the fallback, and an actor with neither state ignores
            // the hit.
            const int slot = owner.HasState(kFleeSlot) ? kFleeSlot : owner.HasState(kAlertSlot) ? kAlertSlot : -1;
            if (slot < 0) return;
            if (AnimatorParams* params = Params(owner)) params->ClearBools();
            owner.ChangeState(slot, {});
            return;
        }
        case kOtherDiedEvent:
        case kOtherAlarmedEvent: {
            if (alertDelay != 0.0f || args.empty()) return;
            // The pointer form of any_cast gives null for an argument of another type instead of
            // throwing, so such events are dropped.
            const auto* other = std::any_cast<AnimalActor*>(&args[0]);
            if (other == nullptr || *other == nullptr || !AnimalActor::CanSee(owner, **other)) return;
            const GlobalSettings& settings = GlobalSettings::GetCurrentOrDefaults();
            alertDelay = engine::Random::Range(settings.get_HerdReactMin(), settings.get_HerdReactMax());
            return;
        }
        default:
            return;
    }
}

}  // namespace game
