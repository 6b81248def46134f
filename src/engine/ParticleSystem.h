#pragma once

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine {

// Where emitted particles live: moving with the system's transform (Local) or
// left behind in the world (World); Custom follows another transform.
enum class ParticleSystemSimulationSpace { Local = 0, World = 1, Custom = 2 };

// A particle emitter as state: its settings and its playing time. No particles
// are simulated; a system emits for its duration (for ever when looping) or
// until Stop, and is alive until the last particle's lifetime after that has
// run out, in scaled time; Clear drops the particles left. With playOnAwake it starts when its object first becomes active.
// Simulate moves the playing time on by hand and leaves the system paused, so
// that only further Simulate calls move it until Play resumes it.
// Registered "engine.ParticleSystem" with its settings as fields.
class ParticleSystem final : public Component {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    // settings
    [[nodiscard]] ParticleSystemSimulationSpace get_simulationSpace() const { return simulationSpace; }
    void set_simulationSpace(ParticleSystemSimulationSpace value) { simulationSpace = value; }
    [[nodiscard]] float get_duration() const { return duration; }
    void set_duration(float value) { duration = value; }
    [[nodiscard]] bool get_loop() const { return loop; }
    void set_loop(bool value) { loop = value; }
    [[nodiscard]] bool get_playOnAwake() const { return playOnAwake; }
    void set_playOnAwake(bool value) { playOnAwake = value; }
    [[nodiscard]] float get_startLifetime() const { return startLifetime; }
    void set_startLifetime(float value) { startLifetime = value; }
    [[nodiscard]] float get_startSpeed() const { return startSpeed; }
    void set_startSpeed(float value) { startSpeed = value; }
    [[nodiscard]] float get_startSize() const { return startSize; }
    void set_startSize(float value) { startSize = value; }
    [[nodiscard]] const Color& get_startColor() const { return startColor; }
    void set_startColor(const Color& value) { startColor = value; }
    [[nodiscard]] float get_playbackSpeed() const { return playbackSpeed; }
    void set_playbackSpeed(float value) { playbackSpeed = value; }
    // Whether the system emits new particles while it plays (state only: the
    // playing time and IsAlive do not read it).
    [[nodiscard]] bool get_enableEmission() const { return enableEmission; }
    void set_enableEmission(bool value) { enableEmission = value; }

    // playback; the children's systems follow when asked
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Advances the playing time by `t` seconds (a negative t counts as 0) and
    // pauses the system there; with restart, or when it was not playing, from
    // the start of a new playback.
    void Simulate(float t, bool withChildren = true, bool restart = true);
    [[nodiscard]] bool get_isPaused() const { return playing && paused; }
    // Emitting or with particles left.
    [[nodiscard]] bool IsAlive(bool withChildren = true) const;
    // Started, not stopped, and emitting or with particles left.
    [[nodiscard]] bool get_isPlaying() const;
    [[nodiscard]] bool get_isStopped() const { return !get_isPlaying(); }
    // Seconds into the current cycle.
    [[nodiscard]] float get_time() const;

protected:
    void HandleAwake() override;

private:
    static const bool registered;

    // Seconds of playback since Play (scaled time times playbackSpeed).
    [[nodiscard]] float Elapsed() const;
    // Emitting, or within the last particle's lifetime after emission ended.
    [[nodiscard]] bool Alive() const;
    template <class F>
    void ForEach(bool withChildren, F action);

    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    float playbackSpeed = 1.0f;
    bool enableEmission = true;

    bool playing = false;
    float startedAt = 0.0f;
    float stoppedAt = -1.0f;  // elapsed time at Stop; below 0 while emitting
    bool cleared = false;
    bool paused = false;
    float pausedAt = 0.0f;  // the playing time held while paused
};

}  // namespace engine
