/*
 * Implements indexed access, length, projection, text and exact identity for a two-float
 * ground-plane vector. Nothing is cached, so a length or unit copy is worked out anew from the
 * current x and y on each call. Equals compares the components exactly, unlike the tolerant ==
 * operator, so two vectors can be == and still not Equals.
 */
#include "core/PlanarVector.h"

#include <bit>
#include <cmath>
#include <ostream>

#include "engine/Exceptions.h"
#include "engine/Mathf.h"
#include "engine/NumberFormat.h"

namespace game {

namespace {

[[noreturn]] void ThrowBadIndex(int index) {
    throw engine::IndexOutOfRangeException("PlanarVector index must be 0 (x) or 1 (y), not " +
                                           std::to_string(index) + ".");
}

// Float identity as the equality of Equals sees it: equal values, or both NaN.
bool SameComponent(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

float PlanarVector::get_Item(int index) const {
    switch (index) {
        case 0: return x;
        case 1: return y;
        // ThrowBadIndex is noreturn, so this path needs no return value.
        default: ThrowBadIndex(index);
    }
}

void PlanarVector::set_Item(int index, float value) {
    switch (index) {
        case 0: x = value; break;
        case 1: y = value; break;
        default: ThrowBadIndex(index);
    }
}

float PlanarVector::get_Magnitude() const { return std::sqrt(get_SqrMagnitude()); }

PlanarVector PlanarVector::get_Normalized() const {
    const float magnitude = get_Magnitude();
    // (3, 4) has magnitude 5 and gives (0.6, 0.8). A NaN magnitude fails the comparison and so
    // gives Zero too.
    return magnitude > kNormalizeEpsilon ? PlanarVector(x / magnitude, y / magnitude) : Zero;
}

void PlanarVector::Normalize() { *this = get_Normalized(); }

PlanarVector PlanarVector::Project(const PlanarVector& v, const PlanarVector& onto) {
    const float sqrLength = onto.x * onto.x + onto.y * onto.y;
    if (sqrLength < engine::Mathf::Epsilon) return Zero;
    // Projecting (3, 4) onto (2, 0): sqrLength is 4, dot is 6, and the result is (12 / 4, 0) = (3,
    // 0).
    const float dot = v.x * onto.x + v.y * onto.y;
    return {(dot * onto.x) / sqrLength, (dot * onto.y) / sqrLength};
}

std::string PlanarVector::ToString() const { return ToString("G"); }

std::string PlanarVector::ToString(std::string_view format) const {
    return "(" + engine::FormatNumber(x, format) + ", " + engine::FormatNumber(y, format) + ")";
}

bool PlanarVector::Equals(const PlanarVector& other) const {
    return SameComponent(x, other.x) && SameComponent(y, other.y);
}

bool PlanarVector::Equals(const engine::Vector3& other) const {
    // The 3D vector's z is matched with y; its height plays no part.
    return SameComponent(x, other.x) && SameComponent(y, other.z);
}

std::int32_t PlanarVector::GetHashCode() const {
    return std::bit_cast<std::int32_t>(x) ^ (std::bit_cast<std::int32_t>(y) >> 2);
}

std::ostream& operator<<(std::ostream& out, const PlanarVector& v) {
    // Nine significant digits are enough to tell any two different floats apart.
    return out << '(' << engine::FormatNumber(v.x, "G9") << ", " << engine::FormatNumber(v.y, "G9") << ')';
}

}  // namespace game
