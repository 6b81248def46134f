#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The asset bundle container, little-endian throughout:
//
//   header   magic "MKSBNDL\x1a" (8 bytes), u32 format version (2), u32 flags,
//            u32 asset count, u32 index size in bytes, u32 CRC32 of the header
//            bytes before it followed by the index bytes
//   index    per asset: u16 name length, name (UTF-8), u16 type length, type
//            name (the registered engine type, "engine.TextAsset"), u64 offset
//            of the stored bytes from the start of the file, u64 stored size,
//            u64 raw size, u8 compression (0 none, 1 zlib), u32 CRC32 of the raw
//            bytes
//   data     the stored bytes of each asset, in index order, back to back, up
//            to the end of the file
//
// Version 1 is the same without the header's CRC (a 24-byte header); it is still
// read, with its index unchecked.
//
// Names are unique and not empty. Readers refuse anything else: a wrong magic or
// version, unknown flag bits or compression, an index or asset outside the file,
// assets that do not follow each other, bytes after the last asset, a header or
// index whose CRC32 differs, a raw size above kMaxRawSize (or beyond what zlib
// can inflate the stored bytes to), a stored size that does not fit the
// compression, and bytes whose CRC32 or inflated size differ from the index.
struct AssetBundleIndexEntry {
    std::string name;
    std::string typeName;
    std::uint64_t offset = 0;
    std::uint64_t storedSize = 0;
    std::uint64_t rawSize = 0;
    bool compressed = false;
    std::uint32_t crc = 0;
};

struct AssetBundleIndex {
    std::uint32_t version = 0;
    std::uint32_t flags = 0;
    std::vector<AssetBundleIndexEntry> entries;
};

class AssetBundleFormat {
public:
    static constexpr std::string_view kMagic{"MKSBNDL\x1a", 8};
    static constexpr std::uint32_t kVersion = 2;
    // The first version, without the header's CRC; read, never written.
    static constexpr std::uint32_t kVersion1 = 1;
    // Set when at least one asset is stored zlib-compressed (informational).
    static constexpr std::uint32_t kFlagCompressed = 1;
    static constexpr std::uint32_t kKnownFlags = kFlagCompressed;
    static constexpr std::size_t kHeaderSize = 28;
    static constexpr std::size_t kHeaderSizeVersion1 = 24;
    static constexpr std::uint32_t kMaxAssets = 1u << 20;
    static constexpr std::uint64_t kMaxRawSize = 1ull << 30;
    static constexpr std::uint8_t kStored = 0;
    static constexpr std::uint8_t kZlib = 1;

    // Reads and checks the header and index of the file; IOException when it
    // cannot be read, FormatException (naming the file) when it is malformed.
    [[nodiscard]] static AssetBundleIndex ReadIndex(const std::string& path);
    // The raw bytes of one asset, inflated and checked against the index; the
    // exceptions as ReadIndex. Safe to call from any thread.
    [[nodiscard]] static std::string ReadAsset(const std::string& path, const AssetBundleIndexEntry& entry);

    [[nodiscard]] static std::uint32_t Crc32(std::string_view bytes);
    // zlib stream of the bytes; Inflate checks that exactly rawSize bytes come out.
    [[nodiscard]] static std::string Deflate(std::string_view bytes);
    [[nodiscard]] static std::string Inflate(std::string_view stored, std::uint64_t rawSize);
};

}  // namespace engine
