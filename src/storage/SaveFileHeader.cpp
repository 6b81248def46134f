/*
 * Turns save headers to and from bytes through one Serialize per layout, whose call order is the
 * field order of the binary form. FromBytes of the current layout first walks the raw counts to
 * refuse negative ones, then lets the base class read; the legacy one goes straight to the read.
 */
#include "storage/SaveFileHeader.h"

#include <limits>

#include "engine/Exceptions.h"

namespace game {

namespace {

constexpr const char* kMagicKey = "magic";
constexpr const char* kVersionKey = "version";
constexpr const char* kPayloadKey = "payload";
constexpr const char* kDeviceKey = "device";

std::int64_t LittleEndianAt(std::span<const std::uint8_t> data, std::size_t offset, int bytes) {
    std::uint64_t value = 0;
    // Each byte is widened before the shift, so bytes past the fourth keep their bits; the two
    // bytes 00 FE give 0xFE00.
    for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint64_t>(data[offset + i]) << (8 * i);
    return static_cast<std::int64_t>(value);
}

std::int32_t Int32At(std::span<const std::uint8_t> data, std::size_t offset) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(LittleEndianAt(data, offset, 4)));
}

// The record's string read takes a negative count for an empty string; in a
// save file it is damage, refused before the record is read.
void RejectNegativeCounts(std::span<const std::uint8_t> data) {
    constexpr std::size_t payloadCountAt = 12;
    if (data.size() < payloadCountAt + 4) return;  // the read reports the truncation
    const std::int32_t payloadCount = Int32At(data, payloadCountAt);
    if (payloadCount < 0) throw engine::FormatException("save header: negative string count");
    const std::size_t deviceCountAt = payloadCountAt + 4 + static_cast<std::size_t>(payloadCount);
    // The payload is checked against what is left before deviceCountAt is subtracted, since an
    // unsigned difference would wrap. A payload count of 5 puts the device count at 21, so 25
    // bytes are needed.
    if (data.size() - payloadCountAt - 4 < static_cast<std::size_t>(payloadCount) || data.size() - deviceCountAt < 4)
        return;
    if (Int32At(data, deviceCountAt) < 0) throw engine::FormatException("save header: negative string count");
}

}  // namespace

void SaveFileHeader::Serialize() {
    if (get_IsWriting()) {
        // The binary counts are signed 32-bit numbers, so a longer string has no count that could
        // describe it.
        constexpr auto limit = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
        if (payload.size() > limit || deviceId.size() > limit)
            throw engine::ArgumentOutOfRangeException("save header: string too long");
    }
    SerializeLong(kMagicKey, magic, 0);
    SerializeInt(kVersionKey, version, 0);
    SerializeString(kPayloadKey, payload, std::string());
    SerializeString(kDeviceKey, deviceId, std::string());
    SerializableObject::Serialize();
}

SaveFileHeader SaveFileHeader::FromBytes(std::span<const std::uint8_t> data) {
    RejectNegativeCounts(data);
    SaveFileHeader header;
    // True selects the 32-bit counts, the layout the check above assumes.
    header.ReadBytes(data, true);
    return header;
}

bool SaveFileHeader::StartsWithMagic(std::span<const std::uint8_t> data) {
    return data.size() >= 8 && LittleEndianAt(data, 0, 8) == kMagic;
}

void LegacySaveFileHeader::Serialize() {
    SerializeString(kPayloadKey, payload, std::string());
    SerializeInt(kVersionKey, version, 0);
    SerializeString(kDeviceKey, deviceId, std::string());
    SerializableObject::Serialize();
}

LegacySaveFileHeader LegacySaveFileHeader::FromBytes(std::span<const std::uint8_t> data) {
    LegacySaveFileHeader header;
    header.ReadBytes(data, false);
    return header;
}

}  // namespace game
