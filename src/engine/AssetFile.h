#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Whole-file reads of shipped content (scenes, prefabs, text assets, settings).
class AssetFile {
public:
    // The file's bytes; a missing or unreadable file throws IOException naming the path.
    [[nodiscard]] static std::string ReadAll(const std::filesystem::path& path);
    // The file's bytes, or false when it cannot be opened.
    [[nodiscard]] static bool TryReadAll(const std::filesystem::path& path, std::string& contents);

    // True for a path that stays below the folder it is joined to: not empty,
    // '/'-separated segments none of which is empty, "." or "..", no leading '/',
    // no '\\', ':' or control characters. Paths that come from data (a bundle, a
    // download) are checked with this before they name a file.
    [[nodiscard]] static bool IsPlainRelativePath(std::string_view path);
};

}  // namespace engine
