/*
 * Blurs the camera picture by drawing it through the base class's material, and switches itself
 * off at Start on systems without render textures.
 */
#include "presentation/ThermographicBlur.h"

#include "engine/Graphics.h"
#include "engine/SystemInfo.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool ThermographicBlur::registered = [] {
    engine::TypeRegistry::Register<ThermographicBlur, engine::ImageEffectBase>("ThermographicBlur");
    return true;
}();

void ThermographicBlur::Start() {
    if (!engine::SystemInfo::get_supportsRenderTextures()) {
        set_enabled(false);
        return;
    }
    engine::ImageEffectBase::Start();
}

void ThermographicBlur::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
    engine::Material* material = get_material();
    if (material == nullptr) return;
    // Set before the blit, since the draw uses the value the material holds at that moment.
    material->SetFloat(kSpreadProperty, kSpread);
    engine::Graphics::Blit(source, destination, material);
}

}  // namespace game
