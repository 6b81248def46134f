#include "vromi/VromiAtlasFrame.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool VromiAtlasFrame::registered = [] {
    engine::TypeRegistry::Register<VromiAtlasFrame, engine::Object>("VromiAtlasFrame")
        .Field("selector", &VromiAtlasFrame::selector)
        .Field("frameObject", &VromiAtlasFrame::frameObject)
        .Field("atlasTexture", &VromiAtlasFrame::atlasTexture)
        .Field("frameWidth", &VromiAtlasFrame::frameWidth)
        .Field("frameHeight", &VromiAtlasFrame::frameHeight)
        .Field("frameX", &VromiAtlasFrame::frameX)
        .Field("frameY", &VromiAtlasFrame::frameY)
        .Field("pixelWidth", &VromiAtlasFrame::pixelWidth)
        .Field("pixelHeight", &VromiAtlasFrame::pixelHeight);
    return true;
}();

}  // namespace game
