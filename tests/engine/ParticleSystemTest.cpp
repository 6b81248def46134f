/*
 * Checks how a particle system's playback time, its emission and the life of its particles relate.
 * Most tests let the fixture step frames, while the last one moves the time by hand with Simulate.
 * Playing and being alive are separate states: stopping ends the first at once, and the second
 * lasts until the particles expire or are cleared.
 */
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ParticleSystem.h"
#include "engine/Time.h"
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
    // Emission ended at 0.5 s, but a particle born shortly before that lives until nearly 1.0 s,
    // so the system still plays at 0.75 s.
    StepSeconds(0.75f);
    EXPECT_TRUE(system->get_isPlaying());
    // The time stops at the duration and does not count the wait for the last particles.
    EXPECT_FLOAT_EQ(system->get_time(), 0.5f);
    // At 1.05 s even a particle born at the very end of emission has outlived its 0.5 s.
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
    // Half the lifetime, so particles emitted so far are still alive when emission stops.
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
    // Stop, Clear and Play are called on the parent alone; the child's state shows that they reach
    // down the hierarchy by default.
    parent->Stop();
    parent->Clear();
    EXPECT_FALSE(sparks->IsAlive());
    parent->Play();
    EXPECT_TRUE(sparks->get_isPlaying());

    auto* clone = dynamic_cast<GameObject*>(engine::Object::Instantiate(root));
    ASSERT_NE(clone, nullptr);
    // The child is reached through the clone's own hierarchy, so the settings read below are the
    // copy's and not those of sparks.
    auto* cloned = clone->get_transform()->GetChild(0)->get_gameObject()->GetComponent<ParticleSystem>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->get_simulationSpace(), ParticleSystemSimulationSpace::World);
    EXPECT_FLOAT_EQ(cloned->get_startSize(), 0.25f);
}

TEST_F(ParticleSystemTest, SimulateMovesThePlayingTimeByHandAndHoldsItThereUntilPlay) {
    GameObject* object = GameObject::Create("Sparks");
    auto* system = object->AddComponent<ParticleSystem>();
    system->set_loop(false);
    system->set_duration(2.0f);
    system->set_startLifetime(1.0f);
    // With scaled time halted, any progress must come from Simulate itself.
    engine::Time::set_timeScale(0.0f);
    // The last argument is false, so the step continues from the present time, and the next one
    // brings 0.5 to 0.75.
    system->Simulate(0.5f, true, false);
    EXPECT_TRUE(system->get_isPaused());
    EXPECT_FLOAT_EQ(system->get_time(), 0.5f);
    system->Simulate(0.25f, true, false);
    system->Simulate(-1.0f, true, false);
    EXPECT_FLOAT_EQ(system->get_time(), 0.75f) << "a negative step counts as none";
    // Time runs again, so that the pause alone accounts for the system standing still.
    engine::Time::set_timeScale(1.0f);
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(system->get_time(), 0.75f) << "scaled time leaves a paused system where it is";

    system->Play();
    EXPECT_FALSE(system->get_isPaused());
    // Play resumes from the held 0.75, giving 1.25; the tolerance allows for rounding over many
    // frames.
    StepSeconds(0.5f);
    EXPECT_NEAR(system->get_time(), 1.25f, 1e-3f);

    // With restart the time counts from a new playback; simulating past its end leaves it dead.
    system->Simulate(0.25f);
    // Continuing would have given about 1.5, so 0.25 shows that restart is the default.
    EXPECT_FLOAT_EQ(system->get_time(), 0.25f);
    // Five seconds exceed the 2 s duration plus the 1 s lifetime, so with looping off no particle
    // can remain.
    system->Simulate(5.0f);
    EXPECT_FALSE(system->IsAlive());
}

}  // namespace
