#pragma once

#include <memory>
#include <string>
#include <vector>

namespace game {

// Build side of the content bundles: which project files go into bundles.
// Nothing in the running game uses these; bundletool does. Folders are relative
// to the working folder.

// One file selection rule: a regular expression (ECMAScript) searched in the
// project-relative paths of the files under kProjectFolder.
class AssetFilePattern {
public:
    static constexpr const char* kProjectFolder = "assets";
    static constexpr const char* kMetaExtension = ".meta";
    // Mode 1 keeps only scene files.
    static constexpr const char* kSceneExtension = ".scene.json";
    // Prefab files; kept only by patterns whose flags have kKeepPrefabs.
    static constexpr const char* kPrefabExtension = ".prefab.json";
    // Everything up to and including the first of these is cut off the results.
    static constexpr const char* kRootMarker = "assets/";
    static constexpr const char* kResourcesMarker = "Resources/";
    static constexpr int kKeepPrefabs = 2;

    std::string pattern;
    std::string label;
    int flags = 1;

    // The relative paths ('/' separated) of the matching files, in path order:
    // flags bit 1 drops meta files, mode 1 keeps only scenes, prefabs stay only
    // with kKeepPrefabs in this pattern's flags; the root marker (and with flags
    // bit 2 the resources marker too) is cut off. A pattern that is not a valid
    // regular expression matches nothing (logged).
    [[nodiscard]] std::vector<std::string> CollectFiles(int mode, int flags) const;
};

// A set of file patterns.
class BundleBuildRule {
public:
    std::vector<AssetFilePattern> patterns;
    std::string name;
    std::string outputName;
    int mode = 0;
    int options = 3;

    // The files of every pattern whose flags share a bit with mask (every pattern
    // for mask 0), concatenated in pattern order.
    [[nodiscard]] std::vector<std::string> CollectFiles(int mask, int flags) const;
    [[nodiscard]] std::vector<std::string> CollectFiles() const { return CollectFiles(0, 0); }
};

// The rule file (XML):
//   <BundleBuildConfig version="1"><Rule mode="0" options="3" name="" outputName="">
//     <Pattern pattern="..." label="" flags="1"/></Rule><Name>text</Name></BundleBuildConfig>
class BundleBuildConfig {
public:
    static constexpr const char* kCurrentVersion = "1";
    // ListSourceFiles: the game's sources below kSourceFolder with kSourceExtension,
    // skipping folders whose name contains kExcludedFolder.
    static constexpr const char* kSourceFolder = "src";
    static constexpr const char* kSourceExtension = ".cpp";
    static constexpr const char* kExcludedFolder = "tools";

    std::vector<BundleBuildRule> rules;
    std::vector<std::string> names;
    std::string version = kCurrentVersion;
    std::string path;

    [[nodiscard]] static std::string get_CurrentVersion() { return kCurrentVersion; }
    [[nodiscard]] static std::unique_ptr<BundleBuildConfig> Create(const std::string& path);
    // Writes the file (creating its folder); engine::IOException when it cannot.
    bool Save() const;
    // The configuration in the file, or nullptr when it is missing, malformed
    // (logged) or of another version. With writable, a missing file is created
    // empty first, as opening it for writing would.
    [[nodiscard]] static std::unique_ptr<BundleBuildConfig> Load(const std::string& path, bool writable);
    [[nodiscard]] static std::unique_ptr<BundleBuildConfig> Load(const std::string& path) { return Load(path, false); }
    // Full paths, sorted; empty when the source folder does not exist.
    [[nodiscard]] static std::vector<std::string> ListSourceFiles();
};

}  // namespace game
