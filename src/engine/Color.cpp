/*
 * Holds the non-inline parts of Color: checked component access, text output and the clamped
 * blend. Both ToString forms and the stream operator share one RGBA layout and differ only in
 * number format.
 */
#include "engine/Color.h"

#include <cmath>
#include <ostream>

#include "engine/Exceptions.h"
#include "engine/Mathf.h"
#include "engine/NumberFormat.h"

namespace engine {

float& Color::operator[](int index) {
    switch (index) {
        case 0: return r;
        case 1: return g;
        case 2: return b;
        case 3: return a;
        default: throw IndexOutOfRangeException("Invalid Color index " + std::to_string(index) + ".");
    }
}

// Borrows the mutable overload for its switch and its throw; the component is only read and
// returned by value, so a const colour stays unmodified.
float Color::operator[](int index) const { return const_cast<Color&>(*this)[index]; }

std::string Color::ToString() const { return ToString("F3"); }

std::string Color::ToString(std::string_view format) const {
    return "RGBA(" + FormatNumber(r, format) + ", " + FormatNumber(g, format) + ", " + FormatNumber(b, format) + ", " +
           FormatNumber(a, format) + ")";
}

// With t = 1.5, a red going from 0.2 to 0.6 stops at 0.6; LerpUnclamped would give 0.8.
Color Color::Lerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

std::ostream& operator<<(std::ostream& out, const Color& c) {
    return out << "RGBA(" << FormatNumber(c.r, "G9") << ", " << FormatNumber(c.g, "G9") << ", "
               << FormatNumber(c.b, "G9") << ", " << FormatNumber(c.a, "G9") << ')';
}

}  // namespace engine
