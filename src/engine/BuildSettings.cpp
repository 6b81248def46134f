/*
 * Turns a JSON document into product strings and an ordered list of scenes. Load reads the file
 * and hands its text to Parse, with the path as the name used in errors. Parse fills a local
 * object and returns it after the last check, so a caller gets complete settings or an exception.
 */
#include "engine/BuildSettings.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/AssetFile.h"
#include "engine/Exceptions.h"

namespace engine {

namespace {

// A missing key gives an empty string, but a key that is present with null or another non-string
// value throws.
std::string ReadString(const nlohmann::json& document, const char* key, const std::string& source) {
    auto it = document.find(key);
    if (it == document.end()) return {};
    if (!it->is_string())
        throw FormatException("build settings '" + source + "': \"" + key + "\" must be a string");
    return it->get<std::string>();
}

}  // namespace

BuildSettings BuildSettings::Parse(std::string_view text, const std::string& source) {
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {  // a syntax error or a number out of range
        throw FormatException("build settings '" + source + "' is not valid JSON: " + error.what());
    }
    if (!document.is_object()) throw FormatException("build settings '" + source + "' must be a JSON object");

    BuildSettings settings;
    settings.productName = ReadString(document, "productName", source);
    settings.bundleIdentifier = ReadString(document, "bundleIdentifier", source);
    settings.version = ReadString(document, "version", source);
    // A document without this key is accepted and has no scenes.
    if (auto scenes = document.find("scenes"); scenes != document.end()) {
        if (!scenes->is_array())
            throw FormatException("build settings '" + source + "': \"scenes\" must be an array of scene names");
        for (const nlohmann::json& scene : *scenes) {
            if (!scene.is_string() || scene.get_ref<const std::string&>().empty())
                throw FormatException("build settings '" + source + "': every scene must be a non-empty name");
            const std::string& name = scene.get_ref<const std::string&>();
            // Searches the names added so far, so ["A", "B", "A"] fails at its third entry. Names
            // must be unique because IndexOf finds the first match, and a repeat would have a
            // position no lookup returns.
            if (settings.IndexOf(name) >= 0)
                throw FormatException("build settings '" + source + "': scene '" + name + "' is listed twice");
            settings.scenes.push_back(name);
        }
    }
    return settings;
}

BuildSettings BuildSettings::Load(const std::string& path) { return Parse(AssetFile::ReadAll(path), path); }

int BuildSettings::IndexOf(std::string_view sceneName) const {
    auto it = std::find(scenes.begin(), scenes.end(), sceneName);
    return it == scenes.end() ? -1 : static_cast<int>(it - scenes.begin());
}

}  // namespace engine
