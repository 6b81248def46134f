/*
 * Supplies the two-component float value type that the wider vectors convert to and from. The
 * small operations are constexpr and defined in place, while those that are only declared here,
 * such as the magnitude, the angles and the formatting, are defined out of line. Instance methods
 * such as Set and Scale change the object, whereas the static functions and binary operators
 * return a new value. There is no shared mutable state: the named constants are constexpr.
 */
#pragma once

#include <iosfwd>
#include <limits>
#include <string>
#include <string_view>

namespace engine {

// A 2D vector or point of 32-bit floats.
struct Vector2 {
    // The default initialisers make a default-constructed vector the zero vector, never
    // uninitialised memory.
    float x = 0.0f;
    float y = 0.0f;

    // Lengths below this normalize to zero; equality compares squared distance with its square.
    static constexpr float kEpsilon = 1e-5f;
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    // construction
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    // constants
    static const Vector2 zero, one, up, down, left, right, positiveInfinity, negativeInfinity;

    // components; an index other than 0 or 1 throws IndexOutOfRangeException
    [[nodiscard]] float& operator[](int index);
    // Returns a copy, so an element of a const vector can be read through [] but not assigned.
    [[nodiscard]] float operator[](int index) const;
    void Set(float newX, float newY) { x = newX; y = newY; }

    // properties
    [[nodiscard]] float get_magnitude() const;
    // Needs no square root, so it is the cheaper choice for comparing lengths: (3, 4) gives 25, to
    // be compared with a squared limit. Components beyond about 1.8e19 overflow the square to
    // infinity.
    [[nodiscard]] constexpr float get_sqrMagnitude() const { return x * x + y * y; }
    [[nodiscard]] Vector2 get_normalized() const;
    void Normalize();
    // Works in place on this vector; the static overload with two arguments leaves both inputs
    // alone and returns the product.
    void Scale(const Vector2& scale) { x *= scale.x; y *= scale.y; }

    // "(1.0, 2.0)"; the format overload takes a numeric format such as "F3"
    [[nodiscard]] std::string ToString() const;
    [[nodiscard]] std::string ToString(std::string_view format) const;

    // statics
    [[nodiscard]] static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    [[nodiscard]] static float Distance(const Vector2& a, const Vector2& b);
    [[nodiscard]] static float Angle(const Vector2& from, const Vector2& to);  // degrees, [0, 180]
    [[nodiscard]] static float SignedAngle(const Vector2& from, const Vector2& to);  // counter-clockwise positive
    [[nodiscard]] static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
    // A t outside [0, 1] extrapolates along the same line: from x = 2 to x = 6 with t = 1.5 gives
    // 2 + 4 * 1.5 = 8. At t = 1 the result is a + (b - a), which rounding can leave slightly off
    // b.
    [[nodiscard]] static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    [[nodiscard]] static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    [[nodiscard]] static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    [[nodiscard]] static Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal);
    // A quarter turn counter-clockwise with y up, keeping the length: (3, 1) becomes (-1, 3).
    [[nodiscard]] static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    [[nodiscard]] static Vector2 ClampMagnitude(const Vector2& vector, float maxLength);
    [[nodiscard]] static Vector2 Min(const Vector2& a, const Vector2& b);
    [[nodiscard]] static Vector2 Max(const Vector2& a, const Vector2& b);
    // The velocity is a non-const reference, so the caller has to pass a variable of its own
    // rather than a temporary; the target is a copy and the caller's value stays as it was.
    [[nodiscard]] static Vector2 SmoothDamp(const Vector2& current, Vector2 target, Vector2& currentVelocity,
                                            float smoothTime, float maxSpeed, float deltaTime);
    // Over this frame's Time::get_deltaTime(); a negative maxSpeed means no limit.
    [[nodiscard]] static Vector2 SmoothDamp(const Vector2& current, Vector2 target, Vector2& currentVelocity,
                                            float smoothTime, float maxSpeed = -1.0f);

    // arithmetic; * and / by a Vector2 are component-wise
    friend constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(const Vector2& a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    // No divisor is checked: a zero component gives infinity or NaN in that component only. (6, 8)
    // / (2, 4) gives (3, 2).
    friend constexpr Vector2 operator/(const Vector2& a, const Vector2& b) { return {a.x / b.x, a.y / b.y}; }
    friend constexpr Vector2 operator*(const Vector2& a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, const Vector2& a) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator/(const Vector2& a, float d) { return {a.x / d, a.y / d}; }
    // The compound forms reuse the binary operators, so a change to the arithmetic there carries
    // over to these.
    constexpr Vector2& operator+=(const Vector2& b) { return *this = *this + b; }
    constexpr Vector2& operator-=(const Vector2& b) { return *this = *this - b; }
    constexpr Vector2& operator*=(float d) { return *this = *this * d; }
    constexpr Vector2& operator/=(float d) { return *this = *this / d; }

    // Approximate: true when the squared distance is below kEpsilon squared.
    friend constexpr bool operator==(const Vector2& a, const Vector2& b) {
        // Points 0.000005 apart give 2.5e-11, below 1e-10, and count as equal; points 0.00002
        // apart give 4e-10 and do not. Such equality is not transitive, as a chain of close points
        // can link two distant ones, so it does not suit hashing or ordered keys.
        return (a - b).get_sqrMagnitude() < kEpsilon * kEpsilon;
    }
};

// The constants are defined after the struct because a constexpr member of type Vector2 needs the
// complete type. Being inline, they can sit in a header that many sources include.
inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};
inline constexpr Vector2 Vector2::positiveInfinity{std::numeric_limits<float>::infinity(),
                                                   std::numeric_limits<float>::infinity()};
inline constexpr Vector2 Vector2::negativeInfinity{-std::numeric_limits<float>::infinity(),
                                                   -std::numeric_limits<float>::infinity()};

// Full precision, for test failure messages and debugging.
std::ostream& operator<<(std::ostream& out, const Vector2& v);

}  // namespace engine
