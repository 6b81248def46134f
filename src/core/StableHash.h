#pragma once

#include <cstdint>
#include <string_view>

namespace game {

// A 32-bit hash of text (FNV-1a) that does not vary by standard library, for
// the hash codes records report.
[[nodiscard]] inline std::uint32_t StableHash(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

// -1, 0 or 1 as a is below, equal to or above b.
[[nodiscard]] constexpr int CompareInts(std::int64_t a, std::int64_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace game
