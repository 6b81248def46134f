/*
 * Renders the reflection and refraction textures for water just before a camera draws it, and
 * scrolls the material's waves each frame. OnWillRenderObject drives the first part: it detects
 * the mode, gets the textures and extra cameras, copies the viewing camera's settings, renders,
 * then picks the shader keyword. Update is independent of that and only writes wave values to the
 * shared material. Textures and cameras are made on demand and kept until OnDisable, which
 * releases them all; the next draw makes them again.
 */
#include "presentation/ReflectiveWater.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Debug.h"
#include "engine/GL.h"
#include "engine/GameObject.h"
#include "engine/HideFlags.h"
#include "engine/Material.h"
#include "engine/Matrix4x4.h"
#include "engine/QualitySettings.h"
#include "engine/Quaternion.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/Skybox.h"
#include "engine/SystemInfo.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "presentation/PlanarReflectionMath.h"
#include "presentation/WaterRenderMode.h"

namespace game {

using engine::Camera;
using engine::Vector3;
using engine::Vector4;

namespace {

// The layer the extra cameras never draw: the engine's built-in water layer.
constexpr int kWaterLayerBit = 1 << 4;

}  // namespace

// Runs during static initialisation, so the type is known by name without an explicit call. Only
// the settings are registered as fields; textures, camera tables and the detected mode are runtime
// state.
const bool ReflectiveWater::registered = [] {
    engine::TypeRegistry::Register<ReflectiveWater, engine::MonoBehaviour>("ReflectiveWater")
        .Field("requestedMode", &ReflectiveWater::requestedMode)
        .Field("limitPixelLights", &ReflectiveWater::limitPixelLights)
        .Field("textureSize", &ReflectiveWater::textureSize)
        .Field("planeOffset", &ReflectiveWater::planeOffset)
        .Field("mirrorLayers", &ReflectiveWater::mirrorLayers)
        .Field("underwaterLayers", &ReflectiveWater::underwaterLayers);
    return true;
}();

const bool ReflectiveWaterCached::registered = [] {
    engine::TypeRegistry::Register<ReflectiveWaterCached, ReflectiveWater>("ReflectiveWaterCached");
    return true;
}();

bool& ReflectiveWater::RenderingNow() {
    static bool renderingNow = false;
    return renderingNow;
}

// A separate static from the base class's, so a pass started by one class does not hold back water
// of the other. Between the two classes only the layer mask on the extra cameras keeps water out.
bool& ReflectiveWaterCached::RenderingNow() {
    static bool renderingNow = false;
    return renderingNow;
}

engine::Material* ReflectiveWater::SharedMaterial() const {
    const auto* renderer = GetComponent<engine::Renderer>();
    return renderer != nullptr ? renderer->get_sharedMaterial() : nullptr;
}

// Relies on the modes being ordered from flat to refractive: the lower of what the material can do
// and what was asked for wins. Until the first draw has run the detection, supportedMode is its
// initial 2.
int ReflectiveWater::GetEffectiveMode() const { return std::min(supportedMode, requestedMode); }

// Falls back to flat whenever something needed is absent: render texture support, a renderer with
// a material, or a tag that matches one of the two values exactly.
int ReflectiveWater::DetectSupportedMode() const {
    if (!engine::SystemInfo::get_supportsRenderTextures()) return WaterRenderMode::Flat;
    const engine::Material* material = SharedMaterial();
    if (material == nullptr) return WaterRenderMode::Flat;
    const std::string tag = material->GetTag(kModeTag, false);
    if (tag == kRefractiveTagValue) return WaterRenderMode::Refractive;
    if (tag == kReflectiveTagValue) return WaterRenderMode::Reflective;
    return WaterRenderMode::Flat;
}

// Only looks up and never creates, so it gives null for a camera that has not yet drawn this water
// with a reflection.
engine::Camera* ReflectiveWater::GetMirrorCamera(const Camera& camera) const {
    const auto found = mirrorCameras.find(camera.GetInstanceID());
    return found != mirrorCameras.end() ? found->second.get() : nullptr;
}

engine::Camera* ReflectiveWater::GetUnderwaterCamera(const Camera& camera) const {
    const auto found = underwaterCameras.find(camera.GetInstanceID());
    return found != underwaterCameras.end() ? found->second.get() : nullptr;
}

void ReflectiveWater::EnsureTexture(std::unique_ptr<engine::RenderTexture>& texture, int& madeSize,
                                    const char* prefix) {
    // Called on every draw, so an unchanged size must return here or the texture would be rebuilt
    // each time.
    if (texture && madeSize == textureSize) return;
    texture.reset();
    // The engine refuses a texture below one texel.
    const int size = std::max(1, textureSize);
    texture = std::make_unique<engine::RenderTexture>(size, size, 16);
    texture->set_name(prefix + std::to_string(GetInstanceID()));
    texture->set_isPowerOfTwo(true);
    texture->set_hideFlags(engine::HideFlags::DontSave);
    // Keeps the requested size, not the clamped one. With textureSize 0 the texture is 1 by 1 and
    // madeSize is 0, so the next call matches; storing 1 would rebuild it on every call.
    madeSize = textureSize;
}

engine::Camera* ReflectiveWater::CameraFor(CameraTable& table, const char* prefix, Camera& camera) {
    // Indexing adds an empty entry for a new viewing camera. The reference stays valid until the
    // end of the function, where the new camera is stored through it. A slot whose camera is null
    // is filled again.
    engine::Ref<Camera>& slot = table[camera.GetInstanceID()];
    if (slot.get() != nullptr) return slot.get();
    const std::string name =
        prefix + std::to_string(GetInstanceID()) + kInstanceSeparator + std::to_string(camera.GetInstanceID());
    engine::GameObject* object = engine::GameObject::Create(name);
    auto* extra = object->AddComponent<Camera>();
    object->AddComponent<engine::Skybox>();
    // A missing component type is only logged; the camera is still finished and used without it.
    if (const engine::TypeInfo* type = engine::TypeRegistry::Find(kExtraCameraComponent))
        (void)object->AddComponent(*type);
    else
        engine::Debug::LogError(std::string("Water: no component type '") + kExtraCameraComponent + "' for its cameras");
    // Disabled so that it draws only through the explicit Render calls, never on its own.
    extra->set_enabled(false);
    object->get_transform()->set_position(get_transform()->get_position());
    object->get_transform()->set_rotation(get_transform()->get_rotation());
    object->set_hideFlags(engine::HideFlags::HideAndDontSave);
    slot = extra;
    return extra;
}

// Refractive mode passes both checks and so gets both pairs of texture and camera; flat mode gets
// none and leaves both outputs null, which the caller tests before rendering.
void ReflectiveWater::EnsureWaterObjects(Camera* camera, Camera*& reflection, Camera*& refraction) {
    reflection = nullptr;
    refraction = nullptr;
    if (camera == nullptr) return;
    const int mode = GetEffectiveMode();
    if (mode >= WaterRenderMode::Reflective) {
        EnsureTexture(mirrorTexture, mirrorTextureSize, kReflectionTexturePrefix);
        reflection = CameraFor(mirrorCameras, kReflectionCameraPrefix, *camera);
    }
    if (mode >= WaterRenderMode::Refractive) {
        EnsureTexture(underwaterTexture, underwaterTextureSize, kRefractionTexturePrefix);
        refraction = CameraFor(underwaterCameras, kRefractionCameraPrefix, *camera);
    }
}

// Copied on every draw because the viewing camera may have changed since the last one. Culling
// mask, target texture and matrices are not copied; the render methods set them afterwards.
void ReflectiveWater::CopyCameraSettings(Camera* source, Camera* destination) {
    if (destination == nullptr || source == nullptr) return;
    destination->set_clearFlags(source->get_clearFlags());
    destination->set_backgroundColor(source->get_backgroundColor());
    if (source->get_clearFlags() == engine::CameraClearFlags::Skybox) {
        const auto* sky = source->GetComponent<engine::Skybox>();
        auto* destinationSky = destination->GetComponent<engine::Skybox>();
        if (destinationSky != nullptr) {
            if (sky == nullptr || sky->get_material() == nullptr) {
                // The extra camera is reused, so without this a sky copied on an earlier draw
                // would stay after the source lost its own.
                destinationSky->set_enabled(false);
            } else {
                destinationSky->set_enabled(true);
                destinationSky->set_material(sky->get_material());
            }
        }
    }
    destination->set_farClipPlane(source->get_farClipPlane());
    destination->set_nearClipPlane(source->get_nearClipPlane());
    destination->set_orthographic(source->get_orthographic());
    destination->set_fieldOfView(source->get_fieldOfView());
    destination->set_aspect(source->get_aspect());
    destination->set_orthographicSize(source->get_orthographicSize());
}

void ReflectiveWater::OnWillRenderObject() {
    const auto* renderer = GetComponent<engine::Renderer>();
    Camera* camera = Camera::get_current();
    if (!get_enabled() || renderer == nullptr || !renderer->get_enabled() || renderer->get_sharedMaterial() == nullptr ||
        camera == nullptr)
        return;
    bool& renderingNow = RenderingNow();
    // Rendering the extra cameras below can bring control back here for water they see; returning
    // at once stops the recursion.
    if (renderingNow) return;
    // From here on there is no return before the flag is cleared at the end. An early exit added
    // in between must clear it too, or water of this class would stop updating.
    renderingNow = true;

    // Detected again on each draw, so a changed material or tag takes effect at once. It must come
    // before GetEffectiveMode, which reads the result.
    supportedMode = DetectSupportedMode();
    const int mode = GetEffectiveMode();
    Camera* reflection = nullptr;
    Camera* refraction = nullptr;
    EnsureWaterObjects(camera, reflection, refraction);
    const Vector3 point = get_transform()->get_position();
    const Vector3 normal = get_transform()->get_up();

    // The pixel light count is a global quality setting, so it is saved here and put back after
    // both passes; otherwise the rest of the scene would lose its pixel lights.
    const int pixelLights = engine::QualitySettings::get_pixelLightCount();
    if (limitPixelLights) engine::QualitySettings::set_pixelLightCount(0);
    CopyCameraSettings(camera, reflection);
    CopyCameraSettings(camera, refraction);
    if (mode >= WaterRenderMode::Reflective && reflection != nullptr) RenderReflection(*camera, *reflection, point, normal);
    if (mode >= WaterRenderMode::Refractive && refraction != nullptr) RenderRefraction(*camera, *refraction, point, normal);
    if (limitPixelLights) engine::QualitySettings::set_pixelLightCount(pixelLights);

    const char* on = mode >= WaterRenderMode::Refractive   ? WaterRenderMode::kRefractiveKeyword
                     : mode == WaterRenderMode::Reflective ? WaterRenderMode::kReflectiveKeyword
                                                           : WaterRenderMode::kFlatKeyword;
    // Leaves exactly one of the three keywords on. Comparing pointers is enough, since the chosen
    // one was taken from these same constants.
    for (const char* keyword :
         {WaterRenderMode::kFlatKeyword, WaterRenderMode::kReflectiveKeyword, WaterRenderMode::kRefractiveKeyword})
        if (keyword != on) engine::Shader::DisableKeyword(keyword);
    engine::Shader::EnableKeyword(on);
    renderingNow = false;
}

void ReflectiveWater::RenderReflection(Camera& camera, Camera& reflection, const Vector3& point,
                                       const Vector3& normal) {
    engine::Transform* view = camera.get_transform();
    const Vector3 oldPosition = view->get_position();
    const Vector3 newPosition = PlanarReflectionMath::AimMirrorCamera(camera, reflection, point, normal, planeOffset);
    // Whatever layers are chosen, the water layer is removed: -1, meaning all layers, becomes all
    // but layer 4.
    reflection.set_cullingMask(mirrorLayers & ~kWaterLayerBit);
    reflection.set_targetTexture(mirrorTexture.get());

    // Mirroring reverses the winding of triangles, so culling has to be flipped for this pass and
    // restored right after it, or later drawing would show back faces.
    engine::GL::SetRevertBackfacing(true);
    engine::Transform* extra = reflection.get_transform();
    extra->set_position(newPosition);
    const Vector3 angles = view->get_eulerAngles();
    // Negates the pitch, so a view tilted 30 degrees down becomes one tilted 30 degrees up, as a
    // mirror image in level water would be.
    extra->set_eulerAngles(Vector3(-angles.x, angles.y, angles.z));
    reflection.Render();
    extra->set_position(oldPosition);
    engine::GL::SetRevertBackfacing(false);
    if (engine::Material* material = SharedMaterial())
        material->SetTexture(WaterRenderMode::kReflectionTexture, mirrorTexture.get());
}

void ReflectiveWater::RenderRefraction(Camera& camera, Camera& refraction, const Vector3& point,
                                       const Vector3& normal) {
    // Must be set before the clip plane is worked out, because ViewSpaceClipPlane reads the matrix
    // from this camera.
    refraction.set_worldToCameraMatrix(camera.get_worldToCameraMatrix());
    // Side -1 keeps what lies below the plane. The offset lifts the plane along the normal, so
    // with 0.07 a thin strip above the surface is still drawn.
    const Vector4 clip = PlanarReflectionMath::ViewSpaceClipPlane(refraction, point, normal, -1.0f, planeOffset);
    refraction.set_projectionMatrix(PlanarReflectionMath::ObliqueNearPlaneProjection(camera.get_projectionMatrix(), clip));
    refraction.set_cullingMask(underwaterLayers & ~kWaterLayerBit);
    refraction.set_targetTexture(underwaterTexture.get());
    refraction.get_transform()->set_position(camera.get_transform()->get_position());
    refraction.get_transform()->set_rotation(camera.get_transform()->get_rotation());
    refraction.Render();
    if (engine::Material* material = SharedMaterial())
        material->SetTexture(WaterRenderMode::kRefractionTexture, underwaterTexture.get());
}

void ReflectiveWater::OnDisable() {
    mirrorTexture.reset();
    underwaterTexture.reset();
    mirrorTextureSize = 0;
    underwaterTextureSize = 0;
    for (CameraTable* table : {&mirrorCameras, &underwaterCameras}) {
        for (auto& [id, extra] : *table)
            if (Camera* camera = extra.get()) engine::Object::DestroyImmediate(camera->get_gameObject());
        table->clear();
    }
}

bool ReflectiveWater::ReadWaves(engine::Material& material, Vector4& speed, Vector4& scale4) {
    speed = material.GetVector(kWaveSpeed);
    const float s = material.GetFloat(kWaveScale);
    // Holds x and y scales for two wave layers, the second one coarser. A scale of 0.1 gives (0.1,
    // 0.1, 0.04, 0.045).
    scale4 = Vector4(s, s, s * 0.4f, s * 0.45f);
    return true;
}

bool ReflectiveWaterCached::ReadWaves(engine::Material& material, Vector4& speed, Vector4& scale4) {
    // The flag is not cleared by OnDisable, so the first values outlast disabling and even a
    // change of material.
    if (!waveParamsRead) {
        const float s = material.HasProperty(kWaveScale) ? material.GetFloat(kWaveScale) : 1.0f;
        waveSpeed = material.HasProperty(kWaveSpeed) ? material.GetVector(kWaveSpeed) : Vector4(1.0f, 1.0f, 1.0f, 1.0f);
        waveScale4 = Vector4(s, s, s * 0.4f, s * 0.45f);
        waveParamsRead = true;
    }
    speed = waveSpeed;
    scale4 = waveScale4;
    return true;
}

void ReflectiveWater::Update() {
    const auto* renderer = GetComponent<engine::Renderer>();
    engine::Material* material = renderer != nullptr ? renderer->get_sharedMaterial() : nullptr;
    if (material == nullptr) return;
    Vector4 speed;
    Vector4 scale4;
    if (!ReadWaves(*material, speed, scale4)) return;
    const double t = static_cast<double>(engine::Time::get_timeSinceLevelLoad()) / 20.0;
    Vector4 offset;
    for (int i = 0; i < 4; ++i) {
        const float product = speed[i] * scale4[i];
        // Drops whole periods, keeping the offset within -0.5 to 0.5 so that it stays precise as a
        // float however long the level runs. Speed 9 and scale 0.1 after 40 seconds give 0.9 * 2 =
        // 1.8, stored as -0.2.
        offset[i] = static_cast<float>(std::remainder(static_cast<double>(product) * t, 1.0));
    }
    material->SetVector(kWaveOffset, offset);
    material->SetVector(kWaveScale4, scale4);
    // The renderer cannot be null here, since a material was found through it. The x and z extents
    // scale the waves, so their density does not depend on how large the water is.
    const Vector3 size = renderer->get_bounds().get_size();
    material->SetMatrix(kWaveMatrix, engine::Matrix4x4::TRS(Vector3(offset.x, offset.y, 0.0f), engine::Quaternion::identity,
                                                             Vector3(size.x * scale4.x, size.z * scale4.y, 1.0f)));
    material->SetMatrix(kWaveMatrix2, engine::Matrix4x4::TRS(Vector3(offset.z, offset.w, 0.0f), engine::Quaternion::identity,
                                                              Vector3(size.x * scale4.z, size.z * scale4.w, 1.0f)));
}

}  // namespace game
