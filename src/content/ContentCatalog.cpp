/*
 * Holds the content entries and the table from asset paths to bundles, and reads and writes both
 * as one binary stream. Register feeds a list and a name table per kind; MapPath feeds the path
 * table, whose values are positions in the bundle list, so that list must keep its order. Load and
 * Save have to agree field by field, since the format has no markers to resynchronise on. Lookups
 * fold letter case on both sides, and debug switches print the catalogue the loader holds at that
 * moment.
 */
#include "content/ContentCatalog.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "content/BundleEntry.h"
#include "content/ContentEntry.h"
#include "content/ContentLoader.h"
#include "debug/DebugOptionBool.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "services/BinaryReader.h"
#include "services/BinaryWriter.h"
#include "services/CompressionUtil.h"
#include "storage/ConfigKeys.h"

namespace game {

namespace {

// Works byte by byte with the C locale's rules. The cast to unsigned char is needed because
// tolower is undefined for negative values, which a plain char above 127 may have.
std::string Fold(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

// Writes a text of the loader's catalogue to the engine log when a switch goes on.
DebugOptionBoolCallback LogWhenOn(std::string (*describe)(ContentCatalog&)) {
    return [describe](bool on, DebugOptionBool&) {
        if (!on) return;
        // Looked up at each switch, not captured, so the option follows the loader when its
        // catalogue is replaced.
        const std::shared_ptr<ContentCatalog> catalog = ContentLoader::get_Catalog();
        if (!catalog) {
            engine::Debug::Log("No content catalogue is loaded.");
            return;
        }
        engine::Debug::Log(describe(*catalog));
    };
}

std::string DescribeAll(ContentCatalog& catalog) { return catalog.DescribeEntries(); }

std::string DescribeMissing(ContentCatalog& catalog) {
    const std::vector<ContentCatalog::EntryPtr> missing = catalog.MissingRequiredEntries();
    std::string text = "Required content missing: " + std::to_string(missing.size());
    for (const ContentCatalog::EntryPtr& entry : missing) text += "\n" + entry->ToString();
    return text;
}

// The class's static set-up, run before its first use.
struct Statics {
    DebugOptionBool logEntries{ContentCatalog::kLogEntriesOptionName, false, LogWhenOn(&DescribeAll)};
    DebugOptionBool logMissing{ContentCatalog::kLogMissingOptionName, false, LogWhenOn(&DescribeMissing)};
};

// Built on the first call, so the options do not depend on the order in which static objects of
// different source files are initialised.
Statics& TheStatics() {
    static Statics statics;
    return statics;
}

// The enumeration's members but None, in order.
constexpr ContentKind kListedKinds[] = {ContentKind::Bundle, ContentKind::Audio, ContentKind::Texture,
                                        ContentKind::Text, ContentKind::Other};

}  // namespace

const ContentKindComparer ContentCatalog::kKindComparer{};

DebugOptionBool& ContentCatalog::get_LogEntriesOption() { return TheStatics().logEntries; }
DebugOptionBool& ContentCatalog::get_LogMissingOption() { return TheStatics().logMissing; }

// Uses find because operator[] would insert a missing kind, which a const method cannot do. The
// count goes in front of the text although it is known only after the loop.
std::string ContentCatalog::DescribeEntries() const {
    std::string text;
    std::size_t count = 0;
    for (const ContentKind kind : kListedKinds) {
        const auto it = lists.find(kind);
        if (it == lists.end()) continue;
        for (const EntryPtr& entry : it->second) {
            text += "\n" + entry->ToString();
            ++count;
        }
    }
    return "Content catalogue entries: " + std::to_string(count) + text;
}

ContentCatalog::ContentCatalog() : timestamp(DateTime::get_UtcNow()) {
    (void)TheStatics();
    for (int kind = 1; kind < kContentKindCount; ++kind) {
        lists[static_cast<ContentKind>(kind)];
        tables[static_cast<ContentKind>(kind)];
    }
}

ContentCatalog::EntryList& ContentCatalog::GetList(ContentKind kind) { return lists[kind]; }

std::unordered_map<std::string, ContentCatalog::EntryPtr>& ContentCatalog::GetTable(ContentKind kind) {
    return tables[kind];
}

// The name must come without its extension, since the keys are made from get_AssetName.
ContentCatalog::EntryPtr ContentCatalog::Find(ContentKind kind, const std::string& assetName) {
    const auto& table = GetTable(kind);
    const auto it = table.find(Fold(assetName));
    return it == table.end() ? nullptr : it->second;
}

// Two entries with the same folded name both enter the list, so both are saved and reported as
// missing, but Find returns only the first. A null entry is ignored.
void ContentCatalog::Register(EntryPtr entry) {
    if (!entry) return;
    const ContentKind kind = entry->get_Kind();
    GetList(kind).push_back(entry);
    GetTable(kind).try_emplace(Fold(entry->get_AssetName()), std::move(entry));
}

// defaultIndex stores positions in defaultPairs, so pairs may be appended or changed in place but
// not removed or reordered. After "Art/A" is mapped to 0, mapping "art/a" to 2 with replace
// changes that pair's index to 2 and keeps the first spelling.
bool ContentCatalog::MapPath(const std::string& path, int index, bool replace) {
    const std::string folded = Fold(path);
    if (const auto it = defaultIndex.find(folded); it != defaultIndex.end()) {
        if (replace) defaultPairs[it->second].second = index;
        return false;
    }
    defaultIndex.emplace(folded, defaultPairs.size());
    defaultPairs.emplace_back(path, index);
    return true;
}

void ContentCatalog::RegisterBundle(const std::shared_ptr<BundleEntry>& entry,
                                    const std::vector<std::string>& assetPaths) {
    if (!entry) return;
    Register(entry);
    EntryList& bundles = GetList(ContentKind::Bundle);
    // The position of the first occurrence, so registering the same entry again maps its paths to
    // the index it already had. The third bundle in the list gets index 2.
    const auto position = std::find(bundles.begin(), bundles.end(), entry) - bundles.begin();
    for (const std::string& path : assetPaths) MapPath(path, static_cast<int>(position), true);
}

std::shared_ptr<BundleEntry> ContentCatalog::GetBundleEntry(const std::string& assetPath) {
    if (ContentLoader::get_LoadingMode() != ContentLoader::kAssetBundles) return nullptr;
    const auto it = defaultIndex.find(Fold(assetPath));
    if (it == defaultIndex.end()) return nullptr;
    const int index = defaultPairs[it->second].second;
    const EntryList& bundles = GetList(ContentKind::Bundle);
    // The index may come straight from the file, so it is checked against the list before use.
    if (index < 0 || static_cast<std::size_t>(index) >= bundles.size()) return nullptr;
    return std::dynamic_pointer_cast<BundleEntry>(bundles[static_cast<std::size_t>(index)]);
}

// Each folded path occurs once in the default table, so no path is counted twice. With two wanted
// paths of which one belongs to another bundle, covered is 1 and the answer is false; an empty set
// gives true.
bool ContentCatalog::BundleCoversAll(int index, const std::set<std::string>& paths) const {
    std::set<std::string> wanted;
    for (const std::string& path : paths) wanted.insert(Fold(path));
    std::size_t covered = 0;
    for (const auto& [path, mapped] : defaultPairs)
        if (mapped == index && wanted.contains(Fold(path))) ++covered;
    return covered == paths.size();
}

// Each required entry is looked up on disk through get_IsAvailable, so the result is a snapshot
// and the call costs file access.
std::vector<ContentCatalog::EntryPtr> ContentCatalog::MissingRequiredEntries() {
    std::vector<EntryPtr> missing;
    for (const ContentKind kind : kListedKinds)
        for (const EntryPtr& entry : GetList(kind))
            if (entry->get_Required() && !entry->get_IsAvailable()) missing.push_back(entry);
    return missing;
}

// Reads in exactly the order Save writes. The catalogue is returned only after the last record, so
// a failure halfway discards what was read so far instead of handing out a partial one.
std::shared_ptr<ContentCatalog> ContentCatalog::Load(BinaryReader* reader) {
    if (reader == nullptr) return nullptr;
    try {
        (void)reader->ReadBytes(std::strlen(kHeader));
        const std::int32_t version = reader->ReadInt32();
        if (version != kFormatVersion) return nullptr;
        if (Fold(reader->ReadString()) != Fold(ConfigKeys::get_AppVersion())) return nullptr;
        auto catalog = std::make_shared<ContentCatalog>();
        if (version >= 3)
            if (const auto stamp = DateTime::TryParse(reader->ReadString())) catalog->timestamp = *stamp;

        // A record that cannot be read ends the read: ContentEntry::Read throws for it.
        const std::int32_t bundleCount = reader->ReadInt32();
        // Checked before memory is reserved or records are read. At the 28-byte minimum, 10
        // records need at least 280 bytes.
        reader->CheckCount(bundleCount, kMinimumRecordSize, "bundle record");
        // The cap limits only the up-front allocation: a count of 5000 reserves 4096 places and
        // the list grows for the rest.
        catalog->GetList(ContentKind::Bundle).reserve(static_cast<std::size_t>(std::min(bundleCount, 4096)));
        for (std::int32_t i = 0; i < bundleCount; ++i) {
            EntryPtr entry = ContentEntry::Read(*reader, version);
            // Read gives null for a refused record but has consumed it, so the loop goes on with
            // the next. A record of another kind in this section is dropped.
            if (entry && entry->get_IsBundle()) catalog->Register(std::move(entry));
        }
        const std::int32_t pathCount = reader->ReadInt32();
        reader->CheckCount(pathCount, kMinimumPathPairSize, "asset path");
        for (std::int32_t i = 0; i < pathCount; ++i) {
            std::string path = reader->ReadString();
            const std::int32_t index = reader->ReadInt32();
            // Without replace, the first of several pairs for the same path wins.
            catalog->MapPath(path, index, false);
        }
        const std::int32_t entryCount = reader->ReadInt32();
        reader->CheckCount(entryCount, kMinimumRecordSize, "entry record");
        for (std::int32_t i = 0; i < entryCount; ++i)
            if (EntryPtr entry = ContentEntry::Read(*reader, version)) catalog->Register(std::move(entry));
        return catalog;
    } catch (const std::exception& failure) {
        engine::Debug::LogError(std::string("Content catalogue refused: ") + failure.what());
        return nullptr;
    }
}

// Does the full work of Load, including setting up every entry, and throws the result away;
// validating and then loading parses the data twice.
bool ContentCatalog::Validate(BinaryReader* reader) { return Load(reader) != nullptr; }

// Writes the current time, not the stored timestamp.
void ContentCatalog::Save(BinaryWriter& writer) {
    writer.WriteChars(kHeader);
    writer.Write(kFormatVersion);
    writer.Write(std::string_view(ConfigKeys::get_AppVersion()));
    writer.Write(std::string_view(DateTime::get_UtcNow().ToString()));
    const EntryList& bundles = GetList(ContentKind::Bundle);
    writer.Write(static_cast<std::int32_t>(bundles.size()));
    for (const EntryPtr& entry : bundles) entry->Write(writer);
    writer.Write(static_cast<std::int32_t>(defaultPairs.size()));
    for (const auto& [path, index] : defaultPairs) {
        writer.Write(std::string_view(path));
        writer.Write(static_cast<std::int32_t>(index));
    }
    // The count is written before the records, so this loop and the one that writes them must
    // select the same entries. Entries of kind None are in neither.
    std::int32_t others = 0;
    for (const ContentKind kind : kListedKinds)
        if (kind != ContentKind::Bundle) others += static_cast<std::int32_t>(GetList(kind).size());
    writer.Write(others);
    for (const ContentKind kind : kListedKinds)
        if (kind != ContentKind::Bundle)
            for (const EntryPtr& entry : GetList(kind)) entry->Write(writer);
}

bool ContentCatalog::ValidateFile(const std::string& path) {
    return CompressionUtil::ReadBinaryFile<bool>(path, [](BinaryReader& reader) { return Validate(&reader); });
}

std::shared_ptr<ContentCatalog> ContentCatalog::LoadFile(const std::string& path) {
    return CompressionUtil::ReadBinaryFile<std::shared_ptr<ContentCatalog>>(
        path, [](BinaryReader& reader) { return Load(&reader); });
}

}  // namespace game
