#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "services/BinaryReader.h"
#include "services/GZipStream.h"

namespace game {

// In-memory GZip, the GZip signature test, a hex decoder, and a reader of
// files that may or may not be GZip-compressed.
class CompressionUtil {
public:
    // Removed from a hex text before it is decoded ("1F-8B-08" reads as "1F8B08").
    static constexpr const char* kHexSeparator = "-";

    // True when the bytes start with the GZip signature 0x1F 0x8B.
    [[nodiscard]] static bool IsGZip(std::span<const std::uint8_t> bytes);
    // GZip at the default level.
    [[nodiscard]] static std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> bytes);
    // engine::FormatException for data that is not whole, valid GZip.
    [[nodiscard]] static std::vector<std::uint8_t> Decompress(std::span<const std::uint8_t> bytes);
    // engine::FormatException for an odd digit count or a character that is not a hex digit.
    [[nodiscard]] static std::vector<std::uint8_t> HexToBytes(const std::string& text);

    // Calls the reader over the file's bytes, decompressed when the file starts
    // with the GZip signature. Never throws: a missing reader, path or file, an
    // empty file and any failure (the reader's own, corrupt GZip data) give T{}.
    // The reader of a plain file knows its length (BinaryReader::get_Remaining).
    template <class T>
    [[nodiscard]] static T ReadBinaryFile(const std::string& path, const std::function<T(BinaryReader&)>& reader);

    CompressionUtil() = delete;
};

template <class T>
T CompressionUtil::ReadBinaryFile(const std::string& path, const std::function<T(BinaryReader&)>& reader) {
    if (!reader || path.empty()) return T{};
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return T{};
    try {
        std::ifstream file(path, std::ios::binary);
        if (!file) return T{};
        const std::uintmax_t size = std::filesystem::file_size(path);
        if (size == 0) return T{};
        char signature[2] = {};
        file.read(signature, 2);
        const bool gzipped = file.gcount() == 2 && static_cast<unsigned char>(signature[0]) == 0x1F &&
                             static_cast<unsigned char>(signature[1]) == 0x8B;
        file.clear();
        file.seekg(0);
        if (gzipped) {
            GZipStream gzip(file, false);
            BinaryReader binary([&gzip](std::uint8_t* buffer, std::size_t count) { return gzip.Read(buffer, count); });
            T result = reader(binary);
            gzip.Close();
            return result;
        }
        BinaryReader binary(
            [&file](std::uint8_t* buffer, std::size_t count) {
                file.read(reinterpret_cast<char*>(buffer), static_cast<std::streamsize>(count));
                return static_cast<std::size_t>(file.gcount());
            },
            static_cast<std::uint64_t>(size));
        return reader(binary);
    } catch (...) {
        return T{};
    }
}

}  // namespace game
