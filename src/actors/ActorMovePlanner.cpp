/*
 * Keeps the level's move points in a free and a taken list and answers destination queries by
 * filtering the free one. Setup comes first: it fills the free list and switches the planner on. A
 * query does not book what it returns; ClaimPoint moves a point to the taken list, SetOccupant
 * ties an actor to it, and Update hands it back once that actor is gone or has moved off. Points
 * that fail the view test go into a rejected set that later queries share, which spares them the
 * path search and the ray cast.
 */
#include "actors/ActorMovePlanner.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/NavMesh.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "gamedata/GlobalSettings.h"
#include "services/SceneObjectUtils.h"
#include "weapons/ActorMovePoint.h"
#include "weapons/ShooterRig.h"

namespace game {

namespace {

constexpr float kEyeHeight = 1.5f;
constexpr float kTargetHeight = 1.7f;
// The view ray starts this far from the eye, so an obstacle within the first 5 units does not hide
// a point. For a target 20 units from the eye only the last 15 are tested.
constexpr float kRayStartOffset = 5.0f;
// Squared distance, compared without a square root: an occupant 1.9 units away (3.61) keeps its
// point, one at 2.0 (4.0) loses it.
constexpr float kOccupantLeaveSqr = 4.0f;
// Also squared, so points count as ahead only within 10 units.
constexpr float kAheadMaxSqr = 100.0f;
constexpr float kAheadMaxHeight = 0.7f;
// Cosine limit for a heading of unit length: a point must lie less than 60 degrees off the
// heading.
constexpr float kConeDot = 0.5f;

bool MissionKindSkipsFacing(int kind) { return kind == 7 || kind == 8 || kind == 10; }

}  // namespace

// Without a live root or a holder object the lists and isEnabled stay as they were. A holder
// without a point set still enables the planner, with no points to offer.
void ActorMovePlanner::Setup(engine::GameObject* levelRoot, int kind) {
    missionKind = kind;
    engine::GameObject* holder =
        levelRoot != nullptr && levelRoot->IsAlive() ? SceneObjectUtils::FindChild(*levelRoot, kMovePointsName) : nullptr;
    if (holder == nullptr) return;
    freePoints.clear();
    takenPoints.clear();
    occupants.clear();
    if (const auto* set = holder->GetComponent<ActorMovePointSet>()) {
        const std::vector<ActorMovePoint*> points =
            set->GetPoints(!MissionKindSkipsFacing(kind), ShooterPosition(), GlobalSettings::GetCurrentOrDefaults().get_MovePointMinDistance());
        freePoints.insert(freePoints.end(), points.begin(), points.end());
    }
    // IsOutsideLookLimits is false while there is no rig, so then no point is dropped here.
    std::erase_if(freePoints, [](const ActorMovePoint* point) { return IsOutsideLookLimits(*point); });
    isEnabled = true;
}

void ActorMovePlanner::Update() {
    if (!isEnabled) return;
    // The index moves on only when an entry stays, because erase shifts the next entry into the
    // current place.
    for (std::size_t i = 0; i < occupants.size();) {
        ActorMovePoint* point = occupants[i].first.get();  // none once destroyed
        const engine::Transform* transform = occupants[i].second.get();
        if (transform == nullptr || point == nullptr ||
            (point->get_Position() - transform->get_position()).get_sqrMagnitude() >= kOccupantLeaveSqr) {
            ReleasePoint(point);
            occupants.erase(occupants.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

bool ActorMovePlanner::IsTaken(const ActorMovePoint* point) const {
    return std::find(takenPoints.begin(), takenPoints.end(), point) != takenPoints.end();
}

// Claiming a point twice changes nothing, which keeps takenPoints free of duplicates.
void ActorMovePlanner::ClaimPoint(ActorMovePoint* point) {
    if (!isEnabled || point == nullptr || IsTaken(point)) return;
    std::erase(freePoints, point);
    takenPoints.push_back(point);
}

void ActorMovePlanner::ReleasePoint(ActorMovePoint* point) {
    // An already free point is left alone; a second entry would make it twice as likely in a
    // random pick.
    if (point == nullptr || std::find(freePoints.begin(), freePoints.end(), point) != freePoints.end()) return;
    freePoints.push_back(point);
    std::erase(takenPoints, point);
}

// Only records the pair for Update to watch. The point leaves the free list through ClaimPoint,
// not here.
void ActorMovePlanner::SetOccupant(ActorMovePoint* point, engine::Transform* occupant) {
    if (!isEnabled) return;
    if (occupant != nullptr && occupant->IsAlive())
        occupants.emplace_back(engine::Ref<ActorMovePoint>(point), engine::Ref<engine::Transform>(occupant));
    else
        ReleasePoint(point);
}

// Compares straight-line distance alone, within 1 unit of height. Paths, visibility and the
// rejected set play no part.
ActorMovePoint* ActorMovePlanner::FindNearestFreePoint(const engine::Vector3& position) const {
    if (!isEnabled) return nullptr;
    float best = FLT_MAX;
    ActorMovePoint* chosen = nullptr;
    for (ActorMovePoint* point : freePoints) {
        const engine::Vector3 v = point->get_Position() - position;
        if (v.get_sqrMagnitude() < best && std::fabs(v.y) < 1.0f) {
            chosen = point;
            best = v.get_sqrMagnitude();
        }
    }
    return chosen;
}

// Rejection can be remembered because the view test does not depend on the asking actor's
// position. A failed path does, so callers do not record it and test it again next time.
bool ActorMovePlanner::AcceptVisible(ActorMovePoint* point) {
    if (IsVisibleFromShooter(ShooterPosition(), *point)) return true;
    rejectedPoints.insert(point);
    return false;
}

std::optional<std::vector<ActorMovePoint*>> ActorMovePlanner::GetReachablePoints(const engine::Vector3& from,
                                                                                  int maxCorners, float maxDistance,
                                                                                  float minDistance) {
    if (!isEnabled) return std::nullopt;
    std::vector<ActorMovePoint*> result;
    const std::vector<ActorMovePoint*> candidates = freePoints;  // visiting never changes the list
    for (ActorMovePoint* point : candidates) {
        if (rejectedPoints.contains(point)) continue;
        const float d2 = (point->get_Position() - from).get_sqrMagnitude();
        // Both limits are inclusive and compared as squares: for 3 to 10 units, d2 must lie
        // between 9 and 100.
        if (d2 > maxDistance * maxDistance || d2 < minDistance * minDistance) continue;
        if (!HasShortPath(from, point->get_Position(), maxCorners)) continue;
        if (AcceptVisible(point)) result.push_back(point);
    }
    return result;
}

ActorMovePoint* ActorMovePlanner::PickRandomReachablePoint(const engine::Vector3& from, float maxDistance) {
    const auto points = GetReachablePoints(from, 2, maxDistance, 0.0f);
    if (!points.has_value() || points->empty()) return nullptr;
    // The integer Range leaves out its upper bound, so the size itself can be passed without
    // running past the end.
    return (*points)[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(points->size())))];
}

ActorMovePoint* ActorMovePlanner::FindNearestPointAhead(const engine::Vector3& from, const engine::Vector3& heading) {
    if (!isEnabled) return nullptr;
    float best = FLT_MAX;
    ActorMovePoint* chosen = nullptr;
    const std::vector<ActorMovePoint*> candidates = freePoints;
    for (ActorMovePoint* point : candidates) {
        if (rejectedPoints.contains(point)) continue;
        const engine::Vector3 v = point->get_Position() - from;
        const float d2 = v.get_sqrMagnitude();
        if (d2 >= best || std::fabs(v.y) >= kAheadMaxHeight || d2 >= kAheadMaxSqr) continue;
        if (engine::Vector3::Dot(heading, v.get_normalized()) <= kConeDot) continue;
        if (!HasShortPath(from, point->get_Position(), 2)) continue;
        if (AcceptVisible(point)) {
            chosen = point;
            // best shrinks only after a point has passed every test, so a nearer point that is
            // unreachable or hidden does not shut out a farther good one.
            best = d2;
        }
    }
    return chosen;
}

ActorMovePoint* ActorMovePlanner::ChooseDestination(const engine::Vector3& from, const engine::Vector3& heading,
                                                    const engine::Vector3& reference) {
    if (!isEnabled) return nullptr;
    float count = 1.0f;
    ActorMovePoint* chosen = nullptr;
    const std::vector<ActorMovePoint*> candidates = freePoints;
    for (ActorMovePoint* point : candidates) {
        if (rejectedPoints.contains(point)) continue;
        const engine::Vector3 v = point->get_Position() - from;
        const engine::Vector3 w = reference - point->get_Position();
        if (std::fabs(v.y) >= kAheadMaxHeight || v.get_sqrMagnitude() >= kAheadMaxSqr) continue;
        if (engine::Vector3::Dot(heading, v.get_normalized()) <= kConeDot) continue;
        const engine::Vector3 facing = point->get_Facing();
        // Both dot products must be negative: the point's facing lies more than 90 degrees from
        // the heading and from the direction to the reference.
        if (engine::Vector3::Dot(facing, heading) >= 0.0f || engine::Vector3::Dot(facing, w.get_normalized()) >= 0.0f)
            continue;
        // The first point to get here always passes, since 1 / 1 is never exceeded. After one
        // acceptance the next replaces it with a chance of 1/2, after two with 1/3. The roll comes
        // before the path search to save that cost.
        if (engine::Random::Range(0.0f, 1.0f) > 1.0f / count) continue;
        if (!HasShortPath(from, point->get_Position(), 2)) continue;
        if (AcceptVisible(point)) {
            count += 1.0f;
            chosen = point;
        }
    }
    return chosen;
}

bool ActorMovePlanner::HasShortPath(const engine::Vector3& from, const engine::Vector3& to, int maxCorners) {
    engine::NavMeshPath path;
    if (!engine::NavMesh::CalculatePath(from, to, engine::NavMesh::AllAreas, path)) return false;
    const auto corners = static_cast<int>(path.get_corners().size());
    // With maxCorners 2 only a single straight leg passes; a path that stops short of the target
    // fails whatever its corner count.
    return path.get_status() == engine::NavMeshPathStatus::PathComplete && corners >= 2 && corners <= maxCorners;
}

bool ActorMovePlanner::IsVisibleFromShooter(const engine::Vector3& viewer, const ActorMovePoint& point) {
    const engine::Vector3 target = point.get_Position() + engine::Vector3(0.0f, kTargetHeight, 0.0f);
    const engine::Vector3 eye = viewer + engine::Vector3(0.0f, kEyeHeight, 0.0f);
    const engine::Vector3 start = eye + (target - eye).get_normalized() * kRayStartOffset;
    const engine::Vector3 ray = target - start;
    // The mask holds just the view-blocking layer, so colliders on other layers do not hide a
    // point.
    return !engine::Physics::Raycast(start, ray, ray.get_magnitude(), 1 << kViewBlockLayer);
}

// Falls back to the world origin without a rig, and reads the rig afresh on each call, so the view
// test follows its current position.
engine::Vector3 ActorMovePlanner::ShooterPosition() {
    const ShooterRig* rig = ShooterRig::get_Instance();
    return rig != nullptr ? rig->get_transform()->get_position() : engine::Vector3::zero;
}

bool ActorMovePlanner::IsOutsideLookLimits(const ActorMovePoint& point) {
    const ShooterRig* rig = ShooterRig::get_Instance();
    return rig != nullptr && !rig->IsWithinYawLimits(point.get_AimPosition());
}

}  // namespace game
