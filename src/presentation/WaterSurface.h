#pragma once

#include "engine/Camera.h"
#include "engine/Material.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace game {

// The shared material of a tiled water surface and the global shader state it
// depends on: the shader's level of detail by quality, and the edge-blending
// variant that reads the camera's depth texture. Applied every frame while the
// material exists, so setting changes show at once. Its tiles report the
// cameras about to draw them, which then render a depth texture.
class WaterSurface : public engine::MonoBehaviour {
public:
    static constexpr bool executeInEditMode = true;
    // global keywords of the edge-blending variants
    static constexpr const char* kEdgeBlendOn = "WATER_EDGE_BLEND_ON";
    static constexpr const char* kEdgeBlendOff = "WATER_EDGE_BLEND_OFF";

    void ApplyShaderSettings();
    // With soft edges on, the camera renders a depth texture too. The tile is not used.
    void OnTileWillRender(engine::Transform* tile, engine::Camera* camera);

    // 501 for quality 2 or more, 301 for 1, 201 for 0 or less.
    [[nodiscard]] static int LevelOfDetailFor(int qualityLevel);

    [[nodiscard]] engine::Material* get_WaterMaterial() const { return waterMaterial.get(); }
    void set_WaterMaterial(engine::Material* value) { waterMaterial = value; }
    [[nodiscard]] int get_QualityLevel() const { return qualityLevel; }
    void set_QualityLevel(int value) { qualityLevel = value; }
    [[nodiscard]] bool get_SoftEdges() const { return softEdges; }
    void set_SoftEdges(bool value) { softEdges = value; }

    void Update() override;

private:
    static const bool registered;

    engine::Ref<engine::Material> waterMaterial;
    int qualityLevel = 2;
    // Forced off for good on a device without depth render textures.
    bool softEdges = true;
};

}  // namespace game
