#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"

namespace {

using engine::GameObject;
using engine::ParticleSystem;
using engine::ParticleSystemSimulationSpace;

class ParticleSystemTest : public EngineFixture {};

TEST_F(ParticleSystemTest, PlaysForItsDurationThenWhileItsParticlesLive) {
    GameObject* object = GameObject::Create("Puff");
    auto* system = object->AddComponent<ParticleSystem>();  // plays on awake
    system->set_loop(false);
    system->set_duration(0.5f);
    system->set_startLifetime(0.5f);
    EXPECT_TRUE(system->get_isPlaying());
    StepSeconds(0.75f);
    EXPECT_TRUE(system->get_isPlaying());
    EXPECT_FLOAT_EQ(system->get_time(), 0.5f);
    StepSeconds(0.3f);
    EXPECT_FALSE(system->get_isPlaying());
    EXPECT_FALSE(system->IsAlive());
    system->Play();
    EXPECT_TRUE(system->get_isPlaying());
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndClearEndsTheParticles) {
    GameObject* object = GameObject::Create("Smoke");
    auto* system = object->AddComponent<ParticleSystem>();
    system->set_startLifetime(1.0f);
    StepSeconds(0.5f);
    system->Stop();
    EXPECT_FALSE(system->get_isPlaying());
    EXPECT_TRUE(system->IsAlive());
    system->Clear();
    EXPECT_FALSE(system->IsAlive());
}

TEST_F(ParticleSystemTest, ChildrenFollowAndClonesKeepTheSettings) {
    GameObject* root = GameObject::Create("Impact");
    GameObject* child = GameObject::Create("Sparks");
    child->get_transform()->SetParent(root->get_transform(), false);
    auto* parent = root->AddComponent<ParticleSystem>();
    auto* sparks = child->AddComponent<ParticleSystem>();
    parent->set_playOnAwake(false);
    sparks->set_simulationSpace(ParticleSystemSimulationSpace::World);
    sparks->set_startSize(0.25f);
    parent->Stop();
    parent->Clear();
    EXPECT_FALSE(sparks->IsAlive());
    parent->Play();
    EXPECT_TRUE(sparks->get_isPlaying());

    auto* clone = dynamic_cast<GameObject*>(engine::Object::Instantiate(root));
    ASSERT_NE(clone, nullptr);
    auto* cloned = clone->get_transform()->GetChild(0)->get_gameObject()->GetComponent<ParticleSystem>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->get_simulationSpace(), ParticleSystemSimulationSpace::World);
    EXPECT_FLOAT_EQ(cloned->get_startSize(), 0.25f);
}

}  // namespace
