#pragma once

#include "engine/MonoBehaviour.h"

namespace game {

// Keeps a real-time frame delta, untouched by the game's time scale, for
// subclasses that animate while the game is paused; they call Tick each frame.
class UnscaledTimeBehaviour : public engine::MonoBehaviour {
public:
    // multiplier of the real-time delta; a negative value is raised to 0 at the next tick
    float speed = 1.0f;

    void Start() override;
    // Measures the real time since the last tick.
    void Tick();

    // last frame's real-time delta times speed, in seconds
    [[nodiscard]] float get_DeltaTime() const { return deltaTime; }
    // last frame's real-time delta, never negative
    [[nodiscard]] float get_RealDelta() const { return realDelta; }

private:
    static const bool registered;

    float deltaTime = 0.0f;
    float lastRealTime = 0.0f;
    float realDelta = 0.0f;
};

// Advances its object's particle system in real time, so that particles move
// while the game is paused.
class UnscaledParticleSimulator : public UnscaledTimeBehaviour {
public:
    void Update() override;

private:
    static const bool registered;
};

}  // namespace game
