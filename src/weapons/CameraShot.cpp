/*
 * Turns an ordered list of path points into keys and smoothed curves, then samples these for a
 * camera's rest pose, aim limits and speed. Setup copies each point into a key, spaces the keys by
 * distance and builds the curves; the Evaluate calls read the curves and not the points. Adding,
 * removing or moving a point therefore changes nothing that is sampled until Setup runs again. The
 * nearest-point search, the view-point rotation and the gizmo path read the live points instead.
 */
#include "weapons/CameraShot.h"

#include <algorithm>
#include <string>

#include "core/MathUtil.h"
#include "actors/ActorPathPlanner.h"
#include "engine/Gizmos.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace game {

using engine::Vector3;

const bool CameraShot::registered = [] {
    engine::TypeRegistry::Register<CameraShot, engine::MonoBehaviour>("CameraShot")
        .Field("eased", &CameraShot::eased)
        .Field("points", &CameraShot::points)
        .Field("groundOffset", &CameraShot::groundOffset);
    return true;
}();

namespace {

std::string NameOf(const NavNode* point) { return point != nullptr ? point->get_gameObject()->get_name() : "(none)"; }

// The numbering here must match the indices Evaluate samples; a curve moved in one place has to
// move in the other.
float CurveValue(const CameraShotKey& key, int curve) {
    switch (curve) {
        case 0: return key.position.x;
        case 1: return key.position.y;
        case 2: return key.position.z;
        case 3: return key.eulerAngles.x;
        case 4: return key.eulerAngles.y;
        case 5: return key.eulerAngles.z;
        case 6: return key.limits.get_left();
        case 7: return key.limits.get_right();
        case 8: return key.limits.get_up();
        case 9: return key.limits.get_down();
        // Curve 10: a key without a point gets the neutral factor 1.
        default: {
            const NavNode* point = key.point.get();
            return point != nullptr ? point->factor : 1.0f;
        }
    }
}

}  // namespace

// Searches all hits for the smallest distance, so the order in which the cast returns them does
// not matter. When nothing lies below, the position itself is raised by groundOffset.
Vector3 CameraShot::SnapToGround(const Vector3& position) const {
    const std::vector<engine::RaycastHit> hits =
        engine::Physics::RaycastAll(position, Vector3::down, kGroundProbeLength, engine::Physics::DefaultRaycastLayers);
    const engine::RaycastHit* nearest = nullptr;
    for (const engine::RaycastHit& hit : hits)
        if (nearest == nullptr || hit.get_distance() < nearest->get_distance()) nearest = &hit;
    const Vector3 ground = nearest != nullptr ? nearest->get_point() : position;
    return ground + Vector3(0.0f, groundOffset, 0.0f);
}

void CameraShot::Setup(bool flattenPitch) {
    const std::size_t n = points.size();
    // Starts from fresh keys, so nothing of an earlier build survives and the first key keeps t =
    // 0.
    keys.assign(n, CameraShotKey());
    for (std::size_t i = 0; i < n; ++i) {
        CameraShotKey& key = keys[i];
        NavNode* point = points[i].get();
        key.point = point;
        if (point == nullptr) continue;  // a point lost from the scene stands at the origin
        const engine::Transform* transform = point->get_transform();
        key.position = transform->get_position();
        key.eulerAngles = transform->get_eulerAngles();
        if (flattenPitch) key.eulerAngles.x = 0.0f;
        key.limits = point->lookLimits;
        if (point->checkObstacles) key.position = SnapToGround(key.position);
    }

    // Spacing is measured between the key positions, after any ground snap. Keys 3 and then 1
    // apart get running totals 3 and 4, hence t = 0, 0.75 and 1. With fewer than two points
    // neither loop runs, so nothing is divided by a zero total.
    float total = 0.0f;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        float distance = Vector3::Distance(keys[i + 1].position, keys[i].position);
        if (distance < kMinimumSpacing) {
            ActorPathPlanner::ReportLevelError("Camera shot: point '" + NameOf(keys[i + 1].point.get()) +
                                               "' stands on point '" + NameOf(keys[i].point.get()) +
                                               "'; they are taken as 0.001 apart");
            // Keeps the total above zero even when all points coincide, which the division below
            // relies on.
            distance = kMinimumSpacing;
        }
        total += distance;
        keys[i + 1].t = total;
    }
    for (std::size_t i = 1; i < n; ++i) keys[i].t /= total;
    length = total;

    curves.assign(kCurveCount, engine::AnimationCurve());
    std::vector<float> values(n);
    for (int curve = 0; curve < kCurveCount; ++curve) {
        for (std::size_t i = 0; i < n; ++i) values[i] = CurveValue(keys[i], curve);
        // Each angle is stored as the previous unwrapped one plus the shortest turn to the next.
        // After 170, a raw -170 becomes 190, so the camera turns 20 degrees rather than 340 back
        // the other way.
        if (curve >= 3 && curve <= 5 && n > 0) {
            values[0] = MathUtil::WrapAngle(values[0]);
            for (std::size_t i = 1; i < n; ++i) values[i] = values[i - 1] + MathUtil::DeltaAngle(values[i - 1], values[i]);
        }
        engine::AnimationCurve& built = curves[static_cast<std::size_t>(curve)];
        for (std::size_t i = 0; i < n; ++i) built.AddKey(engine::Keyframe(keys[i].t, values[i]));
        // A tangent depends on the neighbouring keys, so smoothing waits until all keys are in the
        // curve.
        for (int i = 0; i < built.get_length(); ++i) built.SmoothTangents(i, 0.0f);
    }
}

// Indexes the curves unchecked, so calling it before Setup or after Invalidate reads past an empty
// list; the rig's overload tests get_IsBuilt first.
bool CameraShot::Evaluate(float t, Vector3& position, engine::Quaternion& rotation, NavNodeLookLimits& limits,
                          float& speed) const {
    // The second argument grows with the track: 0.8 at length 10, 0.98 at length 100. Changing the
    // length through its setter alters this easing but not the curves.
    if (eased) t = MathUtil::EaseInOut(t, 1.0f - 2.0f / length);
    const auto at = [this, t](int curve) { return curves[static_cast<std::size_t>(curve)].Evaluate(t); };
    position = Vector3(at(0), at(1), at(2));
    rotation = engine::Quaternion::Euler(at(3), at(4), at(5));
    limits = NavNodeLookLimits();
    limits.set_left(at(6));
    limits.set_right(at(7));
    limits.set_up(at(8));
    limits.set_down(at(9));
    // A factor of 0.05 comes out as 0.2, so neither a tiny factor nor a dip of the smoothed curve
    // can bring the multiplier to zero or below.
    speed = std::max(kMinimumSpeed, at(10));
    return true;
}

bool CameraShot::Evaluate(float t, Vector3& position, engine::Quaternion& rotation, float& speed) const {
    NavNodeLookLimits limits;
    return Evaluate(t, position, rotation, limits, speed);
}

// Answers from the built keys, while the view-point count comes from the points; the two can
// differ after an edit until Setup runs. Invalidate leaves the keys, so stops stay available.
float CameraShot::GetStopPosition(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= keys.size()) return 0.0f;
    return keys[static_cast<std::size_t>(index)].t;
}

// Measures to the points' current transforms, not to snapped key positions. Missing points are
// skipped but keep their place in the numbering.
int CameraShot::NearestPointIndex(const Vector3& position) const {
    int best = -1;
    float bestDistance = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const NavNode* point = points[i].get();
        if (point == nullptr) continue;
        const float distance = Vector3::Distance(point->get_transform()->get_position(), position);
        if (best < 0 || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

bool CameraShot::ContainsPoint(const NavNode* point) const {
    return std::any_of(points.begin(), points.end(), [point](const engine::Ref<NavNode>& held) { return held == point; });
}

bool CameraShot::AddPoint(NavNode* point) {
    points.emplace_back(point);
    return true;
}

// Takes out the first match only; a point listed twice stays in the list once.
void CameraShot::RemovePoint(const NavNode* point) {
    const auto found = std::find_if(points.begin(), points.end(),
                                    [point](const engine::Ref<NavNode>& held) { return held == point; });
    if (found != points.end()) points.erase(found);
}

void CameraShot::RemovePointAt(int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < points.size())
        points.erase(points.begin() + index);
}

// On a shot not built, all four outputs keep the caller's values.
void CameraShot::Evaluate(float trackPosition, Vector3& restPosition, engine::Quaternion& restRotation,
                          std::shared_ptr<const RigShotLimits>& limits, float& speedMultiplier) {
    if (!get_IsBuilt()) return;
    NavNodeLookLimits pointLimits;
    Evaluate(trackPosition, restPosition, restRotation, pointLimits, speedMultiplier);
    // A new object per call, so a caller still holding the previous limits does not see them
    // change.
    auto shotLimits = std::make_shared<RigShotLimits>();
    shotLimits->maximumExtent = pointLimits.maxAngle;
    shotLimits->yawLeft = pointLimits.get_left();
    shotLimits->yawRight = pointLimits.get_right();
    shotLimits->pitchUp = pointLimits.get_up();
    shotLimits->pitchDown = pointLimits.get_down();
    limits = std::move(shotLimits);
}

void CameraShot::DrawPath(float alpha) const {
    engine::Color color = engine::Color::magenta;
    color.a = alpha;
    // The points' positions are in world space, so a matrix left by other gizmo code must not
    // apply.
    engine::Gizmos::set_matrix(engine::Matrix4x4::identity);
    engine::Gizmos::set_color(color);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const NavNode* from = points[i].get();
        const NavNode* to = points[i + 1].get();
        // A missing point leaves a gap on both of its sides, although Setup gives it a key at the
        // origin.
        if (from == nullptr || to == nullptr) continue;
        engine::Gizmos::DrawLine(from->get_transform()->get_position(), to->get_transform()->get_position());
    }
}

// Reads the live transform, so the pitch that Setup may have flattened is still in this rotation.
engine::Quaternion CameraShot::GetViewPointRotation(int index) const {
    if (index < 0 || index >= static_cast<int>(points.size())) return engine::Quaternion::identity;
    const NavNode* point = points[static_cast<std::size_t>(index)].get();
    return point != nullptr ? point->get_transform()->get_rotation() : engine::Quaternion::identity;
}

}  // namespace game
