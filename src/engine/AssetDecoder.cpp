#include "engine/AssetDecoder.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/SceneBuilder.h"
#include "engine/SceneDocument.h"
#include "engine/TextAsset.h"
#include "engine/Texture2D.h"

namespace engine {

namespace {

struct Extension {
    std::string_view text;
    AssetKind kind;
};

// Longest first, so ".prefab.json" wins over ".json".
constexpr Extension extensions[] = {
    {".prefab.json", AssetKind::Prefab}, {".txt", AssetKind::Text},     {".xml", AssetKind::Text},
    {".json", AssetKind::Text},          {".bytes", AssetKind::Text},   {".csv", AssetKind::Text},
    {".png", AssetKind::Texture},        {".wav", AssetKind::Audio},
};

struct TypeNameOfKind {
    AssetKind kind;
    std::string_view typeName;
};

constexpr TypeNameOfKind typeNames[] = {
    {AssetKind::Prefab, "engine.GameObject"},
    {AssetKind::Text, "engine.TextAsset"},
    {AssetKind::Texture, "engine.Texture2D"},
    {AssetKind::Audio, "engine.AudioClip"},
};

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() > suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

struct Template {
    std::weak_ptr<ObjectAnchor> anchor;
    bool active = true;
};

// Keyed by address; an entry counts only while its anchor still points at the object.
std::unordered_map<const GameObject*, Template>& Templates() {
    static std::unordered_map<const GameObject*, Template> templates;
    return templates;
}

const Template* FindTemplate(const GameObject* object) {
    if (object == nullptr) return nullptr;
    auto it = Templates().find(object);
    if (it == Templates().end()) return nullptr;
    auto anchor = it->second.anchor.lock();
    return anchor != nullptr && anchor->object == object ? &it->second : nullptr;
}

void RememberTemplate(GameObject* root, bool active) {
    auto& templates = Templates();
    for (auto it = templates.begin(); it != templates.end();) {
        auto anchor = it->second.anchor.lock();
        it = anchor == nullptr || anchor->object == nullptr ? templates.erase(it) : std::next(it);
    }
    templates[root] = Template{root->GetAnchor(), active};
}

DecodedAsset DecodePrefab(std::string bytes, const std::string& source, const std::string& context) {
    DecodedAsset result;
    try {
        const SceneDocument document = SceneDocument::Parse(bytes, source);
        if (document.objects.size() != 1)
            throw FormatException("'" + source + "' must hold exactly one root object, not " +
                                  std::to_string(document.objects.size()));
        GameObject* root = SceneBuilder::Build(document, false).front();
        Object::DontDestroyOnLoad(root);
        result.prefab = root;
        result.prefabActive = document.objects.front().active;
        RememberTemplate(root, result.prefabActive);
    } catch (const Exception& error) {
        Debug::LogError(context + ": the prefab cannot be loaded: " + error.what());
    }
    return result;
}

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
    if (clip != nullptr && !clip->get_hasFailed())
        result.owned = std::move(clip);
    else
        Debug::LogError(context + ": the audio clip cannot be loaded");
    return result;
}

}  // namespace

Object* DecodedAsset::get() const { return prefab != nullptr ? static_cast<Object*>(prefab) : owned.get(); }

AssetKind AssetDecoder::KindOfFile(std::string_view fileName) {
    for (const Extension& extension : extensions)
        if (EndsWith(fileName, extension.text)) return extension.kind;
    return AssetKind::None;
}

std::string_view AssetDecoder::AssetExtension(std::string_view fileName) {
    for (const Extension& extension : extensions)
        if (EndsWith(fileName, extension.text)) return extension.text;
    return {};
}

std::string_view AssetDecoder::TypeName(AssetKind kind) {
    for (const TypeNameOfKind& entry : typeNames)
        if (entry.kind == kind) return entry.typeName;
    return {};
}

AssetKind AssetDecoder::KindOfType(std::string_view typeName) {
    for (const TypeNameOfKind& entry : typeNames)
        if (entry.typeName == typeName) return entry.kind;
    return AssetKind::None;
}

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
        case AssetKind::None:
            break;
    }
    Debug::LogError(context + ": the asset is of no type that can be loaded");
    return {};
}

bool AssetDecoder::IsPrefabTemplate(const GameObject* object) { return FindTemplate(object) != nullptr; }

bool AssetDecoder::GetPrefabActive(const GameObject* object) {
    const Template* found = FindTemplate(object);
    return found != nullptr && found->active;
}

}  // namespace engine
