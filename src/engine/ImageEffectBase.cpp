/*
 * Gives camera effects a material built from their shader when first asked for, and blits the
 * picture through it. Start disables the component when the device or shader cannot support the
 * effect.
 */
#include "engine/ImageEffectBase.h"

#include "engine/Graphics.h"
#include "engine/SystemInfo.h"
#include "engine/TypeRegistry.h"

namespace engine {

// The initializer belongs to a static member, so it may name the private shader field.
const bool ImageEffectBase::registered = [] {
    TypeRegistry::Register<ImageEffectBase, MonoBehaviour>("engine.ImageEffectBase")
        .Field("shader", &ImageEffectBase::shader);
    return true;
}();

ImageEffectBase::ImageEffectBase() = default;
ImageEffectBase::~ImageEffectBase() = default;

Material* ImageEffectBase::get_material() {
    // An existing material is returned as it is, even after set_shader; only once OnDisable has
    // dropped it is another built from the current shader.
    if (material == nullptr && shader.get() != nullptr) material = std::make_unique<Material>(shader.get());
    return material.get();
}

void ImageEffectBase::Start() {
    if (!SystemInfo::get_supportsImageEffects()) {
        set_enabled(false);
        return;
    }
    const Shader* effectShader = shader.get();
    if (effectShader == nullptr || !effectShader->get_isSupported()) set_enabled(false);
}

void ImageEffectBase::OnDisable() { material.reset(); }

void ImageEffectBase::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    Graphics::Blit(source, destination, get_material());
}

}  // namespace engine
