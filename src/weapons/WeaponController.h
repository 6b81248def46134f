#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/MachineState.h"
#include "core/StateMachine.h"
#include "debug/DebugOptionBool.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

namespace game {

class AnimalActor;
class AnimationStateHelper;
class AimController;
class PlayerShooter;
class RangedWeapon;
class ShotContext;
class WeaponMagazine;

// The requested action of a weapon controller.
enum class WeaponAction : std::int32_t { None = 0, Fire = 1, Reload = 2, ZoomIn = 3, ZoomOut = 4, Raise = 5, Lower = 6 };

// The states of a gun.
enum class WeaponStateId : std::int32_t {
    Lowered = 0,
    Ready = 1,
    Firing = 2,
    RepeatFiring = 3,
    Reloading = 4,
    Cycling = 5,
    Zooming = 6,
    Raising = 7,
    Lowering = 8,
};

// The handlers a gun's controller holds.
struct WeaponEventHandlers {
    using SpreadProvider = std::function<float(RangedWeapon*)>;
    using ShotFiredHandler = std::function<void(float)>;
    using StateChangedHandler = std::function<void(std::int32_t)>;
};

// The clip names of a gun's animation.
struct WeaponClips {
    static constexpr const char* kRaise = "raise";
    static constexpr const char* kIdle = "idle";
    static constexpr const char* kScopedIdle = "idle_scoped";
    static constexpr const char* kScopeA = "scope_a";
    static constexpr const char* kScopeB = "scope_b";
    static constexpr const char* kAlternateIdle = "alt_idle";
    static constexpr const char* kAlternateEnter = "alt_enter";
    static constexpr const char* kAlternateScope = "alt_scope";
    static constexpr const char* kFire = "fire";
    static constexpr const char* kFireScoped = "fire_scoped";
    static constexpr const char* kFireStart = "fire_start";
    static constexpr const char* kFireStartScoped = "fire_start_scoped";
    static constexpr const char* kFollowUp = "fire_follow";
    static constexpr const char* kFollowUpScoped = "fire_follow_scoped";
    static constexpr const char* kRepeatScopedReference = "repeat_scoped";
    static constexpr const char* kReloadStart = "reload_start";
    static constexpr const char* kLoadShot = "reload_shot";
    static constexpr const char* kReloadEnd = "reload_end";
    static constexpr const char* kMagazineReload = "reload_magazine";
    static constexpr const char* kCycle = "cycle";
    static constexpr const char* kZoomEnter = "zoom_enter";
    static constexpr const char* kZoomHold = "zoom_hold";
    static constexpr const char* kZoomExit = "zoom_exit";
    static constexpr const char* kLower = "lower";
    // First argument of Ready after a repeat fire without follow-up: fade in quickly.
    static constexpr const char* kQuickMarker = "quick";
};

// The controller of one gun: its nine-state machine driven by one-frame action
// requests, the gun's animation, and the shot routine (FireShot).
class WeaponController : public engine::MonoBehaviour {
public:
    static constexpr int kStateCount = 9;
    static constexpr const char* kShootEveryTargetOption = "Weapons: shoot every target";
    static constexpr const char* kStateLabelOption = "Weapons: show state label";

    WeaponController();
    ~WeaponController() override;

    void Start() override;
    // A re-activated gun returns to Lowered (ResetToLowered).
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    // the gun
    void set_Weapon(RangedWeapon* weapon);
    [[nodiscard]] RangedWeapon* get_Weapon() const;
    [[nodiscard]] AnimationStateHelper* get_AnimationComponent() const;
    // The gun's magazine, shooter and aim controller (null when missing).
    [[nodiscard]] WeaponMagazine* GetMagazine() const;
    [[nodiscard]] PlayerShooter* GetShooter() const;
    [[nodiscard]] AimController* GetAimController() const;
    [[nodiscard]] bool IsShooterHeld() const;
    [[nodiscard]] bool IsMagazineEmpty() const;
    [[nodiscard]] bool IsAimingView() const;
    [[nodiscard]] bool IsScoped() const;

    // requests: only a posted zoom action can be replaced; Fire goes at once to
    // the current state as event 2
    void RequestAction(WeaponAction action);
    [[nodiscard]] WeaponAction get_RequestedAction() const { return requestedAction; }
    [[nodiscard]] bool get_HasRequestedAction() const { return requestedAction != WeaponAction::None; }

    // state
    [[nodiscard]] int get_CurrentState() const;
    [[nodiscard]] bool IsInState7() const { return get_CurrentState() == 7; }
    void SendStateEvent(int eventId, const StateArgs& args = {});
    void Reset();
    void ResetToLowered();
    void UseAlternateReady();
    void UseDefaultReady();
    [[nodiscard]] StateMachine<WeaponController>* get_Machine() const { return machine.get(); }

    // handlers
    void SetSpreadProvider(WeaponEventHandlers::SpreadProvider provider) { spreadProvider = std::move(provider); }
    int add_ShotFired(WeaponEventHandlers::ShotFiredHandler handler);
    void remove_ShotFired(int id);
    int add_StateChanged(WeaponEventHandlers::StateChangedHandler handler);
    void remove_StateChanged(int id);

    // speeds: the definition's action speed, times the slow-motion consumable's
    // first (reload) or second (reload end) factor while the aim controller holds bit 8
    [[nodiscard]] float GetReloadSpeed() const;
    [[nodiscard]] float GetReloadEndSpeed() const;
    // seconds / speed, a speed of 0 or less counting as 1
    [[nodiscard]] static float Stretch(float seconds, float speed) { return seconds / (speed > 0.0f ? speed : 1.0f); }

    // the shot
    // Fires one shot of the gun; false when swallowed by the skip flag, outside
    // states 2 and 3, with an empty magazine or a shooter held by an actor.
    bool FireShot();
    [[nodiscard]] std::vector<engine::Vector3> GetShotDirections(int count) const;
    // The distinct actors of the shot's records, in record order, in which the
    // shot evaluates them: the first protected (definition kind 3) actor after
    // the first place swaps with the actor there; one swap at most.
    [[nodiscard]] static std::vector<AnimalActor*> OrderShotActors(const ShotContext& shot);
    [[nodiscard]] bool get_SkipNextShot() const { return skipNextShot; }
    void set_SkipNextShot(bool value) { skipNextShot = value; }

    [[nodiscard]] float get_BlendTimer() const { return blendTimer; }
    void set_BlendTimer(float value) { blendTimer = value; }

    [[nodiscard]] static DebugOptionBool& get_ShootEveryTarget();
    [[nodiscard]] static DebugOptionBool& get_StateLabel();
    // The state label text (weapon id, state name, clip, speed, normalized time).
    [[nodiscard]] std::string GetDebugLabel() const;
    // Draws the state label in the lower middle of the screen while its option is on.
    void DrawDebugLabel() const;

    // animation events of the gun's clips
    // The gun's flash (its prefab 4) from the effect pool, under mount 10.
    void SpawnMuzzleFlash();
    void ShowProjectileModel();
    void HideProjectileModel();

private:
    static const bool registered;
    struct Handlers;

    float blendTimer = 0.0f;
    bool skipNextShot = false;
    std::unique_ptr<StateMachine<WeaponController>> machine;
    engine::Ref<engine::Object> weapon;
    engine::Ref<engine::Object> animation;
    WeaponAction requestedAction = WeaponAction::None;
    WeaponEventHandlers::SpreadProvider spreadProvider;
    std::vector<std::pair<int, WeaponEventHandlers::ShotFiredHandler>> shotFired;
    std::vector<std::pair<int, WeaponEventHandlers::StateChangedHandler>> stateChanged;
    int nextHandlerId = 1;
};

}  // namespace game
