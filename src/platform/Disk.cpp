/*
 * Answers free-space queries from a process-wide fixed value when one is set, and otherwise from
 * statvfs on the nearest existing ancestor of the path.
 */
#include "platform/Disk.h"

#include <sys/statvfs.h>

#include <filesystem>
#include <mutex>

namespace platform {

namespace {

namespace fs = std::filesystem;

std::mutex fixedMutex;
std::optional<std::uint64_t> fixedFreeBytes;

}  // namespace

std::uint64_t Disk::GetFreeBytes(const std::string& path) {
    // Tests whether a value is set, not its size: a fixed 0 reports a full disk.
    if (std::optional<std::uint64_t> fixed = GetFixedFreeBytes()) return *fixed;
    return GetRealFreeBytes(path);
}

std::uint64_t Disk::GetRealFreeBytes(const std::string& path) {
    std::error_code error;
    fs::path probe = fs::absolute(fs::path(path.empty() ? "." : path), error);
    if (error) return 0;
    // The folder a file would go into may not exist yet: ask the file system that would hold it.
    while (!fs::exists(probe, error)) {
        // A root is its own parent, so the climb ends here instead of looping.
        if (!probe.has_parent_path() || probe.parent_path() == probe) return 0;
        probe = probe.parent_path();
    }
    struct statvfs info {};
    if (::statvfs(probe.c_str(), &info) != 0) return 0;
    // Widened before multiplying, so that narrower field types cannot overflow.
    return static_cast<std::uint64_t>(info.f_bavail) * static_cast<std::uint64_t>(info.f_frsize);
}

void Disk::SetFixedFreeBytes(std::optional<std::uint64_t> bytes) {
    std::lock_guard lock(fixedMutex);
    fixedFreeBytes = bytes;
}

std::optional<std::uint64_t> Disk::GetFixedFreeBytes() {
    std::lock_guard lock(fixedMutex);
    return fixedFreeBytes;
}

}  // namespace platform
