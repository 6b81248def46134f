#include "vromi/VromiRenderTarget.h"

#include <algorithm>

#include "engine/TypeRegistry.h"

namespace game {

const bool VromiRenderTarget::registered = [] {
    engine::TypeRegistry::Register<VromiRenderTarget, VromiWidget>("VromiRenderTarget")
        .Field("camera", &VromiRenderTarget::camera)
        .Field("textureSize", &VromiRenderTarget::textureSize)
        .Field("depthBits", &VromiRenderTarget::depthBits)
        .Field("renderedAction", &VromiRenderTarget::renderedAction);
    return true;
}();

VromiRenderTarget::~VromiRenderTarget() = default;

void VromiRenderTarget::CreateTextures() {
    ReleaseTextures();
    const engine::Vector2 size =
        textureSize.x == 0.0f && textureSize.y == 0.0f ? get_Size() : textureSize;
    // The texture needs at least one pixel each way.
    const int width = std::max(1, static_cast<int>(size.x));
    const int height = std::max(1, static_cast<int>(size.y));
    texture = std::make_unique<engine::RenderTexture>(width, height, depthBits);
    (void)texture->Create();
}

void VromiRenderTarget::ReleaseTextures() {
    if (texture == nullptr) return;
    if (texture->IsCreated()) texture->Release();
    if (engine::Camera* own = camera.get(); own != nullptr && own->get_targetTexture() == texture.get())
        own->set_targetTexture(nullptr);
    texture.reset();
}

void VromiRenderTarget::RenderCameras(const std::vector<engine::Camera*>& cameras) {
    if (texture == nullptr) return;
    for (engine::Camera* each : cameras) each->set_targetTexture(texture.get());
    for (engine::Camera* each : cameras) each->Render();
    for (engine::Camera* each : cameras) {
        each->set_targetTexture(nullptr);
        each->ResetProjectionMatrix();
        each->ResetAspect();
        each->ResetReplacementShader();
    }
    SendAction(renderedAction);
}

void VromiRenderTarget::OnDestroy() {
    ReleaseTextures();
    VromiWidget::OnDestroy();
}

}  // namespace game
