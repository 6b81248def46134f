/*
 * Loads records from data-asset documents or record prefabs, chosen by the path's text, and
 * combines several assets into one list or one keyed table. Load is the single entry to the
 * assets: it catches what LoadUnguarded throws, so the combining methods only have to deal with a
 * missing result. LoadMerged builds one table per asset through LoadMergedAsset and then joins
 * these in path order.
 */
#include "gamedata/DataAssetLoader.h"

#include "app/DataRecordPrefab.h"
#include "content/ContentEntry.h"
#include "content/ContentKind.h"
#include "content/ContentLoader.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/TextAsset.h"
#include "engine/TypeRegistry.h"
#include "gamedata/DataAssetReader.h"

namespace game {

namespace {

std::optional<RecordList> LoadUnguarded(std::string_view path) {
    if (path.find(DataAssetLoader::kAssetPathMarker) == std::string_view::npos)
        return DataRecordPrefab::LoadRecords(std::string(path));
    // An entry that is not ready yet gives no records and no log message, so a caller can ask
    // again later.
    if (!ContentLoader::IsEntryReady(path)) return std::nullopt;
    // A downloaded file of the catalogue (an entry of no asset kind) is read from
    // its local copy, as long as that copy is present.
    if (!ContentLoader::IsResourcesMode())
        if (const ContentLoader::EntryPtr entry = ContentLoader::FindInSource(std::string(path), ContentKind::Other))
            return entry->get_IsAvailable() ? DataAssetReader::LoadFile(entry->get_LocalPath()) : std::nullopt;
    engine::Object* asset =
        ContentLoader::Load(path, &engine::TypeRegistry::Get<engine::TextAsset>(), ContentLoader::kBuiltInResources);
    // Read under its path, which names the document in what the reader logs.
    if (const auto* text = dynamic_cast<const engine::TextAsset*>(asset)) {
        // The view passed on points into the asset's own bytes; nothing is copied here.
        const std::vector<std::uint8_t>& bytes = text->get_bytes();
        return DataAssetReader::LoadText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                         path);
    }
    // Any other object that comes back is no data asset: it is released again.
    engine::Resources::UnloadAsset(asset);
    return std::nullopt;
}

}  // namespace

std::optional<RecordList> DataAssetLoader::Load(std::string_view path) {
    // One unreadable asset must not take the rest of a table load with it.
    try {
        return LoadUnguarded(path);
    } catch (const std::exception& failure) {
        // The failure is logged here with the path, since callers see the same empty result as for
        // an absent asset.
        engine::Debug::LogError("Data asset '" + std::string(path) + "' cannot be read (" +
                                engine::Debug::DescribeException(failure) + "); it gives no records");
        return std::nullopt;
    }
}

RecordList DataAssetLoader::LoadAll(const std::vector<std::string>& paths) {
    RecordList records;
    for (const std::string& path : paths) {
        if (path.empty()) continue;
        std::optional<RecordList> loaded = Load(path);
        if (loaded) records.insert(records.end(), loaded->begin(), loaded->end());
    }
    return records;
}

std::shared_ptr<RecordTable<KeyedObjectDefinition>> DataAssetLoader::LoadMerged(const std::vector<std::string>& paths) {
    auto merged = std::make_shared<RecordTable<KeyedObjectDefinition>>();
    for (const std::string& path : paths) {
        if (path.empty()) continue;
        std::shared_ptr<RecordTable<KeyedObjectDefinition>> table = LoadMergedAsset(path);
        if (table == nullptr) continue;
        // TryAdd leaves an existing key alone. If the first and second asset both hold key k, the
        // first one's record stays and nothing is logged, unlike a repeat inside one asset.
        for (const auto& [key, record] : *table) merged->TryAdd(key, record);
    }
    return merged;
}

std::shared_ptr<RecordTable<KeyedObjectDefinition>> DataAssetLoader::LoadMergedAsset(std::string_view path) {
    std::optional<RecordList> records = Load(path);
    if (!records) return nullptr;
    auto table = std::make_shared<RecordTable<KeyedObjectDefinition>>(records->size());
    for (std::size_t i = 0; i < records->size(); ++i) {
        // The cast gives null both for a null record and for one of another class; the message
        // below tells the two apart. The record number in it counts from 0.
        auto record = std::dynamic_pointer_cast<KeyedObjectDefinition>((*records)[i]);
        const std::string where = "Data asset '" + std::string(path) + "' record " + std::to_string(i) + ": ";
        if (record == nullptr) {
            engine::Debug::LogError(where + ((*records)[i] == nullptr ? std::string("a null record")
                                                                      : "a " + (*records)[i]->GetTypeName()) +
                                    " where a KeyedObjectDefinition is expected; the record is skipped");
            continue;
        }
        if (!table->TryAdd(record->get_Key(), record))
            engine::Debug::LogError(where + "the key '" + record->get_Key() +
                                    "' is already used in this asset; the record is skipped");
    }
    return table;
}

bool DataAssetLoader::SplitPath(std::optional<std::string_view> path, std::optional<std::string>& name,
                                std::optional<std::string>& folder) {
    name.reset();
    folder.reset();
    if (!path) return false;
    // "a/b/c" gives the name "c" and the folder "a/b". "a/" succeeds too, with an empty name and
    // the folder "a".
    const std::size_t slash = path->rfind('/');
    if (slash == std::string_view::npos) return false;
    name = std::string(path->substr(slash + 1));
    folder = std::string(path->substr(0, slash));
    return true;
}

void DataAssetLoader::DefaultIfNotPositive(float& value, float defaultValue) {
    // A NaN fails this comparison and so stays as it is.
    if (value <= 0.0f) value = defaultValue;
}

}  // namespace game
