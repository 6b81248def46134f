#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Base64 {

// Standard Base64 (RFC 4648 alphabet, '=' padding, no line breaks).
[[nodiscard]] std::string Encode(std::span<const std::uint8_t> bytes);
[[nodiscard]] std::string Encode(std::string_view bytes);

// Decodes strictly: a length that is a multiple of 4, only the alphabet, and '=' only as the last one
// or two characters. False (and `bytes` unspecified) for any other text.
[[nodiscard]] bool TryDecode(std::string_view text, std::string& bytes);
[[nodiscard]] bool TryDecode(std::string_view text, std::vector<std::uint8_t>& bytes);

}  // namespace engine::Base64
