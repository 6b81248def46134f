#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// Free storage as the device reports it: the real free space of the file system,
// unless the device profile fixes a value.
class Disk {
public:
    // Bytes available to the application on the file system holding `path` (or
    // its nearest existing ancestor); the fixed value when one is set; 0 when the
    // file system cannot be queried.
    [[nodiscard]] static std::uint64_t GetFreeBytes(const std::string& path);
    // The file system's own answer, ignoring any fixed value.
    [[nodiscard]] static std::uint64_t GetRealFreeBytes(const std::string& path);

    // An empty value reports the real free space again.
    static void SetFixedFreeBytes(std::optional<std::uint64_t> bytes);
    [[nodiscard]] static std::optional<std::uint64_t> GetFixedFreeBytes();
};

}  // namespace platform
