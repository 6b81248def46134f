/*
 * Masks a range of a byte vector in place; feeding the returned state in as the next call's seed
 * masks consecutive pieces exactly as one pass over the whole would.
 */
#include "storage/ByteMasking.h"

#include "engine/Exceptions.h"

namespace game {

std::uint32_t ByteMasking::Apply(std::vector<std::uint8_t>* bytes, int offset, int count, std::uint32_t seed) {
    if (bytes == nullptr) throw engine::ArgumentNullException("bytes");
    const auto length = static_cast<long long>(bytes->size());
    if (offset < 0 || offset > length) throw engine::ArgumentOutOfRangeException("offset: outside the bytes");
    // The sum is taken in long long, so an offset and count near the int limit cannot wrap round
    // and pass the check.
    if (count < 0 || offset + static_cast<long long>(count) > length) {
        throw engine::ArgumentOutOfRangeException("count: runs past the end of the bytes");
    }
    std::uint32_t state = seed;
    for (int i = 0; i < count; ++i) {
        (*bytes)[static_cast<std::size_t>(offset + i)] ^= static_cast<std::uint8_t>(state & 0xffu);
        state = Next(state);
    }
    return state;
}

}  // namespace game
