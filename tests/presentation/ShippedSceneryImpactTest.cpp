/*
 * Fires a ray at known obstacles in the shipped forest and canyon and follows the hit through to
 * the effect it raises. The hit triangle and the local point give a material index, the material
 * and texture coordinate give a surface name, and broadcasting the shot makes ImpactEffects ask
 * the pool for that surface's effect. Every table row reloads its level with a fresh pool and
 * resets the scene at the end, so rows do not see one another's requests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/EventScheduler.h"
#include "common/MathAssertions.h"
#include "common/ShippedGameData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MeshCollider.h"
#include "engine/NavMesh.h"
#include "engine/Physics.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "presentation/ImpactEffects.h"
#include "weapons/EffectPool.h"
#include "weapons/HitSurfaceSampler.h"
#include "weapons/ShotRaycaster.h"

namespace {

using engine::Vector3;

// The shipped locations' obstacles, loaded as the boot loads a level, with the
// mission's impact effects and effect pool beside them.
class ShippedSceneryImpactTest : public ShippedLevelData {
protected:
    // Called once per row. The scheduler is added ahead of the effects that listen to it, and the
    // pool is in place before the step that starts them.
    void LoadWithEffects(const std::string& level) {
        engine::SceneManager::LoadLevel(level);
        engine::GameObject* root = engine::GameObject::Create("Effects");
        root->AddComponent<game::EventScheduler>();
        root->AddComponent<game::ImpactEffects>();
        pool = engine::GameObject::Create("Pool")->AddComponent<game::EffectPool>();
        world->Step();  // the effects start listening
    }

    // Points at the pool of the latest load and is replaced by the next one; it should not be used
    // after the scene is reset.
    game::EffectPool* pool = nullptr;
};

// One shot to try. The start and direction must leave the named obstacle as the first thing in the
// ray's way.
struct Obstacle {
    const char* level;
    const char* object;
    Vector3 from;       // a point in the open
    Vector3 direction;  // towards the obstacle
    const char* surface;
    const char* effect;  // the library's effect for the surface
};

TEST_F(ShippedSceneryImpactTest, AShotOnALocationsObstacleMeetsItsSampledMeshAndRaisesItsSurfacesEffect) {
    const Obstacle obstacles[] = {
        {"Forest", "Boulder", Vector3(14, 1, -10), Vector3(0, 0, 1), "Rock", "ImpactRock"},
        {"Forest", "FallenTree", Vector3(-17, 0.5f, -10), Vector3(0, 0, 1), "Wood", "ImpactWood"},
        {"Canyon", "WestWall", Vector3(0, 4, 4), Vector3(-1, 0, 0), "Rock", "ImpactRock"},
        {"Canyon", "EastWall", Vector3(0, 4, 4), Vector3(1, 0, 0), "Rock", "ImpactRock"},
        {"Canyon", "FallenRock", Vector3(-9, 1, -16), Vector3(0, 0, 1), "Rock", "ImpactRock"},
    };
    for (const Obstacle& o : obstacles) {
        SCOPED_TRACE(std::string(o.level) + "/" + o.object);
        LoadWithEffects(o.level);
        // The mesh gives the walkable geometry the level's baked navigation was made from.
        EXPECT_TRUE(engine::NavMesh::get_isLoaded()) << log.Dump();
        engine::GameObject* obstacle = engine::GameObject::Find(o.object);
        ASSERT_NE(obstacle, nullptr);
        auto* collider = obstacle->GetComponent<engine::MeshCollider>();
        ASSERT_NE(collider, nullptr);
        ASSERT_NE(collider->get_sharedMesh(), nullptr);

        engine::RaycastHit hit;
        // The mask is the one real shots use, so the ray meets what a bullet would, up to 100
        // units away. The boulder, for instance, is shot from z = -10 along positive z.
        ASSERT_TRUE(engine::Physics::Raycast(o.from, o.direction, hit, 100.0f, game::ShotRaycaster::kMask));
        ASSERT_EQ(hit.get_collider(), collider);
        // A triangle index is needed to pick the material below; a negative one would mean the hit
        // carries no triangle.
        EXPECT_GE(hit.get_triangleIndex(), 0);
        const auto* sampler = obstacle->GetComponent<game::HitSurfaceSampler>();
        ASSERT_NE(sampler, nullptr);
        // The hit point is in world space and the mesh is in the obstacle's own space, so the
        // point is converted before the sampler gets it.
        const Vector3 local = hit.get_transform()->get_worldToLocalMatrix().MultiplyPoint3x4(hit.get_point());
        const int material = sampler->FindMaterialIndex(collider->get_sharedMesh(), hit.get_triangleIndex(), local);
        ASSERT_EQ(material, 0);
        EXPECT_EQ(sampler->GetSurfaceName(material, hit.get_textureCoord().x, hit.get_textureCoord().y), o.surface);

        game::EventScheduler::get_Instance()->BroadcastShotFired(hit);
        // No frame is stepped in between: the request must be made during the broadcast itself.
        // Exactly one also rules out a second effect for the same shot.
        ASSERT_EQ(pool->get_Requests().size(), 1u);
        const engine::GameObject* effect = pool->get_Requests()[0].target.get();
        ASSERT_NE(effect, nullptr);
        // A search pinned to position 0 tests how the name begins, so a copy called
        // ImpactRock(Clone) still matches ImpactRock.
        EXPECT_EQ(effect->get_name().rfind(o.effect, 0), 0u) << effect->get_name();
        EXPECT_TRUE(testing_math::Near(effect->get_transform()->get_position(), hit.get_point()));
        engine::SceneManager::Reset();
    }
}

}  // namespace
