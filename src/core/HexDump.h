#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace game {

// Bytes as rows of 16: two groups of eight upper-case hex pairs, then the row's
// characters (32..126 as themselves, others as '.'), rows joined by '\n':
//   "41 42 43 44 45 46 47 48  49 4A 4B 4C 4D 4E 4F 50  ABCDEFGHIJKLMNOP"
// A short last row is padded with spaces so its columns line up.
class HexDump {
public:
    static constexpr const char* kColumnSeparator = "  ";

    [[nodiscard]] static std::string Format(std::span<const std::uint8_t> bytes);
    // A null array throws engine::ArgumentNullException naming "bytes".
    [[nodiscard]] static std::string Format(const std::uint8_t* bytes, std::size_t count);

    HexDump() = delete;
};

}  // namespace game
