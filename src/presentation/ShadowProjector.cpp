/*
 * Renders the shadow casters of a directional light into a texture and publishes the texture, its
 * world-to-texture matrix, the colour and the bias as shader globals. Start builds a hidden camera
 * and attaches the fitter found on the same object. LateUpdate makes the texture when there is
 * none, clears it, has the fitter aim the camera and publishes the matrix. A new texture mode or
 * size, or a pause, releases the texture, and the next active LateUpdate makes it again. A missing
 * light, fitter or texture switches the component off.
 */
#include "presentation/ShadowProjector.h"

#include <cmath>
#include <iterator>

#include "engine/CameraClearFlags.h"
#include "engine/GL.h"
#include "engine/GameObject.h"
#include "engine/HideFlags.h"
#include "engine/Light.h"
#include "engine/Rect.h"
#include "engine/Shader.h"
#include "engine/ShaderGlobalMatrices.h"
#include "engine/SystemInfo.h"
#include "engine/TypeRegistry.h"
#include "presentation/ShadowFitters.h"
#include "presentation/ViewEffectsManager.h"

namespace game {

namespace {

const engine::Color kClearColor{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

const bool ShadowProjector::registered = [] {
    using C = ShadowProjector;
    engine::TypeRegistry::Register<C, engine::MonoBehaviour>("ShadowProjector")
        .Field("textureMode", &C::textureMode)
        .Field("fitMode", &C::fitMode)
        .Field("textureSize", &C::textureSize)
        .Field("shadowColor", &C::shadowColor)
        .Field("strength", &C::strength)
        .Field("bias", &C::bias)
        .Field("casterLayers", &C::casterLayers)
        .Field("cameraDepth", &C::cameraDepth)
        .Field("viewCamera", &C::viewCamera);
    return true;
}();

// --- keywords and textures ---

void ShadowProjector::EnableOneKeyword(const char* const* keywords, int count, int index) {
    for (int at = 0; at < count; ++at)
        if (at != index) engine::Shader::DisableKeyword(keywords[at]);
    // An index outside the list leaves all its keywords off.
    if (index >= 0 && index < count) engine::Shader::EnableKeyword(keywords[index]);
}

void ShadowProjector::SetFormatKeyword(int index) {
    EnableOneKeyword(kFormatKeywords, static_cast<int>(std::size(kFormatKeywords)), index);
}

std::string ShadowProjector::GetReplacementShaderName(int textureMode) {
    if (textureMode != 0) return kColorShaderName;
    // The same depth test as in CreateShadowTexture, so that the shader writes what the texture's
    // format holds; change both together.
    return engine::SystemInfo::SupportsRenderTextureFormat(engine::RenderTextureFormat::Depth) ? kDepthShaderName
                                                                                              : kDepthFallbackShaderName;
}

// The caller owns the result. The keyword is chosen along with the format, and both exits with
// null put it back to 0, so that shaders are not left set up for a map that does not exist.
engine::RenderTexture* ShadowProjector::CreateShadowTexture(int textureMode, int size, const std::string& name) {
    engine::RenderTextureFormat format = engine::RenderTextureFormat::Default;
    engine::FilterMode filter = engine::FilterMode::Point;
    if (textureMode != 0) {
        SetFormatKeyword(1);
        if (engine::SystemInfo::SupportsRenderTextureFormat(engine::RenderTextureFormat::R8))
            format = engine::RenderTextureFormat::R8;
        filter = engine::FilterMode::Bilinear;
    } else if (engine::SystemInfo::SupportsRenderTextureFormat(engine::RenderTextureFormat::Depth)) {
        SetFormatKeyword(3);
        format = engine::RenderTextureFormat::Depth;
    } else {
        SetFormatKeyword(2);
        format = engine::RenderTextureFormat::ARGB32;
    }
    // A device without render textures cannot make one.
    if (size < 1 || !engine::SystemInfo::get_supportsRenderTextures()) {
        SetFormatKeyword(0);
        return nullptr;
    }
    auto* texture = new engine::RenderTexture(size, size, 16, format);
    texture->set_name(name);
    texture->set_hideFlags(engine::HideFlags::HideAndDontSave);
    texture->set_filterMode(filter);
    texture->set_wrapMode(engine::TextureWrapMode::Clamp);
    texture->set_useMipMap(false);
    if (!texture->Create()) {
        delete texture;
        SetFormatKeyword(0);
        return nullptr;
    }
    return texture;
}

std::string ShadowProjector::OwnName(const char* part) const {
    return get_gameObject()->get_name() + part + std::to_string(GetInstanceID());
}

// --- life ---

void ShadowProjector::Start() {
    const auto* light = get_gameObject()->GetComponent<engine::Light>();
    fitter = get_gameObject()->GetComponent<ShadowFitter>();
    // Checked before the hidden camera is made, so a refused start leaves no object behind.
    if (light == nullptr || light->get_type() != engine::LightType::Directional || fitter.get() == nullptr) {
        set_enabled(false);
        return;
    }
    engine::GameObject* holder = engine::GameObject::Create(OwnName(" shadow camera "));
    holder->set_hideFlags(engine::HideFlags::HideAndDontSave);
    projectorTransform = holder->get_transform();
    engine::Camera* camera = holder->AddComponent<engine::Camera>();
    projectorCamera = camera;
    camera->set_orthographic(true);
    camera->set_aspect(1.0f);
    camera->set_cullingMask(casterLayers);
    camera->set_depth(cameraDepth);
    camera->SetReplacementShader(engine::Shader::Find(GetReplacementShaderName(textureMode)), kReplacementTag);
    // LateUpdate clears the texture itself, because this camera's rectangle leaves out the border
    // texels.
    camera->set_clearFlags(engine::CameraClearFlags::Nothing);
    if (!textureBiasMade) {
        textureBiasMade = true;
        const engine::Matrix4x4 device = engine::GL::GetGPUProjectionMatrix(camera->get_projectionMatrix(), true);
        engine::Matrix4x4 matrix = engine::Matrix4x4::identity;
        // Takes clip coordinates from -1..1 to the texture's 0..1: -1 * 0.5 + 0.5 is 0, and 1 *
        // 0.5 + 0.5 is 1.
        matrix.m00 = matrix.m11 = 0.5f;
        matrix.m03 = matrix.m13 = 0.5f;
        // A device whose depth already runs 0..1 keeps z.
        if (std::abs(device.m23) >= 0.001f) {
            matrix.m22 = 0.5f;
            matrix.m23 = 0.5f;
        }
        textureBias = matrix;
    }
    AttachFitter();
    // AttachFitter may have switched the component off; the colour and bias globals are then left
    // as they were.
    if (!get_enabled()) return;
    engine::Shader::SetGlobalFloat(kBiasGlobal, bias);
    PublishShadowColor();
    hasViewCamera = viewCamera.get() != nullptr;
}

// Called by Start and again when the fit mode changes. Attaching anew makes the fitter rebuild its
// box, and the fit keyword is set only when the fitter accepts.
void ShadowProjector::AttachFitter() {
    ShadowFitter* attached = fitter.get();
    if (attached != nullptr && attached->Attach(projectorTransform.get(), projectorCamera.get())) {
        EnableOneKeyword(kFitKeywords, static_cast<int>(std::size(kFitKeywords)), fitMode);
        return;
    }
    set_enabled(false);
}

void ShadowProjector::PublishShadowColor() const {
    // The colour is scaled by the strength, and alpha holds what remains: (0.2, 0.4, 0.6) at
    // strength 0.5 is published as (0.1, 0.2, 0.3, 0.5), while strength 0 gives black with alpha
    // 1.
    engine::Shader::SetGlobalColor(kColorGlobal, engine::Color(shadowColor.r * strength, shadowColor.g * strength,
                                                               shadowColor.b * strength, 1.0f - strength));
}

void ShadowProjector::LateUpdate() {
    if (!active) return;
    if (!textureCreated) EnsureTexture();
    engine::RenderTexture* target = texture.get();
    engine::Camera* camera = projectorCamera.get();
    // EnsureTexture can fail, and the hidden camera may not exist.
    if (!textureCreated || target == nullptr || camera == nullptr) return;
    engine::RenderTexture::set_active(target);
    engine::GL::Viewport(engine::Rect(0.0f, 0.0f, static_cast<float>(textureSize), static_cast<float>(textureSize)));
    engine::GL::Clear(true, true, kClearColor);
    if (ShadowFitter* aiming = fitter.get()) {
        if (fitMode == 1) {
            aiming->FitToBounds();
        } else {
            // A view camera that has been destroyed hands the shadow map back to the main camera.
            aiming->FitToView(hasViewCamera && viewCamera.get() != nullptr ? viewCamera.get() : engine::Camera::get_main());
        }
    }
    // Read after the fitter has written both camera matrices, or shaders would get those of the
    // frame before. The product applies from the right: world to light, light to device clip
    // space, clip space to texture.
    const engine::Matrix4x4 matrix = textureBias *
                                     engine::GL::GetGPUProjectionMatrix(camera->get_projectionMatrix(), true) *
                                     camera->get_worldToCameraMatrix();
    engine::ShaderGlobalMatrices::SetGlobalMatrix(kMatrixGlobal, matrix);
}

void ShadowProjector::EnsureTexture() {
    engine::Camera* camera = projectorCamera.get();
    if (camera == nullptr) return;
    engine::RenderTexture* made = CreateShadowTexture(textureMode, textureSize, OwnName(" shadow texture "));
    if (made == nullptr) {
        set_enabled(false);
        return;
    }
    texture.reset(made);
    textureCreated = true;
    camera->set_targetTexture(made);
    engine::Shader::SetGlobalTexture(kTextureGlobal, made);
    // Leaves one texel on each side at the clear colour, so that with clamping a lookup outside
    // the map finds no caster. A size of 1024 renders 1022 by 1022 texels from (1, 1).
    const auto inner = static_cast<float>(textureSize - 2);
    camera->set_pixelRect(engine::Rect(1.0f, 1.0f, inner, inner));
}

void ShadowProjector::ReleaseTexture() {
    // The cleared flag is what makes the next LateUpdate build a texture, so it is reset even when
    // there is none to release.
    textureCreated = false;
    SetFormatKeyword(0);
    engine::RenderTexture* old = texture.get();
    if (old == nullptr) return;
    if (engine::RenderTexture::get_active() == old) engine::RenderTexture::set_active(nullptr);
    if (engine::Camera* camera = projectorCamera.get()) camera->set_targetTexture(nullptr);
    // Another projector may have published its own texture since; only this one's is withdrawn.
    if (engine::Shader::GetGlobalTexture(kTextureGlobal) == old) engine::Shader::SetGlobalTexture(kTextureGlobal, nullptr);
    texture.reset();
}

void ShadowProjector::OnApplicationPause(bool paused) {
    if (!get_enabled()) return;
    if (paused) {
        ReleaseTexture();
        active = false;
    } else if (!active) {
        active = true;
    }
}

void ShadowProjector::OnDestroy() {
    // The hidden object belongs to the projector. Once both references are emptied, ReleaseTexture
    // no longer reaches for the camera that went with it.
    if (engine::Transform* held = projectorTransform.get()) engine::Object::DestroyImmediate(held->get_gameObject());
    projectorCamera = nullptr;
    projectorTransform = nullptr;
    ReleaseTexture();
}

// --- settings ---

void ShadowProjector::SetTextureMode(int value) {
    textureMode = value;
    // Compared with the value last applied, not with the field, because ApplyAllSettings passes
    // the field itself and would otherwise show no change.
    if (value == appliedTextureMode) return;
    appliedTextureMode = value;
    ReleaseTexture();
    if (engine::Camera* camera = projectorCamera.get())
        camera->SetReplacementShader(engine::Shader::Find(GetReplacementShaderName(value)), kReplacementTag);
}

void ShadowProjector::SetFitMode(int value) {
    fitMode = value;
    if (value == appliedFitMode) return;
    appliedFitMode = value;
    // Before Start there is no fitter yet; Start then attaches it with the mode stored here.
    if (fitter.get() != nullptr) AttachFitter();
}

void ShadowProjector::SetTextureSize(int value) {
    textureSize = value;
    if (value == appliedTextureSize) return;
    // A size below 1 is stored too, but the next attempt to make the texture then switches the
    // projector off.
    appliedTextureSize = value;
    ReleaseTexture();
}

void ShadowProjector::SetShadowColor(const engine::Color& value) {
    shadowColor = value;
    PublishShadowColor();
}

void ShadowProjector::SetStrength(float value) {
    strength = value;
    PublishShadowColor();
}

void ShadowProjector::SetBias(float value) {
    bias = value;
    engine::Shader::SetGlobalFloat(kBiasGlobal, value);
}

void ShadowProjector::SetCasterLayers(int value) {
    casterLayers = value;
    // The hidden camera's mask changes at once; a ShadowCasterSet reads the layers when it next
    // gathers its renderers.
    if (engine::Camera* camera = projectorCamera.get()) camera->set_cullingMask(value);
}

void ShadowProjector::SetCameraDepth(float value) {
    cameraDepth = value;
    if (engine::Camera* camera = projectorCamera.get()) camera->set_depth(value);
}

void ShadowProjector::SetViewCamera(engine::Camera* value) {
    viewCamera = value;
    hasViewCamera = value != nullptr;
}

void ShadowProjector::SetLevelViewCamera(engine::Camera* camera) {
    ViewEffectsManager* effects = ViewEffectsManager::get_Instance();
    ShadowProjector* projector = effects != nullptr ? effects->shadowProjector.get() : nullptr;
    if (projector != nullptr) projector->SetViewCamera(camera);
}

// Brings fields that were written directly into effect. Texture mode, fit mode and size do no work
// when they equal the applied values, so the texture is not remade without need. A view camera
// that has gone is passed on as null, which clears hasViewCamera.
void ShadowProjector::ApplyAllSettings() {
    SetTextureMode(textureMode);
    SetFitMode(fitMode);
    SetTextureSize(textureSize);
    SetShadowColor(shadowColor);
    SetStrength(strength);
    SetBias(bias);
    SetCasterLayers(casterLayers);
    SetCameraDepth(cameraDepth);
    SetViewCamera(viewCamera.get());
}

}  // namespace game
