#include "vromi/VromiAssetSlot.h"

#include "engine/Resources.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool VromiAssetSlot::registered = [] {
    engine::TypeRegistry::Register<VromiAssetSlot>("VromiAssetSlot")
        .Field("key", &VromiAssetSlot::key)
        .Field("path", &VromiAssetSlot::path);
    return true;
}();

engine::Texture2D* VromiAssetSlot::Load(const std::string& folder) {
    asset = engine::Resources::Load<engine::Texture2D>(folder + "/" + key);
    return asset.get();
}

}  // namespace game
