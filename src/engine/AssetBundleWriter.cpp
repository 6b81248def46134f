/*
 * Serializes a list of entries into one bundle image in memory and passes it to the atomic file
 * writer in a single call. The steps depend on each other: entries are checked, then compressed,
 * then the index size is computed, because the data offsets inside the index depend on it. The
 * header comes last, since it carries a checksum over itself and the finished index.
 */
#include "engine/AssetBundleWriter.h"

#include <cstdint>
#include <limits>
#include <unordered_set>

#include "engine/AssetBundleFormat.h"
#include "engine/AtomicFile.h"
#include "engine/Exceptions.h"

namespace engine {

namespace {

// The width written is that of T, so callers cast sizes to the exact field type. A 16-bit 258
// becomes the bytes 02 01, which FieldReader::Number turns back into 258.
template <class T>
void Put(std::string& out, T value) {
    for (std::size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Relies on Check having limited the text to 65535 bytes; a longer one would get a wrapped length
// and shift all fields after it.
void PutText(std::string& out, const std::string& text) {
    Put(out, static_cast<std::uint16_t>(text.size()));
    out += text;
}

// names gathers the names seen so far, so one set must be passed for all entries of a bundle. The
// limits match those ReadIndex enforces.
void Check(const AssetBundleWriter::Entry& entry, std::unordered_set<std::string>& names) {
    constexpr std::size_t maxText = std::numeric_limits<std::uint16_t>::max();
    if (entry.name.empty()) throw ArgumentException("an asset bundle entry needs a name");
    if (entry.name.size() > maxText || entry.typeName.size() > maxText)
        throw ArgumentException("asset bundle entry '" + entry.name.substr(0, 64) + "': name or type too long");
    if (entry.typeName.empty()) throw ArgumentException("asset bundle entry '" + entry.name + "' needs a type");
    if (entry.bytes.size() > AssetBundleFormat::kMaxRawSize)
        throw ArgumentException("asset bundle entry '" + entry.name + "' is too large");
    if (!names.insert(entry.name).second)
        throw ArgumentException("asset bundle entry '" + entry.name + "' appears twice");
}

}  // namespace

void AssetBundleWriter::Write(const std::string& path, const std::vector<Entry>& entries, bool compress) {
    if (entries.size() > AssetBundleFormat::kMaxAssets) throw ArgumentException("too many assets for one bundle");
    std::unordered_set<std::string> names;
    for (const Entry& entry : entries) Check(entry, names);

    // Runs parallel to entries: stored[i] holds what goes into the data section for entries[i].
    struct Stored {
        std::string bytes;
        bool compressed = false;
    };
    std::vector<Stored> stored;
    stored.reserve(entries.size());
    std::uint32_t flags = 0;
    for (const Entry& entry : entries) {
        Stored item;
        if (compress) {
            std::string deflated = AssetBundleFormat::Deflate(entry.bytes);
            // Compression must win outright; a tie is stored raw. An empty asset therefore stays
            // raw, since even an empty zlib stream takes some bytes.
            if (deflated.size() < entry.bytes.size()) {
                item.bytes = std::move(deflated);
                item.compressed = true;
                flags |= AssetBundleFormat::kFlagCompressed;
            }
        }
        if (!item.compressed) item.bytes = entry.bytes;
        stored.push_back(std::move(item));
    }

    std::uint64_t indexSize = 0;
    // Must mirror the Put calls below: 33 fixed bytes plus both texts. "UI/Popup" (8) with
    // "engine.GameObject" (17) takes 58.
    for (const Entry& entry : entries) indexSize += 2 + entry.name.size() + 2 + entry.typeName.size() + 8 + 8 + 8 + 1 + 4;
    if (indexSize > std::numeric_limits<std::uint32_t>::max()) throw ArgumentException("the bundle index is too large");

    std::string index;
    index.reserve(static_cast<std::size_t>(indexSize));
    // Data begins right after the index. With a single entry of 58 bytes the first offset is 28 +
    // 58 = 86.
    std::uint64_t offset = AssetBundleFormat::kHeaderSize + indexSize;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        PutText(index, entries[i].name);
        PutText(index, entries[i].typeName);
        Put(index, offset);
        Put(index, static_cast<std::uint64_t>(stored[i].bytes.size()));
        Put(index, static_cast<std::uint64_t>(entries[i].bytes.size()));
        // Both constants are std::uint8_t, so exactly one byte is written.
        Put(index, stored[i].compressed ? AssetBundleFormat::kZlib : AssetBundleFormat::kStored);
        Put(index, AssetBundleFormat::Crc32(entries[i].bytes));
        offset += stored[i].bytes.size();
    }

    std::string header(AssetBundleFormat::kMagic);
    Put(header, AssetBundleFormat::kVersion);
    Put(header, flags);
    Put(header, static_cast<std::uint32_t>(entries.size()));
    Put(header, static_cast<std::uint32_t>(index.size()));
    // The argument is evaluated before Put appends, so the checksum covers the first 24 header
    // bytes and the index, but not its own field.
    Put(header, AssetBundleFormat::Crc32(header + index));

    std::string file;
    file.reserve(header.size() + index.size());
    file += header;
    file += index;
    for (const Stored& item : stored) file += item.bytes;
    const std::string failure = AtomicFile::TryWrite(path, file);
    if (!failure.empty()) throw IOException("cannot write asset bundle '" + path + "': " + failure);
}

}  // namespace engine
