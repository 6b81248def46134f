#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The process's memory as the kernel reports it.
class ProcessMemory {
public:
    // Resident bytes from /proc/self/statm; 0 when it cannot be read.
    [[nodiscard]] static std::uint64_t GetResidentBytes();
    // The resident bytes of a statm line ("size resident shared ..." in pages);
    // 0 when the line has no resident field.
    [[nodiscard]] static std::uint64_t ResidentBytesFromStatm(const std::string& line, std::uint64_t pageSize);

    ProcessMemory() = delete;
};

}  // namespace platform
