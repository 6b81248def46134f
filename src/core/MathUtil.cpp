/*
 * Computes angles, easing curves, smoothed steps, range mappings, simple geometry, index steps and
 * text forms from the arguments alone, keeping no state; only WeightedRandomIndex draws on the
 * engine's random numbers. Angles are in degrees, with yaw 0 along +z and 90 along +x. The curved
 * easings are cut from one symmetric in-out curve. The Approach functions return the next value,
 * so a caller animates by passing each result back in as `current`.
 */
#include "core/MathUtil.h"

#include <cmath>

#include "engine/Exceptions.h"
#include "engine/Mathf.h"
#include "engine/Matrix4x4.h"
#include "engine/NumberFormat.h"
#include "engine/Random.h"

namespace game {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

// The curve's shape parameter below and above which the straight middle part vanishes or
// fills the whole curve.
constexpr float kShapeMin = 0.0001f;
constexpr float kShapeMax = 0.9999f;
// In units per second. The scalar Approach takes it when given a negative minSpeed, and the vector
// overload without a minSpeed passes it on.
constexpr float kDefaultMinSpeed = 0.002f;

// Two parabolas that meet at (0.5, 0.5) with equal slope: 0.25 gives 0.125 and 0.75 gives 0.875.
// Input outside 0..1 is held at the ends.
float QuadraticInOut(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    if (t <= 0.5f) return 2.0f * t * t;
    const float u = 1.0f - t;
    return 1.0f - 2.0f * u * u;
}

std::string Text(float value) { return engine::FormatNumber(value, "G"); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// angles and directions

float MathUtil::WrapAngle(float a) {
    // fmod keeps the sign of its first operand, hence a branch for each sign. The boundary follows
    // the input's sign: 180 becomes -180, while -180 becomes 180. For example, 190 gives fmod(370,
    // 360) - 180 = -170.
    if (a >= 0.0f) return std::fmod(a + 180.0f, 360.0f) - 180.0f;
    return std::fmod(a - 180.0f, 360.0f) + 180.0f;
}

Vector3 MathUtil::WrapEuler(const Vector3& e) { return {WrapAngle(e.x), WrapAngle(e.y), WrapAngle(e.z)}; }

float MathUtil::DeltaAngle(float a, float b) { return WrapAngle(b - a); }

float MathUtil::YawDegrees(const Vector3& v) {
    if (v == Vector3::zero) return 0.0f;
    return std::atan2(v.x, v.z) * kRadToDeg;
}

// The planar y takes the place of z, so DegreesToVector is the inverse for unit vectors: 90 gives
// (1, 0) up to rounding, and that gives 90 again.
float MathUtil::YawDegrees(const PlanarVector& v) {
    if (v == PlanarVector::Zero) return 0.0f;
    return std::atan2(v.x, v.y) * kRadToDeg;
}

float MathUtil::PitchDegrees(const Vector3& v) {
    if (v == Vector3::zero) return 0.0f;
    // Rounding can push the ratio slightly past 1, where asin would return NaN; the clamp prevents
    // it. Upward directions are positive.
    return std::asin(Mathf::Clamp(v.y / v.get_magnitude(), -1.0f, 1.0f)) * kRadToDeg;
}

float MathUtil::SignedYaw(const Quaternion& q) {
    const float y = q.get_eulerAngles().y;
    return y >= 180.0f ? y - 360.0f : y;
}

// For a unit quaternion, w is the cosine of half the angle. The result covers 0..360: w = 0 gives
// 180, and a negative w gives more than 180.
float MathUtil::RotationAngleDegrees(const Quaternion& q) {
    return 2.0f * std::acos(Mathf::Clamp(q.w, -1.0f, 1.0f)) * kRadToDeg;
}

float MathUtil::RollDegrees(const Vector3& axis, const Vector3& v) {
    if (axis.y > -0.0001f && axis.y < 0.0001f) return 0.0f;
    const Vector3 side = Vector3::Cross(axis, Vector3::up);
    // The double cross product leaves the part of world up that is perpendicular to `axis`; the
    // roll is the angle from `v` to it, signed by the side of `axis` on which their cross product
    // falls.
    const Vector3 up = Vector3::Cross(side, axis);
    const float angle = Vector3::Angle(v, up);
    return Vector3::Dot(Vector3::Cross(v, up), axis) < 0.0f ? -angle : angle;
}

PlanarVector MathUtil::DegreesToVector(float a) {
    const float r = a * kDegToRad;
    return PlanarVector(std::sin(r), std::cos(r));
}

Vector3 MathUtil::DegreesToDirectionXZ(float a) {
    const float r = a * kDegToRad;
    return {std::sin(r), 0.0f, std::cos(r)};
}

Vector3 MathUtil::ForwardOf(const Quaternion& q) { return q * Vector3::forward; }

Vector3 MathUtil::ForwardFromEuler(float x, float y, float z) { return Quaternion::Euler(x, y, z) * Vector3::forward; }

Vector3 MathUtil::RotatePoint(const Quaternion& q, const Vector3& p) {
    return engine::Matrix4x4::TRS(Vector3::zero, q, Vector3::one).MultiplyPoint3x4(p);
}

// Maps the rotated forward axis from (x, y, z) to (x, -z, y), does the same to the up axis but
// negated, and rebuilds a rotation from the two. The identity thus becomes a view along -y with
// its up along -z.
Quaternion MathUtil::ConvertAttitude(const Quaternion& q) {
    const engine::Matrix4x4 m = engine::Matrix4x4::TRS(Vector3::zero, q, Vector3::one);
    const engine::Vector4 forward = m.GetColumn(2);
    const engine::Vector4 up = m.GetColumn(1);
    return Quaternion::LookRotation(Vector3(forward.x, -forward.z, forward.y), Vector3(-up.x, up.z, -up.y));
}

float MathUtil::DistanceXZ(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// ---------------------------------------------------------------------------------------------
// easing curves

float MathUtil::EaseInOut(float t, float p) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    if (p <= kShapeMin) return QuadraticInOut(t);
    if (p >= kShapeMax) return t;
    // Two parabolic ends of length a joined by a straight line through (0.5, 0.5), matching
    // value and slope where they meet.
    const float a = (1.0f - p) * 0.5f;
    const float k = 0.5f / (a - a * a);
    if (t <= a) return k * t * t;
    if (t >= 1.0f - a) {
        const float u = 1.0f - t;
        return 1.0f - k * u * u;
    }
    return 2.0f * k * a * t + 0.5f - k * a;
}

// Uses the first half of EaseInOut, stretched to full size and turned around, so the curve starts
// at its fastest and slows into 1. EaseIn takes the same half unturned. Both expect t in 0..1.
float MathUtil::EaseOut(float t, float p) { return 1.0f - 2.0f * EaseInOut((1.0f - t) * 0.5f, p); }

float MathUtil::EaseIn(float t, float p) { return 2.0f * EaseInOut(t * 0.5f, p); }

float MathUtil::EaseInOutQuad(float t) { return QuadraticInOut(t); }

float MathUtil::EaseInQuad(float t) { return 2.0f * QuadraticInOut(t * 0.5f); }

float MathUtil::EaseOutQuad(float t) { return 1.0f - 2.0f * QuadraticInOut((1.0f - t) * 0.5f); }

float MathUtil::Ease(EasingKind kind, float t, float p) {
    switch (kind) {
        case EasingKind::Linear: return Mathf::Clamp01(t);
        case EasingKind::EaseOut: return EaseOut(t, p);
        case EasingKind::EaseIn: return EaseIn(t, p);
        // EaseInOut, and also the fallback for any other value of `kind`.
        default: return EaseInOut(t, p);
    }
}

// ---------------------------------------------------------------------------------------------
// approach steps

float MathUtil::Approach(float current, float target, float rate, float dt, float minSpeed, float maxSpeed) {
    const float m = minSpeed < 0.0f ? kDefaultMinSpeed : minSpeed;
    const float f = Mathf::Min(rate * dt, 1.0f);
    if (f == 1.0f) return target;
    const float gap = target - current;
    if (std::fabs(gap) <= m * dt) return target;
    float step = gap * f + (gap >= 0.0f ? 1.0f : -1.0f) * m * dt;
    if (maxSpeed > 0.0f && std::fabs(step) / dt > maxSpeed) step = step >= 0.0f ? maxSpeed * dt : -maxSpeed * dt;
    // The constant part can carry the step past a close target, so the result lands on it instead
    // of swinging around it.
    if (std::fabs(step) >= std::fabs(gap)) return target;
    return current + step;
}

// Unlike the scalar form, a negative minSpeed is used as given here, not replaced by the default.
Vector3 MathUtil::Approach(const Vector3& current, const Vector3& target, float rate, float dt, float minSpeed) {
    const float f = Mathf::Min(rate * dt, 1.0f);
    if (f == 1.0f) return target;
    const Vector3 gap = target - current;
    const float d = gap.get_magnitude();
    // d == 0 is tested on its own: with a negative minSpeed the test below lets it through to
    // the division by d.
    if (d == 0.0f || d <= dt * minSpeed) return target;
    const Vector3 step = gap * f + (gap / d) * minSpeed * dt;
    // Step and gap lie on one line, so comparing squared lengths is enough to detect an overshoot.
    if (step.get_sqrMagnitude() >= d * d) return target;
    return current + step;
}

Vector3 MathUtil::Approach(const Vector3& current, const Vector3& target, float rate, float dt) {
    return Approach(current, target, rate, dt, kDefaultMinSpeed);
}

float MathUtil::ApproachAngle(float current, float target, float rate, float dt, float minSpeed) {
    const float f = Mathf::Min(rate * dt, 1.0f);
    if (f == 1.0f) return target;
    // Wrapping picks the shorter way round: from 350 to 10 the difference is +20, not -340. The
    // sum returned below is not wrapped, so it may pass 360 on the way, while arrival returns
    // `target` exactly as given.
    const float d = WrapAngle(target - current);
    if (std::fabs(d) <= dt * minSpeed) return target;
    const float step = f * d + Mathf::Sign(d) * minSpeed * dt;
    if (std::fabs(step) >= std::fabs(d)) return target;
    return current + step;
}

float MathUtil::ApproachAngle(float current, float target, float rate, float dt) {
    return ApproachAngle(current, target, rate, dt, 1.0f);
}

// Each axis turns by its own shortest way, independently of the others.
Vector3 MathUtil::ApproachEuler(const Vector3& current, const Vector3& target, float rate, float dt, float minSpeed) {
    return {ApproachAngle(current.x, target.x, rate, dt, minSpeed),
            ApproachAngle(current.y, target.y, rate, dt, minSpeed),
            ApproachAngle(current.z, target.z, rate, dt, minSpeed)};
}

// ---------------------------------------------------------------------------------------------
// ranges and shaping

float MathUtil::RemapClamped(float v, float inMin, float inMax, float outMin, float outMax) {
    // An empty input range would divide by zero; it yields outMax whatever `v` is.
    if (inMax == inMin) return outMax;
    // The input range may run backwards: 7.5 in 10..0 is a quarter of the way, so it maps to 25 in
    // 0..100.
    v = inMax > inMin ? Mathf::Clamp(v, inMin, inMax) : Mathf::Clamp(v, inMax, inMin);
    return outMin + (outMax - outMin) * (v - inMin) / (inMax - inMin);
}

int MathUtil::RemapToIndex(float v, float inMin, float inMax, int first, int last) {
    // Mapping up to last + 1 gives every index, `last` included, an equal share once the fraction
    // is cut off. For 0..1 onto 0..3, 0.5 gives 2, while 1.0 gives 4 and is clamped to 3.
    const float r = RemapClamped(v, inMin, inMax, static_cast<float>(first), static_cast<float>(last + 1));
    return Mathf::Clamp(static_cast<int>(r), first, last);
}

// A maximum of `x` and `floor` with the corner rounded by a parabola over `width` on either side,
// meeting both branches in value and slope. With floor 0 and width 2, x = 0 gives 0.5. At width 0
// one of the two early returns applies to any ordinary number, so the division by w is not
// reached.
float MathUtil::SoftMax(float x, float floor, float width) {
    const float w = width < 0.0f ? 0.0f : width;
    const float d = x - floor;
    if (d <= -w) return floor;
    if (d >= w) return x;
    const float s = (d + w) / (2.0f * w);
    return floor + w * s * s;
}

// ---------------------------------------------------------------------------------------------
// geometry

Vector3 MathUtil::ClosestPointOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 e = b - a;
    const float lengthSquared = Vector3::Dot(e, e);
    // With both ends equal there is no direction to project on, and the division below would be by
    // zero.
    if (lengthSquared == 0.0f) return a;
    const float t = Vector3::Dot(p - a, e) / lengthSquared;
    if (t <= 0.0f) return a;
    if (t >= 1.0f) return b;
    return a + t * e;
}

Vector3 MathUtil::BallisticVelocity(const Vector3& from, const Vector3& to, float speed, float gravity) {
    const Vector3 d = to - from;
    const Vector3 horizontal(d.x, 0.0f, d.z);
    if (horizontal.get_sqrMagnitude() < 0.00001f) {
        float v = speed;
        // Straight up, reaching a height d.y takes v² = 2 * gravity * d.y, so a speed too low for
        // it is raised: gravity 10 and height 20 need 20. Gravity is a positive magnitude here.
        if (v * v - 2.0f * gravity * d.y < 0.0f) v = std::sqrt(2.0f * gravity * d.y);
        return {0.0f, v, 0.0f};
    }
    const float h = Mathf::Max(horizontal.get_magnitude(), 0.001f);
    const float dirX = d.x / h;
    const float dirZ = d.z / h;

    // Tangent T of the launch angle from A·T² + h·T + (A − d.y) = 0.
    float v = speed;
    float tangent;
    const float a = h * (gravity * -0.5f * h) / (speed * speed);
    // A negative discriminant means no launch angle reaches the point at this speed. A itself is
    // negative, as it is the drop due to gravity over distance h for a level launch.
    const float disc = h * h - 4.0f * a * (a - d.y);
    if (disc < 0.0f) {
        // Out of reach: the least speed that reaches the point has a single (double-root) arc.
        v = h * std::sqrt(gravity / (d.get_magnitude() - d.y));
        const float least = h * (gravity * -0.5f * h) / (v * v);
        tangent = (h * -0.5f) / least;
    } else {
        const float root = std::sqrt(disc);
        const float t1 = (root - h) * 0.5f / a;
        const float t2 = (-h - root) * 0.5f / a;
        // Of the two arcs, the flatter is taken. With h = 10, d.y = 0, speed 20 and gravity 10, A
        // is -1.25 and the tangents are about 0.127 and 7.87, so 0.127 wins.
        tangent = std::fabs(t1) < std::fabs(t2) ? t1 : t2;
    }
    const float theta = std::atan2(tangent, 1.0f);
    const float across = v * std::cos(theta);
    return {dirX * across, v * std::sin(theta), dirZ * across};
}

// Edges that touch count on one side only, so argument order matters: `a` ending at 10 overlaps
// `b` starting at 10, but not with the two swapped.
bool MathUtil::RectsOverlap(const engine::Rect& a, const engine::Rect& b) {
    return a.get_xMax() >= b.x && a.x < b.get_xMax() && a.get_yMax() >= b.y && a.y < b.get_yMax();
}

// Shifts `r` by the move that would bring the corner of `origin` to that of `target` less
// `offset`, then tests it against `target`. With origin x 5, target x 20 and offset 2, r moves by
// 13.
bool MathUtil::RectsOverlapRelative(const engine::Rect& r, const engine::Rect& origin, const engine::Rect& target,
                                    const engine::Vector2& offset) {
    const float dx = target.x - offset.x - origin.x;
    const float dy = target.y - offset.y - origin.y;
    return RectsOverlap(engine::Rect(r.x + dx, r.y + dy, r.width, r.height), target);
}

// ---------------------------------------------------------------------------------------------
// index stepping

int MathUtil::NextIndex(int i, int count) { return i + 1 < count ? i + 1 : 0; }

// Past the end it continues at `fallback` instead of 0, which allows a list whose first entries
// are visited once. The PrevIndex forms do not wrap: they stay at their lower limit.
int MathUtil::NextIndex(int i, int count, int fallback) { return i + 1 < count ? i + 1 : fallback; }

int MathUtil::PrevIndex(int i) { return i > 0 ? i - 1 : 0; }

int MathUtil::PrevIndex(int i, int /*count*/, int floor) { return i > floor ? i - 1 : floor; }

// ---------------------------------------------------------------------------------------------
// random choice

int MathUtil::WeightedRandomIndex(std::span<const float> weights) {
    if (weights.empty()) {
        throw engine::ArgumentOutOfRangeException("MathUtil::WeightedRandomIndex needs at least one weight.");
    }
    float total = 0.0f;
    for (float weight : weights) total += weight;
    const float r = engine::Random::Range(0.0f, total);
    // The running sum repeats the total's additions in the same order, so it reaches r before
    // the end; the fallback only covers NaN weights.
    float running = 0.0f;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        if (r <= running) return static_cast<int>(i);
    }
    return static_cast<int>(weights.size()) - 1;
}

// ---------------------------------------------------------------------------------------------
// text forms

std::string MathUtil::FormatBounds(const engine::Bounds& b, bool minMax) {
    // The two forms describe the same box differently: extents are half its size, so center 0 with
    // extents 1 corresponds to min -1 and max 1.
    if (minMax) {
        const Vector3 min = b.get_min();
        const Vector3 max = b.get_max();
        return "Min: " + FormatVector3(min.x, min.y, min.z) + ", Max: " + FormatVector3(max.x, max.y, max.z);
    }
    const Vector3& center = b.get_center();
    const Vector3& extents = b.get_extents();
    return "Center: " + FormatVector3(center.x, center.y, center.z) +
           ", Extents: " + FormatVector3(extents.x, extents.y, extents.z);
}

std::string MathUtil::FormatBounds(const engine::Bounds& b) { return FormatBounds(b, false); }

std::string MathUtil::FormatVector3(float x, float y, float z) {
    return "(" + Text(x) + ", " + Text(y) + ", " + Text(z) + ")";
}

std::string MathUtil::FormatVector4(float x, float y, float z, float w) {
    return "(" + Text(x) + ", " + Text(y) + ", " + Text(z) + ", " + Text(w) + ")";
}

}  // namespace game
