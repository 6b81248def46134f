#include "storage/MemoryStream.h"

#include <algorithm>
#include <cstring>

namespace game {

void MemoryStream::Write(std::span<const std::uint8_t> bytes) {
    const std::size_t end = position + bytes.size();
    if (end > buffer.size()) buffer.resize(std::max(end, buffer.size() * 2));
    if (position > length) std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(length),
                                     buffer.begin() + static_cast<std::ptrdiff_t>(position), 0);
    if (!bytes.empty()) std::memcpy(buffer.data() + position, bytes.data(), bytes.size());
    position = end;
    length = std::max(length, end);
}

std::size_t MemoryStream::Read(std::uint8_t* destination, std::size_t count) {
    if (position >= length) return 0;
    const std::size_t n = std::min(count, length - position);
    std::memcpy(destination, buffer.data() + position, n);
    position += n;
    return n;
}

void MemoryStream::SetLength(std::size_t value) {
    if (value > buffer.size()) buffer.resize(value);
    if (value > length) std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(length),
                                  buffer.begin() + static_cast<std::ptrdiff_t>(value), 0);
    length = value;
    position = std::min(position, length);
}

}  // namespace game
