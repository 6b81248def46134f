/*
 * Opens bundle files, turns their entries into engine objects on demand and settles who owns those
 * objects once a bundle closes. Synchronous and asynchronous loads meet in Open for bundles and in
 * Existing and Adopt for assets; the worker threads only read files, and the requests' Poll
 * finishes the work on the thread that polls. A process-wide registry owns open and recently
 * unloaded bundles, and a separate orphan list takes the live objects left by Unload(false). Raw
 * pointers are paired with weak anchors, which must be checked before a pointer kept from earlier
 * is used.
 */
#include "engine/AssetBundle.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "engine/AssetDecoder.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace engine {

// One object loaded from a bundle. Prefab templates belong to the engine; the
// other assets to `owned`.
struct AssetBundle::Loaded {
    Object* object = nullptr;
    std::shared_ptr<Object> owned;
    std::weak_ptr<ObjectAnchor> anchor;
    bool prefab = false;

    // Comparing the anchor's object with the stored pointer, besides locking it, also catches an
    // anchor that outlives its object because something else still holds it.
    [[nodiscard]] bool Alive() const {
        auto locked = anchor.lock();
        return locked != nullptr && locked->object == object;
    }
    // Destroys the object (a no-op for one already destroyed) and lets it go.
    void Destroy() {
        // The object must be destroyed while its memory is still held, so this comes before owned
        // is released. A prefab has nothing else here to free it, since its record does not own
        // it.
        if (Alive()) Object::DestroyImmediate(object);
        owned.reset();
        object = nullptr;
    }
};

namespace {

// A closed bundle and the frame in which it was unloaded; Open uses that frame to decide when its
// memory can go.
struct Unloaded {
    int frame = 0;
    std::unique_ptr<AssetBundle> bundle;
};

struct Registry {
    std::vector<std::unique_ptr<AssetBundle>> open;
    // Unloaded bundles, kept for a frame so that raw pointers can still ask IsAlive().
    std::vector<Unloaded> graveyard;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

std::string LeafName(const std::string& name) {
    const std::size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Polls without blocking. A future that was never set, or whose result was already taken by get(),
// counts as not ready, so polling a finished request again does nothing.
template <class T>
bool IsReady(const std::future<T>& future) {
    return future.valid() && future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace

const bool AssetBundle::registered = [] {
    TypeRegistry::Register<AssetBundle, Object>("engine.AssetBundle");
    return true;
}();

std::vector<std::unique_ptr<AssetBundle::Loaded>>& AssetBundle::Orphans() {
    static std::vector<std::unique_ptr<Loaded>> orphans;
    return orphans;
}

// ---- requests ----

AssetBundle* AssetBundleCreateRequest::get_assetBundle() const {
    if (!get_isDone() || result == nullptr) return nullptr;
    auto locked = anchor.lock();
    return locked != nullptr && locked->object == result ? result : nullptr;
}

void AssetBundleCreateRequest::Poll() {
    if (!IsReady(pending)) return;
    // get() rethrows what the worker threw, so a failed read is logged here. Complete() still runs
    // after it, and whoever waits on the request goes on with a null bundle.
    try {
        result = AssetBundle::Open(path, pending.get());
        anchor = result->GetAnchor();
    } catch (const std::exception& error) {
        Debug::LogError("AssetBundle.CreateFromFileAsync(\"" + path + "\"): " + error.what());
    }
    Complete();
}

Object* AssetBundleRequest::get_asset() const {
    if (!get_isDone() || result == nullptr) return nullptr;
    auto locked = asset.lock();
    return locked != nullptr && locked->object == result ? result : nullptr;
}

void AssetBundleRequest::Poll() {
    if (!IsReady(pending)) return;
    const std::string context = "AssetBundle.LoadAsync(\"" + name + "\")";
    try {
        std::string bytes = pending.get();
        auto locked = ownerAnchor.lock();
        // The owner pointer is followed only after its anchor proves the bundle still exists. The
        // entry is looked up again by name, because unloading drops the index that an earlier
        // entry pointer would point into.
        const AssetBundleIndexEntry* entry =
            locked != nullptr && locked->object == owner ? owner->Find(name) : nullptr;
        if (entry == nullptr) {
            Debug::LogError(context + ": the bundle was unloaded before the asset was loaded");
        } else {
            // Another load of the same name may have finished while the worker was reading. Its
            // object is then reused and these bytes are dropped, which keeps one live object per
            // entry.
            result = owner->Existing(*entry);
            if (result == nullptr) result = owner->Adopt(*entry, std::move(bytes));
        }
    } catch (const std::exception& error) {
        Debug::LogError(context + ": " + error.what());
    }
    if (result != nullptr) asset = result->GetAnchor();
    Complete();
}

// ---- opening ----

AssetBundle::AssetBundle(std::string path, std::shared_ptr<const AssetBundleIndex> index)
    : path(std::move(path)), index(std::move(index)) {
    // The parameters share the members' names and have been moved from by now, so this-> is needed
    // to reach the stored values.
    set_name(std::filesystem::path(this->path).filename().string());
    for (std::size_t i = 0; i < this->index->entries.size(); ++i) positions.emplace(this->index->entries[i].name, i);
}

AssetBundle::~AssetBundle() = default;

AssetBundle* AssetBundle::Open(const std::string& path, std::shared_ptr<const AssetBundleIndex> index) {
    Registry& registry = TheRegistry();
    const int frame = Time::get_frameCount();
    // A bundle unloaded in frame 10 survives further opens in frame 10 and is freed by the first
    // open in another frame.
    std::erase_if(registry.graveyard, [frame](const Unloaded& item) { return item.frame != frame; });
    constexpr std::size_t kMaxGraves = 256;  // many opens in one frame (a batch tool, tests)
    // New graves are added at the back, so the oldest go first: with 300 of them, the first 44 are
    // freed and 256 stay.
    if (registry.graveyard.size() > kMaxGraves)
        registry.graveyard.erase(registry.graveyard.begin(),
                                 registry.graveyard.end() - static_cast<std::ptrdiff_t>(kMaxGraves));
    registry.open.push_back(std::unique_ptr<AssetBundle>(new AssetBundle(path, std::move(index))));
    return registry.open.back().get();
}

AssetBundle* AssetBundle::CreateFromFile(const std::string& path) {
    try {
        return Open(path, std::make_shared<const AssetBundleIndex>(AssetBundleFormat::ReadIndex(path)));
    } catch (const std::exception& error) {
        Debug::LogError("AssetBundle.CreateFromFile(\"" + path + "\"): " + error.what());
        return nullptr;
    }
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::CreateFromFileAsync(const std::string& path) {
    auto request = std::make_shared<AssetBundleCreateRequest>();
    request->path = path;
    // The path is captured by value, so the worker touches nothing of the request. A future from
    // std::async waits in its destructor, so dropping the request early blocks until the read
    // ends.
    request->pending = std::async(std::launch::async, [path] {
        return std::make_shared<const AssetBundleIndex>(AssetBundleFormat::ReadIndex(path));
    });
    return request;
}

std::vector<AssetBundle*> AssetBundle::GetAllLoadedAssetBundles() {
    std::vector<AssetBundle*> bundles;
    for (const auto& bundle : TheRegistry().open) bundles.push_back(bundle.get());
    return bundles;
}

// Each Unload removes its bundle from the open list, so taking the front one repeatedly reaches
// the end, where iterating over the list would be invalidated.
void AssetBundle::UnloadAllAssetBundles(bool unloadAllObjects) {
    Registry& registry = TheRegistry();
    while (!registry.open.empty()) registry.open.front()->Unload(unloadAllObjects);
    if (unloadAllObjects) {
        for (auto& orphan : Orphans()) orphan->Destroy();
        Orphans().clear();
    }
}

// ---- contents ----

const AssetBundleIndexEntry* AssetBundle::Find(std::string_view name) const {
    // Unloading clears the index, so this check makes Contains, Load and LoadAsync find nothing
    // afterwards. The entry returned below points into the index and must not be kept past Unload.
    if (unloaded) return nullptr;
    std::string wanted(name);
    // Backslashes become slashes first. "UI\Popup.prefab.txt" is then tried as
    // "UI/Popup.prefab.txt", "UI/Popup.prefab" and "UI/Popup".
    std::replace(wanted.begin(), wanted.end(), '\\', '/');
    while (!wanted.empty()) {
        if (auto found = positions.find(wanted); found != positions.end()) return &index->entries[found->second];
        // Try again without the last extension of the last path segment.
        const std::size_t dot = wanted.find_last_of('.');
        const std::size_t slash = wanted.find_last_of('/');
        // A dot before the last slash belongs to a folder: "v1.2/Popup" stops here instead of
        // being cut to "v1". A leading dot stops the search too, so ".cfg" is not cut to an empty
        // name.
        if (dot == std::string::npos || dot == 0 || (slash != std::string::npos && dot < slash)) break;
        wanted.resize(dot);
    }
    return nullptr;
}

bool AssetBundle::Contains(std::string_view name) const { return Find(name) != nullptr; }

// ---- loading ----

bool AssetBundle::IsOfType(const AssetBundleIndexEntry& entry, const TypeInfo* type) {
    if (type == nullptr || type == &TypeRegistry::Get<Object>()) return true;
    // An entry whose type name is not registered fails any specific filter, but passes the
    // unfiltered case above and is then judged by Adopt.
    const TypeInfo* actual = TypeRegistry::Find(entry.typeName);
    return actual != nullptr && actual->IsSubclassOf(*type);
}

Object* AssetBundle::Existing(const AssetBundleIndexEntry& entry) const {
    auto it = loaded.find(entry.name);
    // A record whose object was destroyed elsewhere counts as not loaded, so the next load reads
    // the file again.
    return it != loaded.end() && it->second->Alive() ? it->second->object : nullptr;
}

Object* AssetBundle::Adopt(const AssetBundleIndexEntry& entry, std::string rawBytes) {
    const std::string context = "AssetBundle.Load(\"" + entry.name + "\") from '" + path + "'";
    const AssetKind kind = AssetDecoder::KindOfType(entry.typeName);
    if (kind == AssetKind::None) {
        Debug::LogError(context + ": assets of type '" + entry.typeName + "' cannot be loaded");
        return nullptr;
    }
    DecodedAsset decoded =
        AssetDecoder::Decode(kind, LeafName(entry.name), std::move(rawBytes), path + ":" + entry.name, context);
    if (decoded.get() == nullptr) return nullptr;
    auto record = std::make_unique<Loaded>();
    // The pointer is read before ownership moves out of decoded.
    record->object = decoded.get();
    record->owned = std::move(decoded.owned);
    record->prefab = decoded.prefab != nullptr;
    record->anchor = record->object->GetAnchor();
    Object* object = record->object;
    // Replaces the record of a destroyed object, if there is one. Callers check Existing first, so
    // a live object is not displaced.
    loaded[entry.name] = std::move(record);
    return object;
}

Object* AssetBundle::LoadEntry(const AssetBundleIndexEntry& entry) {
    if (Object* existing = Existing(entry)) return existing;
    std::string bytes;
    try {
        bytes = AssetBundleFormat::ReadAsset(path, entry);
    } catch (const std::exception& error) {
        Debug::LogError("AssetBundle.Load(\"" + entry.name + "\"): " + error.what());
        return nullptr;
    }
    return Adopt(entry, std::move(bytes));
}

Object* AssetBundle::Load(std::string_view name) { return Load(name, nullptr); }

Object* AssetBundle::Load(std::string_view name, const TypeInfo* type) {
    const AssetBundleIndexEntry* entry = Find(name);
    if (entry == nullptr || !IsOfType(*entry, type)) return nullptr;
    return LoadEntry(*entry);
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAsync(std::string_view name, const TypeInfo* type) {
    auto request = std::make_shared<AssetBundleRequest>();
    request->owner = this;
    request->ownerAnchor = GetAnchor();
    const AssetBundleIndexEntry* entry = Find(name);
    request->name = entry != nullptr ? entry->name : std::string(name);
    // A request completed here has no future, so a later Poll returns at once and get_asset()
    // gives nullptr.
    if (entry == nullptr || !IsOfType(*entry, type)) {
        request->Complete();
        return request;
    }
    if (Object* existing = Existing(*entry)) {
        request->result = existing;
        request->asset = existing->GetAnchor();
        request->Complete();
        return request;
    }
    // The worker gets copies of the path and the entry, so the bundle may be unloaded while it
    // reads.
    request->pending = std::async(std::launch::async, [file = path, copy = *entry] {
        return AssetBundleFormat::ReadAsset(file, copy);
    });
    return request;
}

std::vector<Object*> AssetBundle::LoadAll() { return LoadAll(nullptr); }

std::vector<Object*> AssetBundle::LoadAll(const TypeInfo* type) {
    std::vector<Object*> assets;
    // The index is null after unloading, so the loop below must not be reached.
    if (unloaded) return assets;
    for (const AssetBundleIndexEntry& entry : index->entries)
        if (IsOfType(entry, type))
            if (Object* asset = LoadEntry(entry)) assets.push_back(asset);
    return assets;
}

// ---- unloading ----

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (unloaded) return;
    // Set before any object is destroyed, so a second call made during that destruction returns at
    // once.
    unloaded = true;
    Registry& registry = TheRegistry();
    // Live objects move to the orphan list together with their ownership. Records of objects
    // already destroyed stay in the map and are freed by the clear below.
    for (auto& [name, record] : loaded) {
        if (unloadAllLoadedObjects)
            record->Destroy();
        else if (record->Alive())
            Orphans().push_back(std::move(record));
    }
    loaded.clear();
    positions.clear();
    index.reset();
    // From here on, anchor checks on this bundle fail, which is how pending requests learn that it
    // is gone.
    ReleaseAnchor();
    auto it = std::find_if(registry.open.begin(), registry.open.end(),
                           [this](const std::unique_ptr<AssetBundle>& bundle) { return bundle.get() == this; });
    if (it == registry.open.end()) return;
    // The registry owns this bundle, so ownership moves to the graveyard before the list slot is
    // erased; erasing first would delete the object whose method is running.
    Unloaded grave{Time::get_frameCount(), std::move(*it)};
    registry.open.erase(it);
    registry.graveyard.push_back(std::move(grave));
}

void AssetBundle::UnloadUnusedOrphans() {
    auto& orphans = Orphans();
    // A use count of 1 is taken as the object's own hold on its anchor; 2 or more means something
    // else holds it, and the object stays.
    std::erase_if(orphans, [](const std::unique_ptr<Loaded>& orphan) {
        if (!orphan->Alive()) return true;
        // Prefab templates stay, as Resources keeps its own: scene objects refer into them.
        if (orphan->prefab || orphan->anchor.use_count() > 1) return false;
        orphan->Destroy();
        return true;
    });
}

// Counts the path and the index with its strings, but not the loaded assets or the lookup maps.
// After unloading there is no index left to add.
std::int64_t AssetBundle::GetRuntimeMemorySize() const {
    std::int64_t size = Object::GetRuntimeMemorySize() + static_cast<std::int64_t>(path.capacity());
    if (index != nullptr)
        for (const AssetBundleIndexEntry& entry : index->entries)
            size += static_cast<std::int64_t>(sizeof(entry) + entry.name.capacity() + entry.typeName.capacity());
    return size;
}

}  // namespace engine
