/*
 * Checks that a player component starts one random particle system from its list and then refuses
 * to start another until a randomly long pause is over. Time is stepped by hand, past the longest
 * possible pause whenever a new burst is wanted.
 */
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Time.h"
#include "missions/RandomParticlePlayer.h"

namespace {

using engine::GameObject;
using engine::ParticleSystem;
using game::RandomParticlePlayer;

class RandomParticlePlayerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        player = GameObject::Create("Particles")->AddComponent<RandomParticlePlayer>();
    }
    ParticleSystem* AddSystem(const char* name) {
        auto* system = GameObject::Create(name)->AddComponent<ParticleSystem>();
        // Stopped at once, so that a system seen playing later was started by the player.
        system->Stop();
        player->particles.emplace_back(system);
        return system;
    }
    RandomParticlePlayer* player = nullptr;
};

TEST_F(RandomParticlePlayerTest, OneBurstPlaysThenNoneBeforeThePauseIsOver) {
    ParticleSystem* a = AddSystem("A");
    ParticleSystem* b = AddSystem("B");
    ASSERT_TRUE(player->PlayRandom());
    EXPECT_NE(a->get_isPlaying(), b->get_isPlaying()) << "exactly one plays";
    const float pause = player->get_NextPlayTime() - engine::Time::get_time();
    EXPECT_GE(pause, RandomParticlePlayer::kPauseMin);
    EXPECT_LE(pause, RandomParticlePlayer::kPauseMax);
    EXPECT_FALSE(player->PlayRandom()) << "within the pause";
    StepSeconds(RandomParticlePlayer::kPauseMax + 0.05f);
    EXPECT_TRUE(player->PlayRandom());
}

TEST_F(RandomParticlePlayerTest, OnlyLiveSystemsAreChosenAndNoneMeansNothingPlays) {
    EXPECT_FALSE(player->PlayRandom()) << "no systems";
    ParticleSystem* gone = AddSystem("Gone");
    ParticleSystem* kept = AddSystem("Kept");
    // The destroyed system's entry stays in the player's list, and the choice has to pass over it.
    // Five rounds make a slip show: an even draw over both entries would miss the dead one just
    // once in 32 runs.
    engine::Object::DestroyImmediate(gone->get_gameObject());
    for (int i = 0; i < 5; ++i) {
        StepSeconds(RandomParticlePlayer::kPauseMax + 0.05f);
        kept->Stop();
        ASSERT_TRUE(player->PlayRandom());
        EXPECT_TRUE(kept->get_isPlaying());
    }
    engine::Object::DestroyImmediate(kept->get_gameObject());
    // With the pause over, the refusal can only come from having no live system left.
    StepSeconds(RandomParticlePlayer::kPauseMax + 0.05f);
    EXPECT_FALSE(player->PlayRandom());
}

}  // namespace
