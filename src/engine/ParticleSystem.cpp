/*
 * Keeps a particle system's playing time without simulating particles. Play records a start on the
 * scaled clock, Stop and Simulate record elapsed times, and Elapsed turns these into the one
 * figure that Alive, get_isPlaying and get_time judge by. Nothing runs per frame: the end of a
 * playback is worked out when asked, so the playing flag stays set after the last particle's
 * lifetime has passed.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace engine {

const bool ParticleSystem::registered = [] {
    TypeRegistry::RegisterEnum<ParticleSystemSimulationSpace>("engine.ParticleSystemSimulationSpace",
                                                              {{"Local", ParticleSystemSimulationSpace::Local},
                                                               {"World", ParticleSystemSimulationSpace::World},
                                                               {"Custom", ParticleSystemSimulationSpace::Custom}});
    TypeRegistry::Register<ParticleSystem, Component>("engine.ParticleSystem")
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("playbackSpeed", &ParticleSystem::playbackSpeed);
    return true;
}();

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::HandleAwake() {
    // Starts this system alone, since each system has its own playOnAwake.
    if (playOnAwake) Play(false);
}

template <class F>
void ParticleSystem::ForEach(bool withChildren, F action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    for (ParticleSystem* system : get_gameObject()->GetComponentsInChildren<ParticleSystem>(true)) action(*system);
}

// The current speed applies to the whole span since startedAt: started at 10, now 12, speed 2
// gives 4.
float ParticleSystem::Elapsed() const { return paused ? pausedAt : (Time::get_time() - startedAt) * playbackSpeed; }

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) {
        if (system.playing && system.paused) {
            // resume from the held time
            system.paused = false;
            // Solves Elapsed for the start that continues from the held time: held 3, speed 2, now
            // 10 gives 8.5, and (10 - 8.5) * 2 is 3 again. A speed of zero or less cannot be
            // divided out, so the playing time begins again at 0.
            system.startedAt = system.playbackSpeed > 0.0f
                                   ? Time::get_time() - system.pausedAt / system.playbackSpeed
                                   : Time::get_time();
            return;
        }
        // Play leaves a system that is still emitting alone, but restarts one that was stopped or
        // ran past its duration, even with particles left.
        const bool emitting = system.playing && system.stoppedAt < 0.0f &&
                              (system.loop || system.Elapsed() < system.duration);
        if (emitting) return;
        system.playing = true;
        system.cleared = false;
        system.startedAt = Time::get_time();
        system.stoppedAt = -1.0f;
        system.paused = false;
    });
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    const float step = std::max(0.0f, t);
    ForEach(withChildren, [step, restart](ParticleSystem& system) {
        // Read before the state below changes, so a call without restart continues from the
        // current time, running or paused.
        float from = system.Elapsed();
        if (restart || !system.playing) {
            system.playing = true;
            system.cleared = false;
            system.stoppedAt = -1.0f;
            from = 0.0f;
        }
        // The step is not scaled by playbackSpeed. Simulate(2) holds 2, and a further 0.5 without
        // restart holds 2.5; startedAt stays stale until Play recomputes it.
        system.pausedAt = from + step;
        system.paused = true;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) {
        // Only the first Stop counts; a later one would push the end of emission, and so of the
        // particles, further out.
        if (system.playing && system.stoppedAt < 0.0f) system.stoppedAt = system.Elapsed();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) { system.cleared = true; });
}

bool ParticleSystem::get_isPlaying() const { return playing && stoppedAt < 0.0f && Alive(); }

bool ParticleSystem::Alive() const {
    if (!playing) return false;
    const float elapsed = Elapsed();
    // Emission ends at the duration or at Stop, whichever is earlier. With duration 5, lifetime 5
    // and a Stop at 2, the system is alive until 7, or only until 2 if cleared.
    float emitUntil = loop ? INFINITY : duration;
    if (stoppedAt >= 0.0f) emitUntil = std::min(emitUntil, stoppedAt);
    if (cleared && elapsed >= emitUntil) return false;
    return elapsed < emitUntil + std::max(0.0f, startLifetime);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (!withChildren) return Alive();
    for (ParticleSystem* system : get_gameObject()->GetComponentsInChildren<ParticleSystem>(true))
        if (system->Alive()) return true;
    return false;
}

float ParticleSystem::get_time() const {
    if (!playing) return 0.0f;
    // After Stop the reported time stays at the moment of stopping while the particles run out.
    const float elapsed = stoppedAt >= 0.0f ? stoppedAt : Elapsed();
    // Twelve seconds into a loop of 5 reads as 2; the duration check keeps fmod from dividing by
    // zero, which would give NaN.
    if (loop && duration > 0.0f) return std::fmod(elapsed, duration);
    return std::min(elapsed, duration);
}

}  // namespace engine
