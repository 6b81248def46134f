#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "content/ContentLoader.h"
#include "content/ContentStore.h"
#include "core/TypeNames.h"
#include "engine/Exceptions.h"
#include "engine/Object.h"
#include "engine/ScriptableObject.h"
#include "engine/TypeRegistry.h"
#include "gamedata/ContentDefinition.h"
#include "gamedata/DataAssetLoader.h"
#include "gamedata/IDefinitionReference.h"
#include "gamedata/RecordList.h"
#include "gamedata/RecordTable.h"
#include "services/TextReport.h"

namespace game {

// The key under which a table keeps a record; empty leaves the record out.
template <class T>
using KeySelector = std::function<std::string(const T&)>;

// The operations with which the game-data database builds its tables from data
// assets, and the typed content lookups beside them. Across and within assets
// the first record of a key wins; each later one is left out with a warning
// naming the asset and the record's position. Bad data never aborts a load: a
// record of the wrong class, a key or index field of the wrong kind, an index out
// of range or a repeated group id is logged (naming the asset and the record's
// position) and that record is skipped. Main thread only.
class GameDataTables {
public:
    // The text joined before a name by LoadContent.
    static constexpr std::string_view kContentPathPrefix = "Content/";

    // lookups
    // The record under `id`; when the table lacks it (or `id` is empty), null for
    // an empty `fallbackId`, else the record under `fallbackId`, which must be
    // there (KeyNotFoundException otherwise, also for a missing table).
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> Get(const std::shared_ptr<RecordTable<T>>& table, std::string_view id,
                                                std::string_view fallbackId);
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> Get(const std::shared_ptr<RecordTable<T>>& table, std::string_view id) {
        return Get<T>(table, id, {});
    }

    // keyed tables
    [[nodiscard]] static std::optional<RecordList> LoadContents(std::string_view assetPath) {
        return DataAssetLoader::Load(assetPath);
    }
    template <class T>
    [[nodiscard]] static std::shared_ptr<RecordTable<T>> LoadTable(std::string_view assetPath,
                                                                   const KeySelector<T>& selector) {
        return ToTable<T>(LoadContents(assetPath), assetPath, selector);
    }
    // Null for no list; records with an empty key are left out.
    template <class T>
    [[nodiscard]] static std::shared_ptr<RecordTable<T>> ToTable(const std::optional<RecordList>& items,
                                                                 std::string_view assetPath,
                                                                 const KeySelector<T>& selector);
    // The tables of every non-empty path merged in path order. Never null.
    template <class T>
    [[nodiscard]] static std::shared_ptr<RecordTable<T>> MergeTables(const std::vector<std::string>& assetPaths,
                                                                     const KeySelector<T>& selector);
    // Keyed by the record class's registered string field; null when the asset
    // yields nothing, empty when T has no such field (or it is not a string).
    template <class T>
    [[nodiscard]] static std::shared_ptr<RecordTable<T>> LoadTableByField(std::string_view assetPath,
                                                                          std::string_view fieldName);

    // arrays
    // `count` slots, each record at the slot its registered 32-bit integer field
    // names (a later record replaces an earlier one); every empty slot holds a new
    // default record whose index field is the slot's index. None
    // when the asset yields nothing; all slots null when T has no such field.
    // ArgumentOutOfRangeException for a negative count.
    template <class T>
    [[nodiscard]] static std::optional<std::vector<std::shared_ptr<T>>> LoadArrayByIndex(std::string_view assetPath,
                                                                                        std::string_view fieldName,
                                                                                        int count);
    template <class T>
    [[nodiscard]] static std::optional<std::vector<std::shared_ptr<T>>> LoadArray(std::string_view assetPath) {
        return ToArray<T>(LoadContents(assetPath), assetPath);
    }
    // None for no list and for an empty list.
    template <class T>
    [[nodiscard]] static std::optional<std::vector<std::shared_ptr<T>>> ToArray(const std::optional<RecordList>& items,
                                                                               std::string_view assetPath = {});
    // The records of every non-empty path, concatenated in path order (maybe empty).
    template <class T>
    [[nodiscard]] static std::vector<std::shared_ptr<T>> LoadArrays(const std::vector<std::string>& assetPaths);

    // single records
    // The asset's first record, or null.
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> LoadFirst(std::string_view assetPath);
    // The asset's first record, or a new record with the class's defaults.
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> LoadSingle(std::string_view assetPath);

    // grouped records
    // Groups by content id; a record without an id joins the group of the record
    // before it. Records that point at another definition without naming it are
    // left out. Null for no list.
    template <class T>
    [[nodiscard]] static std::shared_ptr<RecordGroups<T>> GroupById(const std::optional<RecordList>& items,
                                                                    std::string_view assetPath = {});
    // The groups of every non-empty path; a group id seen before gets the new
    // records appended. Never null.
    template <class T>
    [[nodiscard]] static std::shared_ptr<RecordGroups<T>> MergeGroups(const std::vector<std::string>& assetPaths);

    // checks
    // False, with an error naming the table, when a table the game cannot run
    // without is missing or empty.
    template <class T>
    static bool RequireNotEmpty(const std::shared_ptr<RecordTable<T>>& table, std::string_view tableName) {
        return RequireNotEmpty(table == nullptr ? std::optional<std::size_t>() : table->size(), tableName);
    }
    // The same for a list of records (null: not loaded).
    template <class T>
    static bool RequireNotEmpty(const std::vector<std::shared_ptr<T>>* records, std::string_view tableName) {
        return RequireNotEmpty(records == nullptr ? std::optional<std::size_t>() : records->size(), tableName);
    }
    static bool RequireNotEmpty(std::optional<std::size_t> tableSize, std::string_view tableName);

    // typed content lookups (results are owned by the content source)
    // The content at kContentPathPrefix + name when it is a T; null when not ready or absent.
    template <class T>
    [[nodiscard]] static T* LoadContent(std::string_view name);
    // The content store's record of T in the folder under the name: from its typed
    // tables when T has them, else from its fallback loader. Null for an empty
    // folder or name, or without a store.
    template <class T>
    [[nodiscard]] static T* LoadFromContentStore(std::string_view folder, std::string_view name);
    // -1 without a store or typed tables for T's class name.
    template <class T>
    [[nodiscard]] static int GetTypeIndex();
    // The record at the name's position in the folder's name list; null when the
    // name is not listed. KeyNotFoundException for a folder the type lacks.
    template <class T>
    [[nodiscard]] static T* LoadFromTypedTables(int typeIndex, std::string_view folder, std::string_view name);

    // memory
    // A text report of every loaded T, inactive ones included: a heading, then a
    // line with the total in megabytes followed by the asset statistics' rows,
    // sorted (objects of at most `threshold` bytes share one row; with a
    // `filter`, a row that does not contain it reads as filtered out).
    template <class T>
    [[nodiscard]] static std::string AssetMemoryReport(int threshold, const std::string& filter,
                                                       const std::string& extra) {
        const TextReport::Collected<T> collected = TextReport::CollectSizes<T>();
        std::vector<std::string> rows;
        if (!collected.objects.empty()) {
            rows = TextReport::FormatLines<T>(TypeNames::FullNameOf<T>(), collected.objects, filter, collected.sizes,
                                              threshold, extra);
            std::sort(rows.begin(), rows.end());
        }
        return BuildMemoryReport(TypeNames::NameOf<T>(), !collected.objects.empty(), rows, collected.total);
    }
    [[nodiscard]] static std::string BuildMemoryReport(const std::string& typeName, bool anyLoaded,
                                                       const std::vector<std::string>& rows, std::int64_t totalBytes);
    // Bytes as megabytes truncated to two decimals, shortest form ("1.5", "0.99").
    [[nodiscard]] static std::string FormatMegabytes(std::int64_t bytes);

    GameDataTables() = delete;

private:
    static void LogSkipped(std::string_view assetPath, std::size_t index, const std::string& problem);
    static void LogRepeatedKey(std::string_view assetPath, std::size_t index, const std::string& key);
    static void LogKeyOfEarlierAsset(std::string_view assetPath, const std::string& key);
    static void LogFieldKind(std::string_view assetPath, const std::string& typeName, std::string_view fieldName,
                             const engine::FieldInfo& field, const char* expected);
    [[nodiscard]] static std::string DescribeRecord(const engine::Object* record);

    // The record as T; null (with a log line) for a null record or another class.
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> TakeAs(const std::shared_ptr<engine::Object>& item,
                                                   std::string_view assetPath, std::size_t index) {
        if (item == nullptr) {
            LogSkipped(assetPath, index, "a null record");
            return nullptr;
        }
        std::shared_ptr<T> record = std::dynamic_pointer_cast<T>(item);
        if (record == nullptr)
            LogSkipped(assetPath, index, "a " + DescribeRecord(item.get()) + " where a " + TypeNames::FullNameOf<T>() +
                                             " is expected");
        return record;
    }
    template <class T>
    [[nodiscard]] static const engine::FieldInfo* FindField(std::string_view fieldName) {
        const engine::TypeInfo* type = engine::TypeRegistry::Find<T>();
        return type == nullptr ? nullptr : type->FindField(fieldName);
    }
    // The field's storage in the record, addressed through T's registration.
    template <class T, class V>
    [[nodiscard]] static V& FieldValue(T& record, const engine::FieldInfo& field) {
        return field.Get<V>(static_cast<void*>(&record), engine::TypeRegistry::Get<T>());
    }
    // A new record with its class's defaults.
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> MakeRecord() {
        if constexpr (std::is_base_of_v<engine::ScriptableObject, T>) {
            if (engine::TypeRegistry::Find<T>() != nullptr) return engine::ScriptableObject::CreateInstance<T>();
        }
        return std::make_shared<T>();
    }
};

// ---------------------------------------------------------------------------
// Template definitions.

template <class T>
std::shared_ptr<T> GameDataTables::Get(const std::shared_ptr<RecordTable<T>>& table, std::string_view id,
                                       std::string_view fallbackId) {
    if (table != nullptr && !id.empty())
        if (const std::shared_ptr<T>* found = table->Find(id)) return *found;
    if (fallbackId.empty()) return nullptr;
    if (table == nullptr)
        throw engine::KeyNotFoundException("no table holds the fallback key '" + std::string(fallbackId) + "'");
    const std::shared_ptr<T>* fallback = table->Find(fallbackId);
    if (fallback == nullptr)
        throw engine::KeyNotFoundException("the fallback key '" + std::string(fallbackId) +
                                           "' is not present in the table");
    return *fallback;
}

template <class T>
std::shared_ptr<RecordTable<T>> GameDataTables::ToTable(const std::optional<RecordList>& items,
                                                        std::string_view assetPath, const KeySelector<T>& selector) {
    if (!items) return nullptr;
    auto table = std::make_shared<RecordTable<T>>(items->size());
    for (std::size_t i = 0; i < items->size(); ++i) {
        std::shared_ptr<T> record = TakeAs<T>((*items)[i], assetPath, i);
        if (record == nullptr) continue;
        std::string key = selector(*record);
        if (key.empty()) continue;
        if (!table->TryAdd(key, std::move(record))) LogRepeatedKey(assetPath, i, key);
    }
    return table;
}

template <class T>
std::shared_ptr<RecordTable<T>> GameDataTables::MergeTables(const std::vector<std::string>& assetPaths,
                                                            const KeySelector<T>& selector) {
    auto merged = std::make_shared<RecordTable<T>>();
    for (const std::string& path : assetPaths) {
        if (path.empty()) continue;
        std::shared_ptr<RecordTable<T>> table = LoadTable<T>(path, selector);
        if (table == nullptr) continue;
        for (const auto& [key, record] : *table)
            if (!merged->TryAdd(key, record)) LogKeyOfEarlierAsset(path, key);
    }
    return merged;
}

template <class T>
std::shared_ptr<RecordTable<T>> GameDataTables::LoadTableByField(std::string_view assetPath,
                                                                 std::string_view fieldName) {
    const std::optional<RecordList> items = LoadContents(assetPath);
    if (!items) return nullptr;
    auto table = std::make_shared<RecordTable<T>>(items->size());
    const engine::FieldInfo* field = FindField<T>(fieldName);
    if (field == nullptr) return table;
    if (field->get_Kind() != engine::FieldKind::String) {
        LogFieldKind(assetPath, TypeNames::FullNameOf<T>(), fieldName, *field, "a string");
        return table;
    }
    for (std::size_t i = 0; i < items->size(); ++i) {
        std::shared_ptr<T> record = TakeAs<T>((*items)[i], assetPath, i);
        if (record == nullptr) continue;
        std::string key = FieldValue<T, std::string>(*record, *field);
        if (key.empty()) continue;
        if (!table->TryAdd(key, std::move(record))) LogRepeatedKey(assetPath, i, key);
    }
    return table;
}

template <class T>
std::optional<std::vector<std::shared_ptr<T>>> GameDataTables::LoadArrayByIndex(std::string_view assetPath,
                                                                               std::string_view fieldName,
                                                                               int count) {
    if (count < 0)
        throw engine::ArgumentOutOfRangeException("an indexed array of " + std::to_string(count) + " slots for '" +
                                                  std::string(assetPath) + "'");
    const std::optional<RecordList> items = LoadContents(assetPath);
    if (!items) return std::nullopt;
    std::vector<std::shared_ptr<T>> slots(static_cast<std::size_t>(count));
    const engine::FieldInfo* field = FindField<T>(fieldName);
    if (field == nullptr) return slots;
    if (field->get_Kind() != engine::FieldKind::Int32) {
        LogFieldKind(assetPath, TypeNames::FullNameOf<T>(), fieldName, *field, "a 32-bit integer");
        return slots;
    }
    for (std::size_t i = 0; i < items->size(); ++i) {
        std::shared_ptr<T> record = TakeAs<T>((*items)[i], assetPath, i);
        if (record == nullptr) continue;
        const std::int32_t index = FieldValue<T, std::int32_t>(*record, *field);
        if (index < 0 || index >= count) {
            LogSkipped(assetPath, i,
                       "index " + std::to_string(index) + " in field '" + std::string(fieldName) +
                           "' is outside 0.." + std::to_string(count - 1));
            continue;
        }
        slots[static_cast<std::size_t>(index)] = std::move(record);
    }
    // Each empty slot gets a default record of its own that carries the slot's index.
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        if (slots[slot] != nullptr) continue;
        slots[slot] = MakeRecord<T>();
        FieldValue<T, std::int32_t>(*slots[slot], *field) = static_cast<std::int32_t>(slot);
    }
    return slots;
}

template <class T>
std::optional<std::vector<std::shared_ptr<T>>> GameDataTables::ToArray(const std::optional<RecordList>& items,
                                                                      std::string_view assetPath) {
    if (!items || items->empty()) return std::nullopt;
    std::vector<std::shared_ptr<T>> records;
    records.reserve(items->size());
    for (std::size_t i = 0; i < items->size(); ++i)
        if (std::shared_ptr<T> record = TakeAs<T>((*items)[i], assetPath, i)) records.push_back(std::move(record));
    return records;
}

template <class T>
std::vector<std::shared_ptr<T>> GameDataTables::LoadArrays(const std::vector<std::string>& assetPaths) {
    std::vector<std::shared_ptr<T>> records;
    for (const std::string& path : assetPaths) {
        if (path.empty()) continue;
        std::optional<std::vector<std::shared_ptr<T>>> array = LoadArray<T>(path);
        if (array) records.insert(records.end(), array->begin(), array->end());
    }
    return records;
}

template <class T>
std::shared_ptr<T> GameDataTables::LoadFirst(std::string_view assetPath) {
    const std::optional<RecordList> items = LoadContents(assetPath);
    if (!items || items->empty()) return nullptr;
    return TakeAs<T>(items->front(), assetPath, 0);
}

template <class T>
std::shared_ptr<T> GameDataTables::LoadSingle(std::string_view assetPath) {
    if (std::shared_ptr<T> record = LoadFirst<T>(assetPath)) return record;
    return MakeRecord<T>();
}

template <class T>
std::shared_ptr<RecordGroups<T>> GameDataTables::GroupById(const std::optional<RecordList>& items,
                                                           std::string_view assetPath) {
    static_assert(std::is_base_of_v<ContentDefinition, T>, "records are grouped by their content id");
    if (!items) return nullptr;
    auto groups = std::make_shared<RecordGroups<T>>();
    std::optional<std::string> openId;
    bool rejectedGroupOpen = false;  // id-less records after a repeated id belong to the rejected group
    for (std::size_t i = 0; i < items->size(); ++i) {
        const std::shared_ptr<engine::Object>& item = (*items)[i];
        if (item == nullptr) continue;
        if (const auto* reference = dynamic_cast<const IDefinitionReference*>(item.get()))
            if (reference->get_RefId().empty()) continue;
        std::shared_ptr<T> record = TakeAs<T>(item, assetPath, i);
        if (record == nullptr) continue;
        const std::string& id = record->GetId();
        if (id.empty() && (openId || rejectedGroupOpen)) {
            if (rejectedGroupOpen) {
                LogSkipped(assetPath, i, "a record without id continuing a group with a repeated id");
                continue;
            }
            groups->Find(*openId)->push_back(std::move(record));
            continue;
        }
        if (groups->Contains(id)) {
            LogSkipped(assetPath, i, "the group id '" + id + "' is repeated");
            openId.reset();
            rejectedGroupOpen = true;
            continue;
        }
        rejectedGroupOpen = false;
        openId = id;
        groups->GetOrAdd(id).push_back(std::move(record));
    }
    return groups;
}

template <class T>
std::shared_ptr<RecordGroups<T>> GameDataTables::MergeGroups(const std::vector<std::string>& assetPaths) {
    auto merged = std::make_shared<RecordGroups<T>>();
    for (const std::string& path : assetPaths) {
        if (path.empty()) continue;
        std::shared_ptr<RecordGroups<T>> groups = GroupById<T>(LoadContents(path), path);
        if (groups == nullptr) continue;
        for (const auto& [id, records] : *groups) {
            std::vector<std::shared_ptr<T>>& target = merged->GetOrAdd(id);
            target.insert(target.end(), records.begin(), records.end());
        }
    }
    return merged;
}

template <class T>
T* GameDataTables::LoadContent(std::string_view name) {
    const std::string path = std::string(kContentPathPrefix) + std::string(name);
    if (!ContentLoader::IsEntryReady(path)) return nullptr;
    return dynamic_cast<T*>(
        ContentLoader::Load(path, engine::TypeRegistry::Find<T>(), ContentLoader::kBuiltInResources));
}

template <class T>
T* GameDataTables::LoadFromContentStore(std::string_view folder, std::string_view name) {
    if (folder.empty() || name.empty()) return nullptr;
    const int typeIndex = GetTypeIndex<T>();
    if (typeIndex >= 0) return LoadFromTypedTables<T>(typeIndex, folder, name);
    const ContentStore* store = ContentStore::get_Instance();
    if (store == nullptr || !store->get_FallbackLoader()) return nullptr;
    return dynamic_cast<T*>(
        store->get_FallbackLoader()(std::string(folder), std::string(name), engine::TypeRegistry::Find<T>()));
}

template <class T>
int GameDataTables::GetTypeIndex() {
    const ContentStore* store = ContentStore::get_Instance();
    return store == nullptr ? -1 : store->FindTypeIndex(TypeNames::NameOf<T>());
}

template <class T>
T* GameDataTables::LoadFromTypedTables(int typeIndex, std::string_view folder, std::string_view name) {
    const ContentStore* store = ContentStore::get_Instance();
    if (store == nullptr) throw engine::KeyNotFoundException("the content store is not ready");
    const ContentStore::TypedFolder& typed = store->GetTypedFolder(store->GetFolderIndex(typeIndex, folder));
    for (std::size_t position = 0; position < typed.names.size(); ++position) {
        if (typed.names[position] != name) continue;
        if (position >= typed.records.size()) return nullptr;
        return dynamic_cast<T*>(typed.records[position].get());
    }
    return nullptr;
}

}  // namespace game
