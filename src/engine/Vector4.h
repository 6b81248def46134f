/*
 * Supplies the four-component float value type, which converts implicitly to and from the 2D and
 * 3D vectors. Widening fills the extra components with zero and narrowing drops them, so a 3D
 * function accepts a Vector4 without a cast and silently ignores w. The component arithmetic is
 * constexpr and in place, while normalization, distance and formatting are defined out of line.
 * Products, lengths and equality treat w like the other three components.
 */
#pragma once

#include <iosfwd>
#include <limits>
#include <string>
#include <string_view>

#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

// A four-component vector of 32-bit floats (homogeneous points, matrix rows and columns).
struct Vector4 {
    // The shorter constructors rely on these initialisers for the components they do not set.
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    // A length at or below this normalizes to zero, and its square is the limit in operator==.
    static constexpr float kEpsilon = 1e-5f;

    // construction; converts implicitly from and to Vector2 and Vector3 (missing components 0)
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector4(float x_, float y_) : x(x_), y(y_) {}
    // Leaves w at 0, which in homogeneous coordinates marks a direction: a translation matrix has
    // no effect on it. For a position, set w to 1 explicitly.
    constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z) {}  // NOLINT(google-explicit-constructor)
    constexpr Vector4(const Vector2& v) : x(v.x), y(v.y) {}          // NOLINT(google-explicit-constructor)
    // Drops w without dividing by it: (2, 4, 6, 2) becomes (2, 4, 6), not (1, 2, 3). Code that
    // needs the perspective divide must do it before converting.
    constexpr operator Vector3() const { return {x, y, z}; }         // NOLINT(google-explicit-constructor)
    constexpr operator Vector2() const { return {x, y}; }            // NOLINT(google-explicit-constructor)

    static const Vector4 zero, one, positiveInfinity, negativeInfinity;

    // components; an index outside 0..3 throws IndexOutOfRangeException
    [[nodiscard]] float& operator[](int index);
    // Returned by value, so elements of a const vector cannot be assigned.
    [[nodiscard]] float operator[](int index) const;
    void Set(float newX, float newY, float newZ, float newW) { x = newX; y = newY; z = newZ; w = newW; }

    // properties
    [[nodiscard]] float get_magnitude() const;
    // w counts as well: (1, 2, 2, 4) gives 1 + 4 + 4 + 16 = 25, a length of 5. Convert to Vector3
    // first to measure only the spatial part.
    [[nodiscard]] constexpr float get_sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    [[nodiscard]] Vector4 get_normalized() const;
    void Normalize();
    // Changes this vector; the static overload returns a new one instead.
    void Scale(const Vector4& scale) { x *= scale.x; y *= scale.y; z *= scale.z; w *= scale.w; }

    // "(1.0, 2.0, 3.0, 4.0)"; the format overload takes a numeric format such as "F3"
    [[nodiscard]] std::string ToString() const;
    [[nodiscard]] std::string ToString(std::string_view format) const;

    // statics
    [[nodiscard]] static constexpr float Dot(const Vector4& a, const Vector4& b) {
        // With b a plane's normal and offset and a point whose w is 1, the fourth product adds the
        // offset: (1, 2, 3, 1) and (0, 1, 0, 5) give 2 + 5 = 7.
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    [[nodiscard]] static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    [[nodiscard]] static Vector4 Normalize(const Vector4& v);
    [[nodiscard]] static float Distance(const Vector4& a, const Vector4& b);
    [[nodiscard]] static Vector4 Project(const Vector4& a, const Vector4& b);
    [[nodiscard]] static Vector4 Min(const Vector4& a, const Vector4& b);
    [[nodiscard]] static Vector4 Max(const Vector4& a, const Vector4& b);
    [[nodiscard]] static Vector4 Lerp(const Vector4& a, const Vector4& b, float t);  // t clamped to [0, 1]
    // t is used as given, so 2 goes as far beyond b as b is from a. Lerp clamps t and then calls
    // this.
    [[nodiscard]] static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    [[nodiscard]] static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);

    // arithmetic
    friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    // Negates w too, so a point with w = 1 ends up with w = -1.
    friend constexpr Vector4 operator-(const Vector4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(const Vector4& a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator*(float d, const Vector4& a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    // The divisor is not checked; dividing by 0 gives infinities, or NaN where the component is 0
    // as well. The divide also applies to w, so dividing a homogeneous point by its own w leaves w
    // at 1.
    friend constexpr Vector4 operator/(const Vector4& a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
    // The compound operators are written in terms of the binary ones and return this object, so
    // they can be chained.
    constexpr Vector4& operator+=(const Vector4& b) { return *this = *this + b; }
    constexpr Vector4& operator-=(const Vector4& b) { return *this = *this - b; }
    constexpr Vector4& operator*=(float d) { return *this = *this * d; }
    constexpr Vector4& operator/=(float d) { return *this = *this / d; }

    // Approximate: true when the squared distance is below kEpsilon squared.
    friend constexpr bool operator==(const Vector4& a, const Vector4& b) {
        // The difference in w counts towards the distance, so a point and a direction with the
        // same x, y and z compare unequal: w of 1 against 0 gives 1, far above 1e-10.
        return (a - b).get_sqrMagnitude() < kEpsilon * kEpsilon;
    }
};

// Defined outside the struct because the type is incomplete inside its own body; inline lets each
// including source share the one definition.
inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};
// All four components are infinite, w included.
inline constexpr Vector4 Vector4::positiveInfinity{
    std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
    std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
inline constexpr Vector4 Vector4::negativeInfinity{
    -std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
    -std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};

// Full precision, for test failure messages and debugging.
std::ostream& operator<<(std::ostream& out, const Vector4& v);

}  // namespace engine
