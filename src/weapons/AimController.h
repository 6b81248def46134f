#pragma once

#include <any>
#include <cstdint>
#include <memory>

#include "core/FloatBlend.h"
#include "core/StateMachine.h"
#include "debug/DebugOptionBool.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Transform.h"
#include "engine/Ref.h"

namespace game {

class AimController;
class AnimalActor;
class ConsumableData;
class PlayerShooter;
class RangedWeapon;
class WeaponController;

// The shots left of the counted-charge ability (bit 64).
class AbilityChargeCounter {
public:
    explicit AbilityChargeCounter(AimController& owner_) : owner(owner_) {}
    // Both counts from the consumable's charge count; 0 without one.
    void Set(const ConsumableData* consumable);
    // One charge used; the last one ends ability 64.
    void OnShot();
    [[nodiscard]] std::int32_t get_ShotsLeft() const { return shotsLeft; }
    [[nodiscard]] std::int32_t get_ShotsTotal() const { return shotsTotal; }

private:
    AimController& owner;
    std::int32_t shotsLeft = 0;
    std::int32_t shotsTotal = 0;
};

// What the player's aiming does: the aim machine (0 lowered, 1 ready, 2 scope
// transition, 3 scoped, 4 switching weapon, 5 idle) and the zoom machine
// (0 idle, 1 zooming), a one-shot request mailbox between the HUD and them,
// the active abilities, and the handlers of the slot weapons' controllers.
class AimController : public engine::MonoBehaviour {
public:
    enum Request : std::int32_t { kNone = 0, kScopeToggle = 1, kWeaponSwitch = 2, kReload = 4 };
    enum ScopeMode : std::int32_t { kOpening = 0, kClosing = 1 };
    static constexpr int kNoNextState = 6;

    AimController();
    ~AimController() override;

    void Awake() override;
    void Update() override;

    void Init(PlayerShooter* shooter);
    void Begin();
    void Fire();
    void RequestScopeToggle();
    void RequestReload() { Post(kReload, {}); }
    void RequestWeaponSwitch(int slot);
    void ClearRequest() {
        request = 0;
        requestFrames = -1;
    }
    void ClearRequestArgument() { requestArgument.reset(); }
    [[nodiscard]] std::int32_t get_Request() const { return request; }
    [[nodiscard]] const std::any& get_RequestArgument() const { return requestArgument; }
    [[nodiscard]] bool get_ScopeHeld() const { return scopeHeld; }
    void set_ScopeHeld(bool value) { scopeHeld = value; }
    [[nodiscard]] float get_ZoomInput() const { return zoomInput; }
    void set_ZoomInput(float value) { zoomInput = value; }
    [[nodiscard]] bool get_InputEnabled() const { return inputEnabled; }
    void set_InputEnabled(bool value) { inputEnabled = value; }
    // The player's own zoom input counts: input on and no charge holding the view.
    [[nodiscard]] bool get_ManualInputEnabled() const { return inputEnabled && manualAimEnabled; }
    [[nodiscard]] bool get_ControlsOffered() const { return controlsOffered; }

    // abilities (bits)
    [[nodiscard]] std::int32_t get_Abilities() const { return abilities; }
    [[nodiscard]] bool HasAbilities(std::int32_t mask) const { return (abilities & mask) == mask; }
    [[nodiscard]] bool CanActivateAbility(std::int32_t bit) const;
    void ActivateAbility(std::int32_t bit, RangedWeapon* weapon = nullptr);
    void DeactivateAbility(std::int32_t bit, RangedWeapon* weapon = nullptr);
    [[nodiscard]] AbilityChargeCounter* get_ChargeCounter() const { return chargeCounter.get(); }
    // The aim factor of bit 2's consumable, taken when bit 2 is activated; 1
    // while bit 2 is clear or its record carries no aim factor. The shot
    // routine multiplies bit 2's damage bonus by it.
    [[nodiscard]] float get_AimFactor() const { return aimFactor; }
    [[nodiscard]] PlayerShooter* get_Shooter() const;

    // machines
    [[nodiscard]] StateMachine<AimController>& get_AimMachine() const { return *aimMachine; }
    [[nodiscard]] StateMachine<AimController>& get_ZoomMachine() const { return *zoomMachine; }
    [[nodiscard]] bool IsScoped() const { return AimState() == 3; }
    [[nodiscard]] bool IsInScopeTransition() const { return AimState() == 2; }
    [[nodiscard]] bool IsSwitchingWeapon() const { return AimState() == 4; }
    [[nodiscard]] bool IsReadyOrScoped() const { return AimState() == 1 || AimState() == 3; }
    [[nodiscard]] bool IsEnteringScope() const;
    [[nodiscard]] bool IsLeavingScope() const;
    [[nodiscard]] bool IsZooming() const;
    // The rig has a camera shot and its track position is below 1 (above 0).
    [[nodiscard]] bool CanZoomIn() const;
    [[nodiscard]] bool CanZoomOut() const;
    void Reset();

    // the weapons' handlers
    // 0 with the no-spread option or no weapon; looking through the scope shoots
    // without spread except with class-3 weapons; else the crosshair overlay's size.
    [[nodiscard]] float GetSpread(const RangedWeapon* weapon) const;
    // The rig's recoil kick and the crosshair's growth, both by the weapon's recoil.
    void OnShotFired(float value);
    void OnWeaponStateChanged(std::int32_t state);
    // The crosshair-while-scoped option changed: a scoped crosshair of most
    // classes shrinks to nothing, otherwise it takes the weapon's size range.
    static void OnCrosshairOptionChanged(bool value);

    void SetScopeView(bool on);
    [[nodiscard]] bool get_ScopeViewOn() const { return scopeViewOn; }
    // Camera shots: the gun moves to a holder at its parent's pose while another
    // view takes over, and back (to the scope or hip pose) afterwards.
    void DetachWeapon();
    void ReattachWeapon();
    static constexpr const char* kHolderName = "DetachedWeapon";
    // Another view takes over: the scope view closes, the gun is detached and the
    // rig's camera returns to its base field of view.
    void PrepareCameraShot();
    // The player's eye is back: a detached gun is reattached, the gun shows again
    // and, when scoped, the scope view and the world camera's magnification return.
    void RestoreAfterCameraShot();
    void EnterAlternateMode();
    void ExitAlternateMode();
    // Auto-aim: waits until the gun is ready, turns the view onto the target
    // (and zooms a variable scope toward its distance), then opens the scope.
    void StartAutoAim(AnimalActor* target);
    void EndAutoAimIfScoped();
    // The actor the aim is helped toward: ignored while the scope opens or
    // closes or the weapon is switched; otherwise it becomes the target, active,
    // with its timer at 0 and its distance the largest float, and the auto-aim
    // starts onto it.
    void SetAssistTarget(AnimalActor* actor);
    [[nodiscard]] AnimalActor* get_AssistTarget() const;
    [[nodiscard]] bool get_AssistActive() const { return assistActive; }
    [[nodiscard]] float get_AssistTimer() const { return assistTimer; }
    [[nodiscard]] float get_AssistDistance() const { return assistDistance; }
    [[nodiscard]] bool get_AutoAimActive() const { return autoAimActive; }
    [[nodiscard]] std::int32_t get_AutoAimPhase() const { return autoAimPhase; }
    [[nodiscard]] float get_AutoAimTimer() const { return autoAimTimer; }
    // Withdraws the aim controls and lets go of the scope (a scripted guidance
    // sequence: the mission's closing countdown).
    void DisableAimControls() {
        controlsOffered = false;
        scopeHeld = false;
    }

    // Off while a charging actor holds the player's view.
    bool manualAimEnabled = true;

    // state kept across visits of the aim states
    bool loweredArmed = false;
    bool scopePoseReady = false;
    int scopePoseFrames = 0;
    int scopeTransitionMode = kOpening;
    // real time of the zooming state's next tick sound
    float zoomNextTick = 0.0f;

    [[nodiscard]] static DebugOptionBool& get_NoSpread();
    [[nodiscard]] static DebugOptionBool& get_CrosshairWhileScoped();

private:
    static const bool registered;
    [[nodiscard]] int AimState() const { return aimMachine != nullptr ? aimMachine->get_CurrentStateId() : -1; }
    void Post(std::int32_t code, std::any argument);
    [[nodiscard]] RangedWeapon* CurrentWeapon() const;
    [[nodiscard]] WeaponController* CurrentController() const;
    void RegisterHandlers(RangedWeapon* weapon);
    void AutoAimUpdate();
    void AutoAimBegin();
    void AutoAimZoomStep();
    void AutoAimTurnDone();

    bool inputEnabled = true;
    bool controlsOffered = true;
    engine::Ref<engine::Object> assistTarget;
    bool assistActive = false;
    float assistTimer = 0.0f;
    float assistDistance = 0.0f;
    engine::Ref<engine::Object> shooter;
    std::unique_ptr<StateMachine<AimController>> aimMachine;
    std::unique_ptr<StateMachine<AimController>> zoomMachine;
    std::int32_t request = 0;
    std::any requestArgument;
    float zoomInput = 0.0f;
    std::int32_t requestFrames = -1;
    bool scopeHeld = false;
    // the scope state the zoom panel was last refreshed for
    int refreshedAimState = -1;
    bool refreshedScopeHeld = false;
    bool handlersPending = true;
    bool isInitialised = false;
    std::int32_t abilities = 0;
    float aimFactor = 1.0f;
    std::unique_ptr<AbilityChargeCounter> chargeCounter;
    bool autoAimActive = false;
    float autoAimTimer = 0.0f;
    std::int32_t autoAimPhase = 0;
    engine::Ref<engine::Object> autoAimTarget;
    std::unique_ptr<FloatBlend> autoAimZoomBlend;
    bool scopeViewOn = false;
    engine::Ref<engine::GameObject> holder;
    engine::Ref<engine::Transform> detachedWeapon;
    engine::Ref<engine::Transform> detachedWeaponParent;
};

}  // namespace game
