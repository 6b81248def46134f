#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Reads little-endian values and length-prefixed UTF-8 texts from a byte
// source (a file, or a decompressing GZip stream over one). The source
// answers up to the asked count and 0 only at its end.
//
// Lengths and counts come from outside data: a reader that knows how many
// bytes its source holds refuses a length longer than what is left before it
// allocates anything; one that does not know (a GZip stream) grows its buffer
// only as the bytes arrive, so a huge length ends at the end of the data.
class BinaryReader {
public:
    using Source = std::function<std::size_t(std::uint8_t* buffer, std::size_t count)>;
    // The most a read of unknown room allocates ahead of the bytes it has.
    static constexpr std::size_t kChunkSize = 64 * 1024;

    explicit BinaryReader(Source source) : source(std::move(source)) {}
    // `sourceLength`: the number of bytes the source holds.
    BinaryReader(Source source, std::uint64_t sourceLength) : source(std::move(source)), length(sourceLength) {}

    // The bytes left in the source; none when its length is not known.
    [[nodiscard]] std::optional<std::uint64_t> get_Remaining() const;
    // engine::FormatException naming `what` when the count is negative or
    // when that many items of at least minimumSize bytes each cannot fit in
    // the bytes left (a reader of unknown length checks the sign only).
    void CheckCount(std::int64_t count, std::size_t minimumSize, std::string_view what) const;

    // Fewer bytes than asked only at the end of the source.
    [[nodiscard]] std::vector<std::uint8_t> ReadBytes(std::size_t count);
    [[nodiscard]] std::vector<std::uint8_t> ReadToEnd();

    // Each throws engine::IOException when the source ends first.
    [[nodiscard]] std::uint8_t ReadByte();
    [[nodiscard]] bool ReadBoolean();
    [[nodiscard]] std::int16_t ReadInt16();
    [[nodiscard]] std::int32_t ReadInt32();
    [[nodiscard]] std::int64_t ReadInt64();
    [[nodiscard]] std::uint16_t ReadUInt16();
    [[nodiscard]] std::uint32_t ReadUInt32();
    [[nodiscard]] std::uint64_t ReadUInt64();
    [[nodiscard]] float ReadSingle();
    [[nodiscard]] double ReadDouble();
    // A length in 7-bit groups, low group first (engine::FormatException past 32 bits).
    [[nodiscard]] std::int32_t Read7BitEncodedInt();
    // The byte length as Read7BitEncodedInt, then that many UTF-8 bytes;
    // engine::FormatException when the length is longer than the bytes left.
    [[nodiscard]] std::string ReadString();

private:
    void ReadExactly(std::uint8_t* buffer, std::size_t count);
    // Up to count bytes, fewer only at the end of the source.
    std::size_t ReadUpTo(std::uint8_t* buffer, std::size_t count);
    template <class T>
    [[nodiscard]] T ReadLittleEndian();

    Source source;
    std::optional<std::uint64_t> length;
    std::uint64_t position = 0;
};

}  // namespace game
