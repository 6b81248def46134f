/*
 * Reads and verifies bundle files, and supplies the checksum and zlib helpers that the writer
 * shares. Reading takes two steps: ReadIndex checks the header and the whole index and returns the
 * entries, then ReadAsset takes one of those entries and fetches its bytes. No file handle or
 * other state is kept between the calls, so ReadAsset opens the file again and repeats the range
 * check. Sizes taken from the file are compared with its real length before they are used to
 * allocate or seek.
 */
#include "engine/AssetBundleFormat.h"

#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <unordered_set>

#include "engine/Exceptions.h"

namespace engine {

namespace {

// Reads little-endian fields from a byte range, refusing to run past its end.
class FieldReader {
public:
    // Keeps a view and a reference, not copies, so both the bytes and the path must outlive the
    // reader.
    FieldReader(std::string_view bytes, const std::string& path) : bytes(bytes), path(path) {}

    // Builds the value byte by byte, so the result does not depend on the byte order of the
    // machine: 02 01 read as 16 bits gives 0x02 + (0x01 << 8) = 258. Going through unsigned char
    // prevents sign extension of bytes above 0x7f, and widening to T before the shift keeps the
    // high bytes of a 64-bit field.
    template <class T>
    T Number() {
        const std::string_view raw = Take(sizeof(T));
        T value = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            value |= static_cast<T>(static_cast<T>(static_cast<unsigned char>(raw[i])) << (8 * i));
        return value;
    }
    // Copies the text out, so the result does not depend on the buffer. A zero length gives an
    // empty string; CheckEntry refuses that later.
    std::string Text() {
        const std::uint16_t length = Number<std::uint16_t>();
        return std::string(Take(length));
    }
    [[nodiscard]] bool AtEnd() const { return position == bytes.size(); }

private:
    // Since position never exceeds the size, the subtraction cannot wrap, whereas position + count
    // might. With 10 bytes and position 8, a request for 4 fails because only 2 are left.
    std::string_view Take(std::size_t count) {
        if (bytes.size() - position < count)
            throw FormatException("asset bundle '" + path + "': the index is truncated");
        const std::string_view taken = bytes.substr(position, count);
        position += count;
        return taken;
    }

    std::string_view bytes;
    const std::string& path;
    std::size_t position = 0;
};

std::ifstream Open(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw IOException("asset bundle '" + path + "' cannot be opened");
    return in;
}

// Leaves the stream at its start. A failed seek or tell shows up as a negative position.
std::uint64_t FileSize(std::ifstream& in, const std::string& path) {
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) throw IOException("asset bundle '" + path + "' cannot be read");
    in.seekg(0, std::ios::beg);
    return static_cast<std::uint64_t>(size);
}

// Allocates count bytes before reading, so callers must first check the range against the file
// size. A short read is an error, not a shorter result.
std::string ReadExactly(std::ifstream& in, std::uint64_t offset, std::uint64_t count, const std::string& path) {
    std::string bytes(static_cast<std::size_t>(count), '\0');
    in.seekg(static_cast<std::streamoff>(offset), std::ios::beg);
    if (!in.read(bytes.data(), static_cast<std::streamsize>(count)))
        throw IOException("asset bundle '" + path + "' cannot be read");
    return bytes;
}

void CheckEntry(const AssetBundleIndexEntry& entry, std::uint64_t dataStart, std::uint64_t fileSize,
                const std::string& path) {
    const std::string where = "asset bundle '" + path + "', asset '" + entry.name + "': ";
    if (entry.name.empty()) throw FormatException("asset bundle '" + path + "': an asset has no name");
    if (entry.typeName.empty()) throw FormatException(where + "no type");
    // The order of the tests matters: once offset <= fileSize holds, fileSize - offset cannot
    // wrap, while offset + storedSize could overflow. In a file of 100 bytes, offset 90 with
    // stored size 20 is refused because only 10 bytes remain.
    if (entry.offset < dataStart || entry.offset > fileSize || entry.storedSize > fileSize - entry.offset)
        throw FormatException(where + "its bytes lie outside the file");
    // Bounds what ReadAsset will later allocate for the inflated bytes.
    if (entry.rawSize > AssetBundleFormat::kMaxRawSize) throw FormatException(where + "it is too large");
    if (!entry.compressed && entry.storedSize != entry.rawSize)
        throw FormatException(where + "stored and raw sizes differ");
    // zlib cannot deflate better than about 1032 to 1: a larger claim would only
    // make the reader allocate for bytes that cannot come.
    if (entry.compressed && entry.rawSize > entry.storedSize * 1032 + 64)
        throw FormatException(where + "its raw size cannot come from its stored bytes");
}

}  // namespace

AssetBundleIndex AssetBundleFormat::ReadIndex(const std::string& path) {
    std::ifstream in = Open(path);
    const std::uint64_t fileSize = FileSize(in, path);
    // The first 24 bytes are laid out alike in both versions, so they can be read before the
    // version is known.
    if (fileSize < kHeaderSizeVersion1) throw FormatException("asset bundle '" + path + "': the header is truncated");
    std::string header = ReadExactly(in, 0, kHeaderSizeVersion1, path);
    if (std::string_view(header).substr(0, kMagic.size()) != kMagic)
        throw FormatException("'" + path + "' is not an asset bundle");
    FieldReader fields(std::string_view(header).substr(kMagic.size()), path);
    AssetBundleIndex index;
    index.version = fields.Number<std::uint32_t>();
    index.flags = fields.Number<std::uint32_t>();
    const std::uint32_t count = fields.Number<std::uint32_t>();
    const std::uint32_t indexSize = fields.Number<std::uint32_t>();
    if (index.version != kVersion && index.version != kVersion1)
        throw FormatException("asset bundle '" + path + "': format version " + std::to_string(index.version) +
                              " is neither " + std::to_string(kVersion1) + " nor " + std::to_string(kVersion));
    const std::size_t headerSize = index.version == kVersion1 ? kHeaderSizeVersion1 : kHeaderSize;
    if (fileSize < headerSize) throw FormatException("asset bundle '" + path + "': the header is truncated");
    std::uint32_t storedCrc = 0;
    // Only version 2 has these four bytes, at offsets 24 to 27. They are read apart from the rest
    // because the checksum does not cover itself.
    if (headerSize > kHeaderSizeVersion1) {
        const std::string crcBytes = ReadExactly(in, kHeaderSizeVersion1, headerSize - kHeaderSizeVersion1, path);
        storedCrc = FieldReader(crcBytes, path).Number<std::uint32_t>();
    }
    if ((index.flags & ~kKnownFlags) != 0)
        throw FormatException("asset bundle '" + path + "': unknown flags " + std::to_string(index.flags));
    if (count > kMaxAssets) throw FormatException("asset bundle '" + path + "': too many assets");
    // The header size was checked against fileSize above, so this subtraction cannot wrap.
    if (indexSize > fileSize - headerSize)
        throw FormatException("asset bundle '" + path + "': the index lies outside the file");

    const std::string indexBytes = ReadExactly(in, headerSize, indexSize, path);
    FieldReader reader(indexBytes, path);
    const std::uint64_t dataStart = headerSize + static_cast<std::uint64_t>(indexSize);
    std::unordered_set<std::string> names;
    // Every entry takes at least kMinEntrySize bytes, so a count the index cannot hold fails before a big reserve.
    constexpr std::uint32_t kMinEntrySize = 2 + 1 + 2 + 1 + 8 + 8 + 8 + 1 + 4;
    // The minimum entry is 35 bytes, so an index of 70 bytes reserves room for at most 2 entries
    // even if the header claims a million. The loop then fails with a truncated index.
    index.entries.reserve(std::min(count, indexSize / kMinEntrySize));
    // Where the next asset's bytes must begin. Requiring each offset to equal it rules out gaps
    // and overlaps, and also makes the trailing-bytes test after the loop possible.
    std::uint64_t nextOffset = dataStart;
    for (std::uint32_t i = 0; i < count; ++i) {
        AssetBundleIndexEntry entry;
        entry.name = reader.Text();
        entry.typeName = reader.Text();
        entry.offset = reader.Number<std::uint64_t>();
        entry.storedSize = reader.Number<std::uint64_t>();
        entry.rawSize = reader.Number<std::uint64_t>();
        const std::uint8_t compression = reader.Number<std::uint8_t>();
        if (compression != kStored && compression != kZlib)
            throw FormatException("asset bundle '" + path + "', asset '" + entry.name + "': unknown compression " +
                                  std::to_string(compression));
        entry.compressed = compression == kZlib;
        entry.crc = reader.Number<std::uint32_t>();
        // Runs before storedSize is added to nextOffset, so that sum stays within the file size.
        CheckEntry(entry, dataStart, fileSize, path);
        if (entry.offset != nextOffset)
            throw FormatException("asset bundle '" + path + "', asset '" + entry.name +
                                  "': its bytes do not follow the previous asset's");
        nextOffset += entry.storedSize;
        if (!names.insert(entry.name).second)
            throw FormatException("asset bundle '" + path + "': asset '" + entry.name + "' appears twice");
        index.entries.push_back(std::move(entry));
    }
    // Bytes left over mean that the asset count and the index size disagree.
    if (!reader.AtEnd()) throw FormatException("asset bundle '" + path + "': the index has trailing bytes");
    // CheckEntry kept each asset inside the file, so nextOffset is at most fileSize and the
    // difference in the message cannot wrap. A bundle without assets must end right after its
    // index.
    if (nextOffset != fileSize)
        throw FormatException("asset bundle '" + path + "': " + std::to_string(fileSize - nextOffset) +
                              " trailing bytes follow the last asset");
    if (index.version != kVersion1) {
        // header still holds just the 24 bytes before the checksum, so this append gives the same
        // byte sequence the writer summed. The fields reader views the old buffer and must not be
        // used after this.
        header += indexBytes;
        if (Crc32(header) != storedCrc)
            throw FormatException("asset bundle '" + path + "': the header or index is damaged (CRC mismatch)");
    }
    return index;
}

// The entry should come from ReadIndex on the same path, as the index is not read again here.
std::string AssetBundleFormat::ReadAsset(const std::string& path, const AssetBundleIndexEntry& entry) {
    std::ifstream in = Open(path);
    const std::uint64_t fileSize = FileSize(in, path);
    // The file may have been replaced or cut since its index was read, so the range is tested
    // again before allocating.
    if (entry.offset > fileSize || entry.storedSize > fileSize - entry.offset)
        throw FormatException("asset bundle '" + path + "', asset '" + entry.name + "': the file is truncated");
    std::string stored = ReadExactly(in, entry.offset, entry.storedSize, path);
    std::string raw;
    // Inflate knows neither the file nor the asset, so its error is thrown again with both named.
    try {
        raw = entry.compressed ? Inflate(stored, entry.rawSize) : std::move(stored);
    } catch (const FormatException& error) {
        throw FormatException("asset bundle '" + path + "', asset '" + entry.name + "': " + error.what());
    }
    // The checksum covers the raw bytes, so it is compared after inflating and tests stored and
    // compressed assets alike.
    if (raw.size() != entry.rawSize || Crc32(raw) != entry.crc)
        throw FormatException("asset bundle '" + path + "', asset '" + entry.name + "': CRC mismatch");
    return raw;
}

// zlib takes the length as uInt, which can be narrower than size_t, so long input goes through in
// chunks. Feeding each result into the next call gives the same checksum as one pass; with a
// 32-bit uInt, 5 GiB takes two rounds. Empty input returns zlib's initial value.
std::uint32_t AssetBundleFormat::Crc32(std::string_view bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    const auto* data = reinterpret_cast<const Bytef*>(bytes.data());
    std::size_t left = bytes.size();
    while (left > 0) {
        const uInt chunk = static_cast<uInt>(std::min<std::size_t>(left, std::numeric_limits<uInt>::max()));
        crc = crc32(crc, data, chunk);
        data += chunk;
        left -= chunk;
    }
    return static_cast<std::uint32_t>(crc);
}

std::string AssetBundleFormat::Deflate(std::string_view bytes) {
    if (bytes.size() > kMaxRawSize) throw ArgumentException("asset of " + std::to_string(bytes.size()) + " bytes is too large");
    // compressBound gives the worst-case output size, so the buffer suffices even for bytes that
    // do not shrink. size goes in as the capacity and comes back as the length written, to which
    // the string is then cut.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string stored(size, '\0');
    const int status = compress2(reinterpret_cast<Bytef*>(stored.data()), &size,
                                 reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()),
                                 Z_BEST_COMPRESSION);
    if (status != Z_OK) throw InvalidOperationException("zlib cannot compress (" + std::to_string(status) + ")");
    stored.resize(size);
    return stored;
}

std::string AssetBundleFormat::Inflate(std::string_view stored, std::uint64_t rawSize) {
    // Both lengths must fit zlib's uInt counters below, or the casts would cut them off.
    if (rawSize > kMaxRawSize || stored.size() > std::numeric_limits<uInt>::max())
        throw FormatException("the asset is too large");
    std::string raw(static_cast<std::size_t>(rawSize), '\0');
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) throw FormatException("zlib cannot start");
    // zlib declares its input pointer non-const, but inflate does not write through it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stored.data()));
    stream.avail_in = static_cast<uInt>(stored.size());
    stream.next_out = reinterpret_cast<Bytef*>(raw.data());
    stream.avail_out = static_cast<uInt>(raw.size());
    // One call with Z_FINISH suffices because all input and the whole output buffer are present.
    // Input left over after the end of the stream also counts as corrupt.
    const int status = inflate(&stream, Z_FINISH);
    // With room for exactly rawSize bytes, a longer stream stops short of its end.
    const bool exact = status == Z_STREAM_END && stream.total_out == rawSize && stream.avail_in == 0;
    // Frees zlib's state before the throw below, which would otherwise leak it.
    inflateEnd(&stream);
    if (!exact) throw FormatException("the compressed bytes are corrupt");
    return raw;
}

}  // namespace engine
