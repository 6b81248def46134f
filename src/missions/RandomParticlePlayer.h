#pragma once

#include <vector>

#include "core/MonoSingleton.h"
#include "engine/ParticleSystem.h"
#include "engine/Ref.h"

namespace game {

// The mission scene's player of occasional particle bursts (an animal's strike
// on the player plays one): one of its particle systems at random, then none
// before a random pause of 0.2 to 1 s has passed. Registered
// "RandomParticlePlayer", field particles.
class RandomParticlePlayer : public MonoSingleton<RandomParticlePlayer> {
public:
    static constexpr float kPauseMin = 0.2f;
    static constexpr float kPauseMax = 1.0f;

    // Plays one when its time has come; true when one played. Systems destroyed
    // since are never chosen; nothing plays without a live one.
    bool PlayRandom();
    [[nodiscard]] float get_NextPlayTime() const { return nextPlayTime; }

    std::vector<engine::Ref<engine::ParticleSystem>> particles;

private:
    static const bool registered;
    float nextPlayTime = 0.0f;
};

}  // namespace game
