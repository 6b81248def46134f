/*
 * Runs the player's aiming as two state machines, one for the gun and scope and one for zooming,
 * both working on the same aim controller. On each update a state reads the controller's pending
 * request and held flags, sends actions to the weapon's own controller, and asks for the next
 * state, which takes over after the update. The weapon controller's state number is polled, or
 * arrives with an event, to tell when a raise, a lowering or another action is over. Data passes
 * between states as untyped arguments, so a weapon switch asked for in the scope travels through
 * the closing transition before it starts. Flags that must outlast a visit to a state live on the
 * controller.
 */
#include "weapons/AimStates.h"

#include <algorithm>
#include <any>

#include "app/AppRoot.h"
#include "core/AnimationStateHelper.h"
#include "engine/Quaternion.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/ShotSettings.h"
#include "gamedata/WeaponDefinition.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"
#include "weapons/RangedWeapon.h"
#include "weapons/ShooterRig.h"
#include "weapons/WeaponController.h"
#include "vromi/VromiSound.h"
#include "weapons/WeaponModel.h"
#include "weapons/WeaponOverlay.h"
#include "weapons/WeaponScope.h"

namespace game {

namespace {

// The field of view the rig's camera blends to when the weapon's definition gives no positive
// value and there are no shot settings to take the default from.
constexpr float kDefaultScopeFieldOfView = 50.0f;

RangedWeapon* Current(const AimController& aim) {
    const PlayerShooter* shooter = aim.get_Shooter();
    return shooter != nullptr ? shooter->get_CurrentWeapon() : nullptr;
}

WeaponController* ControllerOf(const RangedWeapon* weapon) {
    return weapon != nullptr ? weapon->get_Controller() : nullptr;
}

// Gives -1 without a weapon or controller. Tests for equality with a state then fail, while tests
// such as "not 7" or "below 4" pass.
int ControllerState(const RangedWeapon* weapon) {
    const WeaponController* controller = ControllerOf(weapon);
    return controller != nullptr ? controller->get_CurrentState() : -1;
}

void Request(const RangedWeapon* weapon, WeaponAction action) {
    if (WeaponController* controller = ControllerOf(weapon)) controller->RequestAction(action);
}

// Reads one state argument as an int. std::any_cast does not convert, so the stored type must be
// exactly std::int32_t or ScopeMode; another type, an empty value or a missing index gives the
// fallback. That is why the callers below cast to std::int32_t when they build arguments.
int IntArgument(const StateArgs& args, std::size_t index, int fallback) {
    if (args.size() <= index) return fallback;
    if (const auto* value = std::any_cast<std::int32_t>(&args[index])) return *value;
    if (const auto* mode = std::any_cast<AimController::ScopeMode>(&args[index])) return *mode;
    return fallback;
}

// With the mode as the only argument, the transition's next state falls back to kNoNextState, so
// it ends in scoped or ready and can be reversed midway.
StateArgs Mode(AimController::ScopeMode mode) { return {std::any(mode)}; }

WeaponOverlay* Crosshair(const AimController& aim) {
    const PlayerShooter* shooter = aim.get_Shooter();
    return shooter != nullptr ? shooter->get_CrosshairOverlay() : nullptr;
}

void HideCrosshair(const AimController& aim) {
    if (WeaponOverlay* crosshair = Crosshair(aim)) crosshair->SetShown(false);
}

void SetAlpha(WeaponOverlay& overlay, float alpha) {
    engine::Color colour = overlay.get_Color();
    colour.a = alpha;
    overlay.SetColor(colour);
}

// The slow motion of ability 8 ends with the scope view (unless a scripted aim holds the view).
void EndScopedSlowMotion(const AimController& aim) {
    // Without bit 8 the game speed is left alone, so closing the scope does not cancel a slow
    // motion that has another cause.
    if (!aim.HasAbilities(8) || PlayerShooter::IsScriptedAimActive()) return;
    AppRoot::RestoreNormalSpeed();
    // Each slot's gun gets its normal animation speed back, not just the selected one, so the
    // result does not depend on which gun is in hand.
    if (const PlayerShooter* shooter = aim.get_Shooter())
        for (int slot = 0; slot < PlayerShooter::kSlotCount; ++slot)
            if (const WeaponController* controller = ControllerOf(shooter->GetWeapon(slot)))
                if (AnimationStateHelper* animation = controller->get_AnimationComponent()) animation->SetSpeedScale(1.0f);
}

void SetHandModelVisible(const AimController& aim, bool visible) {
    const PlayerShooter* shooter = aim.get_Shooter();
    if (WeaponModel* model = shooter != nullptr ? shooter->get_WeaponModel() : nullptr) model->SetVisible(visible);
}

}  // namespace

// --- 0 lowered ---------------------------------------------------------------

void AimLoweredState::OnEvent(int eventId, const StateArgs&) {
    // The flag sits on the controller and no aim state clears it, so once event 0 has come, later
    // visits to this state raise the gun at once.
    if (eventId == 0) get_Owner().loweredArmed = true;
}

void AimLoweredState::Update() {
    AimController& aim = get_Owner();
    HideCrosshair(aim);
    RangedWeapon* weapon = Current(aim);
    if (!aim.loweredArmed || weapon == nullptr) return;
    Request(weapon, WeaponAction::Raise);
    // The state is read after the request. While the controller is in 7, the raise, this state
    // stays and asks again on the next update; another value, including -1 for no controller, goes
    // on to ready.
    if (ControllerState(weapon) != 7) ChangeState(1);
}

// --- 1 ready -----------------------------------------------------------------

void AimReadyState::OnEvent(int eventId, const StateArgs&) {
    if (eventId != 1) return;
    const PlayerShooter* shooter = get_Owner().get_Shooter();
    if (shooter != nullptr && shooter->get_CanFire()) Request(Current(get_Owner()), WeaponAction::Fire);
}

void AimReadyState::Update() {
    AimController& aim = get_Owner();
    RangedWeapon* weapon = Current(aim);
    const int request = aim.get_Request();
    // The reload request is not cleared here, so it is passed on again in each update that still
    // finds it pending. Until it is gone, a held scope control cannot open the scope, as that
    // needs an empty request.
    if (request == AimController::kReload) Request(weapon, WeaponAction::Reload);
    if (request == AimController::kWeaponSwitch) {
        // Copied, not referenced: the getter returns a reference into the controller, and
        // ClearRequestArgument would empty it before it is passed on.
        const std::any argument = aim.get_RequestArgument();
        aim.ClearRequest();
        aim.ClearRequestArgument();
        ChangeState(4, {argument});
    }
    if (request == AimController::kScopeToggle) {
        aim.ClearRequest();
        ChangeState(2, Mode(AimController::kOpening));
    }
    // The crosshair shows while the gun can fire and is neither reloading, cycling,
    // zooming nor being raised or lowered; also in the frame a request is taken
    // (the state change comes after this update), so an opening scope fades it out.
    if (WeaponOverlay* crosshair = Crosshair(aim)) {
        const int state = ControllerState(weapon);
        const PlayerShooter* shooter = aim.get_Shooter();
        crosshair->SetShown((state < 4 || state > 8) && shooter != nullptr && shooter->get_CanFire());
    }
    // The request is the value read at the top, so a toggle or switch handled above cannot also
    // lead here. A held scope opens only from controller state 1; during another action it waits
    // for the gun to return to that state.
    if (request == AimController::kNone && aim.get_ScopeHeld() && ControllerState(weapon) == 1)
        ChangeState(2, Mode(AimController::kOpening));
}

// --- 2 scope transition ------------------------------------------------------

void ScopeTransitionState::Enter(int, const StateArgs& args) {
    AimController& aim = get_Owner();
    if (AppRoot* root = AppRoot::get_Instance()) VromiSound::PlaySound(kScopeSound, root->get_gameObject());
    RangedWeapon* gun = Current(aim);
    const PlayerShooter* shooter = aim.get_Shooter();
    ShooterRig* own = shooter != nullptr ? shooter->get_Rig() : nullptr;
    // The gun and rig are kept for the whole transition, so the updates go on moving the gun it
    // began with even if the current weapon changes.
    weapon = gun;
    rig = own;
    if (gun == nullptr || gun->get_Scope() == nullptr || own == nullptr) {
        ChangeState(1);
        return;
    }
    // The arguments in order are the mode, the state to go on to, and that state's own argument.
    // Closing, 4, 2 closes the scope and then switches to slot 2; a lone mode leaves the next
    // state at 6, which means none.
    mode = IntArgument(args, 0, AimController::kOpening);
    nextState = IntArgument(args, 1, AimController::kNoNextState);
    nextArgument = IntArgument(args, 2, 0);
    aim.scopeTransitionMode = mode;
    // The scope view goes off at the start of a closing and comes on only at the end of an
    // opening, so it is off while the blend runs.
    if (mode == AimController::kClosing) aim.SetScopeView(false);
    // The blend value is 0 at the hip and 1 at the scope, whichever way it runs, so a closing
    // starts from 1.
    blend = FloatBlend(EasingKind::EaseOut, mode == AimController::kClosing ? 1.0f : 0.0f);
    SendModeEvent();
    Retarget();
}

// Tells the gun's controller the direction, with event 0 for opening and 1 for closing. It is sent
// on entry and again at each reversal.
void ScopeTransitionState::SendModeEvent() const {
    if (WeaponController* controller = ControllerOf(dynamic_cast<RangedWeapon*>(weapon.get())))
        controller->SendStateEvent(mode == AimController::kOpening ? 0 : 1);
}

// Restarts the blend from its present value toward the end that the mode asks for. The time is
// scaled by the distance left, so a reversal keeps the same pace: with a blend time of 0.4 s, an
// opening reversed at 0.25 closes in 0.25 * 0.4 = 0.1 s. Without a definition the duration is 0.
void ScopeTransitionState::Retarget() {
    const auto* gun = dynamic_cast<RangedWeapon*>(weapon.get());
    const WeaponDefinition* definition = gun != nullptr ? gun->get_Definition() : nullptr;
    const float duration = definition != nullptr ? definition->get_BlendTime() : 0.0f;
    const float x = std::clamp(blend.get_Value(), 0.0f, 1.0f);
    const bool closing = mode == AimController::kClosing;
    const float remaining = closing ? x : 1.0f - x;
    blend.SetTarget(EasingKind::Linear, closing ? 0.0f : 1.0f, remaining * duration, 0.0f);
    // Opening from the idle clip freezes the gun on its first frame (the scope pose is
    // computed from it); closing lets it play again.
    const WeaponController* controller = ControllerOf(gun);
    AnimationStateHelper* animation = controller != nullptr ? controller->get_AnimationComponent() : nullptr;
    if (controller == nullptr || controller->get_CurrentState() != 1 || animation == nullptr ||
        animation->get_CurrentName() != WeaponClips::kIdle)
        return;
    if (closing) {
        animation->SetSpeed(1.0f);
        get_Owner().scopePoseReady = true;
    } else {
        // Clearing scopePoseReady makes the next update compute the pose once from this frozen
        // frame; a closing sets the flag instead, so nothing is computed for it.
        animation->Rewind();
        animation->SetSpeed(0.0f);
        get_Owner().scopePoseReady = false;
        get_Owner().scopePoseFrames = 0;
    }
}

void ScopeTransitionState::Update() {
    AimController& aim = get_Owner();
    auto* gun = dynamic_cast<RangedWeapon*>(weapon.get());
    auto* own = dynamic_cast<ShooterRig*>(rig.get());
    // The transition stands still while the kill camera is active, and a pending toggle is not
    // read until it ends.
    if (own != nullptr && own->get_IsKillCameraActive()) return;
    PlayerShooter* shooter = aim.get_Shooter();
    // This comes before the gun is placed below, because that step blends toward the shooter's
    // scope position and rotation.
    if (!aim.scopePoseReady && shooter != nullptr) {
        ++aim.scopePoseFrames;
        shooter->ComputeScopePose();
        aim.scopePoseReady = true;
    }
    if (aim.get_Request() == AimController::kScopeToggle) {
        aim.ClearRequest();
        // The toggle is used up either way, but it reverses only a plain transition. A closing
        // that leads to a weapon switch runs to its end, so the switch is not lost.
        if (nextState == AimController::kNoNextState) {
            mode = mode == AimController::kOpening ? AimController::kClosing : AimController::kOpening;
            aim.scopeTransitionMode = mode;
            SendModeEvent();
            Retarget();
        }
    }
    const float timeScale = engine::Time::get_timeScale();
    // Dividing by the time scale makes the transition run in real time: at a scale of 0.25, a
    // delta of 0.004 s counts as 0.016 s. At a scale of 0 the blend holds, which also avoids a
    // division by zero.
    if (timeScale > 0.0f) blend.Update(engine::Time::get_deltaTime() / timeScale);
    const float v = blend.get_Value();
    const bool done = blend.get_IsDone();
    const bool opening = mode == AimController::kOpening;
    const WeaponDefinition* definition = gun != nullptr ? gun->get_Definition() : nullptr;
    if (own != nullptr && own->get_CameraZoom() != nullptr) {
        GyroAim* zoom = own->get_CameraZoom();
        // The -1 for a missing definition joins the values of 0 or less, which take the default
        // from the shot settings.
        float target = definition != nullptr ? definition->get_ScopeCameraValue() : -1.0f;
        if (target <= 0.0f) {
            const ShotSettings* settings =
                GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_ShootingSettings() : nullptr;
            target = settings != nullptr ? settings->get_ScopeCameraDefault() : kDefaultScopeFieldOfView;
        }
        const float base = zoom->get_BaseValue();
        // With a base of 60 and a target of 20, v = 0.25 gives 60 + 0.25 * (20 - 60) = 50.
        zoom->SetFieldOfView(base + v * (target - base));
    }
    if (own != nullptr && own->get_WorldCameraZoom() != nullptr && gun != nullptr && gun->get_Scope() != nullptr) {
        GyroAim* zoom = own->get_WorldCameraZoom();
        const WeaponScope* scope = gun->get_Scope();
        // A kind-2 scope leaves the world camera at its base until the opening is done, then jumps
        // to the magnified view. Other scopes blend gradually.
        if (scope->get_IsKind2()) {
            zoom->SetFieldOfView(opening && done ? zoom->GetZoomedFieldOfView(scope->get_Value()) : zoom->get_BaseValue());
        } else {
            // During the blend the goal is the low end of the scope's range; the last step of an
            // opening goes to its current value. At the end of a closing v is 0, so the target
            // drops out and the base remains.
            const float target = zoom->GetZoomedFieldOfView(done ? scope->get_Value() : scope->get_RangeMin());
            const float base = zoom->get_BaseValue();
            zoom->SetFieldOfView(base + v * (target - base));
        }
    }
    // The scope display follows the transition: the rig steadies toward the
    // gun's steadiness, and the open scope takes ability 8's slow motion.
    if (gun != nullptr && shooter != nullptr) shooter->UpdateScopeCamera(v, opening && done);
    // Checked on each closing update rather than on entry, so an opening that was reversed midway
    // ends the slow motion too.
    if (gun != nullptr && !opening) EndScopedSlowMotion(aim);
    if (gun != nullptr && shooter != nullptr) {
        engine::Transform* transform = gun->get_transform();
        transform->set_localPosition(engine::Vector3::Lerp(shooter->get_HipPosition(), shooter->get_ScopePosition(), v));
        transform->set_localRotation(engine::Quaternion::Slerp(engine::Quaternion::Euler(shooter->get_HipRotation()),
                                                               engine::Quaternion::Euler(shooter->get_ScopeRotation()), v));
    }
    // The crosshair fades out as the scope comes up (unless it stays while
    // scoped); a reticle overlay fades in.
    if (WeaponOverlay* crosshair = Crosshair(aim)) {
        // A closing brings the crosshair back only if the gun can fire. Its alpha is 1 - v, so it
        // returns gradually: 0.25 at v = 0.75 and full at the hip.
        if (!opening && !crosshair->get_Shown()) crosshair->SetShown(shooter != nullptr && shooter->get_CanFire());
        if (crosshair->get_Shown())
            SetAlpha(*crosshair, AimController::get_CrosshairWhileScoped().get_BoolValue() ? 1.0f : 1.0f - v);
    }
    if (WeaponOverlay* view = shooter != nullptr ? shooter->get_ScopeOverlay() : nullptr;
        view != nullptr && !view->get_IsTextureMode()) {
        if (opening && !view->get_Shown()) view->SetShown(true);
        if (view->get_Shown()) SetAlpha(*view, v);
    }
    if (!done) return;
    // Comes after the cameras and the gun have been set with the final blend value, so the scope
    // view opens on the finished pose.
    if (opening) aim.SetScopeView(true);
    // State 4 is handled apart because it needs the slot passed on. With no next state the mode
    // decides: 3 after an opening, 1 after a closing.
    if (nextState == 4)
        ChangeState(4, {std::any(static_cast<std::int32_t>(nextArgument))});
    else if (nextState == AimController::kNoNextState)
        ChangeState(opening ? 3 : 1);
    else
        ChangeState(nextState);
}

// --- 3 scoped ----------------------------------------------------------------

void AimScopedState::OnEvent(int eventId, const StateArgs& args) {
    if (eventId == 1) {
        Request(Current(get_Owner()), WeaponAction::Fire);
        return;
    }
    if (eventId == 2) {
        // A missing argument reads as -1 and leaves the scope open. States 4 and 5 close it, and
        // both are among those that hide the crosshair in the ready state.
        const int state = IntArgument(args, 0, -1);
        if (state == 4 || state == 5) {
            ChangeState(2, Mode(AimController::kClosing));
            HideCrosshair(get_Owner());
        }
    }
}

// Ends the slow motion on each way out of the scope, also one that does not pass through a closing
// transition.
void AimScopedState::Exit(int) { EndScopedSlowMotion(get_Owner()); }

void AimScopedState::Update() {
    AimController& aim = get_Owner();
    RangedWeapon* weapon = Current(aim);
    const int request = aim.get_Request();
    if (request == AimController::kReload) Request(weapon, WeaponAction::Reload);
    if (request == AimController::kWeaponSwitch) {
        // Read before the mailbox is cleared. An argument that is not an int gives slot 0.
        const int slot = IntArgument({aim.get_RequestArgument()}, 0, 0);
        aim.ClearRequest();
        aim.ClearRequestArgument();
        // The scope has to close first, so the closing transition carries state 4 and the slot
        // along and starts the switch when it is done.
        ChangeState(2, {std::any(AimController::kClosing), std::any(static_cast<std::int32_t>(4)),
                        std::any(static_cast<std::int32_t>(slot))});
        return;
    }
    if (request == AimController::kScopeToggle) {
        aim.ClearRequest();
        ChangeState(2, Mode(AimController::kClosing));
        return;
    }
    if (request == AimController::kNone && !aim.get_ScopeHeld() && ControllerState(weapon) == 1)
        ChangeState(2, Mode(AimController::kClosing));
}

// --- 4 weapon switch ---------------------------------------------------------

void WeaponSwitchState::Enter(int, const StateArgs& args) {
    AimController& aim = get_Owner();
    PlayerShooter* shooter = aim.get_Shooter();
    raised = false;
    fromSlot = shooter != nullptr ? shooter->get_SelectedSlot() : 0;
    toSlot = IntArgument(args, 0, 0);
    fromWeapon = shooter != nullptr ? shooter->GetWeapon(fromSlot) : nullptr;
    toWeapon = shooter != nullptr ? shooter->GetWeapon(toSlot) : nullptr;
    // One empty slot still makes a switch: without an old gun the lowering is skipped, and without
    // a new one the switch ends once the old gun is down and the slot selected.
    if (fromWeapon.get() == nullptr && toWeapon.get() == nullptr) {
        ChangeState(1);
        return;
    }
    HideCrosshair(aim);
    phase = 0;
}

void WeaponSwitchState::OnEvent(int eventId, const StateArgs& args) {
    // State 7 is the start of the raise. Until it is reported, the new gun and the hand model stay
    // hidden, as phase 1 left them.
    if (eventId != 2 || IntArgument(args, 0, -1) != 7) return;
    if (auto* gun = dynamic_cast<RangedWeapon*>(toWeapon.get())) gun->SetVisible(true);
    SetHandModelVisible(get_Owner(), true);
    raised = true;
}

void WeaponSwitchState::Update() {
    auto* from = dynamic_cast<RangedWeapon*>(fromWeapon.get());
    auto* to = dynamic_cast<RangedWeapon*>(toWeapon.get());
    switch (phase) {
        case 0:
            // Lower is asked for on each update until the controller is in 8, on its way down, or
            // already in 0.
            if (from != nullptr && ControllerState(from) != 8 && ControllerState(from) != 0) {
                Request(from, WeaponAction::Lower);
                return;
            }
            phase = 1;
            return;
        case 1:
            // The slot changes only when the old gun has reached state 0, so the lowering is
            // finished before the new gun is selected.
            if (from != nullptr && ControllerState(from) != 0) return;
            if (PlayerShooter* shooter = get_Owner().get_Shooter()) shooter->SelectSlot(toSlot);
            if (to == nullptr) {
                ChangeState(1);
                return;
            }
            // Hiding comes before the raise request, because the event for state 7 shows both
            // again and hiding them after it would undo that.
            to->SetVisible(false);
            SetHandModelVisible(get_Owner(), false);
            phase = 2;
            Request(to, WeaponAction::Raise);
            return;
        case 2:
            if (to != nullptr && !raised) Request(to, WeaponAction::Raise);
            // Both conditions are needed: before the raise begins the controller is not in 7
            // either, so the state alone would end the switch too early. The switch is over once
            // the raise was reported and the controller has left 7.
            if (!(to != nullptr && (!raised || ControllerState(to) == 7))) ChangeState(1);
            return;
        default:
            return;
    }
}

// --- zoom machine ------------------------------------------------------------

void ZoomIdleState::Update() {
    const AimController& aim = get_Owner();
    // Switched-off manual input counts as 0, so it cannot start a zoom.
    const float input = aim.get_ManualInputEnabled() ? aim.get_ZoomInput() : 0.0f;
    if ((input > 0.0f && aim.CanZoomIn()) || (input < 0.0f && aim.CanZoomOut())) ChangeState(1);
}

void ZoomingState::LoadTickSettings() {
    // The flag is set even when no database exists, so the values then in place stay until
    // ResetTickSettings.
    if (tickSettingsLoaded) return;
    tickSettingsLoaded = true;
    if (const GlobalSettings* settings =
            GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_GlobalSettings() : nullptr) {
        tickRate = settings->get_ZoomTickRate();
        tickJitter = settings->get_ZoomTickJitter();
    }
}

void ZoomingState::Update() {
    AimController& aim = get_Owner();
    // Zooming lets go of the held scope. With no request pending and the controller in state 1,
    // the scoped state then closes it.
    aim.set_ScopeHeld(false);
    const float input = aim.get_ManualInputEnabled() ? aim.get_ZoomInput() : 0.0f;
    const bool zoomIn = input > 0.0f && aim.CanZoomIn();
    PlayerShooter* shooter = aim.get_Shooter();
    if (!zoomIn && !(input < 0.0f && aim.CanZoomOut())) {
        // Deferred to the end of this update: the tick below still runs.
        ChangeState(0);
    } else {
        Request(Current(aim), zoomIn ? WeaponAction::ZoomIn : WeaponAction::ZoomOut);
        // The rig moves the camera along the camera shot's track by the input.
        if (shooter != nullptr && shooter->get_Rig() != nullptr) shooter->get_Rig()->SetZoomInput(input);
    }
    // A tick at once, then at the settings' rate, each interval varied by the jitter.
    const float now = engine::Time::get_realtimeSinceStartup();
    // Real time keeps the ticks even in slow motion. The next tick time lives on the controller,
    // so stopping and restarting a zoom quickly does not tick early.
    if (now < aim.zoomNextTick) return;
    LoadTickSettings();
    // At a rate of 1.7 the interval is about 0.588 s, and a jitter of 0.1 varies it between about
    // 0.529 and 0.647 s.
    const float interval = tickRate > 0.0f ? 1.0f / tickRate : 0.5f;
    aim.zoomNextTick = now + interval + interval * engine::Random::Range(-1.0f, 1.0f) * tickJitter;
    if (shooter != nullptr) shooter->PlaySound(kZoomTickSound);
}

}  // namespace game
