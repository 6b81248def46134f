#pragma once

#include <cstdint>
#include <iosfwd>
#include <limits>
#include <string>
#include <string_view>

#include "engine/Vector3.h"

namespace game {

// A position or direction on the ground plane: the x and z of a 3D vector, held as x and y.
// A plain two-float value; nothing here allocates except the text forms.
struct PlanarVector {
    float x = 0.0f;
    float y = 0.0f;

    // The squared distance below which == holds: the float one step below 1e-10.
    static constexpr float kEqualitySqrDistance = 9.99999944e-11f;
    // Magnitudes at or below this normalize to zero.
    static constexpr float kNormalizeEpsilon = 1e-5f;

    // construction
    constexpr PlanarVector() = default;
    constexpr PlanarVector(float x_, float y_) : x(x_), y(y_) {}
    // Takes v.x and v.z; v.y is dropped.
    constexpr explicit PlanarVector(const engine::Vector3& v) : x(v.x), y(v.z) {}
    [[nodiscard]] static constexpr PlanarVector FromVector3(const engine::Vector3& v) { return PlanarVector(v); }

    // constants
    static const PlanarVector Zero, Forward, Back, Left, Right, MaxValue, PositiveInfinity;

    // components; an index other than 0 or 1 throws IndexOutOfRangeException
    [[nodiscard]] float get_Item(int index) const;
    void set_Item(int index, float value);

    // length and direction
    [[nodiscard]] float get_Magnitude() const;
    [[nodiscard]] constexpr float get_SqrMagnitude() const { return x * x + y * y; }
    // A unit copy, or Zero when the magnitude is at most kNormalizeEpsilon.
    [[nodiscard]] PlanarVector get_Normalized() const;
    // In place, with the rule of get_Normalized.
    void Normalize();

    // products; Cross is a.y·b.x − a.x·b.y, the vertical component of the 3D cross product
    // of the two vectors laid in the ground plane (the negative of the usual 2D cross)
    [[nodiscard]] static constexpr float Dot(const PlanarVector& a, const PlanarVector& b) {
        return a.x * b.x + a.y * b.y;
    }
    [[nodiscard]] static constexpr float Cross(const PlanarVector& a, const PlanarVector& b) {
        return a.y * b.x - a.x * b.y;
    }
    // v projected onto the line of `onto`; Zero when onto's squared length is below the smallest
    // positive float (a denormal squared length above it is divided by).
    [[nodiscard]] static PlanarVector Project(const PlanarVector& v, const PlanarVector& onto);

    // conversion back to 3D
    [[nodiscard]] constexpr engine::Vector3 ToVector3(float height) const { return {x, height, y}; }
    [[nodiscard]] static constexpr engine::Vector3 ToVector3(const PlanarVector& p, float height) {
        return p.ToVector3(height);
    }
    // Sets target.x and target.z; target.y is kept.
    constexpr void ApplyTo(engine::Vector3& target) const {
        target.x = x;
        target.z = y;
    }
    constexpr void ApplyTo(engine::Vector3& target, float height) const { target = ToVector3(height); }

    // text: "(x, y)", each in the default float format or in the given numeric format
    // (engine::FormatNumber; an unknown format throws FormatException)
    [[nodiscard]] std::string ToString() const;
    [[nodiscard]] std::string ToString(std::string_view format) const;

    // exact identity: true for a PlanarVector with the same components, or a Vector3 whose x and
    // z are those components; NaN matches NaN. Every other type (PlanarIntVector, Vector2,
    // nullptr …) is never equal.
    [[nodiscard]] bool Equals(const PlanarVector& other) const;
    [[nodiscard]] bool Equals(const engine::Vector3& other) const;
    template <class T>
    [[nodiscard]] constexpr bool Equals(const T&) const {
        return false;
    }
    // The bits of x, exclusive-or the bits of y shifted right by 2 (sign-extending).
    [[nodiscard]] std::int32_t GetHashCode() const;

    // arithmetic
    constexpr void Add(const PlanarVector& other) {
        x += other.x;
        y += other.y;
    }
    friend constexpr PlanarVector operator+(const PlanarVector& a, const PlanarVector& b) {
        return {a.x + b.x, a.y + b.y};
    }
    friend constexpr PlanarVector operator-(const PlanarVector& a, const PlanarVector& b) {
        return {a.x - b.x, a.y - b.y};
    }
    friend constexpr PlanarVector operator-(const PlanarVector& a) { return {-a.x, -a.y}; }
    friend constexpr PlanarVector operator*(const PlanarVector& a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr PlanarVector operator*(float s, const PlanarVector& a) { return {s * a.x, s * a.y}; }
    // No check for s == 0.
    friend constexpr PlanarVector operator/(const PlanarVector& a, float s) { return {a.x / s, a.y / s}; }
    // Offsets a 3D point on the ground plane; its height is kept.
    friend constexpr engine::Vector3 operator+(const engine::Vector3& a, const PlanarVector& b) {
        return {a.x + b.x, a.y, a.z + b.y};
    }
    friend constexpr engine::Vector3 operator-(const engine::Vector3& a, const PlanarVector& b) {
        return {a.x - b.x, a.y, a.z - b.y};
    }

    // Approximate: the squared distance is below kEqualitySqrDistance. != tests the opposite
    // comparison directly, so with a NaN component both are false.
    friend constexpr bool operator==(const PlanarVector& a, const PlanarVector& b) {
        return (a - b).get_SqrMagnitude() < kEqualitySqrDistance;
    }
    friend constexpr bool operator!=(const PlanarVector& a, const PlanarVector& b) {
        return (a - b).get_SqrMagnitude() >= kEqualitySqrDistance;
    }
};

inline constexpr PlanarVector PlanarVector::Zero{0.0f, 0.0f};
inline constexpr PlanarVector PlanarVector::Forward{0.0f, 1.0f};
inline constexpr PlanarVector PlanarVector::Back{0.0f, -1.0f};
inline constexpr PlanarVector PlanarVector::Left{-1.0f, 0.0f};
inline constexpr PlanarVector PlanarVector::Right{1.0f, 0.0f};
inline constexpr PlanarVector PlanarVector::MaxValue{std::numeric_limits<float>::max(),
                                                     std::numeric_limits<float>::max()};
inline constexpr PlanarVector PlanarVector::PositiveInfinity{std::numeric_limits<float>::infinity(),
                                                             std::numeric_limits<float>::infinity()};

// Full precision, for test failure messages and debugging.
std::ostream& operator<<(std::ostream& out, const PlanarVector& v);

}  // namespace game
