/*
 * Registers the slot as a content record and fills its texture from the content loader.
 */
#include "vromi/VromiAssetSlot.h"

#include "content/ContentFieldAttributes.h"
#include "content/ContentLoader.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool VromiAssetSlot::registered = [] {
    engine::TypeRegistry::Register<VromiAssetSlot, engine::Object>("VromiAssetSlot")
        .Field("key", &VromiAssetSlot::key)
        .Field("path", &VromiAssetSlot::path);
    ContentTypeAttribute::Attach("VromiAssetSlot",
                                 ContentTypeAttribute("Vromi Asset Slot", "VROMI", "Set image tags for VromiText."));
    return true;
}();

engine::Texture2D* VromiAssetSlot::Load(const std::string& folder) {
    // The cast turns an asset of another type into null. The assignment happens either way, so a
    // failed load also clears a texture that the slot held before.
    asset = dynamic_cast<engine::Texture2D*>(ContentLoader::Load(
        ResourceName(folder), engine::TypeRegistry::Find<engine::Texture2D>(), ContentLoader::kBuiltInResources));
    return asset.get();
}

}  // namespace game
