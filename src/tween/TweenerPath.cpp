#include <algorithm>
#include <cmath>

#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Transform.h"
#include "tween/TweenValues.h"
#include "tween/Tweener.h"

namespace game {

using namespace tween_values;

namespace {

std::vector<engine::Vector3> PositionsOf(const std::vector<engine::Transform*>& transforms) {
    std::vector<engine::Vector3> points;
    points.reserve(transforms.size());
    for (const engine::Transform* transform : transforms) {
        if (transform == nullptr || !transform->IsAlive())
            throw engine::ArgumentException("A path point's transform is missing");
        points.push_back(transform->get_position());
    }
    return points;
}

// A path value: exactly an array of points, else an array of transforms.
std::vector<engine::Vector3> PathPointsOf(const TweenTable& table) {
    const std::any* value = table.Find(TweenKey::Path);
    if (Is<std::vector<engine::Vector3>>(value)) return std::any_cast<const std::vector<engine::Vector3>&>(*value);
    return PositionsOf(As<std::vector<engine::Transform*>>(table, TweenKey::Path));
}

// Steps 2-4 of the control-point construction over c[1..n] already filled.
void CloseEnds(std::vector<engine::Vector3>& c) {
    const std::size_t n = c.size() - 2;
    c[0] = c[1] + (c[1] - c[2]);
    c[n + 1] = c[n] + (c[n] - c[n - 1]);
    if (c[1] == c[n]) {
        c[0] = c[n - 1];
        c[n + 1] = c[2];
    }
}

}  // namespace

engine::Vector3 TweenPathSpline::Interpolate(float t) const { return Tweener::InterpolatePath(pts, t); }

std::vector<engine::Vector3> Tweener::BuildPathControlPoints(const std::vector<engine::Vector3>& points) {
    if (points.size() < 2) throw engine::ArgumentException("A path needs at least two points");
    std::vector<engine::Vector3> c(points.size() + 2);
    std::copy(points.begin(), points.end(), c.begin() + 1);
    CloseEnds(c);
    return c;
}

engine::Vector3 Tweener::InterpolatePath(const std::vector<engine::Vector3>& controlPoints, float t) {
    if (controlPoints.size() < 4) throw engine::ArgumentException("A path curve needs at least four control points");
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

float Tweener::MeasurePath(const std::vector<engine::Vector3>& points) {
    const std::vector<engine::Vector3> c = BuildPathControlPoints(points);
    engine::Vector3 previous = InterpolatePath(c, 0.0f);
    const int samples = static_cast<int>(points.size()) * 20;
    float length = 0.0f;
    for (int i = 1; i <= samples; ++i) {
        const engine::Vector3 current = InterpolatePath(c, static_cast<float>(i) / static_cast<float>(samples));
        length += engine::Vector3::Distance(previous, current);
        previous = current;
    }
    return length;
}

float Tweener::MeasurePath(const std::vector<engine::Transform*>& points) { return MeasurePath(PositionsOf(points)); }

engine::Vector3 Tweener::PathPoint(const std::vector<engine::Vector3>& points, float percent) {
    return InterpolatePath(BuildPathControlPoints(points), percent);
}

engine::Vector3 Tweener::PathPoint(const std::vector<engine::Transform*>& points, float percent) {
    return PathPoint(PositionsOf(points), percent);
}

void Tweener::PlaceOnPath(engine::Transform* target, const std::vector<engine::Vector3>& points, float percent) {
    target->set_position(PathPoint(points, percent));
}

void Tweener::PlaceOnPath(engine::Transform* target, const std::vector<engine::Transform*>& points, float percent) {
    PlaceOnPath(target, PositionsOf(points), percent);
}

void Tweener::PlaceOnPath(engine::GameObject* target, const std::vector<engine::Vector3>& points, float percent) {
    PlaceOnPath(target->get_transform(), points, percent);
}

void Tweener::PlaceOnPath(engine::GameObject* target, const std::vector<engine::Transform*>& points, float percent) {
    PlaceOnPath(target->get_transform(), PositionsOf(points), percent);
}

void Tweener::BuildMoveToPathTargets() {
    const std::vector<engine::Vector3> points = PathPointsOf(*args);
    // One point (or none) is no way to go: the tween removes itself unmoved.
    if (points.size() < 2) {
        Discard();
        return;
    }
    engine::Transform& transform = *get_transform();
    const engine::Vector3 position = transform.get_position();
    const bool leadIn = position != points.front() && Or<bool>(*args, TweenKey::PathLeadIn, true);
    vectorTargets.assign(points.size() + (leadIn ? 3 : 2), engine::Vector3::zero);
    std::size_t next = 1;
    if (leadIn) vectorTargets[next++] = position;
    for (const engine::Vector3& point : points) vectorTargets[next++] = point;
    CloseEnds(vectorTargets);
    path.emplace(vectorTargets);
    if (args->Contains(TweenKey::Speed)) duration = MeasurePath(vectorTargets) / As<float>(*args, TweenKey::Speed);
}

void Tweener::ApplyMoveToPathTargets() {
    engine::Transform& transform = *get_transform();
    stepStart = transform.get_position();
    const float t = ease(0.0f, 1.0f, percentage);
    engine::Vector3 point = path->Interpolate(engine::Mathf::Clamp(t, 0.0f, 1.0f));
    // The last step lands on the last point whatever the curve gives at its end.
    if (percentage == 1.0f) point = vectorTargets[vectorTargets.size() - 2];
    if (localSpace) transform.set_localPosition(point);
    else transform.set_position(point);
    if (Or<bool>(*args, TweenKey::FaceAlongPath, false)) {
        const float ahead = Or<float>(*args, TweenKey::PathLookAhead, TweenDefaults::pathLookAhead);
        const float t2 = ease(0.0f, 1.0f, std::min(1.0f, percentage + ahead));
        args->Set(TweenKey::LookTarget, path->Interpolate(engine::Mathf::Clamp(t2, 0.0f, 1.0f)));
    }
    stepEnd = transform.get_position();
    HandOverToPhysics();
}

}  // namespace game
