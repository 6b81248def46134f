#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "storage/SerializableObject.h"

namespace game {

// The record a save file carries. Its binary form (little-endian):
//   int64 magic, int32 version, int32 payload byte count, payload (UTF-8),
//   int32 device-id byte count, device id (ASCII hex).
class SaveFileHeader : public Ser::SerializableObject {
public:
    static constexpr std::int64_t kMagic = 0xdeadbeefcafe00;

    std::int64_t magic = 0;
    std::int32_t version = 0;
    std::string payload;
    std::string deviceId;

    // engine::ArgumentOutOfRangeException for a string too long for its count.
    void Serialize() override;
    // Reads the binary form with 32-bit counts; engine::FormatException when
    // the bytes are truncated or a count is negative.
    [[nodiscard]] static SaveFileHeader FromBytes(std::span<const std::uint8_t> data);
    // True when data starts with the little-endian magic.
    [[nodiscard]] static bool StartsWithMagic(std::span<const std::uint8_t> data);
};

// The version-5 header, only ever read, with 16-bit counts: uint16 payload
// count, payload, int32 version, uint16 device-id count, device id.
class LegacySaveFileHeader : public Ser::SerializableObject {
public:
    std::string payload;
    std::int32_t version = 0;
    std::string deviceId;

    void Serialize() override;
    // engine::FormatException when the bytes are truncated.
    [[nodiscard]] static LegacySaveFileHeader FromBytes(std::span<const std::uint8_t> data);
};

}  // namespace game
