/*
 * Reads and writes the XML rules that select project files for bundles, and applies those rules to
 * the files on disk. A rule passes its mode to its patterns, and each pattern walks the asset
 * folder anew, filters the paths by regular expression and extension, and then shortens them.
 * Loading yields a configuration or nullptr, while a failed save throws. Folder walks use error
 * codes, so a missing folder gives an empty list, and results are sorted to be the same from run
 * to run.
 */
#include "content/BundleBuildConfig.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>

#include <pugixml.hpp>

#include "core/AsciiCase.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"

namespace game {

namespace {

namespace fs = std::filesystem;

// Cuts at the first occurrence and leaves a path without the marker unchanged.
void CutThrough(std::string& path, std::string_view marker) {
    const std::size_t at = path.find(marker);
    if (at != std::string::npos) path.erase(0, at + marker.size());
}

// Every file below the folder as "<folder>/<relative path>", '/' separated, sorted.
std::vector<std::string> FilesBelow(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code error;
    // A missing folder sets the error at once and the loop does not start. An error while
    // advancing ends the walk, and the files found so far are returned.
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error)) {
            std::string path = (fs::path(folder) / fs::relative(it->path(), folder, error)).generic_string();
            // The markers are spelled with '/', so CutThrough finds them only when the path uses
            // that separator too.
            std::replace(path.begin(), path.end(), '\\', '/');
            files.push_back(std::move(path));
        }
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

// Filters run on the full path, still starting with the project folder, and the cuts come last. A
// pattern may therefore be anchored as "^assets/Textures/". Two sets of flags are in play:
// collectFlags comes from the caller, flags belongs to this pattern.
std::vector<std::string> AssetFilePattern::CollectFiles(int mode, int collectFlags) const {
    std::regex expression;
    try {
        expression = std::regex(pattern, std::regex::ECMAScript);
    } catch (const std::regex_error& error) {
        engine::Debug::LogError("AssetFilePattern: '" + pattern + "' is not a regular expression: " + error.what());
        return {};
    }
    std::vector<std::string> result;
    // Taken by value because the path is shortened and moved into the result.
    for (std::string path : FilesBelow(kProjectFolder)) {
        if (!std::regex_search(path, expression)) continue;
        if ((collectFlags & 1) != 0 && EndsWithIgnoringCase(path, kMetaExtension)) continue;
        if (mode == 1 && !EndsWithIgnoringCase(path, kSceneExtension)) continue;
        // The default flags value 1 has no kKeepPrefabs bit (1 & 2 is 0), so prefabs are dropped;
        // a value of 3 keeps them. In mode 1 they are already gone, as their extension is not the
        // scene one.
        if ((flags & kKeepPrefabs) == 0 && EndsWithIgnoringCase(path, kPrefabExtension)) continue;
        CutThrough(path, kRootMarker);
        // With bit 2, "assets/Resources/Textures/logo.png" first becomes
        // "Resources/Textures/logo.png" and then "Textures/logo.png".
        if ((collectFlags & 2) != 0) CutThrough(path, kResourcesMarker);
        result.push_back(std::move(path));
    }
    return result;
}

// A file matched by two patterns appears twice, since the lists are joined without removing
// duplicates. The overload without arguments passes 0 for both values, which uses every pattern
// and keeps meta files and the resources marker.
std::vector<std::string> BundleBuildRule::CollectFiles(int mask, int collectFlags) const {
    std::vector<std::string> result;
    for (const AssetFilePattern& filePattern : patterns) {
        // With mask 2, a pattern with flags 1 is skipped and one with flags 3 is used.
        if (mask != 0 && (filePattern.flags & mask) == 0) continue;
        std::vector<std::string> files = filePattern.CollectFiles(mode, collectFlags);
        result.insert(result.end(), files.begin(), files.end());
    }
    return result;
}

// Touches nothing on disk; the path is only remembered for Save.
std::unique_ptr<BundleBuildConfig> BundleBuildConfig::Create(const std::string& path) {
    auto config = std::make_unique<BundleBuildConfig>();
    config->path = path;
    return config;
}

// Returns true or throws, so false is not a result to handle. The version member is written as it
// stands, and Load accepts the file again only if it equals kCurrentVersion.
bool BundleBuildConfig::Save() const {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("BundleBuildConfig");
    root.append_attribute("version") = version.c_str();
    for (const BundleBuildRule& rule : rules) {
        pugi::xml_node node = root.append_child("Rule");
        node.append_attribute("name") = rule.name.c_str();
        node.append_attribute("outputName") = rule.outputName.c_str();
        node.append_attribute("mode") = rule.mode;
        node.append_attribute("options") = rule.options;
        for (const AssetFilePattern& filePattern : rule.patterns) {
            pugi::xml_node child = node.append_child("Pattern");
            child.append_attribute("pattern") = filePattern.pattern.c_str();
            child.append_attribute("label") = filePattern.label.c_str();
            child.append_attribute("flags") = filePattern.flags;
        }
    }
    for (const std::string& name : names) root.append_child("Name").text() = name.c_str();
    std::error_code error;
    const fs::path file(path);
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
    if (!document.save_file(file.c_str(), "  ", pugi::format_default, pugi::encoding_utf8))
        throw engine::IOException("cannot write the bundle build configuration '" + path + "'");
    return true;
}

std::unique_ptr<BundleBuildConfig> BundleBuildConfig::Load(const std::string& path, bool writable) {
    std::error_code error;
    // The stream closes at the end of this block, before the parser opens the file. The new file
    // has no root element, so this call still returns nullptr.
    if (writable && !fs::exists(path, error)) {
        std::ofstream create(path, std::ios::binary);
    }
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_file(path.c_str());
    if (!parsed) {
        // A missing or empty file is not logged: it is the normal state before the first Save.
        if (fs::exists(path, error) && fs::file_size(path, error) > 0)
            engine::Debug::LogError("Bundle build configuration '" + path + "': " + parsed.description());
        return nullptr;
    }
    const pugi::xml_node root = document.child("BundleBuildConfig");
    // Versions are compared as text, so "1.0" is not accepted for "1".
    if (!root || std::string(root.attribute("version").as_string()) != kCurrentVersion) return nullptr;
    auto config = std::make_unique<BundleBuildConfig>();
    config->version = root.attribute("version").as_string();
    for (pugi::xml_node node : root.children("Rule")) {
        BundleBuildRule rule;
        rule.name = node.attribute("name").as_string();
        rule.outputName = node.attribute("outputName").as_string();
        rule.mode = node.attribute("mode").as_int(0);
        // The fallbacks used for absent attributes equal the member initialisers: mode 0, options
        // 3 and, for patterns, flags 1. Keep them in step.
        rule.options = node.attribute("options").as_int(3);
        for (pugi::xml_node child : node.children("Pattern")) {
            AssetFilePattern filePattern;
            filePattern.pattern = child.attribute("pattern").as_string();
            filePattern.label = child.attribute("label").as_string();
            filePattern.flags = child.attribute("flags").as_int(1);
            rule.patterns.push_back(std::move(filePattern));
        }
        config->rules.push_back(std::move(rule));
    }
    for (pugi::xml_node node : root.children("Name")) config->names.emplace_back(node.text().as_string());
    config->path = path;
    return config;
}

std::vector<std::string> BundleBuildConfig::ListSourceFiles() {
    std::vector<std::string> files;
    std::error_code error;
    if (!fs::is_directory(kSourceFolder, error)) return files;
    fs::recursive_directory_iterator it(kSourceFolder, error), end;
    for (; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (it->is_directory(error)) {
            // A substring test that respects case, so "buildtools" is skipped as well as "tools".
            // It has to run before the iterator advances, which is when the walk would enter the
            // folder.
            if (name.find(kExcludedFolder) != std::string::npos) it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file(error) && EndsWithIgnoringCase(name, kSourceExtension))
            files.push_back(fs::absolute(it->path(), error).generic_string());
    }
    // The paths are absolute, resolved against the working folder at the time of the call.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace game
