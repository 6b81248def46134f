/*
 * Drives an actor along a smoothed curve through waypoints, with distance travelled as the curve's
 * parameter. StartPath builds the curve and the point where braking begins; each Update then
 * advances the distance, places the body by its front and rear points and derives the turn value
 * for the animator from the resulting velocity. Reaching the brake point, or the actor's death,
 * lets speedFactor fall to 0. Update does nothing without an explosive component that has both
 * points.
 */
#include "actors/CurveMover.h"

#include <algorithm>

#include "actors/ActorRecords.h"
#include "actors/AnimalActor.h"
#include "actors/ExplosiveActor.h"
#include "app/EventScheduler.h"
#include "core/MathUtil.h"
#include "debug/DebugOptionBool.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Quaternion.h"
#include "engine/RaycastHit.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool CurveMover::registered = [] {
    engine::TypeRegistry::Register<CurveMover, engine::MonoBehaviour>("CurveMover")
        .Field("speedOverride", &CurveMover::speedOverride)
        .Field("brakeTime", &CurveMover::brakeTime)
        .Field("referenceVelocity", &CurveMover::referenceVelocity);
    (void)SlowMotionOption();
    return true;
}();

// The static is built on the first call, so the registration above can use it during static
// initialisation.
DebugOptionBool& CurveMover::SlowMotionOption() {
    static DebugOptionBool option("Actors/Slow curve movers", false);
    return option;
}

void CurveMover::Awake() {
    Bind();
    if (const float recordSpeed = RecordSpeed(); recordSpeed > 0.0f) speed = recordSpeed;
}

void CurveMover::Bind() {
    actor = get_gameObject()->GetComponent<AnimalActor>();
    explosive = get_gameObject()->GetComponent<ExplosiveActor>();
    animator = get_gameObject()->GetComponent<engine::Animator>();
}

// The override wins over the debug option, and both win over the speed set by Awake, ScaleSpeed or
// ResetSpeed.
float CurveMover::get_Speed() const {
    if (speedOverride > 0.0f) return speedOverride;
    if (SlowMotionOption().get_BoolValue()) return kSlowMotionSpeed;
    return speed;
}

void CurveMover::ApplyAnimatorSpeed() {
    if (animator.get() != nullptr) animator->set_speed(get_Speed() / kAnimatorSpeedDivisor);
}

void CurveMover::ScaleSpeed(float factor) {
    const float recordSpeed = RecordSpeed();
    // Scaling starts from the record's speed, so repeated calls do not add up: with 4 in the
    // record, two calls with 0.5 both give 2. Without one it starts from get_Speed, where they
    // can.
    speed = (recordSpeed > 0.0f ? recordSpeed : get_Speed()) * factor;
    ApplyAnimatorSpeed();
}

void CurveMover::ResetSpeed() {
    const float recordSpeed = RecordSpeed();
    speed = recordSpeed > 0.0f ? recordSpeed : kDefaultSpeed;
    ApplyAnimatorSpeed();
}

float CurveMover::RecordSpeed() const {
    const AnimalActor* owner = actor.get();
    const SpawnBehaviourDefinition* record = owner != nullptr ? owner->get_BehaviourRecord() : nullptr;
    // 0 stands for no speed given; callers test for more than 0 before they use it.
    return record != nullptr ? record->animatorSpeed : 0.0f;
}

ExplosiveActor* CurveMover::Explosive() const { return dynamic_cast<ExplosiveActor*>(explosive.get()); }

void CurveMover::SetMovingFlag(bool on) {
    engine::Animator* own = animator.get();
    const int hash = engine::Animator::StringToHash(kMovingParameter);
    if (own != nullptr && own->HasParameter(hash)) own->SetBool(hash, on);
}

float CurveMover::GetBrakeDistance(float length) const {
    if (brakeTime <= 0.0f) return length;
    // Braking evenly from full speed to 0 covers half of speed times brakeTime, which is taken off
    // the length: at speed 4 and 2 s, a path of 30 brakes from 26.
    return length + brakeTime * (brakeTime * (get_Speed() / brakeTime * -0.5f));
}

bool CurveMover::BuildPath(const std::vector<engine::GameObject*>& points) {
    waypoints.clear();
    // A waypoint that is gone has no position: the path runs through the others.
    for (engine::GameObject* point : points)
        if (point != nullptr) waypoints.emplace_back(point);
    curve = Vector3Curve();
    if (waypoints.size() < 2) return false;
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        const engine::Vector3 p = waypoints[i]->get_transform()->get_position();
        // Keys are spaced by the straight distance between neighbours: points 5 and then 6 apart
        // give keys that step by 5 and 6. This is what lets Evaluate take a distance.
        if (i > 0) pathLength += (p - waypoints[i - 1]->get_transform()->get_position()).get_magnitude();
        curve.AddKey(pathLength, p);
    }
    curve.SmoothTangents();
    return true;
}

void CurveMover::StartPath(const std::vector<engine::GameObject*>& points, bool faceAlong, float startDistance) {
    // A mover that came with the prefab woke before the actor and its explosive were added.
    if (actor.get() == nullptr || explosive.get() == nullptr) Bind();
    justStarted = true;
    const bool ok = BuildPath(points);
    if (faceAlong && ok) {
        // The heading comes from two samples one unit apart. In the second half of the path the
        // other sample lies behind the start, so it does not run past the end: on a path of 20, a
        // start at 12 compares 12 with 11, a start at 5 compares 6 with 5.
        engine::Vector3 direction = pathLength * 0.5f < startDistance
                                        ? curve.Evaluate(startDistance) - curve.Evaluate(startDistance - 1.0f)
                                        : curve.Evaluate(startDistance + 1.0f) - curve.Evaluate(startDistance);
        direction.y = 0.0f;
        // A path that starts straight up or down gives no heading: the actor keeps its own.
        if (direction.get_sqrMagnitude() > 0.0f)
            get_transform()->set_rotation(engine::Quaternion::LookRotation(direction));
    }
    speedFactor = 1.0f;
    SetMovingFlag(ok);
    // Uses the speed in force now; ScaleSpeed and ResetSpeed do not move the brake point.
    brakeDistance = GetBrakeDistance(pathLength);
    if (ExplosiveActor* own = Explosive()) own->SetActiveLook(true);
    if (startDistance > 0.0f) distance += startDistance;
}

engine::Vector3 CurveMover::GetCurvePoint(bool followGround, float ahead) const {
    if (curve.get_KeyCount() <= 1) return engine::Vector3::zero;
    engine::Vector3 p = curve.Evaluate(distance + ahead);
    engine::RaycastHit hit;
    // The ray starts above the point so that ground higher than the curve is found too. The shift
    // turns a layer index into a mask, as 8 into 256. A miss keeps the curve's own height.
    if (followGround && engine::Physics::Raycast(p + engine::Vector3(0.0f, kGroundProbeLift, 0.0f),
                                                 engine::Vector3::down, hit, kGroundProbeLength, 1 << kGroundLayer))
        p = hit.get_point();
    return p;
}

void CurveMover::Update() {
    ExplosiveActor* own = Explosive();
    // A path of fewer than two points has no curve to follow: the mover stays idle.
    if (waypoints.size() < 2 || own == nullptr || own->get_FrontPoint() == nullptr || own->get_RearPoint() == nullptr)
        return;
    const float frame = engine::Time::get_deltaTime();
    // A stop asked for at the end of one Update takes effect here in the next, which clears the
    // moving look and starts the braking.
    if (stopRequested) {
        stopRequested = false;
        stopping = true;
        SetMovingFlag(false);
        own->SetActiveLook(false);
    }
    AnimalActor* owner = actor.get();
    if ((owner != nullptr && owner->get_Health() <= 0.0f) || stopping)
        speedFactor = brakeTime <= 0.0f ? 0.0f : std::max(speedFactor - frame / brakeTime, 0.0f);
    distance += get_Speed() * speedFactor * frame;
    // Once stopping is set the distance stays past the brake point, so this test keeps the stop
    // from being asked for again; endReported keeps the end from being reported twice.
    if (!stopping && distance >= brakeDistance) {
        stopRequested = true;
        if (!endReported) {
            endReported = true;
            if (EventScheduler* scheduler = EventScheduler::get_Instance())
                scheduler->BroadcastActorStateChanged(owner);
            if (owner != nullptr) owner->set_HasLeftScene(true);
            if (own->destroyAtPathEnd) engine::Object::Destroy(get_gameObject());
        }
    }
    const engine::Vector3 old = get_transform()->get_position();
    FollowCurve();
    // The floor keeps the divisions below finite when the frame time is 0.
    const float dt = std::max(frame, 0.001f);
    const engine::Vector3 velocity = (get_transform()->get_position() - old) / dt;
    isMoving = velocity.get_sqrMagnitude() >= 1e-10f;
    engine::Animator* ownAnimator = animator.get();
    if (ownAnimator == nullptr) return;
    const engine::Vector3 accel = (velocity - referenceVelocity) / dt;
    // The sign of c.y tells the side: facing +Z, an acceleration towards +X gives a positive
    // value.
    const engine::Vector3 c = engine::Vector3::Cross(get_transform()->get_forward(), accel);
    const float target = MathUtil::RemapClamped(c.y, -kTurnRange, kTurnRange, -1.0f, 1.0f);
    turnValue = MathUtil::Approach(turnValue, target, kTurnRate, dt, -1.0f, 0.0f);
    const int hash = engine::Animator::StringToHash(kTurnParameter);
    if (ownAnimator->HasParameter(hash)) ownAnimator->SetFloat(hash, turnValue);
}

// Relies on Update having checked the explosive and both of its points.
void CurveMover::FollowCurve() {
    ExplosiveActor* own = Explosive();
    const ExplosionSettings* settings = own != nullptr ? own->get_Settings() : nullptr;
    const engine::Vector3 target = GetCurvePoint(settings != nullptr && settings->followGround, 0.0f);
    const engine::Transform* rear = own->get_RearPoint()->get_transform();
    const engine::Transform* front = own->get_FrontPoint()->get_transform();
    const engine::Vector3 rearPosition = rear->get_position();
    const engine::Vector3 d = target - rearPosition;
    // With the rear point exactly on the target there is no direction to look along, so the pose
    // stays.
    if (d.x == 0.0f && d.y == 0.0f && d.z == 0.0f) return;
    const engine::Quaternion look = engine::Quaternion::LookRotation(d);
    const engine::Vector3 dir = d.get_normalized();
    engine::Vector3 span = front->get_localPosition() - rear->get_localPosition();
    span.y = 0.0f;
    const float length = span.get_magnitude();
    // The rear point is drawn towards the target until the front point's distance is left, then
    // the root is set ahead of it. With the rear 1 behind the root, the front 1 ahead and the
    // target 2.5 from the rear, the rear moves 0.5 and the root ends 1.5 from the old rear
    // position.
    get_transform()->set_position(rearPosition + dir * (d.get_magnitude() - length) +
                                  dir * rear->get_localPosition().get_magnitude());
    // The first step keeps the heading that StartPath chose.
    if (!justStarted) get_transform()->set_rotation(look);
    justStarted = false;
}

// Reaches every explosive the search finds, whether or not a mover drives it.
void CurveMover::DestroyAllExplosives() {
    for (ExplosiveActor* explosive : engine::Object::FindObjectsOfType<ExplosiveActor>())
        engine::Object::Destroy(explosive->get_gameObject());
}

}  // namespace game
