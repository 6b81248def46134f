#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// Appends one Unicode code point (at most U+10FFFF) to a UTF-8 string.
inline void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The bytes as a UTF-8 decoder reads them: each ill-formed sequence (each
// maximal subpart of one) becomes U+FFFD; well-formed text is returned as it is.
inline std::string ToValidUtf8(std::string_view bytes) {
    auto at = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    // The length of the well-formed sequence at i, or 0 with `consumed` set to
    // the bytes of its maximal subpart.
    auto sequence = [&](std::size_t i, std::size_t& consumed) -> std::size_t {
        const std::uint8_t lead = at(i);
        consumed = 1;
        if (lead < 0x80) return 1;
        std::size_t length = 0;
        std::uint8_t low = 0x80;
        std::uint8_t high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return 0;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if (i + k >= bytes.size()) return 0;
            const std::uint8_t next = at(i + k);
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return 0;
            consumed = k + 1;
        }
        return length;
    };
    std::size_t consumed = 0;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::size_t length = sequence(i, consumed);
        if (length == 0) break;
        i += length;
    }
    if (i == bytes.size()) return std::string(bytes);
    std::string out(bytes.substr(0, i));
    while (i < bytes.size()) {
        const std::size_t length = sequence(i, consumed);
        if (length == 0) {
            AppendUtf8(out, 0xFFFD);
            i += consumed;
        } else {
            out.append(bytes.substr(i, length));
            i += length;
        }
    }
    return out;
}

}  // namespace game
