/*
 * Fetches the engine assets that a content record's fields name, writes them into those fields and
 * releases them by load group. Request leads to LoadDependencies, which takes device resources at
 * once and starts bundle loads; each finished load arrives in Completed, and the last one a
 * request waits for leads to Finish and the callback. All of this works on one shared State, which
 * load callbacks reach through weak pointers, so a load may outlast its handle. The lists of
 * dependencies mirror the references taken, so an entry must be added and removed together with
 * its reference.
 */
#include "content/ContentAssetHandle.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <set>

#include "content/AssetBundleLoader.h"
#include "content/ContentFieldInfo.h"
#include "content/ContentStore.h"
#include "content/ThreadHelper.h"
#include "core/LoggedObject.h"
#include "presentation/DeviceResourceCache.h"
#include "services/DeviceInfo.h"

namespace game {

namespace {

class ContentAssetLog : public LoggedObject<ContentAssetLog> {
public:
    ContentAssetLog() { InitLogger("ContentAsset"); }
};

// Groups are bits: a field in groups 2 and 4 has mask 6, which matches a request for 2 or 7 but
// not for 1.
bool SharesGroup(const ContentDependency& dependency, std::int32_t groups) {
    return (dependency.get_Field().get_LoadGroups() & groups) != 0;
}

}  // namespace

struct ContentAssetHandle::State : std::enable_shared_from_this<State> {
    struct BundleDependency {
        ContentDependency dependency;
        // Names this entry in waiters and load callbacks, where an iterator or index would go
        // stale as the list changes. Ids are not reused, so an asset released and asked for again
        // is a new entry, distinct from its earlier load.
        int id = 0;
        bool held = false;  // the loader counted a reference for us
    };
    // A request waiting for bundle loads to complete.
    struct Waiter {
        // Ids of the loads still outstanding; the request ends when the last one is removed.
        std::set<int> pending;
        std::int32_t groups = 0;
    };

    const engine::TypeInfo* type = nullptr;
    std::shared_ptr<void> record;
    std::string path;
    bool deep = false;
    std::int32_t loadedGroups = 0;
    // There is one slot per handle: a new request replaces a callback that has not been called
    // yet.
    Callback callback;
    std::vector<ContentDependency> deviceDependencies;
    std::vector<BundleDependency> bundleDependencies;
    std::vector<std::shared_ptr<Waiter>> waiters;
    bool disposed = false;
    int nextId = 1;

    [[nodiscard]] bool HasDependencies() const { return !deviceDependencies.empty() || !bundleDependencies.empty(); }

    [[nodiscard]] std::optional<ContentStore::RecordAddress> Address() const {
        return ContentStore::SplitRecordPath(path);
    }

    // The dependency is a field of this record (not of a referenced one).
    [[nodiscard]] bool BelongsToRecord(const ContentDependency& dependency) const {
        if (!record) return false;
        const engine::TypeInfo* owner = dependency.get_Field().get_Field().get_Owner();
        // SetField computes the field's address from this record and type, so a field of an
        // unrelated class must be refused here.
        if (owner == nullptr || !type->IsSubclassOf(*owner)) return false;
        const auto address = Address();
        // The class alone is not enough: a deep load can reach another record of the same class,
        // and its asset must not be written into this one.
        return address && address->folder == dependency.get_Folder() && address->name == dependency.get_Name();
    }

    void SetField(const ContentDependency& dependency, engine::Object* asset) const {
        const engine::FieldInfo& field = dependency.get_Field().get_Field();
        // A field that cannot take the asset is logged and skipped, so the remaining dependencies
        // are still handled.
        try {
            field.get_Type().ref.set(field.Address(record.get(), *type), asset);
        } catch (const std::exception& error) {
            ContentAssetLog::Error("Content record '{0}': field '{1}' cannot hold asset '{2}': {3}", path,
                                   field.get_Name(), dependency.get_AssetName(), error.what());
        }
    }

    void LoadDependencies(std::int32_t groups) {
        const auto address = Address();
        std::vector<ContentDependency> device;
        if (address) {
            for (ContentDependency& dependency :
                 ContentStore::GetDependencies(type, address->folder, address->name, deep)) {
                if (dependency.get_AssetName().empty() || !SharesGroup(dependency, groups)) continue;
                if (dependency.get_Field().get_UseDeviceResource()) {
                    device.push_back(dependency);
                    continue;
                }
                // An entry already listed keeps its id and reference; listing it twice would load
                // and count the asset twice.
                const bool listed = std::any_of(bundleDependencies.begin(), bundleDependencies.end(),
                                                [&](const BundleDependency& held) {
                                                    return held.dependency.Equals(dependency);
                                                });
                if (!listed) bundleDependencies.push_back({dependency, nextId++, false});
            }
        }
        for (const ContentDependency& dependency : device) {
            const bool listed =
                std::any_of(deviceDependencies.begin(), deviceDependencies.end(),
                            [&](const ContentDependency& held) { return held.Equals(dependency); });
            DeviceResourceEntry* entry = nullptr;
            // Unload releases once per listed entry, so Acquire is called only when an entry is
            // added. A repeat just looks the resource up again to refill the field.
            if (listed) {
                entry = DeviceResourceCache::Get(dependency.get_AssetName());
            } else {
                entry = DeviceResourceCache::Acquire(dependency.get_AssetName());
                deviceDependencies.push_back(dependency);
            }
            if (BelongsToRecord(dependency)) SetField(dependency, entry != nullptr ? entry->get_Asset() : nullptr);
        }
        if (bundleDependencies.empty()) {
            Finish(groups);
            return;
        }

        auto waiter = std::make_shared<Waiter>();
        waiter->groups = groups;
        std::vector<std::pair<int, std::string>> toLoad;
        // This walks every listed bundle entry, not just those of the asked groups, so the request
        // also waits for loads begun by earlier ones.
        for (BundleDependency& held : bundleDependencies) {
            if (held.held) {
                if (BelongsToRecord(held.dependency))
                    SetField(held.dependency, AssetBundleLoader::GetAsset(held.dependency.get_AssetName()));
                continue;
            }
            waiter->pending.insert(held.id);
            // An id pending in another waiter is already being loaded; this request waits for the
            // same load instead of taking a second reference. An entry whose load failed is in no
            // waiter and is tried again here.
            const bool requested = std::any_of(waiters.begin(), waiters.end(), [&](const std::shared_ptr<Waiter>& w) {
                return w->pending.count(held.id) != 0;
            });
            if (!requested) toLoad.emplace_back(held.id, held.dependency.get_AssetName());
        }
        if (waiter->pending.empty()) {
            Finish(groups);
            return;
        }
        // The waiter must be listed before the first load starts, so that a load completing at
        // once finds it in Completed.
        waiters.push_back(waiter);
        // A strong pointer would keep the state alive until the load ends. With a weak one the
        // state can go first, and the callback then gives back the reference itself.
        const std::weak_ptr<State> weak = weak_from_this();
        for (const auto& [id, assetName] : toLoad) {
            AssetBundleLoader::LoadAsset(assetName, [weak, id = id, assetName = assetName] {
                if (const std::shared_ptr<State> alive = weak.lock()) {
                    alive->Completed(id, assetName);
                } else if (AssetBundleLoader::IsAssetLoaded(assetName)) {
                    AssetBundleLoader::UnloadAsset(assetName);
                }
            });
        }
    }

    void Completed(int id, const std::string& assetName) {
        const bool loaded = AssetBundleLoader::IsAssetLoaded(assetName);
        auto found = std::find_if(bundleDependencies.begin(), bundleDependencies.end(),
                                  [id](const BundleDependency& held) { return held.id == id; });
        if (found == bundleDependencies.end()) {
            // Released while it loaded: give the reference back.
            if (loaded) AssetBundleLoader::UnloadAsset(assetName);
        } else {
            // A failed load leaves the entry listed but not held, so Unload will not release a
            // reference that was never gained.
            found->held = loaded;
            if (BelongsToRecord(found->dependency)) SetField(found->dependency, AssetBundleLoader::GetAsset(assetName));
        }
        // A copy is walked because finished waiters are removed from the list and their callbacks
        // may start requests that add new ones.
        const auto ready = waiters;
        for (const std::shared_ptr<Waiter>& waiter : ready) {
            // The id is removed even if its entry was released meanwhile or its load failed, so
            // the request still ends. With ids 1 and 2 pending, completing 1 leaves the waiter and
            // completing 2 finishes it.
            if (waiter->pending.erase(id) == 0 || !waiter->pending.empty()) continue;
            waiters.erase(std::find(waiters.begin(), waiters.end(), waiter));
            Finish(waiter->groups);
        }
    }

    void Finish(std::int32_t groups) {
        if (disposed) {
            UnloadAll();
            return;
        }
        // Groups add up over requests: 1 and then 2 give 3. Nothing is recorded while no
        // dependency is listed.
        if (HasDependencies()) loadedGroups |= groups;
        if (callback) {
            // The slot is emptied before the call, so a callback that makes a new request can
            // store its own callback without losing it.
            const Callback call = std::move(callback);
            callback = {};
            call();
        }
    }

    void Unload(std::int32_t keepGroups, bool all) {
        // After disposal the record is no longer this handle's to change, so only the references
        // are released.
        const bool clearFields = !disposed && !path.empty() && record;
        for (auto it = deviceDependencies.begin(); it != deviceDependencies.end();) {
            if (!all && SharesGroup(*it, keepGroups)) {
                ++it;
                continue;
            }
            // The field is cleared before the release so that the record does not keep pointing at
            // an asset given up here.
            if (clearFields && BelongsToRecord(*it)) SetField(*it, nullptr);
            DeviceResourceCache::Release(it->get_AssetName());
            it = deviceDependencies.erase(it);
        }
        for (auto it = bundleDependencies.begin(); it != bundleDependencies.end();) {
            if (!all && SharesGroup(it->dependency, keepGroups)) {
                ++it;
                continue;
            }
            if (clearFields && BelongsToRecord(it->dependency)) SetField(it->dependency, nullptr);
            // An entry still loading has no reference to return yet; Completed finds it gone and
            // gives the reference back then.
            if (it->held) AssetBundleLoader::UnloadAsset(it->dependency.get_AssetName());
            it = bundleDependencies.erase(it);
        }
    }
    void UnloadAll() { Unload(0, true); }
};

ContentAssetHandle::ContentAssetHandle(const engine::TypeInfo& type, std::string path, std::shared_ptr<void> record)
    : state(std::make_shared<State>()) {
    state->type = &type;
    state->path = std::move(path);
    state->record = std::move(record);
}

ContentAssetHandle::~ContentAssetHandle() { Dispose(); }

const std::string& ContentAssetHandle::get_Path() const { return state->path; }
void* ContentAssetHandle::get_Record() const { return state->record.get(); }
const std::shared_ptr<void>& ContentAssetHandle::get_RecordPointer() const { return state->record; }
std::int32_t ContentAssetHandle::get_LoadedGroups() const { return state->loadedGroups; }
bool ContentAssetHandle::HasDependencies() const { return state->HasDependencies(); }
bool ContentAssetHandle::get_IsDisposed() const { return state->disposed; }
int ContentAssetHandle::get_DeviceDependencyCount() const { return static_cast<int>(state->deviceDependencies.size()); }
int ContentAssetHandle::get_BundleDependencyCount() const { return static_cast<int>(state->bundleDependencies.size()); }

// Only the path and record change. Dependencies taken for the former record stay listed until they
// are unloaded.
void ContentAssetHandle::Replace(std::string path, std::shared_ptr<void> record) {
    state->path = std::move(path);
    state->record = std::move(record);
}

void ContentAssetHandle::Request(std::int32_t groups, bool deep, Callback callback) {
    // On a disposed handle the callback is dropped without being called.
    if (state->disposed) return;
    state->callback = std::move(callback);
    state->deep = deep;
    if (groups != 0 && state->record)
        state->LoadDependencies(groups);
    else
        state->Finish(0);
}

void ContentAssetHandle::Finish(std::int32_t groups) { state->Finish(groups); }

void ContentAssetHandle::UnloadExcept(std::int32_t keepGroups) {
    if (state->HasDependencies()) state->Unload(keepGroups, false);
    // Loaded groups 7 with 3 kept become 3, or 0 when no dependency is left.
    state->loadedGroups = state->HasDependencies() ? (state->loadedGroups & keepGroups) : 0;
}

void ContentAssetHandle::ReleaseLater() {
    if (state->HasDependencies() && !DeviceInfo::get_IsQuitting()) {
        const std::weak_ptr<State> weak = state;
        // The task releases whatever is listed when it runs, including entries added after this
        // call. If the state is gone by then, Dispose has already released them.
        ThreadHelper::RunOnMainThread([weak] {
            if (const std::shared_ptr<State> alive = weak.lock()) alive->UnloadAll();
        });
    }
    state->loadedGroups = 0;
}

void ContentAssetHandle::UnloadAll() { state->UnloadAll(); }

void ContentAssetHandle::Dispose() {
    if (state->disposed) return;
    // The flag is set before UnloadAll so that no fields are written, and the callback and waiters
    // are dropped so that late loads call nobody. Those loads find no entry in Completed and
    // return their references.
    state->disposed = true;
    state->record.reset();
    state->callback = {};
    state->waiters.clear();
    state->UnloadAll();
    state->path.clear();
}

}  // namespace game
