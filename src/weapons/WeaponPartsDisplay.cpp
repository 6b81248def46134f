/*
 * Hangs three named parts on a gun model's mounts and holds the content entries behind them until
 * destruction. Start fills the mounts from the model and then calls LoadPart for each slot;
 * OnDestroy gives back the uses that LoadPart took.
 */
#include "weapons/WeaponPartsDisplay.h"

#include "content/ContentEntry.h"
#include "content/ContentLoader.h"
#include "core/TransformUtils.h"
#include "engine/LayerMask.h"
#include "engine/TypeRegistry.h"
#include "services/SceneObjectUtils.h"
#include "weapons/WeaponContentTracker.h"

namespace game {

const bool WeaponPartsDisplay::registered = [] {
    engine::TypeRegistry::Register<WeaponPartsDisplay, engine::MonoBehaviour>("WeaponPartsDisplay")
        .Field("magazinePart", &WeaponPartsDisplay::magazinePart)
        .Field("scopePart", &WeaponPartsDisplay::scopePart)
        .Field("muzzlePart", &WeaponPartsDisplay::muzzlePart)
        .Field("layerName", &WeaponPartsDisplay::layerName)
        .Field("model", &WeaponPartsDisplay::model);
    return true;
}();

void WeaponPartsDisplay::Start() {
    // Without a model there are no mounts to hang parts on, so no part is loaded and no entry is
    // held.
    if (model.get() == nullptr) return;
    // Must come before the LoadPart calls, which look their parent object up in mounts.
    mounts.Fill(model.get());
    LoadPart(7, magazinePart);
    LoadPart(4, scopePart);
    LoadPart(2, muzzlePart);
}

void WeaponPartsDisplay::LoadPart(int slot, const std::string& key) {
    const std::string name = WeaponContentTracker::ResolveAssetName(slot, key);
    if (name.empty()) return;
    // Only the asset-bundle mode has catalogue entries to hold on to.
    if (ContentLoader::get_LoadingMode() == ContentLoader::kAssetBundles)
        if (std::shared_ptr<ContentEntry> entry = ContentLoader::FindEntry(name)) {
            // Stored together with AddUse, so OnDestroy releases once per use taken. This holds
            // when the prefab then fails to load, and when the same part is loaded twice, which
            // lists its entry twice.
            entries.push_back(entry);
            entry->AddUse();
            (void)entry->BeginLoad({});
        }
    auto* prefab = dynamic_cast<engine::GameObject*>(ContentLoader::Load(name, nullptr, 1));
    if (prefab == nullptr) return;
    auto* copy = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
    if (copy == nullptr) return;
    // An unknown layer name leaves the copy on the prefab's layers.
    if (const int layer = engine::LayerMask::NameToLayer(layerName); layer >= 0)
        SceneObjectUtils::SetLayerRecursively(copy, layer);
    TransformUtils::SetParent(mounts.GetObject(WeaponSlotObjects::MountIndexOfSlot(slot)), copy, true);
}

void WeaponPartsDisplay::OnDestroy() {
    for (const std::shared_ptr<ContentEntry>& entry : entries) (void)entry->Release(false);
    // Drops the shared pointers too, so a use already released cannot be released again from this
    // list.
    entries.clear();
}

}  // namespace game
