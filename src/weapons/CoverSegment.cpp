/*
 * Grows a straight stretch of cover from single surface points, each a ray holding a position and
 * the facing there. The origin is the middle of the top edge, the length runs along the tangent
 * and the height goes straight down. TryAdd and TryMerge test facing and plane first and then
 * widen the segment through Add, which itself tests nothing.
 */
#include "weapons/CoverSegment.h"

#include <algorithm>
#include <cmath>

#include "engine/TypeRegistry.h"

namespace game {

const bool CoverSegment::registered = [] {
    engine::TypeRegistry::Register<CoverSegment>("CoverSegment")
        .Field("origin", &CoverSegment::origin)
        .Field("normal", &CoverSegment::normal)
        .Field("length", &CoverSegment::length)
        .Field("height", &CoverSegment::height)
        .Field("pointCount", &CoverSegment::pointCount)
        .Field("marked", &CoverSegment::marked);
    return true;
}();

namespace {

const engine::Vector3 kDown{0.0f, -1.0f, 0.0f};

}  // namespace

engine::Vector3 CoverSegment::get_CentrePoint() const { return origin + kDown * (height * 0.5f); }

engine::Vector3 CoverSegment::get_StandPoint() const { return get_CentrePoint() + normal * (kStandOff * 0.5f); }

engine::Vector3 CoverSegment::get_GroundPoint() const { return origin + kDown * height + normal * (kStandOff * 0.5f); }

// The first point is taken untested, as an empty segment has no facing or plane to compare with.
bool CoverSegment::TryAdd(const engine::Ray& point) {
    if (pointCount > 0 && (!SameFacing(get_Ray(), point) || !InSamePlane(get_Ray(), point))) return false;
    Add(point);
    return true;
}

void CoverSegment::Add(const engine::Ray& point) {
    const std::int32_t before = pointCount++;
    if (before == 0) {
        origin = point.get_origin();
        normal = point.get_direction();
        return;
    }
    // The second point weighs 1/2 and the third 1/3, as in a running average; from the tenth on
    // the weight stays at 0.1, so later points still turn the normal.
    normal = engine::Vector3::Lerp(normal, point.get_direction(), std::max(0.1f, 1.0f / static_cast<float>(pointCount)));
    const float distance = engine::Vector3::Distance(origin, point.get_origin());
    const float half = length * 0.5f;
    if (distance <= half) return;
    // Keeps the far end and moves the near one out to the point. With the origin at 0, length 2
    // and a point at 3, the length becomes 4 and the origin 1, covering -1 to 3.
    length = distance + half;
    origin = point.get_origin() + (origin - point.get_origin()).get_normalized() * (length * 0.5f);
}

// An empty other succeeds without a change. Otherwise its two ends are added as points, so
// pointCount rises by 2 whatever the other's count, and its height and mark are not taken over.
bool CoverSegment::TryMerge(const CoverSegment& other) {
    if (other.pointCount == 0) return true;
    if (pointCount > 0) {
        if (!SameFacing(get_Ray(), other.get_Ray()) || !InSamePlane(get_Ray(), other.get_Ray())) return false;
        // Lengths 4 and 2 may have their stand points up to 3 apart, which is where the ends just
        // touch.
        if (engine::Vector3::Distance(get_StandPoint(), other.get_StandPoint()) > (length + other.length) * 0.5f)
            return false;
    }
    for (const engine::Ray& end : other.GetEndpoints()) Add(end);
    return true;
}

std::array<engine::Ray, 2> CoverSegment::GetEndpoints() const {
    const engine::Vector3 along = get_Tangent() * (length * 0.5f);
    return {engine::Ray(origin + along, normal), engine::Ray(origin - along, normal)};
}

// Removes the part along the ray and measures the rest, so the line counts as endless in both
// directions, behind the ray's origin too.
float CoverSegment::DistanceToLine(const engine::Ray& ray) const {
    return engine::Vector3::ProjectOnPlane(get_StandPoint() - ray.get_origin(), ray.get_direction()).get_magnitude();
}

// The height still runs down the world's y axis afterwards, so only a turn about the vertical
// carries the whole stretch along.
void CoverSegment::Rotate(const engine::Quaternion& rotation, const engine::Vector3& pivot) {
    origin = pivot + rotation * (origin - pivot);
    normal = rotation * normal;
}

bool CoverSegment::SameFacing(const engine::Ray& a, const engine::Ray& b) {
    return engine::Vector3::Dot(a.get_direction(), b.get_direction()) >= kSameFacingCosine;
}

// The offset is measured along the first ray's direction, so swapping the arguments can change the
// answer; the callers pass the segment's own ray first.
bool CoverSegment::InSamePlane(const engine::Ray& a, const engine::Ray& b) {
    return std::fabs(engine::Vector3::Dot(b.get_origin() - a.get_origin(), a.get_direction())) <= kPlaneTolerance;
}

}  // namespace game
