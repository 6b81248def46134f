#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ScriptableObject.h"

namespace game {

// One listed data asset: its path below the data-asset path prefix and the
// table it belongs to. The records of the index asset are these entries, in the
// order in which a table's assets are read (for keyed tables the first asset to
// hold a key wins it).
class DataAssetIndexEntry : public engine::ScriptableObject {
public:
    // The resource path (without extension) of the index asset.
    static constexpr std::string_view kIndexName = "GameData/DataAssetIndex";

    // fields
    [[nodiscard]] const std::string& get_Path() const { return path; }
    void set_Path(std::string value) { path = std::move(value); }
    // Empty: the asset belongs to no table.
    [[nodiscard]] const std::string& get_TableName() const { return tableName; }
    void set_TableName(std::string value) { tableName = std::move(value); }

    // queries
    // prefix + path of every entry, in order, whose table name is not empty and
    // equals `tableName` exactly; empty for a null `entries` or no match. Null
    // elements are skipped.
    [[nodiscard]] static std::vector<std::string> GetPaths(
        std::string_view tableName, const std::vector<std::shared_ptr<DataAssetIndexEntry>>* entries,
        std::string_view prefix);
    [[nodiscard]] static std::vector<std::string> GetPaths(
        std::string_view tableName, const std::vector<std::shared_ptr<DataAssetIndexEntry>>& entries,
        std::string_view prefix) {
        return GetPaths(tableName, &entries, prefix);
    }

private:
    static const bool registered;
    std::string path;
    std::string tableName;
};

}  // namespace game
