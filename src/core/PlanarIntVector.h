#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "core/PlanarVector.h"
#include "engine/Vector3.h"

namespace game {

// A grid cell or grid direction on the ground plane. All integer arithmetic is 32-bit and
// wraps on overflow (two's complement) instead of being undefined; the float-valued measures
// form their sums in 32-bit integers first, so a large vector can report a negative length.
struct PlanarIntVector {
    std::int32_t x = 0;
    std::int32_t y = 0;

    // construction
    constexpr PlanarIntVector() = default;
    constexpr PlanarIntVector(std::int32_t x_, std::int32_t y_) : x(x_), y(y_) {}

    // constants
    static const PlanarIntVector Zero, Forward, Back, Left, Right;

    // measures
    [[nodiscard]] float get_Magnitude() const;
    [[nodiscard]] float get_SqrMagnitude() const;
    [[nodiscard]] static float Dot(const PlanarIntVector& a, const PlanarIntVector& b);
    // a.y·b.x − a.x·b.y, the same orientation as PlanarVector::Cross.
    [[nodiscard]] static float Cross(const PlanarIntVector& a, const PlanarIntVector& b);

    // conversion
    [[nodiscard]] constexpr PlanarVector ToPlanarVector() const {
        return {static_cast<float>(x), static_cast<float>(y)};
    }
    [[nodiscard]] constexpr engine::Vector3 ToVector3(float height) const {
        return {static_cast<float>(x), height, static_cast<float>(y)};
    }

    // "(x, y)"
    [[nodiscard]] std::string ToString() const;

    // identity: only another PlanarIntVector with the same components is equal
    [[nodiscard]] constexpr bool Equals(const PlanarIntVector& other) const { return *this == other; }
    template <class T>
    [[nodiscard]] constexpr bool Equals(const T&) const {
        return false;
    }
    // x exclusive-or (y shifted right by 2, sign-extending).
    [[nodiscard]] constexpr std::int32_t GetHashCode() const { return x ^ (y >> 2); }

    // arithmetic, wrapping
    friend constexpr PlanarIntVector operator+(const PlanarIntVector& a, const PlanarIntVector& b) {
        return {Wrap(Bits(a.x) + Bits(b.x)), Wrap(Bits(a.y) + Bits(b.y))};
    }
    friend constexpr PlanarIntVector operator-(const PlanarIntVector& a, const PlanarIntVector& b) {
        return {Wrap(Bits(a.x) - Bits(b.x)), Wrap(Bits(a.y) - Bits(b.y))};
    }
    friend constexpr PlanarIntVector operator-(const PlanarIntVector& a) {
        return {Wrap(0u - Bits(a.x)), Wrap(0u - Bits(a.y))};
    }
    friend constexpr PlanarIntVector operator*(const PlanarIntVector& a, std::int32_t s) {
        return {Wrap(Bits(a.x) * Bits(s)), Wrap(Bits(a.y) * Bits(s))};
    }
    friend constexpr PlanarIntVector operator*(std::int32_t s, const PlanarIntVector& a) { return a * s; }
    friend constexpr bool operator==(const PlanarIntVector& a, const PlanarIntVector& b) = default;

private:
    // Unsigned arithmetic is modular; the conversion back is two's complement (C++20).
    static constexpr std::uint32_t Bits(std::int32_t v) { return static_cast<std::uint32_t>(v); }
    static constexpr std::int32_t Wrap(std::uint32_t v) { return static_cast<std::int32_t>(v); }
};

inline constexpr PlanarIntVector PlanarIntVector::Zero{0, 0};
inline constexpr PlanarIntVector PlanarIntVector::Forward{0, 1};
inline constexpr PlanarIntVector PlanarIntVector::Back{0, -1};
inline constexpr PlanarIntVector PlanarIntVector::Left{-1, 0};
inline constexpr PlanarIntVector PlanarIntVector::Right{1, 0};

std::ostream& operator<<(std::ostream& out, const PlanarIntVector& v);

}  // namespace game
