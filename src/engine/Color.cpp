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

float Color::operator[](int index) const { return const_cast<Color&>(*this)[index]; }

float Color::get_maxColorComponent() const { return Mathf::Max({r, g, b}); }

std::string Color::ToString() const { return ToString("F3"); }

std::string Color::ToString(std::string_view format) const {
    return "RGBA(" + FormatNumber(r, format) + ", " + FormatNumber(g, format) + ", " + FormatNumber(b, format) + ", " +
           FormatNumber(a, format) + ")";
}

Color Color::Lerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    Color result(v, v, v, 1.0f);
    if (s != 0.0f && v != 0.0f) {
        const float scaled = h * 6.0f;
        const float sector = std::floor(scaled);
        const float f = scaled - sector;
        const float p = v * (1.0f - s);
        const float q = v * (1.0f - s * f);
        const float t = v * (1.0f - s * (1.0f - f));
        switch (((static_cast<int>(sector) % 6) + 6) % 6) {
            case 0: result = Color(v, t, p); break;
            case 1: result = Color(q, v, p); break;
            case 2: result = Color(p, v, t); break;
            case 3: result = Color(p, q, v); break;
            case 4: result = Color(t, p, v); break;
            default: result = Color(v, p, q); break;
        }
    }
    if (!hdr) {
        result.r = Mathf::Clamp01(result.r);
        result.g = Mathf::Clamp01(result.g);
        result.b = Mathf::Clamp01(result.b);
    }
    return result;
}

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
    const float max = Mathf::Max({rgb.r, rgb.g, rgb.b});
    const float min = Mathf::Min({rgb.r, rgb.g, rgb.b});
    const float delta = max - min;
    v = max;
    s = max > 0.0f ? delta / max : 0.0f;
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    if (max == rgb.r) {
        h = (rgb.g - rgb.b) / delta;
    } else if (max == rgb.g) {
        h = 2.0f + (rgb.b - rgb.r) / delta;
    } else {
        h = 4.0f + (rgb.r - rgb.g) / delta;
    }
    h /= 6.0f;
    if (h < 0.0f) h += 1.0f;
}

std::ostream& operator<<(std::ostream& out, const Color& c) {
    return out << "RGBA(" << FormatNumber(c.r, "G9") << ", " << FormatNumber(c.g, "G9") << ", "
               << FormatNumber(c.b, "G9") << ", " << FormatNumber(c.a, "G9") << ')';
}

}  // namespace engine
