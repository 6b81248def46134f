/*
 * Registers the index entry's two text fields and turns a list of entries into the full asset
 * paths of one table.
 */
#include "gamedata/DataAssetIndexEntry.h"

#include "app/DataMemberCategoryAttribute.h"

namespace game {

const bool DataAssetIndexEntry::registered = [] {
    engine::TypeRegistry::Register<DataAssetIndexEntry, engine::ScriptableObject>("DataAssetIndexEntry")
        .Field("path", &DataAssetIndexEntry::path)
        .With<DataMemberCategory1Attribute>()
        .Field("tableName", &DataAssetIndexEntry::tableName)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

std::vector<std::string> DataAssetIndexEntry::GetPaths(
    std::string_view tableName, const std::vector<std::shared_ptr<DataAssetIndexEntry>>* entries,
    std::string_view prefix) {
    std::vector<std::string> paths;
    if (entries == nullptr) return paths;
    for (const std::shared_ptr<DataAssetIndexEntry>& entry : *entries) {
        // Because entries without a table name are passed over first, asking for an empty table
        // name gives no paths instead of the unassigned assets.
        if (entry == nullptr || entry->tableName.empty() || entry->tableName != tableName) continue;
        std::string path(prefix);
        path += entry->path;
        // List order is kept, as keyed tables depend on it.
        paths.push_back(std::move(path));
    }
    return paths;
}

}  // namespace game
