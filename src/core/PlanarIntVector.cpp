/*
 * Computes the length, squared length, dot and cross product of integer plane vectors, and their
 * text form. The measures go through one helper that sums two products in 32-bit integers and
 * converts to float only at the end.
 */
#include "core/PlanarIntVector.h"

#include <cmath>
#include <ostream>

namespace game {

namespace {

// a·b + c·d in wrapping 32-bit integers, then as a float.
float WrappedSumOfProducts(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    const auto bits = [](std::int32_t v) { return static_cast<std::uint32_t>(v); };
    return static_cast<float>(static_cast<std::int32_t>(bits(a) * bits(b) + bits(c) * bits(d)));
}

}  // namespace

// When the squared sum wraps negative the root is NaN: for (40000, 40000) the sum 3200000000 wraps
// to -1094967296.
float PlanarIntVector::get_Magnitude() const { return std::sqrt(get_SqrMagnitude()); }

float PlanarIntVector::get_SqrMagnitude() const { return WrappedSumOfProducts(x, x, y, y); }

float PlanarIntVector::Dot(const PlanarIntVector& a, const PlanarIntVector& b) {
    return WrappedSumOfProducts(a.x, b.x, a.y, b.y);
}

float PlanarIntVector::Cross(const PlanarIntVector& a, const PlanarIntVector& b) {
    // a.y·b.x − a.x·b.y == a.y·b.x + a.x·(−b.y), where the negation wraps too.
    return WrappedSumOfProducts(a.y, b.x, a.x, static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(b.y)));
}

std::string PlanarIntVector::ToString() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

std::ostream& operator<<(std::ostream& out, const PlanarIntVector& v) { return out << v.ToString(); }

}  // namespace game
