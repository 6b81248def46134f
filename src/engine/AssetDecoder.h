#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Object;

// What an asset file decodes to.
enum class AssetKind {
    None,
    Prefab,   // one-root scene document (.prefab.json): a template GameObject
    Text,     // .txt .xml .json .bytes .csv: a TextAsset
    Texture,  // .png: a Texture2D
    Audio,    // .wav: an AudioClip
    Material, // .mat.json: a Material (below)
};

// A material document:
//   {"shader": "<shader name>", "renderQueue": 2450,
//    "properties": {"_Glossiness": 0.5, "_Color": [r, g, b, a]},
//    "textures": {"_MainTex": {"asset": "<Resources path>"}}}
// "shader" names a shader Shader::Find knows (an unknown one leaves the material
// without a shader, with a logged error); the rest is optional. A property is a
// number (a float) or four numbers (a colour); a texture is a Resources
// reference, as in prefabs, or null.

// The result of a decode: the object, and who owns it.
struct DecodedAsset {
    // Text assets, textures and clips: whoever keeps the result owns the object.
    std::shared_ptr<Object> owned;
    // Prefab templates belong to the engine (inactive, kept across level loads).
    GameObject* prefab = nullptr;
    // The prefab document's own "active" value.
    bool prefabActive = true;

    [[nodiscard]] Object* get() const;
};

// Turns the bytes of shipped asset files into engine objects: shared by
// Resources (files under Resources/) and asset bundles (entries of a bundle).
class AssetDecoder {
public:
    // file names
    // The kind a file name's extension stands for; None for any other file.
    [[nodiscard]] static AssetKind KindOfFile(std::string_view fileName);
    // The asset extension that ends the file name (".prefab.json", ".png"); empty for none.
    [[nodiscard]] static std::string_view AssetExtension(std::string_view fileName);

    // types: the registered engine type each kind decodes to ("engine.GameObject",
    // "engine.TextAsset", "engine.Texture2D", "engine.AudioClip",
    // "engine.Material"); empty for None.
    [[nodiscard]] static std::string_view TypeName(AssetKind kind);
    // The kind of a type name above; None for any other text.
    [[nodiscard]] static AssetKind KindOfType(std::string_view typeName);

    // decoding
    // The object that the bytes make, named `name`. A prefab is built as an
    // inactive template marked DontDestroyOnLoad and remembered as a template.
    // Bytes that do not decode give an empty result and an error logged as
    // "<context>: the <kind> cannot be loaded[: reason]"; `source` names the file
    // in a prefab's format errors.
    [[nodiscard]] static DecodedAsset Decode(AssetKind kind, const std::string& name, std::string bytes,
                                             const std::string& source, const std::string& context);

    // prefab templates made by Decode (and still alive)
    [[nodiscard]] static bool IsPrefabTemplate(const GameObject* object);
    // The template's document "active" value; false for any other object.
    [[nodiscard]] static bool GetPrefabActive(const GameObject* object);
};

}  // namespace engine
