/*
 * Keeps a renderer's material slots and works out whether a camera can see it. The shared getters
 * hand out the slots as they are, while get_material and get_materials go through Instance, which
 * swaps a slot's shared material for a copy the renderer owns. Visibility is computed on each call
 * from the game object, the camera and the virtual get_bounds.
 */
#include "engine/Renderer.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/GeometryUtility.h"
#include "engine/Matrix4x4.h"
#include "engine/TypeRegistry.h"

namespace engine {

// A static member rather than a file-level constant, so the lambda may take the addresses of
// private fields.
const bool Renderer::registered = [] {
    TypeRegistry::Register<Renderer, Component>("engine.Renderer")
        .Field("enabled", &Renderer::enabled)
        .Field("castShadows", &Renderer::castShadows)
        .Field("receiveShadows", &Renderer::receiveShadows)
        .Field("sharedMaterials", &Renderer::sharedMaterials);
    return true;
}();

Renderer::Renderer() = default;

Renderer::~Renderer() = default;

Material* Renderer::get_sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front().get();
}

void Renderer::set_sharedMaterial(Material* value) {
    if (sharedMaterials.empty())
        sharedMaterials.emplace_back(value);
    else
        sharedMaterials.front() = value;
}

std::vector<Material*> Renderer::get_sharedMaterials() const {
    std::vector<Material*> result;
    result.reserve(sharedMaterials.size());
    for (const Ref<Material>& material : sharedMaterials) result.push_back(material.get());
    return result;
}

void Renderer::set_sharedMaterials(const std::vector<Material*>& value) {
    sharedMaterials.assign(value.begin(), value.end());
}

// The index must be below the slot count; the callers see to that. Ownership is recognised by
// pointer: a slot that already points into instances is returned as is, so a second call makes no
// second copy. If slots 0 and 1 share material M, each gets its own copy.
Material* Renderer::Instance(std::size_t index) {
    Material* shared = sharedMaterials[index].get();
    if (shared == nullptr) return nullptr;
    for (const auto& own : instances)
        if (own.get() == shared) return shared;
    instances.push_back(Material::Copy(*shared, shared->get_name() + " (Instance)"));
    sharedMaterials[index] = instances.back().get();
    return instances.back().get();
}

Material* Renderer::get_material() {
    return sharedMaterials.empty() ? nullptr : Instance(0);
}

std::vector<Material*> Renderer::get_materials() {
    std::vector<Material*> result;
    result.reserve(sharedMaterials.size());
    for (std::size_t i = 0; i < sharedMaterials.size(); ++i) result.push_back(Instance(i));
    return result;
}

bool Renderer::get_isVisible() const {
    for (const Camera* camera : Camera::get_allCameras())
        if (IsVisibleFrom(*camera)) return true;
    return false;
}

bool Renderer::IsVisibleFrom(const Camera& camera) const {
    const GameObject* object = get_gameObject();
    if (!enabled || object == nullptr || !object->get_activeInHierarchy()) return false;
    // Layer 8 gives 1 << 8 = 256, and the camera's mask must have that bit.
    const auto layerBit = static_cast<unsigned>(1) << static_cast<unsigned>(object->get_layer());
    if ((static_cast<unsigned>(camera.get_cullingMask()) & layerBit) == 0) return false;
    const Rect viewport = camera.get_pixelRect();
    if (viewport.width <= 0.0f || viewport.height <= 0.0f) return false;
    const auto planes = GeometryUtility::CalculateFrustumPlanes(camera);
    return GeometryUtility::TestPlanesAABB(planes, get_bounds());
}

Bounds Renderer::TransformBounds(const Bounds& local, const Matrix4x4& m) {
    const Vector3& e = local.get_extents();
    // Absolute values give the farthest reach of the corners along each axis. A quarter turn about
    // z (m01 = -1, m10 = 1, m22 = 1) takes extents (1, 2, 3) to (2, 1, 3); without fabs the first
    // would be -2. Translation moves only the centre.
    const Vector3 extents(std::fabs(m.m00) * e.x + std::fabs(m.m01) * e.y + std::fabs(m.m02) * e.z,
                          std::fabs(m.m10) * e.x + std::fabs(m.m11) * e.y + std::fabs(m.m12) * e.z,
                          std::fabs(m.m20) * e.x + std::fabs(m.m21) * e.y + std::fabs(m.m22) * e.z);
    Bounds world;
    world.set_center(m.MultiplyPoint3x4(local.get_center()));
    world.set_extents(extents);
    return world;
}

}  // namespace engine
