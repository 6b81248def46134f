#pragma once

#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/Color.h"
#include "engine/Matrix4x4.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/RenderTexture.h"
#include "engine/Transform.h"

namespace game {

class ShadowFitter;

// Casts projected shadows of the fitter's casters from the directional light
// it sits on: a hidden orthographic camera, aimed each frame by the shadow
// fitter on the same object, draws the casters with a replacement shader into
// a square texture, and the texture, the world-to-shadow-texture matrix, the
// shadow colour and a depth bias are published as shader globals for the
// level's receiver shaders. Keywords tell them the texture kind and the fit.
class ShadowProjector : public engine::MonoBehaviour {
public:
    // Replacement shaders, the replacement tag and the published globals.
    static constexpr const char* kColorShaderName = "Hidden/ShadowCasterColor";
    static constexpr const char* kDepthShaderName = "Hidden/ShadowCasterDepth";
    static constexpr const char* kDepthFallbackShaderName = "Hidden/ShadowCasterDepthFallback";
    static constexpr const char* kReplacementTag = "ShadowCaster";
    static constexpr const char* kBiasGlobal = "_ShadowBias";
    static constexpr const char* kColorGlobal = "_ShadowColor";
    static constexpr const char* kTextureGlobal = "_ShadowTexture";
    static constexpr const char* kMatrixGlobal = "_ShadowMatrix";
    // Index = fit mode.
    static constexpr const char* kFitKeywords[2] = {"SHADOW_FIT_VIEW", "SHADOW_FIT_BOUNDS"};
    // 0 no texture, 1 colour texture, 2 colour fallback of the depth mode, 3 depth texture.
    static constexpr const char* kFormatKeywords[4] = {"SHADOW_TEXTURE_NONE", "SHADOW_TEXTURE_COLOR",
                                                       "SHADOW_TEXTURE_DEPTH_FALLBACK", "SHADOW_TEXTURE_DEPTH"};

    // settings; each setter applies at once
    [[nodiscard]] int get_TextureMode() const { return textureMode; }
    void SetTextureMode(int value);
    [[nodiscard]] int get_FitMode() const { return fitMode; }
    void SetFitMode(int value);
    [[nodiscard]] int get_TextureSize() const { return textureSize; }
    void SetTextureSize(int value);
    [[nodiscard]] const engine::Color& get_ShadowColor() const { return shadowColor; }
    void SetShadowColor(const engine::Color& value);
    [[nodiscard]] float get_Strength() const { return strength; }
    void SetStrength(float value);
    [[nodiscard]] float get_Bias() const { return bias; }
    void SetBias(float value);
    [[nodiscard]] int get_CasterLayers() const { return casterLayers; }
    void SetCasterLayers(int value);
    [[nodiscard]] float get_CameraDepth() const { return cameraDepth; }
    void SetCameraDepth(float value);
    [[nodiscard]] engine::Camera* get_ViewCamera() const { return viewCamera.get(); }
    // The camera whose view the shadow map follows; null: the main camera.
    void SetViewCamera(engine::Camera* value);
    // Hands the camera to the level's projector (the view-effects manager's), when there is one.
    static void SetLevelViewCamera(engine::Camera* camera);
    void ApplyAllSettings();

    [[nodiscard]] engine::RenderTexture* get_ShadowTexture() const { return texture.get(); }
    [[nodiscard]] engine::Camera* get_ProjectorCamera() const { return projectorCamera.get(); }
    [[nodiscard]] bool get_IsActive() const { return active; }
    // The shadow colour global: colour times strength, alpha 1 - strength.
    void PublishShadowColor() const;

    [[nodiscard]] static std::string GetReplacementShaderName(int textureMode);
    // Null when the texture cannot be created (the format keyword is then 0).
    [[nodiscard]] static engine::RenderTexture* CreateShadowTexture(int textureMode, int size, const std::string& name);
    // The matrix that maps clip space (-1..1) onto texture space (0..1), from the device's projection convention.
    [[nodiscard]] static const engine::Matrix4x4& get_TextureBiasMatrix() { return textureBias; }

    void Start() override;
    void LateUpdate() override;
    void OnEnable() override { active = true; }
    void OnDisable() override { active = false; }
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    static const bool registered;
    static void EnableOneKeyword(const char* const* keywords, int count, int index);
    static void SetFormatKeyword(int index);
    void AttachFitter();
    void ReleaseTexture();
    void EnsureTexture();
    [[nodiscard]] std::string OwnName(const char* part) const;

    // settings
    int textureMode = 1;
    int fitMode = 1;
    int textureSize = 512;
    engine::Color shadowColor{0.0f, 0.0f, 0.0f, 1.0f};
    float strength = 1.0f;
    float bias = 0.01f;
    int casterLayers = -1;
    float cameraDepth = -10.0f;
    engine::Ref<engine::Camera> viewCamera;

    // run-time state
    int appliedTextureMode = -1;
    int appliedFitMode = -1;
    int appliedTextureSize = -1;
    engine::Ref<ShadowFitter> fitter;
    engine::Ref<engine::Transform> projectorTransform;
    engine::Ref<engine::Camera> projectorCamera;
    std::unique_ptr<engine::RenderTexture> texture;
    bool active = false;
    bool textureCreated = false;
    bool hasViewCamera = false;

    static inline bool textureBiasMade = false;
    static inline engine::Matrix4x4 textureBias = engine::Matrix4x4::identity;
};

}  // namespace game
