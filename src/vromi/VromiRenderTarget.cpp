/*
 * Renders cameras into a texture that the widget owns and shows on its material. Rebuild and the
 * setters go through CreateTextures, which releases the old textures, makes new ones and puts them
 * on the drawn material. Update then calls RenderNow, which draws straight into the texture on the
 * first frame and, while blending, by way of the second texture afterwards. The textures and both
 * materials belong to this object, while the camera and the renderer only hold pointers to them,
 * so these are detached on release.
 */
#include "vromi/VromiRenderTarget.h"

#include <algorithm>

#include "engine/Graphics.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/TypeRegistry.h"

namespace game {

namespace {
constexpr const char* kBlendShaderSource =
    "Shader \"Vromi/RenderTargetBlend\" {\n"
    "  Properties { _BlendTex (\"Frame\", 2D) = \"white\" {}  _Color (\"Tint\", Color) = (1,1,1,1) }\n"
    "  SubShader { Tags { \"Queue\"=\"Transparent\" } }\n"
    "}\n";
// Has to match the property name in the shader source above.
constexpr const char* kBlendTextureProperty = "_BlendTex";
}  // namespace

const bool VromiRenderTarget::registered = [] {
    engine::TypeRegistry::Register<VromiRenderTarget, VromiSprite>("VromiRenderTarget")
        .Field("camera", &VromiRenderTarget::camera)
        .Field("textureSize", &VromiRenderTarget::textureSize)
        .Field("depthBits", &VromiRenderTarget::depthBits)
        .Field("format", &VromiRenderTarget::format)
        .Field("renderedAction", &VromiRenderTarget::renderedAction)
        .Field("opacity", &VromiRenderTarget::opacity);
    return true;
}();

VromiRenderTarget::~VromiRenderTarget() = default;

const char* VromiRenderTarget::GetBlendShaderSource() { return kBlendShaderSource; }

void VromiRenderTarget::set_TextureSize(const engine::Vector2& value) {
    if (value == textureSize) return;
    textureSize = value;
    CreateTextures();
}

void VromiRenderTarget::set_DepthBits(int value) {
    if (value == depthBits) return;
    depthBits = value;
    CreateTextures();
}

void VromiRenderTarget::set_Format(int value) {
    if (value == format) return;
    format = value;
    CreateTextures();
}

// The textures are made again because the second one exists only while the opacity is not 1. The
// blend material is created on the first blended frame and may still be null here.
void VromiRenderTarget::set_Opacity(float value) {
    if (value == opacity) return;
    opacity = value;
    CreateTextures();
    if (blendMaterial != nullptr) {
        engine::Color color = blendMaterial->get_color();
        color.a = opacity;
        blendMaterial->set_color(color);
    }
}

std::unique_ptr<engine::RenderTexture> VromiRenderTarget::MakeTexture() const {
    // Only (0, 0) means the widget's size. A setting of (256, 0) is taken as it is and becomes 256
    // x 1, and fractions are cut off, so 99.7 gives 99.
    const engine::Vector2 size = textureSize.x == 0.0f && textureSize.y == 0.0f ? get_Size() : textureSize;
    // The device refuses a texture without pixels.
    const int width = std::max(1, static_cast<int>(size.x));
    const int height = std::max(1, static_cast<int>(size.y));
    auto made = std::make_unique<engine::RenderTexture>(width, height, depthBits,
                                                        static_cast<engine::RenderTextureFormat>(format));
    (void)made->Create();
    return made;
}

void VromiRenderTarget::CreateTextures() {
    ReleaseTextures();
    texture = MakeTexture();
    if (IsBlending()) blendTexture = MakeTexture();
    // The material still refers to the texture just released, so it has to be pointed at the new
    // one.
    ShowTexture();
    // The new texture holds no earlier picture to blend over, so the next render goes straight
    // into it.
    firstFrame = true;
}

// Null until ApplyMaterial has made the own material, or in display mode 0 when the object has no
// renderer.
engine::Material* VromiRenderTarget::get_DrawnMaterial() const {
    if (get_DisplayMode() != 0) return ownMaterial.get();
    auto* renderer = GetComponent<engine::Renderer>();
    return renderer != nullptr ? renderer->get_sharedMaterial() : nullptr;
}

void VromiRenderTarget::ShowTexture() {
    engine::Material* shown = get_DrawnMaterial();
    if (shown != nullptr && shown->get_mainTexture() != texture.get()) shown->set_mainTexture(texture.get());
}

void VromiRenderTarget::ReleaseTextures() {
    for (std::unique_ptr<engine::RenderTexture>* slot : {&texture, &blendTexture}) {
        if (*slot == nullptr) continue;
        // Frees the device memory before the object itself is deleted. Emptied slots are skipped
        // above, so calling this again does no harm.
        if ((*slot)->IsCreated()) (*slot)->Release();
        slot->reset();
    }
    // Keeps the camera from holding a pointer to a deleted texture.
    if (engine::Camera* own = camera.get()) own->set_targetTexture(nullptr);
}

void VromiRenderTarget::RenderNow() {
    engine::Camera* own = camera.get();
    if (texture == nullptr || own == nullptr) return;
    const bool blend = IsBlending() && !firstFrame;
    if (!blend)
        own->set_targetTexture(texture.get());
    else if (blendTexture != nullptr)
        own->set_targetTexture(blendTexture.get());
    own->Render();
    if (blend && blendTexture != nullptr) {
        // Made on the first blended frame, so a widget that stays at opacity 1 never creates it.
        if (blendMaterial == nullptr) blendMaterial = std::make_unique<engine::Material>(kBlendShaderSource);
        blendMaterial->SetTexture(kBlendTextureProperty, blendTexture.get());
        // Set before every blit, so the current opacity is used even right after the material is
        // made.
        blendMaterial->set_color(engine::Color(1.0f, 1.0f, 1.0f, opacity));
        // The main texture is the destination and still holds the previous result, over which the
        // new frame is laid.
        engine::Graphics::Blit(blendTexture.get(), texture.get(), blendMaterial.get());
    }
    SendAction(renderedAction);
    // The target is asked of the camera again after the action, since a receiver that recreates
    // the textures has already detached it.
    if (engine::RenderTexture* target = own->get_targetTexture()) {
        target->DiscardContents();
        own->set_targetTexture(nullptr);
    }
    firstFrame = false;
}

// The cameras share one target, so a later one draws on top of an earlier one. The list must not
// hold null, and an empty list still sends the action. There is no blending here, and firstFrame
// is left as it was.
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

void VromiRenderTarget::Rebuild() {
    VromiSprite::Rebuild();
    // The textures are replaced even when the size stays the same, so each rebuild also starts a
    // trail afresh.
    CreateTextures();
}

void VromiRenderTarget::ApplyMaterial(bool force) {
    // Display mode 0 draws with the renderer's own material, which no other widget shares.
    if (get_DisplayMode() == 0) {
        VromiSprite::ApplyMaterial(force);
    } else if (engine::Shader* shader = GetShader()) {
        // Not from the shared cache: the render texture must not show on the widgets
        // sharing a material, nor change the texture the cache files it under.
        if (ownMaterial == nullptr || ownMaterial->get_shader() != shader)
            ownMaterial = std::make_unique<engine::Material>(shader);
        // A queue of -1 leaves the one from the shader in force.
        if (get_RenderQueue() != -1) ownMaterial->set_renderQueue(get_RenderQueue());
        // Set as the shared material so that the renderer uses this very object, which
        // get_DrawnMaterial returns, and not a copy.
        if (auto* renderer = GetComponent<engine::Renderer>()) renderer->set_sharedMaterial(ownMaterial.get());
    }
    engine::Material* shown = get_DrawnMaterial();
    if (shown == nullptr) return;
    // Runs in both modes, because a material that was just made or chosen does not show the render
    // texture yet.
    shown->set_mainTexture(texture.get());
    shown->set_color(get_Active() ? get_Color() : get_DisabledColor());
}

void VromiRenderTarget::DestroyGeneratedObjects() {
    VromiSprite::DestroyGeneratedObjects();
    ReleaseTextures();
    if (ownMaterial == nullptr) return;
    // The renderer has to let go of the material before it is deleted below; a different material
    // set there in the meantime is kept.
    if (auto* renderer = GetComponent<engine::Renderer>(); renderer != nullptr && renderer->get_sharedMaterial() == ownMaterial.get())
        renderer->set_sharedMaterial(nullptr);
    ownMaterial.reset();
}

void VromiRenderTarget::Update() {
    auto* renderer = GetComponent<engine::Renderer>();
    // A disabled renderer or an inactive widget skips the camera's render altogether, so the
    // texture keeps its last picture.
    if (renderer != nullptr && renderer->get_enabled() && get_Active()) RenderNow();
}

void VromiRenderTarget::OnDestroy() {
    // Detaches the camera and frees the textures before the base class tears down its own part.
    ReleaseTextures();
    VromiSprite::OnDestroy();
}

}  // namespace game
