/*
 * Decides when hints about the scope, its meter and the aim may appear, by reading the live
 * shooter on each query. The meter-low and event conditions both pass through FindIdleController,
 * so a change to that gate affects both. Only the event condition keeps state: its listener sets a
 * latch between enable and disable, and IsMet reads it later.
 */
#include "screens/tutorial/WeaponConditions.h"

#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "app/GameEventListener.h"
#include "core/WeaponMeter.h"
#include "engine/TypeRegistry.h"
#include "screens/tutorial/SceneMarkers.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"
#include "weapons/RangedWeapon.h"
#include "weapons/ShooterRig.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponScope.h"

namespace game {

// The initializer runs once during static initialization, and the bool exists only to trigger it.
// The registered name is a string of its own, so renaming the class does not change it.
const bool ScopeMeterPresentCondition::registered = [] {
    engine::TypeRegistry::Register<ScopeMeterPresentCondition, engine::MonoBehaviour>("ScopeMeterPresentCondition");
    return true;
}();
const bool ScopeMeterLowCondition::registered = [] {
    engine::TypeRegistry::Register<ScopeMeterLowCondition, engine::MonoBehaviour>("ScopeMeterLowCondition")
        .Field("threshold", &ScopeMeterLowCondition::threshold);
    return true;
}();
const bool AimAbilityMatchCondition::registered = [] {
    engine::TypeRegistry::Register<AimAbilityMatchCondition, engine::MonoBehaviour>("AimAbilityMatchCondition")
        .Field("abilityMask", &AimAbilityMatchCondition::abilityMask)
        .Field("expected", &AimAbilityMatchCondition::expected);
    return true;
}();
const bool EventFlagCondition::registered = [] {
    engine::TypeRegistry::Register<EventFlagCondition, engine::MonoBehaviour>("EventFlagCondition");
    return true;
}();

namespace {

// Walks from shooter to weapon to scope to meter; a missing link gives null, which callers read as
// "no meter".
WeaponMeter* CurrentScopeMeter() {
    const PlayerShooter* shooter = AppRoot::FindShooter();
    const RangedWeapon* weapon = shooter != nullptr ? shooter->get_CurrentWeapon() : nullptr;
    const WeaponScope* scope = weapon != nullptr ? weapon->get_Scope() : nullptr;
    return scope != nullptr ? scope->get_Meter() : nullptr;
}

// An animal's scripted event in this scene holds the scope hints back until the
// profile's milestone is reached.
bool ScriptedEventAheadOfMilestone() {
    // Both markers must exist for the hold to apply; a scene that lacks either one never holds the
    // hints back.
    const SceneEventMarker* events = SceneEventMarker::get_Instance();
    const ProfileMilestoneMarker* milestone = ProfileMilestoneMarker::get_Instance();
    return events != nullptr && events->get_Happened() && milestone != nullptr && !milestone->IsReached();
}

}  // namespace

bool ScopeMeterPresentCondition::IsMet() { return CurrentScopeMeter() != nullptr; }

// The conditions here use the result only as a yes or no: any unmet requirement gives null.
WeaponController* ScopeMeterLowCondition::FindIdleController() {
    const PlayerShooter* shooter = AppRoot::FindShooter();
    if (shooter == nullptr || ScriptedEventAheadOfMilestone()) return nullptr;
    // The rig's special aim brings its own component: no hint meanwhile.
    if (ShooterRig::get_Exists() && ShooterRig::get_Instance()->HasAddedComponent()) return nullptr;
    const RangedWeapon* weapon = shooter->get_CurrentWeapon();
    WeaponController* controller = weapon != nullptr ? weapon->get_Controller() : nullptr;
    // Ready (state 1) with no action waiting for the state machine.
    if (controller == nullptr || controller->get_CurrentState() != static_cast<int>(WeaponStateId::Ready) ||
        controller->get_HasRequestedAction())
        return nullptr;
    return controller;
}

// The threshold is inclusive: with the default 0.2, a meter at 0.2 passes and one at 0.25 does
// not. The gate comes first, so a low meter does not count while the gun is busy.
bool ScopeMeterLowCondition::IsMet() {
    if (FindIdleController() == nullptr) return false;
    const WeaponMeter* meter = CurrentScopeMeter();
    // A meter counts as switched on while it runs.
    return meter != nullptr && meter->get_Active() && meter->get_Value() <= threshold;
}

// A missing shooter or aim controller is false even when `expected` is false, so "lacks the
// abilities" is reported only for an aim that exists.
bool AimAbilityMatchCondition::IsMet() {
    const PlayerShooter* shooter = AppRoot::FindShooter();
    const AimController* aim = shooter != nullptr ? shooter->get_AimController() : nullptr;
    return aim != nullptr && aim->HasAbilities(abilityMask) == expected;
}

// The callback writes through `this`, so the listener must be unregistered before the component is
// destroyed. The member keeps the pointer that OnDisable needs for that.
void EventFlagCondition::OnEnable() {
    listener = std::make_shared<GameEventListener>();
    listener->namedEvent = [this](const std::string& name) {
        if (!name.empty() && name == kRigEventName) received = true;
    };
    (void)EventScheduler::Register(listener);
}

// Resetting the pointer makes a repeated disable do nothing. `received` is left alone, so an event
// heard earlier still counts after the component is enabled again.
void EventFlagCondition::OnDisable() {
    if (listener == nullptr) return;
    (void)EventScheduler::Unregister(listener);
    listener.reset();
}

// Reading the latch does not clear it: the condition can turn false while the gun is busy and true
// again when it is idle.
bool EventFlagCondition::IsMet() {
    if (!received) return false;
    if (ShooterRig::get_Exists() && ShooterRig::get_Instance()->get_Flag()) return false;
    return ScopeMeterLowCondition::FindIdleController() != nullptr;
}

}  // namespace game
