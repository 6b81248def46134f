#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace game {

// A byte array held only XOR-masked (ByteMasking) with a fresh random seed at
// every Set and every copy. The mask protects a running value; it is never
// stored. Empty: no data, seed 0.
class MaskedBytes {
public:
    MaskedBytes() = default;
    // Unmasks a copy of the other's bytes and masks it with a new seed.
    MaskedBytes(const MaskedBytes& other);
    MaskedBytes& operator=(const MaskedBytes& other);
    [[nodiscard]] MaskedBytes Clone() const { return MaskedBytes(*this); }

    // value
    // Copies count bytes from offset and masks them with a new seed; count 0
    // empties the value. engine::ArgumentOutOfRangeException outside the bytes.
    void Set(std::span<const std::uint8_t> bytes, int offset, int count);
    // Unmasks the first min(count, Length) bytes into destination at offset;
    // returns how many (0 when empty).
    int Read(std::span<std::uint8_t> destination, int offset, int count) const;
    void Clear();
    [[nodiscard]] int get_Length() const { return data ? static_cast<int>(data->size()) : 0; }

private:
    std::optional<std::vector<std::uint8_t>> data;
    std::uint32_t seed = 0;
};

}  // namespace game
