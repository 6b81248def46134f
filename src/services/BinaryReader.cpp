#include "services/BinaryReader.h"

#include <bit>
#include <cstring>
#include <type_traits>

#include "engine/Exceptions.h"

namespace game {

void BinaryReader::ReadExactly(std::uint8_t* buffer, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const std::size_t got = source(buffer + done, count - done);
        if (got == 0)
            throw engine::IOException("BinaryReader: the data ended " + std::to_string(count - done) +
                                      " bytes before the value");
        done += got;
    }
}

template <class T>
T BinaryReader::ReadLittleEndian() {
    std::uint8_t bytes[sizeof(T)];
    ReadExactly(bytes, sizeof(T));
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) bits |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    if constexpr (std::is_floating_point_v<T>) {
        using Raw = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
        return std::bit_cast<T>(static_cast<Raw>(bits));
    } else {
        return static_cast<T>(bits);
    }
}

std::vector<std::uint8_t> BinaryReader::ReadBytes(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    std::size_t done = 0;
    while (done < count) {
        const std::size_t got = source(bytes.data() + done, count - done);
        if (got == 0) break;
        done += got;
    }
    bytes.resize(done);
    return bytes;
}

std::vector<std::uint8_t> BinaryReader::ReadToEnd() {
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[4096];
    while (const std::size_t got = source(buffer, sizeof buffer)) bytes.insert(bytes.end(), buffer, buffer + got);
    return bytes;
}

std::uint8_t BinaryReader::ReadByte() { return ReadLittleEndian<std::uint8_t>(); }
bool BinaryReader::ReadBoolean() { return ReadByte() != 0; }
std::int16_t BinaryReader::ReadInt16() { return ReadLittleEndian<std::int16_t>(); }
std::int32_t BinaryReader::ReadInt32() { return ReadLittleEndian<std::int32_t>(); }
std::int64_t BinaryReader::ReadInt64() { return ReadLittleEndian<std::int64_t>(); }
std::uint16_t BinaryReader::ReadUInt16() { return ReadLittleEndian<std::uint16_t>(); }
std::uint32_t BinaryReader::ReadUInt32() { return ReadLittleEndian<std::uint32_t>(); }
std::uint64_t BinaryReader::ReadUInt64() { return ReadLittleEndian<std::uint64_t>(); }
float BinaryReader::ReadSingle() { return ReadLittleEndian<float>(); }
double BinaryReader::ReadDouble() { return ReadLittleEndian<double>(); }

std::int32_t BinaryReader::Read7BitEncodedInt() {
    std::uint32_t value = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        const std::uint8_t byte = ReadByte();
        if (shift == 28 && (byte & 0xF0) != 0) break;
        value |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) return static_cast<std::int32_t>(value);
    }
    throw engine::FormatException("BinaryReader: a 7-bit encoded length runs past 32 bits");
}

std::string BinaryReader::ReadString() {
    const std::int32_t length = Read7BitEncodedInt();
    if (length < 0) throw engine::FormatException("BinaryReader: negative text length");
    std::string text(static_cast<std::size_t>(length), '\0');
    ReadExactly(reinterpret_cast<std::uint8_t*>(text.data()), text.size());
    return text;
}

}  // namespace game
