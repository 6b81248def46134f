/*
 * Maps file names and engine type names to asset kinds through two constant tables, and turns an
 * asset's bytes into an engine object of its kind. Decode picks a decoder by kind; a load failure
 * that a decoder handles is logged under the caller's context and gives an empty result. Prefabs
 * differ from the other kinds: they are returned as a plain pointer to a built object and recorded
 * in a static table, which the template queries at the end consult. A material may pull in further
 * assets through Resources while it is decoded.
 */
#include "engine/AssetDecoder.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Resources.h"
#include "engine/SceneBuilder.h"
#include "engine/SceneDocument.h"
#include "engine/TextAsset.h"
#include "engine/Texture2D.h"

namespace engine {

namespace {

// text includes the leading dot and is compared case-sensitively, so "Logo.PNG" matches no row.
struct Extension {
    std::string_view text;
    AssetKind kind;
};

// Longest first, so ".prefab.json" and ".mat.json" win over ".json".
constexpr Extension extensions[] = {
    {".prefab.json", AssetKind::Prefab}, {".mat.json", AssetKind::Material},
    {".txt", AssetKind::Text},           {".xml", AssetKind::Text},
    {".json", AssetKind::Text},          {".bytes", AssetKind::Text},   {".csv", AssetKind::Text},
    {".png", AssetKind::Texture},        {".wav", AssetKind::Audio},
};

struct TypeNameOfKind {
    AssetKind kind;
    std::string_view typeName;
};

// Read in both directions, by TypeName and KindOfType, so kinds and names must each appear once.
// Bundles store these names: after a rename here, KindOfType would no longer know the name in an
// existing bundle.
constexpr TypeNameOfKind typeNames[] = {
    {AssetKind::Prefab, "engine.GameObject"},
    {AssetKind::Text, "engine.TextAsset"},
    {AssetKind::Texture, "engine.Texture2D"},
    {AssetKind::Audio, "engine.AudioClip"},
    {AssetKind::Material, "engine.Material"},
};

// The strict comparison refuses a file called just ".txt", which would have no name left, and also
// keeps the subtraction from wrapping.
bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() > suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// What is remembered about a loaded prefab's root. The weak pointer lets the table notice that the
// object is gone without keeping its anchor alive.
struct Template {
    std::weak_ptr<ObjectAnchor> anchor;
    bool active = true;
};

// Keyed by address; an entry counts only while its anchor still points at the object.
std::unordered_map<const GameObject*, Template>& Templates() {
    static std::unordered_map<const GameObject*, Template> templates;
    return templates;
}

// The address alone proves nothing, as a new object may be created where a destroyed template was.
// Only an anchor that is still alive and points at this very object confirms the entry. The
// returned pointer is valid until that entry is erased.
const Template* FindTemplate(const GameObject* object) {
    if (object == nullptr) return nullptr;
    auto it = Templates().find(object);
    if (it == Templates().end()) return nullptr;
    auto anchor = it->second.anchor.lock();
    return anchor != nullptr && anchor->object == object ? &it->second : nullptr;
}

// Drops entries of destroyed objects first, which keeps the table from growing with each reload.
// This is the only place that cleans up, so dead entries can remain until the next prefab is
// loaded.
void RememberTemplate(GameObject* root, bool active) {
    auto& templates = Templates();
    for (auto it = templates.begin(); it != templates.end();) {
        auto anchor = it->second.anchor.lock();
        it = anchor == nullptr || anchor->object == nullptr ? templates.erase(it) : std::next(it);
    }
    // Overwrites a leftover entry if the address was used before.
    templates[root] = Template{root->GetAnchor(), active};
}

DecodedAsset DecodePrefab(std::string bytes, const std::string& source, const std::string& context) {
    DecodedAsset result;
    try {
        const SceneDocument document = SceneDocument::Parse(bytes, source);
        // front() is called on the objects below, so an empty document must be stopped here;
        // further roots would be built but never returned.
        if (document.objects.size() != 1)
            throw FormatException("'" + source + "' must hold exactly one root object, not " +
                                  std::to_string(document.objects.size()));
        GameObject* root = SceneBuilder::Build(document, false).front();
        Object::DontDestroyOnLoad(root);
        result.prefab = root;
        // Taken from the document rather than from the built object, so it is the state the file
        // asks for.
        result.prefabActive = document.objects.front().active;
        RememberTemplate(root, result.prefabActive);
    } catch (const Exception& error) {
        // If parsing, the root count or building failed, prefab is still null and get() on the
        // result returns null.
        Debug::LogError(context + ": the prefab cannot be loaded: " + error.what());
    }
    return result;
}

// Starts from a 1 by 1 texture for LoadImage to load into. Only a successful load is handed to the
// result; otherwise the texture is released on return.
DecodedAsset DecodeTexture(const std::string& name, const std::string& bytes, const std::string& context) {
    auto texture = std::make_shared<Texture2D>(1, 1, TextureFormat::RGBA32, false);
    texture->set_name(name);
    DecodedAsset result;
    if (texture->LoadImage(std::vector<std::uint8_t>(bytes.begin(), bytes.end())))
        result.owned = std::move(texture);
    else
        Debug::LogError(context + ": the texture cannot be loaded");
    return result;
}

DecodedAsset DecodeAudio(const std::string& name, const std::string& bytes, const std::string& context) {
    std::shared_ptr<AudioClip> clip = AudioClip::FromFileBytes(name, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    DecodedAsset result;
    // Failure can appear in two ways, as no clip at all or as a clip marked as failed, and both
    // give an empty result.
    if (clip != nullptr && !clip->get_hasFailed())
        result.owned = std::move(clip);
    else
        Debug::LogError(context + ": the audio clip cannot be loaded");
    return result;
}

// Accepts integers as well as fractions, so 1 and 1.0 both pass, while true and "1" are refused
// with the property's name in the message.
float Number(const nlohmann::json& value, const std::string& where) {
    if (!value.is_number()) throw FormatException(where + " must be a number");
    return value.get<float>();
}

// The JSON shape decides the call: [1, 0, 0, 1] sets a color and 0.5 sets a float. Anything else,
// such as a string, ends up in Number and throws. Values set before the throw do not matter,
// because DecodeMaterial then discards the material.
void ReadProperties(Material& material, const nlohmann::json& properties, const std::string& source) {
    if (!properties.is_object()) throw FormatException("'" + source + "': \"properties\" must be an object");
    for (const auto& [name, value] : properties.items()) {
        const std::string where = "'" + source + "': property \"" + name + "\"";
        if (value.is_array()) {
            if (value.size() != 4) throw FormatException(where + " must be a number or four numbers");
            material.SetColor(name, Color(Number(value[0], where), Number(value[1], where), Number(value[2], where),
                                          Number(value[3], where)));
        } else {
            material.SetFloat(name, Number(value, where));
        }
    }
}

void ReadTextures(Material& material, const nlohmann::json& textures, const std::string& source,
                  const std::string& context) {
    if (!textures.is_object()) throw FormatException("'" + source + "': \"textures\" must be an object");
    for (const auto& [name, value] : textures.items()) {
        // An explicit null is a valid setting and is passed on without a log entry.
        if (value.is_null()) {
            material.SetTexture(name, nullptr);
            continue;
        }
        // end() stands for both a wrong shape and a missing key, so one test below covers them.
        // The size test refuses extra keys beside "asset".
        const auto asset = value.is_object() && value.size() == 1 ? value.find("asset") : value.end();
        if (asset == value.end() || !asset->is_string())
            throw FormatException("'" + source + "': texture \"" + name + "\" must be {\"asset\": \"path\"} or null");
        // The cast gives null both when nothing was loaded and when the path names an asset that
        // is no texture. Either case is logged and the material is still made.
        auto* texture = dynamic_cast<Texture*>(Resources::Load(asset->get_ref<const std::string&>()));
        if (texture == nullptr)
            Debug::LogError(context + ": texture \"" + name + "\": no texture at Resources path '" +
                            asset->get<std::string>() + "'; it reads null");
        material.SetTexture(name, texture);
    }
}

// Structural errors throw and reject the whole material, whereas a missing shader or texture is
// only logged and leaves a null in its place.
DecodedAsset DecodeMaterial(const std::string& name, const std::string& bytes, const std::string& source,
                            const std::string& context) {
    DecodedAsset result;
    try {
        const nlohmann::json document = nlohmann::json::parse(bytes, nullptr, true);
        if (!document.is_object()) throw FormatException("'" + source + "' must hold an object");
        const auto shaderName = document.find("shader");
        if (shaderName == document.end() || !shaderName->is_string())
            throw FormatException("'" + source + "' names no \"shader\"");
        // Unknown fields are refused so that a misspelling such as "renderqueue" is reported
        // instead of silently ignored.
        for (const auto& [key, value] : document.items())
            if (key != "shader" && key != "renderQueue" && key != "properties" && key != "textures")
                throw FormatException("'" + source + "': unknown field \"" + key + "\"");
        Shader* shader = Shader::Find(shaderName->get_ref<const std::string&>());
        if (shader == nullptr)
            Debug::LogError(context + ": no shader named '" + shaderName->get<std::string>() +
                            "'; the material has none");
        auto material = std::make_shared<Material>(shader);
        material->set_name(name);
        if (const auto queue = document.find("renderQueue"); queue != document.end()) {
            // A fraction is refused even when its value is whole: 2000 passes, 2000.0 does not.
            if (!queue->is_number_integer()) throw FormatException("'" + source + "': \"renderQueue\" must be an integer");
            material->set_renderQueue(queue->get<int>());
        }
        if (const auto properties = document.find("properties"); properties != document.end())
            ReadProperties(*material, *properties, source);
        if (const auto textures = document.find("textures"); textures != document.end())
            ReadTextures(*material, *textures, source, context);
        // Assigned last, so an exception in any step above leaves the result empty rather than
        // holding a half-read material.
        result.owned = std::move(material);
    } catch (const nlohmann::json::exception& error) {  // a syntax error, or a number beyond a double
        Debug::LogError(context + ": the material cannot be loaded: '" + source + "' is not valid JSON: " +
                        error.what());
    } catch (const Exception& error) {
        Debug::LogError(context + ": the material cannot be loaded: " + error.what());
    }
    return result;
}

}  // namespace

// Null when neither member is set, which is how a failed decode shows.
Object* DecodedAsset::get() const { return prefab != nullptr ? static_cast<Object*>(prefab) : owned.get(); }

// The first matching row wins. "Popup.prefab.json" also ends in ".json", but the prefab row comes
// earlier.
AssetKind AssetDecoder::KindOfFile(std::string_view fileName) {
    for (const Extension& extension : extensions)
        if (EndsWith(fileName, extension.text)) return extension.kind;
    return AssetKind::None;
}

// Searches the same table in the same order as KindOfFile, so the two agree on each name. The view
// refers to the table, not to fileName, and stays valid after fileName is gone.
std::string_view AssetDecoder::AssetExtension(std::string_view fileName) {
    for (const Extension& extension : extensions)
        if (EndsWith(fileName, extension.text)) return extension.text;
    return {};
}

// AssetKind::None has no row and gives an empty name, which the bundle writer would refuse as a
// type.
std::string_view AssetDecoder::TypeName(AssetKind kind) {
    for (const TypeNameOfKind& entry : typeNames)
        if (entry.kind == kind) return entry.typeName;
    return {};
}

// The inverse of TypeName; the comparison is exact, so "TextAsset" without its prefix gives None.
AssetKind AssetDecoder::KindOfType(std::string_view typeName) {
    for (const TypeNameOfKind& entry : typeNames)
        if (entry.typeName == typeName) return entry.kind;
    return AssetKind::None;
}

// bytes is taken by value so that text and prefab data can be moved on instead of copied. source
// names the asset inside error texts, while context starts each log line. A new kind needs a case
// here as well as rows in both tables.
DecodedAsset AssetDecoder::Decode(AssetKind kind, const std::string& name, std::string bytes,
                                  const std::string& source, const std::string& context) {
    switch (kind) {
        case AssetKind::Prefab:
            return DecodePrefab(std::move(bytes), source, context);
        case AssetKind::Text: {
            DecodedAsset result;
            result.owned = std::make_shared<TextAsset>(name, std::move(bytes));
            return result;
        }
        case AssetKind::Texture:
            return DecodeTexture(name, bytes, context);
        case AssetKind::Audio:
            return DecodeAudio(name, bytes, context);
        case AssetKind::Material:
            return DecodeMaterial(name, bytes, source, context);
        case AssetKind::None:
            break;
    }
    Debug::LogError(context + ": the asset is of no type that can be loaded");
    return {};
}

bool AssetDecoder::IsPrefabTemplate(const GameObject* object) { return FindTemplate(object) != nullptr; }

// False means either an inactive template or no template at all; IsPrefabTemplate tells the two
// apart.
bool AssetDecoder::GetPrefabActive(const GameObject* object) {
    const Template* found = FindTemplate(object);
    return found != nullptr && found->active;
}

}  // namespace engine
