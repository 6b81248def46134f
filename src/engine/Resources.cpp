#include "engine/Resources.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <unordered_map>

#include "engine/Application.h"
#include "engine/AssetFile.h"
#include "engine/AsyncOperation.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/SceneBuilder.h"
#include "engine/SceneDocument.h"
#include "engine/TextAsset.h"
#include "engine/Texture2D.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view prefabExtension = ".prefab.json";
constexpr std::string_view textExtensions[] = {".txt", ".xml", ".json", ".bytes", ".csv"};
constexpr std::string_view textureExtension = ".png";

struct Entry {
    Object* object = nullptr;
    std::weak_ptr<ObjectAnchor> anchor;  // expired or cleared once the asset is destroyed
    std::unique_ptr<Object> owned;       // text assets and textures; templates belong to the engine
    bool prefab = false;
    bool prefabActive = true;
    // The template root as the templates map keys it; kept so that dropping an
    // entry whose template the engine already freed never touches the object.
    const GameObject* templateRoot = nullptr;

    [[nodiscard]] bool Alive() const {
        auto locked = anchor.lock();
        return locked != nullptr && locked->object == object;
    }
};

struct Cache {
    std::unordered_map<std::string, Entry> byPath;
    std::unordered_map<const GameObject*, std::string> templates;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

class CompletedOperation final : public AsyncOperation {
public:
    CompletedOperation() { Complete(); }
};

fs::path ResourcesFolder() { return fs::path(Application::get_dataPath()) / "Resources"; }

std::string Normalize(std::string_view path) {
    std::string result(path);
    std::replace(result.begin(), result.end(), '\\', '/');
    while (!result.empty() && result.front() == '/') result.erase(0, 1);
    while (!result.empty() && result.back() == '/') result.pop_back();
    return result;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool IsFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

GameObject* LoadPrefab(const fs::path& file, const std::string& path, bool& active) {
    const std::string source = "Resources/" + path + std::string(prefabExtension);
    try {
        const SceneDocument document = SceneDocument::Parse(AssetFile::ReadAll(file), source);
        if (document.objects.size() != 1)
            throw FormatException("'" + source + "' must hold exactly one root object, not " +
                                  std::to_string(document.objects.size()));
        GameObject* root = SceneBuilder::Build(document, false).front();
        Object::DontDestroyOnLoad(root);
        active = document.objects.front().active;
        return root;
    } catch (const Exception& error) {
        Debug::LogError("Resources.Load(\"" + path + "\"): the prefab cannot be loaded: " + error.what());
        return nullptr;
    }
}

// A texture from a PNG file; nullptr (after logging) when the file is not a readable PNG.
std::unique_ptr<Texture2D> LoadTexture(const fs::path& file, const std::string& path) {
    std::string contents;
    if (!IsFile(file) || !AssetFile::TryReadAll(file, contents)) return nullptr;
    auto texture = std::make_unique<Texture2D>(1, 1, TextureFormat::RGBA32, false);
    texture->set_name(fs::path(path).filename().string());
    if (!texture->LoadImage(std::vector<std::uint8_t>(contents.begin(), contents.end()))) {
        Debug::LogError("Resources.Load(\"" + path + "\"): the texture cannot be loaded");
        return nullptr;
    }
    return texture;
}

// Loads the asset at a normalised path into the cache; nullptr when there is none.
Object* LoadUncached(const std::string& path, Cache& cache) {
    const fs::path base = ResourcesFolder() / path;
    Entry entry;
    if (!EndsWith(path, ".prefab") && IsFile(base.string() + std::string(prefabExtension))) {
        GameObject* root = LoadPrefab(base.string() + std::string(prefabExtension), path, entry.prefabActive);
        if (root == nullptr) return nullptr;
        entry.object = root;
        entry.templateRoot = root;
        entry.prefab = true;
        cache.templates[root] = path;
    } else {
        for (std::string_view extension : textExtensions) {
            const fs::path file = base.string() + std::string(extension);
            std::string contents;
            if (!IsFile(file) || !AssetFile::TryReadAll(file, contents)) continue;
            entry.owned = std::make_unique<TextAsset>(fs::path(path).filename().string(), std::move(contents));
            entry.object = entry.owned.get();
            break;
        }
        if (entry.object == nullptr) {
            entry.owned = LoadTexture(base.string() + std::string(textureExtension), path);
            entry.object = entry.owned.get();
        }
        if (entry.object == nullptr) return nullptr;
    }
    entry.anchor = entry.object->GetAnchor();
    Object* object = entry.object;
    cache.byPath[path] = std::move(entry);
    return object;
}

void Drop(Cache& cache, std::unordered_map<std::string, Entry>::iterator it) {
    Entry& entry = it->second;
    if (entry.prefab) {
        cache.templates.erase(entry.templateRoot);
        if (entry.Alive()) Object::DestroyImmediate(entry.object);
    }
    cache.byPath.erase(it);
}

const Entry* TemplateEntry(const GameObject* object) {
    if (object == nullptr) return nullptr;
    Cache& cache = TheCache();
    auto it = cache.templates.find(object);
    if (it == cache.templates.end()) return nullptr;
    auto entry = cache.byPath.find(it->second);
    return entry != cache.byPath.end() && entry->second.Alive() ? &entry->second : nullptr;
}

}  // namespace

Object* Resources::Load(std::string_view rawPath) {
    const std::string path = Normalize(rawPath);
    if (path.empty()) return nullptr;
    Cache& cache = TheCache();
    if (auto it = cache.byPath.find(path); it != cache.byPath.end()) {
        if (it->second.Alive()) return it->second.object;
        Drop(cache, it);  // destroyed behind the cache's back (or by an engine reset): load again
    }
    return LoadUncached(path, cache);
}

std::vector<Object*> Resources::LoadAll(std::string_view rawFolder) {
    const std::string folder = Normalize(rawFolder);
    const fs::path directory = folder.empty() ? ResourcesFolder() : ResourcesFolder() / folder;
    std::vector<std::string> paths;
    std::error_code error;
    for (const fs::directory_entry& file : fs::directory_iterator(directory, error)) {
        if (!file.is_regular_file(error)) continue;
        std::string name = file.path().filename().string();
        std::string stem;
        if (EndsWith(name, prefabExtension)) {
            stem = name.substr(0, name.size() - prefabExtension.size());
        } else {
            for (std::string_view extension : textExtensions)
                if (EndsWith(name, extension)) stem = name.substr(0, name.size() - extension.size());
            if (EndsWith(name, textureExtension)) stem = name.substr(0, name.size() - textureExtension.size());
        }
        if (stem.empty()) continue;
        std::string path = folder.empty() ? stem : folder + "/" + stem;
        if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(std::move(path));
    }
    std::sort(paths.begin(), paths.end());
    std::vector<Object*> assets;
    for (const std::string& path : paths)
        if (Object* asset = Load(path)) assets.push_back(asset);
    return assets;
}

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
    Cache& cache = TheCache();
    for (auto it = cache.byPath.begin(); it != cache.byPath.end();) {
        const Entry& entry = it->second;
        // Templates stay: scene objects commonly refer into them, which a count of
        // Refs to the root alone would miss.
        const bool unused = !entry.Alive() || (!entry.prefab && entry.anchor.use_count() <= 1);
        if (unused) {
            auto next = std::next(it);
            Drop(cache, it);
            it = next;
        } else {
            ++it;
        }
    }
    return std::make_shared<CompletedOperation>();
}

void Resources::UnloadAll() {
    Cache& cache = TheCache();
    while (!cache.byPath.empty()) Drop(cache, cache.byPath.begin());
}

bool Resources::IsPrefabTemplate(const GameObject* object) { return TemplateEntry(object) != nullptr; }

bool Resources::GetPrefabActive(const GameObject* object) {
    const Entry* entry = TemplateEntry(object);
    return entry != nullptr && entry->prefabActive;
}

}  // namespace engine
