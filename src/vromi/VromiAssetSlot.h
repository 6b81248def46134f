#pragma once

#include <string>

#include "content/ContentPath.h"
#include "engine/Ref.h"
#include "engine/Texture2D.h"

namespace game {

// One named asset that a text's image tags show: the name it is loaded by, where
// it lies, and the asset once loaded. Image slots are records of the content
// folder VromiText::kImageFolder.
class VromiAssetSlot {
public:
    std::string key;
    ContentPath path;
    engine::Ref<engine::Texture2D> asset;

    [[nodiscard]] engine::Texture2D* get_Asset() const { return asset.get(); }
    void set_Asset(engine::Texture2D* value) { asset = value; }
    // Loads the asset from Resources at "<folder>/<key>"; null when there is none.
    engine::Texture2D* Load(const std::string& folder);

private:
    static const bool registered;
};

}  // namespace game
