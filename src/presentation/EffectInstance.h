#pragma once

#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"

namespace game {

class EffectInstance;

// A part of an effect told when the effect starts, stops or starts in its
// alternate way; each kind of conductor decides what that means.
class EffectConductor : public engine::MonoBehaviour {
public:
    virtual void OnEffectStarted() {}
    virtual void OnEffectStopped() {}
    virtual void OnEffectStartedAlternate() {}
    virtual void PlaceAtScreenPoint(float, float) {}

private:
    static const bool registered;
};

// One visual effect: it starts, stops and is killed, each after its own delay
// (0: at once), and carries its conductors.
class EffectInstance : public engine::MonoBehaviour {
public:
    float startDelay = 0.0f;
    float stopDelay = 0.0f;
    float killDelay = 0.0f;
    std::vector<engine::Ref<EffectConductor>> conductors;

    void Start() override;
    // Starts after the start delay unless already starting or started.
    void StartEffect();
    void Stop();
    // Ends the effect after the kill delay (its object is destroyed).
    void Kill();
    // Ends it at once.
    void KillNow(bool destroyObject = true);
    // Moves the effect (and so its conductors) to the screen point's x and y.
    void PlaceAtScreenPoint(float x, float y);

    [[nodiscard]] bool get_Started() const { return started; }
    [[nodiscard]] bool get_Starting() const { return starting; }
    [[nodiscard]] bool get_Killed() const { return killed; }
    [[nodiscard]] std::vector<EffectConductor*> GetConductors() const;

    void Update() override;

private:
    static const bool registered;
    bool started = false;
    bool starting = false;
    bool stopping = false;
    bool killing = false;
    bool killed = false;
    float startIn = 0.0f;
    float stopIn = 0.0f;
    float killIn = 0.0f;
};

}  // namespace game
