#pragma once

#include <iosfwd>
#include <limits>
#include <string>
#include <string_view>

#include "engine/Vector2.h"

namespace engine {

// A 3D vector or point of 32-bit floats, in the left-handed frame: x right, y up, z forward.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    // Lengths at or below this normalize to zero; equality compares squared distance with its square.
    static constexpr float kEpsilon = 1e-5f;
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    // construction; converts implicitly from and to Vector2 (z taken as 0 / dropped)
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y) {}  // NOLINT(google-explicit-constructor)
    constexpr operator Vector2() const { return {x, y}; }   // NOLINT(google-explicit-constructor)

    // constants
    static const Vector3 zero, one, up, down, left, right, forward, back, positiveInfinity, negativeInfinity;

    // components; an index outside 0..2 throws IndexOutOfRangeException
    [[nodiscard]] float& operator[](int index);
    [[nodiscard]] float operator[](int index) const;
    void Set(float newX, float newY, float newZ) { x = newX; y = newY; z = newZ; }

    // properties
    [[nodiscard]] float get_magnitude() const;
    [[nodiscard]] constexpr float get_sqrMagnitude() const { return x * x + y * y + z * z; }
    [[nodiscard]] Vector3 get_normalized() const;
    void Normalize();
    void Scale(const Vector3& scale) { x *= scale.x; y *= scale.y; z *= scale.z; }

    // "(1.0, 2.0, 3.0)"; the format overload takes a numeric format such as "F3"
    [[nodiscard]] std::string ToString() const;
    [[nodiscard]] std::string ToString(std::string_view format) const;

    // products and measures
    [[nodiscard]] static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    [[nodiscard]] static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    [[nodiscard]] static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    [[nodiscard]] static float Magnitude(const Vector3& v) { return v.get_magnitude(); }
    [[nodiscard]] static constexpr float SqrMagnitude(const Vector3& v) { return v.get_sqrMagnitude(); }
    [[nodiscard]] static Vector3 Normalize(const Vector3& v);
    [[nodiscard]] static float Distance(const Vector3& a, const Vector3& b);
    // Degrees in [0, 180]; 0 when either vector is (nearly) zero.
    [[nodiscard]] static float Angle(const Vector3& from, const Vector3& to);
    // Angle() signed by the side of `axis` that Cross(from, to) lies on.
    [[nodiscard]] static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    // Component by component (inline: mesh bounds walk every vertex through them).
    [[nodiscard]] static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    [[nodiscard]] static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    [[nodiscard]] static Vector3 ClampMagnitude(const Vector3& vector, float maxLength);

    // projection
    [[nodiscard]] static Vector3 Project(const Vector3& vector, const Vector3& onNormal);
    [[nodiscard]] static Vector3 ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal);
    [[nodiscard]] static Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal);

    // interpolation and motion
    [[nodiscard]] static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);  // t clamped to [0, 1]
    [[nodiscard]] static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Interpolates direction along the great circle and length linearly.
    [[nodiscard]] static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);  // t clamped to [0, 1]
    [[nodiscard]] static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
    [[nodiscard]] static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    // Turns the direction by at most maxRadiansDelta (negative turns away, at most to the opposite
    // direction) and moves the length by at most maxMagnitudeDelta.
    [[nodiscard]] static Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                                               float maxMagnitudeDelta);
    // Critically damped spring towards target; see Mathf::SmoothDamp. Pass maxSpeed = Mathf::Infinity
    // for no limit.
    [[nodiscard]] static Vector3 SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity,
                                            float smoothTime, float maxSpeed, float deltaTime);
    // Over this frame's Time::get_deltaTime(); a negative maxSpeed means no limit.
    [[nodiscard]] static Vector3 SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity,
                                            float smoothTime, float maxSpeed = -1.0f);

    // arithmetic
    friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(const Vector3& a, float d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator*(float d, const Vector3& a) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator/(const Vector3& a, float d) { return {a.x / d, a.y / d, a.z / d}; }
    constexpr Vector3& operator+=(const Vector3& b) { return *this = *this + b; }
    constexpr Vector3& operator-=(const Vector3& b) { return *this = *this - b; }
    constexpr Vector3& operator*=(float d) { return *this = *this * d; }
    constexpr Vector3& operator/=(float d) { return *this = *this / d; }

    // Approximate: true when the squared distance is below kEpsilon squared (1e-10).
    friend constexpr bool operator==(const Vector3& a, const Vector3& b) {
        return (a - b).get_sqrMagnitude() < kEpsilon * kEpsilon;
    }
};

inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 Vector3::positiveInfinity{std::numeric_limits<float>::infinity(),
                                                   std::numeric_limits<float>::infinity(),
                                                   std::numeric_limits<float>::infinity()};
inline constexpr Vector3 Vector3::negativeInfinity{-std::numeric_limits<float>::infinity(),
                                                   -std::numeric_limits<float>::infinity(),
                                                   -std::numeric_limits<float>::infinity()};

// Full precision, for test failure messages and debugging.
std::ostream& operator<<(std::ostream& out, const Vector3& v);

}  // namespace engine
