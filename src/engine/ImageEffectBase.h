#pragma once

#include <memory>

#include "engine/ImageEffect.h"
#include "engine/Material.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Shader.h"

namespace engine {

// The base of full-screen effects on a camera: it holds the effect's shader and
// makes the material that draws with it on first use. At start it switches
// itself off on a device without image effects or without a usable shader;
// disabling it destroys the material (the next use makes a new one). Its own
// effect draws the picture through the material unchanged; effects override it.
// Registered "engine.ImageEffectBase", field: shader.
class ImageEffectBase : public MonoBehaviour, public ImageEffect {
public:
    ImageEffectBase();
    ~ImageEffectBase() override;

    [[nodiscard]] Shader* get_shader() const { return shader.get(); }
    void set_shader(Shader* value) { shader = value; }
    // The effect's material, null while it has none.
    [[nodiscard]] Material* get_material();
    [[nodiscard]] bool HasMaterial() const { return material != nullptr; }

    void Start() override;
    void OnDisable() override;
    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override;

private:
    static const bool registered;

    Ref<Shader> shader;
    std::unique_ptr<Material> material;
};

}  // namespace engine
