/*
 * Maps assets to the bundles that hold them, and bundles to the load order of their dependencies,
 * using 16-bit indices into one list of names. The build side fills the tables and saves them as
 * two files, one for the indices and one for the names, each behind a header with a checksum.
 * Loading reverses this, treats a missing or damaged file as empty after logging it, and compares
 * the last name with the engine version. The two files belong together, since an index has a
 * meaning only in its own name list.
 */
#include "content/BundleDependencyTable.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>

#include "content/ContentUtility.h"
#include "engine/AtomicFile.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "storage/FileLocations.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// Four bytes of magic, two of version, two of flags, four of payload size and four of checksum.
constexpr std::size_t kHeaderSize = 16;

// Writes integers low byte first whatever the machine's byte order: 258 (0x0102) becomes the bytes
// 02 01.
class ByteWriter {
public:
    void U16(std::uint16_t value) {
        bytes += static_cast<char>(value & 0xFF);
        bytes += static_cast<char>(value >> 8);
    }
    void I16(std::int16_t value) { U16(static_cast<std::uint16_t>(value)); }
    void U32(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((value >> shift) & 0xFF);
    }
    void Text(std::string_view text) { bytes.append(text); }
    [[nodiscard]] const std::string& get_Bytes() const { return bytes; }

private:
    std::string bytes;
};

// Reads the payload; every read is checked against what is left.
class ByteReader {
public:
    // Holds a view, so the bytes must outlive the reader and whatever Take returns.
    explicit ByteReader(std::string_view bytes_) : bytes(bytes_) {}

    std::uint16_t U16() {
        const std::string_view part = Take(2);
        return static_cast<std::uint16_t>(Byte(part, 0) | (Byte(part, 1) << 8));
    }
    std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
    std::uint32_t U32() {
        const std::string_view part = Take(4);
        std::uint32_t value = 0;
        // Starts from the last byte, the highest one, so that each shift makes room for the next
        // lower byte.
        for (int i = 3; i >= 0; --i) value = (value << 8) | Byte(part, static_cast<std::size_t>(i));
        return value;
    }
    std::string_view Take(std::size_t count) {
        // offset stays at or below the size, so the subtraction cannot wrap. Testing offset +
        // count instead could overflow for a huge count.
        if (count > bytes.size() - offset)
            throw engine::FormatException("truncated: " + std::to_string(count) + " bytes wanted at byte " +
                                          std::to_string(kHeaderSize + offset) + ", " +
                                          std::to_string(bytes.size() - offset) + " left");
        const std::string_view part = bytes.substr(offset, count);
        offset += count;
        return part;
    }
    // A count of items of at least minimumSize bytes each must fit in what is left.
    std::uint32_t Count(std::size_t minimumSize) {
        const std::uint32_t count = U32();
        // Dividing avoids the overflow that count * minimumSize could cause. With 20 bytes left
        // and items of at least 4 bytes, a count of 5 passes and 6 throws. Callers can then
        // reserve memory for the count without a damaged file asking for gigabytes.
        if (count > (bytes.size() - offset) / minimumSize)
            throw engine::FormatException("a count of " + std::to_string(count) + " does not fit in the file");
        return count;
    }
    [[nodiscard]] bool AtEnd() const { return offset == bytes.size(); }

private:
    // Goes through unsigned char because a plain char may be signed, and 0xFF would then widen to
    // a value with all upper bits set.
    static std::uint32_t Byte(std::string_view part, std::size_t i) { return static_cast<unsigned char>(part[i]); }

    std::string_view bytes;
    std::size_t offset = 0;
};

// The first call gives zlib's starting value. The length is narrowed to uInt, so both callers
// check the payload size before calling.
std::uint32_t Crc(std::string_view bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
    return static_cast<std::uint32_t>(crc);
}

// The size test comes before the casts, as the header stores the size in 32 bits. The checksum
// covers the payload but not the header.
std::string Frame(const char (&magic)[4], const std::string& payload) {
    if (payload.size() > std::numeric_limits<std::uint32_t>::max())
        throw engine::IOException("Bundle dependency table is too large to write");
    ByteWriter header;
    header.Text(std::string_view(magic, 4));
    header.U16(BundleDependencyTable::kFormatVersion);
    header.U16(0);
    header.U32(static_cast<std::uint32_t>(payload.size()));
    header.U32(Crc(payload));
    return header.get_Bytes() + payload;
}

// The payload of a framed file, after its header is checked.
std::string_view Unframe(const char (&magic)[4], std::string_view file) {
    // Makes the fixed-size header reads below possible without running short.
    if (file.size() < kHeaderSize) throw engine::FormatException("truncated: shorter than its header");
    if (file.substr(0, 4) != std::string_view(magic, 4)) throw engine::FormatException("not a file of this kind");
    ByteReader header(file.substr(4, kHeaderSize - 4));
    const std::uint16_t version = header.U16();
    const std::uint16_t flags = header.U16();
    const std::uint32_t size = header.U32();
    const std::uint32_t crc = header.U32();
    // The version is tested before flags, size and checksum, so a file of another format version
    // is reported as such and not as corrupt.
    if (version != BundleDependencyTable::kFormatVersion)
        throw engine::FormatException("format version " + std::to_string(version) + " is not supported");
    if (flags != 0) throw engine::FormatException("unknown flags " + std::to_string(flags));
    const std::string_view payload = file.substr(kHeaderSize);
    // An exact match is required, so missing and extra bytes are both refused, with a message for
    // each.
    if (payload.size() != size)
        throw engine::FormatException((payload.size() < size ? "truncated: " : "trailing bytes: ") +
                                      std::to_string(payload.size()) + " payload bytes, the header says " +
                                      std::to_string(size));
    if (Crc(payload) != crc) throw engine::FormatException("the checksum does not match (corrupt)");
    // A view into the caller's buffer, valid while that buffer is unchanged.
    return payload;
}

// Writes the number of keys, then for each key the key, the list length and the list. Key 5 with
// the list 7, 258 becomes 05 00 02 00 07 00 02 01.
void WriteTable(ByteWriter& out, const BundleDependencyTable::IndexTable& table) {
    out.U32(static_cast<std::uint32_t>(table.size()));
    for (const auto& [key, list] : table) {
        // The length is stored in 16 bits; a longer list would be cut to a wrong length and shift
        // everything read after it.
        if (list.size() > std::numeric_limits<std::uint16_t>::max())
            throw engine::IOException("Bundle dependency table: a list of more than 65535 bundles cannot be written");
        out.I16(key);
        out.U16(static_cast<std::uint16_t>(list.size()));
        for (const std::int16_t index : list) out.I16(index);
    }
}

// Mirrors WriteTable and leaves the reader just behind the table, so that two tables can be read
// in a row.
BundleDependencyTable::IndexTable ReadTable(ByteReader& in) {
    BundleDependencyTable::IndexTable table;
    // The smallest item is a key with an empty list: two bytes for the key and two for the length.
    const std::uint32_t count = in.Count(4);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::int16_t key = in.I16();
        const std::uint16_t length = in.U16();
        if (std::size_t{length} * 2 > std::size_t{std::numeric_limits<std::uint32_t>::max()})
            throw engine::FormatException("list too long");
        // Taken before the list is allocated, so a length beyond the end of the file throws first.
        const std::string_view items = in.Take(std::size_t{length} * 2);
        BundleDependencyTable::IndexList list(length);
        for (std::size_t j = 0; j < length; ++j)
            list[j] = static_cast<std::int16_t>(static_cast<unsigned char>(items[2 * j]) |
                                                (static_cast<unsigned char>(items[2 * j + 1]) << 8));
        // WriteTable writes a key once, so a repeated key means a damaged file; keeping either
        // list would hide that.
        if (!table.emplace(key, std::move(list)).second)
            throw engine::FormatException("the key " + std::to_string(key) + " appears twice");
    }
    return table;
}

// Turns a missing file and a failed read into a log entry and false, so loading goes on with an
// empty part instead of throwing.
bool ReadFileBytes(const std::string& path, std::string& bytes) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
        engine::Debug::LogError("Bundle dependency table: '" + path +
                                "' is missing; no asset can be found in a bundle until the content is installed");
        return false;
    }
    try {
        bytes = engine::AtomicFile::ReadAll(path);
        return true;
    } catch (const engine::IOException& failure) {
        engine::Debug::LogError("Bundle dependency table: " + std::string(failure.what()));
        return false;
    }
}

void LogRefused(const std::string& path, const std::exception& failure) {
    engine::Debug::LogError("Bundle dependency table: '" + path + "' is refused (" + failure.what() +
                            "); it reads as empty");
}

}  // namespace

BundleDependencyTable& BundleDependencyTable::get_Instance() {
    static BundleDependencyTable instance;
    return instance;
}

// Adds an unknown name at the end and returns its position, so existing indices do not change. An
// empty name gets -1 and is not added. Queries use Find16 instead, which does not grow the list.
int BundleDependencyTable::GetIndex(std::string_view name) {
    if (name.empty()) return -1;
    const auto found = positions.find(std::string(name));
    if (found != positions.end()) return found->second;
    names.emplace_back(name);
    const int position = static_cast<int>(names.size()) - 1;
    positions.emplace(std::string(name), position);
    return position;
}

// An index out of range, such as the -1 from GetIndex, gives an empty string.
std::string BundleDependencyTable::GetName(int index) const {
    if (index < 0 || index >= static_cast<int>(names.size())) return {};
    return names[static_cast<std::size_t>(index)];
}

// Positions above 32767 count as not found, since the tables cannot hold them; the casts in the
// callers rely on this.
int BundleDependencyTable::Find16(std::string_view name) const {
    const auto found = positions.find(std::string(name));
    if (found == positions.end() || found->second > std::numeric_limits<std::int16_t>::max()) return -1;
    return found->second;
}

// For filling the tables: adds the name if needed and throws where Find16 would return -1. Indices
// 0 to 32767 fit, which allows 32768 names.
std::int16_t BundleDependencyTable::Require16(std::string_view name) {
    const int index = GetIndex(name);
    if (index < 0 || index > std::numeric_limits<std::int16_t>::max())
        throw engine::ArgumentOutOfRangeException("Bundle dependency table: '" + std::string(name) +
                                                  "' has no 16-bit index (empty name, or more than 32768 names)");
    return static_cast<std::int16_t>(index);
}

// Skips indices without a name, which can occur because the names come from a separate file that
// may be missing or refused.
std::vector<std::string> BundleDependencyTable::NamesOf(const IndexList& indices) const {
    std::vector<std::string> result;
    for (const std::int16_t index : indices)
        if (index >= 0 && index < static_cast<int>(names.size()))
            result.push_back(names[static_cast<std::size_t>(index)]);
    return result;
}

// An unknown asset and an asset without an entry both give an empty list. The order is that in
// which the bundles were added.
std::vector<std::string> BundleDependencyTable::GetBundlesOfAsset(std::string_view assetName) const {
    const int asset = Find16(assetName);
    if (asset < 0) return {};
    const auto found = bundlesOfAsset.find(static_cast<std::int16_t>(asset));
    return found == bundlesOfAsset.end() ? std::vector<std::string>{} : NamesOf(found->second);
}

// Answers only if the named bundle really holds the asset; otherwise the list is empty, even when
// the bundle has dependencies on record. The stored list is returned whole and does not depend on
// which asset was asked for.
std::vector<std::string> BundleDependencyTable::GetBundleDependencies(std::string_view assetName,
                                                                      std::string_view bundleName) const {
    const int asset = Find16(assetName);
    if (asset < 0) return {};
    const auto holders = bundlesOfAsset.find(static_cast<std::int16_t>(asset));
    if (holders == bundlesOfAsset.end()) return {};
    const int bundle = Find16(bundleName);
    if (bundle < 0) return {};
    const IndexList& held = holders->second;
    if (std::find(held.begin(), held.end(), static_cast<std::int16_t>(bundle)) == held.end()) return {};
    const auto found = dependenciesOfBundle.find(static_cast<std::int16_t>(bundle));
    return found == dependenciesOfBundle.end() ? std::vector<std::string>{} : NamesOf(found->second);
}

bool BundleDependencyTable::Load(bool force) {
    // Without force, data already in memory is kept and the disk is not read.
    if (!force && (!names.empty() || !bundlesOfAsset.empty())) return true;
    const std::string folder = FileLocations::get_DataFolder() + "/" + ContentUtility::GetContentLanguage();
    return LoadFromFolder(folder);
}

// Replaces the whole content. The files are handled separately, so one can be refused while the
// other is used. The result depends on the names: false when there are none or when the last one
// is not this engine version, though what was read stays in memory.
bool BundleDependencyTable::LoadFromFolder(const std::string& folder) {
    const std::string dependencyPath = GetDependencyPath(folder);
    IndexTable assets;
    IndexTable bundles;
    std::string bytes;
    if (ReadFileBytes(dependencyPath, bytes)) {
        try {
            ByteReader in(Unframe(kDependencyMagic, bytes));
            // Both tables are read into locals and moved out after the last check, so an error in
            // the second does not leave the first in use alone.
            IndexTable readAssets = ReadTable(in);
            IndexTable readBundles = ReadTable(in);
            if (!in.AtEnd()) throw engine::FormatException("trailing bytes after the tables");
            assets = std::move(readAssets);
            bundles = std::move(readBundles);
        } catch (const engine::FormatException& failure) {
            LogRefused(dependencyPath, failure);
        }
    }
    // Also assigned after a failure, when both are empty, so no data from an earlier load remains.
    bundlesOfAsset = std::move(assets);
    dependenciesOfBundle = std::move(bundles);

    const std::string namesPath = GetNamesPath(folder);
    std::vector<std::string> read;
    if (ReadFileBytes(namesPath, bytes)) {
        try {
            ByteReader in(Unframe(kNamesMagic, bytes));
            // The smallest name record is its four-byte length with no text.
            const std::uint32_t count = in.Count(4);
            std::vector<std::string> list;
            list.reserve(count);
            for (std::uint32_t i = 0; i < count; ++i) {
                const std::uint32_t length = in.U32();
                // Copies the text out of the buffer, which the views do not outlive.
                list.emplace_back(in.Take(length));
            }
            if (!in.AtEnd()) throw engine::FormatException("trailing bytes after the names");
            read = std::move(list);
        } catch (const engine::FormatException& failure) {
            LogRefused(namesPath, failure);
        }
    }
    // Goes through SetNames so that the positions match the new list.
    SetNames(std::move(read));

    if (names.empty()) return false;
    if (names.back() != get_EngineVersion()) {
        engine::Debug::LogWarning("Bundle dependency table in '" + folder + "' was written by engine version '" +
                                  names.back() + "', not '" + get_EngineVersion() + "'");
        return false;
    }
    return true;
}

void BundleDependencyTable::Save(const std::string& folder) {
    SaveToFolder((fs::path(FileLocations::get_StreamingContentFolder()) / folder).string());
}

void BundleDependencyTable::SaveToFolder(const std::string& folder) {
    // The engine version goes last, where LoadFromFolder looks for it. If names were added after a
    // load, the old version entry stays in the middle and a new one is appended: a, V, c becomes
    // a, V, c, V. Removing the old entry would shift the indices stored in the tables. An empty
    // list gets no version.
    if (!names.empty() && names.back() != get_EngineVersion()) {
        names.push_back(get_EngineVersion());
        positions.emplace(names.back(), static_cast<int>(names.size()) - 1);
    }
    ByteWriter tables;
    // Assets first, then bundles; LoadFromFolder reads them in this order, and nothing in the file
    // tells the two apart.
    WriteTable(tables, bundlesOfAsset);
    WriteTable(tables, dependenciesOfBundle);
    engine::AtomicFile::Write(GetDependencyPath(folder), Frame(kDependencyMagic, tables.get_Bytes()));

    ByteWriter list;
    list.U32(static_cast<std::uint32_t>(names.size()));
    for (const std::string& name : names) {
        list.U32(static_cast<std::uint32_t>(name.size()));
        list.Text(name);
    }
    engine::AtomicFile::Write(GetNamesPath(folder), Frame(kNamesMagic, list.get_Bytes()));
}

std::string BundleDependencyTable::GetDependencyPath(const std::string& folder) {
    return (fs::path(folder) / FileLocations::get_DependencyFile()).string();
}

std::string BundleDependencyTable::GetNamesPath(const std::string& folder) {
    return (fs::path(folder) / FileLocations::get_DependencyNamesFile()).string();
}

// Adding the same pair again changes nothing, and the first bundle added stays first.
void BundleDependencyTable::AddBundleOfAsset(std::string_view assetName, std::string_view bundleName) {
    const std::int16_t asset = Require16(assetName);
    const std::int16_t bundle = Require16(bundleName);
    IndexList& holders = bundlesOfAsset[asset];
    if (std::find(holders.begin(), holders.end(), bundle) == holders.end()) holders.push_back(bundle);
}

// Replaces an earlier list. The names are turned into indices before the assignment, so if one
// throws, the old list remains.
void BundleDependencyTable::SetBundleDependencies(std::string_view bundleName,
                                                  const std::vector<std::string>& dependencies) {
    const std::int16_t bundle = Require16(bundleName);
    IndexList list;
    for (const std::string& dependency : dependencies) list.push_back(Require16(dependency));
    dependenciesOfBundle[bundle] = std::move(list);
}

// Lists a bundle after everything it needs. If A needs B and C, and B needs C, the walk goes A, B,
// C and the result is C, B, A. For a cycle where A needs B and B needs A, the order for A is B, A.
std::vector<std::string> BundleDependencyTable::LoadOrder(
    const std::string& bundleName, const std::map<std::string, std::vector<std::string>>& directDependencies) {
    std::vector<std::string> order;
    std::vector<std::string> visited;
    // Depth first with an explicit stack: a long chain of bundles must not exhaust the call stack.
    struct Frame {
        // The bundle being expanded and the position of its next dependency to look at, which lets
        // the walk resume after a deeper bundle is done.
        std::string bundle;
        std::size_t next = 0;
    };
    std::vector<Frame> stack{{bundleName}};
    // Bundles are marked when pushed, not when finished; otherwise a cycle would push the same
    // bundle again without end.
    visited.push_back(bundleName);
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const auto direct = directDependencies.find(frame.bundle);
        if (direct != directDependencies.end() && frame.next < direct->second.size()) {
            // The position advances before the push below, because that push may move the stack's
            // storage and leave frame dangling. The dependency itself lives in the map and is not
            // affected.
            const std::string& dependency = direct->second[frame.next++];
            if (std::find(visited.begin(), visited.end(), dependency) == visited.end()) {
                visited.push_back(dependency);
                stack.push_back({dependency});
            }
            continue;
        }
        // Reached when no dependency is left, or for a bundle the map does not know, which counts
        // as having none.
        order.push_back(std::move(frame.bundle));
        stack.pop_back();
    }
    return order;
}

void BundleDependencyTable::SetDependencyGraph(
    const std::map<std::string, std::vector<std::string>>& directDependencies) {
    // Bundles that appear just as a dependency, without a key of their own, get no list here.
    for (const auto& [bundle, direct] : directDependencies)
        SetBundleDependencies(bundle, LoadOrder(bundle, directDependencies));
}

void BundleDependencyTable::Clear() {
    bundlesOfAsset.clear();
    dependenciesOfBundle.clear();
    SetNames({});
}

// The one place that replaces the list, keeping names and positions in step. For a name that
// occurs twice, the first position is kept, so lookups agree with the indices handed out earlier.
void BundleDependencyTable::SetNames(std::vector<std::string> value) {
    names = std::move(value);
    positions.clear();
    for (std::size_t i = 0; i < names.size(); ++i) positions.emplace(names[i], static_cast<int>(i));
}

}  // namespace game
