#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/AssetBundleFormat.h"
#include "engine/Object.h"

namespace engine {

class AssetBundle;
class TypeInfo;

// Completion of AssetBundle::CreateFromFileAsync. The file is read and checked
// on a worker thread; the bundle is made on the main thread when a getter (or a
// coroutine yielding the request) finds the work finished.
class AssetBundleCreateRequest : public AsyncOperation {
public:
    // The opened bundle once done; nullptr before and for a refused file.
    [[nodiscard]] AssetBundle* get_assetBundle() const;

private:
    friend class AssetBundle;
    void Poll() override;

    std::string path;
    std::future<std::shared_ptr<const AssetBundleIndex>> pending;
    std::weak_ptr<ObjectAnchor> anchor;  // the result's
    AssetBundle* result = nullptr;
};

// Completion of AssetBundle::LoadAsync. The asset's bytes are read, inflated and
// checked on a worker thread; the asset is decoded on the main thread when a
// getter finds the bytes ready.
class AssetBundleRequest : public AsyncOperation {
public:
    // The loaded asset once done; nullptr before, and when the bundle does not
    // hold it (as that type), was unloaded meanwhile or the asset is corrupt.
    [[nodiscard]] Object* get_asset() const;

private:
    friend class AssetBundle;
    void Poll() override;

    AssetBundle* owner = nullptr;
    std::weak_ptr<ObjectAnchor> ownerAnchor;
    std::string name;  // the index entry's name
    std::future<std::string> pending;  // the checked raw bytes, or the read's exception
    std::weak_ptr<ObjectAnchor> asset;
    Object* result = nullptr;
};

// A set of named assets read from one file of the bundle container format
// (AssetBundleFormat.h; written by AssetBundleWriter). The file's index is read
// and checked when the bundle is opened; each asset is read, inflated and
// checked against its CRC32 the first time it is loaded, then decoded as its
// engine type says (AssetDecoder: prefab templates, text assets, PNG textures,
// WAV audio clips). Loading the same name again gives the same object while it
// lives.
//
// Asset names are paths relative to the bundle's source folder without the file
// extension ("UI/Popup"); a name that is not found exactly is tried again
// without its last extension, repeatedly ("UI/Popup.prefab" finds "UI/Popup").
//
// Faults never throw to the caller: a missing, truncated or corrupt file gives
// no bundle, a corrupt asset no object, each with an error in the log.
//
// The bundle owns what it loaded. Unload(true) destroys those objects with the
// bundle; Unload(false) leaves them alive, and Resources::UnloadUnusedAssets
// later frees those that no Ref holds (prefab templates stay until engine
// shutdown or UnloadAllAssetBundles(true)). Open bundles belong to the engine
// layer until they are unloaded; an unloaded bundle's raw pointer stays safe for
// IsAlive() until the next bundle is opened in a later frame (or 256 more
// bundles were unloaded). A bundle may be opened more than once; each opening
// is a bundle of its own. Main thread only.
// Registered "engine.AssetBundle".
class AssetBundle : public Object {
public:
    // opening
    // The bundle in the file, or nullptr (logged) when the file is missing,
    // unreadable or not a well-formed bundle.
    [[nodiscard]] static AssetBundle* CreateFromFile(const std::string& path);
    // The same, read on a worker thread. Never null.
    [[nodiscard]] static std::shared_ptr<AssetBundleCreateRequest> CreateFromFileAsync(const std::string& path);
    // Every bundle that is open, in the order they were opened.
    [[nodiscard]] static std::vector<AssetBundle*> GetAllLoadedAssetBundles();
    // Unloads every open bundle (shutdown and tests).
    static void UnloadAllAssetBundles(bool unloadAllObjects);

    // contents
    [[nodiscard]] bool Contains(std::string_view name) const;
    // The file the bundle was opened from.
    [[nodiscard]] const std::string& get_path() const { return path; }

    // loading; nullptr (logged for a corrupt asset) when the bundle does not hold
    // the name, or not as that type. A null type, or Object's, takes any type.
    [[nodiscard]] Object* Load(std::string_view name);
    [[nodiscard]] Object* Load(std::string_view name, const TypeInfo* type);
    template <class T>
    [[nodiscard]] T* Load(std::string_view name) {
        return dynamic_cast<T*>(Load(name));
    }
    // Never null; a name the bundle does not hold completes at once with no asset.
    [[nodiscard]] std::shared_ptr<AssetBundleRequest> LoadAsync(std::string_view name, const TypeInfo* type = nullptr);
    // Every asset (of the type), in index order; corrupt ones are skipped (logged).
    [[nodiscard]] std::vector<Object*> LoadAll();
    [[nodiscard]] std::vector<Object*> LoadAll(const TypeInfo* type);

    // unloading
    // Closes the bundle; with unloadAllLoadedObjects the objects loaded from it are
    // destroyed too. The bundle reads as destroyed afterwards; a second call does nothing.
    void Unload(bool unloadAllLoadedObjects);

    [[nodiscard]] std::int64_t GetRuntimeMemorySize() const override;

    // Used by Resources::UnloadUnusedAssets: frees the objects that unloaded
    // bundles left alive and that no Ref holds.
    static void UnloadUnusedOrphans();

    ~AssetBundle() override;

private:
    AssetBundle(std::string path, std::shared_ptr<const AssetBundleIndex> index);
    static const bool registered;
    friend class AssetBundleCreateRequest;
    friend class AssetBundleRequest;

    struct Loaded;
    // Objects that Unload(false) left alive.
    static std::vector<std::unique_ptr<Loaded>>& Orphans();
    // The index entry a (possibly extended) name stands for; nullptr when none.
    [[nodiscard]] const AssetBundleIndexEntry* Find(std::string_view name) const;
    // The live object already loaded for an entry, else nullptr.
    [[nodiscard]] Object* Existing(const AssetBundleIndexEntry& entry) const;
    // Decodes an entry's checked raw bytes and keeps the object; nullptr when they do not decode.
    Object* Adopt(const AssetBundleIndexEntry& entry, std::string rawBytes);
    Object* LoadEntry(const AssetBundleIndexEntry& entry);
    [[nodiscard]] static bool IsOfType(const AssetBundleIndexEntry& entry, const TypeInfo* type);
    static AssetBundle* Open(const std::string& path, std::shared_ptr<const AssetBundleIndex> index);

    std::string path;
    std::shared_ptr<const AssetBundleIndex> index;
    std::unordered_map<std::string, std::size_t> positions;  // entry name to its place in the index
    std::unordered_map<std::string, std::unique_ptr<Loaded>> loaded;  // by entry name
    bool unloaded = false;
};

}  // namespace engine
