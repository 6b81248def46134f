/*
 * Turns an actor into a flier and moves it through the air. At wake-up the flier drops its
 * navigation agent, gains a mover and receives its props; afterwards it answers hit, kill and
 * alert events, the last two by state changes. The mover runs per frame: in path mode it slides a
 * point along a curve and steers toward it, in point mode it steers toward a fixed target.
 * Steering writes the bank value to the animator and sets the height directly, leaving horizontal
 * travel to the animation. The first alert that is not ignored also fixes a shared attack order by
 * distance to the rig, which waiting fliers then use to take turns.
 */
#include "actors/FlyingActor.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

#include "actors/ActorStates.h"
#include "actors/AnimalActor.h"
#include "actors/PropSpawner.h"
#include "actors/ReactionRules.h"
#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "app/TimeScaleController.h"
#include "content/ContentLoader.h"
#include "core/MathUtil.h"
#include "core/StateNameValueArgs.h"
#include "engine/Animator.h"
#include "engine/NavMeshAgent.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/RaycastHit.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/AnimalModelDefinition.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"
#include "weapons/ShooterRig.h"

namespace game {

namespace {

// An alert argument (a list of named values) that asks the fliers to stay
// calm: its first shot value is above 0.
bool IsQuietAlert(const StateArgs& args) { return ReactionRules::CarriesShotValue(args); }

}  // namespace

// The lambda runs during static initialisation, so the type is registered as a side effect without
// an explicit call. The order against statics in other source files is not fixed by the language.
const bool FlyingActor::registered = [] {
    engine::TypeRegistry::Register<FlyingActor, engine::MonoBehaviour>("FlyingActor")
        .Field("attachPointName", &FlyingActor::attachPointName)
        .Field("fallbackPropPath", &FlyingActor::fallbackPropPath)
        .Field("propAPath", &FlyingActor::propAPath)
        .Field("dropPropPath", &FlyingActor::dropPropPath)
        .Field("propBPath", &FlyingActor::propBPath);
    return true;
}();

const bool FlightPathMover::registered = [] {
    engine::TypeRegistry::Register<FlightPathMover, engine::MonoBehaviour>("FlightPathMover")
        .Field("slowBanking", &FlightPathMover::slowBanking);
    return true;
}();

const bool FlyingActorOrder::registered = [] {
    engine::TypeRegistry::Register<FlyingActorOrder, engine::MonoBehaviour>("FlyingActorOrder");
    return true;
}();

// ---------------------------------------------------------------- FlyingActor

bool FlyingActor::IsGroupFlier(const AnimalActor* actor) {
    const AnimalDefinition* definition = actor != nullptr ? actor->get_Definition() : nullptr;
    return definition != nullptr && definition->get_Kind() == 4 && definition->get_GroupFlag();
}

// The existence checks come before the instances are used, so a scene without a time controller or
// a rig simply counts as not held.
bool FlyingActor::IsFlightHeld() {
    if (TimeScaleController::get_Exists() && TimeScaleController::get_Instance()->get_IsPaused()) return true;
    return ShooterRig::get_Exists() && ShooterRig::get_Instance()->HasAddedComponent();
}

void FlyingActor::Awake() {
    engine::GameObject* object = get_gameObject();
    actor = object->GetComponent<AnimalActor>();
    animator = object->GetComponent<engine::Animator>();
    // The agent has to go because SteerStep writes the object's position itself; two owners of the
    // position would work against each other.
    if (auto* agent = object->GetComponent<engine::NavMeshAgent>()) engine::Object::Destroy(agent);
    object->AddComponent<FlightPathMover>();
    attachPoint = get_transform()->Find(attachPointName);

    // Each link from actor to model may be null. The path then stays empty, holds no slash, and
    // the fallback prop is used.
    const AnimalActor* owner = get_Actor();
    const ActorSpawnInfo* info = owner != nullptr ? owner->get_SpawnInfo() : nullptr;
    const AnimalModelDefinition* model = info != nullptr ? info->get_Model() : nullptr;
    const std::string modelPath = model != nullptr ? model->get_PrefabPath() : std::string();
    engine::GameObject* folderProp = nullptr;
    // The prop is looked up beside the model: a path such as "A/B/Model" gives "A/B" plus
    // "/FlierProp", so "A/B/FlierProp" is loaded.
    if (const std::size_t slash = modelPath.rfind('/'); slash != std::string::npos)
        folderProp = ContentLoader::LoadGameObject(modelPath.substr(0, slash) + kFolderPropName, 0);
    if (folderProp == nullptr)
        folderProp = ContentLoader::LoadGameObject(fallbackPropPath, ContentLoader::kBuiltInResources);
    // This instance is not stored, so unlike the two props below it cannot be shown or hidden
    // through this class later.
    PlaceProp(folderProp);

    // Both props are created up front but inactive, so showing one later needs no loading. A
    // prefab that fails to load leaves the reference null, which the show and hide methods check.
    propA = PlaceProp(ContentLoader::LoadGameObject(propAPath, ContentLoader::kBuiltInResources));
    if (propA.get() != nullptr) propA->SetActive(false);
    propB = PlaceProp(ContentLoader::LoadGameObject(propBPath, ContentLoader::kBuiltInResources));
    if (propB.get() != nullptr) propB->SetActive(false);
    // Since root motion carries the flier, this random rate changes its travel speed as well as
    // its wing beat, by up to a fifth either way.
    if (animator.get() != nullptr) animator->set_speed(engine::Random::Range(0.8f, 1.2f));
    if (engine::GameObject* prefab = ContentLoader::LoadGameObject(dropPropPath, ContentLoader::kBuiltInResources)) {
        // Not placed under the flier, unlike the other props, so it can stay behind once dropped.
        // The price is that it does not go away with the flier: it must be released through
        // DropProp or DestroyDropProp.
        dropProp = engine::Object::Instantiate(prefab);
        if (dropProp.get() != nullptr) dropProp->SetActive(false);
    }
}

// Creates the prop at the flier's own position and rotation, then parents it to the attach point,
// or to the flier itself when no child has that name. A null prefab yields null, so callers can
// pass a load result on unchecked.
engine::GameObject* FlyingActor::PlaceProp(engine::GameObject* prefab) const {
    if (prefab == nullptr) return nullptr;
    engine::GameObject* instance =
        engine::Object::Instantiate(prefab, get_transform()->get_position(), get_transform()->get_rotation());
    if (instance == nullptr) return nullptr;
    engine::Transform* parent = attachPoint.get() != nullptr ? attachPoint.get() : get_transform();
    instance->get_transform()->SetParent(parent, true);
    return instance;
}

// Null before Awake has run, once the actor is gone, or if the stored object is not an
// AnimalActor; callers have to check.
AnimalActor* FlyingActor::get_Actor() const { return dynamic_cast<AnimalActor*>(actor.get()); }

FlyingActor* FlyingActor::get_Link() const { return dynamic_cast<FlyingActor*>(link.get()); }

// Returns true for the three events it knows even when it decides to do nothing, so an ignored
// alert still counts as handled. Other ids return false.
bool FlyingActor::HandleEvent(int eventId, const StateArgs& args) {
    AnimalActor* owner = get_Actor();
    switch (eventId) {
        case 3:
            if (engine::Animator* own = animator.get();
                own != nullptr && own->HasParameter(engine::Animator::StringToHash(kHitTrigger)))
                own->SetTrigger(engine::Animator::StringToHash(kHitTrigger));
            return true;
        case 4:
            if (owner != nullptr) {
                owner->PlayCallSound();
                // The event's arguments are passed on to the killed state, whereas the attack
                // below starts with empty ones.
                owner->ChangeState(11, args);
            }
            return true;
        case 0: {
            // A flier already attacking must not re-enter slot 10, since a repeated alert would
            // start its attack afresh.
            if (owner == nullptr || owner->get_IsDead() || owner->get_CurrentStateId() == 10) return true;
            if (!IsGroupFlier(owner)) return true;
            // The calm checks stand before the ordering on purpose: an ignored alert must not
            // freeze the attack order, because the numbering is taken once from the positions at
            // that moment.
            const PlayerShooter* shooter = AppRoot::FindShooter();
            const AimController* aim = shooter != nullptr ? shooter->get_AimController() : nullptr;
            if (aim != nullptr && aim->HasAbilities(kCalmAbility)) return true;
            if (IsQuietAlert(args)) return true;
            // Numbering has to precede CollectAhead, which picks out the fliers ahead by that
            // order. Later alerts leave the numbers as they are.
            if (FlyingActorOrder::get_Exists()) FlyingActorOrder::get_Instance()->AssignOrder();
            // A circling flier stays in its waiting state and attacks when its turn comes. In any
            // other state, or with none, there is no turn to wait for and the attack starts at
            // once.
            if (auto* waiting = dynamic_cast<FlierWaitState*>(owner->get_CurrentState()))
                waiting->CollectAhead();
            else
                owner->ChangeState(10, {});
            return true;
        }
        default:
            return false;
    }
}

void FlyingActor::ShowPropA() {
    if (propA.get() != nullptr) propA->SetActive(true);
}

void FlyingActor::HidePropA() {
    if (propA.get() != nullptr) propA->SetActive(false);
}

void FlyingActor::ShowPropB() {
    if (propB.get() != nullptr) propB->SetActive(true);
}

void FlyingActor::DropProp() {
    engine::GameObject* prop = dropProp.get();
    if (prop == nullptr) return;
    prop->get_transform()->set_position(get_transform()->get_position());
    prop->SetActive(true);
    // Forgetting the prop makes a second call do nothing and keeps a later DestroyDropProp from
    // removing the prop that was left in the world.
    dropProp = nullptr;
}

void FlyingActor::DestroyDropProp() {
    if (dropProp.get() != nullptr) engine::Object::Destroy(dropProp.get());
    dropProp = nullptr;
}

void FlyingActor::NotifyPropSpawner() {
    const AnimalActor* owner = get_Actor();
    if (PropSpawner* spawner = owner != nullptr ? owner->get_PropSpawner() : nullptr)
        spawner->SetAllBurstOnStart(false);
}

// ------------------------------------------------------------ FlightPathMover

void FlightPathMover::Awake() { animator = get_gameObject()->GetComponent<engine::Animator>(); }

// The flag is set even when the animator is absent or lacks the parameter, so get_Flying tells
// what was asked for, not what is playing.
void FlightPathMover::SetFlying(bool on) {
    engine::Animator* own = animator.get();
    const int hash = engine::Animator::StringToHash(kFlyingParameter);
    if (own != nullptr && own->HasParameter(hash)) own->SetBool(hash, on);
    flying = on;
}

// Prepares the path in a fixed order: close the loop, measure it, pick the start, then build the
// curve from the measured distances. An empty list leaves the mover in mode 0, where Update does
// nothing, and keeps the old waypoints and flying flag.
void FlightPathMover::StartPath(const std::vector<engine::GameObject*>& points, bool oneWay, float jitter) {
    mode = 0;
    avoidTerrain = false;
    if (points.empty()) return;
    mode = 1;
    destroyAtEnd = oneWay;
    waypoints.assign(points.begin(), points.end());
    // Repeating the first waypoint adds the closing leg, so three points give four entries and the
    // path length includes the way back.
    waypoints.emplace_back(points.front());
    distances.clear();
    pathLength = 0.0f;
    const engine::Vector3 own = get_transform()->get_position();
    int nearest = -1;
    float nearestSquared = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        const engine::Vector3 p = waypoints[i]->get_transform()->get_position();
        // The strict comparison matters: the closing entry is as near as the first one, and on a
        // tie the earlier index wins, so the flight starts at distance 0 and not at the full
        // length.
        if (const float squared = (p - own).get_sqrMagnitude(); squared < nearestSquared) {
            nearestSquared = squared;
            nearest = static_cast<int>(i);
        }
        if (i > 0) pathLength += (p - waypoints[i - 1]->get_transform()->get_position()).get_magnitude();
        // Running totals along straight legs: legs of 10, 20 and 15 give 0, 10, 30 and 45. They
        // serve as the curve's key times, so pathDistance can be passed straight to Evaluate.
        distances.push_back(pathLength);
    }
    // The step on from the nearest waypoint needs a curve: the first path has none yet and starts on the waypoint.
    if (nearest >= 0) {
        pathDistance = distances[static_cast<std::size_t>(nearest)];
        Advance(1.0f);
    }
    BuildCurve(jitter);
    StartFlying();
}

// Needs distances to be filled, one per waypoint. It starts from a fresh curve so that keys of an
// earlier path do not linger. Jitter shifts the key positions but not their times, which still
// come from the unshifted waypoints.
void FlightPathMover::BuildCurve(float jitter) {
    curve = Vector3Curve();
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        engine::Vector3 p = waypoints[i]->get_transform()->get_position();
        if (jitter > 0.0f) {
            const float x = engine::Random::Range(-jitter, jitter);
            const float y = engine::Random::Range(-jitter, jitter) * 0.35f;
            const float z = engine::Random::Range(-jitter, jitter);
            p += engine::Vector3(x, y, z);
        }
        curve.AddKey(distances[i], p);
    }
    curve.SmoothTangents();
    hasCurve = true;
}

void FlightPathMover::Advance(float delta) {
    // A path without length (one waypoint) has nowhere to go: the remainder would not be a number.
    if (waypoints.empty() || !hasCurve || delta == 0.0f || !(pathLength > 0.0f)) return;
    // Wraps at the end of the loop: with a length of 40, moving 1 on from 39.5 gives 0.5. A
    // forward step that lands on a smaller distance must have passed the start, and that is how a
    // lap is counted.
    const float next = std::fmod(pathDistance + delta, pathLength);
    if (delta > 0.0f && next < pathDistance) ++laps;
    segment = -1;
    // Key times do not decrease, so the last match is the waypoint most recently passed. For keys
    // 0, 10, 30 and 45, a distance of 12 gives segment 1.
    for (int i = 0; i < curve.get_KeyCount(); ++i)
        if (curve.GetKeyTime(i) <= next) segment = i;
    pathDistance = next;
}

void FlightPathMover::Update() {
    if (FlyingActor::IsFlightHeld()) return;
    if (mode == 1)
        PathStep();
    else if (mode == 2)
        SteerStep();
}

// The point is read before Advance, so the flier steers toward the place reached last frame. The
// point's speed falls as the flier lags behind: 10 at no gap, 5 at a gap of 3, and 0 from 6 on,
// where the point waits. Height is left out of the gap, so a flier still climbing does not stall
// it.
void FlightPathMover::PathStep() {
    const engine::Vector3 p = curve.Evaluate(pathDistance);
    const float gap = MathUtil::DistanceXZ(get_transform()->get_position(), p);
    const float speed = MathUtil::RemapClamped(gap, 0.0f, kCurveWaitGap, kCurveSpeed, 0.0f);
    Advance(speed * engine::Time::get_deltaTime());
    // The last entry is the copy of the first waypoint, so size minus two is the last real one.
    // With four points there are five entries and the flight ends at segment 3, before the closing
    // leg.
    if (destroyAtEnd && segment == static_cast<int>(waypoints.size()) - 2) {
        if (EventScheduler* scheduler = EventScheduler::get_Instance())
            scheduler->BroadcastActorStateChanged(GetComponent<AnimalActor>());
        // Cleared so that the broadcast and the removal are not repeated if another step runs.
        destroyAtEnd = false;
        // Removed at the end of the frame: this frame still steers toward the curve point.
        engine::Object::Destroy(get_gameObject());
    }
    target = p;
    SteerStep();
}

void FlightPathMover::SteerStep() {
    engine::Transform* own = get_transform();
    const engine::Vector3 position = own->get_position();
    const float dt = engine::Time::get_deltaTime();
    const float yaw = MathUtil::SignedYaw(own->get_rotation());
    // Taken before the height changes; both the turn and the arrival test below use it.
    const engine::Vector3 to = target - position;
    const float turn = MathUtil::DeltaAngle(yaw, MathUtil::YawDegrees(to));
    // The sign of the turn becomes the sign of the bank, which is full from 70 degrees on: 35
    // degrees asks for 0.5, and -90 for -1.
    const float wanted = turn < 0.0f ? MathUtil::RemapClamped(turn, 0.0f, -kFullBankTurn, 0.0f, -1.0f)
                                     : MathUtil::RemapClamped(turn, 0.0f, kFullBankTurn, 0.0f, 1.0f);
    const float rate = slowBanking ? kSlowBankRate : kBankRate;
    const float step = rate * dt;
    // Limits the change per frame instead of jumping to the wanted bank. At 0.02 seconds the
    // normal rate allows 0.14 and the slow one 0.02, so going from 0 to a full bank takes about
    // 0.14 seconds or a full second.
    bank = std::clamp(wanted, bank - step, bank + step);
    if (engine::Animator* animatorNow = animator.get()) {
        const int hash = engine::Animator::StringToHash(kBankParameter);
        if (animatorNow->HasParameter(hash)) animatorNow->SetFloat(hash, bank);
    }

    float height;
    // While the hold runs, the height found over terrain replaces the target's, so the flier does
    // not sink the moment the rays stop finding ground.
    if (heightHoldTimer > 0.0f) {
        heightHoldTimer -= dt;
        height = heldHeight;
    } else {
        height = target.y;
    }
    // Close to the target, measured without height, terrain avoidance ends and stays off until the
    // next FlyTo. Clearing the hold lets the height settle on the target from the next frame.
    if (to.x * to.x + to.z * to.z < kArrivalReach * kArrivalReach) {
        avoidTerrain = false;
        heightHoldTimer = 0.0f;
    } else if (avoidTerrain) {
        const engine::Vector3 down = engine::Vector3::down;
        // The ray starts 500 above the sample and reaches 501 down, so it finds ground from far
        // above the flier to 1 below it. At height 20 it covers 520 down to 19; lower ground needs
        // no correction.
        const float reach = kTerrainRayHeight + 1.0f;
        engine::RaycastHit hit;
        bool found = false;
        const engine::Vector3 ahead = position + own->get_forward() * kTerrainLookAhead;
        // One sample is under the flier and one 2 units ahead, so a rising slope is met before the
        // flier is over it. The higher result wins: ground at 19.5 with a target height of 10
        // gives 20.5.
        for (const engine::Vector3& from : {position, ahead}) {
            if (engine::Physics::Raycast(from + engine::Vector3::up * kTerrainRayHeight, down, hit, reach,
                                         kTerrainMask)) {
                height = std::max(height, hit.get_point().y + kTerrainClearance);
                found = true;
            }
        }
        if (found) {
            // Each hit renews the hold for a full second. As the held height feeds into the next
            // maximum, it can rise but not fall while hits keep coming.
            heldHeight = height;
            heightHoldTimer = kHeightHoldTime;
        }
    }
    // Only the height is written here; x and z keep the values read at the start of the step.
    engine::Vector3 next = position;
    next.y = MathUtil::Approach(position.y, height, 2.0f, dt, -1.0f, 4.0f);
    own->set_position(next);
}

// Leaves the path data untouched and merely switches modes. Update steers from the next frame,
// with terrain avoidance on until the flier arrives.
void FlightPathMover::FlyTo(const engine::Vector3& point) {
    target = point;
    mode = 2;
    avoidTerrain = true;
    StartFlying();
}

// ----------------------------------------------------------- FlyingActorOrder

void FlyingActorOrder::AssignOrder() {
    if (ordered) return;
    // Set before the search, so the order counts as assigned even when no group flier is found,
    // until ResetOrder clears it.
    ordered = true;
    std::vector<FlyingActor*> fliers;
    for (const engine::Ref<AnimalActor>& entry : AnimalActor::get_Instances()) {
        AnimalActor* actor = entry.get();
        if (actor == nullptr || !FlyingActor::IsGroupFlier(actor)) continue;
        if (auto* flier = actor->GetComponent<FlyingActor>()) fliers.push_back(flier);
    }
    // Equally distant fliers keep their order in the instance list. Fliers at distances 12, 5 and
    // 30 get the indices 1, 0 and 2.
    std::stable_sort(fliers.begin(), fliers.end(), [](const FlyingActor* a, const FlyingActor* b) {
        return CompareByPlayerDistance(a, b) < 0;
    });
    for (std::size_t i = 0; i < fliers.size(); ++i) fliers[i]->set_OrderIndex(static_cast<int>(i));
}

// Squared lengths sort the same as real ones and save the roots. Height counts here, and without a
// rig the distance is taken from the world origin.
int FlyingActorOrder::CompareByPlayerDistance(const FlyingActor* a, const FlyingActor* b) {
    const engine::Vector3 rig =
        ShooterRig::get_Exists() ? ShooterRig::get_Instance()->get_transform()->get_position() : engine::Vector3::zero;
    const float da = (a->get_transform()->get_position() - rig).get_sqrMagnitude();
    const float db = (b->get_transform()->get_position() - rig).get_sqrMagnitude();
    if (da < db) return -1;
    return da > db ? 1 : 0;
}

}  // namespace game
