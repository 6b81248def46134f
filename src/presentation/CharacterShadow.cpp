/*
 * Start builds a hidden object that carries both the camera and the projector, so one transform
 * aims them together, and links them through a shared render texture. LateUpdate then measures the
 * collected casters, moves that object to their centre and resizes both views. The rest is
 * support: the caster list is filled by a walk over the hierarchy and read through references that
 * may have gone null, and OnDestroy removes the hidden object. Everything after Start relies on
 * those references and skips whatever is null.
 */
#include "presentation/CharacterShadow.h"

#include <algorithm>
#include <limits>

#include "engine/Application.h"
#include "engine/Color.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/HideFlags.h"
#include "engine/Mathf.h"
#include "engine/Quaternion.h"
#include "engine/SystemInfo.h"
#include "engine/TypeRegistry.h"

namespace game {

using engine::Vector3;

const char* const CharacterShadow::kCasterShaderSource =
    R"(Shader "Hidden/Character Shadow Caster" { SubShader { Tags { "RenderType"="Opaque" } } })";
const char* const CharacterShadow::kProjectorShaderSource =
    R"(Shader "Hidden/Character Shadow Projector" { Properties { _ShadowTex ("Shadow", 2D) = "white" {} } SubShader { Tags { "Queue"="Transparent" } } })";
const char* const CharacterShadow::kFalloffProjectorShaderSource =
    R"(Shader "Hidden/Character Shadow Projector Falloff" { Properties { _ShadowTex ("Shadow", 2D) = "white" {} _FalloffTex ("Falloff", 2D) = "white" {} } SubShader { Tags { "Queue"="Transparent" } } })";

const bool CharacterShadow::registered = [] {
    engine::TypeRegistry::Register<CharacterShadow, engine::MonoBehaviour>("CharacterShadow")
        .Field("lightSource", &CharacterShadow::lightSource)
        .Field("casterLayers", &CharacterShadow::casterLayers)
        .Field("receiverLayers", &CharacterShadow::receiverLayers)
        .Field("projectionDistance", &CharacterShadow::projectionDistance)
        .Field("shadowStrength", &CharacterShadow::shadowStrength)
        .Field("textureSize", &CharacterShadow::textureSize)
        .Field("falloffTexture", &CharacterShadow::falloffTexture)
        .Field("casterShader", &CharacterShadow::casterShader)
        .Field("shadowEnabled", &CharacterShadow::shadowEnabled);
    return true;
}();

void CharacterShadow::Awake() {
    cachedTransform = get_transform();
    casterRenderers.clear();
}

void CharacterShadow::Start() {
    // An empty mask could match no renderer, so the component disables itself before it creates
    // any texture, camera or material.
    if (casterLayers == 0) {
        engine::Debug::Log("Character shadow '" + get_gameObject()->get_name() +
                               "' has no caster layers and stays off; set casterLayers to cast a shadow.",
                           this);
        set_enabled(false);
        return;
    }
    // Caster layers are taken out of the receivers so that the character does not catch its own
    // shadow. With casters on layer 8 (mask 256) and receivers at -1, every layer but 8 remains.
    // The reduced mask is stored back in the field.
    receiverLayers &= ~casterLayers;
    const std::string& ownName = get_gameObject()->get_name();

    // The shadow needs little colour depth, so the 16-bit format is used where the device supports
    // it.
    const bool compact = engine::SystemInfo::SupportsRenderTextureFormat(engine::RenderTextureFormat::ARGB1555);
    shadowTexture = std::make_unique<engine::RenderTexture>(
        textureSize, textureSize, 0, compact ? engine::RenderTextureFormat::ARGB1555 : engine::RenderTextureFormat::Default);
    shadowTexture->set_name(ownName + kTextureSuffix);
    shadowTexture->set_hideFlags(engine::HideFlags::HideAndDontSave);
    shadowTexture->set_useMipMap(false);

    engine::GameObject* hidden = engine::GameObject::Create(ownName + kCameraSuffix);
    hidden->set_hideFlags(engine::HideFlags::HideAndDontSave);
    // A quarter turn about the right axis points the object straight down. This stays the shadow
    // direction when there is no light source, because LateUpdate replaces the rotation only when
    // it has a light.
    hidden->get_transform()->set_localRotation(engine::Quaternion::AngleAxis(90.0f, Vector3::right));
    shadowCameraTransform = hidden->get_transform();

    // An assigned shader wins over the built-in source. Only the shader made here gets the hide
    // flags; an assigned one is left as it was.
    if (casterShader.get() != nullptr) {
        casterMaterial = std::make_unique<engine::Material>(casterShader.get());
    } else {
        casterMaterial = std::make_unique<engine::Material>(kCasterShaderSource);
        casterMaterial->get_shader()->set_hideFlags(engine::HideFlags::HideAndDontSave);
    }
    casterMaterial->set_hideFlags(engine::HideFlags::HideAndDontSave);
    replacementShader = casterMaterial->get_shader();

    auto* camera = hidden->AddComponent<engine::Camera>();
    camera->set_clearFlags(engine::CameraClearFlags::SolidColor);
    camera->set_backgroundColor(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    camera->set_cullingMask(casterLayers);
    camera->set_orthographic(true);
    // The texture is square, so an aspect of 1 makes the orthographic size the half-width as well
    // as the half-height of the view.
    camera->set_aspect(1.0f);
    camera->set_targetTexture(shadowTexture.get());
    // An empty tag makes the camera draw every object with the replacement shader, whatever the
    // tags of its own material.
    camera->SetReplacementShader(replacementShader.get(), "");
    shadowCamera = camera;

    // The variant is chosen once, here. A falloff texture set after Start does not reach the
    // projector material.
    const bool withFalloff = falloffTexture.get() != nullptr;
    projectorMaterial =
        std::make_unique<engine::Material>(withFalloff ? kFalloffProjectorShaderSource : kProjectorShaderSource);
    projectorMaterial->get_shader()->set_hideFlags(engine::HideFlags::HideAndDontSave);
    projectorMaterial->set_hideFlags(engine::HideFlags::HideAndDontSave);
    projectorMaterial->SetTexture(kShadowTextureProperty, shadowTexture.get());
    if (withFalloff) projectorMaterial->SetTexture(kFalloffTextureProperty, falloffTexture.get());

    auto* projector = hidden->AddComponent<engine::Projector>();
    projector->set_orthographic(true);
    // The projector takes the layers to skip, hence the complement. With receivers at every layer
    // but 8, the inverse is 256, so only layer 8 is skipped.
    projector->set_ignoreLayers(~receiverLayers);
    projector->set_material(projectorMaterial.get());
    shadowProjector = projector;

    RefreshCasters();
    SetShadowEnabled(true);
}

// Either component may be null, so a call before Start only stores the flag.
void CharacterShadow::SetShadowEnabled(bool on) {
    shadowEnabled = on;
    if (engine::Camera* camera = shadowCamera.get()) camera->set_enabled(on);
    if (engine::Projector* projector = shadowProjector.get()) projector->set_enabled(on);
}

bool CharacterShadow::IsCaster(const engine::Renderer* renderer) const {
    if (renderer == nullptr) return false;
    const int layer = renderer->get_gameObject()->get_layer();
    // Masking with 31 keeps the shift in range, and the unsigned types make bit 31 well defined.
    // Layer 8 tests bit 256.
    return (static_cast<unsigned>(casterLayers) & (1u << (layer & 31))) != 0;
}

// Rebuilds the list from scratch: the own renderer first, then the descendants. Renderers added to
// the character later, or moved to another layer, count only after another call. The fallback to
// get_transform covers a call made before Awake has cached the transform.
void CharacterShadow::RefreshCasters() {
    casterRenderers.clear();
    engine::Transform* own = cachedTransform.get() != nullptr ? cachedTransform.get() : get_transform();
    if (auto* renderer = own->GetComponent<engine::Renderer>(); IsCaster(renderer)) casterRenderers.emplace_back(renderer);
    CollectCasters(*own);
}

void CharacterShadow::CollectCasters(engine::Transform& parent) {
    for (int i = 0; i < parent.get_childCount(); ++i) {
        engine::Transform* child = parent.GetChild(i);
        if (auto* renderer = child->GetComponent<engine::Renderer>(); IsCaster(renderer))
            casterRenderers.emplace_back(renderer);
        // The walk goes on below a child that is not a caster itself, so a caster nested under a
        // plain grouping object is still found.
        CollectCasters(*child);
    }
}

std::vector<engine::Renderer*> CharacterShadow::get_CasterRenderers() const {
    std::vector<engine::Renderer*> live;
    // Entries whose renderer is gone are left out of the result but stay in the list until the
    // next refresh.
    for (const auto& renderer : casterRenderers)
        if (renderer.get() != nullptr) live.push_back(renderer.get());
    return live;
}

bool CharacterShadow::ComputeCasterBounds(Vector3& center, Vector3& extents) const {
    constexpr float kLargest = std::numeric_limits<float>::max();
    // The box starts inside out, so the first live renderer sets every side. Two casters spanning
    // -1 to 1 and 0 to 3 on one axis give centre 1 and half-size 2. With no live caster the
    // outputs hold no usable box, so callers must check the result first.
    Vector3 min(kLargest, kLargest, kLargest);
    Vector3 max(-kLargest, -kLargest, -kLargest);
    bool found = false;
    for (const auto& held : casterRenderers) {
        const engine::Renderer* renderer = held.get();
        if (renderer == nullptr) continue;
        const engine::Bounds bounds = renderer->get_bounds();
        const Vector3 lower = bounds.get_center() - bounds.get_extents();
        const Vector3 upper = bounds.get_center() + bounds.get_extents();
        for (int axis = 0; axis < 3; ++axis) {
            if (lower[axis] < min[axis]) min[axis] = lower[axis];
            if (upper[axis] > max[axis]) max[axis] = upper[axis];
        }
        found = true;
    }
    center = (max + min) * 0.5f;
    extents = (max - min) * 0.5f;
    return found;
}

void CharacterShadow::LateUpdate() {
    if (!shadowEnabled) return;
    Vector3 center;
    Vector3 extents;
    // With no live caster the camera and projector keep their last placement and size.
    if (!ComputeCasterBounds(center, extents)) return;
    // The view is square, so the largest half-size has to serve for both directions. Half-sizes of
    // 0.5, 1 and 0.4 give a radius of 1 and, with the five percent margin, a size of 1.05.
    float radius = extents.x;
    if (extents.y > radius) radius = extents.y;
    if (extents.z > radius) radius = extents.z;
    if (engine::Transform* hidden = shadowCameraTransform.get()) {
        hidden->set_position(center);
        if (engine::Component* light = lightSource.get()) hidden->set_rotation(light->get_transform()->get_rotation());
    }
    const float size = radius * 1.05f;
    if (engine::Camera* camera = shadowCamera.get()) {
        camera->set_orthographicSize(size);
        // The camera sits in the middle of the casters, so its near plane must lie behind it to
        // take in the half on that side.
        camera->set_nearClipPlane(-size);
        camera->set_farClipPlane(size);
    }
    if (engine::Projector* projector = shadowProjector.get()) {
        projector->set_orthographicSize(size);
        // The projector starts a little behind the centre, and projectionDistance counts from that
        // near plane rather than from the centre. With size 1.05 and distance 10 it reaches from
        // -0.21 to 9.79.
        projector->set_nearClipPlane(size * -0.2f);
        projector->set_farClipPlane(projector->get_nearClipPlane() + projectionDistance);
    }
    shadowStrength = engine::Mathf::Clamp01(shadowStrength);
    // The global colour is written only when the clamped strength differs from the one this
    // component last applied.
    if (shadowStrength != appliedStrength) {
        appliedStrength = shadowStrength;
        engine::Shader::SetGlobalColor(kStrengthColor,
                                       engine::Color(shadowStrength, shadowStrength, shadowStrength, 0.0f));
    }
}

void CharacterShadow::OnDestroy() {
    casterRenderers.clear();
    if (engine::Transform* hidden = shadowCameraTransform.get()) {
        hidden->SetParent(nullptr);
        // Outside play mode the deferred Destroy is not available, and this component also runs in
        // the editor, so the object is removed at once there.
        if (engine::Application::get_isPlaying())
            engine::Object::Destroy(hidden->get_gameObject());
        else
            engine::Object::DestroyImmediate(hidden->get_gameObject());
    }
    shadowCameraTransform = nullptr;
    shadowCamera = nullptr;
    shadowProjector = nullptr;
    shadowTexture.reset();
}

}  // namespace game
