#pragma once

#include <string>

namespace engine {

// The key/value preferences: one JSON file, <data>/Library/Preferences/playerprefs.json,
// read on first use from the configured data folder (and again when that folder
// changes) and written by Save only when something changed. Each key holds one
// int, float or string; a Get of another type gives its default. A corrupt file
// is logged, moved aside to playerprefs.json.corrupt, and the store starts empty.
// Thread-safe.
class PlayerPrefs {
public:
    // values
    static void SetInt(const std::string& key, int value);
    [[nodiscard]] static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    [[nodiscard]] static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetString(const std::string& key, const std::string& value);
    [[nodiscard]] static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    // keys
    [[nodiscard]] static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // storage
    // Writes the file atomically (temporary file in the same folder, fsync, rename;
    // the folder entry is flushed with AtomicFile::FlushFolders at the run's end)
    // when anything changed since the last load or save. A failed write is logged,
    // leaves the previous file as it was, and keeps the changes for the next Save.
    static void Save();
    // Drops the memory copy without saving; the next call reads the file again.
    static void Reload();
};

}  // namespace engine
