#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/Vector3.h"

namespace engine {

// A rotation as a unit quaternion {x, y, z, w}. Angles are in degrees; a positive angle turns
// clockwise when looking along the axis from the origin (left-handed frame, y up, z forward).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    // Two rotations are equal when their dot product exceeds 1 - kEpsilon.
    static constexpr float kEpsilon = 1e-6f;

    // construction
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quaternion identity;

    // components; an index outside 0..3 throws IndexOutOfRangeException
    [[nodiscard]] float& operator[](int index);
    [[nodiscard]] float operator[](int index) const;
    void Set(float newX, float newY, float newZ, float newW) { x = newX; y = newY; z = newZ; w = newW; }

    // properties
    // Each angle in [0, 360); Euler(get_eulerAngles()) gives this rotation back. At the poles
    // (x = ±90) the z angle is 0 and y carries the whole turn about the vertical.
    [[nodiscard]] Vector3 get_eulerAngles() const;
    void set_eulerAngles(const Vector3& angles);
    [[nodiscard]] Quaternion get_normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }

    // conversions from and to axis/angle and directions
    void ToAngleAxis(float& angle, Vector3& axis) const;

    // "(0.0, 0.0, 0.0, 1.0)"; the format overload takes a numeric format such as "F3"
    [[nodiscard]] std::string ToString() const;
    [[nodiscard]] std::string ToString(std::string_view format) const;

    // construction from angles and directions
    [[nodiscard]] static Quaternion AngleAxis(float angle, const Vector3& axis);
    // Rotates z degrees about z, then x about x, then y about y.
    [[nodiscard]] static Quaternion Euler(float x, float y, float z);
    [[nodiscard]] static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    // The shortest rotation turning fromDirection onto toDirection.
    [[nodiscard]] static Quaternion FromToRotation(const Vector3& fromDirection, const Vector3& toDirection);
    // Turns Vector3::forward onto `forward` with y as close to `upwards` as possible. A zero forward
    // gives identity; an upwards parallel to forward gives FromToRotation(forward axis, forward).
    [[nodiscard]] static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up);

    // algebra
    [[nodiscard]] static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    [[nodiscard]] static float Angle(const Quaternion& a, const Quaternion& b);  // degrees, [0, 180]
    [[nodiscard]] static Quaternion Inverse(const Quaternion& rotation);
    // A (nearly) zero quaternion normalizes to identity.
    [[nodiscard]] static Quaternion Normalize(const Quaternion& q);

    // interpolation; all take the shorter way round
    [[nodiscard]] static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped
    [[nodiscard]] static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    [[nodiscard]] static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped
    [[nodiscard]] static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns from towards to by at most maxDegreesDelta (negative turns away).
    [[nodiscard]] static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    // composition: (a * b) rotates by b first, then by a
    friend constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    constexpr Quaternion& operator*=(const Quaternion& b) { return *this = *this * b; }
    friend constexpr Vector3 operator*(const Quaternion& q, const Vector3& point) {
        const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
        const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
        const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
        const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
        return {(1.0f - (yy + zz)) * point.x + (xy - wz) * point.y + (xz + wy) * point.z,
                (xy + wz) * point.x + (1.0f - (xx + zz)) * point.y + (yz - wx) * point.z,
                (xz - wy) * point.x + (yz + wx) * point.y + (1.0f - (xx + yy)) * point.z};
    }

    // Approximate: the same rotation with the same sign, to within kEpsilon on the dot product.
    friend constexpr bool operator==(const Quaternion& a, const Quaternion& b) { return Dot(a, b) > 1.0f - kEpsilon; }
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

// Full precision, for test failure messages and debugging.
std::ostream& operator<<(std::ostream& out, const Quaternion& q);

}  // namespace engine
