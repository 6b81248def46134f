/*
 * Runs the player's aiming: raising, scoping, zooming, weapon switches, abilities and the
 * automatic turn to a target. Callers send events or post a request, and the two state machines
 * act on them in Update, which does nothing until Init has run. Weapon controllers call back for
 * spread, shots and state changes, and those callbacks feed the crosshair, the recoil and the
 * charge counter. SetScopeView is where the scoped look of overlays, weapon and meter is switched,
 * and the camera-shot methods undo and redo it around a shot.
 */
#include "weapons/AimController.h"

#include <algorithm>
#include <limits>

#include "actors/AnimalActor.h"
#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "core/DebugAssert.h"
#include "core/WeaponMeter.h"
#include "engine/Quaternion.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "gamedata/ConsumableData.h"
#include "gamedata/ConsumableKinds.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/ShotSettings.h"
#include "gamedata/WeaponDefinition.h"
#include "missions/MissionSession.h"
#include "missions/MissionStats.h"
#include "weapons/AimStates.h"
#include "weapons/PlayerShooter.h"
#include "weapons/RangedWeapon.h"
#include "weapons/ScopeAbility.h"
#include "weapons/ShooterRig.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponModel.h"
#include "weapons/WeaponOverlay.h"
#include "weapons/WeaponScope.h"
#include "screens/ZoomPanel.h"

namespace game {

namespace {
// Null without a database, so callers have to check the result.
const ConsumableData* Consumable(std::int32_t bit) {
    return GameDatabase::get_Exists() ? GameDatabase::get_Instance().GetConsumable(bit) : nullptr;
}

MissionStats* CurrentStats() {
    MissionSession* session = AppRoot::FindMissionSession();
    return session != nullptr ? session->get_Stats() : nullptr;
}

// No weapon, or one without a definition, counts as not class 3.
bool IsClass3(const RangedWeapon* weapon) {
    const WeaponDefinition* definition = weapon != nullptr ? weapon->get_Definition() : nullptr;
    return definition != nullptr && definition->get_Class() == 3;
}

// The crosshair's size range of the weapon.
void SetWeaponSizeRange(WeaponOverlay& crosshair, const RangedWeapon* weapon) {
    const PlayerShooter::SizeRange range =
        PlayerShooter::GetCrosshairSizeRange(weapon != nullptr ? weapon->get_Definition() : nullptr);
    crosshair.SetSizeRange(range.min, range.max);
}

// A crosshair kept while scoped stays a point, but for a class-3 weapon.
void SetScopedSizeRange(WeaponOverlay& crosshair, const RangedWeapon* weapon) {
    if (!IsClass3(weapon)) crosshair.SetSizeRange(0.0f, 0.0f);
}
}  // namespace

const bool AimController::registered = [] {
    engine::TypeRegistry::Register<AimController, engine::MonoBehaviour>("AimController");
    // Both options are on the debug page from start-up, before any aim controller.
    (void)get_NoSpread();
    (void)get_CrosshairWhileScoped();
    return true;
}();

void AbilityChargeCounter::Set(const ConsumableData* consumable) {
    // A null consumable empties the counter, which is how DeactivateAbility(64) clears it.
    shotsLeft = consumable != nullptr ? consumable->get_IntegerValue() : 0;
    shotsTotal = shotsLeft;
}

void AbilityChargeCounter::OnShot() {
    if (shotsLeft < 1) return;
    // A value of 3 ends the ability on the third shot. DeactivateAbility calls back into
    // Set(nullptr), which is harmless here because the count is already 0.
    if (--shotsLeft == 0) owner.DeactivateAbility(64);
}

AimController::AimController() = default;
AimController::~AimController() = default;

DebugOptionBool& AimController::get_NoSpread() {
    // Created on the first call and shared by every later one, so it exists whenever it is asked
    // for, even during static initialisation.
    static DebugOptionBool option("Aim: no spread", false);
    return option;
}

DebugOptionBool& AimController::get_CrosshairWhileScoped() {
    static DebugOptionBool option("Aim: crosshair while scoped", false,
                                  [](bool value, DebugOptionBool&) { OnCrosshairOptionChanged(value); });
    return option;
}

void AimController::OnCrosshairOptionChanged(bool value) {
    // The option belongs to no single controller, so its callback has to look up the shooter in
    // play; without a weapon or crosshair there is nothing to resize.
    PlayerShooter* owner = AppRoot::FindShooter();
    if (owner == nullptr) owner = PlayerShooter::FindActive();
    const RangedWeapon* weapon = owner != nullptr ? owner->get_CurrentWeapon() : nullptr;
    WeaponOverlay* crosshair = owner != nullptr ? owner->get_CrosshairOverlay() : nullptr;
    if (weapon == nullptr || crosshair == nullptr) return;
    const AimController* aim = owner->get_AimController();
    // Only turning the option on while scoped shrinks the crosshair. Turning it off, or changing
    // it off the scope, gives back the weapon's own range.
    if (aim != nullptr && aim->IsScoped() && value) {
        SetScopedSizeRange(*crosshair, weapon);
        return;
    }
    SetWeaponSizeRange(*crosshair, weapon);
}

void AimController::Awake() {
    // The ids given to AddState are the numbers the rest of the class compares with, such as zoom
    // state 1 in IsZooming, so renumbering a state means changing those checks too.
    zoomMachine = std::make_unique<StateMachine<AimController>>(*this, 2);
    zoomMachine->AddState<ZoomIdleState>(0);
    zoomMachine->AddState<ZoomingState>(1);
    zoomMachine->ChangeState(0);
    aimMachine = std::make_unique<StateMachine<AimController>>(*this, 6);
    aimMachine->AddState<AimLoweredState>(0);
    aimMachine->AddState<AimReadyState>(1);
    aimMachine->AddState<ScopeTransitionState>(2);
    aimMachine->AddState<AimScopedState>(3);
    aimMachine->AddState<WeaponSwitchState>(4);
    aimMachine->AddState<AimIdleState>(5);
    aimMachine->ChangeState(0);
}

void AimController::Init(PlayerShooter* owner) {
    DebugAssert::Assert(!isInitialised, "The aim controller is initialised once");
    DebugAssert::Assert(owner != nullptr, "The aim controller needs a shooter");
    shooter = owner;
    chargeCounter = std::make_unique<AbilityChargeCounter>(*this);
    // Set last, because Update uses it as its gate.
    isInitialised = true;
}

// Null when the reference is empty or holds another type, which is why the callers test it.
PlayerShooter* AimController::get_Shooter() const { return dynamic_cast<PlayerShooter*>(shooter.get()); }

void AimController::Begin() {
    // Events 0, 1 and 2 of the aim machine are begin, fire and weapon state change; before Awake
    // there is no machine and the event is dropped.
    if (aimMachine != nullptr) aimMachine->SendEvent(0);
}

void AimController::Fire() {
    if (aimMachine != nullptr) aimMachine->SendEvent(1);
}

void AimController::Post(std::int32_t code, std::any argument) {
    request = code;
    // Lets the request live through two ends of Update: the first lowers the count from 1 to 0,
    // the second finds 0 and clears the request. There is one request slot, so a later Post
    // replaces an earlier one.
    requestFrames = 1;
    // Other codes leave the stored argument alone, so it is meaningful only with a weapon switch.
    if (code == kWeaponSwitch) requestArgument = std::move(argument);
}

void AimController::RequestScopeToggle() {
    // Holds the wish, not the state: the scope may still be opening or closing when this flips.
    scopeHeld = !scopeHeld;
    Post(kScopeToggle, {});
}

void AimController::RequestWeaponSwitch(int slot) {
    const PlayerShooter* owner = get_Shooter();
    // Choosing the slot already in hand neither posts a request nor counts as an aim action.
    if (owner != nullptr && slot == owner->get_SelectedSlot()) return;
    if (MissionStats* stats = CurrentStats()) stats->RecordAimAction();
    Post(kWeaponSwitch, std::any(static_cast<std::int32_t>(slot)));
}

void AimController::RegisterHandlers(RangedWeapon* weapon) {
    WeaponController* controller = weapon != nullptr ? weapon->get_Controller() : nullptr;
    if (controller == nullptr) return;
    // From here the weapon asks GetSpread for its spread, and its shots and state changes arrive
    // in OnShotFired and OnWeaponStateChanged.
    controller->SetSpreadProvider([this](RangedWeapon* gun) { return GetSpread(gun); });
    (void)controller->add_ShotFired([this](float value) { OnShotFired(value); });
    (void)controller->add_StateChanged([this](std::int32_t state) { OnWeaponStateChanged(state); });
}

void AimController::Update() {
    if (!isInitialised) return;
    // The flag is cleared after one pass, so the event handlers are not added again every frame.
    if (handlersPending) {
        if (PlayerShooter* owner = get_Shooter())
            for (int slot = 0; slot < PlayerShooter::kSlotCount; ++slot) RegisterHandlers(owner->GetWeapon(slot));
        handlersPending = false;
    }
    // Both machines run before the request is aged below, so a request posted between frames is
    // seen by them before it can expire.
    zoomMachine->Update();
    aimMachine->Update();
    // The zoom panel follows each change of the scope state.
    if (const int state = AimState(); state != refreshedAimState || scopeHeld != refreshedScopeHeld) {
        refreshedAimState = state;
        refreshedScopeHeld = scopeHeld;
        ZoomPanel::Refresh();
    }
    if (requestFrames >= 0) {
        // Tests the old value and then lowers it; at -1 the outer check stops the countdown until
        // the next Post.
        if (requestFrames-- == 0) request = 0;
    }
    if (autoAimActive) AutoAimUpdate();
}

bool AimController::CanZoomIn() const {
    const PlayerShooter* owner = get_Shooter();
    const ShooterRig* rig = owner != nullptr ? owner->get_Rig() : nullptr;
    return rig != nullptr && rig->CanZoomIn();
}

bool AimController::CanZoomOut() const {
    const PlayerShooter* owner = get_Shooter();
    const ShooterRig* rig = owner != nullptr ? owner->get_Rig() : nullptr;
    return rig != nullptr && rig->CanZoomOut();
}

// Starts a three-step sequence that AutoAimUpdate carries on: phase 0 waits for the weapon, phase
// 1 turns and zooms, phase 2 waits for the scope. Player input stays off until EndAutoAimIfScoped
// or ExitAlternateMode turns it on again.
void AimController::StartAutoAim(AnimalActor* target) {
    // A charging actor owns the player's view while it attacks: no auto-aim then.
    if (PlayerShooter::IsScriptedAimActive() || target == nullptr) return;
    autoAimTarget = target;
    autoAimActive = true;
    autoAimPhase = 0;
    inputEnabled = false;
    // AutoAimUpdate stops at a timer of 0 or less, so the waiting phase needs a value that will
    // not run out.
    autoAimTimer = std::numeric_limits<float>::max();
}

void AimController::SetAssistTarget(AnimalActor* actor) {
    // A target offered during a scope transition or weapon switch is ignored, not queued.
    if (IsInScopeTransition() || IsSwitchingWeapon()) return;
    assistTarget = actor;
    assistActive = true;
    assistTimer = 0.0f;
    assistDistance = std::numeric_limits<float>::max();
    // The screens' aim aids bring the view onto the actor through the auto-aim.
    StartAutoAim(actor);
}

AnimalActor* AimController::get_AssistTarget() const { return dynamic_cast<AnimalActor*>(assistTarget.get()); }

void AimController::EndAutoAimIfScoped() {
    // Input comes back only once the scope is reached, so the player cannot interrupt the move
    // halfway.
    if (!IsScoped()) return;
    inputEnabled = true;
    autoAimActive = false;
}

void AimController::AutoAimUpdate() {
    if (autoAimTimer <= 0.0f) return;
    // Subtracting a frame's time from the float maximum rounds back to the maximum, so phases 0
    // and 2 can wait without limit while phase 1 really counts down.
    autoAimTimer -= engine::Time::get_deltaTime();
    switch (autoAimPhase) {
    case 0: {
        const WeaponController* controller = CurrentController();
        // The turn waits until the aim is ready or scoped and the weapon's controller is in state
        // 1.
        if (IsReadyOrScoped() && controller != nullptr && controller->get_CurrentState() == 1) AutoAimBegin();
        break;
    }
    case 1:
        AutoAimZoomStep();
        // Checked after the zoom step, so the last step can still write the final setting before
        // the phase moves on.
        if (autoAimTimer <= 0.0f) AutoAimTurnDone();
        break;
    default:
        EndAutoAimIfScoped();
        break;
    }
}

// Works out how long the turn and the zoom should take, then starts both with one shared duration.
// With no target or rig, or with nothing worth moving, it goes straight to AutoAimTurnDone.
void AimController::AutoAimBegin() {
    autoAimPhase = 1;
    const auto* target = dynamic_cast<const AnimalActor*>(autoAimTarget.get());
    PlayerShooter* owner = get_Shooter();
    ShooterRig* rig = owner != nullptr ? owner->get_Rig() : nullptr;
    if (target == nullptr || rig == nullptr) {
        AutoAimTurnDone();
        return;
    }
    // Aims one unit above the target's origin.
    engine::Vector3 aimPoint = target->get_transform()->get_position() + engine::Vector3(0.0f, 1.0f, 0.0f);
    const engine::Vector3 toTarget = aimPoint - rig->get_RestPosition();
    const engine::Vector3 forward = rig->get_transform()->get_forward();
    // What is left after removing the part along the view is how far the target lies off the view
    // axis.
    const engine::Vector3 across = toTarget - engine::Vector3::Project(toTarget, forward);
    float turn = 0.0f;
    // Within 2 units the view is left alone. Beyond that the turn lasts a tenth of the distance,
    // at most 1: 5 units off gives 0.5 and 10 or more gives 1.
    if (across.get_magnitude() > 2.0f) {
        const engine::Vector3 axis = engine::Random::get_onUnitSphere();
        // Shifts the aim point 0.5 to 1 unit in a random direction, so the view ends near the
        // target and not exactly on it.
        aimPoint += (forward - engine::Vector3::Project(forward, axis)).get_normalized() * engine::Random::Range(0.5f, 1.0f);
        turn = std::clamp(across.get_magnitude() / 10.0f, 0.0f, 1.0f);
    }
    float zoom = 0.0f;
    float wanted = 0.0f;
    const RangedWeapon* weapon = CurrentWeapon();
    WeaponScope* scope = weapon != nullptr ? weapon->get_Scope() : nullptr;
    // A variable scope whose range is empty has no setting to move to (and no
    // division by its zero width).
    if (scope != nullptr && scope->get_IsVariable() && scope->get_RangeMax() > scope->get_RangeMin()) {
        const float low = scope->get_RangeMin();
        const float high = scope->get_RangeMax();
        // Wanted magnification is a tenth of the distance, kept in the scope's range. At 60 units
        // with a range of 3 to 9, z is 6 and wanted is 0.5; from setting 0 the change is 0.5 and
        // the zoom takes 0.25.
        const float z = std::clamp(toTarget.get_magnitude() / 10.0f, low, high);
        wanted = (z - low) / (high - low);
        const float change = std::clamp(std::abs(wanted - scope->get_Setting()), 0.0f, 1.0f);
        // A change of a quarter of the range or less is not worth a move.
        zoom = change > 0.25f ? change * 0.5f : 0.0f;
    }
    // The longer of the two times serves both, so turn and zoom end together.
    autoAimTimer = std::max(turn, zoom);
    if (autoAimTimer <= 0.0f) {
        AutoAimTurnDone();
        return;
    }
    if (turn > 0.0f) rig->AimAt(aimPoint, autoAimTimer);
    if (zoom > 0.0f) {
        // Starts from the present setting so the zoom does not jump. A zoom above 0 is only
        // possible with a scope, so the pointer needs no test here.
        autoAimZoomBlend = std::make_unique<FloatBlend>(scope->get_Setting());
        autoAimZoomBlend->SetTarget(EasingKind::Linear, wanted, autoAimTimer, 0.0f);
    }
}

void AimController::AutoAimZoomStep() {
    // An auto-aim that only turns may have no blend at all.
    if (autoAimZoomBlend == nullptr || autoAimZoomBlend->get_IsDone()) return;
    autoAimZoomBlend->Update(engine::Time::get_deltaTime());
    // On the frame the timer runs out this is the last call of the phase, so the target itself is
    // written and the zoom cannot stop just short of it.
    const float value = autoAimTimer > 0.0f ? autoAimZoomBlend->get_Value() : autoAimZoomBlend->get_Target();
    const RangedWeapon* weapon = CurrentWeapon();
    if (WeaponScope* scope = weapon != nullptr ? weapon->get_Scope() : nullptr; scope != nullptr && scope->get_IsVariable())
        scope->SetSetting(value);
    ZoomPanel::Refresh();
}

void AimController::AutoAimTurnDone() {
    // Refills the timer so that AutoAimUpdate keeps running and can end phase 2.
    autoAimTimer = std::numeric_limits<float>::max();
    autoAimPhase = 2;
    // Raises the wish to scope unless the scope is open or opening; one that is closing is asked
    // for again.
    if (!IsScoped() && !IsEnteringScope()) scopeHeld = true;
}

bool AimController::IsEnteringScope() const {
    // The transition state is shared by opening and closing, and only the mode tells them apart.
    return IsInScopeTransition() && scopeTransitionMode == kOpening;
}

bool AimController::IsLeavingScope() const {
    return IsInScopeTransition() && scopeTransitionMode == kClosing;
}

RangedWeapon* AimController::CurrentWeapon() const {
    const PlayerShooter* owner = get_Shooter();
    return owner != nullptr ? owner->get_CurrentWeapon() : nullptr;
}

WeaponController* AimController::CurrentController() const {
    const RangedWeapon* weapon = CurrentWeapon();
    return weapon != nullptr ? weapon->get_Controller() : nullptr;
}

bool AimController::IsZooming() const {
    // Zooming has two sources: this machine's state 1 and the weapon controller's state 6.
    if (zoomMachine != nullptr && zoomMachine->get_CurrentStateId() == 1) return true;
    const WeaponController* controller = CurrentController();
    return controller != nullptr && controller->get_CurrentState() == 6;
}

bool AimController::CanActivateAbility(std::int32_t bit) const {
    // Takes a single bit: 1 and 4 can be used again at any time, the others only while not already
    // active, and a combination such as 3 is refused.
    switch (bit) {
        case 1:
        case 4:
            return true;
        case 2:
        case 8:
        case 16:
        case 32:
        case 64:
            return !HasAbilities(bit);
        default:
            return false;
    }
}

// Does not ask CanActivateAbility itself, so the caller decides whether the use is allowed.
// Without a weapon argument the current weapon is used.
void AimController::ActivateAbility(std::int32_t bit, RangedWeapon* weapon) {
    RangedWeapon* gun = weapon != nullptr ? weapon : CurrentWeapon();
    WeaponScope* scope = gun != nullptr ? gun->get_Scope() : nullptr;
    switch (bit) {
        case 1:
            // Leaves before the bit is set, so the ability does not count as active without a
            // meter to fill.
            if (scope == nullptr || scope->get_Meter() == nullptr) break;
            abilities |= bit;
            scope->get_Meter()->Add(WeaponMeter::get_BaseAmount());
            scope->get_Meter()->SetDuration(0.0f);
            break;
        case 16:
            // Only class-1 weapons with a scope take this one.
            if (scope == nullptr || gun->get_Definition() == nullptr || gun->get_Definition()->get_Class() != 1) break;
            abilities |= bit;
            if (ScopeAbility* ability = scope->get_Ability()) ability->SetUnlimited();
            break;
        case 64:
            abilities |= bit;
            if (chargeCounter != nullptr) chargeCounter->Set(Consumable(64));
            break;
        case 32:
            abilities |= bit;
            // Marks the actors present at this moment; the loop does not reach actors that appear
            // afterwards.
            for (const auto& actor : AnimalActor::get_Instances())
                if (actor.get() != nullptr) actor->MarkSpotted(true);
            break;
        case 2:
            abilities |= bit;
            // If the consumable is absent or of another type, the aim factor keeps its value.
            if (const auto* aim = dynamic_cast<const AimFactorConsumable*>(Consumable(2))) aimFactor = aim->get_AimFactor();
            break;
        case 4:
        case 8:
            abilities |= bit;
            break;
        default:
            break;
    }
    // Every use is recorded, also one that set nothing.
    if (MissionStats* stats = CurrentStats()) stats->RecordAbility(bit);
}

// Undoes what ActivateAbility set up. For bit 16 pass the weapon it was activated on if that may
// no longer be the current one, since the unlimited flag sits on that weapon's scope ability.
void AimController::DeactivateAbility(std::int32_t bit, RangedWeapon* weapon) {
    abilities &= ~bit;
    if (bit == 16) {
        RangedWeapon* gun = weapon != nullptr ? weapon : CurrentWeapon();
        if (ScopeAbility* ability = gun != nullptr ? gun->get_ScopeAbility() : nullptr) ability->ClearUnlimited();
    }
    if (bit == 64 && chargeCounter != nullptr) chargeCounter->Set(nullptr);
    // 1 is the neutral factor.
    if (bit == 2) aimFactor = 1.0f;
    if (bit == 32)
        for (const auto& actor : AnimalActor::get_Instances())
            if (actor.get() != nullptr) actor->ClearSpotted();
}

float AimController::GetSpread(const RangedWeapon* weapon) const {
    if (get_NoSpread() || weapon == nullptr) return 0.0f;
    const PlayerShooter* owner = get_Shooter();
    const WeaponOverlay* crosshair = owner != nullptr ? owner->get_CrosshairOverlay() : nullptr;
    // Acts as a switch: scoped gives 1 and so no spread, while off the scope, or with a class-3
    // weapon even when scoped, it gives 0 and the spread equals the crosshair size, 40 for a size
    // of 40.
    const float s = IsScoped() && !IsClass3(weapon) ? 1.0f : 0.0f;
    return (1.0f - s) * (crosshair != nullptr ? crosshair->get_Size() : 0.0f);
}

void AimController::OnShotFired(float) {
    const PlayerShooter* owner = get_Shooter();
    const RangedWeapon* weapon = owner != nullptr ? owner->get_CurrentWeapon() : nullptr;
    const WeaponDefinition* definition = weapon != nullptr ? weapon->get_Definition() : nullptr;
    // The larger end of the weapon's aim range serves as the recoil strength, for the camera kick
    // and the crosshair alike.
    const float recoil = definition != nullptr ? std::max(definition->get_AimRangeLow(), definition->get_AimRangeHigh()) : 0.0f;
    if (ShooterRig* rig = owner != nullptr ? owner->get_Rig() : nullptr) {
        // Off the scope the kick is scaled by the weapon settings' aim factor.
        const ShotSettings* settings =
            GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_ShootingSettings() : nullptr;
        rig->AddRecoilKick(IsScoped() || settings == nullptr ? recoil : recoil * settings->get_AimFactor());
        if (rig->get_IsFocusActive()) rig->SkipFocusHold();
    }
    // GetSpread reads this size, so growing the crosshair also widens the following shots.
    if (WeaponOverlay* crosshair = owner != nullptr ? owner->get_CrosshairOverlay() : nullptr)
        crosshair->AddSize(recoil * PlayerShooter::GetCrosshairTuning().growth);
    if (chargeCounter != nullptr) chargeCounter->OnShot();
}

void AimController::OnWeaponStateChanged(std::int32_t state) {
    if (aimMachine != nullptr) aimMachine->SendEvent(2, {std::any(state)});
}

// Switches overlays, weapon visibility and meter together. It changes only the look: the aim
// machine's state and scopeHeld stay as they are, which lets PrepareCameraShot hide the scope for
// a while.
void AimController::SetScopeView(bool on) {
    PlayerShooter* owner = get_Shooter();
    RangedWeapon* weapon = CurrentWeapon();
    if (owner == nullptr || weapon == nullptr) return;
    // Set only after the check above, so the flag does not change when there is no shooter or
    // weapon.
    scopeViewOn = on;
    WeaponOverlay* crosshair = owner->get_CrosshairOverlay();
    WeaponOverlay* view = owner->get_ScopeOverlay();
    WeaponModel* model = owner->get_WeaponModel();
    const bool crosshairWhileScoped = get_CrosshairWhileScoped().get_BoolValue();
    if (!on) {
        // These weapons are hidden while scoped, with their model, and have to be shown again on
        // leaving.
        if (weapon->IsScopeKind2()) {
            weapon->SetVisible(true);
            if (model != nullptr) model->SetVisible(true);
        }
        if (view != nullptr) view->SetShown(false);
        if (crosshair != nullptr) {
            // Only the option shrinks the range on scoping, so only then is there something to
            // give back. If it is turned off while scoped, OnCrosshairOptionChanged has restored
            // the range already.
            if (crosshairWhileScoped) SetWeaponSizeRange(*crosshair, weapon);
            const WeaponController* controller = weapon->get_Controller();
            // Leaving the scope does not always bring the crosshair back: the weapon's controller
            // must be in state 1 and the shooter able to fire.
            crosshair->SetShown(controller != nullptr && controller->get_CurrentState() == 1 && owner->get_CanFire());
        }
    } else {
        if (crosshair != nullptr) {
            if (!crosshairWhileScoped) {
                crosshair->SetShown(false);
            } else {
                SetScopedSizeRange(*crosshair, weapon);
                if (!crosshair->get_Shown()) crosshair->SetShown(true);
                engine::Color colour = crosshair->get_Color();
                // Makes the crosshair opaque but keeps its hue, in case it was faded when the
                // scope opened.
                colour.a = 1.0f;
                crosshair->SetColor(colour);
            }
        }
        if (view != nullptr) view->SetShown(true);
        if (weapon->IsScopeKind2()) {
            weapon->SetVisible(false);
            if (model != nullptr) model->SetVisible(false);
        }
    }
    if (WeaponScope* scope = weapon->get_Scope())
        if (WeaponMeter* meter = scope->get_Meter()) {
            // The first look through the scope starts the meter; it drains only while looking.
            if (on) meter->set_Active(true);
            meter->set_Paused(!on);
        }
    // Sent last, so listeners find overlays, weapon and meter already in the new view.
    if (EventScheduler* scheduler = EventScheduler::get_Instance()) scheduler->BroadcastScopeOverlayToggled(weapon, on);
}

void AimController::Reset() {
    request = 0;
    if (WeaponController* controller = CurrentController()) controller->Reset();
    // Read before the machines return to state 0, which would lose the answer.
    const bool wasScoped = IsInScopeTransition() || IsScoped();
    aimMachine->ChangeState(0);
    zoomMachine->ChangeState(0);
    PlayerShooter* owner = get_Shooter();
    if (owner != nullptr) owner->SetOverlaysShown(false);
    ShooterRig* rig = owner != nullptr ? owner->get_Rig() : nullptr;
    // The cameras are touched only when the scope was open or on its way, in either direction.
    if (wasScoped && rig != nullptr) {
        if (GyroAim* zoom = rig->get_CameraZoom()) zoom->SetFieldOfView(zoom->get_BaseValue());
        if (GyroAim* zoom = rig->get_WorldCameraZoom()) zoom->SetFieldOfView(zoom->get_BaseValue());
    }
}

void AimController::DetachWeapon() {
    // A live holder means the gun is already detached; a second pass would record the holder as
    // its parent and lose the real one.
    if (holder.get() != nullptr) return;
    RangedWeapon* weapon = CurrentWeapon();
    if (weapon == nullptr) return;
    engine::Transform* gun = weapon->get_transform();
    engine::Transform* parent = gun->get_parent();
    detachedWeapon = gun;
    detachedWeaponParent = parent;
    holder = engine::GameObject::Create(kHolderName);
    engine::Transform* held = holder->get_transform();
    if (parent != nullptr) {
        // The holder becomes a sibling of the gun's parent with the same position and rotation, so
        // the gun gets an equal frame but no longer hangs on that parent.
        held->SetParent(parent->get_parent(), true);
        held->set_position(parent->get_position());
        held->set_rotation(parent->get_rotation());
    }
    gun->SetParent(held, true);
}

void AimController::ReattachWeapon() {
    // Without a detached gun this does nothing, so it can be called after any camera shot.
    if (holder.get() == nullptr || detachedWeapon.get() == nullptr || detachedWeaponParent.get() == nullptr) return;
    engine::Transform* gun = detachedWeapon.get();
    // The parent is set first because the pose below is local to it.
    gun->SetParent(detachedWeaponParent.get(), false);
    if (const PlayerShooter* owner = get_Shooter()) {
        // The aim state may have changed since the gun was detached, so the pose is chosen now and
        // not remembered.
        const bool scoped = IsScoped();
        gun->set_localPosition(scoped ? owner->get_ScopePosition() : owner->get_HipPosition());
        gun->set_localRotation(engine::Quaternion::Euler(scoped ? owner->get_ScopeRotation() : owner->get_HipRotation()));
    }
    detachedWeapon = nullptr;
    detachedWeaponParent = nullptr;
    // The gun has left the holder by now, so destroying it does not take the gun along.
    engine::Object::Destroy(holder.get());
    // Clears the way for the next DetachWeapon, which refuses to run while a holder is set.
    holder = nullptr;
}

void AimController::PrepareCameraShot() {
    // The aim machine stays scoped through the shot, and RestoreAfterCameraShot relies on that to
    // know whether to bring the scope view back.
    SetScopeView(false);
    DetachWeapon();
    const PlayerShooter* owner = get_Shooter();
    if (ShooterRig* rig = owner != nullptr ? owner->get_Rig() : nullptr)
        if (GyroAim* zoom = rig->get_CameraZoom()) zoom->SetFieldOfView(zoom->get_BaseValue());
}

void AimController::RestoreAfterCameraShot() {
    PlayerShooter* owner = get_Shooter();
    if (owner == nullptr) return;
    // The gun the camera shot detached comes back to its scope or hip pose.
    ReattachWeapon();
    owner->SetWeaponHidden(false);
    const RangedWeapon* weapon = CurrentWeapon();
    WeaponScope* scope = weapon != nullptr ? weapon->get_Scope() : nullptr;
    const GlobalSettings* settings =
        GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_GlobalSettings() : nullptr;
    // Done before the zoom factor is read below, so the world camera takes the reset value. A
    // scope that is merely wanted is reset as well.
    if ((IsScoped() || scopeHeld) && settings != nullptr && settings->get_ResetScopeAfterCameraShot() &&
        scope != nullptr && scope->get_IsVariable())
        scope->SetSetting(0.0f);
    if (!IsScoped()) return;
    // Undoes the SetScopeView(false) of PrepareCameraShot; off the scope the method has already
    // returned.
    SetScopeView(true);
    ShooterRig* rig = owner->get_Rig();
    if (scope != nullptr && rig != nullptr)
        if (GyroAim* zoom = rig->get_WorldCameraZoom()) zoom->SetZoomFactor(scope->get_Value());
}

void AimController::EnterAlternateMode() {
    controlsOffered = false;
    // Drops the wish to scope, and ExitAlternateMode does not bring it back, so the player has to
    // ask for the scope again.
    scopeHeld = false;
    if (WeaponController* controller = CurrentController())
        controller->UseAlternateReady();
}

void AimController::ExitAlternateMode() {
    // Also lifts the input block that StartAutoAim sets.
    inputEnabled = true;
    controlsOffered = true;
    if (WeaponController* controller = CurrentController())
        controller->UseDefaultReady();
}

}  // namespace game
