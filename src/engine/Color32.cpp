/*
 * Turns float colours into bytes through ToByte and blends byte colours through Mix, with Lerp
 * only limiting t before LerpUnclamped does the work.
 */
#include "engine/Color32.h"

#include <cmath>
#include <ostream>

#include "engine/Exceptions.h"
#include "engine/Mathf.h"

namespace engine {
namespace {

std::uint8_t ToByte(float unit) { return static_cast<std::uint8_t>(Mathf::Round(Mathf::Clamp01(unit) * 255.0f)); }

std::uint8_t Mix(std::uint8_t a, std::uint8_t b, float t) {
    // The bytes promote to int, so b - a may be negative. From 10 to 15 at t = 0.5 gives 12.5,
    // stored as 12; from 100 to 200 at t = 2 gives 300, which the clamp holds at 255 before the
    // cast.
    return static_cast<std::uint8_t>(Mathf::Clamp(std::floor(a + (b - a) * t), 0.0f, 255.0f));
}

}  // namespace

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

std::uint8_t& Color32::operator[](int index) {
    switch (index) {
        case 0: return r;
        case 1: return g;
        case 2: return b;
        case 3: return a;
        default: throw IndexOutOfRangeException("Invalid Color32 index " + std::to_string(index) + ".");
    }
}

// Shares the range check above; the byte is only copied out, so nothing is written through the
// const_cast.
std::uint8_t Color32::operator[](int index) const { return const_cast<Color32&>(*this)[index]; }

std::string Color32::ToString() const {
    return "RGBA(" + std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) + ", " +
           std::to_string(a) + ")";
}

Color32 Color32::Lerp(const Color32& a, const Color32& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Color32 Color32::LerpUnclamped(const Color32& a, const Color32& b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

std::ostream& operator<<(std::ostream& out, const Color32& c) { return out << c.ToString(); }

}  // namespace engine
