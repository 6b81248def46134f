#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game {

// Reads little-endian values and length-prefixed UTF-8 texts from a byte
// source (a file, or a decompressing GZip stream over one). The source
// answers up to the asked count and 0 only at its end.
class BinaryReader {
public:
    using Source = std::function<std::size_t(std::uint8_t* buffer, std::size_t count)>;

    explicit BinaryReader(Source source) : source(std::move(source)) {}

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
    // The byte length as Read7BitEncodedInt, then that many UTF-8 bytes.
    [[nodiscard]] std::string ReadString();

private:
    void ReadExactly(std::uint8_t* buffer, std::size_t count);
    template <class T>
    [[nodiscard]] T ReadLittleEndian();

    Source source;
};

}  // namespace game
