/*
 * Holds the shared rules for finding records in tables that may not be loaded. FindSafe turns a
 * missing table, an empty id and an unknown id into null, and FindGuarded and FindWithDefault
 * build on it but throw when the table is missing. RecordsOf flattens a table or list into raw
 * pointers, which the container still owns, and keeps null records in place.
 */
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Exceptions.h"
#include "gamedata/RecordTable.h"

namespace game::detail {

// The lookup rules of the game-data database (see GameDatabase.h).

[[noreturn]] inline void ThrowTableNotLoaded(std::string_view tableName) {
    throw engine::InvalidOperationException("The game-data table '" + std::string(tableName) +
                                            "' is not loaded; load the database before this lookup.");
}

template <class T>
[[nodiscard]] T* FindSafe(const std::shared_ptr<RecordTable<T>>& table, std::string_view id) {
    if (table == nullptr || id.empty()) return nullptr;
    // Find yields the address of the stored shared_ptr, so an id whose record is null also ends as
    // null.
    const std::shared_ptr<T>* found = table->Find(id);
    return found == nullptr ? nullptr : found->get();
}

// Only a missing table throws. An empty or unknown id still gives null, so callers must test the
// result.
template <class T>
[[nodiscard]] T* FindGuarded(const std::shared_ptr<RecordTable<T>>& table, std::string_view id,
                             std::string_view tableName) {
    if (table == nullptr) ThrowTableNotLoaded(tableName);
    return FindSafe(table, id);
}

// Does not return null: it gives the record, the default or an exception. The default is looked up
// only after the id fails, so its absence goes unnoticed while ids are found.
template <class T>
[[nodiscard]] T* FindWithDefault(const std::shared_ptr<RecordTable<T>>& table, std::string_view id,
                                 std::string_view defaultId, std::string_view tableName) {
    if (table == nullptr) ThrowTableNotLoaded(tableName);
    if (T* found = FindSafe(table, id)) return found;
    T* fallback = FindSafe(table, defaultId);
    if (fallback == nullptr)
        throw engine::InvalidOperationException("The game-data table '" + std::string(tableName) +
                                                "' has no default record '" + std::string(defaultId) + "'.");
    return fallback;
}

// The key is not tested for emptiness here; callers with text keys do that first.
template <class K, class T>
[[nodiscard]] const std::vector<std::shared_ptr<T>>* FindGroup(
    const std::shared_ptr<OrderedMap<K, std::vector<std::shared_ptr<T>>>>& groups,
    typename OrderedMap<K, std::vector<std::shared_ptr<T>>>::Lookup key) {
    return groups == nullptr ? nullptr : groups->Find(key);
}

// The records of a table, in its order.
template <class T>
[[nodiscard]] std::vector<T*> RecordsOf(const std::shared_ptr<RecordTable<T>>& table) {
    std::vector<T*> records;
    if (table == nullptr) return records;
    records.reserve(table->size());
    for (const auto& [key, record] : *table) records.push_back(record.get());
    return records;
}

template <class T>
[[nodiscard]] std::vector<T*> RecordsOf(const std::shared_ptr<std::vector<std::shared_ptr<T>>>& list) {
    std::vector<T*> records;
    if (list == nullptr) return records;
    records.reserve(list->size());
    for (const auto& record : *list) records.push_back(record.get());
    return records;
}

}  // namespace game::detail
