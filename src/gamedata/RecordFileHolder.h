#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "gamedata/DataAssetReader.h"
#include "gamedata/RecordList.h"

namespace game {

// Base of the managers whose records of class T come from a local data-asset
// file; keeps the records of the last load.
template <class T>
class RecordFileHolder {
public:
    virtual ~RecordFileHolder() = default;

    // The records of the last load; null before any load and when the last file had no header.
    [[nodiscard]] const RecordList* get_Records() const { return records ? &*records : nullptr; }
    // The loaded records that are a T, in order.
    [[nodiscard]] std::vector<std::shared_ptr<T>> GetRecordsOf() const {
        std::vector<std::shared_ptr<T>> typed;
        if (records)
            for (const auto& record : *records)
                if (auto match = std::dynamic_pointer_cast<T>(record)) typed.push_back(std::move(match));
        return typed;
    }

    // False for an empty path; else whether the file exists.
    [[nodiscard]] static bool FileExists(std::string_view path) {
        if (path.empty()) return false;
        std::error_code error;
        return std::filesystem::is_regular_file(std::filesystem::path(path), error);
    }
    // Nothing for an empty path or a missing file; else keeps the file's records
    // (none when it has no header) as the instance's records.
    static void LoadFromFile(RecordFileHolder& instance, std::string_view path) {
        if (!FileExists(path)) return;
        instance.records = DataAssetReader::LoadFile(std::filesystem::path(path));
    }

protected:
    RecordFileHolder() = default;

private:
    std::optional<RecordList> records;
};

}  // namespace game
