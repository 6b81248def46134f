#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "content/ContentKind.h"
#include "storage/DateTime.h"

namespace game {

class BinaryReader;
class BinaryWriter;
class DebugOptionBool;
class BundleEntry;
class ContentEntry;

// Every downloadable content entry of the application, from the catalogue
// file: entries by kind (in registration order) and by asset name (ignoring
// case, the first of a name wins), and the default table from asset paths
// (ignoring case) to the bundle that holds them.
//
// File (binary, optionally GZip-compressed): 8 header characters, format
// version (int32, only 4 accepted), application version (must equal
// ConfigKeys::get_AppVersion ignoring case), timestamp text, the bundle
// records, the asset-path pairs (path, index into the bundle list), then the
// records of all other kinds. A record with an unsafe name is refused (see
// ContentEntry::IsSafeName).
class ContentCatalog {
public:
    using EntryPtr = std::shared_ptr<ContentEntry>;
    using EntryList = std::vector<EntryPtr>;

    static constexpr const char* kHeader = "VRCATLOG";
    static constexpr std::int32_t kFormatVersion = 4;
    // The fewest bytes of an entry record (empty texts) and of an asset-path pair.
    static constexpr std::size_t kMinimumRecordSize = 4 + 1 + 1 + 4 + 8 + 8 + 1 + 1;
    static constexpr std::size_t kMinimumPathPairSize = 1 + 4;
    // Debug switches, off at first: switched on, they write the loader's
    // catalogue to the engine log, every entry or the required entries missing.
    static constexpr const char* kLogEntriesOptionName = "Content catalogue: log entries";
    static constexpr const char* kLogMissingOptionName = "Content catalogue: log missing required";
    // The comparer of the kind-keyed tables.
    static const ContentKindComparer kKindComparer;

    // A kind list and an empty kind table for every kind but None; the timestamp is now.
    ContentCatalog();

    // tables
    // The list or table of the kind, created when missing.
    [[nodiscard]] EntryList& GetList(ContentKind kind);
    // Keys are asset names folded to lower case.
    [[nodiscard]] std::unordered_map<std::string, EntryPtr>& GetTable(ContentKind kind);
    // The entry of the kind under the asset name (any letter case); null when none.
    [[nodiscard]] EntryPtr Find(ContentKind kind, const std::string& assetName);
    // Into the list of its kind, then its table unless the name is there already.
    void Register(EntryPtr entry);
    // Registers the bundle, then maps every path to its index in the bundle list (replacing earlier mappings).
    void RegisterBundle(const std::shared_ptr<BundleEntry>& entry, const std::vector<std::string>& assetPaths);
    // Only in asset-bundle mode: the bundle that holds the asset path, else null.
    [[nodiscard]] std::shared_ptr<BundleEntry> GetBundleEntry(const std::string& assetPath);
    // The number of mapped paths with the index that are in the set equals the set's size.
    [[nodiscard]] bool BundleCoversAll(int index, const std::set<std::string>& paths) const;
    // Every required entry that is not available, kinds in enumeration order, lists in order.
    [[nodiscard]] std::vector<EntryPtr> MissingRequiredEntries();
    // The default table in insertion order.
    [[nodiscard]] const std::vector<std::pair<std::string, int>>& get_DefaultTable() const { return defaultPairs; }

    [[nodiscard]] const DateTime& get_Timestamp() const { return timestamp; }
    void set_Timestamp(const DateTime& value) { timestamp = value; }

    // the file
    [[nodiscard]] static bool Validate(BinaryReader* reader);
    // None for no reader, another version or application version, or any
    // failure while reading (logged): a record or count that runs past the
    // end of the data ends the read.
    [[nodiscard]] static std::shared_ptr<ContentCatalog> Load(BinaryReader* reader);
    void Save(BinaryWriter& writer);
    [[nodiscard]] static bool ValidateFile(const std::string& path);
    [[nodiscard]] static std::shared_ptr<ContentCatalog> LoadFile(const std::string& path);

    // debug
    [[nodiscard]] static DebugOptionBool& get_LogEntriesOption();
    [[nodiscard]] static DebugOptionBool& get_LogMissingOption();
    // The text of every entry, kinds in enumeration order, one line each.
    [[nodiscard]] std::string DescribeEntries() const;

private:
    template <typename Value>
    using KindMap = std::unordered_map<ContentKind, Value, ContentKindComparer, ContentKindComparer>;

    // Maps a path unless it is mapped already (the file's rule); true when added.
    bool MapPath(const std::string& path, int index, bool replace);

    KindMap<EntryList> lists{kContentKindCount, kKindComparer, kKindComparer};
    KindMap<std::unordered_map<std::string, EntryPtr>> tables{kContentKindCount, kKindComparer, kKindComparer};
    std::vector<std::pair<std::string, int>> defaultPairs;
    std::unordered_map<std::string, std::size_t> defaultIndex;  // folded path -> position in defaultPairs
    DateTime timestamp;
};

}  // namespace game
