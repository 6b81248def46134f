/*
 * Turns a pull-style byte source into typed values, texts and blocks. Each read ends in ReadUpTo,
 * the one place that calls the source and advances `position`, so the bytes left can be worked out
 * whenever the length is known. Fixed-size values go through ReadExactly and throw on short data,
 * while ReadBytes and ReadToEnd return what there was. Reading only moves forward, and a failed
 * read does not give back the bytes it took.
 */
#include "services/BinaryReader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

#include "engine/Exceptions.h"

namespace game {

// The source may answer with less than asked before its end, so one call is not enough: a request
// for 10 may arrive as 4, then 6. Only a 0 ends the loop early, which lets callers take a short
// result as the end of the data.
std::size_t BinaryReader::ReadUpTo(std::uint8_t* buffer, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const std::size_t got = source(buffer + done, count - done);
        if (got == 0) break;
        done += got;
    }
    position += done;
    return done;
}

void BinaryReader::ReadExactly(std::uint8_t* buffer, std::size_t count) {
    const std::size_t got = ReadUpTo(buffer, count);
    if (got < count)
        throw engine::IOException("BinaryReader: the data ended " + std::to_string(count - got) +
                                  " bytes before the value");
}

std::optional<std::uint64_t> BinaryReader::get_Remaining() const {
    if (!length) return std::nullopt;
    // The source may deliver more than the stated length; without this test the unsigned
    // subtraction would wrap to a huge number.
    return *length > position ? *length - position : 0;
}

void BinaryReader::CheckCount(std::int64_t count, std::size_t minimumSize, std::string_view what) const {
    if (count < 0)
        throw engine::FormatException("BinaryReader: negative " + std::string(what) + " count " +
                                      std::to_string(count));
    const std::optional<std::uint64_t> left = get_Remaining();
    // Dividing the room avoids the overflow that count * minimumSize could cause. With 10 bytes
    // left and items of 4, 10 / 4 = 2, so a count of 3 is refused. A minimumSize of 0 skips the
    // test and the division by zero.
    if (left && minimumSize > 0 && static_cast<std::uint64_t>(count) > *left / minimumSize)
        throw engine::FormatException("BinaryReader: " + std::to_string(count) + " " + std::string(what) +
                                      " items of at least " + std::to_string(minimumSize) +
                                      " bytes do not fit in the " + std::to_string(*left) + " bytes left");
}

// Shifting each byte into place gives the same value on any host byte order: bytes 34 12 (hex)
// become 0x1234.
template <class T>
T BinaryReader::ReadLittleEndian() {
    std::uint8_t bytes[sizeof(T)];
    ReadExactly(bytes, sizeof(T));
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) bits |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    if constexpr (std::is_floating_point_v<T>) {
        using Raw = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
        // Floating-point types take over the bit pattern; a plain cast would convert the integer's
        // numeric value instead.
        return std::bit_cast<T>(static_cast<Raw>(bits));
    } else {
        return static_cast<T>(bits);
    }
}

std::vector<std::uint8_t> BinaryReader::ReadBytes(std::size_t count) {
    if (const std::optional<std::uint64_t> left = get_Remaining(); left && count > *left)
        count = static_cast<std::size_t>(*left);
    std::vector<std::uint8_t> bytes;
    while (bytes.size() < count) {
        const std::size_t done = bytes.size();
        // With an unknown length, a request for 150,000 bytes grows the buffer to 65,536, then
        // 131,072, then 150,000, each step only after the one before was filled.
        bytes.resize(done + std::min(count - done, kChunkSize));
        const std::size_t got = ReadUpTo(bytes.data() + done, bytes.size() - done);
        if (done + got < bytes.size()) {
            // Cuts off the zero bytes that resize added beyond the data received.
            bytes.resize(done + got);
            break;
        }
    }
    return bytes;
}

std::vector<std::uint8_t> BinaryReader::ReadToEnd() {
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[4096];
    while (const std::size_t got = ReadUpTo(buffer, sizeof buffer)) {
        bytes.insert(bytes.end(), buffer, buffer + got);
        // A partly filled buffer already means the end. When the data is an exact multiple of 4096
        // bytes, the next read returns 0 and ends the loop instead.
        if (got < sizeof buffer) break;
    }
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

// Each byte carries seven bits, and its top bit says that another follows: AC 02 (hex) gives 0x2C
// + (2 << 7) = 300. The result can be negative, since five bytes can fill all 32 bits, so callers
// check the sign.
std::int32_t BinaryReader::Read7BitEncodedInt() {
    std::uint32_t value = 0;
    for (int shift = 0; shift < 35; shift += 7) {
        const std::uint8_t byte = ReadByte();
        // The fifth byte has room for only bits 28 to 31; a higher bit would overflow the value or
        // announce a sixth byte.
        if (shift == 28 && (byte & 0xF0) != 0) break;
        value |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) return static_cast<std::int32_t>(value);
    }
    throw engine::FormatException("BinaryReader: a 7-bit encoded length runs past 32 bits");
}

std::string BinaryReader::ReadString() {
    const std::int32_t size = Read7BitEncodedInt();
    if (size < 0) throw engine::FormatException("BinaryReader: negative text length");
    const auto wanted = static_cast<std::size_t>(size);
    if (const std::optional<std::uint64_t> left = get_Remaining(); left && wanted > *left)
        throw engine::FormatException("BinaryReader: a text of " + std::to_string(wanted) +
                                      " bytes is longer than the " + std::to_string(*left) + " bytes left");
    std::string text;
    // Grows in chunks as ReadBytes does, but data that ends early throws, so no partial text is
    // returned.
    while (text.size() < wanted) {
        const std::size_t done = text.size();
        text.resize(done + std::min(wanted - done, kChunkSize));
        ReadExactly(reinterpret_cast<std::uint8_t*>(text.data() + done), text.size() - done);
    }
    return text;
}

}  // namespace game
