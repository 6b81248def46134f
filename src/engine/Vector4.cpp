/*
 * Implements the four-component operations that need a square root, formatting or helpers from
 * Mathf. Lengths and distances include w, and the instance forms of normalization go through the
 * one static function, so the zero threshold is applied in a single place.
 */
#include "engine/Vector4.h"

#include <cmath>
#include <ostream>

#include "engine/Exceptions.h"
#include "engine/Mathf.h"
#include "engine/NumberFormat.h"

namespace engine {

float& Vector4::operator[](int index) {
    switch (index) {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        case 3: return w;
        default: throw IndexOutOfRangeException("Invalid Vector4 index " + std::to_string(index) + ".");
    }
}

// Borrows the non-const overload for its range check and only reads through the cast.
float Vector4::operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }

float Vector4::get_magnitude() const { return std::sqrt(get_sqrMagnitude()); }

Vector4 Vector4::get_normalized() const { return Normalize(*this); }

void Vector4::Normalize() { *this = Normalize(*this); }

std::string Vector4::ToString() const { return ToString("F1"); }

std::string Vector4::ToString(std::string_view format) const {
    return "(" + FormatNumber(x, format) + ", " + FormatNumber(y, format) + ", " + FormatNumber(z, format) + ", " +
           FormatNumber(w, format) + ")";
}

Vector4 Vector4::Normalize(const Vector4& v) {
    const float length = v.get_magnitude();
    // A vector no longer than kEpsilon has no reliable direction, so the zero vector is returned
    // instead of a division by almost nothing.
    return length > kEpsilon ? v / length : zero;
}

float Vector4::Distance(const Vector4& a, const Vector4& b) { return (a - b).get_magnitude(); }

Vector4 Vector4::Project(const Vector4& a, const Vector4& b) {
    const float squared = Dot(b, b);
    if (squared < Mathf::Epsilon) return zero;
    // The squared length in the divisor makes the length of b irrelevant; the earlier test keeps a
    // near-zero b out of the division.
    return b * (Dot(a, b) / squared);
}

Vector4 Vector4::Min(const Vector4& a, const Vector4& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
}

Vector4 Vector4::Max(const Vector4& a, const Vector4& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
}

Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
    const Vector4 toTarget = target - current;
    const float squared = toTarget.get_sqrMagnitude();
    // Landing exactly on the target avoids overshoot and rounding jitter. Testing for zero
    // distance first protects the division below when the delta is negative, which moves away from
    // the target.
    if (squared == 0.0f || (maxDistanceDelta >= 0.0f && squared <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / std::sqrt(squared) * maxDistanceDelta;
}

std::ostream& operator<<(std::ostream& out, const Vector4& v) {
    return out << '(' << FormatNumber(v.x, "G9") << ", " << FormatNumber(v.y, "G9") << ", "
               << FormatNumber(v.z, "G9") << ", " << FormatNumber(v.w, "G9") << ')';
}

}  // namespace engine
