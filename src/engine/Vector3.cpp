/*
 * Implements the 3D vector operations that need square roots, trigonometry, formatting or the
 * frame time. Slerp and RotateTowards split their inputs into length and unit direction, turn the
 * direction through the shared helper TurnDirection and then apply the new length. Inputs too
 * short to have a direction take a separate path before any division. Nothing is stored between
 * calls; the damped motion keeps its state in the velocity variable that the caller passes in.
 */
#include "engine/Vector3.h"

#include <cmath>
#include <ostream>

#include "engine/Exceptions.h"
#include "engine/Mathf.h"
#include "engine/NumberFormat.h"
#include "engine/Time.h"

namespace engine {
namespace {

// Some unit vector perpendicular to the unit vector `direction`.
Vector3 AnyPerpendicular(const Vector3& direction) {
    // The cross product vanishes when direction lies along the x axis, hence the second try with
    // up. For direction (1, 0, 0) the first result is zero and the second is (0, 0, 1).
    Vector3 axis = Vector3::Cross(direction, Vector3::right);
    // For unit inputs the squared length is the squared sine of the angle between them, so 1e-6
    // catches directions within about 0.001 radians of the x axis.
    if (axis.get_sqrMagnitude() < 1e-6f) axis = Vector3::Cross(direction, Vector3::up);
    return axis.get_normalized();
}

// The unit direction `angle` radians from unit `from` towards unit `to` along their great circle.
Vector3 TurnDirection(const Vector3& from, const Vector3& to, float angle) {
    // Rounding can push the dot product of two unit vectors slightly outside [-1, 1], so it is
    // clamped.
    const float dot = Mathf::Clamp(Vector3::Dot(from, to), -1.0f, 1.0f);
    // Removing the part of `to` that lies along `from` leaves a vector perpendicular to `from`, in
    // the plane of both, pointing towards `to`.
    Vector3 tangent = to - from * dot;
    if (tangent.get_sqrMagnitude() < 1e-12f) {
        // Same or opposite directions: any great circle through them will do.
        if (dot > 0.0f && std::abs(angle) < 1e-6f) return from;
        // Reached for opposite directions, or for equal ones with a real turn to make; `to` does
        // not define a plane there, so one is picked.
        tangent = AnyPerpendicular(from);
    } else {
        tangent = tangent.get_normalized();
    }
    // From (1, 0, 0) with tangent (0, 1, 0), a quarter turn gives (0, 1, 0). The final
    // normalization removes rounding drift, since callers multiply the result by a length.
    return (from * std::cos(angle) + tangent * std::sin(angle)).get_normalized();
}

}  // namespace

float& Vector3::operator[](int index) {
    switch (index) {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        default: throw IndexOutOfRangeException("Invalid Vector3 index " + std::to_string(index) + ".");
    }
}

// Shares the switch and the exception with the non-const overload. The cast only serves a read, so
// it also works on the constexpr constants.
float Vector3::operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }

float Vector3::get_magnitude() const { return std::sqrt(get_sqrMagnitude()); }

Vector3 Vector3::get_normalized() const { return Normalize(*this); }

void Vector3::Normalize() { *this = Normalize(*this); }

std::string Vector3::ToString() const { return ToString("F1"); }

std::string Vector3::ToString(std::string_view format) const {
    return "(" + FormatNumber(x, format) + ", " + FormatNumber(y, format) + ", " + FormatNumber(z, format) + ")";
}

Vector3 Vector3::Normalize(const Vector3& v) {
    const float length = v.get_magnitude();
    // The test is written so that a NaN length fails it too and yields zero.
    return length > kEpsilon ? v / length : zero;
}

float Vector3::Distance(const Vector3& a, const Vector3& b) { return (a - b).get_magnitude(); }

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    // One square root of the product replaces two separate ones. A tiny denominator means no
    // usable direction, and the early return keeps it out of the division.
    const float denominator = std::sqrt(from.get_sqrMagnitude() * to.get_sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    // For (1, 0, 0) and (0, 2, 0) the ratio is 0 / 2, giving 90 degrees. The clamp keeps acos from
    // returning NaN when rounding yields something like 1.0000001.
    return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // From right to up the cross product is forward, so an axis of forward gives +90 and an axis
    // of back gives -90.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::ClampMagnitude(const Vector3& vector, float maxLength) {
    const float squared = vector.get_sqrMagnitude();
    // Also returns early for a zero vector, so the division below never sees a zero length. (3, 4,
    // 0) with a limit of 2 goes on to become (1.2, 1.6, 0).
    if (squared <= maxLength * maxLength) return vector;
    return vector / std::sqrt(squared) * maxLength;
}

Vector3 Vector3::Project(const Vector3& vector, const Vector3& onNormal) {
    const float squared = Dot(onNormal, onNormal);
    if (squared < Mathf::Epsilon) return zero;
    // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto (2,
    // 0, 0) gives 6 / 4 = 1.5 times the normal, which is (3, 0, 0).
    return onNormal * (Dot(vector, onNormal) / squared);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal) {
    const float squared = Dot(planeNormal, planeNormal);
    // A normal this short defines no plane, so nothing is removed from the vector.
    if (squared < Mathf::Epsilon) return vector;
    return vector - planeNormal * (Dot(vector, planeNormal) / squared);
}

Vector3 Vector3::Reflect(const Vector3& inDirection, const Vector3& inNormal) {
    // Expects a unit normal, since its length is not divided out. (1, -1, 0) against up has dot
    // -1, so 2 * up is added and the result is (1, 1, 0).
    return -2.0f * Dot(inNormal, inDirection) * inNormal + inDirection;
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    const float lengthA = a.get_magnitude();
    const float lengthB = b.get_magnitude();
    // Without a direction on one side there is no arc to follow, so the points are joined by a
    // straight line.
    if (lengthA <= kEpsilon || lengthB <= kEpsilon) return LerpUnclamped(a, b, t);
    const Vector3 from = a / lengthA;
    const Vector3 to = b / lengthB;
    const float angle = std::acos(Mathf::Clamp(Dot(from, to), -1.0f, 1.0f));
    // Halfway from (2, 0, 0) to (0, 4, 0) the direction is at 45 degrees and the length is 3,
    // about (2.12, 2.12, 0).
    return TurnDirection(from, to, angle * t) * Mathf::LerpUnclamped(lengthA, lengthB, t);
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 toTarget = target - current;
    const float squared = toTarget.get_sqrMagnitude();
    // The zero test comes first so that a negative delta at the target does not divide zero by
    // zero. Otherwise a negative delta moves away: from the origin towards (10, 0, 0), a delta of
    // -3 gives (-3, 0, 0).
    if (squared == 0.0f || (maxDistanceDelta >= 0.0f && squared <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / std::sqrt(squared) * maxDistanceDelta;
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    const float lengthCurrent = current.get_magnitude();
    const float lengthTarget = target.get_magnitude();
    if (lengthCurrent <= kEpsilon || lengthTarget <= kEpsilon) {
        return MoveTowards(current, target, maxMagnitudeDelta);
    }
    const Vector3 from = current / lengthCurrent;
    const Vector3 to = target / lengthTarget;
    // Lies in [0, PI], so the lower bound of the clamp below is never positive. An angle of 1
    // radian allows turns from about -2.14 to 1.
    const float angle = std::acos(Mathf::Clamp(Dot(from, to), -1.0f, 1.0f));
    // A negative delta turns away, but never past the opposite direction.
    const float turn = Mathf::Clamp(maxRadiansDelta, angle - Mathf::PI, angle);
    const float length = Mathf::MoveTowards(lengthCurrent, lengthTarget, maxMagnitudeDelta);
    return TurnDirection(from, to, turn) * length;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // Keeps the division below away from zero and negative times.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float step = omega * deltaTime;
    const float decay = 1.0f / (1.0f + step + 0.48f * step * step + 0.235f * step * step * step);
    // The parameter is overwritten below, and the overshoot test needs the real goal.
    const Vector3 originalTarget = target;
    // Capping the distance is what limits the speed: a maxSpeed of 10 with a smoothTime of 0.5
    // lets the spring act on at most 5 units.
    const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    // Must be computed before the velocity is replaced, since both the new velocity and the output
    // build on the old one.
    const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;
    // A positive dot product means the output has passed the goal as seen from the start. It then
    // stops exactly there, and clearing the velocity keeps the next call from carrying on beyond
    // it.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        currentVelocity = zero;
    }
    return output;
}

// Nine significant digits are enough to tell any two different floats apart.
std::ostream& operator<<(std::ostream& out, const Vector3& v) {
    return out << '(' << FormatNumber(v.x, "G9") << ", " << FormatNumber(v.y, "G9") << ", "
               << FormatNumber(v.z, "G9") << ')';
}

Vector3 Vector3::SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                          float maxSpeed) {
    // An infinite limit makes the allowed distance infinite, so ClampMagnitude returns the
    // difference untouched.
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed < 0.0f ? Mathf::Infinity : maxSpeed,
                      Time::get_deltaTime());
}

}  // namespace engine
