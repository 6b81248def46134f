/*
 * Keeps one counted record per bundle and per asset name, all in a single static state. A request
 * either raises an existing count or starts a coroutine on the host component. The asset routine
 * chooses a bundle, takes references on the dependencies, loads the object and adopts it into a
 * record. Unloading the asset hands those references back; a bundle that drops to zero stays
 * recorded until the host's update finds no load marked as running and sweeps it. The lists of
 * names being loaded keep two routines from loading the same name at once.
 */
#include "content/AssetBundleLoader.h"

#include <algorithm>
#include <filesystem>
#include <list>
#include <memory>
#include <optional>
#include <unordered_map>

#include "content/BundleDependencyTable.h"
#include "content/BundleList.h"
#include "content/ContentEntry.h"
#include "content/ContentUtility.h"
#include "core/CompositeFormat.h"
#include "engine/AssetBundle.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Ref.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"
#include "engine/WWW.h"
#include "presentation/DeviceQuality.h"
#include "services/DeviceInfo.h"
#include "services/ObjectRegistry.h"
#include "storage/FileLocations.h"

namespace game {

namespace {

// Records by name in the order they were made.
template <class V>
class Registry {
public:
    // The pointer stays valid while other names are added or removed, because list nodes do not
    // move; it dies when this name is removed.
    V* Find(const std::string& name) {
        const auto found = index.find(name);
        return found == index.end() ? nullptr : &found->second->second;
    }
    // The name must not be present yet: a second Add would leave the older item in the list with
    // no index entry leading to it. The load routines keep this rule by calling Find first and
    // holding a LoadingMark until just before they add.
    V& Add(const std::string& name, V value) {
        items.emplace_back(name, std::move(value));
        index[name] = std::prev(items.end());
        return items.back().second;
    }
    void Remove(const std::string& name) {
        const auto found = index.find(name);
        if (found == index.end()) return;
        // The name may be a reference to the key inside this very item (UnloadAllAssets passes
        // begin()->first), so it must not be read after this erase. The index entry is therefore
        // erased through the iterator already found.
        items.erase(found->second);
        index.erase(found);
    }
    void Clear() {
        items.clear();
        index.clear();
    }
    [[nodiscard]] bool Contains(const std::string& name) const { return index.contains(name); }
    [[nodiscard]] std::size_t size() const { return items.size(); }
    [[nodiscard]] bool empty() const { return items.empty(); }
    auto begin() { return items.begin(); }
    auto end() { return items.end(); }

private:
    std::list<std::pair<std::string, V>> items;
    std::unordered_map<std::string, typename std::list<std::pair<std::string, V>>::iterator> index;
};

struct LoadedBundle {
    engine::Ref<engine::AssetBundle> bundle;
    int referenceCount = 1;
};

// The count is the number of users of the asset, while heldBundles carries one reference per
// bundle for the record as a whole. With three users of one asset, its bundles still have a single
// reference from it.
struct LoadedAsset {
    std::string bundleName;
    engine::Ref<engine::Object> asset;
    engine::Object* identity = nullptr;  // compared, never dereferenced
    const engine::TypeInfo* assetType = nullptr;
    int referenceCount = 1;
    AssetUnloadKind unloadKind = AssetUnloadKind::Keep;
    // The bundles this asset holds one reference on.
    std::vector<std::string> heldBundles;
    std::unique_ptr<engine::Material> ownCopy;  // for AssetUnloadKind::Destroy
};

struct State {
    BundleDependencyTable* dependencyTable = nullptr;
    std::optional<BundleList> bundleList;
    Registry<LoadedBundle> bundles;
    Registry<LoadedAsset> assets;
    bool tableLoading = false;
    std::vector<std::string> bundlesLoading;
    std::vector<std::string> assetsLoading;
    engine::Ref<AssetBundleLoaderHost> instance;
    const AssetBundleLoaderHost* instanceIdentity = nullptr;  // compared, never dereferenced
    engine::Ref<engine::GameObject> hostObject;
    // Counts drops to zero, not bundles waiting: a bundle released, loaded again and released
    // again before a sweep adds 2. A sweep needs at least 1 here to do anything.
    int pendingUnloads = 0;
    bool unloadAllLoadedObjects = false;
    bool useAsyncLoading = false;
    std::vector<std::string> names;  // GetNameIndex, in the order first seen
};

// Built on first call, so it does not depend on the order in which other statics are set up. Its
// address is fixed, which lets a LoadingMark keep a pointer to one of its lists across frames.
State& S() {
    static State state;
    return state;
}

bool Holds(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Marks a name as loading for the life of a routine, also one that is stopped
// while it waits (its frame is destroyed), so no name stays marked for good.
class LoadingMark {
public:
    LoadingMark(std::vector<std::string>& list_, std::string name_) : list(&list_), name(std::move(name_)) {
        list->push_back(name);
    }
    ~LoadingMark() { Clear(); }
    LoadingMark(const LoadingMark&) = delete;
    LoadingMark& operator=(const LoadingMark&) = delete;
    // May run more than once: the list pointer is nulled, so the destructor does nothing after an
    // early Clear. The routines clear the mark before they run the callback, so that a callback
    // asking for the same name does not find it still loading.
    void Clear() {
        if (list == nullptr) return;
        const auto found = std::find(list->begin(), list->end(), name);
        if (found != list->end()) list->erase(found);
        list = nullptr;
    }

private:
    std::vector<std::string>* list;
    std::string name;
};

void Run(const AssetBundleLoader::Callback& callback) {
    if (callback) callback();
}

// A list that cannot be read is replaced by an empty one, so the file is not tried again at each
// request, only after ResetTables or Reset. Those two also end the life of the returned reference,
// so take it again after any wait.
BundleList& EnsureBundleList() {
    State& s = S();
    if (!s.bundleList) {
        const std::string path = FileLocations::get_DataFolder() + "/" + FileLocations::get_BundleListFile();
        try {
            s.bundleList = BundleList::LoadFromFile(path);
        } catch (const std::exception& failure) {
            engine::Debug::LogError("Bundle list '" + path + "' cannot be read (" + failure.what() +
                                    "); every bundle counts as not listed");
            s.bundleList = BundleList();
        }
    }
    return *s.bundleList;
}

// The dependencies of an asset in its bundle, each once.
std::vector<std::string> DependenciesOf(const std::string& asset, const std::string& bundle) {
    // Duplicates must go because the asset routine takes one reference per name returned: a bundle
    // listed twice would be counted twice for one asset.
    std::vector<std::string> unique;
    if (S().dependencyTable == nullptr) return unique;
    for (std::string& name : S().dependencyTable->GetBundleDependencies(asset, bundle))
        if (!Holds(unique, name)) unique.push_back(std::move(name));
    return unique;
}

// Names no longer recorded are skipped, since a sweep may have removed the bundle before the asset
// that held it is unloaded.
void ReleaseAll(const std::vector<std::string>& bundles) {
    for (const std::string& bundle : bundles)
        if (AssetBundleLoader::IsBundleLoaded(bundle)) AssetBundleLoader::ReleaseBundle(bundle, false);
}

// Takes a loaded object into the record by its type (materials become the
// loader's prepared copy).
void Adopt(LoadedAsset& record, engine::Object* object, const engine::TypeInfo* type) {
    const engine::TypeInfo* materialType = engine::TypeRegistry::Find<engine::Material>();
    const engine::TypeInfo* textureType = engine::TypeRegistry::Find<engine::Texture2D>();
    record.assetType = type;
    record.unloadKind = AssetUnloadKind::Keep;
    if (type != nullptr && type == materialType) {
        auto* loaded = dynamic_cast<engine::Material*>(object);
        if (loaded == nullptr) return;
        std::unique_ptr<engine::Material> copy = engine::Material::Copy(*loaded, loaded->get_name());
        if (engine::Shader* shader = copy->get_shader()) {
            // The copy should use the shader the running program already knows by that name. Equal
            // instance ids mean it does so already, and when no such shader is found the bundle's
            // own stays.
            engine::Shader* found = engine::Shader::Find(shader->get_name());
            if (found != nullptr && found->GetInstanceID() != shader->GetInstanceID()) copy->set_shader(found);
        }
        engine::Material* rebound = ContentUtility::RebindMaterial(copy.get());
        // Rebinding may hand back a different material. Only when it returns the copy itself does
        // the record own it and destroy it later; otherwise the copy is freed at the end of this
        // block and the returned material is kept with kind Keep.
        if (rebound == copy.get()) {
            record.unloadKind = AssetUnloadKind::Destroy;
            record.ownCopy = std::move(copy);
        }
        record.asset = rebound;
        record.identity = rebound;
        // The bundle's original is no longer needed once its copy is made. From here on GetAsset
        // and GetAssetName deal in the rebound material, not in the object the bundle delivered.
        engine::Object::DestroyImmediate(loaded);
        return;
    }
    record.asset = object;
    record.identity = object;
    if (object == nullptr) return;
    if (type != nullptr && type == textureType) {
        if (auto* texture = dynamic_cast<engine::Texture2D*>(object))
            ObjectRegistry::Register<engine::Texture2D>(texture);
        // Textures are destroyed with their record, whereas prefabs and objects without a known
        // type stay at Keep and merely lose the reference.
        record.unloadKind = AssetUnloadKind::UnloadAsset;
    }
}

// Unregistering comes before destruction because the registry is searched by the object's name,
// which has to be read while the object is alive. A record without an object has nothing to undo
// and returns at once.
void Discard(LoadedAsset& record) {
    engine::Object* object = record.asset.get();
    if (object == nullptr) return;
    const ObjectRegistry::TypeKey key(record.assetType != nullptr ? record.assetType->get_CppType()
                                                                  : std::type_index(typeid(engine::Object)));
    // Only this very object's entry: another object of the same name keeps its own.
    if (ObjectRegistry::Find(object->get_name(), key) == object) (void)ObjectRegistry::Unregister(object, key);
    switch (record.unloadKind) {
        case AssetUnloadKind::Keep:
            break;
        case AssetUnloadKind::UnloadAsset:
            engine::Object::DestroyImmediate(object);
            break;
        case AssetUnloadKind::Destroy:
            // The unique pointer owns the copy, so it has to do the freeing; destroying the object
            // directly would leave the pointer to free it a second time.
            if (record.ownCopy != nullptr)
                record.ownCopy.reset();
            else
                engine::Object::DestroyImmediate(object);
            break;
    }
    record.asset = nullptr;
}

}  // namespace

// ---- bundles ----

void AssetBundleLoader::LoadBundle(const std::string& name, Callback callback) {
    if (LoadedBundle* record = S().bundles.Find(name)) {
        ++record->referenceCount;
        Run(callback);
        return;
    }
    AssetBundleLoaderHost* host = get_Instance();
    if (host == nullptr) {
        engine::Debug::LogWarning("Bundle '" + name +
                                  "' is not loaded: the loader has no host while the application quits");
        Run(callback);
        return;
    }
    (void)host->StartCoroutine(LoadBundleRoutine(name, std::move(callback)));
}

// Name and callback are taken by value because the coroutine frame outlives the caller's
// arguments. A waiter that wakes after a successful load just adds a reference; after a failed one
// it becomes the loader itself. If B and C waited for A and A succeeded, the count ends at 3.
engine::IEnumerator AssetBundleLoader::LoadBundleRoutine(std::string name, Callback callback) {
    State& s = S();
    (void)EnsureBundleList();
    while (Holds(s.bundlesLoading, name)) co_yield nullptr;
    if (LoadedBundle* record = s.bundles.Find(name)) {
        // Whoever loaded it meanwhile holds their own reference; this request gets one more.
        ++record->referenceCount;
        Run(callback);
        co_return;
    }
    // Nothing suspends between the checks above and this mark, so of several waiters resumed in
    // one frame just one gets through and the others go on waiting.
    LoadingMark mark(s.bundlesLoading, name);
    // Taken afresh: the tables may have been reset while this routine waited.
    const BundleList& list = EnsureBundleList();
    const std::string variant = list.FindVariantFile(name, static_cast<DeviceClass>(DeviceQuality::GetDeviceClass()));
    const std::int32_t version = list.GetVersion(name);
    // Names and variants come from files a server can replace and become paths below the bundle folder.
    if (!ContentEntry::IsSafeName(name) || (!variant.empty() && !ContentEntry::IsSafeName(variant))) {
        mark.Clear();
        engine::Debug::LogError("Bundle '" + name + "' (variant '" + variant +
                                "') is refused: not a plain relative path below the bundle folder");
        Run(callback);
        co_return;
    }
    engine::AssetBundle* bundle = nullptr;
    // Both conditions are needed for the direct read, which completes without giving up the frame.
    // With the versioned setting off, even version 0 takes the request path below.
    if (FileLocations::get_AssetCacheVersioned() && version == 0) {
        bundle = engine::AssetBundle::CreateFromFile(ContentUtility::GetBundlePath(name, variant, false));
    } else {
        const std::string url = ContentUtility::GetBundlePath(name, variant, true);
        std::shared_ptr<engine::WWW> request =
            engine::WWW::LoadFromCacheOrDownload(url, version, BundleListEntry::CacheName(name, variant));
        // The routine keeps its own pointer to the request because the error and the bundle are
        // read from it after the wait.
        co_yield std::shared_ptr<engine::AsyncOperation>(request);
        if (!request->get_error().empty()) {
            mark.Clear();
            engine::Debug::LogError("Bundle '" + name + "' cannot be fetched from '" + url +
                                    "': " + request->get_error());
            Run(callback);
            co_return;
        }
        bundle = request->get_assetBundle();
        if (bundle == nullptr)
            engine::Debug::LogError("Bundle '" + name + "' from '" + url +
                                    "' is not a bundle: " + request->get_error());
    }
    mark.Clear();
    // No wait lies between clearing the mark and adding the record, so another routine cannot see
    // the name as neither loading nor loaded. A null bundle leaves no record, which is how callers
    // recognise a failure.
    if (bundle != nullptr) s.bundles.Add(name, LoadedBundle{engine::Ref<engine::AssetBundle>(bundle), 1});
    Run(callback);
}

// Reaching zero only queues the bundle. A LoadBundle before the sweep lifts it back to 1 and the
// sweep passes it over. Releasing a bundle already at zero changes nothing, so one drop is not
// queued twice.
void AssetBundleLoader::ReleaseBundle(const std::string& name, bool force) {
    State& s = S();
    LoadedBundle* record = s.bundles.Find(name);
    if (record == nullptr || record->referenceCount < 1) return;
    if (force) {
        record->referenceCount = 0;
    } else {
        record->referenceCount = std::max(record->referenceCount - 1, 0);
        if (record->referenceCount > 0) return;
    }
    ++s.pendingUnloads;
}

void AssetBundleLoader::UnloadUnusedBundles(bool unloadAllLoadedObjects) {
    State& s = S();
    if (s.pendingUnloads < 1) return;
    // Names are collected first and removed after the loop, since erasing a record while walking
    // the list would invalidate the loop's position.
    std::vector<std::string> bundles;
    std::vector<std::string> assets;
    for (auto& [name, record] : s.bundles) {
        if (record.referenceCount > 0) continue;
        if (engine::AssetBundle* bundle = record.bundle.get()) bundle->Unload(unloadAllLoadedObjects);
        bundles.push_back(name);
        for (auto& [assetName, asset] : s.assets)
            if (asset.bundleName == name) assets.push_back(assetName);
    }
    for (const std::string& name : bundles) s.bundles.Remove(name);
    // Cleared before the assets go: the releases they make are for the next sweep.
    s.pendingUnloads = 0;
    // Runs after the bundles are gone, so references on swept bundles are skipped by ReleaseAll.
    // References on bundles still loaded are given back, and one that thereby falls to zero raises
    // the pending count again.
    for (const std::string& name : assets) UnloadAsset(name, true);
}

bool AssetBundleLoader::IsBundleLoaded(const std::string& name) {
    return S().bundles.Contains(name);
}

bool AssetBundleLoader::IsBundleListed(const std::string& name) {
    const BundleList::EntryPtr entry = EnsureBundleList().Find(name);
    return entry != nullptr && entry->version != -1;
}

int AssetBundleLoader::GetBundleReferenceCount(const std::string& name) {
    const LoadedBundle* record = S().bundles.Find(name);
    return record != nullptr ? record->referenceCount : 0;
}

engine::AssetBundle* AssetBundleLoader::GetBundle(const std::string& name) {
    const LoadedBundle* record = S().bundles.Find(name);
    return record != nullptr ? record->bundle.get() : nullptr;
}

// ---- assets ----

void AssetBundleLoader::LoadAsset(const std::string& name, Callback callback) {
    if (LoadedAsset* record = S().assets.Find(name)) {
        ++record->referenceCount;
        Run(callback);
        return;
    }
    AssetBundleLoaderHost* host = get_Instance();
    if (host == nullptr) {
        engine::Debug::LogWarning("Asset '" + name +
                                  "' is not loaded: the loader has no host while the application quits");
        Run(callback);
        return;
    }
    (void)host->StartCoroutine(LoadAssetRoutine(name, {}, std::move(callback)));
}

engine::IEnumerator AssetBundleLoader::LoadAssetRoutine(std::string name, std::string bundleName, Callback callback) {
    State& s = S();
    while (Holds(s.assetsLoading, name)) co_yield nullptr;
    // Only the asset's count goes up here; its bundles already have their reference from the
    // record.
    if (LoadedAsset* record = s.assets.Find(name)) {
        ++record->referenceCount;
        Run(callback);
        co_return;
    }
    // Besides keeping out a second load of this name, the mark holds back the host's sweep. A
    // chosen bundle that sits at zero is thus not swept by the host before its reference is taken
    // below.
    LoadingMark mark(s.assetsLoading, name);
    (void)EnsureBundleList();
    if (s.dependencyTable == nullptr) EnsureDependencyTable(false);

    if (bundleName.empty() && s.dependencyTable != nullptr) {
        const std::vector<std::string> candidates = s.dependencyTable->GetBundlesOfAsset(name);
        // Goes in table order and stops at the first holder that is loaded or loading. With
        // holders a, b and c, where b is loading and c is loaded, it waits for b and takes it,
        // even if that load then fails.
        for (const std::string& candidate : candidates) {
            if (IsBundleLoaded(candidate)) {
                bundleName = candidate;
                break;
            }
            if (Holds(s.bundlesLoading, candidate)) {
                while (Holds(s.bundlesLoading, candidate)) co_yield nullptr;
                bundleName = candidate;
                break;
            }
        }
        if (bundleName.empty() && !candidates.empty()) bundleName = candidates.front();
    }
    if (bundleName.empty()) {
        engine::Debug::LogWarning("Asset '" + name + "' is in no bundle of the dependency table; it is not loaded");
        mark.Clear();
        Run(callback);
        co_return;
    }

    std::vector<std::string> held;
    // Either branch leaves one reference for this asset: by raising the count, or by the one the
    // bundle routine gives. Only the names listed here get loaded, so the asset's own bundle must
    // be among them or be loaded already. A dependency that fails is not held, and the load
    // carries on without it.
    for (const std::string& dependency : DependenciesOf(name, bundleName)) {
        if (LoadedBundle* record = s.bundles.Find(dependency)) {
            ++record->referenceCount;
        } else {
            co_yield LoadBundleRoutine(dependency);
            if (!IsBundleLoaded(dependency)) continue;
        }
        held.push_back(dependency);
    }
    const engine::TypeInfo* type = GetTypeForAsset(name);

    // Looked up only now because the waits above may have changed the records.
    LoadedBundle* holder = s.bundles.Find(bundleName);
    engine::AssetBundle* bundle = holder != nullptr ? holder->bundle.get() : nullptr;
    if (bundle == nullptr) {
        engine::Debug::LogError("Asset '" + name + "' is not loaded: its bundle '" + bundleName + "' did not load");
        ReleaseAll(held);
        mark.Clear();
        Run(callback);
        co_return;
    }

    engine::Object* object = nullptr;
    if (s.useAsyncLoading) {
        std::shared_ptr<engine::AssetBundleRequest> request = bundle->LoadAsync(name, type);
        if (!request->get_isDone()) co_yield std::shared_ptr<engine::AsyncOperation>(request);
        object = request->get_asset();
    } else {
        object = bundle->Load(name, type);
    }
    // A record is made even when the bundle delivered no object. IsAssetLoaded is then true while
    // GetAsset returns null, and later requests raise the count instead of trying again until the
    // asset is unloaded.
    LoadedAsset record;
    record.bundleName = bundleName;
    record.heldBundles = std::move(held);
    Adopt(record, object, type);
    s.assets.Add(name, std::move(record));
    mark.Clear();
    Run(callback);
}

engine::IEnumerator AssetBundleLoader::LoadAssetRoutine(std::string name, Callback callback) {
    return LoadAssetRoutine(std::move(name), std::string(), std::move(callback));
}

engine::Object* AssetBundleLoader::GetAsset(const std::string& name) {
    const LoadedAsset* record = S().assets.Find(name);
    return record != nullptr ? record->asset.get() : nullptr;
}

void AssetBundleLoader::UnloadAsset(const std::string& name, bool force) {
    State& s = S();
    LoadedAsset* record = s.assets.Find(name);
    if (record == nullptr) return;
    // With a count of 2, the first plain call leaves 1 and the second goes on to unload. A forced
    // call unloads whatever the count.
    if (!force && record->referenceCount > 1) {
        --record->referenceCount;
        return;
    }
    // Moved out first because Remove destroys the record. After Remove the name itself may be gone
    // too, so only this list is used from there on.
    const std::vector<std::string> held = std::move(record->heldBundles);
    Discard(*record);
    s.assets.Remove(name);
    ReleaseAll(held);
}

bool AssetBundleLoader::IsAssetLoaded(const std::string& name) {
    return S().assets.Contains(name);
}

bool AssetBundleLoader::IsAssetLoading(const std::string& name) {
    return Holds(S().assetsLoading, name);
}

int AssetBundleLoader::GetAssetReferenceCount(const std::string& name) {
    const LoadedAsset* record = S().assets.Find(name);
    return record != nullptr ? record->referenceCount : 0;
}

std::string AssetBundleLoader::GetAssetName(const engine::Object* object) {
    if (object == nullptr) return {};
    // The address alone is not enough, as it may belong to an object that is gone; the reference
    // must still yield an object.
    for (auto& [name, record] : S().assets)
        if (record.identity == object && record.asset.get() != nullptr) return name;
    return {};
}

engine::Object* AssetBundleLoader::FindLoadedAsset(const engine::TypeInfo* type,
                                                   const std::function<bool(engine::Object*)>& predicate) {
    if (!predicate) return nullptr;
    // The predicate runs while the records are being walked, so it must not load or unload assets.
    // Types are compared exactly: a null type matches just the records whose extension gave none.
    for (auto& [name, record] : S().assets) {
        engine::Object* object = record.asset.get();
        if (object != nullptr && record.assetType == type && predicate(object)) return object;
    }
    return nullptr;
}

const engine::TypeInfo* AssetBundleLoader::GetTypeForAsset(std::string_view name) {
    // Only the last extension counts and case matters: "wood.mat.png" is a texture, while
    // "wood.PNG" gives null. A file name that is nothing but ".mat" has no extension by the
    // library's rules and gives null as well.
    const std::string extension = std::filesystem::path(std::string(name)).extension().string();
    if (extension.empty()) return nullptr;
    if (extension == kMaterialExtension) return engine::TypeRegistry::Find<engine::Material>();
    for (const char* texture : kTextureExtensions)
        if (extension == texture) return engine::TypeRegistry::Find<engine::Texture2D>();
    for (const char* prefab : kPrefabExtensions)
        if (extension == prefab) return engine::TypeRegistry::Find<engine::GameObject>();
    return nullptr;
}

void AssetBundleLoader::PrepareInstance(engine::GameObject* instance) {
    (void)ContentUtility::PrepareRenderers(instance);
}

// ---- tables and state ----

void AssetBundleLoader::EnsureDependencyTable(bool force) {
    State& s = S();
    // Guards against re-entry: a call made while the table loads returns at once and leaves the
    // table pointer as it was.
    if (s.tableLoading) return;
    s.tableLoading = true;
    BundleDependencyTable& table = BundleDependencyTable::get_Instance();
    try {
        (void)table.Load(force);
    } catch (const std::exception& failure) {
        engine::Debug::LogError(std::string("Bundle dependency table cannot be loaded: ") + failure.what());
    }
    // Set even after a logged failure, so asset loads do not try the file again each time.
    // ResetTables clears the pointer and so allows another attempt.
    s.dependencyTable = &table;
    s.tableLoading = false;
}

void AssetBundleLoader::ResetTables() {
    S().dependencyTable = nullptr;
    S().bundleList.reset();
}

AssetBundleLoaderHost* AssetBundleLoader::get_Instance() {
    State& s = S();
    if (AssetBundleLoaderHost* host = s.instance.get()) return host;
    if (engine::Engine::Current() == nullptr) return nullptr;
    // A host object that has lost its component is used again and gets a new one; the quitting
    // check applies only when a new object would have to be created.
    if (s.hostObject.get() == nullptr) {
        if (DeviceInfo::get_IsQuitting()) return nullptr;
        engine::GameObject* object = engine::GameObject::Create(kHostName);
        engine::Object::DontDestroyOnLoad(object);
        s.hostObject = object;
    }
    s.instance = s.hostObject->AddComponent<AssetBundleLoaderHost>();
    s.instanceIdentity = s.instance.get();
    return s.instance.get();
}

int AssetBundleLoader::get_PendingUnloadCount() {
    return S().pendingUnloads;
}
// Zero holds back the sweep even if bundles wait at zero; 1 or more asks for one in the next frame
// without running loads.
void AssetBundleLoader::set_PendingUnloadCount(int value) {
    S().pendingUnloads = value;
}
bool AssetBundleLoader::get_UnloadAllLoadedObjects() {
    return S().unloadAllLoadedObjects;
}
// Holds for one sweep by the host, which sets it back to false afterwards. Direct calls of
// UnloadUnusedBundles go by their own argument.
void AssetBundleLoader::set_UnloadAllLoadedObjects(bool value) {
    S().unloadAllLoadedObjects = value;
}
bool AssetBundleLoader::get_UseAsyncLoading() {
    return S().useAsyncLoading;
}
void AssetBundleLoader::set_UseAsyncLoading(bool value) {
    S().useAsyncLoading = value;
}
int AssetBundleLoader::get_LoadedAssetCount() {
    return static_cast<int>(S().assets.size());
}
int AssetBundleLoader::get_LoadedBundleCount() {
    return static_cast<int>(S().bundles.size());
}

std::vector<AssetBundleLoader::NameCount> AssetBundleLoader::GetLoadedAssets() {
    std::vector<NameCount> result;
    for (auto& [name, record] : S().assets) result.emplace_back(name, record.referenceCount);
    // The stable sort keeps load order among equal counts: a x2, b x1, c x1 comes out as b, c, a.
    std::stable_sort(result.begin(), result.end(),
                     [](const NameCount& a, const NameCount& b) { return a.second < b.second; });
    return result;
}

std::vector<AssetBundleLoader::NameCount> AssetBundleLoader::GetLoadedBundles() {
    std::vector<NameCount> result;
    for (auto& [name, record] : S().bundles) result.emplace_back(name, record.referenceCount);
    std::stable_sort(result.begin(), result.end(),
                     [](const NameCount& a, const NameCount& b) { return a.second < b.second; });
    return result;
}

// Lists records in load order, unlike the sorted getters. An asset "ui/icon.png" used twice from
// bundle "ui" reads "ui/icon.png x2 from ui".
std::string AssetBundleLoader::DumpState() {
    std::string text = std::string(kBundlesHeading) + "\n";
    for (auto& [name, record] : S().bundles) {
        const FormatArg args[] = {name, record.referenceCount};
        text += CompositeFormat::Format(kBundleLineFormat, args) + "\n";
    }
    text += "\n" + std::string(kAssetsHeading) + "\n";
    for (auto& [name, record] : S().assets) {
        const FormatArg args[] = {name, record.referenceCount, record.bundleName};
        text += CompositeFormat::Format(kAssetLineFormat, args) + "\n";
    }
    return text + "\n";
}

// The first record is fetched anew on each turn because the forced unload erases it, which also
// makes the loop end. Bundles merely lose references here and wait for a sweep.
engine::IEnumerator AssetBundleLoader::UnloadAllAssets() {
    State& s = S();
    while (!s.assetsLoading.empty()) co_yield nullptr;
    while (!s.assets.empty()) UnloadAsset(s.assets.begin()->first, true);
}

engine::IEnumerator AssetBundleLoader::UnloadAllBundles() {
    State& s = S();
    while (!s.bundlesLoading.empty()) co_yield nullptr;
    while (!s.assetsLoading.empty()) co_yield nullptr;
    // One turn can remove more than the first bundle, since the sweep takes all that stand at
    // zero. Assets unloaded with it may bring further bundles to zero for the next turn.
    while (!s.bundles.empty()) {
        ReleaseBundle(s.bundles.begin()->first, true);
        // A bundle already at zero raises no pending unload; the sweep must still take it.
        s.pendingUnloads = std::max(s.pendingUnloads, 1);
        UnloadUnusedBundles(true);
        co_yield nullptr;
    }
}

void AssetBundleLoader::Reset() {
    State& s = S();
    s.dependencyTable = nullptr;
    s.bundleList.reset();
    s.bundles.Clear();
    // Prepared material copies are owned by their records and are freed here; other loaded objects
    // are left alone.
    for (auto& [name, record] : s.assets) record.ownCopy.reset();
    s.assets.Clear();
    s.tableLoading = false;
    s.bundlesLoading.clear();
    s.assetsLoading.clear();
    s.instance = nullptr;
    s.instanceIdentity = nullptr;
    s.hostObject = nullptr;
    s.pendingUnloads = 0;
    s.unloadAllLoadedObjects = false;
    s.useAsyncLoading = false;
    // Numbers given out by GetNameIndex before this no longer hold: counting starts again at 0.
    s.names.clear();
}

int AssetBundleLoader::GetNameIndex(const std::string& name) {
    if (name.empty()) return -1;
    std::vector<std::string>& names = S().names;
    // For "a", "b", "a" the results are 0, 1, 0. Names are only ever appended, which keeps earlier
    // numbers valid until Reset.
    const auto found = std::find(names.begin(), names.end(), name);
    if (found != names.end()) return static_cast<int>(found - names.begin());
    names.push_back(name);
    return static_cast<int>(names.size()) - 1;
}

void AssetBundleLoader::OnHostUpdate(AssetBundleLoaderHost& host) {
    State& s = S();
    // A host that is not the current one must not act on the shared state, so it is told apart by
    // address.
    if (s.instanceIdentity != &host) return;
    if (s.pendingUnloads < 1 || !s.bundlesLoading.empty() || !s.assetsLoading.empty()) return;
    UnloadUnusedBundles(s.unloadAllLoadedObjects);
    s.unloadAllLoadedObjects = false;
}

void AssetBundleLoader::OnHostDestroyed(AssetBundleLoaderHost& host) {
    State& s = S();
    if (s.instanceIdentity != &host) return;
    // Drops the bundle records without calling Unload. Asset records stay, and when they are
    // unloaded later ReleaseAll skips the bundles no longer recorded.
    s.bundles.Clear();
    if (engine::GameObject* object = s.hostObject.get()) engine::Object::Destroy(object);
    s.instance = nullptr;
    s.instanceIdentity = nullptr;
    s.hostObject = nullptr;
    s.pendingUnloads = 0;
}

}  // namespace game
