/*
 * Packs and unpacks GZip data held in memory by running GZipStream over string streams, recognises
 * such data by its first two bytes, and turns hex text into bytes.
 */
#include "services/CompressionUtil.h"

#include <algorithm>
#include <sstream>

#include "engine/Exceptions.h"

namespace game {

namespace {

// Read in pieces of this size.
constexpr std::size_t kDecompressChunk = 4096;
// 64 MiB, so that a damaged trailer cannot ask for up to 4 GiB of memory up front.
constexpr std::size_t kLargestHint = std::size_t{64} << 20;

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// The size is tested first, so input of zero or one byte gives false without being indexed.
bool CompressionUtil::IsGZip(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 2 && bytes[0] == 0x1F && bytes[1] == 0x8B;
}

std::vector<std::uint8_t> CompressionUtil::Compress(std::span<const std::uint8_t> bytes) {
    std::ostringstream memory(std::ios::binary);
    {
        GZipStream gzip(memory, GZipStream::kDefaultLevel, false);
        gzip.Write(bytes);
        // Closed before the text is taken, so that what the stream writes on closing is part of
        // the result.
        gzip.Close();
    }
    const std::string text = memory.str();
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::vector<std::uint8_t> CompressionUtil::Decompress(std::span<const std::uint8_t> bytes) {
    std::istringstream memory(std::string(bytes.begin(), bytes.end()), std::ios::binary);
    GZipStream gzip(memory, false);
    // The trailer holds the size modulo 2^32: a hint for the allocation only, bounded.
    std::size_t hint = 0;
    // 10 header bytes and 8 trailer bytes are the least a GZip member has. The last four are
    // little-endian: 00 10 00 00 gives 0x1000, a hint of 4096 bytes.
    if (bytes.size() >= 18) {
        const std::uint8_t* size = bytes.data() + bytes.size() - 4;
        hint = static_cast<std::uint32_t>(size[0]) | static_cast<std::uint32_t>(size[1]) << 8 |
               static_cast<std::uint32_t>(size[2]) << 16 | static_cast<std::uint32_t>(size[3]) << 24;
    }
    std::vector<std::uint8_t> out;
    out.reserve(std::min(static_cast<std::size_t>(hint), kLargestHint));
    std::uint8_t piece[kDecompressChunk];
    for (;;) {
        const std::size_t got = gzip.Read(piece, sizeof piece);
        if (got == 0) break;
        out.insert(out.end(), piece, piece + got);
    }
    gzip.Close();
    return out;
}

std::vector<std::uint8_t> CompressionUtil::HexToBytes(const std::string& text) {
    std::string digits;
    const std::string separator = kHexSeparator;
    for (std::size_t i = 0; i < text.size();) {
        // Separators are dropped wherever they stand, so "1-F8B" also becomes "1F8B".
        if (text.compare(i, separator.size(), separator) == 0) i += separator.size();
        else digits += text[i++];
    }
    if (digits.size() % 2 != 0)
        throw engine::FormatException("HexToBytes: an odd number of hex digits (" + std::to_string(digits.size()) + ")");
    std::vector<std::uint8_t> bytes(digits.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // "1F" gives 1 and 15, and 1 * 16 + 15 makes the byte 31.
        const int high = HexValue(digits[2 * i]);
        const int low = HexValue(digits[2 * i + 1]);
        if (high < 0 || low < 0)
            throw engine::FormatException("HexToBytes: '" + digits.substr(2 * i, 2) + "' is not a hex byte");
        bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return bytes;
}

}  // namespace game
