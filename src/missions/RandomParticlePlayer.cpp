/*
 * Plays at most one random live particle system a call, and refuses calls until a randomly chosen
 * time after the last play.
 */
#include "missions/RandomParticlePlayer.h"

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool RandomParticlePlayer::registered = [] {
    engine::TypeRegistry::Register<RandomParticlePlayer, engine::MonoBehaviour>("RandomParticlePlayer")
        .Field("particles", &RandomParticlePlayer::particles);
    return true;
}();

bool RandomParticlePlayer::PlayRandom() {
    const float now = engine::Time::get_time();
    if (now < nextPlayTime) return false;
    std::vector<engine::ParticleSystem*> live;
    for (const auto& entry : particles)
        if (engine::ParticleSystem* system = entry.get()) live.push_back(system);
    // Leaves before the next time is set, so a call that finds no live system does not hold back
    // the one after it.
    if (live.empty()) return false;
    live[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(live.size())))]->Play();
    nextPlayTime = now + engine::Random::Range(kPauseMin, kPauseMax);
    return true;
}

}  // namespace game
