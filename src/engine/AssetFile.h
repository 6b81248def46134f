#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Whole-file reads of shipped content (scenes, prefabs, text assets, settings).
class AssetFile {
public:
    // The file's bytes; a missing or unreadable file throws IOException naming the path.
    [[nodiscard]] static std::string ReadAll(const std::filesystem::path& path);
    // The file's bytes, or false when it cannot be opened.
    [[nodiscard]] static bool TryReadAll(const std::filesystem::path& path, std::string& contents);
};

}  // namespace engine
