#pragma once

#include <memory>
#include <string>

#include "content/ContentPath.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ScriptableObject.h"
#include "vromi/VromiStateBase.h"

namespace game {

template <class T>
class ContentAsset;

// The content record of an asset-bundle state: the prefab to spawn.
class VromiStateBundleAsset : public engine::ScriptableObject {
public:
    std::string description;  // for the content's editors; the state does not read it
    engine::Ref<engine::GameObject> prefab;
    // Unloading the state then leaves unreferenced assets loaded.
    bool keepAssetsLoaded = false;

private:
    static const bool registered;
};

// Content named by a record that the content store loads (from an asset bundle
// in bundle mode), synchronously: the loader's asynchronous setting is off while
// the load starts. A second Load before Unload is ignored without calling back.
class VromiStateAssetBundleReference : public VromiStateBase {
public:
    static constexpr const char* kMenuPath = "Vromi State/State Asset Bundle Reference";
    ContentPath assetPath;

    VromiStateAssetBundleReference();
    ~VromiStateAssetBundleReference() override;

    void Load(LoadedCallback onLoaded) override;
    void Unload() override;
    [[nodiscard]] engine::GameObject* get_Instance() const { return instance.get(); }
    [[nodiscard]] engine::GameObject* get_ContentObject() const override { return instance.get(); }
    [[nodiscard]] bool get_HasHandle() const { return handle != nullptr; }

private:
    static const bool registered;
    void OnRecordLoaded(const std::shared_ptr<VromiStateBundleAsset>& record, const LoadedCallback& onLoaded);

    engine::Ref<engine::GameObject> instance;
    std::unique_ptr<ContentAsset<VromiStateBundleAsset>> handle;
};

}  // namespace game
