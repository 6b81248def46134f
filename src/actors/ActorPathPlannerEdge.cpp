/*
 * Works out where an actor enters the shooter's view and removes it once it has left on the other
 * side. GetSide settles the crossing sign, +1 for left to right and -1 for right to left, and
 * keeps it with the path curve for later calls. ComputeEdgePose turns the sign into the entry edge
 * and picks a pose there, on the curve through PoseOnPathAtPlane or else on random ground.
 * DespawnPastEdge uses the same sign to find the opposite edge. Both edges are yaw angles around
 * the rig, taken from FrameOf.
 */
#include <cfloat>
#include <cmath>

#include "actors/ActorPathPlanner.h"
#include "actors/AnimalActor.h"
#include "core/MathUtil.h"
#include "engine/NavMesh.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/GameDatabase.h"
#include "weapons/ShooterRig.h"

namespace game {

namespace {

constexpr float kDefaultLeftLimit = 50.0f;
constexpr float kDefaultRightLimit = 43.0f;
constexpr float kDespawnInterval = 0.5f;
constexpr float kPathBackOffset = 4.0f;
constexpr float kEdgeDistanceFactor = 1.15f;
constexpr int kGroundAttempts = 30;
constexpr int kCoarseSamples = 32;
constexpr int kRefinements = 8;
constexpr int kGroundAndViewMask = (1 << 16) | (1 << 20);

struct RigFrame {
    engine::Vector3 position;
    engine::Vector3 right;
    float viewYaw = 0.0f;
    float leftLimit = kDefaultLeftLimit;
    float rightLimit = kDefaultRightLimit;
};

engine::Vector3 Flat(engine::Vector3 v) {
    v.y = 0.0f;
    return v.get_normalized();
}

// Directions come from the rig's base rotation, not from its transform, and the default limits
// stay in place when the shooting position brings none.
RigFrame FrameOf(const ShooterRig& rig) {
    RigFrame frame;
    frame.position = rig.get_transform()->get_position();
    frame.right = Flat(rig.get_BaseRotation() * engine::Vector3::right);
    frame.viewYaw = MathUtil::YawDegrees(Flat(rig.get_BaseRotation() * engine::Vector3::forward));
    if (const ShootingPosition* position = rig.get_ShootingPosition(); position != nullptr && position->viewLimits) {
        frame.leftLimit = position->viewLimits->leftAngle;
        frame.rightLimit = position->viewLimits->rightAngle;
    }
    return frame;
}

}  // namespace

float ActorPathPlanner::SpawnEntry::GetSide(const PointPathCurve*& curve) {
    curve = pathCurve.has_value() ? &*pathCurve : nullptr;
    // 0 means not settled yet. A settled sign is returned as it is, so the path lookup and the
    // curve building below are not repeated.
    if (side != 0.0f) return side;
    const ShooterRig* rig = ShooterRig::get_Instance();
    const AnimalDefinition* animal = SlotAnimal();
    if (animal != nullptr && animal->get_Kind() >= 4) {
        pathPoints = FindLevelObject(slot->placementName, kVehiclePathGroupName);
        if (pathPoints.has_value() && pathPoints->size() >= 2) {
            const engine::Vector3 rigPosition = rig != nullptr ? rig->get_transform()->get_position() : engine::Vector3::zero;
            std::size_t nearest = 0;
            float best = FLT_MAX;
            for (std::size_t i = 0; i < pathPoints->size(); ++i) {
                const float d2 = ((*pathPoints)[i]->get_transform()->get_position() - rigPosition).get_sqrMagnitude();
                if (d2 < best) {
                    best = d2;
                    nearest = i;
                }
            }
            // The direction is that of the segment ending at the nearest point; the first point
            // ends none, so the second stands in for it.
            if (nearest == 0) nearest = 1;
            const engine::Vector3 d = (*pathPoints)[nearest]->get_transform()->get_position() -
                                      (*pathPoints)[nearest - 1]->get_transform()->get_position();
            const engine::Vector3 forward = rig != nullptr ? rig->get_transform()->get_forward() : engine::Vector3::forward;
            // With forward (0,0,1) and a segment along (1,0,0) the cross product's y is -1, which
            // gives +1: the path runs to the right.
            side = engine::Vector3::Cross(d, forward).y > 0.0f ? -1.0f : 1.0f;
            pathCurve.emplace();
            pathCurve->Build(*pathPoints);
        }
        // A path of fewer than two points still settles the side but builds no curve, which sends
        // ComputeEdgePose to its ground search.
        if (side == 0.0f) side = 1.0f;
        curve = pathCurve.has_value() ? &*pathCurve : nullptr;
        return side;
    }
    const ShootingStand* stand = rig != nullptr ? rig->get_ShootingStand() : nullptr;
    side = stand != nullptr && stand->crossesRight ? 1.0f : -1.0f;
    return side;
}

std::optional<SpawnPose> ActorPathPlanner::SpawnEntry::ComputeEdgePose() {
    const ShooterRig* rig = ShooterRig::get_Instance();
    if (rig == nullptr) return std::nullopt;
    const RigFrame frame = FrameOf(*rig);
    const PointPathCurve* curve = nullptr;
    const float crossing = GetSide(curve);
    // The entry edge lies on the side the actor comes from: with a view yaw of 90 and the default
    // limits, +1 gives 90 - 50 = 40 and -1 gives 90 + 43 = 133.
    const float edgeYaw = frame.viewYaw - crossing * (crossing == 1.0f ? frame.leftLimit : frame.rightLimit);
    const engine::Vector3 dir = MathUtil::DegreesToDirectionXZ(edgeYaw);
    // The plane holds the rig and the edge direction, and its normal points to the right of that
    // direction: dir (0,0,1) gives (1,0,0). The refinement in PoseOnPathAtPlane depends on this
    // orientation.
    if (curve != nullptr) return PoseOnPathAtPlane(engine::Plane(engine::Vector3(dir.z, 0.0f, -dir.x), frame.position),
                                                   kPathBackOffset);
    const ShootingStand* stand = rig->get_ShootingStand();
    const float nearDistance = stand != nullptr ? stand->nearDistance : 0.0f;
    const float farDistance = stand != nullptr ? stand->farDistance : 0.0f;
    for (int attempt = 0; attempt < kGroundAttempts; ++attempt) {
        const float distance =
            engine::Random::Range(nearDistance * kEdgeDistanceFactor, farDistance * kEdgeDistanceFactor);
        // Starting 100 above the rig with a reach of 200, the ray finds ground up to 100 higher or
        // lower than the rig; a miss here or on the mesh uses up one attempt.
        const engine::Vector3 top = frame.position + dir * distance + engine::Vector3(0.0f, 100.0f, 0.0f);
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(top, engine::Vector3::down, hit, 200.0f, kGroundAndViewMask)) continue;
        engine::NavMeshHit sample;
        if (!engine::NavMesh::SamplePosition(hit.get_point(), sample, 0.5f, engine::NavMesh::AllAreas)) continue;
        return SpawnPose(sample.position, engine::Quaternion::LookRotation(frame.right * crossing), 0.0f);
    }
    return std::nullopt;
}

std::optional<SpawnPose> ActorPathPlanner::SpawnEntry::PoseOnPathAtPlane(const engine::Plane& plane,
                                                                          float backOffset) {
    const PointPathCurve* curve = nullptr;
    const float crossing = GetSide(curve);
    if (curve == nullptr || curve->get_Length() == 0.0f || crossing == 0.0f) return std::nullopt;
    const ShooterRig* rig = ShooterRig::get_Instance();
    const engine::Vector3 rigPosition = rig != nullptr ? rig->get_transform()->get_position() : engine::Vector3::zero;
    engine::Vector3 forward = rig != nullptr ? rig->get_transform()->get_forward() : engine::Vector3::forward;
    forward.y = 0.0f;
    const float length = curve->get_Length();
    bool previousSide = plane.GetSide(curve->Evaluate(0.0f));
    float best = FLT_MAX;
    float bestT = -1.0f;
    for (int i = 1; i <= kCoarseSamples; ++i) {
        const float t = static_cast<float>(i) * (1.0f / kCoarseSamples) * length;
        const engine::Vector3 p = curve->Evaluate(t);
        engine::Vector3 v = p - rigPosition;
        v.y = 0.0f;
        // The plane also runs on behind the rig, where a crossing is not the edge of the view, so
        // samples there are passed over.
        if (engine::Vector3::Dot(forward, v) < 0.0f) continue;
        const bool s = plane.GetSide(p);
        if (s == previousSide) continue;
        if (v.get_magnitude() < best) {
            best = v.get_magnitude();
            bestT = t;
        }
        previousSide = s;
    }
    float t = bestT == -1.0f ? 0.5f : bestT;
    float step = length * (1.0f / kCoarseSamples);
    // Halving steps close in on the crossing: a length of 64 has samples 2 apart, so the steps run
    // 1, 0.5 and on down to about 0.008. The sign of crossing sets their direction, because on a
    // leftward path the plane's right side comes before the edge.
    for (int i = 0; i < kRefinements; ++i) {
        step *= 0.5f;
        t += plane.GetSide(curve->Evaluate(t)) ? -crossing * step : crossing * step;
    }
    // Backs up along the path so that the actor starts short of the edge. The pose carries this
    // shifted distance, which SpawnAt hands to a vehicle as its start.
    t -= backOffset;
    const engine::Vector3 position = curve->Evaluate(t);
    // The second point is taken toward the middle of the curve, and the subtraction is turned
    // round to match, so the heading follows the path in both halves.
    const engine::Vector3 heading =
        t < length * 0.5f ? curve->Evaluate(t + 0.1f) - position : position - curve->Evaluate(t - 0.1f);
    return SpawnPose(position, engine::Quaternion::LookRotation(heading), t);
}

void ActorPathPlanner::SpawnEntry::DespawnPastEdge() {
    const ShooterRig* rig = ShooterRig::get_Instance();
    if (rig == nullptr || rig->get_ShootingStand() == nullptr) return;
    despawnTimer -= engine::Time::get_deltaTime();
    if (despawnTimer > 0.0f) return;
    despawnTimer = kDespawnInterval;
    const PointPathCurve* curve = nullptr;
    const float crossing = GetSide(curve);
    const RigFrame frame = FrameOf(*rig);
    // The mirror of the entry edge: a view yaw of 90 with the default limits gives 133 for +1 and
    // 40 for -1.
    const float farYaw = frame.viewYaw + crossing * (crossing == 1.0f ? frame.rightLimit : frame.leftLimit);
    for (const engine::Ref<AnimalActor>& ref : actors) {
        AnimalActor* actor = ref.get();
        if (actor == nullptr) continue;
        const float yaw = MathUtil::YawDegrees(actor->get_Position() - frame.position);
        const float d = MathUtil::DeltaAngle(farYaw, yaw);
        if ((crossing == 1.0f && d > 0.0f) || (crossing != 1.0f && d < 0.0f))
            engine::Object::Destroy(actor->get_gameObject());
    }
}

}  // namespace game
