#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Material.h"
#include "engine/Ref.h"
#include "engine/RenderTexture.h"
#include "engine/Vector2.h"
#include "vromi/VromiSprite.h"

namespace game {

// A sprite that shows what a camera sees: it owns a render texture of its size
// (or of its own size setting), renders its camera into it every frame while it
// shows and is active (or cameras on demand), and sends its rendered action
// after each render. With an opacity below 1 every frame after the first is
// laid over the previous one at that opacity (a trail), through a second
// texture. It draws with a material of its own, never the shared cache's. The
// textures are made again whenever their size, depth, format or
// opacity changes and on every layout refresh, and released with the widget's
// generated objects.
class VromiRenderTarget : public VromiSprite {
public:
    static constexpr const char* kMenuPath = "Vromi/RenderTarget";

    engine::Ref<engine::Camera> camera;
    // (0, 0): the widget's size.
    engine::Vector2 textureSize{0.0f, 0.0f};
    int depthBits = 24;
    // an engine::RenderTextureFormat
    int format = 0;
    // Sent, from this widget's object, after every render.
    std::string renderedAction;

    VromiRenderTarget() = default;
    ~VromiRenderTarget() override;

    // settings
    [[nodiscard]] engine::Camera* get_Camera() const { return camera.get(); }
    void set_Camera(engine::Camera* value) { camera = value; }
    [[nodiscard]] const engine::Vector2& get_TextureSize() const { return textureSize; }
    // A different value recreates the textures (as do the depth, format and opacity setters).
    void set_TextureSize(const engine::Vector2& value);
    [[nodiscard]] int get_DepthBits() const { return depthBits; }
    void set_DepthBits(int value);
    [[nodiscard]] int get_Format() const { return format; }
    void set_Format(int value);
    [[nodiscard]] float get_Opacity() const { return opacity; }
    void set_Opacity(float value);
    [[nodiscard]] bool IsBlending() const { return opacity != 1.0f; }
    [[nodiscard]] static const char* GetBlendShaderSource();

    // textures
    [[nodiscard]] engine::RenderTexture* get_RenderTexture() const { return texture.get(); }
    [[nodiscard]] engine::RenderTexture* get_BlendTexture() const { return blendTexture.get(); }
    [[nodiscard]] engine::Material* get_BlendMaterial() const { return blendMaterial.get(); }
    // The material the texture shows on: the widget's own, or the renderer's in display mode 0.
    [[nodiscard]] engine::Material* get_DrawnMaterial() const;
    // New textures of the texture size (the widget's when unset; at least one
    // pixel each way), created on the device; the next render is drawn whole.
    void CreateTextures();
    void Recreate() { CreateTextures(); }
    void ReleaseTextures();

    // rendering
    // The camera renders once into the texture (blended over it after the
    // first frame when the opacity is below 1), then the rendered action is
    // sent and the camera is detached. Nothing without a texture or camera.
    void RenderNow();
    // With a texture: every camera renders into it in order, then each is reset
    // (no target texture, its own projection, aspect and no replacement shader)
    // and the rendered action is sent. Nothing without a texture.
    void RenderCameras(const std::vector<engine::Camera*>& cameras);

    // widget hooks
    void ApplyMaterial(bool force) override;
    void DestroyGeneratedObjects() override;
    void Update() override;
    void OnDestroy() override;

protected:
    void Rebuild() override;

private:
    static const bool registered;

    [[nodiscard]] std::unique_ptr<engine::RenderTexture> MakeTexture() const;
    void ShowTexture();

    std::unique_ptr<engine::RenderTexture> texture;
    std::unique_ptr<engine::RenderTexture> blendTexture;
    std::unique_ptr<engine::Material> blendMaterial;
    std::unique_ptr<engine::Material> ownMaterial;
    float opacity = 1.0f;
    bool firstFrame = true;
};

}  // namespace game
