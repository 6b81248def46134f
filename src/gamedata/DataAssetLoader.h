#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/KeyedObjectDefinition.h"
#include "gamedata/RecordList.h"
#include "gamedata/RecordTable.h"

namespace game {

// Turns data-asset paths into records. A path containing the asset-path marker
// names a text asset (a data-asset document); any other path names a record
// prefab. A missing or not yet available asset is no error: no records.
class DataAssetLoader {
public:
    // A path containing this is a data-asset document; one without it names a record prefab.
    static constexpr std::string_view kAssetPathMarker = "GameData/";

    // loading
    // The asset's records, in document order; none when nothing is there.
    [[nodiscard]] static std::optional<RecordList> Load(std::string_view path);
    // The records of every non-empty path in order, concatenated.
    [[nodiscard]] static RecordList LoadAll(const std::vector<std::string>& paths);
    // The keyed records of every non-empty path; across assets the first record
    // of a key wins. Never null.
    [[nodiscard]] static std::shared_ptr<RecordTable<KeyedObjectDefinition>> LoadMerged(
        const std::vector<std::string>& paths);
    // One asset's keyed records; null when the asset yields nothing. A record of
    // another class or a repeated key is logged and skipped.
    [[nodiscard]] static std::shared_ptr<RecordTable<KeyedObjectDefinition>> LoadMergedAsset(std::string_view path);

    // helpers
    // Splits at the last '/': name after it, folder before it. Both outputs are
    // reset first; false (outputs empty) for no path or a path without a slash.
    static bool SplitPath(std::optional<std::string_view> path, std::optional<std::string>& name,
                          std::optional<std::string>& folder);
    // Replaces a value of 0 or below with the default.
    static void DefaultIfNotPositive(float& value, float defaultValue);

    DataAssetLoader() = delete;
};

}  // namespace game
