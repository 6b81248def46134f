/*
 * Spends one frame on each replacement shader in its list and destroys its own game object when
 * the list runs out.
 */
#include "presentation/ShaderWarmupRenderer.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool ShaderWarmupRenderer::registered = [] {
    engine::TypeRegistry::Register<ShaderWarmupRenderer, engine::MonoBehaviour>("ShaderWarmupRenderer")
        .Field("camera", &ShaderWarmupRenderer::camera)
        .Field("shaders", &ShaderWarmupRenderer::shaders);
    return true;
}();

void ShaderWarmupRenderer::Start() {
    if (camera.get() == nullptr || shaders.empty() || engine::Application::get_isEditor()) {
        // the object goes at the end of the frame: nothing renders before that
        shaders.clear();
        engine::Object::Destroy(get_gameObject());
        return;
    }
    // If this empties the list, the first Update destroys the object.
    std::erase_if(shaders, [](const engine::Ref<engine::Shader>& shader) { return shader.get() == nullptr; });
}

void ShaderWarmupRenderer::Update() {
    if (shaders.empty()) {
        engine::Object::Destroy(get_gameObject());
        return;
    }
    if (engine::Camera* view = camera.get()) view->RenderWithShader(shaders.front().get(), "");
    // The shader is dropped even if the camera has gone, so the list still runs out: three shaders
    // take three updates, and the third destroys the object.
    shaders.erase(shaders.begin());
    if (shaders.empty()) engine::Object::Destroy(get_gameObject());
}

}  // namespace game
