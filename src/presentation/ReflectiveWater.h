#pragma once

#include <memory>
#include <unordered_map>

#include "engine/Camera.h"
#include "engine/LayerMask.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/RenderTexture.h"
#include "engine/Vector4.h"

namespace engine {
class Material;
}

namespace game {

// Water that mirrors and refracts the scene: whenever a camera is about to
// draw the water's renderer, the scene is rendered for that camera, mirrored
// in the surface into a reflection texture and, where the material allows,
// clipped to what lies below it into a refraction texture; both are bound to
// the material and the matching keyword is switched on. Each viewing camera
// has its own extra cameras; the two textures are shared. A flag per class
// keeps the extra cameras' renders from drawing water again. Every frame the
// material's waves scroll.
class ReflectiveWater : public engine::MonoBehaviour {
public:
    static constexpr bool executeInEditMode = true;
    // the material tag naming what the water shader can do, and its values
    static constexpr const char* kModeTag = "WaterMode";
    static constexpr const char* kReflectiveTagValue = "Reflective";
    static constexpr const char* kRefractiveTagValue = "Refractive";
    // wave properties of the material
    static constexpr const char* kWaveSpeed = "WaveSpeed";
    static constexpr const char* kWaveScale = "_WaveScale";
    static constexpr const char* kWaveOffset = "_WaveOffset";
    static constexpr const char* kWaveScale4 = "_WaveScale4";
    static constexpr const char* kWaveMatrix = "_WaveMatrix";
    static constexpr const char* kWaveMatrix2 = "_WaveMatrix2";
    // names of what it makes: prefix + own instance id (+ separator + the viewing camera's)
    static constexpr const char* kReflectionCameraPrefix = "Water reflection camera ";
    static constexpr const char* kRefractionCameraPrefix = "Water refraction camera ";
    static constexpr const char* kInstanceSeparator = " for ";
    // The component each extra camera object also gets, by its registered name.
    static constexpr const char* kExtraCameraComponent = "engine.FlareLayer";
    static constexpr const char* kReflectionTexturePrefix = "Water reflection ";
    static constexpr const char* kRefractionTexturePrefix = "Water refraction ";

    // The render step calls it with Camera::get_current set.
    void OnWillRenderObject() override;
    [[nodiscard]] int GetEffectiveMode() const;
    [[nodiscard]] int DetectSupportedMode() const;
    void EnsureWaterObjects(engine::Camera* camera, engine::Camera*& reflection, engine::Camera*& refraction);
    static void CopyCameraSettings(engine::Camera* source, engine::Camera* destination);

    // settings
    void set_RequestedMode(int value) { requestedMode = value; }
    void set_LimitPixelLights(bool value) { limitPixelLights = value; }
    void set_TextureSize(int value) { textureSize = value; }
    void set_PlaneOffset(float value) { planeOffset = value; }
    void set_MirrorLayers(engine::LayerMask value) { mirrorLayers = value; }
    void set_UnderwaterLayers(engine::LayerMask value) { underwaterLayers = value; }

    // what it made
    [[nodiscard]] engine::RenderTexture* get_MirrorTexture() const { return mirrorTexture.get(); }
    [[nodiscard]] engine::RenderTexture* get_UnderwaterTexture() const { return underwaterTexture.get(); }
    [[nodiscard]] engine::Camera* GetMirrorCamera(const engine::Camera& camera) const;
    [[nodiscard]] engine::Camera* GetUnderwaterCamera(const engine::Camera& camera) const;

    void Update() override;
    void OnDisable() override;

protected:
    // The wave speed and the four wave scales of this frame; false when there is no material.
    virtual bool ReadWaves(engine::Material& material, engine::Vector4& speed, engine::Vector4& scale4);
    // The re-entry flag of the class.
    [[nodiscard]] virtual bool& RenderingNow();

private:
    static const bool registered;
    using CameraTable = std::unordered_map<int, engine::Ref<engine::Camera>>;

    [[nodiscard]] engine::Material* SharedMaterial() const;
    engine::Camera* CameraFor(CameraTable& table, const char* prefix, engine::Camera& camera);
    void EnsureTexture(std::unique_ptr<engine::RenderTexture>& texture, int& madeSize, const char* prefix);
    void RenderReflection(engine::Camera& camera, engine::Camera& reflection, const engine::Vector3& point,
                          const engine::Vector3& normal);
    void RenderRefraction(engine::Camera& camera, engine::Camera& refraction, const engine::Vector3& point,
                          const engine::Vector3& normal);

    int requestedMode = 2;
    bool limitPixelLights = true;
    int textureSize = 256;
    float planeOffset = 0.07f;
    int mirrorLayers = -1;
    int underwaterLayers = -1;

    CameraTable mirrorCameras;
    CameraTable underwaterCameras;
    std::unique_ptr<engine::RenderTexture> mirrorTexture;
    std::unique_ptr<engine::RenderTexture> underwaterTexture;
    int supportedMode = 2;
    int mirrorTextureSize = 0;
    int underwaterTextureSize = 0;
};

// ReflectiveWater whose wave speed and scale are read once, on the first frame
// with a material, and kept (later edits of the material do not change the
// scroll); a missing scale reads 1 and a missing speed (1, 1, 1, 1).
class ReflectiveWaterCached : public ReflectiveWater {
protected:
    bool ReadWaves(engine::Material& material, engine::Vector4& speed, engine::Vector4& scale4) override;
    [[nodiscard]] bool& RenderingNow() override;

private:
    static const bool registered;

    bool waveParamsRead = false;
    engine::Vector4 waveSpeed;
    engine::Vector4 waveScale4;
};

}  // namespace game
