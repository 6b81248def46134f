/*
 * Keeps a JSON object of settings in memory, loading it from disk when first needed and writing it
 * back only in Synchronize. Each access takes the mutex and calls EnsureLoaded before it touches
 * the values. The file URL methods build on the text methods and leave the locking to them,
 * because the mutex is not recursive.
 */
#include "platform/UserDefaults.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Debug.h"

namespace platform {

namespace {

constexpr std::string_view kFileScheme = "file://";

}  // namespace

UserDefaults& UserDefaults::Standard() {
    static UserDefaults defaults;
    return defaults;
}

std::string UserDefaults::get_FilePath() {
    return (std::filesystem::path(engine::Application::get_dataFolder()) / "Library" / "Preferences" /
            "UserDefaults.json")
        .string();
}

// The caller must hold the mutex. A changed data folder gives another path, which triggers a fresh
// load and drops values not yet saved for the old one.
void UserDefaults::EnsureLoaded() {
    const std::string path = get_FilePath();
    if (loaded && loadedPath == path) return;
    // Set before reading, so a missing or malformed file is not read again, or warned about, on
    // each access.
    loaded = true;
    loadedPath = path;
    values = nlohmann::json::object();
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // ends in the warning.
    nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (parsed.is_object()) {
        values = std::move(parsed);
    } else {
        engine::Debug::LogWarning("The user defaults file '" + path + "' is not a JSON object; the defaults start empty.");
    }
}

std::optional<std::string> UserDefaults::StringForKey(const std::string& key) {
    std::lock_guard guard(mutex);
    EnsureLoaded();
    const auto it = values.find(key);
    if (it == values.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

void UserDefaults::SetString(const std::string& value, const std::string& key) {
    std::lock_guard guard(mutex);
    EnsureLoaded();
    values[key] = value;
}

void UserDefaults::SetInteger(std::int64_t value, const std::string& key) {
    std::lock_guard guard(mutex);
    EnsureLoaded();
    values[key] = value;
}

std::int64_t UserDefaults::IntegerForKey(const std::string& key) {
    std::lock_guard guard(mutex);
    EnsureLoaded();
    const auto it = values.find(key);
    if (it == values.end()) return 0;
    if (it->is_number_integer()) return it->get<std::int64_t>();
    // Text is accepted only if all of it is a number that fits: "42" gives 42, while "42x" gives
    // 0, as does a stored 4.5.
    if (it->is_string()) {
        const std::string& text = it->get_ref<const std::string&>();
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc() && end == text.data() + text.size()) return value;
    }
    return 0;
}

bool UserDefaults::HasKey(const std::string& key) {
    std::lock_guard guard(mutex);
    EnsureLoaded();
    return values.contains(key);
}

void UserDefaults::SetFileURL(const std::string& path, const std::string& key) {
    SetString(std::string(kFileScheme) + std::filesystem::absolute(path).lexically_normal().string(), key);
}

std::optional<std::string> UserDefaults::FileURLForKey(const std::string& key) {
    const std::optional<std::string> text = StringForKey(key);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (!text || text->rfind(kFileScheme, 0) != 0) return std::nullopt;
    return text->substr(kFileScheme.size());
}

void UserDefaults::RemoveObjectForKey(const std::string& key) {
    std::lock_guard guard(mutex);
    EnsureLoaded();
    values.erase(key);
}

bool UserDefaults::Synchronize() {
    std::lock_guard guard(mutex);
    // Loading first matters when nothing has been read yet, since the write would otherwise
    // replace the saved values with an empty object.
    EnsureLoaded();
    const std::string failure = engine::AtomicFile::TryWrite(loadedPath, values.dump(2), engine::AtomicFile::FolderFlush::Later);
    if (failure.empty()) {
        reportedFailures.clear();
        return true;
    }
    // The insert succeeds only for a cause not yet in the set, which keeps repeated failures from
    // filling the log.
    if (reportedFailures.insert(failure).second)
        engine::Debug::LogWarning("The user defaults file '" + loadedPath + "' was not saved (" + failure +
                                  "); the values are kept in memory until a save succeeds.");
    return false;
}

void UserDefaults::Reload() {
    std::lock_guard guard(mutex);
    // The old values stay in place until the next access replaces them, and changes not yet
    // synchronized are lost then.
    loaded = false;
    reportedFailures.clear();
}

}  // namespace platform
