/*
 * Declares the states that a gun's machine moves through, all built on MachineState for a
 * WeaponController and overriding its Enter and Update hooks. Some states also override Exit and
 * OnEvent, and keep their progress in members between updates. The alternate ready state is a
 * variation derived from the ready state rather than a separate branch from the base.
 */
#pragma once

#include <cstdint>
#include <string>

#include "core/MachineState.h"
#include "weapons/WeaponController.h"

namespace game {

// The nine states of a gun's machine. Each plays its own clip and leaves when
// the clip has finished; requests are polled in Update.
using WeaponState = MachineState<WeaponController>;

class WeaponStateLowered : public WeaponState {
public:
    void Enter(int previous, const StateArgs& args) override;
    void Update() override;
};

class WeaponStateReady : public WeaponState {
public:
    void Enter(int previous, const StateArgs& args) override;
    void Update() override;
    void OnEvent(int eventId, const StateArgs& args) override;
    virtual void PlayIdle(bool hold, bool quick);
    virtual bool PlayScopeClip(int eventId);

protected:
    // Protected, so that the derived alternate state can reach it from its own Enter and PlayIdle.
    bool idlePlaying = false;
};

// Update and PlayScopeClip are inherited, so a change to either in WeaponStateReady changes this
// state too. PlayIdle is virtual, so an ordinary call to it from inherited code lands in the
// override here.
class WeaponStateReadyAlternate : public WeaponStateReady {
public:
    void Enter(int previous, const StateArgs& args) override;
    void OnEvent(int eventId, const StateArgs& args) override;
    void PlayIdle(bool hold, bool quick) override;
};

class WeaponStateFiring : public WeaponState {
public:
    void Enter(int previous, const StateArgs& args) override;
    void Update() override;
    void Exit(int next) override;
    void OnEvent(int eventId, const StateArgs& args) override;

private:
    std::string followUpClip;
    bool shotSeen = false;
};

class WeaponStateRepeatFiring : public WeaponState {
public:
    void Enter(int previous, const StateArgs& args) override;
    void Update() override;
    void Exit(int next) override;
    void OnEvent(int eventId, const StateArgs& args) override;

private:
    [[nodiscard]] bool CanContinue() const;
    void BeginFinish();
    void Finish(bool quick);

    // These initial values are set once, when the object is built. A state object that is entered
    // a second time still holds what its last run left, unless code resets it.
    std::int32_t phase = 0;
    std::string followUpClip;
    std::int32_t shotsSeen = 0;
    bool fireAgain = false;
    bool shotSeen = false;
    float lastNormalizedTime = 0.0f;
};

class WeaponStateReloading : public WeaponState {
public:
    void Enter(int previous, const StateArgs& args) override;
    void Update() override;
    void Exit(int next) override;
    void OnEvent(int eventId, const StateArgs& args) override;

private:
    void BeginEndPhase();

    std::int32_t shotsToLoad = 0;
    bool endPhase = false;
    bool interruptRequested = false;
};

class WeaponStateCycling : public WeaponState {
public:
    void Enter(int previous, const StateArgs& args) override;
    void Update() override;
};

class WeaponStateZooming : public WeaponState {
public:
    void Enter(int previous, const StateArgs& args) override;
    void Update() override;

private:
    std::int32_t phase = 0;
};

class WeaponStateRaising : public WeaponState {
public:
    void Enter(int previous, const StateArgs& args) override;
    void Update() override;
};

class WeaponStateLowering : public WeaponState {
public:
    void Enter(int previous, const StateArgs& args) override;
    void Update() override;
};

}  // namespace game
