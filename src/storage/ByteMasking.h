#pragma once

#include <cstdint>
#include <vector>

namespace game {

// XOR masking of bytes with a 32-bit linear congruential sequence; applying
// it twice with one seed restores the bytes.
class ByteMasking {
public:
    // generator constants: a full-period pair (A - 1 divisible by 4, C odd)
    static constexpr std::uint32_t kMultiplier = 1664525u;
    static constexpr std::uint32_t kAddend = 1013904223u;

    // XORs count bytes from offset, byte i with the low 8 bits of the state
    // (starting at seed), advancing the state after each byte; returns the
    // state after the last byte. engine::ArgumentNullException for null bytes,
    // engine::ArgumentOutOfRangeException for an offset or count outside them.
    static std::uint32_t Apply(std::vector<std::uint8_t>* bytes, int offset, int count, std::uint32_t seed);
    [[nodiscard]] static constexpr std::uint32_t Next(std::uint32_t state) { return state * kMultiplier + kAddend; }

    ByteMasking() = delete;
};

}  // namespace game
