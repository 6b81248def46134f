#include "storage/MaskedValueShared.h"

#include <random>

namespace game {

std::uint32_t MaskedValueShared::NewSeed() {
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::uint32_t> half(0, 65535);
    const std::uint32_t high = half(generator);
    return (high << 16) | half(generator);
}

TypedValueFile& MaskedValueShared::GetFile() {
    thread_local TypedValueFile file;
    return file;
}

MemoryStream& MaskedValueShared::GetStream() {
    thread_local MemoryStream stream;
    return stream;
}

}  // namespace game
