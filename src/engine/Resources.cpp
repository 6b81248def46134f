/*
 * Loads assets from the Resources folder by path and keeps them in one process-wide cache. Load
 * checks the path, answers from the cache while the entry is alive, and otherwise calls
 * LoadUncached, which tries the file extensions in a fixed order and stores what it made; LoadAll
 * lists a folder and sends each path through Load. A damaged file leaves a failed entry, a path
 * with no file leaves none. Prefab templates belong to the engine and are destroyed by Drop, while
 * other assets are released when their entry is erased. Nothing here locks, so calls must not
 * overlap.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/AnimationClip.h"
#include "engine/Application.h"
#include "engine/AssetBundle.h"
#include "engine/AssetDecoder.h"
#include "engine/AssetFile.h"
#include "engine/AsyncOperation.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "engine/FieldJson.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/RuntimeAnimatorController.h"
#include "engine/ScriptableObject.h"
#include "engine/TypeRegistry.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view prefabExtension = ".prefab.json";
// Tried in this order, so Notes.txt wins over Notes.json for the path "Notes". The compound
// extensions end in .json too, so the path "Walk.anim" reads Walk.anim.json as plain text.
constexpr std::string_view textExtensions[] = {".txt", ".xml", ".json", ".bytes", ".csv"};
constexpr std::string_view textureExtension = ".png";
constexpr std::string_view audioExtension = ".wav";
constexpr std::string_view controllerExtension = ".controller.json";
constexpr std::string_view clipExtension = ".anim.json";
constexpr std::string_view meshExtension = ".mesh.json";
constexpr std::string_view materialExtension = ".mat.json";
// {"type": "<registered ScriptableObject class>", "fields": {...}}: one data object.
constexpr std::string_view scriptableExtension = ".asset.json";

struct Entry {
    Object* object = nullptr;
    std::weak_ptr<ObjectAnchor> anchor;  // expired or cleared once the asset is destroyed
    std::shared_ptr<Object> owned;       // text assets and textures; templates belong to the engine
    bool prefab = false;
    // The file is damaged: its error was logged once, and later loads read null
    // without reading it again, so a caller that asks every frame does not flood the log.
    bool failed = false;

    // The object pointer may dangle, so it is only compared here, not followed. An entry without
    // an anchor, such as a failed one, is not alive.
    [[nodiscard]] bool Alive() const {
        auto locked = anchor.lock();
        return locked != nullptr && locked->object == object;
    }
};

struct Cache {
    std::unordered_map<std::string, Entry> byPath;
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

// The path as the cache keys it (trailing '/' dropped); empty, with an error
// logged, when it is not a plain relative path below the folder: "..", an
// absolute or a backslash form could name files outside it.
std::string CheckedPath(std::string_view path, std::string_view operation) {
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    if (path.empty() || AssetFile::IsPlainRelativePath(path)) return std::string(path);
    Debug::LogError(std::string(operation) + "(\"" + std::string(path) +
                    "\"): not a plain relative path below Resources; nothing is loaded");
    return {};
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    // The size test comes first because the subtraction is unsigned: a 3-letter text and ".json"
    // would give 3 - 5, wrap to a huge position and make compare throw.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool IsFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

std::string Context(const std::string& path) { return "Resources.Load(\"" + path + "\")"; }

// The file as the assets folder names it, for errors: "Resources/UI/Intro.anim.json".
std::string SourceName(const std::string& path, std::string_view extension) {
    return "Resources/" + path + std::string(extension);
}

// A data object of a registered ScriptableObject class with the fields the
// document gives; its references are {"asset": path} of other Resources assets.
std::shared_ptr<Object> ParseScriptable(const std::string& text, const std::string& path) {
    const std::string what = "data asset '" + SourceName(path, scriptableExtension) + "'";
    const nlohmann::json document = ParseJsonObject(text, what);
    // The contains test comes first: on a const document, operator[] with a missing key is
    // undefined in nlohmann::json.
    if (!document.contains("type") || !document["type"].is_string())
        throw FormatException(what + ": a data asset is an object with a \"type\" text");
    const std::string& typeName = document["type"].get_ref<const std::string&>();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    // Checked before CreateInstance, so a document cannot have some other registered class built
    // as a data asset.
    if (type == nullptr || !type->IsSubclassOf(TypeRegistry::Get<ScriptableObject>()))
        throw FormatException(what + ": '" + typeName + "' is not a registered ScriptableObject class");
    std::shared_ptr<ScriptableObject> object = ScriptableObject::CreateInstance(*type);
    object->set_name(fs::path(path).filename().string());
    if (const auto fields = document.find("fields"); fields != document.end()) {
        FieldJson::ReadContext context;
        context.where = FieldJson::Where(Context(path));
        context.refs = [](const nlohmann::json& value) -> Object* {
            const auto asset = value.is_object() && value.size() == 1 ? value.find("asset") : value.end();
            if (asset == value.end() || !asset->is_string())
                throw FormatException(value.dump() + " is not a reference; write {\"asset\": \"path\"} or null");
            // Goes through the cache, so two data assets that name the same path share one object.
            // This can add entries to the cache while the outer load is still running.
            return Resources::Load(asset->get_ref<const std::string&>());
        };
        FieldJson::ReadFields(*type, object.get(), *fields, context);
    }
    return object;
}

// Loads the asset at a normalised path into the cache; nullptr when there is none.
Object* LoadUncached(const std::string& path, Cache& cache) {
    const fs::path base = ResourcesFolder() / path;
    Entry entry;
    // The error is logged already; the path is remembered as damaged.
    const auto failed = [&]() -> Object* {
        Entry record;
        record.failed = true;
        cache.byPath[path] = std::move(record);
        return nullptr;
    };
    // A path that itself ends in .prefab skips the template branch: "UI/Popup.prefab" finds
    // Popup.prefab.json through the .json text extension and gives the document as text, while
    // "UI/Popup" gives the template.
    if (!EndsWith(path, ".prefab") && IsFile(base.string() + std::string(prefabExtension))) {
        const fs::path file = base.string() + std::string(prefabExtension);
        std::string contents;
        try {
            contents = AssetFile::ReadAll(file);
        } catch (const Exception& error) {
            Debug::LogError(Context(path) + ": the prefab cannot be loaded: " + error.what());
            return failed();
        }
        const DecodedAsset decoded = AssetDecoder::Decode(AssetKind::Prefab, path, std::move(contents),
                                                          SourceName(path, prefabExtension), Context(path));
        if (decoded.prefab == nullptr) return failed();
        // The owned pointer stays empty: the entry only refers to the template, and the prefab
        // flag tells Drop to destroy it.
        entry.object = decoded.prefab;
        entry.prefab = true;
    } else {
        for (std::string_view extension : textExtensions) {
            // The extension is appended, not replaced, so a dot in the asset name survives: "v1.2"
            // looks for v1.2.txt, where replace_extension would give v1.txt.
            const fs::path file = base.string() + std::string(extension);
            std::string contents;
            if (!IsFile(file) || !AssetFile::TryReadAll(file, contents)) continue;
            entry.owned = AssetDecoder::Decode(AssetKind::Text, fs::path(path).filename().string(), std::move(contents),
                                               path, Context(path))
                              .owned;
            entry.object = entry.owned.get();
            break;
        }
        const fs::path controllerFile = base.string() + std::string(controllerExtension);
        std::string text;
        // An asset found earlier keeps its place: this null test, repeated in the steps below,
        // makes the order of the blocks the order of preference.
        if (entry.object == nullptr && IsFile(controllerFile) && AssetFile::TryReadAll(controllerFile, text)) {
            try {
                entry.owned = RuntimeAnimatorController::Parse(text, fs::path(path).filename().string(),
                                                               SourceName(path, controllerExtension));
                entry.object = entry.owned.get();
            } catch (const Exception& error) {
                Debug::LogError(Context(path) + ": " + error.what());
                // Ends the search: a damaged controller hides a clip, mesh or texture of the same
                // path, and the failed entry stops later loads from parsing it again.
                return failed();
            }
        }
        const fs::path clipFile = base.string() + std::string(clipExtension);
        if (entry.object == nullptr && IsFile(clipFile) && AssetFile::TryReadAll(clipFile, text)) {
            try {
                entry.owned =
                    AnimationClip::Parse(text, fs::path(path).filename().string(), SourceName(path, clipExtension));
                entry.object = entry.owned.get();
            } catch (const Exception& error) {
                Debug::LogError(Context(path) + ": " + error.what());
                return failed();
            }
        }
        const fs::path meshFile = base.string() + std::string(meshExtension);
        if (entry.object == nullptr && IsFile(meshFile) && AssetFile::TryReadAll(meshFile, text)) {
            try {
                entry.owned = Mesh::Parse(text, fs::path(path).filename().string(), SourceName(path, meshExtension));
                entry.object = entry.owned.get();
            } catch (const Exception& error) {
                Debug::LogError(Context(path) + ": " + error.what());
                return failed();
            }
        }
        // Files the decoder reads by their kind, in this order of preference;
        // one that does not decode gives way to the next.
        bool damaged = false;
        const std::pair<std::string_view, AssetKind> decoded[] = {
            {textureExtension, AssetKind::Texture}, {audioExtension, AssetKind::Audio},
            {materialExtension, AssetKind::Material}};
        for (const auto& [extension, kind] : decoded) {
            const fs::path file = base.string() + std::string(extension);
            std::string contents;
            if (entry.object != nullptr || !IsFile(file) || !AssetFile::TryReadAll(file, contents)) continue;
            entry.owned = AssetDecoder::Decode(kind, fs::path(path).filename().string(), std::move(contents),
                                               SourceName(path, extension), Context(path))
                              .owned;
            entry.object = entry.owned.get();
            // Set anew for each file that was read, so a later kind that decodes clears it. A
            // damaged Hit.png beside a good Hit.wav loads the audio; a damaged Hit.png alone
            // leaves the flag true.
            damaged = entry.object == nullptr;
        }
        const fs::path scriptableFile = base.string() + std::string(scriptableExtension);
        if (entry.object == nullptr && IsFile(scriptableFile) && AssetFile::TryReadAll(scriptableFile, text)) {
            try {
                entry.owned = ParseScriptable(text, path);
                entry.object = entry.owned.get();
            } catch (const Exception& error) {
                Debug::LogError(Context(path) + ": " + error.what());
                return failed();
            }
        }
        // A path with no file is not remembered, so a file added later is found by the next Load;
        // a damaged one is.
        if (entry.object == nullptr) return damaged ? failed() : nullptr;
    }
    entry.anchor = entry.object->GetAnchor();
    Object* object = entry.object;
    // Stored by key at the end, since a data asset may have loaded others into the map meanwhile,
    // and an insertion can rehash it and invalidate iterators.
    cache.byPath[path] = std::move(entry);
    return object;
}

void Drop(Cache& cache, std::unordered_map<std::string, Entry>::iterator it) {
    Entry& entry = it->second;
    // The Alive test covers a template destroyed elsewhere, whose pointer must not be used. Other
    // assets need no call, because erasing the entry releases the owned pointer.
    if (entry.prefab && entry.Alive()) Object::DestroyImmediate(entry.object);
    cache.byPath.erase(it);
}

}  // namespace

Object* Resources::Load(std::string_view rawPath) {
    const std::string path = CheckedPath(rawPath, "Resources.Load");
    if (path.empty()) return nullptr;
    Cache& cache = TheCache();
    if (auto it = cache.byPath.find(path); it != cache.byPath.end()) {
        // Tested before Alive, because a failed entry has no anchor and would otherwise be
        // dropped, and its file read and logged again.
        if (it->second.failed) return nullptr;
        if (it->second.Alive()) return it->second.object;
        Drop(cache, it);  // destroyed behind the cache's back (or by an engine reset): load again
    }
    return LoadUncached(path, cache);
}

std::vector<Object*> Resources::LoadAll(std::string_view rawFolder) {
    const std::string folder = CheckedPath(rawFolder, "Resources.LoadAll");
    // CheckedPath gives an empty text both for the root folder and for a refused path. "" and "//"
    // hold nothing but slashes and go on to list the root; "../x" holds more and returns no
    // assets.
    if (folder.empty() && !rawFolder.empty() && rawFolder.find_first_not_of('/') != std::string_view::npos) return {};
    const fs::path directory = folder.empty() ? ResourcesFolder() : ResourcesFolder() / folder;
    std::vector<std::string> paths;
    std::error_code error;
    // With the error_code a missing folder gives an empty loop instead of an exception.
    for (const fs::directory_entry& file : fs::directory_iterator(directory, error)) {
        if (!file.is_regular_file(error)) continue;
        std::string name = file.path().filename().string();
        std::string stem;
        if (EndsWith(name, prefabExtension)) {
            stem = name.substr(0, name.size() - prefabExtension.size());
        } else {
            // The compound extensions are tested after .json so that the longer match has the last
            // word: Stone.mat.json first gives "Stone.mat", then materialExtension makes it
            // "Stone". In the other order Load would get "Stone.mat" and return the text.
            for (std::string_view extension : textExtensions)
                if (EndsWith(name, extension)) stem = name.substr(0, name.size() - extension.size());
            if (EndsWith(name, textureExtension)) stem = name.substr(0, name.size() - textureExtension.size());
            if (EndsWith(name, audioExtension)) stem = name.substr(0, name.size() - audioExtension.size());
            if (EndsWith(name, materialExtension)) stem = name.substr(0, name.size() - materialExtension.size());
            if (EndsWith(name, meshExtension)) stem = name.substr(0, name.size() - meshExtension.size());
            if (EndsWith(name, scriptableExtension))
                stem = name.substr(0, name.size() - scriptableExtension.size());
        }
        if (stem.empty()) continue;
        std::string path = folder.empty() ? stem : folder + "/" + stem;
        // Hit.png and Hit.wav both give "Hit", for which Load returns one object, so the path is
        // listed once.
        if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(std::move(path));
    }
    // Directory iteration order is unspecified; sorting makes the result repeatable.
    std::sort(paths.begin(), paths.end());
    std::vector<Object*> assets;
    for (const std::string& path : paths)
        if (Object* asset = Load(path)) assets.push_back(asset);
    return assets;
}

void Resources::UnloadAsset(Object* asset) {
    if (asset == nullptr || dynamic_cast<GameObject*>(asset) != nullptr) return;
    Cache& cache = TheCache();
    for (auto it = cache.byPath.begin(); it != cache.byPath.end(); ++it) {
        if (it->second.object != asset || it->second.prefab) continue;
        // The iterator dies with the entry, so the loop must end here.
        cache.byPath.erase(it);
        return;
    }
}

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
    Cache& cache = TheCache();
    for (auto it = cache.byPath.begin(); it != cache.byPath.end();) {
        const Entry& entry = it->second;
        // Templates stay: scene objects commonly refer into them, which a count of
        // Refs to the root alone would miss.
        const bool unused = !entry.failed && (!entry.Alive() || (!entry.prefab && entry.anchor.use_count() <= 1));
        // Failed entries stay, so a damaged file is not logged again. For a living asset a count
        // of 1 is its own hold on the anchor: one Ref makes it 2 and the asset stays. Entries
        // whose object is already gone are dropped, templates included.
        if (unused) {
            // Taken before Drop erases the current entry; erasing from an unordered_map leaves the
            // other iterators valid.
            auto next = std::next(it);
            Drop(cache, it);
            it = next;
        } else {
            ++it;
        }
    }
    AssetBundle::UnloadUnusedOrphans();
    return std::make_shared<CompletedOperation>();
}

// Takes begin() afresh for each Drop, so no iterator is held across a destruction. Failed entries
// go too, so a damaged file is read again on its next Load.
void Resources::UnloadAll() {
    Cache& cache = TheCache();
    while (!cache.byPath.empty()) Drop(cache, cache.byPath.begin());
}

bool Resources::IsPrefabTemplate(const GameObject* object) { return AssetDecoder::IsPrefabTemplate(object); }

bool Resources::GetPrefabActive(const GameObject* object) { return AssetDecoder::GetPrefabActive(object); }

}  // namespace engine
