#pragma once

#include <cstdint>

#include "core/FloatBlend.h"
#include "core/MachineState.h"
#include "engine/Ref.h"

namespace game {

class AimController;
class RangedWeapon;
class ShooterRig;

using AimState = MachineState<AimController>;

// aim machine
class AimLoweredState : public AimState {
public:
    void OnEvent(int eventId, const StateArgs& args) override;
    void Update() override;
};

class AimReadyState : public AimState {
public:
    void OnEvent(int eventId, const StateArgs& args) override;
    void Update() override;
};

// Opens (mode 0) or closes (mode 1) the scope over the gun's transition time;
// a scope toggle midway reverses it from where it is.
class ScopeTransitionState : public AimState {
public:
    // The user-interface sound of every opening and closing.
    static constexpr const char* kScopeSound = "ScopeMove";
    void Enter(int previous, const StateArgs& args) override;
    void Update() override;
    [[nodiscard]] int get_Mode() const { return mode; }
    [[nodiscard]] float get_Value() const { return blend.get_Value(); }

private:
    void Retarget();
    void SendModeEvent() const;

    int mode = 0;
    FloatBlend blend;
    engine::Ref<engine::Object> weapon;
    engine::Ref<engine::Object> rig;
    std::int32_t nextState = 6;
    std::int32_t nextArgument = 0;
};

class AimScopedState : public AimState {
public:
    void OnEvent(int eventId, const StateArgs& args) override;
    void Update() override;
};

class WeaponSwitchState : public AimState {
public:
    void Enter(int previous, const StateArgs& args) override;
    void OnEvent(int eventId, const StateArgs& args) override;
    void Update() override;

private:
    std::int32_t fromSlot = 0;
    std::int32_t toSlot = 0;
    std::int32_t phase = 0;
    bool raised = false;
    engine::Ref<engine::Object> fromWeapon;
    engine::Ref<engine::Object> toWeapon;
};

class AimIdleState : public AimState {};

// zoom machine
class ZoomIdleState : public AimState {
public:
    void Update() override;
};

class ZoomingState : public AimState {
public:
    static constexpr const char* kZoomTickSound = "ZoomTick";
    static constexpr float kDefaultTickRate = 1.7f;
    static constexpr float kDefaultTickJitter = 0.1f;
    void Update() override;
    // The class-wide tick settings: ticks per second (0 or less: every half
    // second) and the share of the interval a tick varies by, taken from the
    // global settings at the first tick.
    static void ResetTickSettings() {
        tickSettingsLoaded = false;
        tickRate = kDefaultTickRate;
        tickJitter = kDefaultTickJitter;
    }
    [[nodiscard]] static float get_TickRate() { return tickRate; }
    [[nodiscard]] static float get_TickJitter() { return tickJitter; }

private:
    static void LoadTickSettings();
    static inline bool tickSettingsLoaded = false;
    static inline float tickRate = kDefaultTickRate;
    static inline float tickJitter = kDefaultTickJitter;
};

}  // namespace game
