/*
 * Turns physics probes around clicked ground points into cover segments and answers queries over
 * the resulting list. A scan snaps the click to the ground, casts rays at probe height, groups the
 * wall points found into fresh segments, merges those into the stored list and prunes the short
 * ones. The other authoring paths append one segment directly, and the two-click ones hold their
 * first click in a pending member until the second arrives. Stored segments are in world space, so
 * the last seen transform pose is kept and its changes are applied to the list.
 */
#include "weapons/CoverSegmentMap.h"

#include <cmath>
#include <limits>

#include "engine/Application.h"
#include "engine/Collider.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace game {
namespace {

// Probe counts its angle in radians, while AngleAxis takes degrees.
constexpr float kTwoPi = 6.2831855f;
constexpr float kRadToDeg = 57.29578f;
const engine::Vector3 kUp{0.0f, 1.0f, 0.0f};

// An all-zero quaternion is no rotation, since a real one has length 1, so it can mark that no
// pose has been recorded yet.
bool IsUnset(const engine::Quaternion& q) { return q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w == 0.0f; }

}  // namespace

// Runs during static initialisation. The last pose and the pending clicks are not listed as
// fields, so a loaded map starts without them.
const bool CoverSegmentMap::registered = [] {
    engine::TypeRegistry::Register<CoverSegmentMap, engine::MonoBehaviour>("CoverSegmentMap")
        .Field("probeHeight", &CoverSegmentMap::probeHeight)
        .Field("probeRange", &CoverSegmentMap::probeRange)
        .Field("minLength", &CoverSegmentMap::minLength)
        .Field("defaultLength", &CoverSegmentMap::defaultLength)
        .Field("groundMask", &CoverSegmentMap::groundMask)
        .Field("wallMask", &CoverSegmentMap::wallMask)
        .Field("segments", &CoverSegmentMap::segments);
    return true;
}();

// Returns copies, so changing the result leaves the map as it was. With awayOnly the flattened
// normal must lie within about 72 degrees (cosine 0.3) of the direction from position to the
// segment. Seen from the origin, a segment at (0, 0, 5) with normal (0, 0, 1) gives 1 and stays;
// with normal (0, 0, -1) it gives -1 and is dropped.
std::vector<CoverSegment> CoverSegmentMap::GetSegments(bool awayOnly, const engine::Vector3& position,
                                                       float minimumDistance) const {
    std::vector<CoverSegment> result;
    for (const CoverSegment& segment : segments) {
        const engine::Vector3 offset = segment.get_CentrePoint() - position;
        // kept only when facing away (an undefined normal faces nowhere)
        if (awayOnly &&
            !(engine::Vector3::Dot(Flatten(segment.get_Normal()), Flatten(offset.get_normalized())) > kAwayCosine))
            continue;
        // Both sides are squared, which spares a square root; a minimum of 3 rejects a squared
        // distance below 9.
        if (offset.get_sqrMagnitude() < minimumDistance * minimumDistance) continue;
        result.push_back(segment);
    }
    return result;
}

// The pointer refers into the segment list, so adding, merging or removing segments can leave it
// dangling. On equal distances the earlier segment wins, and null means none came within the
// limit.
const CoverSegment* CoverSegmentMap::FindSegmentNearRay(const engine::Ray& ray) const {
    const CoverSegment* found = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const CoverSegment& segment : segments) {
        const float distance = segment.DistanceToLine(ray);
        if (distance < kNearRayLimit && distance < best) {
            best = distance;
            found = &segment;
        }
    }
    return found;
}

// The ray starts one unit above the point, so a click lying exactly on the ground still hits it.
// With a reach of 20 from there, a point at y = 5 finds ground down to y = -14. On a miss the
// position is left untouched.
bool CoverSegmentMap::SnapToGround(engine::Vector3& position) const {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(position + kUp, -kUp, hit, kGroundProbeDistance, groundMask)) return false;
    position = hit.get_point();
    return true;
}

// Works on its own copy of position, so the caller's point is not snapped. An empty list means
// there was a wall nearby but no usable point on it; the callers treat that like no result.
std::optional<std::vector<engine::Ray>> CoverSegmentMap::Probe(int rayCount, engine::Vector3 position) const {
    if (!SnapToGround(position)) return std::nullopt;
    // One sphere test around the ground point spares the whole fan of rays when no wall is near.
    if (!engine::Physics::CheckSphere(position, probeRange, wallMask)) return std::nullopt;
    std::vector<engine::Ray> points;
    // The step is a half turn divided by rayCount, yet the loop covers the full circle: 16 gives
    // 11.25 degrees a step and about 32 rays.
    const float step = 3.14159265f / static_cast<float>(rayCount);
    float angle = 0.0f;
    do {
        angle += step;
        const engine::Vector3 direction = engine::Quaternion::AngleAxis(angle * kRadToDeg, kUp) * engine::Vector3::right;
        CastProbeRay(&points, position + engine::Vector3(0.0f, probeHeight, 0.0f), direction, probeRange);
    } while (angle < kTwoPi);
    return points;
}

void CoverSegmentMap::AddPoint(std::vector<engine::Ray>* points, const engine::RaycastHit& hit) const {
    // Shift held in an authoring view flattens the normal. Authoring here runs
    // through the bake tool, which has no input event, and no event counts as
    // Shift not held: the hit normal is kept.
    const engine::Vector3 normal = hit.get_normal();
    if (points != nullptr && IsClear(hit.get_point(), normal)) points->emplace_back(hit.get_point(), normal);
}

// RaycastAll reports a collider once per ray, so each hit is followed by casts against that same
// collider to find further surfaces behind the first, such as the next wall of one combined mesh.
void CoverSegmentMap::CastProbeRay(std::vector<engine::Ray>* points, const engine::Vector3& origin,
                                   const engine::Vector3& direction, float range) const {
    const engine::Ray ray(origin, direction);
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(ray, range, wallMask)) {
        AddPoint(points, hit);
        const engine::Collider* collider = hit.get_collider();
        if (collider == nullptr) continue;
        float remaining = range - hit.get_distance();
        engine::Vector3 previous = hit.get_point();
        // The range left shrinks with each surface: from a range of 1, a first hit at 0.3 leaves
        // 0.7, and another 0.2 further on leaves 0.5. The loop ends when the range is used up or
        // nothing more is hit.
        while (remaining > 0.0f) {
            const std::optional<engine::RaycastHit> behind = RaycastThrough(*collider, ray, remaining, previous);
            if (!behind) break;
            AddPoint(points, *behind);
            remaining -= behind->get_distance();
            previous = behind->get_point();
        }
    }
}

// With the default minimum of 0.5 this looks one unit ahead. No layer mask is passed, so the
// obstacle need not be on a wall layer.
bool CoverSegmentMap::IsClear(const engine::Vector3& point, const engine::Vector3& normal) const {
    return !engine::Physics::Raycast(point, normal, 2.0f * minLength);
}

std::optional<engine::RaycastHit> CoverSegmentMap::RaycastThrough(const engine::Collider& collider,
                                                                 const engine::Ray& ray, float distance,
                                                                 const engine::Vector3& previousPoint) {
    // Starting slightly beyond the previous point keeps the cast from reporting the same surface
    // again. The returned distance counts from this shifted start.
    const engine::Ray onward(previousPoint + ray.get_direction() * kThroughStep, ray.get_direction());
    engine::RaycastHit hit;
    if (!collider.Raycast(onward, hit, distance)) return std::nullopt;
    return hit;
}

// For example (0.6, 0.8, 0) becomes (1, 0, 0). A vector with y already 0 keeps its own length, so
// callers that need a unit vector must pass one.
engine::Vector3 CoverSegmentMap::Flatten(engine::Vector3 vector) {
    if (vector.y == 0.0f || std::isnan(vector.y)) return vector;
    vector.y = 0.0f;
    return vector.get_normalized();
}

// The first ray is taken without comparison, so a list with entries answers with one of them; an
// empty list gives a default ray. Ties go to the earlier ray.
engine::Ray CoverSegmentMap::NearestRay(const std::vector<engine::Ray>& rays, const engine::Vector3& position) {
    const engine::Ray* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const engine::Ray& ray : rays) {
        const float distance = engine::Vector3::Distance(ray.get_origin(), position);
        if (nearest == nullptr || distance < best) {
            best = distance;
            nearest = &ray;
        }
    }
    return nearest != nullptr ? *nearest : engine::Ray();
}

// Grouping happens in a separate list first, so the stored segments are compared with whole pieces
// of wall rather than with single points. A probe that finds nothing changes nothing, not even by
// pruning.
void CoverSegmentMap::Scan(engine::Vector3 position) {
    const std::optional<std::vector<engine::Ray>> rays = Probe(kProbeRays, position);
    if (!rays || rays->empty()) return;
    std::vector<CoverSegment> fresh;
    for (const engine::Ray& ray : *rays) {
        bool taken = false;
        for (CoverSegment& segment : fresh)
            if ((taken = segment.TryAdd(ray))) break;
        if (taken) continue;
        // No group accepted the point, so it starts one; an empty segment takes any first point.
        fresh.emplace_back(probeHeight);
        (void)fresh.back().TryAdd(ray);
    }
    bool merged = false;
    for (const CoverSegment& segment : fresh) {
        bool absorbed = false;
        for (CoverSegment& existing : segments)
            if ((absorbed = existing.TryMerge(segment))) break;
        if (absorbed)
            merged = true;
        else
            segments.push_back(segment);
    }
    // An existing segment that has just grown may now reach a neighbour it did not touch before,
    // so the stored list is merged with itself.
    if (merged) MergeSegments();
    // Pruning comes last, after merging had its chance to lengthen short pieces, and it covers the
    // whole list, not just this scan's segments.
    RemoveShortSegments();
}

// Feeds the points to Add rather than TryAdd, so facing and plane are not checked and all wall
// points blend into one segment. The extent they stretched is then replaced by defaultLength.
std::optional<CoverSegment> CoverSegmentMap::BuildSingleSegment(engine::Vector3 position) {
    const std::optional<std::vector<engine::Ray>> rays = Probe(kProbeRays, position);
    if (!rays || rays->empty()) return std::nullopt;
    CoverSegment segment(probeHeight);
    for (const engine::Ray& ray : *rays) segment.Add(ray);
    segment.set_Length(defaultLength);
    return segment;
}

bool CoverSegmentMap::AddSingleSegment(engine::Vector3 position) {
    std::optional<CoverSegment> segment = BuildSingleSegment(position);
    if (!segment) return false;
    segments.push_back(*segment);
    return true;
}

bool CoverSegmentMap::PlaceProbePoint(engine::Vector3 position) {
    return pendingHits && !pendingHits->empty() ? CompleteProbePair(position) : BeginProbePair(position);
}

// Replaces the pending points only after a successful probe, so a missed click does not lose an
// earlier one.
bool CoverSegmentMap::BeginProbePair(engine::Vector3 position) {
    std::optional<std::vector<engine::Ray>> rays = Probe(kProbeRays, position);
    if (!rays || rays->empty()) return false;  // no wall: the pending state stays as it was
    pendingHits = std::move(rays);
    return true;
}

bool CoverSegmentMap::CompleteProbePair(engine::Vector3 position) {
    if (!pendingHits || pendingHits->empty()) return false;
    const std::optional<std::vector<engine::Ray>> second = Probe(kProbeRays, position);
    if (!second || second->empty()) return false;  // no wall at the second click: keep the first
    std::vector<engine::Ray> all = *pendingHits;
    all.insert(all.end(), second->begin(), second->end());
    if (all.size() < 2) return false;
    std::size_t a = 0;
    std::size_t b = 1;
    // Starting below zero lets even coincident points, at distance 0, count as a pair.
    float widest = -1.0f;
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j)
            if (const float d = engine::Vector3::Distance(all[i].get_origin(), all[j].get_origin()); d > widest) {
                widest = d;
                a = i;
                b = j;
            }
    const engine::Vector3 from = all[a].get_origin();
    const engine::Vector3 to = all[b].get_origin();
    // The cross product with up gives a horizontal normal at right angles to the widest pair,
    // flipped if needed to face the second click. With from (4, 0, 0) and to (0, 0, 0) it is (0,
    // 0, 1); a click at z = -2 turns it to (0, 0, -1).
    engine::Vector3 normal = engine::Vector3::Cross((from - to).get_normalized(), kUp);
    if (engine::Vector3::Dot(position - to, normal) <= 0.0f) normal = -normal;
    // Moves the line forward to the foremost wall point, so no probed point sticks out in front of
    // the segment. If one lies 0.3 ahead of the pair's line, both ends shift by 0.3.
    float push = 0.0f;
    for (const engine::Ray& ray : all) push = std::max(push, engine::Vector3::Dot(ray.get_origin() - to, normal));
    const engine::Vector3 offset = normal * push;
    CoverSegment segment(probeHeight);
    segment.Add(engine::Ray(from + offset, normal));
    segment.Add(engine::Ray(to + offset, normal));
    segments.push_back(segment);
    pendingHits.reset();
    return true;
}

void CoverSegmentMap::PlaceManualPoint(const engine::Vector3& position) {
    if (pendingPoint) {
        segments.push_back(MakeSegmentBetween(*pendingPoint, position));
        pendingPoint.reset();
    } else {
        pendingPoint = position;
    }
}

// The first point becomes the origin, raised to probe height, and the direction to the second
// becomes the normal. For a = (0, 0, 0) and b = (0, 0, 3) that is origin (0, 0.66, 0) and normal
// (0, 0, 1). No points are added, so the length has to be set by hand.
CoverSegment CoverSegmentMap::MakeSegmentBetween(const engine::Vector3& a, const engine::Vector3& b) const {
    const engine::Vector3 lift(0.0f, probeHeight, 0.0f);
    CoverSegment segment(probeHeight, a + lift, ((b + lift) - (a + lift)).get_normalized());
    segment.set_Length(defaultLength);
    return segment;
}

// The earlier segment of a pair survives. After an erase the next one slides into slot j, so j
// must stay put: when A absorbs B, C is tested at B's old index.
void CoverSegmentMap::MergeSegments() {
    for (std::size_t i = 0; i < segments.size(); ++i) {
        std::size_t j = i + 1;
        while (j < segments.size()) {
            if (segments[i].TryMerge(segments[j]))
                segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(j));
            else
                ++j;
        }
    }
}

void CoverSegmentMap::RemoveShortSegments() {
    std::erase_if(segments, [this](const CoverSegment& segment) { return IsShorterThanMinimum(segment); });
}

// The first call just records the pose, so segments loaded with the scene are not shifted by the
// transform's whole position.
void CoverSegmentMap::SyncWithTransform() {
    const engine::Transform* transform = get_transform();
    if (transform == nullptr) return;
    if (IsUnset(lastRotation)) {
        lastPosition = transform->get_position();
        lastRotation = transform->get_rotation();
    }
    const engine::Vector3 position = transform->get_position();
    if (!(position == lastPosition)) {
        const engine::Vector3 offset = position - lastPosition;
        for (CoverSegment& segment : segments) segment.Translate(offset);
        lastPosition = position;
    }
    const engine::Quaternion rotation = transform->get_rotation();
    if (!(rotation == lastRotation)) {
        // The turn from old to new rotation in world space: going from a yaw of 30 to 75 degrees
        // yields 45. It pivots on lastPosition, which the step above has already moved to the new
        // place, so translation must come first.
        const engine::Quaternion turn = rotation * engine::Quaternion::Inverse(lastRotation);
        for (CoverSegment& segment : segments) segment.Rotate(turn, lastPosition);
        lastRotation = rotation;
    }
}

// During play the list is not updated from here, so moving the transform then leaves the segments
// where they are.
void CoverSegmentMap::Update() {
    if (!engine::Application::get_isPlaying()) SyncWithTransform();
}

}  // namespace game
