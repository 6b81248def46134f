/*
 * Pushes the surface's settings into state that it shares with other objects: the shader's detail
 * limit, two global keywords and the cameras' depth texture modes. Update reapplies them through
 * ApplyShaderSettings, which covers the main camera. OnTileWillRender covers whichever camera is
 * passed to it and relies on the same softEdges flag.
 */
#include "presentation/WaterSurface.h"

#include "engine/Shader.h"
#include "engine/SystemInfo.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool WaterSurface::registered = [] {
    engine::TypeRegistry::Register<WaterSurface, engine::MonoBehaviour>("WaterSurface")
        .Field("waterMaterial", &WaterSurface::waterMaterial)
        .Field("qualityLevel", &WaterSurface::qualityLevel)
        .Field("softEdges", &WaterSurface::softEdges);
    return true;
}();

int WaterSurface::LevelOfDetailFor(int qualityLevel) {
    if (qualityLevel >= 2) return 501;
    if (qualityLevel == 1) return 301;
    return 201;
}

void WaterSurface::ApplyShaderSettings() {
    engine::Material* material = waterMaterial.get();
    if (material == nullptr) return;
    // The limit belongs to the shader, not the material, so surfaces sharing a shader get the
    // limit applied last.
    if (engine::Shader* shader = material->get_shader()) shader->set_maximumLOD(LevelOfDetailFor(qualityLevel));
    // Must run before the branch below, so an unsupported device takes the keyword-off path in
    // this same call.
    if (!engine::SystemInfo::SupportsRenderTextureFormat(engine::RenderTextureFormat::Depth)) softEdges = false;
    if (softEdges) {
        engine::Shader::EnableKeyword(kEdgeBlendOn);
        engine::Shader::DisableKeyword(kEdgeBlendOff);
        if (engine::Camera* main = engine::Camera::get_main())
            main->set_depthTextureMode(main->get_depthTextureMode() | engine::DepthTextureMode::Depth);
    } else {
        engine::Shader::EnableKeyword(kEdgeBlendOff);
        engine::Shader::DisableKeyword(kEdgeBlendOn);
    }
}

void WaterSurface::OnTileWillRender(engine::Transform* tile, engine::Camera* camera) {
    (void)tile;
    if (camera != nullptr && softEdges)
        camera->set_depthTextureMode(camera->get_depthTextureMode() | engine::DepthTextureMode::Depth);
}

void WaterSurface::Update() {
    if (waterMaterial.get() != nullptr) ApplyShaderSettings();
}

}  // namespace game
