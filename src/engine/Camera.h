#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/CameraClearFlags.h"
#include "engine/Color.h"
#include "engine/Matrix4x4.h"
#include "engine/Ray.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/RenderTexture.h"
#include "engine/Shader.h"
#include "engine/Vector3.h"

namespace engine {

// Textures a camera renders besides its image (bit flags).
namespace DepthTextureMode {
inline constexpr int None = 0;
inline constexpr int Depth = 1;
inline constexpr int DepthNormals = 2;
}  // namespace DepthTextureMode

// How a camera lights what it draws (state only).
enum class RenderingPath { UsePlayerSettings = -1, VertexLit = 0, Forward = 1, DeferredLighting = 2 };

// A view into the world: projection settings, a viewport on the screen, and the
// conversions between world, viewport and screen points. Nothing is drawn.
//
// The camera looks down its transform's +z. Its view space is the engine's:
// right-handed, looking down -z, unscaled by the transform. Viewport points run
// from (0, 0) at the bottom-left to (1, 1) at the top-right of the camera's rect;
// screen points are pixels with the origin at the screen's bottom-left. The z of
// a viewport or screen point is its distance in front of the camera in world
// units, measured along the camera's forward axis.
//
// Registered "engine.Camera", fields: fieldOfView, nearClipPlane, farClipPlane,
// orthographic, orthographicSize, rect, depth, clearFlags, backgroundColor,
// cullingMask (and enabled).
class Camera final : public Behaviour {
public:
    Camera();
    ~Camera() override;

    // the cameras of the world
    // The camera being rendered now (set by the render step around each
    // camera's render); null outside rendering.
    [[nodiscard]] static Camera* get_current();
    static void set_current(Camera* value);
    // The first of allCameras tagged "MainCamera", or nullptr.
    [[nodiscard]] static Camera* get_main();
    // Enabled cameras on active game objects, in the order they were enabled.
    [[nodiscard]] static std::vector<Camera*> get_allCameras();

    // projection
    [[nodiscard]] float get_fieldOfView() const { return fieldOfView; }  // vertical, degrees
    void set_fieldOfView(float value) { fieldOfView = value; }
    // Width over height; the pixel rect's ratio until set, again after ResetAspect.
    [[nodiscard]] float get_aspect() const;
    void set_aspect(float value);
    void ResetAspect() { aspectOverridden = false; }
    [[nodiscard]] float get_nearClipPlane() const { return nearClipPlane; }
    void set_nearClipPlane(float value) { nearClipPlane = value; }
    [[nodiscard]] float get_farClipPlane() const { return farClipPlane; }
    void set_farClipPlane(float value) { farClipPlane = value; }
    [[nodiscard]] bool get_orthographic() const { return orthographic; }
    void set_orthographic(bool value) { orthographic = value; }
    // Half the view's height in world units, when orthographic.
    [[nodiscard]] float get_orthographicSize() const { return orthographicSize; }
    void set_orthographicSize(float value) { orthographicSize = value; }

    // viewport
    // Normalized to the screen, clamped to (0, 0)-(1, 1) when set.
    [[nodiscard]] const Rect& get_rect() const { return rect; }
    void set_rect(const Rect& value);
    // The rect in pixels of the target texture, or of the screen without one.
    [[nodiscard]] Rect get_pixelRect() const;
    void set_pixelRect(const Rect& value);
    [[nodiscard]] int get_pixelWidth() const;
    [[nodiscard]] int get_pixelHeight() const;

    // drawing settings (state only)
    // Cameras with a larger depth draw later, on top.
    [[nodiscard]] float get_depth() const { return depth; }
    void set_depth(float value) { depth = value; }
    [[nodiscard]] CameraClearFlags get_clearFlags() const { return clearFlags; }
    void set_clearFlags(CameraClearFlags value) { clearFlags = value; }
    [[nodiscard]] const Color& get_backgroundColor() const { return backgroundColor; }
    void set_backgroundColor(const Color& value) { backgroundColor = value; }
    // Bit n set: objects on layer n are seen. Default -1 (every layer).
    [[nodiscard]] int get_cullingMask() const { return cullingMask; }
    void set_cullingMask(int value) { cullingMask = value; }

    // DepthTextureMode flags.
    [[nodiscard]] int get_depthTextureMode() const { return depthTextureMode; }
    void set_depthTextureMode(int value) { depthTextureMode = value; }
    [[nodiscard]] RenderingPath get_renderingPath() const { return renderingPath; }
    void set_renderingPath(RenderingPath value) { renderingPath = value; }

    // rendering: nothing is drawn; a render is counted, creates the target
    // texture and, with this camera as current, sends OnPreRender to the
    // camera's object, OnWillRenderObject to each object whose renderer the
    // camera sees, then OnPostRender. The frame loop renders every enabled
    // camera once a frame; other cameras render on demand.
    // Null: the screen.
    [[nodiscard]] RenderTexture* get_targetTexture() const { return targetTexture.get(); }
    void set_targetTexture(RenderTexture* value) { targetTexture = value; }
    void Render();
    // One render now with every object drawn with `shader` (those whose shader
    // has the tag, when one is given); the camera's own replacement comes back after.
    void RenderWithShader(Shader* shader, const std::string& tag);
    [[nodiscard]] int GetRenderCount() const { return renderCount; }
    // Draws objects with `shader` (those whose shader has the tag, when one is given).
    void SetReplacementShader(Shader* shader, std::string tag);
    void ResetReplacementShader();
    [[nodiscard]] Shader* get_replacementShader() const { return replacementShader.get(); }
    [[nodiscard]] const std::string& get_replacementTag() const { return replacementTag; }

    // matrices (OpenGL conventions, as Matrix4x4::Perspective and Ortho)
    // Computed from the settings above until set; ResetProjectionMatrix returns to that.
    [[nodiscard]] Matrix4x4 get_projectionMatrix() const;
    void set_projectionMatrix(const Matrix4x4& value);
    void ResetProjectionMatrix() { projectionOverridden = false; }
    // From the transform's position and rotation (its scale ignored), z flipped,
    // until set; ResetWorldToCameraMatrix returns to that.
    [[nodiscard]] Matrix4x4 get_worldToCameraMatrix() const;
    void set_worldToCameraMatrix(const Matrix4x4& value);
    void ResetWorldToCameraMatrix() { viewOverridden = false; }
    [[nodiscard]] Matrix4x4 get_cameraToWorldMatrix() const;

    // conversions (a point behind the camera projects mirrored, with a negative z)
    [[nodiscard]] Vector3 WorldToViewportPoint(const Vector3& position) const;
    [[nodiscard]] Vector3 WorldToScreenPoint(const Vector3& position) const;
    [[nodiscard]] Vector3 ViewportToWorldPoint(const Vector3& position) const;
    [[nodiscard]] Vector3 ScreenToWorldPoint(const Vector3& position) const;
    [[nodiscard]] Vector3 ScreenToViewportPoint(const Vector3& position) const;
    [[nodiscard]] Vector3 ViewportToScreenPoint(const Vector3& position) const;
    // From the near plane through the point (its z ignored), in world space.
    [[nodiscard]] Ray ViewportPointToRay(const Vector3& position) const;
    [[nodiscard]] Ray ScreenPointToRay(const Vector3& position) const;

    void OnAfterDeserialize() override { set_rect(rect); }

protected:
    void HandleEnable() override;
    void HandleDisable() override;

private:
    static const bool registered;

    // The view-space points on the near and far planes under a viewport point.
    void ViewportToViewLine(const Vector3& viewport, Vector3& nearPoint, Vector3& farPoint) const;
    // The matrices the getters return, kept with what they were made from and
    // remade only when that changed: the conversions run once per marker per frame.
    [[nodiscard]] const Matrix4x4& ViewMatrix() const;
    [[nodiscard]] const Matrix4x4& ProjectionMatrix() const;

    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    Rect rect = Rect(0.0f, 0.0f, 1.0f, 1.0f);
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = Color(0.19215687f, 0.3019608f, 0.4745098f, 0.0f);
    int cullingMask = -1;
    int depthTextureMode = DepthTextureMode::None;
    RenderingPath renderingPath = RenderingPath::UsePlayerSettings;

    float aspect = 1.0f;
    bool aspectOverridden = false;
    Matrix4x4 projection;
    bool projectionOverridden = false;
    Matrix4x4 view;
    bool viewOverridden = false;

    struct ViewCache {
        bool valid = false;
        std::uint64_t poseVersion = 0;  // the transform's, when `matrix` was made
        Matrix4x4 matrix;
    };
    struct ProjectionCache {
        bool valid = false;
        bool orthographic = false;
        float fieldOfView = 0.0f, aspect = 0.0f, nearClipPlane = 0.0f, farClipPlane = 0.0f, orthographicSize = 0.0f;
        Matrix4x4 matrix;
    };
    mutable ViewCache viewCache;
    mutable ProjectionCache projectionCache;

    Ref<RenderTexture> targetTexture;
    Ref<Shader> replacementShader;
    std::string replacementTag;
    int renderCount = 0;
};

}  // namespace engine
