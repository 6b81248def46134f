/*
 * Provides stateless geometry, rotation, curve and interpolation helpers that build on one
 * another: the triangle functions rest on TriangleNormal and the edge projections, and the curve
 * functions on CurvePoint. Field-of-view and AngleLerp angles are in degrees, while RotationAngle
 * returns radians. Divisions by lengths, areas and ranges expect non-degenerate input, such as
 * distinct end points and triangles with an area.
 */
#include "core/GeometryMath.h"

#include <cmath>
#include <limits>

#include "core/MathUtil.h"
#include "engine/Mathf.h"

namespace game {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kDegToRad = MathUtil::kDegToRad;
constexpr float kRadToDeg = MathUtil::kRadToDeg;

Vector3 Unit(const Vector3& v) { return Vector3::Normalize(v); }

}  // namespace

// points, lines and planes

Vector3 GeometryMath::ProjectOnPlane(const Vector3& planePoint, const Vector3& normal, const Vector3& p) {
    // The dot product is the signed distance from p to the plane, which needs a unit normal to
    // come out in length units.
    return p + normal * Vector3::Dot(planePoint - p, normal);
}

Vector3 GeometryMath::NearestPointOnEdge(const Vector3& a, const Vector3& b, const Vector3& p) {
    const Vector3 edge = b - a;
    const float length = edge.get_magnitude();
    // Dividing by the length once makes this a distance along the edge, not a fraction. With a at
    // the origin, b = (4, 0, 0) and p = (6, 3, 0) it is 24 / 4 = 6, which the clamp cuts to 4, so
    // the result is b.
    float along = Vector3::Dot(p - a, edge) / length;
    if (along < 0.0f) along = 0.0f;
    if (along > length) along = length;
    return a + Unit(edge) * along;
}

Vector3 GeometryMath::NearestPointOnLine(const Vector3& a, const Vector3& b, const Vector3& p) {
    const Vector3 u = Unit(b - a);
    // No clamp here, so the result can lie beyond a or b.
    return a + u * (Vector3::Dot(p - a, u) / Vector3::Dot(u, u));
}

Vector3 GeometryMath::NearestPointOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
    const Vector3 u = Unit(b - a);
    // u has unit length, so the upper limit is the segment's length and not 1.
    const float along = Mathf::Clamp(Vector3::Dot(p - a, u) / Vector3::Dot(u, u), 0.0f, (b - a).get_magnitude());
    return a + u * along;
}

Vector3 GeometryMath::PointTowards(const Vector3& from, float distance, const Vector3& to, Vector3& direction) {
    // The direction is handed back as well; a distance greater than the gap between the points
    // overshoots to.
    direction = Unit(to - from);
    return from + direction * distance;
}

Vector3 GeometryMath::PointTowards(const Vector3& from, float distance, const Vector3& to) {
    Vector3 direction;
    return PointTowards(from, distance, to, direction);
}

float GeometryMath::SqrDistanceRatio(const Vector3& a, const Vector3& b, const Vector3& c) {
    // Stays squared to avoid two roots: c at half the distance of b gives 0.25, not 0.5.
    return (c - a).get_sqrMagnitude() / (b - a).get_sqrMagnitude();
}

// The comparison is strict, so a range of 0 rejects even equal values.
bool GeometryMath::Approximately(float a, float b, float range) { return std::fabs(a - b) < range; }

bool GeometryMath::Approximately(const Vector3& a, const Vector3& b, float range) {
    return (a - b).get_sqrMagnitude() < range * range;
}

// triangles

Vector3 GeometryMath::TriangleNormal(const Vector3& a, const Vector3& b, const Vector3& c) {
    // Normalizing both edges first makes the cross product depend on the angle at a and not on the
    // triangle's size. Swapping two corners flips the normal.
    return Unit(Vector3::Cross(Unit(b - a), Unit(c - a)));
}

float GeometryMath::TriangleArea(const Vector3& a, const Vector3& b, const Vector3& c) {
    // The normal comes from the same corner order as the cross product, so the area has no sign:
    // reversing the corners gives the same result. Corners (0, 0, 0), (4, 0, 0) and (0, 3, 0) give
    // 0.5 * 12 = 6.
    return 0.5f * Vector3::Dot(Vector3::Cross(b - a, c - b), TriangleNormal(a, b, c));
}

Vector3 GeometryMath::Barycentric(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& p) {
    const float whole = TriangleArea(a, b, c);
    // Each weight is the area opposite its corner over the whole area. Because areas carry no
    // sign, a point outside shows up as a sum above 1: in the 4 by 3 right triangle with its right
    // angle at the origin, (4, 3, 0) gives the weights 1, 1 and 1.
    return {TriangleArea(p, b, c) / whole, TriangleArea(a, p, c) / whole, TriangleArea(p, a, b) / whole};
}

bool GeometryMath::InsideBarycentric(const Vector3& w) {
    // For weights from Barycentric the sum is the deciding test; the sign tests matter for weights
    // obtained in another way.
    return w.x + w.y + w.z <= 1.0f && w.x >= 0.0f && w.y >= 0.0f && w.z >= 0.0f;
}

bool GeometryMath::InsideTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& p) {
    return InsideBarycentric(Barycentric(a, b, c, p));
}

Vector3 GeometryMath::FromBarycentric(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& w) {
    return w.x * a + w.y * b + w.z * c;
}

Vector3 GeometryMath::ClosestPointOnTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& p) {
    // The nearest point to p is also the nearest to its projection q, so the rest of the search
    // can stay in the triangle's plane.
    const Vector3 q = ProjectOnPlane(a, TriangleNormal(a, b, c), p);

    // q is inside when it lies within the angle at a and within the angle at c.
    const Vector3 u1 = Unit(b - a), u2 = Unit(c - a), u3 = Unit(b - c), u4 = Unit(a - c);
    // When q falls on a corner its direction has no length and the angle test may fail; the edge
    // search below then still finds that corner.
    const Vector3 q1 = Unit(q - a), q2 = Unit(q - c);
    const float cosA = Vector3::Dot(u1, u2);
    const float cosC = Vector3::Dot(u3, u4);
    // A larger cosine is a smaller angle: q lies between two sides when its angle to each is no
    // more than the angle between them.
    if (Vector3::Dot(u1, q1) >= cosA && Vector3::Dot(u2, q1) >= cosA && Vector3::Dot(u4, q2) >= cosC &&
        Vector3::Dot(u3, q2) >= cosC)
        return q;

    const Vector3 candidates[] = {NearestPointOnEdge(a, b, q), NearestPointOnEdge(a, c, q),
                                  NearestPointOnEdge(b, c, q)};
    Vector3 nearest = candidates[0];
    float nearestSqr = (candidates[0] - q).get_sqrMagnitude();
    for (const Vector3& candidate : candidates) {
        const float sqr = (candidate - q).get_sqrMagnitude();
        // A strict comparison keeps the earlier edge on a tie, as at a corner that two edges
        // share.
        if (sqr < nearestSqr) {
            nearest = candidate;
            nearestSqr = sqr;
        }
    }
    return nearest;
}

// intersections

bool GeometryMath::SegmentCrossesPlane(const Vector3& planePoint, const Vector3& normal, const Vector3& s0,
                                       const Vector3& s1, Vector3& hit) {
    const Vector3 d = Unit(s1 - s0);
    // Written before the crossing is decided, so hit is meaningful just when the result is true.
    // It is where the endless line through s0 and s1 meets the plane.
    hit = s0 + d * ((Vector3::Dot(planePoint, normal) - Vector3::Dot(s0, normal)) / Vector3::Dot(d, normal));
    const float k0 = Vector3::Dot(Unit(s0 - planePoint), normal);
    const float k1 = Vector3::Dot(Unit(s1 - planePoint), normal);
    // The ends must lie strictly on opposite sides; an end that touches the plane does not count
    // as a crossing.
    return (k0 > 0.0f && k1 < 0.0f) || (k0 < 0.0f && k1 > 0.0f);
}

bool GeometryMath::RaySphere(const Vector3& origin, const Vector3& direction, const Vector3& centre, float radius,
                             Vector3& hit) {
    // Solves |l + t * direction|² = radius² as a quadratic in t. Keeping a means the direction
    // need not have unit length. From (0, 0, -5) along (0, 0, 1) at a sphere of radius 2 around
    // the origin, b = -10, c = 21 and the discriminant is 16, so the roots are 3 and 7 and hit is
    // (0, 0, -3).
    const Vector3 l = origin - centre;
    const float a = Vector3::Dot(direction, direction);
    const float b = 2.0f * Vector3::Dot(direction, l);
    const float c = Vector3::Dot(l, l) - radius * radius;
    const float discriminant = b * b - 4.0f * a * c;

    // A negative discriminant leaves this NaN, which the final test turns into a miss.
    float t = std::numeric_limits<float>::quiet_NaN();
    if (discriminant == 0.0f) {
        t = b / (-2.0f * a);  // NaN for a zero direction, which then misses
    } else if (discriminant > 0.0f) {
        const float root = std::sqrt(discriminant);
        const float t1 = (root - b) / (2.0f * a);
        const float t2 = (-b - root) / (2.0f * a);
        const float nearer = Mathf::Min(t1, t2), farther = Mathf::Max(t1, t2);
        // From inside the sphere the nearer root lies behind the origin: take the exit.
        t = nearer >= 0.0f ? nearer : farther;
    }
    // A root behind the origin is no hit of the ray, and neither is a NaN one.
    if (!(t >= 0.0f)) {
        // On a miss hit still gets a defined value, the ray's origin.
        hit = origin;
        return false;
    }
    hit = origin + direction * t;
    return true;
}

// camera field of view

float GeometryMath::VerticalFov(float horizontalFov, float width, float height) {
    // The aspect ratio scales the tangent of the half angle, not the angle itself: 90 degrees
    // across at 16:9 gives about 58.7 degrees vertically. HorizontalFov is the inverse.
    return 2.0f * std::atan(std::tan(horizontalFov * kDegToRad * 0.5f) / (width / height)) * kRadToDeg;
}

float GeometryMath::HorizontalFov(float verticalFov, float width, float height) {
    return 2.0f * std::atan(std::tan(verticalFov * kDegToRad * 0.5f) * (width / height)) * kRadToDeg;
}

// quaternion parts

Quaternion GeometryMath::Conjugate(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }

float GeometryMath::QuaternionLength(const Quaternion& q) {
    return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
}

Quaternion GeometryMath::InverseNormalized(const Quaternion& q) {
    const float length = QuaternionLength(q);
    // Dividing by the length, not its square, gives a result of unit length. It equals the true
    // inverse when q is already of unit length.
    return {-q.x / length, -q.y / length, -q.z / length, q.w / length};
}

// w is the cosine of half the angle, so it must lie within -1 to 1; w = 0 means a half turn, π.
float GeometryMath::RotationAngle(const Quaternion& q) { return 2.0f * std::acos(q.w); }

Vector3 GeometryMath::RotationAxis(const Quaternion& q) {
    // For w = ±1 the sine is 0 and the division gives NaN, which normalizes to zero.
    return Unit(Vector3(q.x, q.y, q.z) / std::sin(std::acos(q.w)));
}

// Normalizing first keeps a quaternion of another length from distorting the rotated axis.
Vector3 GeometryMath::ForwardOf(const Quaternion& q) { return Quaternion::Normalize(q) * Vector3::forward; }

Vector3 GeometryMath::RightOf(const Quaternion& q) { return Quaternion::Normalize(q) * Vector3::right; }

Vector3 GeometryMath::UpOf(const Quaternion& q) { return Quaternion::Normalize(q) * Vector3::up; }

// curves

Vector3 GeometryMath::QuadraticBezier(const Vector3& p0, const Vector3& k, const Vector3& p2, float t) {
    // De Casteljau's construction: interpolate along both legs, then between the two results.
    const Vector3 first = LerpUnclamped(p0, k, t);
    const Vector3 second = LerpUnclamped(k, p2, t);
    return LerpUnclamped(first, second, t);
}

Vector3 GeometryMath::CurvePoint(const Vector3& p0, const Vector3& p1, const Vector3& p2, float t) {
    // Chooses the control point so that the curve passes through p1 at t = 0.5, where a quadratic
    // Bezier has the weights 0.25, 0.5 and 0.25. For heights 0, 1 and 0 the control height is 2,
    // and 0.5 * 2 = 1.
    const Vector3 control = 2.0f * p1 - 0.5f * (p0 + p2);
    return QuadraticBezier(p0, control, p2, t);
}

Vector3 GeometryMath::CurveOffset(const Vector3& from, const Vector3& p0, const Vector3& p1, const Vector3& p2,
                                  float t) {
    return CurvePoint(p0, p1, p2, t) - from;
}

// Adds up straight chords between evenly spaced values of t, so the result does not exceed the
// true length apart from rounding and approaches it as samples grows.
float GeometryMath::CurveLength(const Vector3& p0, const Vector3& p1, const Vector3& p2, int samples) {
    if (samples < 1) return 0.0f;
    float length = 0.0f;
    Vector3 previous = CurvePoint(p0, p1, p2, 0.0f);
    for (int i = 1; i <= samples; ++i) {
        const Vector3 point = CurvePoint(p0, p1, p2, static_cast<float>(i) / static_cast<float>(samples));
        length += (point - previous).get_magnitude();
        previous = point;
    }
    return length;
}

Vector3 GeometryMath::NearestCurveSample(const Vector3& target, const Vector3& p0, const Vector3& p1,
                                         const Vector3& p2, int samples, float& t) {
    t = 0.0f;
    // Without samples the start of the curve stands in, which matches t = 0.
    if (samples < 1) return p0 - target;
    // Tracks the offset from target to the curve, not the curve point itself; adding target gives
    // the point back.
    Vector3 nearest = CurvePoint(p0, p1, p2, 0.0f) - target;
    float nearestSqr = nearest.get_sqrMagnitude();
    for (int i = 1; i <= samples; ++i) {
        const float at = static_cast<float>(i) / static_cast<float>(samples);
        const Vector3 offset = CurvePoint(p0, p1, p2, at) - target;
        const float sqr = offset.get_sqrMagnitude();
        // On equal distances the smaller t is kept.
        if (sqr < nearestSqr) {
            nearest = offset;
            nearestSqr = sqr;
            t = at;
        }
    }
    return nearest;
}

float GeometryMath::ParabolicSine(float x) {
    // An arch through the sine's zeros at 0 and π and its peak at π/2, which amounts to 4s(1 - s)
    // with s = x / π. At π/4 it gives 0.75 where the sine is about 0.707.
    const Vector3 start(0.0f, 0.0f, 0.0f), peak(Mathf::PI * 0.5f, 1.0f, 0.0f), end(Mathf::PI, 0.0f, 0.0f);
    return CurvePoint(start, peak, end, x / Mathf::PI).y;
}

// scalar interpolation and easing

float GeometryMath::Lerp(float start, float end, float t) { return (1.0f - t) * start + t * end; }

Vector3 GeometryMath::LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return (1.0f - t) * a + t * b; }

Vector2 GeometryMath::LerpUnclamped(const Vector2& a, const Vector2& b, float t) { return (1.0f - t) * a + t * b; }

float GeometryMath::QuadInOut(float start, float change, float t) {
    // Doubling t gives each half of the curve its own unit range. Both pieces meet at start +
    // change / 2 when v is 1, and the second reaches start + change when v is 2.
    const float v = 2.0f * Mathf::Clamp01(t);
    if (v < 1.0f) return start + change * 0.5f * v * v;
    const float u = v - 1.0f;
    return start - change * 0.5f * (u * (u - 2.0f) - 1.0f);
}

float GeometryMath::SpringLerp(float start, float end, float t) {
    const float v = Mathf::Clamp01(t);
    // The sine term fades out through the power of 1 - v and the last factor falls to 1, so v = 1
    // ends on end. In between, the curve can overshoot it.
    const float eased = (std::sin(Mathf::PI * v * (0.2f + 2.5f * v * v * v)) * std::pow(1.0f - v, 2.2f) + v) *
                        (1.0f + 1.2f * (1.0f - v));
    return start + (end - start) * eased;
}

float GeometryMath::SmoothStep(float x, float min, float max) {
    // min and max must differ, since their distance is the divisor.
    const float v = (Mathf::Clamp(x, min, max) - min) / (max - min);
    return 3.0f * v * v - 2.0f * v * v * v;
}

float GeometryMath::Bounce(float x) {
    // 6.28 rather than 2π: the curve's shape depends on it.
    return std::fabs(std::sin(6.28f * (x + 1.0f) * (x + 1.0f)) * (1.0f - x));
}

float GeometryMath::AngleLerp(float start, float end, float t) {
    const float d = end - start;
    // Takes the short way round for angles from 0 to 360. From 350 to 10 the path is 20 degrees,
    // so t = 0.5 gives 360; the result is not wrapped back, and t = 1 gives 370.
    if (d < -180.0f) return start + ((360.0f - start) + end) * t;  // up through 360
    // From 10 to 350 the path is 20 degrees downwards: t = 0.5 gives 0 and t = 1 gives -10.
    if (d > 180.0f) return start - ((360.0f - end) + start) * t;   // down through 0
    return start + d * t;
}

// cyclic indices

int GeometryMath::NextIndexWrap(int i, int count) { return i + 1 < count ? i + 1 : i + 1 - count; }

// count is subtracted at most once, so an index within the range and a step from 0 to count stay
// in range: index 3 of 5 with step 4 gives 7 - 5 = 2.
int GeometryMath::StepIndexWrap(int i, int count, int step) { return i + step < count ? i + step : i + step - count; }

}  // namespace game
