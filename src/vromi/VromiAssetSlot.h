#pragma once

#include <string>

#include "content/ContentPath.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Texture2D.h"

namespace game {

// One named asset that a text's image tags show: the name it is loaded by, where
// it lies, and the asset once loaded. Image slots are content records of the
// folder VromiText::kImageFolder.
class VromiAssetSlot : public engine::Object {
public:
    std::string key;
    ContentPath path;
    engine::Ref<engine::Texture2D> asset;

    [[nodiscard]] engine::Texture2D* get_Asset() const { return asset.get(); }
    void set_Asset(engine::Texture2D* value) { asset = value; }
    // The resource name of the slot's asset in a folder: "<folder>/<key>".
    [[nodiscard]] std::string ResourceName(const std::string& folder) const { return folder + "/" + key; }
    // Loads the asset at ResourceName(folder) through the content loader (the
    // catalogue in bundle mode, the built-in resources otherwise); null when
    // there is none or it is not a texture.
    engine::Texture2D* Load(const std::string& folder);

private:
    static const bool registered;
};

}  // namespace game
