/*
 * Moves a 2D point along a straight line over a set time, with optional easing and a scale pulse.
 * StartForward and StartBackward choose the direction and duration, and Begin resets the clock.
 * Advance then has to be called once per frame: it adds the frame time and returns the current
 * point until the run is over. GetScale reads the same clock but does not move it.
 */
#include "presentation/MotionPath.h"

#include <cmath>

#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace game {

using engine::Mathf;
using engine::Vector2;

const bool MotionPath::registered = [] {
    engine::TypeRegistry::Register<MotionPathPoint>("MotionPathPoint")
        .Field("point", &MotionPathPoint::point)
        .Field("reference", &MotionPathPoint::reference)
        .Field("mode", &MotionPathPoint::mode);
    engine::TypeRegistry::Register<MotionPathPoints>("MotionPathPoints")
        .Field("first", &MotionPathPoints::first)
        .Field("second", &MotionPathPoints::second);
    engine::TypeRegistry::Register<MotionPath, engine::MonoBehaviour>("MotionPath")
        .Field("points", &MotionPath::points)
        .Field("forwardDuration", &MotionPath::forwardDuration)
        .Field("backwardDuration", &MotionPath::backwardDuration)
        .Field("easing", &MotionPath::easing)
        .Field("scaleRange", &MotionPath::scaleRange);
    return true;
}();

void MotionPath::StartForward() {
    forward = true;
    duration = forwardDuration;
    Begin();
}

void MotionPath::StartBackward() {
    forward = false;
    duration = backwardDuration;
    Begin();
}

void MotionPath::Begin() {
    IsMoving = true;
    elapsed = 0.0f;
    // Both points are refreshed before OnRunBegins, so the hook already works with the refreshed
    // points.
    points.first.Refresh();
    points.second.Refresh();
    OnRunBegins();
}

Vector2 MotionPath::Advance() {
    // An idle path returns the origin, which is not a place on the line, so callers need to check
    // IsMoving first.
    if (!IsMoving) return Vector2(0.0f, 0.0f);
    elapsed += engine::Time::get_deltaTime();
    // The frame that overshoots returns the exact end instead of a point beyond it: with duration
    // 1, 0.98 + 0.05 = 1.03 ends the run.
    if (elapsed <= duration) return PointAt(GetEasedProgress());
    IsMoving = false;
    return RunEnd();
}

float MotionPath::GetScale() const {
    if (!IsMoving) return 1.0f;
    const float a = scaleRange.x;
    const float b = scaleRange.y;
    if (a == b) return a;
    // Half a sine wave over the uneased progress: a range of 1 to 1.5 starts at 1, peaks at 1.5
    // halfway and is back at 1 at the end.
    return a + (b - a) * std::sin(RawProgress() * Mathf::PI);
}

void MotionPath::SetPoint(int index, float x, float y) {
    MotionPathPoint& point = index == 0 ? points.first : points.second;
    point.Fix(Vector2(x, y));
}

float MotionPath::RawProgress() const {
    // Avoids dividing by zero; a run without duration counts as complete.
    if (duration <= 0.0f) return 1.0f;
    return elapsed / duration;
}

float MotionPath::GetEasedProgress() const {
    const float x = RawProgress();
    // At x = 0.25 smooth step gives about 0.16, ease out 0.38, ease in 0.08, and any other mode
    // stays linear at 0.25.
    switch (easing) {
    case kSmoothStep:
        return x * x * (3.0f - 2.0f * x);
    case kEaseOut:
        return EaseOut(0.0f, 1.0f, x);
    case kEaseIn:
        return EaseIn(0.0f, 1.0f, x);
    default:
        return x;
    }
}

float MotionPath::SmoothStep(float from, float to, float t) { return Mathf::Lerp(from, to, t * t * (3.0f - 2.0f * t)); }

float MotionPath::EaseOut(float from, float to, float t) {
    return Mathf::Lerp(from, to, std::sin(t * Mathf::PI * 0.5f));
}

float MotionPath::EaseIn(float from, float to, float t) {
    return Mathf::Lerp(from, to, 1.0f - std::cos(t * Mathf::PI * 0.5f));
}

Vector2 MotionPath::PointAt(float p) const {
    const Vector2 start = RunStart();
    return start + (RunEnd() - start) * p;
}

}  // namespace game
