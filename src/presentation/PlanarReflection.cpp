/*
 * Draws the scene upside down into a texture and hands that texture to the water material. A tile
 * about to be drawn reports the current camera; the first report for that camera since the last
 * update renders the mirror view, and later ones only bind the texture again. The tile passes the
 * same report on to the water surface afterwards. The per-camera record is emptied in each update,
 * which allows the next render.
 */
#include "presentation/PlanarReflection.h"

#include "engine/GL.h"
#include "engine/GameObject.h"
#include "engine/HideFlags.h"
#include "engine/Mathf.h"
#include "engine/Shader.h"
#include "engine/Skybox.h"
#include "engine/TypeRegistry.h"
#include "engine/Vector4.h"
#include "presentation/PlanarReflectionMath.h"
#include "presentation/WaterRenderMode.h"
#include "presentation/WaterSurface.h"

namespace game {

using engine::Camera;
using engine::Vector3;

// Runs during static initialisation and registers the scene fields under these strings; renaming a
// member does not change its string.
const bool PlanarReflection::registered = [] {
    engine::TypeRegistry::Register<PlanarReflection, engine::MonoBehaviour>("PlanarReflection")
        .RequireComponent<WaterSurface>()
        .Field("mirroredLayers", &PlanarReflection::mirroredLayers)
        .Field("useSkyboxClear", &PlanarReflection::useSkyboxClear)
        .Field("backdropColor", &PlanarReflection::backdropColor)
        .Field("textureProperty", &PlanarReflection::textureProperty)
        .Field("planeOffset", &PlanarReflection::planeOffset);
    return true;
}();

const bool PlanarReflectionTile::registered = [] {
    engine::TypeRegistry::Register<PlanarReflectionTile, engine::MonoBehaviour>("PlanarReflectionTile");
    return true;
}();

// reflection

void PlanarReflection::Start() {
    // The material is fetched once, so a material given to the surface later is not picked up
    // here.
    const WaterSurface* surface = GetComponent<WaterSurface>();
    if (surface != nullptr) waterMaterial = surface->get_WaterMaterial();
}

void PlanarReflection::Update() {
    if (renderedMapMade) renderedThisFrame.clear();
}

void PlanarReflection::OnEnable() {
    // Shader keywords are global. The two are switched as a pair, so enabling leaves only the
    // reflective one on and disabling only the flat one.
    engine::Shader::EnableKeyword(WaterRenderMode::kReflectiveKeyword);
    engine::Shader::DisableKeyword(WaterRenderMode::kFlatKeyword);
}

void PlanarReflection::OnDisable() {
    engine::Shader::EnableKeyword(WaterRenderMode::kFlatKeyword);
    engine::Shader::DisableKeyword(WaterRenderMode::kReflectiveKeyword);
}

void PlanarReflection::OnTileWillRender(engine::Transform* tile, Camera* camera) {
    (void)tile;
    RenderForCamera(camera);
    Camera* mirror = mirrorCamera.get();
    engine::Material* material = waterMaterial.get();
    // Binding comes after the render, because the first render is what creates the mirror camera
    // and its texture.
    if (mirror != nullptr && material != nullptr) material->SetTexture(textureProperty, mirror->get_targetTexture());
}

void PlanarReflection::RenderForCamera(Camera* camera) {
    if (camera == nullptr) return;
    renderedMapMade = true;
    // try_emplace adds false for a camera not yet seen and otherwise returns the stored flag, so
    // ten tiles seen by one camera cost one render.
    bool& rendered = renderedThisFrame.try_emplace(camera->GetInstanceID(), false).first->second;
    if (rendered) return;
    if (mirrorCamera.get() == nullptr) mirrorCamera = FindOrCreateMirrorCamera(camera);
    RenderMirror(camera, mirrorCamera.get());
    renderedThisFrame[camera->GetInstanceID()] = true;
}

Camera* PlanarReflection::FindOrCreateMirrorCamera(Camera* camera) {
    // A root named Lake seen by a camera named Main gives "Lake reflection for Main". Looking that
    // name up first reuses an existing object instead of adding a second one.
    const std::string name = get_gameObject()->get_name() + kCameraNameSeparator + camera->get_name();
    engine::GameObject* object = engine::GameObject::Find(name);
    if (object == nullptr) object = engine::GameObject::Create(name);
    Camera* mirror = object->GetComponent<Camera>();
    if (mirror == nullptr) mirror = object->AddComponent<Camera>();
    mirror->set_backgroundColor(backdropColor);
    mirror->set_clearFlags(useSkyboxClear ? engine::CameraClearFlags::Skybox : engine::CameraClearFlags::SolidColor);
    ApplyBaseCameraSettings(mirror, mirroredLayers);
    if (mirror->get_targetTexture() == nullptr) mirror->set_targetTexture(CreateMirrorTexture(camera));
    return mirror;
}

int PlanarReflection::WithoutWaterLayer(engine::LayerMask mask) {
    // A missing layer (-1) clears bit 31.
    const int layer = engine::LayerMask::NameToLayer(WaterRenderMode::kWaterLayerName) & 31;
    // The water must not appear in its own reflection. With the water on layer 4, a mask of 0xFF
    // becomes 0xEF. The unsigned shift keeps bit 31 well defined.
    return static_cast<int>(static_cast<unsigned>(mask.value) & ~(1u << layer));
}

void PlanarReflection::ApplyBaseCameraSettings(Camera* camera, engine::LayerMask mask) const {
    camera->set_cullingMask(WithoutWaterLayer(mask));
    camera->set_backgroundColor(engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    // A disabled camera is not drawn by the engine itself; it renders only through the explicit
    // Render call in RenderMirror.
    camera->set_enabled(false);
}

engine::RenderTexture* PlanarReflection::CreateMirrorTexture(Camera* camera) {
    // A camera of 1280 by 720 pixels gets a texture of 640 by 360, a quarter of the pixels to
    // fill.
    const int width = engine::Mathf::FloorToInt(static_cast<float>(camera->get_pixelWidth()) * 0.5f);
    const int height = engine::Mathf::FloorToInt(static_cast<float>(camera->get_pixelHeight()) * 0.5f);
    // A camera of one pixel still gets a texture of one.
    mirrorTexture = std::make_unique<engine::RenderTexture>(width < 1 ? 1 : width, height < 1 ? 1 : height, 24);
    mirrorTexture->set_name(get_gameObject()->get_name() + " reflection");
    mirrorTexture->set_hideFlags(engine::HideFlags::DontSave);
    // The component keeps ownership through mirrorTexture; callers get a plain pointer that is
    // valid until the texture is replaced or the component is destroyed.
    return mirrorTexture.get();
}

void PlanarReflection::ResetCameraSettings(Camera* camera) {
    camera->set_depthTextureMode(engine::DepthTextureMode::None);
    camera->set_backgroundColor(engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    camera->set_clearFlags(engine::CameraClearFlags::SolidColor);
    camera->set_renderingPath(engine::RenderingPath::Forward);
}

void PlanarReflection::RenderMirror(Camera* camera, Camera* mirror) {
    if (mirror == nullptr || camera == nullptr) return;
    // With no such property on the material nothing could show the image, so the render is
    // skipped. A missing material does not stop it.
    if (engine::Material* material = waterMaterial.get(); material != nullptr && !material->HasProperty(textureProperty))
        return;
    mirror->set_cullingMask(WithoutWaterLayer(mirroredLayers));
    ResetCameraSettings(mirror);
    // Must follow ResetCameraSettings, which sets black and a solid clear and would overwrite
    // these values.
    mirror->set_backgroundColor(backdropColor);
    mirror->set_clearFlags(useSkyboxClear ? engine::CameraClearFlags::Skybox : engine::CameraClearFlags::SolidColor);
    if (useSkyboxClear) {
        // A Skybox component on the viewing camera overrides the scene's sky, so its material is
        // copied to make the reflected sky match.
        if (const auto* sky = camera->GetComponent<engine::Skybox>()) {
            auto* mirrorSky = mirror->GetComponent<engine::Skybox>();
            if (mirrorSky == nullptr) mirrorSky = mirror->get_gameObject()->AddComponent<engine::Skybox>();
            mirrorSky->set_material(sky->get_material());
        }
    }

    // Mirroring reverses the winding of triangles, so without this the front faces would be
    // culled. The flag is global and must be cleared after Render; the early returns all come
    // before it is set.
    engine::GL::SetRevertBackfacing(true);
    engine::Transform* view = camera->get_transform();
    engine::Transform* reflection = mirror->get_transform();
    Vector3 angles = view->get_eulerAngles();
    // Negating the pitch turns a view looking 30 degrees down into one looking 30 degrees up.
    reflection->set_eulerAngles(Vector3(-angles.x, angles.y, angles.z));
    reflection->set_position(view->get_position());

    // The reflecting plane passes through the root's position with the root's up as its normal, so
    // moving or tilting the root moves the mirror with it.
    const Vector3 mirroredPosition = PlanarReflectionMath::AimMirrorCamera(
        *camera, *mirror, get_transform()->get_position(), get_transform()->get_up(), planeOffset);

    reflection->set_position(mirroredPosition);
    angles = view->get_eulerAngles();
    reflection->set_eulerAngles(Vector3(-angles.x, angles.y, angles.z));
    mirror->Render();
    engine::GL::SetRevertBackfacing(false);
}

// tile

void PlanarReflectionTile::FindOwners() {
    engine::Transform* own = get_transform();
    // A tile without a parent looks for the owners on its own object. Only empty references are
    // filled, so calling this again keeps owners already found.
    engine::Transform* owner = own->get_parent() != nullptr ? own->get_parent() : own;
    if (mirror.get() == nullptr) mirror = owner->GetComponent<PlanarReflection>();
    if (waterSurface.get() == nullptr) waterSurface = owner->GetComponent<WaterSurface>();
}

void PlanarReflectionTile::OnWillRenderObject() {
    Camera* camera = Camera::get_current();
    // The reflection goes first, so its texture is already bound when the water surface handles
    // the same camera. Either owner may be absent.
    if (PlanarReflection* reflection = mirror.get()) reflection->OnTileWillRender(get_transform(), camera);
    if (WaterSurface* surface = waterSurface.get()) surface->OnTileWillRender(get_transform(), camera);
}

}  // namespace game
