#pragma once

#include <memory>
#include <vector>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/LayerMask.h"
#include "engine/Material.h"
#include "engine/MonoBehaviour.h"
#include "engine/Projector.h"
#include "engine/Ref.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/Texture.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"

namespace game {

// A projected shadow of one character's own shape: a hidden orthographic
// camera draws the caster renderers (the own object's and its descendants' on
// the caster layers) white-cleared into a small texture, and a projector casts
// that texture along the same direction onto the receiving layers. Each frame
// (after the casters have moved) both are centred on and sized to the casters'
// combined bounds, and the strength is published as a global shader colour.
// The caster list is built once, at start.
class CharacterShadow : public engine::MonoBehaviour {
public:
    static constexpr const char* kMenuPath = "KZV/Shadows/Character Shadow";
    static constexpr bool executeInEditMode = true;
    // the global colour every character shadow reads its darkness from
    static constexpr const char* kStrengthColor = "_CharacterShadowStrength";
    // the projector material's textures
    static constexpr const char* kShadowTextureProperty = "_ShadowTex";
    static constexpr const char* kFalloffTextureProperty = "_FalloffTex";
    static constexpr const char* kCameraSuffix = " shadow camera";
    static constexpr const char* kTextureSuffix = " shadow texture";
    static const char* const kCasterShaderSource;
    static const char* const kProjectorShaderSource;
    static const char* const kFalloffProjectorShaderSource;

    void SetShadowEnabled(bool on);
    void RefreshCasters();
    // Whether a caster still exists; the centre and half-size of their combined bounds.
    bool ComputeCasterBounds(engine::Vector3& center, engine::Vector3& extents) const;

    // settings
    void set_LightSource(engine::Component* value) { lightSource = value; }
    void set_CasterLayers(engine::LayerMask value) { casterLayers = value; }
    void set_ReceiverLayers(engine::LayerMask value) { receiverLayers = value; }
    [[nodiscard]] int get_ReceiverLayers() const { return receiverLayers; }
    void set_ProjectionDistance(float value) { projectionDistance = value; }
    [[nodiscard]] float get_ShadowStrength() const { return shadowStrength; }
    void set_ShadowStrength(float value) { shadowStrength = value; }
    void set_TextureSize(int value) { textureSize = value; }
    void set_FalloffTexture(engine::Texture* value) { falloffTexture = value; }
    void set_CasterShader(engine::Shader* value) { casterShader = value; }

    // what it made
    [[nodiscard]] engine::Camera* get_ShadowCamera() const { return shadowCamera.get(); }
    [[nodiscard]] engine::Projector* get_ShadowProjector() const { return shadowProjector.get(); }
    [[nodiscard]] engine::RenderTexture* get_ShadowTexture() const { return shadowTexture.get(); }
    [[nodiscard]] std::vector<engine::Renderer*> get_CasterRenderers() const;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    static const bool registered;
    void CollectCasters(engine::Transform& parent);
    [[nodiscard]] bool IsCaster(const engine::Renderer* renderer) const;

    engine::Ref<engine::Component> lightSource;
    int casterLayers = 0;
    int receiverLayers = -1;
    float projectionDistance = 10.0f;
    float shadowStrength = 0.3f;
    int textureSize = 512;
    engine::Ref<engine::Texture> falloffTexture;
    engine::Ref<engine::Shader> casterShader;
    bool shadowEnabled = true;

    float appliedStrength = 0.0f;
    engine::Ref<engine::Transform> cachedTransform;
    std::vector<engine::Ref<engine::Renderer>> casterRenderers;
    std::unique_ptr<engine::RenderTexture> shadowTexture;
    engine::Ref<engine::Shader> replacementShader;
    engine::Ref<engine::Transform> shadowCameraTransform;
    engine::Ref<engine::Camera> shadowCamera;
    engine::Ref<engine::Projector> shadowProjector;
    std::unique_ptr<engine::Material> casterMaterial;
    std::unique_ptr<engine::Material> projectorMaterial;
};

}  // namespace game
