/*
 * Keeps typed key/value pairs in one in-memory store and mirrors them to a JSON file. Public calls
 * other than Reload take the lock, fetch the store through Current, which loads the file when
 * needed, and work on its map. Changes only mark the store dirty; Save encodes the map and writes
 * it. Problems met under the lock are queued, and FlushErrors logs them once the lock is released,
 * so it has to run after the locked block ends.
 */
#include "engine/PlayerPrefs.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

#include "engine/Application.h"
#include "engine/AssetFile.h"
#include "engine/AtomicFile.h"
#include "engine/Debug.h"

namespace engine {

namespace {

namespace fs = std::filesystem;
using Value = std::variant<int, float, std::string>;
using json = nlohmann::json;

// File layout: {"ints": {key: n}, "floats": {key: x}, "strings": {key: "s"}}.
// Floats are written as the double of the float, which reads back to the same
// float; non-finite ones as the strings "NaN", "Infinity" and "-Infinity".
struct Store {
    // Set even when the file is absent or could not be used, so that one load attempt is made per
    // path and not one per call.
    bool loaded = false;
    // True while the map differs from what was last loaded or written; Save does nothing without
    // it.
    bool dirty = false;
    // The file these values belong to; Current compares it with the present path to notice a
    // changed data folder.
    std::string path;
    std::map<std::string, Value> values;
};

// Guards both store and pendingErrors. It is not recursive, so nothing that runs under it may call
// back into the public functions.
std::mutex storeMutex;
Store store;
// Messages are logged after the lock is released, so a log callback may use the store.
std::vector<std::string> pendingErrors;

std::string PreferencesFile() {
    return (fs::path(Application::get_dataFolder()) / "Library" / "Preferences" / "playerprefs.json").string();
}

// JSON has no literal for NaN or the infinities, so these become strings that DecodeFloat
// recognises.
json EncodeFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return static_cast<double>(value);
}

// Accepts integers as well, so a hand-written 3 reads as 3.0f. Any other string or type gives
// nullopt, which Decode reports as an error.
std::optional<float> DecodeFloat(const json& value) {
    if (value.is_number()) return static_cast<float>(value.get<double>());
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (text == "Infinity") return std::numeric_limits<float>::infinity();
        if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
    }
    return std::nullopt;
}

// Parses a preferences document; returns what is wrong, or an empty string.
std::string Decode(const std::string& text, std::map<std::string, Value>& values) {
    // With exceptions turned off, a syntax error comes back as a discarded value, tested next.
    json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) return "it is not valid JSON";
    if (!document.is_object()) return "it is not a JSON object";
    for (const auto& [section, entries] : document.items()) {
        if (section != "ints" && section != "floats" && section != "strings")
            return "it has an unknown section \"" + section + "\"";
        if (!entries.is_object()) return "section \"" + section + "\" is not an object";
        for (const auto& [key, value] : entries.items()) {
            // The map is shared by the three sections, so a key listed under both "ints" and
            // "floats" is refused: a key has one type.
            if (values.count(key) != 0) return "key \"" + key + "\" appears twice";
            if (section == "ints") {
                // A value such as 1.0 is refused because it parses as a float, and 3000000000
                // because it exceeds the int range.
                if (!value.is_number_integer() || value.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                    value.get<std::int64_t>() > std::numeric_limits<int>::max())
                    return "int \"" + key + "\" is not a 32-bit integer";
                values.emplace(key, static_cast<int>(value.get<std::int64_t>()));
            } else if (section == "floats") {
                std::optional<float> number = DecodeFloat(value);
                if (!number) return "float \"" + key + "\" is not a number";
                values.emplace(key, *number);
            } else {
                if (!value.is_string()) return "string \"" + key + "\" is not a string";
                values.emplace(key, value.get<std::string>());
            }
        }
    }
    return {};
}

// The three sections are written even when empty. The variant's held type picks the section, which
// is how Decode recovers the type later.
std::string Encode(const std::map<std::string, Value>& values) {
    json document = {{"ints", json::object()}, {"floats", json::object()}, {"strings", json::object()}};
    for (const auto& [key, value] : values) {
        if (const int* number = std::get_if<int>(&value))
            document["ints"][key] = *number;
        else if (const float* real = std::get_if<float>(&value))
            document["floats"][key] = EncodeFloat(*real);
        else
            document["strings"][key] = std::get<std::string>(value);
    }
    return document.dump(2) + "\n";
}

// Replaces the whole target, unsaved changes included. The path is recorded before any early
// return, so each outcome leaves a usable store, possibly an empty one. Runs under the lock, hence
// the queued errors.
void Load(Store& target, const std::string& path) {
    target = Store{};
    target.loaded = true;
    target.path = path;
    std::error_code error;
    // A missing file is the normal first run and is not reported; an error from the check itself
    // is treated the same way.
    if (!fs::exists(path, error)) return;
    std::string text;
    if (!AssetFile::TryReadAll(path, text)) {
        pendingErrors.push_back("PlayerPrefs: cannot read '" + path + "'; starting with empty preferences");
        return;
    }
    // Decode fills the map as it goes and may stop halfway, so it works on a local one that is
    // moved into the store only on success.
    std::map<std::string, Value> values;
    const std::string problem = Decode(text, values);
    if (problem.empty()) {
        target.values = std::move(values);
        return;
    }
    const std::string aside = path + ".corrupt";
    // The overload taking an error code does not throw; a failed move only extends the message,
    // and the store still starts empty.
    fs::rename(path, aside, error);
    pendingErrors.push_back("PlayerPrefs: '" + path + "' is corrupt (" + problem + "); moved to '" + aside +
                            "' and starting with empty preferences" +
                            (error ? " (the move failed: " + error.message() + ")" : std::string()));
}

// The store for the current data folder, loaded when needed. Call under the lock.
Store& Current() {
    // Worked out on each call, so a new data folder takes effect at the next access. Values not
    // saved for the old folder are dropped by the load.
    const std::string path = PreferencesFile();
    if (!store.loaded || store.path != path) Load(store, path);
    return store;
}

// Must be called without the lock, which it takes itself. Swapping the queue out means each
// message is logged by one caller only, and logging happens unlocked.
void FlushErrors() {
    std::vector<std::string> errors;
    {
        std::lock_guard lock(storeMutex);
        errors.swap(pendingErrors);
    }
    for (const std::string& error : errors) Debug::LogError(error);
}

template <class T>
T Get(const std::string& key, T defaultValue) {
    // Copied out while the lock is held, so the caller never refers into the map after another
    // thread may have changed it.
    T result = defaultValue;
    {
        std::lock_guard lock(storeMutex);
        Store& current = Current();
        auto it = current.values.find(key);
        if (it != current.values.end())
            if (const T* value = std::get_if<T>(&it->second)) result = *value;
    }
    FlushErrors();
    return result;
}

void Set(const std::string& key, Value value) {
    {
        std::lock_guard lock(storeMutex);
        Store& current = Current();
        auto it = current.values.find(key);
        if (it == current.values.end()) {
            current.values.emplace(key, std::move(value));
            current.dirty = true;
        } else if (it->second != value) {
            // Variants of different types compare unequal, so setting int 1 over float 1.0
            // replaces the value and its type. NaN is unequal to itself, so storing it again marks
            // the store dirty each time.
            it->second = std::move(value);
            current.dirty = true;
        }
    }
    FlushErrors();
}

}  // namespace

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Set(key, value);
}
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Get<int>(key, defaultValue);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Set(key, value);
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Get<float>(key, defaultValue);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Get<std::string>(key, defaultValue);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    bool found = false;
    {
        std::lock_guard lock(storeMutex);
        found = Current().values.count(key) != 0;
    }
    FlushErrors();
    return found;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    {
        std::lock_guard lock(storeMutex);
        Store& current = Current();
        // Deleting an absent key leaves the store unchanged and causes no write.
        if (current.values.erase(key) != 0) current.dirty = true;
    }
    FlushErrors();
}

void PlayerPrefs::DeleteAll() {
    {
        std::lock_guard lock(storeMutex);
        Store& current = Current();
        // Tested before the clear, since afterwards the map is always empty. The store stays
        // loaded, so the old file is not read back and the next Save writes empty sections.
        if (!current.values.empty()) current.dirty = true;
        current.values.clear();
    }
    FlushErrors();
}

void PlayerPrefs::Save() {
    {
        std::lock_guard lock(storeMutex);
        Store& current = Current();
        if (current.dirty) {
            const std::string failure = AtomicFile::TryWrite(current.path, Encode(current.values), AtomicFile::FolderFlush::Later);
            // An empty string means success. On failure the dirty flag stays set, so a later Save
            // tries again.
            if (failure.empty())
                current.dirty = false;
            else
                pendingErrors.push_back("PlayerPrefs: save failed, " + failure);
        }
    }
    FlushErrors();
}

void PlayerPrefs::Reload() {
    std::lock_guard lock(storeMutex);
    // A fresh Store has loaded false, which makes Current read the file on the next access.
    // Nothing is loaded here, so there are no new errors to flush.
    store = Store{};
}

}  // namespace engine
