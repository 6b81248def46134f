/*
 * Measures frame time on the real-time clock and feeds it, scaled by speed, to a particle system.
 */
#include "presentation/UnscaledTimeBehaviour.h"

#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool UnscaledTimeBehaviour::registered = [] {
    engine::TypeRegistry::Register<UnscaledTimeBehaviour, engine::MonoBehaviour>("UnscaledTimeBehaviour")
        .Field("speed", &UnscaledTimeBehaviour::speed);
    return true;
}();

const bool UnscaledParticleSimulator::registered = [] {
    engine::TypeRegistry::Register<UnscaledParticleSimulator, UnscaledTimeBehaviour>("UnscaledParticleSimulator");
    return true;
}();

// The first tick measures from here, not from program start.
void UnscaledTimeBehaviour::Start() { lastRealTime = engine::Time::get_realtimeSinceStartup(); }

void UnscaledTimeBehaviour::Tick() {
    if (speed < 0.0f) speed = 0.0f;
    const float now = engine::Time::get_realtimeSinceStartup();
    realDelta = now - lastRealTime;
    lastRealTime = now;
    // A clock that steps back counts as no time; lastRealTime has already taken the new reading.
    if (realDelta < 0.0f) realDelta = 0.0f;
    deltaTime = realDelta * speed;
}

void UnscaledParticleSimulator::Update() {
    // Must come first, so that get_DeltaTime holds this frame's step.
    Tick();
    if (auto* particles = get_gameObject()->GetComponent<engine::ParticleSystem>())
        particles->Simulate(get_DeltaTime(), true, false);
}

}  // namespace game
