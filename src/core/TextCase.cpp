/*
 * Changes the case of UTF-8 text one code point at a time and orders names for reading. A string
 * goes through MapText, which decodes a sequence, hands the code point to the single-character
 * ToUpper or ToLower and encodes the result. Those two settle the Turkic i first and leave the
 * rest to the fixed mappings in UpperOf and LowerOf. No state is kept between calls. CompareAsRead
 * stands apart: it works on single bytes and uses none of the mapping code.
 */
#include "core/TextCase.h"

#include <algorithm>
#include <cctype>

#include "core/AsciiCase.h"

namespace game {
namespace {

// Whether the culture's language is Turkish or Azerbaijani ("tr", "tr-TR", "az-Latn-AZ").
bool UsesTurkicI(std::string_view culture) {
    // Without a hyphen find gives npos, so the whole culture is taken. The language is compared in
    // full, so a longer code that merely begins with "tr" does not match.
    const std::string_view language = culture.substr(0, culture.find('-'));
    return EqualsIgnoringCase(language, "tr") || EqualsIgnoringCase(language, "az");
}

// Pairs laid out as upper at even, lower at odd code points (or the other way round).
bool InAlternatingRange(char32_t c, char32_t first, char32_t last) { return c >= first && c <= last; }

// The ranges have to stay in step with LowerOf. Going up and back down does not restore every
// letter: 0x3C2 and 0x3C3 both become 0x3A3, which goes down to 0x3C3.
char32_t UpperOf(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c < 0x80) return c;
    if (c == 0xB5) return 0x39C;  // micro sign -> capital mu
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
    if (c == 0xFF) return 0x178;
    // The capital is the even code point in these blocks: 0x101 gives 0x100, and 0x100 stays.
    // 0x130 and 0x131 lie between the ranges because they are not such a pair.
    if (InAlternatingRange(c, 0x100, 0x12F) || InAlternatingRange(c, 0x132, 0x137) ||
        InAlternatingRange(c, 0x14A, 0x177))
        return (c & 1u) != 0 ? c - 1 : c;
    if (c == 0x131) return U'I';
    // Here the parity is reversed and the capital is odd, so 0x13A gives 0x139.
    if (InAlternatingRange(c, 0x139, 0x148) || InAlternatingRange(c, 0x179, 0x17E))
        return (c & 1u) == 0 ? c - 1 : c;
    if (c == 0x17F) return U'S';
    // Greek
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;
    if (c == 0x3C2) return 0x3A3;
    if (c == 0x3AC) return 0x386;
    if (c >= 0x3AD && c <= 0x3AF) return c - 0x25;
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD || c == 0x3CE) return c - 0x3F;
    if (c == 0x3CA || c == 0x3CB) return c - 0x20;
    // Cyrillic
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    if (InAlternatingRange(c, 0x460, 0x481) || InAlternatingRange(c, 0x48A, 0x4BF) ||
        InAlternatingRange(c, 0x4D0, 0x52F))
        return (c & 1u) != 0 ? c - 1 : c;
    // full-width Latin
    if (c >= 0xFF41 && c <= 0xFF5A) return c - 0x20;
    return c;
}

char32_t LowerOf(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    if (c < 0x80) return c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    if (c == 0x178) return 0xFF;
    if (InAlternatingRange(c, 0x100, 0x12F) || InAlternatingRange(c, 0x132, 0x137) ||
        InAlternatingRange(c, 0x14A, 0x177))
        return (c & 1u) == 0 ? c + 1 : c;
    if (c == 0x130) return U'i';
    if (InAlternatingRange(c, 0x139, 0x148) || InAlternatingRange(c, 0x179, 0x17E))
        return (c & 1u) != 0 ? c + 1 : c;
    // Greek
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;
    if (c == 0x386) return 0x3AC;
    if (c >= 0x388 && c <= 0x38A) return c + 0x25;
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return c + 0x3F;
    if (c == 0x3AA || c == 0x3AB) return c + 0x20;
    // Cyrillic
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    if (InAlternatingRange(c, 0x460, 0x481) || InAlternatingRange(c, 0x48A, 0x4BF) ||
        InAlternatingRange(c, 0x4D0, 0x52F))
        return (c & 1u) == 0 ? c + 1 : c;
    if (c >= 0xFF21 && c <= 0xFF3A) return c + 0x20;
    return c;
}

// The code point of the well-formed sequence at `at` and its length; 0 for a byte that starts none.
std::size_t Decode(std::string_view text, std::size_t at, char32_t& out) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        out = lead;
        return 1;
    }
    // 0xC0 and 0xC1 could only start overlong forms, and 0xF5 upwards would exceed 0x10FFFF, so
    // none of them counts as a lead byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07u;
    } else {
        return 0;
    }
    // Tested before the loop, so a sequence cut off by the end of the text is not read past it.
    if (at + length > text.size()) return 0;
    // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends as
    // 0x20AC.
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0u) != 0x80u) return 0;
        value = (value << 6) | (byte(at + i) & 0x3Fu);
    }
    // An overlong form has to be refused, since encoding it again would give fewer bytes than came
    // in.
    const bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
    if (overlong || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    out = value;
    return length;
}

// Does not check its input, so c must be a valid code point, as Decode and the mappings yield.
// 0xE9 is written as C3 A9.
void Encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

template <class Map>
std::string MapText(std::string_view text, Map map) {
    std::string out;
    // Only a starting size: a mapping can change the byte count, as when 0x131 (two bytes) becomes
    // 'I' (one byte).
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        char32_t c = 0;
        const std::size_t length = Decode(text, at, c);
        // Just one byte is copied and decoding resumes at the next, so a valid character right
        // after a stray byte is still mapped.
        if (length == 0) {
            out.push_back(text[at++]);
            continue;
        }
        Encode(map(c), out);
        at += length;
    }
    return out;
}

}  // namespace

char32_t TextCase::ToUpper(char32_t c, std::string_view culture) {
    // Only the dotted i depends on the culture here; UpperOf turns 0x131 into 'I' for all of them.
    if (c == U'i' && UsesTurkicI(culture)) return 0x130;
    return UpperOf(c);
}

char32_t TextCase::ToLower(char32_t c, std::string_view culture) {
    if (UsesTurkicI(culture)) {
        if (c == U'I') return 0x131;
        if (c == 0x130) return U'i';
    }
    return LowerOf(c);
}

std::string TextCase::ToUpper(std::string_view text, std::string_view culture) {
    return MapText(text, [culture](char32_t c) { return ToUpper(c, culture); });
}

std::string TextCase::ToLower(std::string_view text, std::string_view culture) {
    return MapText(text, [culture](char32_t c) { return ToLower(c, culture); });
}

int TextCase::CompareAsRead(std::string_view a, std::string_view b) {
    const std::size_t shared = std::min(a.size(), b.size());
    int caseOrder = 0;
    for (std::size_t i = 0; i < shared; ++i) {
        // std::tolower and std::islower need a value in the unsigned char range; a negative char
        // would be undefined behaviour.
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        const int fa = std::tolower(ca);
        const int fb = std::tolower(cb);
        if (fa != fb) return fa < fb ? -1 : 1;
        // Only the first case-only difference is kept, and it counts only if nothing else decides:
        // "Ab" against "abc" sets 1 here, yet the shorter length makes the result -1.
        if (caseOrder == 0 && ca != cb) caseOrder = std::islower(ca) ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return caseOrder;
}

}  // namespace game
