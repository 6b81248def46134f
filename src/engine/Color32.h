#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "engine/Color.h"

namespace engine {

// An RGBA colour of bytes.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    // construction; converts implicitly from Color (clamped to [0, 1], scaled and rounded to the
    // nearest byte) and to Color (divided by 255)
    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    Color32(const Color& c);  // NOLINT(google-explicit-constructor)
    constexpr operator Color() const {  // NOLINT(google-explicit-constructor)
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    // components; an index outside 0..3 throws IndexOutOfRangeException
    [[nodiscard]] std::uint8_t& operator[](int index);
    [[nodiscard]] std::uint8_t operator[](int index) const;

    // "RGBA(255, 0, 0, 255)"
    [[nodiscard]] std::string ToString() const;

    // Component-wise, rounding down; t clamped to [0, 1]. The unclamped form clamps each
    // component to a byte instead.
    [[nodiscard]] static Color32 Lerp(const Color32& a, const Color32& b, float t);
    [[nodiscard]] static Color32 LerpUnclamped(const Color32& a, const Color32& b, float t);

    friend constexpr bool operator==(const Color32& x, const Color32& y) = default;
};

std::ostream& operator<<(std::ostream& out, const Color32& c);

}  // namespace engine
