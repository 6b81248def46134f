/*
 * Puts a small quad on a struck surface as a new game object, using the material of the first
 * decal set. The component owns the one mesh and the decals merely borrow it, so it has to outlive
 * them.
 */
#include "actors/HitDecals.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace game {

// Runs during static initialisation; the bool exists just to trigger the registration.
const bool HitDecals::registered = [] {
    engine::TypeRegistry::Register<DecalSet>("DecalSet")
        .Field("material", &DecalSet::material)
        .Field("name", &DecalSet::name);
    engine::TypeRegistry::Register<HitDecals, engine::MonoBehaviour>("HitDecals")
        .Field("decalSets", &HitDecals::decalSets)
        .Field("requiredObject", &HitDecals::requiredObject);
    return true;
}();

HitDecals::HitDecals() = default;
HitDecals::~HitDecals() = default;

engine::GameObject* HitDecals::PlaceDecal(const DecalHit& hit) {
    if (requiredObject.get() == nullptr) return nullptr;
    if (decalSets.empty()) {
        engine::Debug::LogError("HitDecals on '" + get_gameObject()->get_name() + "' has no decal set");
        return nullptr;
    }
    // The mesh is allocated once, while the same corner data is written again on each call.
    if (!quadMesh) quadMesh = std::make_unique<engine::Mesh>();
    const float h = kHalfSize;
    quadMesh->set_vertices({{-h, h, 0.0f}, {h, h, 0.0f}, {h, -h, 0.0f}, {-h, -h, 0.0f}});
    quadMesh->set_normals({{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}});
    quadMesh->set_uv({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // Clockwise as seen from the side the normal points to.
    quadMesh->SetTriangles({0, 2, 1, 0, 3, 2}, 0);
    quadMesh->RecalculateBounds();

    engine::GameObject* decal = engine::GameObject::Create(kDecalObjectName);
    decal->AddComponent<engine::MeshFilter>()->set_sharedMesh(quadMesh.get());
    auto* renderer = decal->AddComponent<engine::MeshRenderer>();
    renderer->set_castShadows(false);
    renderer->set_receiveShadows(false);
    renderer->set_sharedMaterial(decalSets.front().material.get());

    engine::Vector3 n = hit.normal;
    // A normal too short to normalise becomes zero, which also cancels the offset below.
    n = n.get_magnitude() > 1e-5f ? n.get_normalized() : engine::Vector3::zero;
    engine::Transform* transform = decal->get_transform();
    transform->set_forward(n);
    // The tiny lift keeps the quad from flickering against the surface: a hit at y 1 with normal
    // (0, 2, 0) lands at 1.0001.
    transform->set_position(hit.point + n * kSurfaceOffset);
    // Parenting comes last, with true keeping the world pose just set.
    if (hit.object != nullptr) transform->SetParent(hit.object->get_transform(), true);
    return decal;
}

}  // namespace game
