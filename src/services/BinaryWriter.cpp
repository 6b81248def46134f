/*
 * Encodes values into bytes and passes them all through WriteBytes, which checks the stream after
 * each write, so a failure surfaces at the write that meets it.
 */
#include "services/BinaryWriter.h"

#include "engine/Exceptions.h"

namespace game {

void BinaryWriter::Write(std::string_view text) {
    Write7BitEncodedInt(static_cast<std::int32_t>(text.size()));
    WriteChars(text);
}

void BinaryWriter::WriteBytes(std::span<const std::uint8_t> bytes) {
    target.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!target) throw engine::IOException("the binary writer's stream failed");
}

// The unsigned copy makes the shift bring in zeros, so a negative value ends after five bytes. 300
// is written as AC 02 (hex).
void BinaryWriter::Write7BitEncodedInt(std::int32_t value) {
    auto rest = static_cast<std::uint32_t>(value);
    while (rest >= 0x80) {
        WriteByte(static_cast<std::uint8_t>(rest | 0x80));
        rest >>= 7;
    }
    WriteByte(static_cast<std::uint8_t>(rest));
}

void BinaryWriter::Flush() {
    target.flush();
    if (!target) throw engine::IOException("the binary writer's stream failed");
}

// `count` must be at most 8, the size of the buffer.
void BinaryWriter::WriteLittleEndian(std::uint64_t value, int count) {
    std::uint8_t bytes[8];
    for (int i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    WriteBytes({bytes, static_cast<std::size_t>(count)});
}

}  // namespace game
