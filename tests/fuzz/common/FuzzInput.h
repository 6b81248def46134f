#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// The input as text and as bytes.
[[nodiscard]] inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Writes the bytes to the file at `path`, replacing it.
void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes);
// Writes the bytes to `name` in this process's own temporary folder (made on
// first use, removed at exit) and returns the file's path.
[[nodiscard]] std::string WriteTempFile(const std::string& name, std::span<const std::uint8_t> bytes);
// The process's temporary folder.
[[nodiscard]] const std::string& TempFolder();

// Little-endian helpers for targets that repair checksums before reading.
[[nodiscard]] std::uint32_t ReadU32(std::span<const std::uint8_t> bytes, std::size_t offset);
void WriteU32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value);

}  // namespace fuzz

namespace fuzz {

// Sets the payload size and CRC-32 of the 16-byte frame header the content
// index and dependency files share (magic, u16 version, u16 flags, u32 payload
// size, u32 CRC of the payload), so mutations reach the payload reader.
void RepairFramedHeader(std::vector<std::uint8_t>& bytes);

}  // namespace fuzz
