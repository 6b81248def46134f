#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "content/DataFileSingleton.h"
#include "gamedata/DataAssetReader.h"
#include "gamedata/RecordList.h"

namespace game {

// A data-file holder whose file is a data-asset document: it keeps the records
// of the last file read. A missing or empty file, one that names no record
// class, or one with text the reader refuses is not valid; reading it leaves no
// records.
template <class T>
class DataAssetFileSingleton : public DataFileSingleton<T> {
public:
    // The records of the last read; null before the first read and after one
    // that produced none.
    [[nodiscard]] const RecordList* get_ParsedRecords() const { return parsed ? &*parsed : nullptr; }

    [[nodiscard]] bool IsValidFile(const std::string& path) override {
        std::error_code error;
        if (path.empty() || !std::filesystem::is_regular_file(path, error)) return false;
        if (std::filesystem::file_size(path, error) == 0 || error) return false;
        return DataAssetReader::IsReadableFile(path);
    }
    void LoadFile(const std::string& path) override {
        parsed.reset();
        std::error_code error;
        if (path.empty() || !std::filesystem::is_regular_file(path, error)) return;
        if (std::filesystem::file_size(path, error) == 0 || error) return;
        parsed = DataAssetReader::LoadFile(std::filesystem::path(path));
    }

protected:
    DataAssetFileSingleton() = default;

private:
    std::optional<RecordList> parsed;
};

}  // namespace game
