/*
 * Parses key=value text from Resources into an ordered map and writes that map out as a file under
 * the persistent data path. Load adds to what the map already holds, and a named table wraps both
 * directions with a fixed path prefix.
 */
#include "vromi/KeyValueFile.h"

#include <filesystem>
#include <fstream>

#include "engine/Application.h"
#include "engine/Exceptions.h"
#include "engine/Resources.h"
#include "engine/TextAsset.h"
#include "vromi/VromiSettings.h"

namespace game {

namespace {

namespace fs = std::filesystem;

fs::path InDataFolder(const std::string& path) {
    const fs::path file(path);
    return file.is_absolute() ? file : fs::path(engine::Application::get_persistentDataPath()) / file;
}

}  // namespace

KeyValueFile::KeyValueFile(const std::string& path) {
    Load(path);
}

void KeyValueFile::Load(const std::string& path) {
    const auto* asset = engine::Resources::Load<engine::TextAsset>(path);
    if (asset == nullptr) return;
    for (const std::string& line : VromiSettings::ReadLines(*asset)) {
        // Only the first '=' splits, so "a=b=c" gives key "a" and value "b=c".
        const auto equals = line.find('=');
        if (equals == std::string::npos) break;
        std::string key = VromiSettings::Trim(line.substr(0, equals));
        // Also fails for a key that an earlier Load or Set put there; pairs read before the throw
        // stay in the map.
        if (!values.TryAdd(key, VromiSettings::Trim(line.substr(equals + 1))))
            throw engine::ArgumentException("Key/value file '" + path + "': the key '" + key + "' is listed twice");
    }
}

std::string KeyValueFile::Get(const std::string& key, const std::string& defaultValue) const {
    const std::string* value = values.Find(key);
    return value != nullptr ? *value : defaultValue;
}

void KeyValueFile::Save(const std::string& path) const {
    const fs::path file = InDataFolder(path);
    std::error_code error;
    // The error code keeps this from throwing; a folder that could not be made shows up when the
    // open below fails.
    fs::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) throw engine::IOException("Key/value file '" + file.string() + "' cannot be written");
    for (const auto& [key, value] : values) out << key << Separator << value << '\n';
    if (!out) throw engine::IOException("Key/value file '" + file.string() + "' cannot be written");
}

// The file's path reads this->name because the parameter has been moved from; name must stay
// declared before file.
VromiKeyValueTable::VromiKeyValueTable(std::string name)
    : name(std::move(name)), file(std::string(PathPrefix) + this->name) {}

void VromiKeyValueTable::Save() const {
    file.Save(std::string(PathPrefix) + name + std::string(SaveSuffix));
}

}  // namespace game
