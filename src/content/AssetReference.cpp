/*
 * Brings a prefab from its path to a live instance. LoadAsync packs the instance step into a
 * continuation, and StartLoad runs it at once or lets FetchEntry run it when a download ends.
 * Continue then loads the prefab if needed and passes it to Instantiate. The kept entry and prefab
 * are shared by later calls, and both are dropped together once the content has been released.
 */
#include "content/AssetReference.h"

#include "content/ContentEntry.h"
#include "content/ContentLoader.h"
#include "content/ContentRequest.h"
#include "content/ContentUtility.h"
#include "core/TransformUtils.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "services/ObjectPool.h"

namespace game {

namespace {

const engine::TypeInfo* GameObjectType() { return &engine::TypeRegistry::Get<engine::GameObject>(); }

}  // namespace

AssetReference::AssetReference(std::string path, ObjectPool* pool)
    : pool(pool), path(std::move(path)), self(std::make_shared<AssetReference*>(this)) {}

bool AssetReference::LoadAsync(InstanceCallback instanceCallback, engine::GameObject* parent, std::any userData) {
    // Remembered apart from the Ref, which looks the same for a parent destroyed during the
    // download as for none given. Continue needs the difference: no parent means an instance
    // without one, a lost parent means no instance.
    const bool parentGiven = parent != nullptr;
    const engine::Ref<engine::GameObject> parentRef(parent);
    const std::weak_ptr<AssetReference*> weak = self;
    DoneCallback continuation = [weak, instanceCallback = std::move(instanceCallback), parentRef, parentGiven,
                                 userData = std::move(userData)](bool ok) {
        // The lock fails once the reference is destroyed, so a late download completion does
        // nothing instead of using a dead object.
        if (const auto alive = weak.lock()) (*alive)->Continue(ok, instanceCallback, parentRef, parentGiven, userData);
    };

    if (prefab && !ContentLoader::IsEntryLoadedOfType(path, GameObjectType())) {
        // The content behind the prefab has been released.
        prefab = nullptr;
        // Cleared with the prefab so that StartLoad looks the entry up afresh instead of trusting
        // one whose content is gone.
        entry = nullptr;
    }
    if (prefab) {
        // With the prefab at hand, the instance callback runs before LoadAsync returns.
        continuation(true);
        return true;
    }
    return StartLoad(continuation);
}

bool AssetReference::StartLoad(const DoneCallback& done) {
    if (path.empty()) return false;
    if (ContentLoader::IsResourcesMode() || prefab) {
        done(true);
        return true;
    }
    if (!entry) ResolveEntry();
    if (!entry) {
        // No catalogue entry is not a failure here: Continue still tries to load the path, and
        // creates nothing if that gives no prefab.
        done(true);
        return true;
    }
    return FetchEntry(done);
}

void AssetReference::ResolveEntry() {
    const std::string name = ContentLoader::GetEntryAssetName(path);
    // When the loader knows no asset name for the path, the path itself is looked up.
    entry = ContentLoader::FindEntryOfType(name.empty() ? path : name, GameObjectType());
}

bool AssetReference::FetchEntry(const DoneCallback& done) {
    if (!entry) {
        done(false);
        return false;
    }
    if (entry->get_IsLoaded()) {
        done(true);
        return true;
    }
    if (!entry->get_IsAvailable()) {
        // The true returned below means only that the download was requested. Its outcome reaches
        // the caller through done alone, which is captured by value because it outlives this call.
        entry->Download(
            [done](ContentEntry& fetched, ContentRequest& request) {
                const bool ok = request.get_Status() == ContentRequestStatus::Ok;
                // Begun before done runs, since done may go straight on to ContentLoader::Load.
                if (ok) (void)fetched.BeginLoad({});
                done(ok);
            },
            {}, 0, false);
        return true;
    }
    (void)entry->BeginLoad({});
    done(true);
    return true;
}

void AssetReference::Continue(bool ok, const InstanceCallback& instanceCallback,
                              const engine::Ref<engine::GameObject>& parent, bool parentGiven,
                              const std::any& userData) {
    if (!ok) return;
    // Tested again because an overlapping LoadAsync may have set the prefab while this one waited.
    if (!prefab) prefab = dynamic_cast<engine::GameObject*>(ContentLoader::Load(path, GameObjectType(), 1));
    if (!prefab || (parentGiven && !parent)) return;
    Instantiate(instanceCallback, parent.get(), userData);
}

void AssetReference::Instantiate(const InstanceCallback& instanceCallback, engine::GameObject* parent,
                                 const std::any& userData) {
    engine::GameObject* instance = nullptr;
    if (pool != nullptr) {
        instance = pool->Spawn(prefab.get());
    } else {
        instance = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab.get()));
        if (instance != nullptr) {
            (void)ContentUtility::PrepareRenderers(instance);
            instance->SetActive(true);
        }
    }
    if (parent != nullptr && instance != nullptr) {
        engine::Transform* transform = instance->get_transform();
        // Read before the transform is reparented and reset, then put back, so the instance keeps
        // its own offset: one at (0, 2, 0) ends at local (0, 2, 0) under the new parent.
        const engine::Vector3 localPosition = transform->get_localPosition();
        transform->SetParent(parent->get_transform());
        TransformUtils::ResetLocal(transform);
        transform->set_localPosition(localPosition);
    }
    // Also called when spawning or cloning gave nothing, so the callback must expect a null
    // instance.
    if (instanceCallback) instanceCallback(instance, userData);
}

bool AssetReference::IsAvailable() {
    if (path.empty()) return false;
    if (ContentLoader::IsResourcesMode()) return true;
    if (!entry) ResolveEntry();
    return !entry || entry->get_IsAvailable();
}

std::string AssetReference::get_Name() const { return prefab ? prefab->get_name() : std::string(); }

bool AssetReference::Exists(const std::string& path) {
    return engine::Resources::Load(path) != nullptr || ContentLoader::FindEntry(path) != nullptr;
}

engine::IEnumerator AssetReference::DelaySuccess(DoneCallback done) {
    co_yield engine::WaitForSeconds(engine::Random::Range(1.0f, 3.0f));
    if (done) done(true);
}

}  // namespace game
