#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string_view>

namespace game {

// Writes what BinaryReader reads: little-endian values, bool as one byte, and
// texts as their UTF-8 byte length in 7-bit groups followed by the bytes.
// engine::IOException when the stream fails.
class BinaryWriter {
public:
    explicit BinaryWriter(std::ostream& target_) : target(target_) {}

    void Write(bool value) { WriteByte(value ? 1 : 0); }
    void Write(std::int32_t value) { WriteLittleEndian(static_cast<std::uint32_t>(value), 4); }
    void Write(std::int64_t value) { WriteLittleEndian(static_cast<std::uint64_t>(value), 8); }
    void Write(std::string_view text);
    void WriteChars(std::string_view text) { WriteBytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}); }
    void WriteBytes(std::span<const std::uint8_t> bytes);
    void WriteByte(std::uint8_t value) { WriteBytes({&value, 1}); }
    void Write7BitEncodedInt(std::int32_t value);
    void Flush();

private:
    void WriteLittleEndian(std::uint64_t value, int count);

    std::ostream& target;
};

}  // namespace game
