#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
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
class RecordFileHolder : public DataFileSingleton<T> {
public:
    // The records of the last read; null before the first read and after one
    // that produced none.
    [[nodiscard]] const RecordList* get_Records() const { return records ? &*records : nullptr; }

    // False for an empty path; else whether the file exists.
    [[nodiscard]] static bool FileExists(std::string_view path) {
        if (path.empty()) return false;
        std::error_code error;
        return std::filesystem::is_regular_file(std::filesystem::path(path), error);
    }
    // Nothing for an empty path or a missing file; else keeps the file's
    // records (none when it has no header) as the instance's records.
    static void LoadFromFile(RecordFileHolder& instance, std::string_view path) {
        if (!FileExists(path)) return;
        instance.records = DataAssetReader::LoadFile(std::filesystem::path(path));
    }

    [[nodiscard]] bool IsValidFile(const std::string& path) override {
        if (!FileExists(path) || IsEmptyFile(path)) return false;
        return DataAssetReader::IsReadableFile(path);
    }
    // Every read replaces the records: a file that is gone or empty leaves none.
    void LoadFile(const std::string& path) override {
        records.reset();
        if (IsEmptyFile(path)) return;
        LoadFromFile(*this, path);
    }

protected:
    RecordFileHolder() = default;

private:
    [[nodiscard]] static bool IsEmptyFile(const std::string& path) {
        std::error_code error;
        return std::filesystem::file_size(path, error) == 0 || error;
    }

    std::optional<RecordList> records;
};

}  // namespace game
