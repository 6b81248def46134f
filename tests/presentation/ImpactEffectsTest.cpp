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

class ImpactEffectsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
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
    for (ParticleSystem* system : effect->GetComponentsInChildren<ParticleSystem>())
        EXPECT_FLOAT_EQ(system->get_playbackSpeed(), 2.0f);
    ASSERT_EQ(pool->get_Requests().size(), 1u);
    EXPECT_FLOAT_EQ(pool->get_Requests()[0].delay, 1.5f);  // 3 s at double speed
    Step(5);
    EXPECT_TRUE(effect->get_activeSelf());
    Step(1);
    EXPECT_FALSE(effect->get_activeSelf());
}

TEST_F(ImpactEffectsTest, PlacedEffectsAndEffectsWithoutParticles) {
    GameObject* bare = GameObject::Create("Decal");
    GameObject* effect =
        ImpactEffects::SpawnEffectAt(bare, Vector3(1.0f, 0.0f, 2.0f), Quaternion::Euler(0.0f, 90.0f, 0.0f), 0.0f);
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(testing_math::Near(effect->get_transform()->get_position(), Vector3(1.0f, 0.0f, 2.0f)));
    EXPECT_NEAR(effect->get_transform()->get_eulerAngles().y, 90.0f, 1e-3f);
    ASSERT_EQ(pool->get_Requests().size(), 1u);
    EXPECT_FLOAT_EQ(pool->get_Requests()[0].delay, ImpactEffects::kDefaultEffectLife);  // speed 0 keeps the life
    EXPECT_EQ(ImpactEffects::SpawnEffect(nullptr, 1.0f), nullptr);
    EXPECT_EQ(ImpactEffects::SpawnEffectByPath("Effects/Missing", 1.0f), nullptr);
}

TEST_F(ImpactEffectsTest, NothingWithoutAPool) {
    engine::Object::DestroyImmediate(pool->get_gameObject());
    EXPECT_EQ(ImpactEffects::SpawnEffect(prefab, 1.0f), nullptr);
}

}  // namespace

namespace {

TEST_F(ImpactEffectsTest, LimitedDevicesSpawnOneImpactPerIntervalExceptUnderTheBulletCamera) {
    GetEngine().set_frameStep(0.004f);
    auto* effects = GameObject::Create("Impacts")->AddComponent<ImpactEffects>();
    EXPECT_FLOAT_EQ(ImpactEffects::GetMinInterval(), 0.01f);  // no rate in the settings
    struct Case {
        int tier;
        bool bulletCamera;
        bool limited;
    };
    for (const Case c : {Case{2, false, true}, Case{1, false, true}, Case{3, false, false}, Case{2, true, false}}) {
        SCOPED_TRACE(testing::Message() << "tier " << c.tier << (c.bulletCamera ? " under the bullet camera" : ""));
        Step(10);
        EXPECT_TRUE(effects->CanSpawnImpact(c.bulletCamera, c.tier));
        effects->NoteImpactSpawned();
        EXPECT_EQ(effects->CanSpawnImpact(c.bulletCamera, c.tier), !c.limited);
        Step(2);  // 0.008 s
        EXPECT_EQ(effects->CanSpawnImpact(c.bulletCamera, c.tier), !c.limited);
        Step(1);  // 0.012 s
        EXPECT_TRUE(effects->CanSpawnImpact(c.bulletCamera, c.tier));
    }
}

}  // namespace
