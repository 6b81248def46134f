/*
 * Turns build-side asset paths into resource paths and sorts assets into numbered kinds.
 * ToResourcePath is plain string work and never looks at the disk. ClassifyFile reads and decodes
 * a file, then hands the object to ClassifyAsset, so a file and an already loaded asset get their
 * number by the same rules.
 */
#include "content/AssetPathHelper.h"

#include <algorithm>
#include <filesystem>

#include "content/BundleBuildConfig.h"
#include "core/AsciiCase.h"
#include "engine/AssetDecoder.h"
#include "engine/AssetFile.h"
#include "engine/AudioClip.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/TextAsset.h"
#include "engine/Texture2D.h"

namespace game {

namespace {

namespace fs = std::filesystem;

}  // namespace

std::string AssetPathHelper::ToResourcePath(const std::string& path) {
    std::string rest = path;
    const std::size_t marker = rest.find(AssetFilePattern::kResourcesMarker);
    if (marker != std::string::npos) rest.erase(0, marker + std::string_view(AssetFilePattern::kResourcesMarker).size());
    // A scene keeps its extension; only the part up to the marker has been cut by now.
    if (EndsWithIgnoringCase(rest, AssetFilePattern::kSceneExtension)) return rest;
    const fs::path file(rest);
    std::string result = file.has_parent_path() ? file.parent_path().generic_string() + "/" : std::string();
    result += file.stem().string();
    const std::string removal = kRemoval;
    // The search covers the folders as well as the file name: "Old.prefab/Box.json" becomes
    // "Old/Box".
    for (std::size_t at = result.find(removal); at != std::string::npos; at = result.find(removal, at))
        result.erase(at, removal.size());
    return result;
}

int AssetPathHelper::ClassifyAsset(const std::string& path, const engine::Object* asset) {
    std::error_code error;
    // The error_code overload does not throw, so a path that cannot be checked counts as missing
    // and gives 0.
    if (path.empty() || asset == nullptr || !fs::exists(path, error)) return 0;
    if (dynamic_cast<const engine::GameObject*>(asset) != nullptr) {
        if (EndsWithIgnoringCase(path, AssetFilePattern::kPrefabExtension)) return 2;
        if (EndsWithIgnoringCase(path, kModelExtension))
            return fs::path(path).parent_path().generic_string().find(kCharacterFolderMarker) != std::string::npos ? 4 : 3;
        return 9;
    }
    if (dynamic_cast<const engine::AudioClip*>(asset) != nullptr) return 5;
    if (dynamic_cast<const engine::Material*>(asset) != nullptr) return 7;
    if (dynamic_cast<const engine::Texture2D*>(asset) != nullptr) return 6;
    if (dynamic_cast<const engine::TextAsset*>(asset) != nullptr) return 8;
    return 9;
}

int AssetPathHelper::ClassifyFile(const std::string& path) {
    engine::AssetKind kind = engine::AssetDecoder::KindOfFile(path);
    if (EndsWithIgnoringCase(path, kModelExtension)) kind = engine::AssetKind::Prefab;
    std::string bytes;
    if (kind == engine::AssetKind::None || !engine::AssetFile::TryReadAll(path, bytes)) return 0;
    const engine::DecodedAsset decoded = engine::AssetDecoder::Decode(
        kind, fs::path(path).filename().string(), std::move(bytes), path, "Classifying '" + path + "'");
    // An empty decode result arrives here as null and gives 0. The prefab must still be alive at
    // this point, because its dynamic type decides the kind; it is destroyed only afterwards.
    const int result = ClassifyAsset(path, decoded.get());
    if (decoded.prefab != nullptr) engine::Object::DestroyImmediate(decoded.prefab);
    return result;
}

}  // namespace game
