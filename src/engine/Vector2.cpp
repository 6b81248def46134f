/*
 * Two-component float vector arithmetic: indexing, length, angles, interpolation, clamping, text
 * output and damped motion. Most results are built from the squared length and the dot product,
 * with a square root taken only where a real length is needed. Near-zero lengths are tested before
 * dividing by them. Only Normalize, the mutable index operator and the velocity argument of
 * SmoothDamp let a caller's vector change.
 */
#include "engine/Vector2.h"

#include <cmath>
#include <ostream>

#include "engine/Exceptions.h"
#include "engine/Mathf.h"
#include "engine/NumberFormat.h"
#include "engine/Time.h"

namespace engine {

float& Vector2::operator[](int index) {
    switch (index) {
        case 0: return x;
        case 1: return y;
        default: throw IndexOutOfRangeException("Invalid Vector2 index " + std::to_string(index) + ".");
    }
}

// The cast only lets both overloads share one range check; the element is returned by value, so a
// const vector stays unmodified.
float Vector2::operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

float Vector2::get_magnitude() const { return std::sqrt(get_sqrMagnitude()); }

Vector2 Vector2::get_normalized() const {
    const float length = get_magnitude();
    // A vector no longer than kEpsilon has no usable direction and gives zero, so callers can't
    // count on unit length.
    return length > kEpsilon ? *this / length : zero;
}

void Vector2::Normalize() { *this = get_normalized(); }

std::string Vector2::ToString() const { return ToString("F1"); }

std::string Vector2::ToString(std::string_view format) const {
    return "(" + FormatNumber(x, format) + ", " + FormatNumber(y, format) + ")";
}

float Vector2::Distance(const Vector2& a, const Vector2& b) { return (a - b).get_magnitude(); }

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    const float denominator = std::sqrt(from.get_sqrMagnitude() * to.get_sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    // Rounding can push the cosine slightly past 1 or -1, where acos would return NaN.
    return std::acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    // The 2D cross product gives the turn direction: from (1, 0) to (0, 1) it is 1, so the angle
    // is +90.
    const float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
    return Angle(from, to) * sign;
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    const Vector2 toTarget = target - current;
    const float squared = toTarget.get_sqrMagnitude();
    // The sign test comes first because squaring would hide a negative delta, which moves away
    // from the target.
    if (squared == 0.0f || (maxDistanceDelta >= 0.0f && squared <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / std::sqrt(squared) * maxDistanceDelta;
}

Vector2 Vector2::Reflect(const Vector2& inDirection, const Vector2& inNormal) {
    // Needs a unit normal: (1, -1) against (0, 1) gives (1, 1).
    return -2.0f * Dot(inNormal, inDirection) * inNormal + inDirection;
}

Vector2 Vector2::ClampMagnitude(const Vector2& vector, float maxLength) {
    const float squared = vector.get_sqrMagnitude();
    if (squared <= maxLength * maxLength) return vector;
    return vector / std::sqrt(squared) * maxLength;
}

Vector2 Vector2::Min(const Vector2& a, const Vector2& b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }

Vector2 Vector2::Max(const Vector2& a, const Vector2& b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }

Vector2 Vector2::SmoothDamp(const Vector2& current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float step = omega * deltaTime;
    // Approximates exp(-step): smoothTime 0.5 and deltaTime 0.25 give step 1 and decay of about
    // 0.368.
    const float decay = 1.0f / (1.0f + step + 0.48f * step * step + 0.235f * step * step * step);
    const Vector2 originalTarget = target;
    const Vector2 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    // Moves the working target to match the clamped offset; the overshoot test below still needs
    // the original.
    target = current - change;
    const Vector2 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector2 output = target + (change + temp) * decay;
    // A positive dot product means the step passed the real target, so it lands there and stops.
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        currentVelocity = zero;
    }
    return output;
}

std::ostream& operator<<(std::ostream& out, const Vector2& v) {
    return out << '(' << FormatNumber(v.x, "G9") << ", " << FormatNumber(v.y, "G9") << ')';
}

Vector2 Vector2::SmoothDamp(const Vector2& current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                          float maxSpeed) {
    // A negative maxSpeed means no speed limit.
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed < 0.0f ? Mathf::Infinity : maxSpeed,
                      Time::get_deltaTime());
}

}  // namespace engine
