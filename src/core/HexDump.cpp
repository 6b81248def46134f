/*
 * Formats bytes as a hex dump with a character column beside it. The span form does the work: in
 * each row a first pass writes the hex positions and a second the characters, both padded once the
 * bytes run out. The pointer form rejects null, then forwards.
 */
#include "core/HexDump.h"

#include <algorithm>

#include "engine/Exceptions.h"

namespace game {

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";
constexpr std::size_t kRow = 16;
constexpr std::size_t kGroup = 8;

void AppendHex(std::string& out, std::uint8_t byte, bool first) {
    if (!first) out += ' ';
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0F];
}

// The blank of one hex position: as wide as the hex form it stands for.
void AppendFiller(std::string& out, bool first) {
    out.append(first ? 2 : 3, ' ');
}

}  // namespace

std::string HexDump::Format(std::span<const std::uint8_t> bytes) {
    // One builder per thread, reused: dumps run in hot logging paths.
    thread_local std::string builder;
    builder.clear();
    for (std::size_t row = 0; row < bytes.size(); row += kRow) {
        if (row > 0) builder += '\n';
        // For 20 bytes the second row has count 4, so 12 positions are filled with blanks.
        const std::size_t count = std::min(kRow, bytes.size() - row);
        for (std::size_t column = 0; column < kRow; ++column) {
            if (column == kGroup) builder += kColumnSeparator;
            // The separator already precedes column 8, so it takes no leading space, like column
            // 0.
            const bool first = column % kGroup == 0;
            if (column < count)
                AppendHex(builder, bytes[row + column], first);
            else
                AppendFiller(builder, first);
        }
        builder += kColumnSeparator;
        for (std::size_t column = 0; column < kRow; ++column) {
            if (column >= count) {
                builder += ' ';
                continue;
            }
            const std::uint8_t byte = bytes[row + column];
            builder += byte >= 32 && byte <= 126 ? static_cast<char>(byte) : '.';
        }
    }
    // Returns a copy, so the builder keeps its buffer for the thread's next call.
    return builder;
}

std::string HexDump::Format(const std::uint8_t* bytes, std::size_t count) {
    // Null throws even when count is 0, while an empty span gives an empty string.
    if (bytes == nullptr) throw engine::ArgumentNullException("Value cannot be null. Parameter name: bytes");
    return Format(std::span<const std::uint8_t>(bytes, count));
}

}  // namespace game
