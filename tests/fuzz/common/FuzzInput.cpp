/*
 * Gives fuzz targets a temporary folder for inputs that must be read from a file, and
 * little-endian access to 32-bit fields so that a target can repair sizes and checksums first.
 * Writing a temporary file creates the folder on demand, and repairing a header builds on the same
 * field writer.
 */
#include "common/FuzzInput.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/AssetBundleFormat.h"

namespace fuzz {

namespace {

struct Folder {
    Folder() {
        // The process id keeps fuzz processes that run side by side out of each other's files.
        path = (std::filesystem::temp_directory_path() / ("marksman-fuzz-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(path);
    }
    ~Folder() {
        // Taking an error code keeps a failed removal from throwing out of the destructor, which
        // would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

}  // namespace

const std::string& TempFolder() {
    static const Folder folder;
    return folder.path;
}

void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the check that follows also sees a write that fails only
    // then.
    out.close();
    if (!out) std::abort();  // the fuzz run itself is broken, not the reader
}

std::string WriteTempFile(const std::string& name, std::span<const std::uint8_t> bytes) {
    const std::string path = TempFolder() + "/" + name;
    WriteFile(path, bytes);
    return path;
}

std::uint32_t ReadU32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    std::uint32_t value = 0;
    // Goes from the highest byte down: 01 02 00 00 gives 0x0201, which is 513. The caller must
    // make sure that four bytes exist at the offset.
    for (int i = 3; i >= 0; --i) value = (value << 8) | bytes[offset + static_cast<std::size_t>(i)];
    return value;
}

void WriteU32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace fuzz

namespace fuzz {

void RepairFramedHeader(std::vector<std::uint8_t>& bytes) {
    constexpr std::size_t kHeader = 16;
    // Input too short to hold a header is left as it is. Otherwise 20 bytes, for example, give a
    // payload size of 4.
    if (bytes.size() < kHeader) return;
    const std::string_view payload(reinterpret_cast<const char*>(bytes.data()) + kHeader, bytes.size() - kHeader);
    WriteU32(bytes, 8, static_cast<std::uint32_t>(payload.size()));
    WriteU32(bytes, 12, engine::AssetBundleFormat::Crc32(payload));
}

}  // namespace fuzz
