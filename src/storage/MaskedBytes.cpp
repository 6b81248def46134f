#include "storage/MaskedBytes.h"

#include <algorithm>

#include "engine/Exceptions.h"
#include "storage/ByteMasking.h"
#include "storage/MaskedValueShared.h"

namespace game {

MaskedBytes::MaskedBytes(const MaskedBytes& other) {
    if (!other.data) return;
    std::vector<std::uint8_t> plain = *other.data;
    ByteMasking::Apply(&plain, 0, static_cast<int>(plain.size()), other.seed);
    Set(plain, 0, static_cast<int>(plain.size()));
    std::fill(plain.begin(), plain.end(), 0);
}

MaskedBytes& MaskedBytes::operator=(const MaskedBytes& other) {
    if (this != &other) {
        MaskedBytes copy(other);
        data = std::move(copy.data);
        seed = copy.seed;
    }
    return *this;
}

void MaskedBytes::Set(std::span<const std::uint8_t> bytes, int offset, int count) {
    if (offset < 0 || static_cast<std::size_t>(offset) > bytes.size()) {
        throw engine::ArgumentOutOfRangeException("offset: outside the bytes");
    }
    if (count < 0 || static_cast<std::size_t>(offset) + static_cast<std::size_t>(count) > bytes.size()) {
        throw engine::ArgumentOutOfRangeException("count: runs past the end of the bytes");
    }
    if (count == 0) {
        Clear();
        return;
    }
    std::vector<std::uint8_t> masked(bytes.begin() + offset, bytes.begin() + offset + count);
    seed = MaskedValueShared::NewSeed();
    ByteMasking::Apply(&masked, 0, count, seed);
    data = std::move(masked);
}

int MaskedBytes::Read(std::span<std::uint8_t> destination, int offset, int count) const {
    if (!data || count <= 0) return 0;
    const int n = std::min(count, get_Length());
    if (offset < 0 || static_cast<std::size_t>(offset) + static_cast<std::size_t>(n) > destination.size()) {
        throw engine::ArgumentOutOfRangeException("destination: too short");
    }
    // Unmask in place in the destination: the plain bytes never sit elsewhere.
    std::uint32_t state = seed;
    for (int i = 0; i < n; ++i) {
        destination[static_cast<std::size_t>(offset + i)] =
            (*data)[static_cast<std::size_t>(i)] ^ static_cast<std::uint8_t>(state & 0xffu);
        state = ByteMasking::Next(state);
    }
    return n;
}

void MaskedBytes::Clear() {
    data.reset();
    seed = 0;
}

}  // namespace game
