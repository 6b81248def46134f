#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

// The application's standard user defaults: text and integer values by key, kept in
// memory and written to <data>/Library/Preferences/UserDefaults.json by
// Synchronize (atomically: a temporary file, flushed, renamed into place; the
// folder entry is flushed with AtomicFile::FlushFolders at the run's end). The
// file is read on first use and again after Reload. Safe from any thread.
class UserDefaults {
public:
    [[nodiscard]] static UserDefaults& Standard();

    // values
    [[nodiscard]] std::optional<std::string> StringForKey(const std::string& key);
    void SetString(const std::string& value, const std::string& key);
    // Stored as a JSON number. Read back as 0 when the key is missing or holds
    // neither a whole number nor a text of one.
    void SetInteger(std::int64_t value, const std::string& key);
    [[nodiscard]] std::int64_t IntegerForKey(const std::string& key);
    [[nodiscard]] bool HasKey(const std::string& key);
    // Stored as the URL's text ("file://" + the absolute path); read back as the path.
    void SetFileURL(const std::string& path, const std::string& key);
    [[nodiscard]] std::optional<std::string> FileURLForKey(const std::string& key);
    void RemoveObjectForKey(const std::string& key);

    // persistence
    // False when the file cannot be written (the values stay in memory). A
    // failure is logged as a warning naming the file and the cause, once for
    // each cause until a write succeeds again.
    bool Synchronize();
    // Forgets the values read, so the next use reads the file again (a relaunch, for tests).
    void Reload();
    [[nodiscard]] static std::string get_FilePath();

    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

private:
    UserDefaults() = default;
    void EnsureLoaded();

    std::mutex mutex;
    bool loaded = false;
    std::string loadedPath;
    nlohmann::json values = nlohmann::json::object();
    std::set<std::string> reportedFailures;
};

}  // namespace platform
