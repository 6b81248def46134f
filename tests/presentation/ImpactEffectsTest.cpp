/*
 * Checks ImpactEffects from the static spawn helpers up to the whole path of a shot on scenery.
 * Spawned effects are booked in the pool with a delay, after which they are deactivated, so the
 * tests read count, target and delay from the pool's request list. On the scenery path the hit's
 * collider leads to a sampler, the sampler gives a surface name and the library turns that name
 * into a prefab. Low device tiers also have a minimum interval between impacts. The surface
 * fixture builds on the first one, reuses its prefab and needs one frame before the component
 * listens.
 */
#include "presentation/ImpactEffects.h"

#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "common/MathAssertions.h"
#include "common/TempAssets.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "weapons/EffectPool.h"

namespace {

using engine::GameObject;
using engine::ParticleSystem;
using engine::Quaternion;
using engine::Vector3;
using game::EffectPool;
using game::ImpactEffects;

// Supplies a pool and a two-level particle prefab. The child plays longer than its parent, so a
// lifetime taken from the root alone would come out wrong.
class ImpactEffectsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A quarter second has an exact binary value, so frame counts add up to the expected times
        // without rounding.
        GetEngine().set_frameStep(0.25f);
        pool = GameObject::Create("Pool")->AddComponent<EffectPool>();
        prefab = GameObject::Create("Sparks");
        prefab->AddComponent<ParticleSystem>()->set_duration(1.0f);
        GameObject* child = GameObject::Create("Smoke");
        child->get_transform()->SetParent(prefab->get_transform(), false);
        child->AddComponent<ParticleSystem>()->set_duration(3.0f);
    }
    EffectPool* pool = nullptr;
    GameObject* prefab = nullptr;
};

TEST_F(ImpactEffectsTest, EffectsPlayAtTheirSpeedAndGoBackAfterTheLongestDuration) {
    GameObject* effect = ImpactEffects::SpawnEffect(prefab, 2.0f);
    ASSERT_NE(effect, nullptr);
    // The speed has to reach the child systems too, or the smoke would outlast the time at which
    // the effect is taken back.
    for (ParticleSystem* system : effect->GetComponentsInChildren<ParticleSystem>())
        EXPECT_FLOAT_EQ(system->get_playbackSpeed(), 2.0f);
    ASSERT_EQ(pool->get_Requests().size(), 1u);
    EXPECT_FLOAT_EQ(pool->get_Requests()[0].delay, 1.5f);  // 3 s at double speed
    // Five frames make 1.25 s, just short of the 1.5 s delay; the sixth reaches it.
    Step(5);
    EXPECT_TRUE(effect->get_activeSelf());
    Step(1);
    // The effect is switched off rather than destroyed, which is why the pointer can still be read
    // here.
    EXPECT_FALSE(effect->get_activeSelf());
}

TEST_F(ImpactEffectsTest, PlacedEffectsAndEffectsWithoutParticles) {
    // Without a particle system there is no duration to measure, so the default life applies.
    GameObject* bare = GameObject::Create("Decal");
    GameObject* effect =
        ImpactEffects::SpawnEffectAt(bare, Vector3(1.0f, 0.0f, 2.0f), Quaternion::Euler(0.0f, 90.0f, 0.0f), 0.0f);
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(testing_math::Near(effect->get_transform()->get_position(), Vector3(1.0f, 0.0f, 2.0f)));
    EXPECT_NEAR(effect->get_transform()->get_eulerAngles().y, 90.0f, 1e-3f);
    ASSERT_EQ(pool->get_Requests().size(), 1u);
    EXPECT_FLOAT_EQ(pool->get_Requests()[0].delay, ImpactEffects::kDefaultEffectLife);  // speed 0 keeps the life
    // A null prefab and a path that loads nothing both give a null effect instead of an error.
    EXPECT_EQ(ImpactEffects::SpawnEffect(nullptr, 1.0f), nullptr);
    EXPECT_EQ(ImpactEffects::SpawnEffectByPath("Effects/Missing", 1.0f), nullptr);
}

TEST_F(ImpactEffectsTest, NothingWithoutAPool) {
    // Immediate destruction matters, since an ordinary Destroy waits for the end of the frame and
    // the pool would still be found. The fixture's pool pointer must not be used after this.
    engine::Object::DestroyImmediate(pool->get_gameObject());
    EXPECT_EQ(ImpactEffects::SpawnEffect(prefab, 1.0f), nullptr);
}

}  // namespace

namespace {

TEST_F(ImpactEffectsTest, LimitedDevicesSpawnOneImpactPerIntervalExceptUnderTheBulletCamera) {
    // With the fixture's quarter-second frames one step would jump over the whole interval. At
    // 0.004 s the 0.01 s interval ends between the second and the third frame.
    GetEngine().set_frameStep(0.004f);
    auto* effects = GameObject::Create("Impacts")->AddComponent<ImpactEffects>();
    EXPECT_FLOAT_EQ(ImpactEffects::GetMinInterval(), 0.01f);  // no rate in the settings
    struct Case {
        int tier;
        bool bulletCamera;
        bool limited;
    };
    // Tiers 1 and 2 are limited and tier 3 is not; the last case shows that the bullet camera
    // lifts the limit on a tier that has it.
    for (const Case c : {Case{2, false, true}, Case{1, false, true}, Case{3, false, false}, Case{2, true, false}}) {
        SCOPED_TRACE(testing::Message() << "tier " << c.tier << (c.bulletCamera ? " under the bullet camera" : ""));
        // Ten frames make 0.04 s, well past the interval started by the previous case.
        Step(10);
        EXPECT_TRUE(effects->CanSpawnImpact(c.bulletCamera, c.tier));
        // Starts the interval. No frame has passed since the check above, so a changed answer
        // below comes from this call alone.
        effects->NoteImpactSpawned();
        EXPECT_EQ(effects->CanSpawnImpact(c.bulletCamera, c.tier), !c.limited);
        Step(2);  // 0.008 s
        EXPECT_EQ(effects->CanSpawnImpact(c.bulletCamera, c.tier), !c.limited);
        Step(1);  // 0.012 s
        EXPECT_TRUE(effects->CanSpawnImpact(c.bulletCamera, c.tier));
    }
}

}  // namespace

#include <memory>
#include <vector>

#include "app/EventScheduler.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/iPhone.h"
#include "engine/Mesh.h"
#include "engine/MeshCollider.h"
#include "engine/RaycastHit.h"
#include "engine/Rigidbody.h"
#include "presentation/ImpactEffectLibrary.h"
#include "weapons/HitSurfaceSampler.h"
#include "weapons/ShooterRig.h"

namespace {

// A library with a "Rock" effect and a sampled rock mesh at (0, 0, 10).
class SurfaceImpactTest : public ImpactEffectsTest {
protected:
    // The base set-up must run first, because the library entry needs the prefab made there.
    void SetUp() override {
        ImpactEffectsTest::SetUp();
        GameObject* root = GameObject::Create("Root");
        root->AddComponent<game::EventScheduler>();
        effects = root->AddComponent<ImpactEffects>();
        auto* library = GameObject::Create("Library")->AddComponent<game::ImpactEffectLibrary>();
        // The key is matched against the surface name the sampler reports. The scene object is
        // called "Rock" as well, but its name plays no part: other tests change only the sampler's
        // entries and the effect disappears.
        library->get_Entries().push_back({"Rock", prefab});
        rock = GameObject::Create("Rock");
        rock->get_transform()->set_position(Vector3(0.0f, 0.0f, 10.0f));
        // The mesh has no vertices or colours. With a single surface entry the name is still
        // found, so the simple tests need no geometry.
        mesh = std::make_unique<engine::Mesh>();
        auto* collider = rock->AddComponent<engine::MeshCollider>();
        // The collider holds a raw pointer; the fixture member keeps the mesh alive for it.
        collider->set_sharedMesh(mesh.get());
        sampler = rock->AddComponent<game::HitSurfaceSampler>();
        sampler->set_MaterialEntries(game::HitSurfaceSampler::MakeSingleSurface("Rock"));
        Step();  // Start: listening
    }
    void TearDown() override {
        engine::iPhone::Reset();
        ImpactEffectsTest::TearDown();
    }

    // The point and triangle are fixed whatever the collider, which may be null, so the cases
    // differ only in what was hit.
    [[nodiscard]] static engine::RaycastHit HitOn(engine::Collider* collider) {
        engine::RaycastHit hit;
        hit.set_collider(collider);
        hit.set_point(Vector3(0.5f, 0.0f, 10.0f));
        hit.set_triangleIndex(0);
        return hit;
    }

    ImpactEffects* effects = nullptr;
    GameObject* rock = nullptr;
    std::unique_ptr<engine::Mesh> mesh;
    game::HitSurfaceSampler* sampler = nullptr;
};

TEST_F(SurfaceImpactTest, AShotOnASampledSurfacePlaysItsLibraryEffectAtTheHitPoint) {
    game::EventScheduler::get_Instance()->BroadcastShotFired(HitOn(rock->GetComponent<engine::MeshCollider>()));
    ASSERT_EQ(pool->get_Requests().size(), 1u);
    GameObject* effect = pool->get_Requests()[0].target.get();
    ASSERT_NE(effect, nullptr);
    // rfind with position 0 tests whether the name starts with "Sparks", so a suffix added to the
    // copy does not matter.
    EXPECT_EQ(effect->get_name().rfind("Sparks", 0), 0u);
    EXPECT_TRUE(testing_math::Near(effect->get_transform()->get_position(), Vector3(0.5f, 0.0f, 10.0f)));
    EXPECT_GT(effects->get_LastSpawnTime(), 0.0f);
}

// Each case breaks one link between the hit and the prefab and leaves the others whole, so an
// empty pool can be put down to that link.
TEST_F(SurfaceImpactTest, NoEffectOffASampledMeshColliderOrForASurfaceWithoutOne) {
    GameObject* box = GameObject::Create("Box");
    // The box has a valid sampler, which leaves the type of its collider as the only reason for no
    // effect.
    box->AddComponent<game::HitSurfaceSampler>()->set_MaterialEntries(
        game::HitSurfaceSampler::MakeSingleSurface("Rock"));
    GameObject* bare = GameObject::Create("Bare");
    // Here the collider is of the right type and has a mesh, and just the sampler is absent.
    bare->AddComponent<engine::MeshCollider>()->set_sharedMesh(mesh.get());
    struct Case {
        const char* what;
        engine::Collider* collider;
        const char* surface;
    };
    const Case cases[] = {
        {"no collider", nullptr, "Rock"},
        {"not a mesh collider", box->AddComponent<engine::BoxCollider>(), "Rock"},
        {"no sampler", bare->GetComponent<engine::MeshCollider>(), "Rock"},
        {"a surface the library lacks", rock->GetComponent<engine::MeshCollider>(), "Water"},
        {"no surfaces", rock->GetComponent<engine::MeshCollider>(), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the rock's sampler changes; the box keeps its own. The vector type is spelled out
        // because both sides of the conditional need a common type, and a null surface becomes an
        // empty list.
        sampler->set_MaterialEntries(c.surface != nullptr ? game::HitSurfaceSampler::MakeSingleSurface(c.surface)
                                                          : std::vector<game::HitSurfaceSampler::SurfaceMaterial>{});
        effects->OnSurfaceHit(HitOn(c.collider));
        // The list is not cleared between cases, so a stray effect would make the cases after it
        // fail as well.
        EXPECT_TRUE(pool->get_Requests().empty());
    }
}

// Shows that the hit point is converted with the collider's transform and not with that of the
// rigidbody above it.
TEST_F(SurfaceImpactTest, TheMaterialIsReadInTheColliderSpaceAlsoUnderAParentRigidbody) {
    // The body sits at the origin, its face 10 ahead; the hit lands on the face's red corner.
    GameObject* body = GameObject::Create("Boulder");
    body->AddComponent<engine::Rigidbody>();
    GameObject* face = GameObject::Create("Face");
    face->get_transform()->SetParent(body->get_transform(), false);
    face->get_transform()->set_localPosition(Vector3(0.0f, 0.0f, 10.0f));
    auto faceMesh = std::make_unique<engine::Mesh>();
    // The hit at (0.5, 0, 10) is (0.5, 0, 0) in the face's space, where the first vertex has
    // weight 0.95 and the third 0.05, so red wins. In the body's space it would stay (0.5, 0, 10),
    // beside the second vertex, and read as green.
    faceMesh->set_vertices({Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 10.0f), Vector3(10.0f, 0.0f, 0.0f)});
    faceMesh->set_colors({engine::Color(1.0f, 0.0f, 0.0f, 1.0f), engine::Color(0.0f, 1.0f, 0.0f, 1.0f),
                          engine::Color(0.0f, 0.0f, 1.0f, 1.0f)});
    faceMesh->set_triangles({0, 1, 2});
    auto* collider = face->AddComponent<engine::MeshCollider>();
    collider->set_sharedMesh(faceMesh.get());
    // Each material takes the colour of one vertex. Only red is named "Rock", the one surface in
    // the library, so a wrong space would give "Water" and no effect.
    std::vector<game::HitSurfaceSampler::SurfaceMaterial> materials(3);
    const char* names[] = {"Rock", "Water", "Water"};
    for (int i = 0; i < 3; ++i) {
        materials[static_cast<std::size_t>(i)].name = names[i];
        materials[static_cast<std::size_t>(i)].colour = faceMesh->get_colors()[static_cast<std::size_t>(i)];
    }
    face->AddComponent<game::HitSurfaceSampler>()->set_MaterialEntries(materials);
    effects->OnSurfaceHit(HitOn(collider));
    ASSERT_EQ(pool->get_Requests().size(), 1u);
    EXPECT_EQ(pool->get_Requests()[0].target->get_name().rfind("Sparks", 0), 0u);
    // The mesh is a local and dies here, before TearDown removes the collider, so the collider
    // must let go of it first.
    collider->set_sharedMesh(nullptr);
}

// Unlike hits on an actor, scenery hits get no exemption from the bullet camera, so the second hit
// in the same frame is dropped.
TEST_F(SurfaceImpactTest, ALimitedDeviceDropsASceneryHitWithinTheIntervalEvenUnderTheBulletCamera) {
    GameObject* rigObject = GameObject::Create("Rig");
    rigObject->AddComponent<engine::Camera>();
    auto* rig = rigObject->AddComponent<game::ShooterRig>();
    rig->set_AddedComponent(rig->get_transform());
    engine::iPhoneSettings device;
    device.generation = engine::iPhoneGeneration::iPad3Gen;  // resource tier 1
    engine::iPhone::Configure(device);
    engine::Collider* collider = rock->GetComponent<engine::MeshCollider>();
    effects->OnSurfaceHit(HitOn(collider));
    effects->OnSurfaceHit(HitOn(collider));
    EXPECT_EQ(pool->get_Requests().size(), 1u);
    // 0.25 s is far beyond the minimum interval of 0.01 s, so the next hit shows again.
    Step();  // a quarter second later
    effects->OnSurfaceHit(HitOn(collider));
    EXPECT_EQ(pool->get_Requests().size(), 2u);
}

}  // namespace
