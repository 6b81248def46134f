#include "storage/SaveFileHeader.h"

#include <limits>

#include "engine/Exceptions.h"

namespace game {

namespace {

void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Sequential little-endian reader over a byte span; every read checks bounds.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> data) : data(data) {}

    std::uint64_t Unsigned(int bytes) {
        Need(static_cast<std::size_t>(bytes));
        std::uint64_t value = 0;
        for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint64_t>(data[offset + i]) << (8 * i);
        offset += static_cast<std::size_t>(bytes);
        return value;
    }
    std::int32_t Int32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Unsigned(4))); }
    std::string Text(std::size_t count) {
        Need(count);
        std::string text(reinterpret_cast<const char*>(data.data() + offset), count);
        offset += count;
        return text;
    }
    std::string Text32() {
        const std::int32_t count = Int32();
        if (count < 0) throw engine::FormatException("save header: negative string count");
        return Text(static_cast<std::size_t>(count));
    }

private:
    void Need(std::size_t count) const {
        if (data.size() - offset < count) throw engine::FormatException("save header: data truncated");
    }

    std::span<const std::uint8_t> data;
    std::size_t offset = 0;
};

void PutText32(std::vector<std::uint8_t>& out, const std::string& text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw engine::ArgumentOutOfRangeException("save header: string too long");
    }
    PutLittleEndian(out, text.size(), 4);
    out.insert(out.end(), text.begin(), text.end());
}

}  // namespace

std::vector<std::uint8_t> SaveFileHeader::WriteBytes() const {
    std::vector<std::uint8_t> out;
    out.reserve(24 + payload.size() + deviceId.size());
    PutLittleEndian(out, static_cast<std::uint64_t>(magic), 8);
    PutLittleEndian(out, static_cast<std::uint32_t>(version), 4);
    PutText32(out, payload);
    PutText32(out, deviceId);
    return out;
}

SaveFileHeader SaveFileHeader::ReadBytes(std::span<const std::uint8_t> data) {
    ByteReader reader(data);
    SaveFileHeader header;
    header.magic = static_cast<std::int64_t>(reader.Unsigned(8));
    header.version = reader.Int32();
    header.payload = reader.Text32();
    header.deviceId = reader.Text32();
    return header;
}

bool SaveFileHeader::StartsWithMagic(std::span<const std::uint8_t> data) {
    if (data.size() < 8) return false;
    return static_cast<std::int64_t>(ByteReader(data).Unsigned(8)) == kMagic;
}

LegacySaveFileHeader LegacySaveFileHeader::ReadBytes(std::span<const std::uint8_t> data) {
    ByteReader reader(data);
    LegacySaveFileHeader header;
    header.payload = reader.Text(static_cast<std::size_t>(reader.Unsigned(2)));
    header.version = reader.Int32();
    header.deviceId = reader.Text(static_cast<std::size_t>(reader.Unsigned(2)));
    return header;
}

}  // namespace game
