/*
 * Tracks the enabled cameras and converts positions between world, viewport and screen space. A
 * world point passes through ViewMatrix into camera space, which looks down -z, then through
 * ProjectionMatrix to the viewport's 0 to 1 range, and get_pixelRect scales that to pixels;
 * ViewportToViewLine starts the way back. Both matrices are built on demand and cached, so even
 * const calls may write to the camera, and a matrix set by hand takes precedence. Drawing is
 * handed to the current engine.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/Vector4.h"

namespace engine {

namespace {

// Enabled cameras of active objects, in enable order. A camera leaves before it
// is destroyed (the engine disables a live behaviour first), so no entry dangles.
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// Pixel rect of a normalized rect on a surface of that size.
Rect ToPixels(const Rect& normalized, float width, float height) {
    return {normalized.x * width, normalized.y * height, normalized.width * width, normalized.height * height};
}

}  // namespace

const bool Camera::registered = [] {
    TypeRegistry::RegisterEnum<CameraClearFlags>("engine.CameraClearFlags",
                                                 {{"Skybox", CameraClearFlags::Skybox},
                                                  {"SolidColor", CameraClearFlags::SolidColor},
                                                  {"Color", CameraClearFlags::Color},
                                                  {"Depth", CameraClearFlags::Depth},
                                                  {"Nothing", CameraClearFlags::Nothing}});
    TypeRegistry::Register<Camera, Behaviour>("engine.Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("rect", &Camera::rect)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask);
    return true;
}();

Camera::Camera() = default;

Camera::~Camera() {
    // Does nothing when HandleDisable has already taken the camera out.
    std::erase(Enabled(), this);
}

// --- the cameras of the world ------------------------------------------------

namespace {
Ref<Camera>& Current() {
    static Ref<Camera> current;
    return current;
}
}  // namespace

Camera* Camera::get_current() { return Current().get(); }
void Camera::set_current(Camera* value) { Current() = value; }

// When several enabled cameras carry the tag, the one enabled first wins.
Camera* Camera::get_main() {
    for (Camera* camera : Enabled())
        if (camera->CompareTag("MainCamera")) return camera;
    return nullptr;
}

std::vector<Camera*> Camera::get_allCameras() {
    // Returns a copy of the list, so a caller can enable or disable cameras while going through
    // it.
    return Enabled();
}

void Camera::HandleEnable() {
    auto& cameras = Enabled();
    // Keeps the list free of duplicates. A camera that was disabled and is enabled again joins at
    // the end, which can change which one get_main finds.
    if (std::find(cameras.begin(), cameras.end(), this) == cameras.end()) cameras.push_back(this);
}

void Camera::HandleDisable() {
    std::erase(Enabled(), this);
}

// --- projection and viewport -------------------------------------------------

float Camera::get_aspect() const {
    // Without an override the ratio follows the surface: half the width of a 1920 x 1080 screen
    // gives 960 / 1080, about 0.89.
    if (aspectOverridden) return aspect;
    const Rect pixels = get_pixelRect();
    // A viewport without height has no shape; 1 keeps the matrices finite.
    return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

void Camera::set_aspect(float value) {
    aspect = value;
    aspectOverridden = true;
}

void Camera::set_rect(const Rect& value) {
    const float xMin = Mathf::Clamp01(value.get_xMin());
    const float yMin = Mathf::Clamp01(value.get_yMin());
    const float xMax = Mathf::Clamp01(value.get_xMax());
    const float yMax = Mathf::Clamp01(value.get_yMax());
    // The edges are clamped, not the size, so a rect that sticks out is cut off: x 0.5 with width
    // 0.8 ends at 1 and keeps width 0.5. The max calls turn a negative size into an empty rect.
    rect = Rect::MinMaxRect(xMin, yMin, std::max(xMin, xMax), std::max(yMin, yMax));
}

Rect Camera::get_pixelRect() const {
    // A target texture replaces the screen as the surface that the normalized rect is measured
    // against.
    if (const RenderTexture* target = targetTexture.get())
        return ToPixels(rect, static_cast<float>(target->get_width()), static_cast<float>(target->get_height()));
    return ToPixels(rect, static_cast<float>(Screen::get_width()), static_cast<float>(Screen::get_height()));
}

void Camera::set_pixelRect(const Rect& value) {
    const RenderTexture* target = targetTexture.get();
    const auto width = static_cast<float>(target != nullptr ? target->get_width() : Screen::get_width());
    const auto height = static_cast<float>(target != nullptr ? target->get_height() : Screen::get_height());
    // A surface without area cannot turn pixels into fractions, so the rect stays as it was
    // instead of being divided by zero.
    if (width <= 0.0f || height <= 0.0f) return;
    set_rect(Rect(value.x / width, value.y / height, value.width / width, value.height / height));
}

void Camera::Render() {
    // The result of Create is dropped on purpose: the engine is called whether or not it
    // succeeded.
    if (RenderTexture* target = targetTexture.get(); target != nullptr && !target->IsCreated()) (void)target->Create();
    // Counts calls, including those made with no current engine.
    ++renderCount;
    if (Engine* engine = Engine::Current()) engine->RenderCamera(*this);
}

void Camera::RenderWithShader(Shader* shader, const std::string& tag) {
    // Copies are taken before SetReplacementShader overwrites both members, and are put back after
    // the render, so the given shader applies to this one call and a replacement set earlier
    // survives.
    Ref<Shader> ownShader = replacementShader;
    std::string ownTag = replacementTag;
    SetReplacementShader(shader, tag);
    Render();
    replacementShader = ownShader;
    replacementTag = std::move(ownTag);
}

void Camera::SetReplacementShader(Shader* shader, std::string tag) {
    replacementShader = shader;
    replacementTag = std::move(tag);
}

void Camera::ResetReplacementShader() {
    replacementShader = nullptr;
    replacementTag.clear();
}

int Camera::get_pixelWidth() const {
    // Rounds to the nearest pixel: half of a 1081 pixel wide surface is 540.5 and gives 541.
    return static_cast<int>(std::lround(get_pixelRect().width));
}

int Camera::get_pixelHeight() const {
    return static_cast<int>(std::lround(get_pixelRect().height));
}

// --- matrices ----------------------------------------------------------------

Matrix4x4 Camera::get_projectionMatrix() const {
    return ProjectionMatrix();
}

// The result refers to the camera's own storage, and a later call may rebuild it in place. Copy it
// to keep it across changes to the camera.
const Matrix4x4& Camera::ProjectionMatrix() const {
    if (projectionOverridden) return projection;
    const float ratio = get_aspect();
    ProjectionCache& cache = projectionCache;
    // Compares the inputs instead of relying on a dirty flag, so whoever writes the fields need
    // not invalidate anything. Only the size setting of the active mode counts: a new fieldOfView
    // does not rebuild an orthographic matrix, and switching modes fails the orthographic test and
    // rebuilds anyway.
    if (cache.valid && cache.orthographic == orthographic && cache.aspect == ratio &&
        cache.nearClipPlane == nearClipPlane && cache.farClipPlane == farClipPlane &&
        (orthographic ? cache.orthographicSize == orthographicSize : cache.fieldOfView == fieldOfView))
        return cache.matrix;
    if (orthographic) {
        // orthographicSize is half the visible height: size 5 at ratio 1.6 shows 10 units by 16.
        const float halfHeight = orthographicSize;
        const float halfWidth = orthographicSize * ratio;
        cache.matrix = Matrix4x4::Ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClipPlane, farClipPlane);
    } else {
        cache.matrix = Matrix4x4::Perspective(fieldOfView, ratio, nearClipPlane, farClipPlane);
    }
    cache.valid = true;
    cache.orthographic = orthographic;
    cache.fieldOfView = fieldOfView;
    cache.aspect = ratio;
    cache.nearClipPlane = nearClipPlane;
    cache.farClipPlane = farClipPlane;
    cache.orthographicSize = orthographicSize;
    return cache.matrix;
}

void Camera::set_projectionMatrix(const Matrix4x4& value) {
    projection = value;
    projectionOverridden = true;
}

void Camera::set_worldToCameraMatrix(const Matrix4x4& value) {
    view = value;
    viewOverridden = true;
}

Matrix4x4 Camera::get_worldToCameraMatrix() const {
    return ViewMatrix();
}

const Matrix4x4& Camera::ViewMatrix() const {
    if (viewOverridden) return view;
    const Transform& transform = *get_transform();
    // Rebuilt when the transform's pose version moves on. The pose is inverted with unit scale, so
    // the object's scale does not affect the view, and z is then negated: a point 5 units ahead of
    // an unturned camera at the origin gets z = -5.
    if (viewCache.valid && viewCache.poseVersion == transform.get_poseVersion()) return viewCache.matrix;
    // The pose is read before its version is recorded (the version's contract).
    viewCache.matrix = Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f)) *
                       Matrix4x4::TRS(transform.get_position(), transform.get_rotation(), Vector3::one).get_inverse();
    viewCache.poseVersion = transform.get_poseVersion();
    viewCache.valid = true;
    return viewCache.matrix;
}

Matrix4x4 Camera::get_cameraToWorldMatrix() const {
    // An overridden view no longer matches the transform, so its inverse is used to keep both
    // directions consistent.
    if (viewOverridden) return view.get_inverse();
    // Camera space looks down -z while the transform looks down +z: flip z on the way in.
    const Transform& transform = *get_transform();
    return Matrix4x4::TRS(transform.get_position(), transform.get_rotation(), Vector3::one) *
           Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f));
}

// --- conversions -------------------------------------------------------------

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
    const Vector3 view = ViewMatrix().MultiplyPoint3x4(position);
    const Vector4 clip = ProjectionMatrix() * Vector4(view.x, view.y, view.z, 1.0f);
    // w is 0 only for a point in the camera's own plane; keep the result finite.
    const float w = clip.w != 0.0f ? clip.w : 1e-7f;
    // Moves x and y from the range -1 to 1 to the range 0 to 1, so the centre is 0.5. The returned
    // z is the distance in front of the camera in world units, not a projected depth, and is
    // negative for points behind it.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

// Gives the camera-space points where a viewport position meets the near and far planes, at
// projected depths -1 and 1. Only x and y of the position are used; x = 0.75 becomes 0.5.
void Camera::ViewportToViewLine(const Vector3& viewport, Vector3& nearPoint, Vector3& farPoint) const {
    const Matrix4x4 unproject = ProjectionMatrix().get_inverse();
    const float x = viewport.x * 2.0f - 1.0f;
    const float y = viewport.y * 2.0f - 1.0f;
    nearPoint = unproject.MultiplyPoint(Vector3(x, y, -1.0f));
    farPoint = unproject.MultiplyPoint(Vector3(x, y, 1.0f));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& position) const {
    Vector3 nearPoint, farPoint;
    ViewportToViewLine(position, nearPoint, farPoint);
    // Depth is linear along the line from the near to the far point (it passes
    // through the eye for a perspective projection, runs parallel to z for an
    // orthographic one).
    const float nearDepth = -nearPoint.z;
    const float farDepth = -farPoint.z;
    const float span = farDepth - nearDepth;
    // position.z is a distance in front of the camera: with planes at 1 and 101, a z of 11 gives t
    // = 0.1. t is not clamped, so points outside the two planes work too, and planes at equal
    // depth fall back to the near point.
    const float t = span != 0.0f ? (position.z - nearDepth) / span : 0.0f;
    return get_cameraToWorldMatrix().MultiplyPoint3x4(Vector3::LerpUnclamped(nearPoint, farPoint, t));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& position) const {
    const Rect pixels = get_pixelRect();
    // The inverse of ViewportToScreenPoint: with a rect at x = 100 and 400 wide, pixel 300 gives
    // 0.5. An empty rect gives 0 instead of dividing by zero, and z passes through unchanged.
    const float x = pixels.width != 0.0f ? (position.x - pixels.x) / pixels.width : 0.0f;
    const float y = pixels.height != 0.0f ? (position.y - pixels.y) / pixels.height : 0.0f;
    return {x, y, position.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& position) const {
    const Rect pixels = get_pixelRect();
    return {pixels.x + position.x * pixels.width, pixels.y + position.y * pixels.height, position.z};
}

Ray Camera::ViewportPointToRay(const Vector3& position) const {
    Vector3 nearPoint, farPoint;
    ViewportToViewLine(position, nearPoint, farPoint);
    const Matrix4x4 toWorld = get_cameraToWorldMatrix();
    // The ray starts on the near plane, not at the camera's position, and position.z has no effect
    // on it.
    const Vector3 origin = toWorld.MultiplyPoint3x4(nearPoint);
    return {origin, toWorld.MultiplyPoint3x4(farPoint) - origin};
}

Ray Camera::ScreenPointToRay(const Vector3& position) const {
    return ViewportPointToRay(ScreenToViewportPoint(position));
}

}  // namespace engine
