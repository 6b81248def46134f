/*
 * Drives an actor's flight as a small machine around three things: the current move, the stand
 * timer and the claimed planner point. Enter builds the route, picks the mode and starts the first
 * move or stand. Update then either counts a stand down through UpdateStand or advances the move,
 * and an arrival leads to a stand, the next route point or LeaveScene. StartRunning ends a stand
 * and calls PrepareRun before any new move, since StopMoving has detached the agent. The list
 * behind FleeingActors is shared by all actors, so entries made here have to be taken out again in
 * LeaveScene or Exit.
 */
#include "actors/FleeState.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "actors/ActorKindComponents.h"
#include "actors/ActorMovePlanner.h"
#include "actors/ActorPathPlanner.h"
#include "actors/ActorRecords.h"
#include "actors/AnimalActor.h"
#include "actors/AnimatorHashes.h"
#include "actors/AnimatorParams.h"
#include "actors/PathMoveState.h"
#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "core/MathUtil.h"
#include "engine/Animator.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/MissionDefinition.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "weapons/ActorMovePoint.h"
#include "weapons/ShooterRig.h"

namespace game {

namespace {

// The animator parameters of a flight: the gait it runs with, the start of a
// flight, the idle variant and the two watch flags (the watch states carry the
// flags' tags). They are named for what they mean rather than by a shared slot
// number: the states give the same slot numbers different meanings (the
// roaming idle-action trigger and this gait, the charge's attack flag and this
// watch flag), and one controller carries the parameters of all of them. The
// watch flag is a parameter of its own: the wounded flag that a gut hit leaves
// on must not hold the animator in the watch state.
const int kGaitFloat = ActorAnimHashes::Trot;
const int kStartFloat = engine::Animator::StringToHash("FleeStart");
const int kIdleVariantBool = ActorAnimHashes::Graze;
const int kWatchBool = engine::Animator::StringToHash("Look");
const int kWatchHoldBool = ActorAnimHashes::Rest;

// Compared with squared distances, so 4 means within 2 units of the route point.
constexpr float kArrivalSqr = 4.0f;
constexpr float kStandExtension = 3.0f;
constexpr float kHitRunDelay = 0.75f;
constexpr float kWatchTurnAfter = 2.7f;
// A watch that ends with this much stand time or less left goes straight into a run instead of
// back to the stand.
constexpr float kRunAfterWatch = 1.0f;
constexpr float kIdleCrossFade = 0.16666667f;

// One list for the whole program, created on first use. It holds Refs rather than raw pointers, so
// an entry can turn null and readers must allow for that.
std::vector<engine::Ref<AnimalActor>>& Fleeing() {
    static std::vector<engine::Ref<AnimalActor>> list;
    return list;
}

// Gives null without a session, without a planner, or with a planner that is disabled, so callers
// need a single null test before they ask for points.
ActorMovePlanner* Planner() {
    const MissionSession* session = AppRoot::FindMissionSession();
    ActorMovePlanner* planner = session != nullptr ? session->get_MovePlanner() : nullptr;
    return planner != nullptr && planner->get_IsEnabled() ? planner : nullptr;
}

const MissionDefinition* Mission() {
    const MissionSession* session = AppRoot::FindMissionSession();
    return session != nullptr ? session->get_CurrentDefinition() : nullptr;
}

// Without a session this is 0, which matches none of the kinds tested in PickPlannedPoint.
int MissionKind() {
    const MissionSession* session = AppRoot::FindMissionSession();
    return session != nullptr ? session->get_MissionKind() : 0;
}

// An actor without a behaviour record counts as one that cannot leave.
bool CanLeave(const AnimalActor& actor) {
    return actor.get_BehaviourRecord() != nullptr && actor.get_BehaviourRecord()->canLeave;
}

}  // namespace

int FleeingActors::get_Count() { return static_cast<int>(Fleeing().size()); }

void FleeingActors::AddUnique(AnimalActor* actor) {
    if (actor != nullptr && !Contains(actor)) Fleeing().emplace_back(actor);
}

// Null entries are dropped along with the actor, so that they do not go on counting in get_Count,
// which ShouldLeave reads as someone still leaving.
void FleeingActors::Remove(AnimalActor* actor) {
    std::erase_if(Fleeing(), [actor](const engine::Ref<AnimalActor>& entry) {
        return entry.get() == actor || entry.get() == nullptr;
    });
}

void FleeingActors::Clear() { Fleeing().clear(); }

bool FleeingActors::Contains(const AnimalActor* actor) {
    return std::any_of(Fleeing().begin(), Fleeing().end(),
                       [actor](const engine::Ref<AnimalActor>& entry) { return entry.get() == actor; });
}

FleeState::FleeState() = default;
FleeState::~FleeState() = default;

// Halves the record's gait and limits it to 0 to 1: a gait of 1, also used without a record, gives
// 0.5, and 2 or more gives 1.
float FleeState::Gait() const {
    const SpawnBehaviourDefinition* record = get_Owner().get_BehaviourRecord();
    return std::clamp((record != nullptr ? record->gait : 1.0f) * 0.5f, 0.0f, 1.0f);
}

void FleeState::Enter(int, const StateArgs& args) {
    AnimalActor& actor = get_Owner();
    actor.ShowSpottedIndicator();
    // The guard keeps a start value already at 1 from being set again, and with it the gait from
    // being thrown back to 0.
    if (AnimatorParams* params = PathMoveState::LiveParams(actor); params != nullptr && params->GetFloat(kStartFloat) < 1.0f) {
        params->SetFloat(kGaitFloat, 0.0f);
        params->SetFloat(kStartFloat, 1.0f);
    }
    // The pointer form of any_cast gives null on a wrong type instead of throwing, so an argument
    // of another type is treated like a missing one. A route passed in takes precedence over one
    // from the placement.
    const auto* given = args.size() >= 2 ? std::any_cast<std::vector<engine::Vector3>>(&args[1]) : nullptr;
    if (given != nullptr)
        route.insert(route.end(), given->begin(), given->end());
    else if (auto placed = RouteFromPlacement())
        route = std::move(*placed);
    const engine::Vector3* destination = !args.empty() ? std::any_cast<engine::Vector3>(&args[0]) : nullptr;
    // The destination goes behind the waypoints, so the route has at least one entry and front()
    // is valid. With waypoints A and B and destination D the route is A, B, D and the first target
    // is A; with no waypoints it is D.
    route.push_back(destination != nullptr ? *destination : DefaultDestination());
    currentTarget = route.front();

    const AnimalDefinition* definition = actor.get_Definition();
    const bool kind3 = definition != nullptr && definition->get_IsKind3();
    const MissionDefinition* mission = Mission();
    const ObjectiveSlot* slot = actor.get_ObjectiveSlot();
    // The order of the tests decides the mode. A planner slot takes mode 2 even when the actor
    // would also qualify to leave, while a kind-3 actor skips that test and gets mode 1.
    if (!kind3 && mission != nullptr && slot != nullptr && ActorPathPlanner::IsPlannerSlot(MissionKind(), *slot)) {
        mode = 2;
        StartMoveTo(currentTarget);
    } else if (kind3 ||
               (CanLeave(actor) && actor.get_IsMissionTarget() && mission != nullptr &&
                (!mission->get_TargetId().empty() ||
                 (mission->get_RequiredSpawnIndex() >= 1 && actor.get_SpawnIndex() >= mission->get_RequiredSpawnIndex())))) {
        // This path does not look at how many actors are already leaving; that limit is applied in
        // ShouldLeave, for actors that start in mode 0.
        mode = 1;
        StartMoveTo(currentTarget);
        FleeingActors::AddUnique(&actor);
    } else {
        mode = 0;
        // Both the minimum and the preferred distance are 0, so this picks the nearest reachable
        // point within 25 units.
        if (ActorMovePoint* point = PickPointNear(25.0f, 0.0f, 0.0f)) {
            GoToPoint(point);
        } else {
            // StopMoving comes last because PlayIdleVariant sets pathFollow to true and a stand
            // needs it false. The idle flag survives, as StopMoving switches off only the walk
            // flag.
            PlayIdleVariant();
            FaceThePlayer();
            StopMoving();
        }
    }
    if (MotionBlendState* motion = actor.get_Motion()) {
        const MotionTuning fast = MotionTuning::Fast();
        motion->turnAcceleration = fast.turnAcceleration;
        motion->maxTurnSpeed = fast.maxTurnSpeed;
        motion->blendRate = fast.blendRate;
        motion->turnBlendRate = fast.turnBlendRate;
    }
}

// An empty result means the placement names no waypoints, and Enter then runs straight to the
// destination. The scaled body size goes into the route building, so the route depends on the
// actor's size.
std::optional<std::vector<engine::Vector3>> FleeState::RouteFromPlacement() const {
    const ObjectiveSlot* slot = get_Owner().get_ObjectiveSlot();
    if (slot == nullptr || slot->waypointNames.empty()) return std::nullopt;
    return ActorPathPlanner::BuildRoute(ActorPathPlanner::FindLevelObjectGroups(slot->waypointNames, ""),
                                        get_Owner().get_ScaledBodySize());
}

engine::Vector3 FleeState::DefaultDestination() const {
    const AnimalActor& actor = get_Owner();
    const ObjectiveSlot* slot = actor.get_ObjectiveSlot();
    // A named end point is final: if no placement is found for it the result is the zero vector,
    // and the prefixed points below are not tried.
    if (slot != nullptr && !slot->endPointName.empty()) {
        const auto pose = ActorPathPlanner::PickPlacement(slot->endPointName);
        return pose.has_value() ? pose->position : engine::Vector3::zero;
    }
    const auto exits = ActorPathPlanner::FindPrefixedPoints();
    engine::Vector3 nearest = engine::Vector3::zero;
    float best = FLT_MAX;
    if (exits.has_value())
        for (const engine::GameObject* exit : *exits) {
            const engine::Vector3 p = exit->get_transform()->get_position();
            // Squared distances are enough to find the nearest point and save the square root.
            // With no points at all the zero vector is returned.
            const float d2 = (p - actor.get_Position()).get_sqrMagnitude();
            if (d2 < best) {
                best = d2;
                nearest = p;
            }
        }
    return nearest;
}

// Replaces whatever move was under way, and the distance callbacks registered on the old one go
// with it. It marks the move as a route leg, so GoToPoint has to clear onRoute afterwards.
void FleeState::StartMoveTo(const engine::Vector3& target) {
    AnimalActor& actor = get_Owner();
    onRoute = true;
    if (MotionBlendState* motion = actor.get_Motion()) motion->SetTargets(true, Gait());
    move = std::make_unique<PathMoveState>(actor);
    move->Enter(-1, {std::any(target), std::any(true)});
    turning = move->get_Turning();
}

void FleeState::GoToPoint(ActorMovePoint* point) {
    // Going to the point already claimed would restart the same move, so that call does nothing.
    // PrepareRun releases the claim first, which lets a new run choose the same point again.
    if (point == nullptr || point == claimedPoint) return;
    // The old claim is given up before the new one is stored, because ReleasePoint works on
    // claimedPoint and sets it to null.
    ReleasePoint();
    claimedPoint = point;
    if (ActorMovePlanner* planner = Planner()) planner->ClaimPoint(point);
    StartMoveTo(point->get_Position());
    // Must follow StartMoveTo, which sets it to true. With false, Update answers the arrival with
    // a stand and leaves the route index alone.
    onRoute = false;
    // Near the point the run eases to a walk; close to it walking is switched off,
    // which ends the walk.
    const AnimalActor& actor = get_Owner();
    const AnimatorTuningDefinition* tuning = actor.get_AnimatorRecord();
    const AnimatorParams* params = PathMoveState::LiveParams(actor);
    // The easing distance comes from the animator's current gait, not from the gait target. If it
    // is 8, the run eases off at 8 units and walking ends at a quarter of that, 2 units. Without a
    // tuning record both distances are 0.
    const float s = tuning != nullptr ? tuning->LerpRange(params != nullptr ? params->GetFloat(kGaitFloat) : 0.0f) : 0.0f;
    move->set_FollowAgentPath(true);
    // The callbacks capture this state. That holds because the state owns the move, so they do not
    // outlive it.
    move->AddDistanceCallback(
        [this](PathMoveState&) {
            if (MotionBlendState* motion = get_Owner().get_Motion()) motion->gaitTarget = 0.0f;
        },
        s);
    move->AddDistanceCallback(
        [this](PathMoveState&) {
            if (AnimatorParams* params = PathMoveState::LiveParams(get_Owner())) params->SetBoolOff(AnimatorHashes::Walk);
        },
        0.25f * s);
}

void FleeState::ReleasePoint() {
    if (claimedPoint == nullptr) return;
    // Asks the session for the planner directly and not through Planner(), so a planner disabled
    // since the claim is still told.
    const MissionSession* session = AppRoot::FindMissionSession();
    if (session != nullptr && session->get_MovePlanner() != nullptr)
        session->get_MovePlanner()->SetOccupant(claimedPoint, get_Owner().get_transform());
    claimedPoint = nullptr;
}

// Chooses by mission kind first and by mode second. The listed kinds let the planner choose with
// the current route target in view, mode 2 looks ahead along the actor's facing, and the rest take
// a point 3 to 20 units away, preferably about 6.
ActorMovePoint* FleeState::PickPlannedPoint() {
    ActorMovePlanner* planner = Planner();
    if (planner == nullptr) return nullptr;
    const AnimalActor& actor = get_Owner();
    const int kind = MissionKind();
    if (kind == 7 || kind == 8 || kind == 10)
        return planner->ChooseDestination(actor.get_Position(), actor.get_transform()->get_forward(), currentTarget);
    if (mode == 2) return planner->FindNearestPointAhead(actor.get_Position(), actor.get_transform()->get_forward());
    return PickPointNear(20.0f, 3.0f, 6.0f);
}

ActorMovePoint* FleeState::PickPointNear(float maxDistance, float minDistance, float preferred) {
    ActorMovePlanner* planner = Planner();
    if (planner == nullptr) return nullptr;
    // Keeps the preferred distance inside the range searched, whatever the caller passes.
    preferred = std::clamp(preferred, minDistance, maxDistance);
    const engine::Vector3 position = get_Owner().get_Position();
    const auto candidates = planner->GetReachablePoints(position, 5, maxDistance, minDistance);
    if (!candidates.has_value()) return nullptr;
    ActorMovePoint* best = nullptr;
    float bestGap = FLT_MAX;
    for (ActorMovePoint* point : *candidates) {
        // The point whose distance is closest to the preferred one wins, not the nearest. With 6
        // preferred, points at 4 and 9 units have gaps of 2 and 3, so the one at 4 is taken. On a
        // tie the first candidate stays.
        const float gap = std::fabs((point->get_Position() - position).get_magnitude() - preferred);
        if (gap < bestGap) {
            bestGap = gap;
            best = point;
        }
    }
    return best;
}

// Leaves the route for a planner point if it may, and tells the caller whether it did; on false
// the caller has to carry on along the route itself. Mode 1 is refused, so a leaving actor runs
// its route without detours.
bool FleeState::TryPickPlannedPoint() {
    const AnimalDefinition* definition = get_Owner().get_Definition();
    if ((definition != nullptr && definition->get_IsKind3()) || restCooldown > 0.0f || mode == 1 ||
        Planner() == nullptr)
        return false;
    ActorMovePoint* point = PickPlannedPoint();
    if (point == nullptr) return false;
    GoToPoint(point);
    return true;
}

void FleeState::StopMoving() {
    AnimalActor& actor = get_Owner();
    const SpawnBehaviourDefinition* record = actor.get_BehaviourRecord();
    // Destroys the move, so code that calls this must not touch move afterwards without testing
    // it.
    move.reset();
    // A stand stops the locomotion too, also after a walk that ended by its path alone.
    if (MotionBlendState* motion = actor.get_Motion()) motion->SetTargets(false, 0.0f);
    if (AnimatorParams* params = PathMoveState::LiveParams(actor)) params->SetBoolOff(AnimatorHashes::Walk);
    // Stand and watch times are taken afresh from the record for each stand. UpdateStand counts
    // both down.
    standTime = record != nullptr ? record->standTime : 0.0f;
    watchCooldown = record != nullptr ? record->watchCooldown : 0.0f;
    turning = false;
    pathFollow = false;
    if (engine::NavMeshAgent* agent = actor.get_Agent()) {
        // The agent loses its path and no longer writes the actor's position, so it cannot pull a
        // standing actor along. PrepareRun switches the position back on.
        agent->ResetPath();
        agent->set_updatePosition(false);
    }
}

void FleeState::PlayIdleVariant() {
    AnimalActor& actor = get_Owner();
    if (engine::Animator* animator = actor.get_Animator()) {
        // The variant depends on how far the current state has played: 0.3 gives the early one,
        // 0.5 or 0.8 the late one.
        const float played = animator->GetCurrentAnimatorStateInfo(0).get_normalizedTime();
        animator->CrossFade(played < 0.5f ? kIdleVariantEarly : kIdleVariantLate, kIdleCrossFade);
    }
    if (AnimatorParams* params = PathMoveState::LiveParams(actor)) {
        // All flags are cleared before the idle flag is set; the other way round the idle flag
        // would be lost too.
        params->ClearBools();
        params->SetBoolOn(kIdleVariantBool);
    }
    turning = false;
    pathFollow = true;
    if (move) move->set_Turning(false);
}

void FleeState::FaceThePlayer() {
    AnimalActor& actor = get_Owner();
    const ShooterRig* rig = ShooterRig::get_Instance();
    if (rig == nullptr) return;
    // A stand begun without a point (none was in reach) faces the player from where the actor is.
    const engine::Vector3 from = claimedPoint != nullptr ? claimedPoint->get_Position() : actor.get_Position();
    engine::Vector3 d = rig->get_BasePosition() - from;
    const engine::Vector3 up = actor.get_transform()->get_up();
    // Removes the part of the direction along the actor's up axis, so it turns without tilting.
    // With up (0, 1, 0), a direction of (3, 2, 4) becomes (3, 0, 4).
    d = d - up * engine::Vector3::Dot(d, up);
    actor.StartTurnTo(d.x, d.y, d.z, 0.2f);
    // Otherwise the agent could turn the actor against StartTurnTo. PrepareRun gives rotation back
    // to it.
    if (engine::NavMeshAgent* agent = actor.get_Agent()) agent->set_updateRotation(false);
}

// Decides whether a mode 0 actor may now go for good. It must be able to leave, nobody else may be
// leaving, and the mission must have run long enough.
bool FleeState::ShouldLeave() const {
    const AnimalActor& actor = get_Owner();
    if (!CanLeave(actor) || FleeingActors::get_Count() > 0) return false;
    const MissionSession* session = AppRoot::FindMissionSession();
    if (session == nullptr) return false;
    const GlobalSettings& settings = GlobalSettings::GetCurrentOrDefaults();
    const MissionDefinition* mission = session->get_CurrentDefinition();
    const float own = mission != nullptr ? mission->get_LeaveAfter() : -1.0f;
    // A negative mission value means it sets no time of its own, and the global one applies. A
    // mission value of 0 counts as set and lets actors leave from the start.
    if (session->get_MissionTime() < (own >= 0.0f ? own : settings.get_LeaveAfter())) return false;
    if (!settings.get_LeaveTargetsFirst() || actor.get_IsMissionTarget()) return true;
    // With targets first, an actor that is not a target waits as long as one living target that
    // can leave is still there.
    for (const engine::Ref<AnimalActor>& ref : AnimalActor::get_Instances()) {
        const AnimalActor* other = ref.get();
        if (other != nullptr && !other->get_IsDead() && CanLeave(*other) && other->get_IsMissionTarget()) return false;
    }
    return true;
}

// Undoes what StopMoving, FaceThePlayer and a watch left behind. It has to run before GoToPoint or
// StartMoveTo, because it releases the claimed point and clears the animator flags.
void FleeState::PrepareRun() {
    AnimalActor& actor = get_Owner();
    const SpawnBehaviourDefinition* record = actor.get_BehaviourRecord();
    engine::NavMeshAgent* agent = actor.get_Agent();
    if (agent != nullptr) agent->set_updatePosition(true);
    standTime = 0.0f;
    // Comes after standTime is zeroed and before the flags are cleared; it also makes the
    // companion stop looking, which clearing the flags alone would not do.
    StopWatching();
    if (AnimatorParams* params = PathMoveState::LiveParams(actor)) params->ClearBools();
    // Keeps TryPickPlannedPoint from choosing another point for a while. It counts down in Update
    // only outside stands and watches, so it measures running time.
    restCooldown = record != nullptr ? record->restCooldown : 0.0f;
    ReleasePoint();
    alignToVelocity = true;
    hitRunTimer = 0.0f;
    if (agent != nullptr) agent->set_updateRotation(true);
}

// Mode 0 either turns into mode 1 here or heads for another planner point. A switch to mode 1
// falls through to the second block, which starts the route in the same call.
void FleeState::StartRunning() {
    if (mode == 0) {
        if (ShouldLeave()) {
            FleeingActors::AddUnique(&get_Owner());
            mode = 1;
        } else {
            ActorMovePoint* point = PickPlannedPoint();
            if (point == nullptr) {
                // With nowhere to run the actor stands three more seconds and then tries again.
                // PrepareRun is skipped, so the agent stays detached.
                standTime = kStandExtension;
            } else {
                PrepareRun();
                GoToPoint(point);
            }
        }
    }
    if (mode == 1 || mode == 2) {
        PrepareRun();
        // Resumes the route at the target it had before the detour, as stands and planner points
        // leave currentTarget and routeIndex unchanged.
        StartMoveTo(currentTarget);
    }
    if (AnimatorParams* params = PathMoveState::LiveParams(get_Owner())) params->SetFloat(kGaitFloat, 0.0f);
}

// Order matters: the stand is handled first and may start a run, whose new move is then advanced
// in the same frame.
void FleeState::Update() {
    AnimalActor& actor = get_Owner();
    const float dt = engine::Time::get_deltaTime();
    if (standTime > 0.0f || watching) {
        // The hit delay counts only during a stand or watch. It is set by a hit at other times
        // too, and then waits for the next stand unless PrepareRun clears it first.
        if (hitRunTimer > 0.0f) {
            hitRunTimer -= dt;
            if (hitRunTimer <= 0.0f) StartRunning();
        }
        // A run the hit just started is not started a second time by the stand's end.
        if (standTime > 0.0f || watching) UpdateStand();
    } else {
        if (repickTimer > 0.0f) repickTimer -= dt;
        if (restCooldown > 0.0f) restCooldown -= dt;
    }
    if (move) {
        move->Update();
        if (move) {
            // Route legs also count as arrived within 2 units of the target, so the actor passes
            // through waypoints without having to reach them exactly. Planner points rely on the
            // move's own arrival.
            const bool arrived =
                move->get_Arrived() || (onRoute && (actor.get_Position() - currentTarget).get_sqrMagnitude() < kArrivalSqr);
            if (arrived) {
                if (!onRoute) {
                    StopMoving();
                } else {
                    routeIndex += 1;
                    // On a route of three points, indices 1 and 2 give further legs, and index 3
                    // means the last point was reached and the actor leaves.
                    if (routeIndex < static_cast<int>(route.size())) {
                        currentTarget = route[static_cast<std::size_t>(routeIndex)];
                        if (!TryPickPlannedPoint()) StartMoveTo(currentTarget);
                    } else {
                        LeaveScene();
                        // LeaveScene has destroyed the move and disabled or destroyed the game
                        // object, so nothing more may be done with the actor in this frame.
                        return;
                    }
                }
            } else {
                turning = move->get_Turning();
                // During a route leg a planner point is looked for again every 0.5 to 1 second
                // rather than every frame. The timer is set only when the attempt fails.
                if (claimedPoint == nullptr && repickTimer <= 0.0f && onRoute && !TryPickPlannedPoint())
                    repickTimer = engine::Random::Range(0.5f, 1.0f);
            }
        }
    }
    if (alignToVelocity) {
        const engine::NavMeshAgent* agent = actor.get_Agent();
        // Waits until the agent really moves, since a zero velocity has no direction. Then the
        // actor is turned once, upright, to the direction the agent wants to go.
        if (agent != nullptr && agent->get_velocity() != engine::Vector3::zero) {
            actor.get_transform()->set_eulerAngles(
                engine::Vector3(0.0f, MathUtil::YawDegrees(agent->get_desiredVelocity()), 0.0f));
            alignToVelocity = false;
        }
    }
}

void FleeState::LeaveScene() {
    AnimalActor& actor = get_Owner();
    if (EventScheduler* scheduler = EventScheduler::get_Instance()) scheduler->BroadcastActorStateChanged(&actor);
    // The actor is done with the list and its point whether it is kept for reuse or destroyed.
    FleeingActors::Remove(&actor);
    ReleasePoint();
    move.reset();
    // An unhurt actor that was spawned on a path is only switched off, with its spotted flags
    // cleared; any other is destroyed.
    if (actor.get_SpawnedOnPath() && actor.get_Health() == actor.get_MaxHealth()) {
        actor.get_gameObject()->SetActive(false);
        actor.ClearSpottedFlags();
    } else {
        engine::Object::Destroy(actor.get_gameObject());
        actor.PlayAlertSound();
    }
}

// Runs the stand down, with a watch inside it. With 5 seconds of stand and a watch due after 2,
// the watch begins with 3 left. It uses up stand time as well, so if it lasts 2 seconds or more
// the run follows at once; otherwise the stand goes on.
void FleeState::UpdateStand() {
    const float dt = engine::Time::get_deltaTime();
    standTime -= dt;
    if (watching) {
        UpdateWatch();
        if (watching) return;
        if (standTime <= kRunAfterWatch) {
            StartRunning();
            return;
        }
    }
    const AnimatorParams* params = PathMoveState::LiveParams(get_Owner());
    const bool inWatch = params != nullptr && (params->IsInState(kWatchBool) || params->IsInState(kWatchHoldBool));
    // The animator can still be in a watch state after the watch itself has ended, and the wait
    // for the next watch does not count until it is out.
    if (!inWatch) watchCooldown -= dt;
    // Tested before the stand's end, so when both fall due in the same frame the actor watches
    // first and runs afterwards.
    if (watchCooldown <= 0.0f)
        BeginWatch();
    else if (standTime <= 0.0f)
        StartRunning();
}

void FleeState::BeginWatch() {
    if (watching) return;
    const SpawnBehaviourDefinition* record = get_Owner().get_BehaviourRecord();
    watching = true;
    watchCooldown = record != nullptr ? record->watchCooldown : 0.0f;
    watchElapsed = 0.0f;
    // Just above zero, so that UpdateWatch sets the hold flag in the first frame it finds the
    // animator in a watch state with time passing.
    watchDelay = 0.001f;
    watchHold = engine::Random::Range(0.5f, 1.5f);
    if (AnimatorParams* params = PathMoveState::LiveParams(get_Owner())) params->SetBoolOn(kWatchBool);
    DefaultActorCompanion* companion = get_Owner().get_KindComponent();
    if (const ShooterRig* rig = ShooterRig::get_Instance(); companion != nullptr && rig != nullptr)
        companion->LookAt(rig->get_transform()->get_position());
}

// Follows the animator rather than a fixed time: the delay and then the hold count only while a
// watch state is playing. While the flag is set but the state has not begun, it simply waits.
void FleeState::UpdateWatch() {
    AnimalActor& actor = get_Owner();
    const float dt = engine::Time::get_deltaTime();
    watchElapsed += dt;
    if (watchElapsed > kWatchTurnAfter) {
        if (const ShooterRig* rig = ShooterRig::get_Instance()) {
            // All three angles step toward upright and facing the rig.
            const float targetYaw = MathUtil::YawDegrees(rig->get_transform()->get_position() - actor.get_Position());
            actor.get_transform()->set_eulerAngles(MathUtil::ApproachEuler(
                actor.get_transform()->get_eulerAngles(), engine::Vector3(0.0f, targetYaw, 0.0f), 1.3f, dt, 1.0f));
        }
    }
    AnimatorParams* params = PathMoveState::LiveParams(actor);
    if (params == nullptr) {
        // Without live parameters the states cannot be read and the watch would not end by itself.
        StopWatching();
        return;
    }
    if (params->IsInState(kWatchBool) || params->IsInState(kWatchHoldBool)) {
        if (watchDelay > 0.0f) {
            watchDelay -= dt;
            if (watchDelay <= 0.0f) params->SetBoolOn(kWatchHoldBool);
        } else if (watchHold > 0.0f) {
            watchHold -= dt;
        } else {
            StopWatching();
        }
    } else if (!params->GetBool(kWatchBool) && !params->GetBool(kWatchHoldBool)) {
        watching = false;
    }
}

// Safe to call at any time as far as the flags go: outside a watch it returns at once and leaves
// the animator alone.
void FleeState::StopWatching() {
    if (!watching) return;
    watching = false;
    if (AnimatorParams* params = PathMoveState::LiveParams(get_Owner())) {
        params->SetBoolOff(kWatchBool);
        params->SetBoolOff(kWatchHoldBool);
    }
    if (DefaultActorCompanion* companion = get_Owner().get_KindComponent()) companion->StopLooking();
}

void FleeState::OnEvent(int eventId, const StateArgs&) {
    if (eventId != kHitEvent) return;
    const AnimalDefinition* definition = get_Owner().get_Definition();
    // Each hit restarts the full delay, so repeated hits during a stand push the run back. Actors
    // whose definition has a fixed name do not react.
    if (definition == nullptr || !definition->get_HasFixedName()) hitRunTimer = kHitRunDelay;
}

// Covers a change of state before the route's end. After LeaveScene both calls find nothing left
// to do.
void FleeState::Exit(int) {
    FleeingActors::Remove(&get_Owner());
    ReleasePoint();
}

}  // namespace game
