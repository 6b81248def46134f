/*
 * Runs a smooth curve through a list of points and moves objects along it. CloseEnds adds one
 * extra control point at each end, and Catmull evaluates the curve over the resulting array. The
 * static helpers measure a path, give a point on it or place an object there, with overloads that
 * first read the positions of transforms. For a tween, BuildMoveToPathTargets stores the control
 * points in `path`, and ApplyMoveToPathTargets evaluates them at each step. Points and control
 * points are both plain vectors, so callers must not mix them up.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Transform.h"
#include "tween/TweenValues.h"
#include "tween/Tweener.h"

namespace game {

using namespace tween_values;

namespace {

// The world positions of a transform path; false (logged) for a missing element.
template <class TransformHandle>
bool PositionsOf(const std::vector<TransformHandle>& transforms, std::vector<engine::Vector3>& points) {
    points.clear();
    points.reserve(transforms.size());
    for (const TransformHandle& handle : transforms) {
        const engine::Transform* transform = nullptr;
        // Serves raw pointers and reference handles with one body; the discarded branch is not
        // compiled for the other type, so a raw pointer needs no get().
        if constexpr (std::is_pointer_v<TransformHandle>) transform = handle;
        else transform = handle.get();
        if (transform == nullptr || !transform->IsAlive()) {
            engine::Debug::LogError("Tween path refused: a path point's transform is missing");
            // Drops the positions gathered so far, so a refused path leaves an empty list and not
            // its first part.
            points.clear();
            return false;
        }
        points.push_back(transform->get_position());
    }
    return true;
}

// A path needs two points; fewer is logged.
bool UsablePath(const std::vector<engine::Vector3>& points) {
    if (points.size() >= 2) return true;
    engine::Debug::LogError("Tween path refused: " + std::to_string(points.size()) +
                            " point(s), a path needs at least two");
    return false;
}

// What a refused path answers: its one point, else the zero vector.
engine::Vector3 RefusedAnswer(const std::vector<engine::Vector3>& points) {
    return points.size() == 1 ? points.front() : engine::Vector3::zero;
}

// Steps 2-4 of the control-point construction over c[1..n] already filled (n >= 2).
void CloseEnds(std::vector<engine::Vector3>& c) {
    const std::size_t n = c.size() - 2;
    // Mirrors the neighbour across each end point. For x values 0, 4, 6 the extra points are -4
    // and 8.
    c[0] = c[1] + (c[1] - c[2]);
    c[n + 1] = c[n] + (c[n] - c[n - 1]);
    // First and last point coincide, so the path is a loop. Borrowing the neighbours from the
    // other end gives the curve the same direction on both sides of the join and avoids a kink.
    if (c[1] == c[n]) {
        c[0] = c[n - 1];
        c[n + 1] = c[2];
    }
}

// The curve at t over at least four control points.
engine::Vector3 Catmull(const std::vector<engine::Vector3>& controlPoints, float t) {
    // Four neighbouring control points make one section, drawn between the middle two. Five give 2
    // sections: t = 0.75 scales to 1.5, so k = 1 and u = 0.5. At t = 1 the cap keeps k = 1 with u
    // = 1, which is exactly the last path point. Each section gets an equal share of t whatever
    // its length, so long sections are crossed faster.
    const int sections = static_cast<int>(controlPoints.size()) - 3;
    // Below 0 the first segment's cubic goes on, as the last one's does above 1.
    const int k = std::max(0, std::min(engine::Mathf::FloorToInt(t * static_cast<float>(sections)), sections - 1));
    const float u = t * static_cast<float>(sections) - static_cast<float>(k);
    const engine::Vector3& a = controlPoints[static_cast<std::size_t>(k)];
    const engine::Vector3& b = controlPoints[static_cast<std::size_t>(k) + 1];
    const engine::Vector3& c = controlPoints[static_cast<std::size_t>(k) + 2];
    const engine::Vector3& d = controlPoints[static_cast<std::size_t>(k) + 3];
    return 0.5f * ((-a + 3.0f * b - 3.0f * c + d) * (u * u * u) + (2.0f * a - 5.0f * b + 4.0f * c - d) * (u * u) +
                   (-a + c) * u + 2.0f * b);
}

// The curve's length through at least two points.
float Measure(const std::vector<engine::Vector3>& points) {
    std::vector<engine::Vector3> c(points.size() + 2);
    std::copy(points.begin(), points.end(), c.begin() + 1);
    CloseEnds(c);
    engine::Vector3 previous = Catmull(c, 0.0f);
    // Adds up straight chords, so the result can fall slightly below the true length. Three points
    // give 60 samples over 2 sections.
    const int samples = static_cast<int>(points.size()) * 20;
    float length = 0.0f;
    for (int i = 1; i <= samples; ++i) {
        const engine::Vector3 current = Catmull(c, static_cast<float>(i) / static_cast<float>(samples));
        length += engine::Vector3::Distance(previous, current);
        previous = current;
    }
    return length;
}

}  // namespace

// `pts` must already hold control points, extra ends included, not the bare path.
engine::Vector3 TweenPathSpline::Interpolate(float t) const { return Tweener::InterpolatePath(pts, t); }

std::vector<engine::Vector3> Tweener::BuildPathControlPoints(const std::vector<engine::Vector3>& points) {
    // A refused path keeps its one point at all three places, so the curve still answers it.
    if (!UsablePath(points)) return points.empty() ? points : std::vector<engine::Vector3>(3, points.front());
    // Two more entries than points; copying from index 1 leaves the first and last slot for
    // CloseEnds.
    std::vector<engine::Vector3> c(points.size() + 2);
    std::copy(points.begin(), points.end(), c.begin() + 1);
    CloseEnds(c);
    return c;
}

engine::Vector3 Tweener::InterpolatePath(const std::vector<engine::Vector3>& controlPoints, float t) {
    if (controlPoints.size() < 4) {
        engine::Debug::LogError("Tween path refused: " + std::to_string(controlPoints.size()) +
                                " control point(s), a curve needs at least four");
        // Answers with the middle entry. For the three equal entries that BuildPathControlPoints
        // makes of a single point, index 1 is that point.
        return controlPoints.empty() ? engine::Vector3::zero : controlPoints[(controlPoints.size() - 1) / 2];
    }
    return Catmull(controlPoints, t);
}

float Tweener::MeasurePath(const std::vector<engine::Vector3>& points) {
    return UsablePath(points) ? Measure(points) : 0.0f;
}

float Tweener::MeasurePath(const std::vector<engine::Transform*>& points) {
    std::vector<engine::Vector3> positions;
    return PositionsOf(points, positions) ? MeasurePath(positions) : 0.0f;
}

engine::Vector3 Tweener::PathPoint(const std::vector<engine::Vector3>& points, float percent) {
    // Has to come before Catmull, which reads four entries unchecked, while a single point would
    // yield just three.
    if (!UsablePath(points)) return RefusedAnswer(points);
    // The percentage is not clamped: values below 0 or above 1 continue the curve past its ends.
    return Catmull(BuildPathControlPoints(points), percent);
}

engine::Vector3 Tweener::PathPoint(const std::vector<engine::Transform*>& points, float percent) {
    std::vector<engine::Vector3> positions;
    return PositionsOf(points, positions) ? PathPoint(positions, percent) : engine::Vector3::zero;
}

void Tweener::PlaceOnPath(engine::Transform* target, const std::vector<engine::Vector3>& points, float percent) {
    // A null target or a path that is too short leaves everything where it is.
    if (target == nullptr || !UsablePath(points)) return;
    target->set_position(Catmull(BuildPathControlPoints(points), percent));
}

void Tweener::PlaceOnPath(engine::Transform* target, const std::vector<engine::Transform*>& points, float percent) {
    std::vector<engine::Vector3> positions;
    if (PositionsOf(points, positions)) PlaceOnPath(target, positions, percent);
}

void Tweener::PlaceOnPath(engine::GameObject* target, const std::vector<engine::Vector3>& points, float percent) {
    if (target != nullptr) PlaceOnPath(target->get_transform(), points, percent);
}

void Tweener::PlaceOnPath(engine::GameObject* target, const std::vector<engine::Transform*>& points, float percent) {
    if (target != nullptr) PlaceOnPath(target->get_transform(), points, percent);
}

// Accepts points, raw transform pointers or reference handles. A list of points passes whatever
// its length, so the callers check for themselves that there are enough.
bool Tweener::ReadPathPoints(const TweenTable& table, std::vector<engine::Vector3>& points) {
    const std::any* value = table.Find(TweenKey::Path);
    if (Is<std::vector<engine::Vector3>>(value)) {
        points = std::any_cast<const std::vector<engine::Vector3>&>(*value);
        return true;
    }
    if (Is<std::vector<engine::Transform*>>(value))
        return PositionsOf(std::any_cast<const std::vector<engine::Transform*>&>(*value), points);
    return PositionsOf(As<std::vector<engine::Ref<engine::Transform>>>(table, TweenKey::Path), points);
}

void Tweener::BuildMoveToPathTargets() {
    std::vector<engine::Vector3> points;
    // One point, none or a missing transform is no way to go: the tween removes itself unmoved.
    if (!ReadPathPoints(*args, points) || !UsablePath(points)) {
        Discard();
        return;
    }
    // The facing keys are read every step; a value of the wrong type stops the start here.
    if (Or<bool>(*args, TweenKey::FaceAlongPath, false))
        (void)Or<float>(*args, TweenKey::PathLookAhead, TweenDefaults::pathLookAhead);
    engine::Transform& transform = *get_transform();
    const engine::Vector3 position = transform.get_position();
    // Unless switched off, the present position becomes an extra first point, so the object glides
    // to the path and does not jump onto it.
    const bool leadIn = position != points.front() && Or<bool>(*args, TweenKey::PathLeadIn, true);
    vectorTargets.assign(points.size() + (leadIn ? 3 : 2), engine::Vector3::zero);
    // Index 0 stays free for CloseEnds, as does the last slot. Three points with a lead-in need 6
    // entries and fill 1 to 4.
    std::size_t next = 1;
    if (leadIn) vectorTargets[next++] = position;
    for (const engine::Vector3& point : points) vectorTargets[next++] = point;
    CloseEnds(vectorTargets);
    // Must follow CloseEnds, since the curve is built from the finished control points.
    path.emplace(vectorTargets);
    // The speed measures the whole control array, its end points included.
    if (args->Contains(TweenKey::Speed)) duration = Measure(vectorTargets) / As<float>(*args, TweenKey::Speed);
}

void Tweener::ApplyMoveToPathTargets() {
    engine::Transform& transform = *get_transform();
    stepStart = transform.get_position();
    const float t = ease(0.0f, 1.0f, percentage);
    // Curves such as BackOut and ElasticOut pass 1 on the way; the clamp holds the object at the
    // path's end instead of running beyond it.
    const engine::Vector3 point = path->Interpolate(engine::Mathf::Clamp(t, 0.0f, 1.0f));
    // No end snap: a curve that does not reach 1 (the default) stops short of the last point.
    if (localSpace) transform.set_localPosition(point);
    else transform.set_position(point);
    if (Or<bool>(*args, TweenKey::FaceAlongPath, false)) {
        const float ahead = Or<float>(*args, TweenKey::PathLookAhead, TweenDefaults::pathLookAhead);
        // The look-ahead is added to the progress before easing, so the point looked at follows
        // the same curve as the object. The cap stops it at the end: 0.9 plus 0.2 counts as 1.
        const float t2 = ease(0.0f, 1.0f, std::min(1.0f, percentage + ahead));
        args->Set(TweenKey::LookTarget, path->Interpolate(engine::Mathf::Clamp(t2, 0.0f, 1.0f)));
    }
    // Read after the move, in world coordinates, because HandOverToPhysics sends the body to this
    // position.
    stepEnd = transform.get_position();
    HandOverToPhysics();
}

}  // namespace game
