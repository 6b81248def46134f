/*
 * Reads the first line of the kernel's statm file and turns its second field, a page count, into
 * bytes.
 */
#include "platform/ProcessMemory.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

namespace platform {

std::uint64_t ProcessMemory::ResidentBytesFromStatm(const std::string& line, std::uint64_t pageSize) {
    std::istringstream fields(line);
    std::uint64_t size = 0;
    std::uint64_t resident = 0;
    if (!(fields >> size >> resident)) return 0;
    // With a page size of 4096, the line "5000 1200 300" gives 1200 * 4096 = 4915200 bytes.
    return resident * pageSize;
}

std::uint64_t ProcessMemory::GetResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::string line;
    if (!std::getline(statm, line)) return 0;
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pageSize <= 0) return 0;
    return ResidentBytesFromStatm(line, static_cast<std::uint64_t>(pageSize));
}

}  // namespace platform
