/*
 * Runs a herd as one leader state and a follower state per member. A follower joins through
 * TryJoinLeader, which asks the leader's state for a slot and stores slot and leader on the actor;
 * its Update then steers toward that slot as the leader moves. Both states drive a PathMoveState
 * they own by hand, outside the actor's own state changes. Events go through HerdReaction, which
 * mostly just starts a countdown; each state's Update runs it down and then changes to alert or
 * flight.
 */
#include "actors/HerdStates.h"

#include <set>

#include "actors/ActorPathPlanner.h"
#include "actors/ActorRecords.h"
#include "actors/AnimalActor.h"
#include "actors/PathMoveState.h"
#include "actors/ReactionRules.h"
#include "app/EventScheduler.h"
#include "core/MathUtil.h"
#include "engine/Animator.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "gamedata/GlobalSettings.h"

namespace game {

namespace {

constexpr int kAlertSlot = 3;
constexpr int kFleeSlot = 4;
constexpr float kRepathInterval = 0.15f;
constexpr float kLeadAhead = 2.0f;

// The offset is in the leader's own frame and still has to be turned by its rotation: slot (1, -1)
// gives (2, 0, -2).
engine::Vector3 SlotVector(HerdSlot slot) {
    return engine::Vector3(static_cast<float>(slot.x), 0.0f, static_cast<float>(slot.z)) * HerdFollowerState::kSlotStep;
}

// The locomotion walks only while it is told to move.
void SetMoving(AnimalActor& actor, bool moving) {
    if (MotionBlendState* motion = actor.get_Motion()) motion->SetTargets(moving, 0.0f);
}

void SetAnimatorSpeed(AnimalActor& actor, float speed) {
    if (engine::Animator* animator = actor.get_Animator()) animator->set_speed(speed);
}

}  // namespace

void HerdReaction::OnEvent(AnimalActor& actor, int eventId, const StateArgs& args, float& reactTimer) {
    switch (eventId) {
        case kShotFiredEvent:
            // Zero means that no reaction is pending, so the draw starts at 0.01 to stay distinct
            // from it. The random spread keeps a herd from reacting in unison.
            if (reactTimer == 0.0f && !ReactionRules::IsShotUnheard(args)) reactTimer = engine::Random::Range(0.01f, 2.0f);
            // This also shortens a countdown that an earlier event started.
            if (reactTimer > 0.0f && ReactionRules::IsKillCameraOnAnother(actor)) reactTimer = ReactionRules::kAtOnce;
            return;
        case kAlarmEvent:
            if (reactTimer == 0.0f) reactTimer = engine::Random::Range(0.01f, 3.0f);
            return;
        case kHitEvent:
            // A hit skips the countdown and flees at once, unless the actor has no flee state or a
            // root motion override is in place.
            if (actor.HasState(kFleeSlot) && actor.get_RootMotionOverride() == nullptr) {
                if (AnimatorParams* params = PathMoveState::LiveParams(actor)) params->ClearBools();
                actor.ChangeState(kFleeSlot, {});
            }
            return;
        case kOtherDiedEvent:
        case kOtherAlarmedEvent: {
            if (reactTimer != 0.0f || args.empty()) return;
            // The pointer form of any_cast yields null on another type instead of throwing, so the
            // argument must be stored as exactly AnimalActor*.
            AnimalActor* const* other = std::any_cast<AnimalActor*>(&args[0]);
            if (other != nullptr && *other != nullptr && AnimalActor::CanSee(actor, **other))
            {
                const GlobalSettings& settings = GlobalSettings::GetCurrentOrDefaults();
                reactTimer = engine::Random::Range(settings.get_HerdReactMin(), settings.get_HerdReactMax());
            }
            return;
        }
        default:
            return;
    }
}

// --- leader ---

HerdLeaderState::HerdLeaderState() = default;
// Defined here because the header only forward-declares PathMoveState, and unique_ptr needs the
// complete type to delete it.
HerdLeaderState::~HerdLeaderState() = default;

// The order within each row is the order in which places are filled, near ones before far ones in
// the lines. An unknown or empty name gets the last row, the eight places around the leader.
std::array<HerdSlot, 8> HerdLeaderState::BuildFormation(const AnimalActor&, std::string_view name) {
    if (name == kLineBehind) return {{{0, -1}, {1, -1}, {-1, -1}, {2, -1}, {-2, -1}, {3, -1}, {-3, -1}, {4, -1}}};
    if (name == kLineAhead) return {{{0, 1}, {1, 1}, {-1, 1}, {2, 1}, {-2, 1}, {3, 1}, {-3, 1}, {4, 1}}};
    if (name == kRing) return {{{1, -1}, {-1, -1}, {1, 1}, {-1, 1}, {0, -1}, {0, 1}, {1, 0}, {-1, 0}}};
    if (name == kAbreastLeft) return {{{-1, 0}, {1, 0}, {-2, 0}, {2, 0}, {-3, 0}, {3, 0}, {-4, 0}, {4, 0}}};
    if (name == kAbreastRight) return {{{1, 0}, {-1, 0}, {2, 0}, {-2, 0}, {3, 0}, {-3, 0}, {4, 0}, {-4, 0}}};
    return {{{0, -1}, {1, 0}, {-1, 0}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};
}

// Taken slots are gathered afresh from the actors now in the follower state, so a slot frees
// itself when its holder leaves that state. A joiner must therefore enter the state before the
// next one asks, or both get the same slot. With (0, -1) and (1, 0) taken, the default formation
// gives (-1, 0).
HerdSlot HerdLeaderState::AllocateSlot() const {
    const AnimalActor& leader = get_Owner();
    const SpawnBehaviourDefinition* record = leader.get_BehaviourRecord();
    const auto candidates = BuildFormation(leader, record != nullptr ? record->formation : std::string_view());
    std::set<HerdSlot> taken;
    for (const engine::Ref<AnimalActor>& ref : AnimalActor::get_Instances()) {
        const AnimalActor* actor = ref.get();
        if (actor != nullptr && dynamic_cast<const HerdFollowerState*>(actor->get_CurrentState()) != nullptr &&
            actor->get_HerdSlot() != HerdSlot::zero)
            taken.insert(actor->get_HerdSlot());
    }
    for (const HerdSlot& slot : candidates)
        if (!taken.contains(slot)) return slot;
    // With all eight places held, further followers share the one behind the leader.
    return HerdSlot::back;
}

void HerdLeaderState::Enter(int, const StateArgs& args) {
    if (!args.empty())
        if (const auto* flag = std::any_cast<bool>(&args[0])) walkToExit = *flag;
    if (!walkToExit) return;
    AnimalActor& actor = get_Owner();
    // The origin stands for no target, so an end point exactly there is not walked to.
    engine::Vector3 target = engine::Vector3::zero;
    if (const ObjectiveSlot* slot = actor.get_ObjectiveSlot(); slot != nullptr && !slot->endPointName.empty())
        if (const auto pose = ActorPathPlanner::PickPlacement(slot->endPointName)) target = pose->position;
    if (target == engine::Vector3::zero) return;
    move = std::make_unique<PathMoveState>(actor);
    move->Enter(-1, {std::any(target), std::any(false), std::any(true)});
    SetMoving(actor, true);
}

void HerdLeaderState::Update() {
    AnimalActor& actor = get_Owner();
    if (move) {
        move->Update();
        turning = move->get_Turning();
        if (move->get_Arrived() && move->get_ReachedDestination()) {
            // The broadcast comes before Destroy so that listeners are handed an actor not yet
            // destroyed. Dropping the move afterwards keeps this branch from running again.
            if (EventScheduler* scheduler = EventScheduler::get_Instance()) scheduler->BroadcastActorStateChanged(&actor);
            engine::Object::Destroy(actor.get_gameObject());
            move.reset();
        }
    }
    if (reactTimer > 0.0f) {
        reactTimer -= engine::Time::get_deltaTime();
        if (reactTimer <= 0.0f) {
            // The countdown usually overshoots, for example 0.01 less a 0.016 frame is -0.006; the
            // reset to exactly 0 lets OnEvent start a new one.
            reactTimer = 0.0f;
            // A kind without an alert state (kind 3) flees at once, as its followers do.
            ChangeState(actor.HasState(kAlertSlot) ? kAlertSlot : kFleeSlot, {});
        }
    }
}

void HerdLeaderState::OnEvent(int eventId, const StateArgs& args) {
    HerdReaction::OnEvent(get_Owner(), eventId, args, reactTimer);
}

// --- follower ---

HerdFollowerState::HerdFollowerState() = default;
HerdFollowerState::~HerdFollowerState() = default;

bool HerdFollowerState::TryJoinLeader(AnimalActor& actor, std::optional<SpawnPose>& pose) {
    // Cleared first, so the pose is empty whenever the result is false.
    pose.reset();
    const SpawnBehaviourDefinition* record = actor.get_BehaviourRecord();
    if (record == nullptr || !record->IsModeB()) return false;
    AnimalActor* leader = nullptr;
    const HerdLeaderState* leaderState = nullptr;
    // There is no early exit, so the last match in the instance list wins.
    for (const engine::Ref<AnimalActor>& ref : AnimalActor::get_Instances()) {
        AnimalActor* candidate = ref.get();
        if (candidate == nullptr) continue;
        if (const auto* state = dynamic_cast<const HerdLeaderState*>(candidate->get_CurrentState())) {
            leader = candidate;
            leaderState = state;
        }
    }
    if (leader == nullptr) {
        ActorPathPlanner::ReportLevelError(ActorPathPlanner::MissionIdText() + ": a herd follower has no herd leader");
        return false;
    }
    actor.set_HerdSlot(leaderState->AllocateSlot());
    actor.set_HerdLeader(leader);
    // FollowPoint reads the slot and leader back from the actor, so both must be set before this
    // call.
    pose.emplace(FollowPoint(actor), leader->get_transform()->get_rotation(), 0.0f);
    return true;
}

engine::Vector3 HerdFollowerState::FollowPoint(const AnimalActor& actor) {
    const AnimalActor* leader = actor.get_HerdLeader();
    if (leader == nullptr) return engine::Vector3::zero;
    // For a leader at (10, 0, 5) facing +x, slot (0, -1) lies at (8, 0, 5).
    return leader->get_Position() + leader->get_transform()->get_rotation() * SlotVector(actor.get_HerdSlot());
}

void HerdFollowerState::Enter(int, const StateArgs&) {
    // Cached for the whole stay in this state: a slot changed later takes effect at the next
    // Enter. The random timer staggers the members' first steps.
    slotOffset = SlotVector(get_Owner().get_HerdSlot());
    timer = engine::Random::Range(0.0f, 1.5f);
}

// Aims at the slot, decides whether to walk, then sets pace by distance. Each path ends with
// UpdateReaction, since that may change the state.
void HerdFollowerState::Update() {
    AnimalActor& actor = get_Owner();
    if (move) move->Update();
    AnimalActor* leader = actor.get_HerdLeader();
    if (leader == nullptr) {
        StopStep(false);
        UpdateReaction();
        return;
    }
    const bool walking = move != nullptr && !move->get_Arrived();
    engine::Vector3 target = leader->get_Position() + leader->get_transform()->get_rotation() * slotOffset;
    const engine::Vector3 leaderVelocity = leader->get_SmoothedVelocity();
    const float speed = leaderVelocity.get_magnitude();
    // The speed test also guards the division. Because of this lead, a follower exactly in its
    // slot beside a moving leader measures a distance of 2, which is the neutral pace below.
    if (speed > 0.2f) target = target + leaderVelocity / speed * kLeadAhead;
    const engine::Vector3 d = target - actor.get_Position();
    const float dist = d.get_magnitude();
    bool wantMove = speed > 0.5f || dist > 3.0f;
    // Two thresholds prevent stop-and-go: beside a still leader, a follower 2 units off keeps
    // walking if already walking but does not set off.
    if (!wantMove && walking) wantMove = dist > 1.5f;
    if (speed <= 0.1f)
        if (const auto* leaderState = dynamic_cast<const HerdLeaderState*>(leader->get_CurrentState());
            leaderState != nullptr && leaderState->get_WalkToExit())
            wantMove = false;
    bool go = false;
    // A standing follower whose target lies against the leader's motion waits for the leader to
    // pass rather than turning back. The timer runs only while movement is wanted, and once spent
    // it holds nobody back until the next Enter.
    if (wantMove && !(!walking && engine::Vector3::Dot(d, leaderVelocity) < 0.0f)) {
        timer -= engine::Time::get_deltaTime();
        go = timer <= 0.0f;
    }
    if (!go) {
        StopStep(true);
        UpdateReaction();
        return;
    }
    if (!move) {
        move = std::make_unique<PathMoveState>(actor);
        move->Enter(-1, {std::any(target), std::any(true), std::any(true)});
    }
    SetMoving(actor, true);
    repathTimer -= engine::Time::get_deltaTime();
    // The target shifts every frame, so the path is renewed at intervals; the timer starts at 0,
    // so the first walking frame sets it at once.
    if (repathTimer <= 0.0f) {
        repathTimer = kRepathInterval;
        move->SetDestination(target, false);
    }
    // The two ranges meet at 1.0 for a distance of 2, so the pace never jumps: 1.75 gives 0.85 and
    // 2.5 gives 1.35. The animation speeds up beyond 2, to 1.15 at 2.5, but does not slow down
    // below it.
    const float k = dist < 2.0f ? MathUtil::RemapClamped(dist, 1.5f, 2.0f, 0.7f, 1.0f)
                                : MathUtil::RemapClamped(dist, 2.0f, 3.0f, 1.0f, 1.7f);
    actor.set_RootMotionPositionScale(k);
    actor.set_RootMotionRotationScale(1.5f * k);
    SetAnimatorSpeed(actor, MathUtil::RemapClamped(dist, 2.0f, 3.0f, 1.0f, 1.3f));
    turning = move->get_Turning();
    UpdateReaction();
}

void HerdFollowerState::StopStep(bool hasLeader) {
    if (hasLeader) SetAnimatorSpeed(get_Owner(), 1.0f);
    SetMoving(get_Owner(), false);
    if (move) {
        // The move is stopped but kept, so a later walk reuses it.
        move->Stop();
        turning = move->get_Turning();
    }
}

void HerdFollowerState::UpdateReaction() {
    if (reactTimer <= 0.0f) return;
    reactTimer -= engine::Time::get_deltaTime();
    if (reactTimer > 0.0f) return;
    reactTimer = 0.0f;
    ChangeState(get_Owner().HasState(kAlertSlot) ? kAlertSlot : kFleeSlot, {});
}

void HerdFollowerState::Exit(int) {
    AnimalActor& actor = get_Owner();
    // These scales and the animator speed belong to the actor, so without the reset the next state
    // would inherit the follower's pace.
    actor.set_RootMotionPositionScale(1.0f);
    actor.set_RootMotionRotationScale(1.0f);
    SetAnimatorSpeed(actor, 1.0f);
}

void HerdFollowerState::OnEvent(int eventId, const StateArgs& args) {
    HerdReaction::OnEvent(get_Owner(), eventId, args, reactTimer);
}

}  // namespace game
