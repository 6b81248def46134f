#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/Vector4.h"

namespace engine {

// An RGBA colour of floats, nominally in [0, 1] (larger values for HDR).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    // construction; converts implicitly from and to Vector4 (x, y, z, w = r, g, b, a)
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color(float r_, float g_, float b_) : r(r_), g(g_), b(b_), a(1.0f) {}
    constexpr Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}  // NOLINT(google-explicit-constructor)
    constexpr operator Vector4() const { return {r, g, b, a}; }             // NOLINT(google-explicit-constructor)

    // constants
    static const Color red, green, blue, white, black, yellow, cyan, magenta, gray, grey, clear;

    // components; an index outside 0..3 throws IndexOutOfRangeException
    [[nodiscard]] float& operator[](int index);
    [[nodiscard]] float operator[](int index) const;

    // properties
    [[nodiscard]] float get_grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }

    // "RGBA(1.000, 0.000, 0.000, 1.000)"; the format overload takes a numeric format such as "F1"
    [[nodiscard]] std::string ToString() const;
    [[nodiscard]] std::string ToString(std::string_view format) const;

    // statics
    [[nodiscard]] static Color Lerp(const Color& a, const Color& b, float t);  // t clamped to [0, 1]
    [[nodiscard]] static constexpr Color LerpUnclamped(const Color& a, const Color& b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }

    // arithmetic; * between colours is component-wise
    friend constexpr Color operator+(const Color& x, const Color& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator-(const Color& x, const Color& y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    friend constexpr Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend constexpr Color operator*(const Color& x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
    friend constexpr Color operator*(float d, const Color& x) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
    friend constexpr Color operator/(const Color& x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
    constexpr Color& operator+=(const Color& y) { return *this = *this + y; }
    constexpr Color& operator-=(const Color& y) { return *this = *this - y; }
    constexpr Color& operator*=(const Color& y) { return *this = *this * y; }
    constexpr Color& operator*=(float d) { return *this = *this * d; }
    constexpr Color& operator/=(float d) { return *this = *this / d; }

    // Approximate, with Vector4's tolerance.
    friend constexpr bool operator==(const Color& x, const Color& y) { return Vector4(x) == Vector4(y); }
};

inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

// Full precision, for test failure messages and debugging.
std::ostream& operator<<(std::ostream& out, const Color& c);

}  // namespace engine
