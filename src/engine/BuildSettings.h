#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The player settings and the ordered scene list of the build, read from
// BuildSettings.json in the assets folder:
//   {"productName": "...", "bundleIdentifier": "...", "version": "...", "scenes": ["Boot", ...]}
// A scene's build index is its position in "scenes"; the file lives at
// Scenes/<name>.json.
class BuildSettings {
public:
    // loading
    // Parses a settings document; `source` names it in errors. Malformed JSON, a
    // wrong member type or a repeated scene name throws FormatException.
    [[nodiscard]] static BuildSettings Parse(std::string_view text, const std::string& source);
    // Reads a settings file; a missing or unreadable file throws IOException.
    [[nodiscard]] static BuildSettings Load(const std::string& path);

    // queries
    [[nodiscard]] const std::string& get_productName() const { return productName; }
    [[nodiscard]] const std::string& get_bundleIdentifier() const { return bundleIdentifier; }
    [[nodiscard]] const std::string& get_version() const { return version; }
    [[nodiscard]] const std::vector<std::string>& get_scenes() const { return scenes; }
    [[nodiscard]] int get_sceneCount() const { return static_cast<int>(scenes.size()); }
    // The build index of a scene, or -1 when the build has no scene of that name.
    [[nodiscard]] int IndexOf(std::string_view sceneName) const;

private:
    std::string productName;
    std::string bundleIdentifier;
    std::string version;
    std::vector<std::string> scenes;
};

}  // namespace engine
