#pragma once

#include <string_view>

#include "engine/ImageEffectBase.h"

namespace game {

// The full-screen effect of the thermal scope view: blurs the camera's picture
// through the effect shader's material.
class ThermographicBlur : public engine::ImageEffectBase {
public:
    static constexpr const char* kMenuPath = "Image Effects/Thermographic Blur";
    // the material's float the effect sets before each blit, and its value
    static constexpr std::string_view kSpreadProperty = "_BlurSpread";
    static constexpr float kSpread = 0.2f;

    void Start() override;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

private:
    static const bool registered;
};

}  // namespace game
