/*
 * Joins navigation mesh paths into one polyline with a running distance for each point, and turns
 * a distance back into a position and heading. Compute fills the data and GetPoseAt reads it;
 * AddPoint keeps the points and distances lists the same length. Two route helpers of the path
 * planner live here as well: one draws a random stop from each group, the other uses a computed
 * path to find a spot beside it.
 */
#include "actors/ActorPath.h"

#include <algorithm>

#include "actors/ActorPathPlanner.h"
#include "actors/Pen.h"
#include "core/MathUtil.h"
#include "engine/Random.h"
#include "engine/Transform.h"

namespace game {

// Runs leg by leg, each starting where the last one ended, with the end point as the final target.
// All results are cleared first, so an object can be computed again.
bool ActorPath::Compute(const engine::Vector3& start, const engine::Vector3& end,
                        const std::vector<engine::Vector3>* waypoints, int areaMask) {
    segments.clear();
    const bool hasWaypoints = waypoints != nullptr && !waypoints->empty();
    waypointDistances.reset();
    if (hasWaypoints) waypointDistances.emplace(waypoints->size(), 0.0f);
    length = 0.0f;
    std::vector<engine::Vector3> targets;
    if (waypoints != nullptr) targets = *waypoints;
    targets.push_back(end);
    points = {start};
    distances = {0.0f};
    engine::Vector3 current = start;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        engine::Vector3 target = targets[i];
        // This reference is good for the current pass only, since the next emplace_back may move
        // the elements.
        engine::NavMeshPath& path = segments.emplace_back();
        // The ends are moved onto the mesh only after the direct search has failed, so a leg that
        // works keeps its exact ends.
        if (!engine::NavMesh::CalculatePath(current, target, areaMask, path)) {
            engine::NavMeshHit hit;
            if (!engine::NavMesh::SamplePosition(current, hit, kEndSampleDistance, areaMask)) return false;
            current = hit.position;
            if (!engine::NavMesh::SamplePosition(target, hit, kEndSampleDistance, areaMask)) return false;
            target = hit.position;
            if (!engine::NavMesh::CalculatePath(current, target, areaMask, path)) return false;
        }
        if (path.get_status() != engine::NavMeshPathStatus::PathComplete || path.get_corners().size() < 2)
            return false;
        // A leg's first corner normally repeats the previous target; AddPoint drops it as too
        // close.
        for (const engine::Vector3& corner : path.get_corners()) AddPoint(corner);
        AddPoint(target);
        // The last target is the end point and gets no entry. The check also protects the
        // optional, which is empty without waypoints: there the only target is the last one.
        if (i + 1 < targets.size()) (*waypointDistances)[i] = distances.back();
        current = target;
    }
    return true;
}

void ActorPath::AddPoint(const engine::Vector3& point) {
    if (!points.empty()) {
        const float d = (point - points.back()).get_magnitude();
        // A skipped point adds no length, and the next one is measured from the last point kept.
        if (d < kMinPointGap) return;
        length += d;
    }
    points.push_back(point);
    distances.push_back(length);
}

std::optional<Pose> ActorPath::GetPoseAt(float distance) const {
    if (length == 0.0f || distances.empty()) return std::nullopt;
    const float d = std::clamp(distance, distances.front(), distances.back());
    for (std::size_t i = 0; i + 1 < distances.size(); ++i) {
        // Finds the first leg ending at or beyond d. With distances 0, 4 and 10, d = 7 falls in
        // the second leg at f = 0.5, its midpoint.
        if (d > distances[i + 1]) continue;
        const engine::Vector3 dir = points[i + 1] - points[i];
        const float f = MathUtil::RemapClamped(d, distances[i], distances[i + 1], 0.0f, 1.0f);
        return Pose(points[i] + dir * f, engine::Quaternion::Euler(0.0f, MathUtil::YawDegrees(dir), 0.0f));
    }
    return std::nullopt;
}

// Empty groups and null objects are passed over, so the route can have fewer stops than there are
// groups, or none.
std::optional<std::vector<engine::Vector3>> ActorPathPlanner::BuildRoute(
    const std::optional<std::vector<PointList>>& groups, float clearance) {
    if (!groups.has_value() || groups->empty()) return std::nullopt;
    std::vector<engine::Vector3> route;
    for (const PointList& group : *groups) {
        if (group.empty()) continue;
        engine::GameObject* object = group[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(group.size())))];
        if (object == nullptr) continue;
        const engine::Vector3 at = object->get_transform()->get_position();
        // A pen point is a random spot inside the pen, at the point's height.
        if (Pen* pen = object->GetComponent<Pen>())
            route.push_back(PlanarVector::ToVector3(pen->GetRandomPoint(clearance), at.y));
        else
            route.push_back(at);
    }
    return route;
}

std::optional<engine::Vector3> ActorPathPlanner::FindSideDetour(const engine::Vector3& start,
                                                                const engine::Vector3& end) {
    ActorPath path;
    if (!path.Compute(start, end, nullptr, engine::NavMesh::AllAreas)) return std::nullopt;
    // Stays within the middle half of the path: for a length of 20, between 5 and 15 from the
    // start.
    const float d = path.get_Length() * engine::Random::Range(0.25f, 0.75f);
    const std::optional<Pose> pose = path.GetPoseAt(d);
    if (!pose.has_value()) return std::nullopt;
    // A quarter turn from the path's yaw points sideways; the coin toss below picks which side.
    engine::Vector3 dir = MathUtil::DegreesToDirectionXZ(pose->rotation.get_eulerAngles().y + 90.0f);
    if (engine::Random::get_value() < 0.5f) dir = dir * -1.0f;
    engine::Vector3 target = pose->position + dir * engine::Random::Range(0.0f, 2.0f);
    engine::NavMeshHit hit;
    // If the mesh ends before the target, the detour stops at that border, so it is not placed
    // beyond it.
    if (engine::NavMesh::Raycast(pose->position, target, hit, engine::NavMesh::AllAreas)) target = hit.position;
    return target;
}

}  // namespace game
