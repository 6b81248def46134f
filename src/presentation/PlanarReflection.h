#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/Color.h"
#include "engine/LayerMask.h"
#include "engine/Material.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/RenderTexture.h"
#include "engine/Transform.h"
#include "presentation/WaterRenderMode.h"

namespace game {

class WaterSurface;

// The mirror image of a tiled water surface: when a camera is about to draw a
// tile, the scene is rendered once per camera and frame, mirrored in the plane
// through the root object with the root's up direction, into a half-size
// texture bound to the shared water material. One reflection camera and one
// texture, made for the first viewing camera (and its size), serve every
// camera; they live until the scene goes.
class PlanarReflection : public engine::MonoBehaviour {
public:
    static constexpr bool executeInEditMode = true;
    // Between the root object's name and the viewing camera's in the reflection camera's name.
    static constexpr const char* kCameraNameSeparator = " reflection for ";

    void OnTileWillRender(engine::Transform* tile, engine::Camera* camera);
    void RenderForCamera(engine::Camera* camera);
    engine::Camera* FindOrCreateMirrorCamera(engine::Camera* camera);
    void ApplyBaseCameraSettings(engine::Camera* camera, engine::LayerMask mask) const;
    // Half the camera's pixel size, with a depth buffer; owned by this component.
    engine::RenderTexture* CreateMirrorTexture(engine::Camera* camera);
    void RenderMirror(engine::Camera* camera, engine::Camera* mirror);
    static void ResetCameraSettings(engine::Camera* camera);
    // The mask without the water layer's bit (bit 31 when no layer has that name).
    [[nodiscard]] static int WithoutWaterLayer(engine::LayerMask mask);

    [[nodiscard]] engine::Camera* get_MirrorCamera() const { return mirrorCamera.get(); }
    void set_MirroredLayers(engine::LayerMask value) { mirroredLayers = value; }
    void set_UseSkyboxClear(bool value) { useSkyboxClear = value; }
    void set_BackdropColor(const engine::Color& value) { backdropColor = value; }
    void set_TextureProperty(std::string value) { textureProperty = std::move(value); }
    void set_PlaneOffset(float value) { planeOffset = value; }

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static const bool registered;

    int mirroredLayers = 0;
    bool useSkyboxClear = false;
    engine::Color backdropColor = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    std::string textureProperty = WaterRenderMode::kReflectionTexture;
    float planeOffset = 0.07f;

    engine::Ref<engine::Camera> mirrorCamera;
    engine::Ref<engine::Material> waterMaterial;
    // The cameras rendered for in this frame, by instance id.
    std::map<int, bool> renderedThisFrame;
    bool renderedMapMade = false;
    std::unique_ptr<engine::RenderTexture> mirrorTexture;
};

// One tile of a planar-reflecting water surface: reports the cameras about to
// draw it to the reflection and the water surface of its parent.
class PlanarReflectionTile : public engine::MonoBehaviour {
public:
    static constexpr bool executeInEditMode = true;
    void FindOwners();
    // The render step calls it with Camera::get_current set, once per camera drawing the tile.
    void OnWillRenderObject() override;

    void Start() override { FindOwners(); }

private:
    static const bool registered;

    engine::Ref<PlanarReflection> mirror;
    engine::Ref<WaterSurface> waterSurface;
};

}  // namespace game
