/*
 * Turns a folder and name into pooled instances of a prefab. Refresh builds the path,
 * RequestInstance makes sure the content behind it is ready, and CompleteRequest loads the prefab
 * if needed, spawns an instance and calls back. The loaded prefab and the found catalogue entry
 * are kept for later requests and survive a later Refresh, so settle folder and name before the
 * first request.
 */
#include "gamedata/PooledPrefabDefinition.h"

#include "app/DataMemberCategoryAttribute.h"
#include "content/ContentEntry.h"
#include "content/ContentLoader.h"
#include "content/ContentRequest.h"
#include "core/TextCase.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "services/ObjectPool.h"

namespace game {

const bool PooledPrefabDefinition::registered = [] {
    using P = PooledPrefabDefinition;
    engine::TypeRegistry::Register<P, engine::ScriptableObject>("PooledPrefabDefinition")
        .Field("name", &P::name)
        .With<DataMemberCategory1Attribute>()
        .Field("folder", &P::folder)
        .With<DataMemberCategory1Attribute>()
        .Field("displayValue", &P::displayValue)
        .With<DataMemberCategory1Attribute>()
        .Field("displaySwitch", &P::displaySwitch)
        .With<DataMemberCategory1Attribute>();
    return true;
}();

// The setters for name and folder leave the path and switches alone until this runs. Folders "ui"
// and "ui/" with name "Popup1" both give "ui/Popup1".
void PooledPrefabDefinition::Refresh() {
    if (folder.empty() || name.empty())
        path = folder + name;
    else
        path = folder.back() == '/' ? folder + name : folder + "/" + name;
    // The search is case-sensitive and the switches are independent: "PopupOverlay" sets both,
    // "popup" neither.
    firstNameSwitch = name.find(kFirstNameLiteral) != std::string::npos;
    secondNameSwitch = name.find(kSecondNameLiteral) != std::string::npos;
}

bool PooledPrefabDefinition::RequestInstance(const ReadyCallback& ready, engine::GameObject* parent,
                                             std::any userData) {
    // A download can outlast the parent. The reference then reads as null, and the instance is
    // handed over without a parent instead of through a dangling pointer.
    const engine::Ref<engine::GameObject> parentRef(parent);
    // Once the prefab is held, the path and catalogue checks are skipped and the callback runs
    // before this method returns.
    if (prefab.get() == nullptr) {
        if (path.empty()) return false;
        // A null entry, from resources mode or a failed lookup, goes straight on to loading by
        // path.
        const std::shared_ptr<ContentEntry> entry =
            ContentLoader::IsResourcesMode() ? nullptr : ResolveEntry();
        if (entry != nullptr && !entry->get_IsLoaded()) {
            if (entry->get_IsDownloading()) {
                entry->AddUse();
            } else if (entry->get_IsAvailable()) {
                // A load that fails ends the request as a failed download does: no answer.
                if (!entry->Prepare(true)) return true;
            } else {
                // Records live for the whole process, so the download may call back into this one.
                entry->Download(
                    [this, ready, parentRef, userData](ContentEntry& done, ContentRequest& request) {
                        if (request.get_Status() != ContentRequestStatus::Ok) return;
                        (void)done.Prepare(true);
                        CompleteRequest(ready, parentRef, userData);
                    },
                    {}, 0, false);
                return true;
            }
        }
    }
    CompleteRequest(ready, parentRef, userData);
    return true;
}

void PooledPrefabDefinition::CompleteRequest(const ReadyCallback& ready, const engine::Ref<engine::GameObject>& parent,
                                             const std::any& userData) {
    // Checked again because another request may have loaded the prefab while this one waited. The
    // cast gives null if the asset is missing or is no game object, and the next request then
    // tries again.
    if (prefab.get() == nullptr)
        prefab = dynamic_cast<engine::GameObject*>(ContentLoader::Load(
            path, &engine::TypeRegistry::Get<engine::GameObject>(), ContentLoader::kBuiltInResources));
    engine::GameObject* instance = nullptr;
    if (const engine::GameObject* source = prefab.get()) {
        instance = ObjectPool::get_Instance().Spawn(source);
        if (instance != nullptr && parent.get() != nullptr) {
            engine::Transform* transform = instance->get_transform();
            // Read before the parent changes and written back last, so the instance keeps the
            // local position it had when it left the pool.
            const engine::Vector3 localPosition = transform->get_localPosition();
            transform->SetParent(parent.get()->get_transform(), false);
            transform->set_localRotation(engine::Quaternion::identity);
            transform->set_localScale(engine::Vector3::one);
            transform->set_localPosition(localPosition);
        }
    }
    if (ready) ready(instance, userData);
}

// Only a found entry is kept; after a miss, the next call searches again. The member is mutable so
// that the const IsAvailable can fill it too.
std::shared_ptr<ContentEntry> PooledPrefabDefinition::ResolveEntry() const {
    if (contentEntry == nullptr) {
        std::string assetName = ContentLoader::GetEntryAssetName(path);
        // Without an asset name from the loader, the path itself serves as the lookup name.
        if (assetName.empty()) assetName = path;
        contentEntry = ContentLoader::FindEntryOfType(assetName, &engine::TypeRegistry::Get<engine::GameObject>());
    }
    return contentEntry;
}

void PooledPrefabDefinition::Despawn(engine::GameObject* instance) {
    if (instance == nullptr) return;
    // Detached before the release, so the pooled object no longer hangs under a parent that may be
    // destroyed.
    instance->get_transform()->SetParent(nullptr, true);
    ObjectPool::get_Instance().Release(instance);
}

bool PooledPrefabDefinition::IsAvailable() const {
    if (path.empty()) return false;
    if (ContentLoader::IsResourcesMode()) return true;
    const std::shared_ptr<ContentEntry> entry = ResolveEntry();
    return entry == nullptr || ContentLoader::IsEntryAvailable(entry);
}

// A positive result for null places any real definition after it.
std::int32_t PooledPrefabDefinition::CompareTo(const PooledPrefabDefinition* other) const {
    if (other == nullptr) return 1;
    // Names sort as people read them, not by byte value: "apple" before "Bee".
    return TextCase::CompareAsRead(name, other->name);
}

std::int32_t PooledPrefabDefinition::Compare(const PooledPrefabDefinition* a, const PooledPrefabDefinition* b) {
    if (a == nullptr || b == nullptr) return 1;
    return a->CompareTo(b);
}

}  // namespace game
