/*
 * Plays a shipped mission to check that its scene holds working effect objects and that shots
 * bring up the effects the libraries name. The first test looks up the scene's singletons and
 * library entries, the second switches a registered object's material to the heat shader and back,
 * and the third fires at a rock built here and then at a live animal. Hits are recognised through
 * the effect pool: a shot counts once a pooled object with an expected name stands near the
 * target. StartMission has to succeed first, since the singletons are looked up in the running
 * mission.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/ShippedMissionPlay.h"
#include "engine/Light.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Mesh.h"
#include "engine/Shader.h"
#include "engine/MeshCollider.h"
#include "engine/Transform.h"
#include "presentation/ImpactEffectLibrary.h"
#include "presentation/ImpactVariantLibrary.h"
#include "presentation/ShadowProjector.h"
#include "presentation/ViewEffectsManager.h"
#include "weapons/EffectPool.h"
#include "weapons/HitSurfaceSampler.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// The shipped reserve mission: its scene brings the view effects, the shadow
// light and the impact libraries; shots at an animal and at sampled scenery
// play the libraries' effects from the pool.
class ShippedImpactEffectsTest : public ShippedMissionPlay {
protected:
    static constexpr const char* kMissionId = "reserve_doe_herd";

    // A pooled effect whose name starts so and that stands within `radius` of the point.
    static bool PooledEffectNear(const std::vector<std::string>& prefixes, const Vector3& point, float radius) {
        // Returns false while no pool exists, so it can serve as a wait condition that is polled
        // repeatedly.
        const game::EffectPool* pool = game::EffectPool::get_Instance();
        if (pool == nullptr) return false;
        for (const auto& request : pool->get_Requests()) {
            const GameObject* effect = request.target.get();
            // The target is held through a reference that can be null; such a request is skipped
            // and the search goes on.
            if (effect == nullptr) continue;
            // With a start of 0, rfind can match only at the beginning: "ImpactRock" accepts
            // "ImpactRock2" but not "BigImpactRock". The distance is measured to the effect's own
            // position, and the radius itself still counts as near.
            for (const std::string& prefix : prefixes)
                if (effect->get_name().rfind(prefix, 0) == 0 &&
                    (effect->get_transform()->get_position() - point).get_magnitude() <= radius)
                    return true;
        }
        return false;
    }

    // A 4 x 4 sampled "Rock" face 6 ahead of the rig, turned to it, on the obstacle layer.
    GameObject* PlaceRock() {
        const engine::Transform* rig = game::ShooterRig::get_Instance()->get_transform();
        Vector3 ahead = rig->get_forward();
        // Dropping the height keeps the face upright and level with the rig even when the rig
        // looks up or down. Normalizing afterwards restores the full distance of 6, which a tilted
        // view would otherwise shorten.
        ahead.y = 0.0f;
        ahead = ahead.get_normalized();
        const Vector3 centre = rig->get_position() + ahead * 6.0f;
        GameObject* rock = GameObject::Create("TestRock");
        rock->set_layer(20);
        rock->get_transform()->set_position(centre);
        rock->get_transform()->set_rotation(engine::Quaternion::LookRotation(ahead * -1.0f));
        mesh = std::make_unique<engine::Mesh>();
        // The corners run from -2 to 2 around the origin, so the object's position is the centre
        // of the face. Vertices, texture coordinates and colours are parallel lists of four, and
        // the two triangles share the diagonal from corner 0 to corner 2.
        mesh->set_vertices({{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}});
        mesh->set_uv({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        mesh->set_colors(std::vector<engine::Color>(4, engine::Color(1.0f, 0.0f, 0.0f, 1.0f)));
        mesh->set_triangles({0, 1, 2, 0, 2, 3});
        rock->AddComponent<engine::MeshCollider>()->set_sharedMesh(mesh.get());
        rock->AddComponent<game::HitSurfaceSampler>()->set_MaterialEntries(
            game::HitSurfaceSampler::MakeSingleSurface("Rock"));
        return rock;
    }

    // Owns the rock's mesh, because the collider is handed only a raw pointer. Another PlaceRock
    // call replaces it and frees the previous mesh, so the earlier rock must be gone by then.
    std::unique_ptr<engine::Mesh> mesh;
};

TEST_F(ShippedImpactEffectsTest, TheMissionSceneCarriesTheViewEffectsTheShadowLightAndTheImpactLibraries) {
    StartMission(kMissionId);
    if (HasFatalFailure()) return;
    ASSERT_NE(game::EffectPool::get_Instance(), nullptr);
    ASSERT_NE(game::ViewEffectsManager::get_Instance(), nullptr);
    const std::vector<game::ShadowProjector*> projectors = engine::Object::FindObjectsOfType<game::ShadowProjector>();
    ASSERT_EQ(projectors.size(), 1u);
    const game::ShadowProjector* projector = projectors.front();
    // The light is looked up on the projector's own object, so a directional light elsewhere in
    // the scene would not satisfy the test.
    const auto* light = projector->get_gameObject()->GetComponent<engine::Light>();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->get_type(), engine::LightType::Directional);
    game::ImpactEffectLibrary* surfaces = game::ImpactEffectLibrary::get_Instance();
    ASSERT_NE(surfaces, nullptr);
    for (const char* surface : {"default", "Rock", "Wood", "Ground"}) {
        const game::ImpactEffectLibrary::Entry* entry = surfaces->Find(surface);
        ASSERT_NE(entry, nullptr) << surface;
        EXPECT_NE(entry->prefab.get(), nullptr) << surface;
    }
    game::ImpactVariantLibrary* variants = game::ImpactVariantLibrary::get_Instance();
    ASSERT_NE(variants, nullptr);
    EXPECT_GT(variants->get_SetCount(), 0u) << "the spawner loaded the actors' impact sets";
}

TEST_F(ShippedImpactEffectsTest, TheScenesThermalViewDrawsWithTheShippedShadersAndLeavesThemAfter) {
    StartMission(kMissionId);
    if (HasFatalFailure()) return;
    game::ViewEffectsManager* effects = game::ViewEffectsManager::get_Instance();
    ASSERT_NE(effects, nullptr);
    // This has to stop the test on failure, as the first name is indexed further down.
    ASSERT_EQ(effects->thermalShaderNames.size(), 8u);
    for (const std::string& name : effects->thermalShaderNames) EXPECT_NE(engine::Shader::Find(name), nullptr) << name;
    for (const std::string& name : {effects->surfaceMapShaderName, effects->surfaceMapAltShaderName, effects->debugShaderName})
        EXPECT_NE(engine::Shader::Find(name), nullptr) << name;
    EXPECT_NE(engine::Shader::Find("Marksman/ThermographicBlur"), nullptr);

    // An object registered with the view shows the object heat shader while the thermal view is on.
    engine::Material base(engine::Shader::Find("Diffuse"));
    GameObject* crate = GameObject::Create("Crate");
    auto* renderer = crate->AddComponent<engine::MeshRenderer>();
    // The renderer is given the address of a local material, which therefore has to outlive the
    // renderer's use of it in this test.
    renderer->set_sharedMaterials({&base});
    game::ViewEffectsManager::EffectAttributes attributes;
    (void)effects->ApplyEffect(crate, &attributes, true);
    effects->EnableThermal(false);
    ASSERT_NE(renderer->get_sharedMaterial(), nullptr);
    EXPECT_EQ(renderer->get_sharedMaterial()->get_shader(), engine::Shader::Find(effects->thermalShaderNames[0]));
    effects->ClearEffect(false);
    // Compares addresses, so an equal copy of the material would fail: clearing must put back the
    // very same object.
    EXPECT_EQ(renderer->get_sharedMaterial(), &base);
    effects->ResetAll();
}

TEST_F(ShippedImpactEffectsTest, ShotsAtSampledSceneryAndAtAnAnimalPlayTheLibrariesEffects) {
    StartMission(kMissionId);
    if (HasFatalFailure()) return;
    GameObject* rock = PlaceRock();
    // The point lies 0.5 up and 0.5 along world x from the centre, about 0.71 away, which avoids
    // aiming at the exact middle.
    const Vector3 rockPoint = rock->get_transform()->get_position() + Vector3(0.5f, 0.5f, 0.0f);
    EXPECT_TRUE(FireAt([&] { return rockPoint; },
                       [&] { return PooledEffectNear({"ImpactRock"}, rockPoint, 1.0f); }, 300))
        << log.Dump();
    // The rock stands 6 ahead of the rig and could stop a shot meant for the animal, so it is
    // removed and a step run before the second half.
    engine::Object::Destroy(rock);
    Step();

    const std::vector<game::AnimalActor*> actors = LiveActors();
    ASSERT_FALSE(actors.empty());
    game::AnimalActor* actor = actors.front();
    game::ImpactVariantLibrary* variants = game::ImpactVariantLibrary::get_Instance();
    ASSERT_NE(variants, nullptr);
    const game::ImpactEffectSet* set = variants->Find("");
    ASSERT_NE(set, nullptr);
    std::vector<std::string> names;
    // Gathers the names the set can play, leaving out variants without a prefab; the loop below
    // adds the two special prefabs in the same way.
    for (const auto& variant : set->variants)
        if (variant.prefab.prefab.get() != nullptr) names.push_back(variant.prefab.prefab->get_name());
    for (const auto* special : {&set->prefabA, &set->prefabB})
        if (special->prefab.get() != nullptr) names.push_back(special->prefab->get_name());
    // With no names the pool search could never match, and the shots would just run into the step
    // limit.
    ASSERT_FALSE(names.empty());
    // Evaluated anew on each call, so the aim follows an animal that moves; the 0.8 lifts it above
    // the actor's position.
    const auto aimPoint = [&] { return actor->get_Position() + Vector3(0.0f, 0.8f, 0.0f); };
    // The effect is compared with where the animal is now, not where it was hit, hence a wider
    // radius than the rock's 1.0.
    EXPECT_TRUE(FireAt(aimPoint, [&] { return PooledEffectNear(names, actor->get_Position(), 3.0f); }, 600))
        << log.Dump();
}

}  // namespace
