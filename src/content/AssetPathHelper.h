#pragma once

#include <string>

namespace engine {
class Object;
}

namespace game {

// Build side: asset paths as Resources names them, and asset kinds.
class AssetPathHelper {
public:
    // Deleted from every resource path: "UI/Popup.prefab.json" loses ".json" as its
    // extension and then ".prefab", giving "UI/Popup".
    static constexpr const char* kRemoval = ".prefab";
    // The other game-object extension (models), and the folder marker that makes one kind 4.
    static constexpr const char* kModelExtension = ".model.json";
    static constexpr const char* kCharacterFolderMarker = "Characters";

    // Cuts everything up to and including "Resources/"; a scene file stays as it
    // is; otherwise folder, '/' and file name without its extension, with every
    // kRemoval deleted.
    [[nodiscard]] static std::string ToResourcePath(const std::string& path);
    // 0 without a path, asset or file at the path; a game object: 2 prefab, 3
    // model, 4 model in a character folder, 9 otherwise; 5 audio clip, 6 texture,
    // 7 material, 8 text asset, 9 anything else.
    [[nodiscard]] static int ClassifyAsset(const std::string& path, const engine::Object* asset);
    // ClassifyAsset of the file decoded as the build reads it (a model file is a
    // one-root scene document, as a prefab); 0 for a file of no asset kind, one
    // that cannot be read or one that does not decode (logged). A decoded prefab
    // is destroyed again; needs a running engine for prefabs and models.
    [[nodiscard]] static int ClassifyFile(const std::string& path);
};

}  // namespace game
