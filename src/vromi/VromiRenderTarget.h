#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Ref.h"
#include "engine/RenderTexture.h"
#include "engine/Vector2.h"
#include "vromi/VromiWidget.h"

namespace game {

// A widget that shows what cameras see: it owns a render texture of its size
// (or of its own size setting) and renders cameras into it on demand, then
// sends its rendered action.
class VromiRenderTarget : public VromiWidget {
public:
    engine::Ref<engine::Camera> camera;
    // (0, 0): the widget's size.
    engine::Vector2 textureSize{0.0f, 0.0f};
    int depthBits = 24;
    // Sent, from this widget's object, after every render.
    std::string renderedAction;

    ~VromiRenderTarget() override;

    [[nodiscard]] engine::RenderTexture* get_RenderTexture() const { return texture.get(); }
    // A new texture of the texture size (the widget's when unset), created on the device.
    void CreateTextures();
    void ReleaseTextures();
    // With a texture: every camera renders into it in order, then each is reset
    // (no target texture, its own projection, aspect and no replacement shader)
    // and the rendered action is sent. Nothing without a texture.
    void RenderCameras(const std::vector<engine::Camera*>& cameras);

    void OnDestroy() override;

private:
    static const bool registered;

    std::unique_ptr<engine::RenderTexture> texture;
};

}  // namespace game
