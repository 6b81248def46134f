/*
 * Bends a motion path's run into a quadratic or cubic Bézier curve. The control points are drawn
 * once as a run begins and then kept, so the curve holds its shape while PointAt is asked for one
 * point after another. Both steps read the run's own ends, so a backward run bends relative to its
 * own direction.
 */
#include "presentation/MotionPathCurve.h"

#include "engine/Random.h"
#include "engine/TypeRegistry.h"

namespace game {

using engine::Vector2;

const bool MotionPathCurve::registered = [] {
    engine::TypeRegistry::Register<ControlRange>("MotionPathCurveControlRange")
        .Field("position", &ControlRange::position)
        .Field("offset", &ControlRange::offset);
    engine::TypeRegistry::Register<MotionPathCurve, MotionPath>("MotionPathCurve")
        .Field("curveKind", &MotionPathCurve::curveKind)
        .Field("sideMode", &MotionPathCurve::sideMode)
        .Field("firstRange", &MotionPathCurve::firstRange)
        .Field("secondRange", &MotionPathCurve::secondRange);
    return true;
}();

void MotionPathCurve::OnRunBegins() {
    float side = sideMode == kRight ? -1.0f : 1.0f;
    if (sideMode == kRandomSide) side = engine::Random::Range(0, 2) == 0 ? 1.0f : -1.0f;
    firstControl = DrawControl(firstRange, side);
    // A quadratic run makes no second draw; copying the first point keeps the getter from handing
    // out one from an earlier run.
    secondControl = curveKind == kCubic ? DrawControl(secondRange, side) : firstControl;
}

// For a run from (0, 0) to (100, 0), along 0.3 and offset 0.5 give (30, 50) with side 1 and (30,
// -50) with side -1.
Vector2 MotionPathCurve::DrawControl(const ControlRange& range, float side) const {
    const float along = engine::Random::Range(range.position.x, range.position.y);
    const float offset = engine::Random::Range(range.offset.x, range.offset.y);
    const Vector2 start = RunStart();
    const Vector2 line = RunEnd() - start;
    // The left normal of the line, as long as the line.
    const Vector2 normal(-line.y, line.x);
    return start + line * along + normal * (offset * side);
}

Vector2 MotionPathCurve::PointAt(float p) const {
    const Vector2 start = RunStart();
    const Vector2 end = RunEnd();
    const float q = 1.0f - p;
    if (curveKind == kCubic)
        return start * (q * q * q) + firstControl * (3.0f * q * q * p) + secondControl * (3.0f * q * p * p) +
               end * (p * p * p);
    return start * (q * q) + firstControl * (2.0f * q * p) + end * (p * p);
}

}  // namespace game
