/*
 * Spawns a state's content from a record fetched through the content store, and removes it again.
 * Load creates the handle and starts the request, OnRecordLoaded instantiates the record's prefab,
 * adopts it and reports it, and Unload undoes both. The handle marks a load as started: while it
 * is set Load does nothing, and while it is null Unload does nothing.
 */
#include "vromi/VromiStateAssetBundleReference.h"

#include "content/AssetBundleLoader.h"
#include "content/ContentAsset.h"
#include "content/ContentFieldAttributes.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool VromiStateBundleAsset::registered = [] {
    engine::TypeRegistry::Register<VromiStateBundleAsset, engine::ScriptableObject>("VromiStateBundleAsset")
        .Field("description", &VromiStateBundleAsset::description)
        .Field("prefab", &VromiStateBundleAsset::prefab)
        // Taken from the asset bundles, in the load group a content asset asks for by default.
        .With<InspectorFieldAttribute>(InspectorFieldAttribute())
        .Field("keepAssetsLoaded", &VromiStateBundleAsset::keepAssetsLoaded);
    return true;
}();

const bool VromiStateAssetBundleReference::registered = [] {
    engine::TypeRegistry::Register<VromiStateAssetBundleReference, VromiStateBase>("VromiStateAssetBundleReference")
        .Field("assetPath", &VromiStateAssetBundleReference::assetPath);
    return true;
}();

// The header only declares ContentAsset, so constructor and destructor are defined here, where the
// unique_ptr sees the complete type it has to delete.
VromiStateAssetBundleReference::VromiStateAssetBundleReference() = default;

VromiStateAssetBundleReference::~VromiStateAssetBundleReference() = default;

void VromiStateAssetBundleReference::Load(LoadedCallback onLoaded) {
    if (handle != nullptr) return;
    // The setting belongs to the loader and not to this state, so the value found here is put back
    // on the failure path as well as after the request.
    const bool async = AssetBundleLoader::get_UseAsyncLoading();
    AssetBundleLoader::set_UseAsyncLoading(false);
    try {
        // If this throws, handle stays null, so a later Load can try again and Unload has nothing
        // to do.
        handle = std::make_unique<ContentAsset<VromiStateBundleAsset>>(assetPath.ToString());
    } catch (const engine::NullReferenceException& failure) {
        AssetBundleLoader::set_UseAsyncLoading(async);
        // Without a store the state is entered without content rather than never.
        engine::Debug::LogError("State '" + GetObjectName() + "' cannot load '" + assetPath.ToString() +
                                    "': " + failure.what(),
                                this);
        if (onLoaded) onLoaded(nullptr);
        return;
    }
    // The callback holds a Ref instead of a bare pointer, so it does nothing once this component
    // is gone.
    engine::Ref<VromiStateAssetBundleReference> self(this);
    handle->Request(7, false, [self, onLoaded](const std::shared_ptr<VromiStateBundleAsset>& record) {
        if (VromiStateAssetBundleReference* live = self.get()) live->OnRecordLoaded(record, onLoaded);
    });
    AssetBundleLoader::set_UseAsyncLoading(async);
}

// A missing record, a record without a prefab and a copy that is not a game object all end in a
// null instance. The callback still runs then, so the machine can enter the state.
void VromiStateAssetBundleReference::OnRecordLoaded(const std::shared_ptr<VromiStateBundleAsset>& record,
                                                    const LoadedCallback& onLoaded) {
    engine::GameObject* spawned = nullptr;
    if (record != nullptr && record->prefab != nullptr)
        spawned = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(record->prefab.get()));
    instance = Adopt(spawned);
    if (onLoaded) onLoaded(instance.get());
}

void VromiStateAssetBundleReference::Unload() {
    if (handle == nullptr) return;
    if (engine::GameObject* live = instance.get()) {
        engine::Object::DestroyImmediate(live);
        instance = nullptr;
        sequencer.Clear();
        // The record has to be read before the handle is reset below. A missing record counts as
        // not keeping the assets.
        const std::shared_ptr<VromiStateBundleAsset> record = handle->get_Record();
        if (record == nullptr || !record->keepAssetsLoaded) (void)engine::Resources::UnloadUnusedAssets();
    }
    handle->Dispose();
    handle.reset();
}

}  // namespace game
