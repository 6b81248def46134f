/*
 * Turns game events and polled game state into named UI actions, with the sends ending in
 * SendFrom. Polled triggers are driven by ArmedActionTrigger::Update, which asks IsDue and then
 * runs the derived Test; DelayedArmedTrigger puts a start time behind that gate. Broadcast
 * triggers instead hand a GameEventListener to EventScheduler while enabled, and their Bind
 * overrides choose the event that leads to Send. The polled tests look up the rig, shooter, weapon
 * or session afresh on each call and keep no pointer to them between frames.
 */
#include "screens/tutorial/ActionTriggers.h"

#include <algorithm>
#include <limits>

#include "actors/ActorHitRecord.h"
#include "actors/AnimalActor.h"
#include "actors/TargetMarker.h"
#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "app/GameEventListener.h"
#include "engine/GameObject.h"
#include "engine/Ray.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "missions/MissionSession.h"
#include "screens/ZoomPanel.h"
#include "vromi/VromiActionDispatch.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"
#include "weapons/RangedWeapon.h"
#include "weapons/ShooterRig.h"
#include "weapons/ShotRaycaster.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponScope.h"
#include "weapons/WeaponAdvice.h"

namespace game {

// The lambda runs once during static initialisation. Statics in one file are set up from top to
// bottom, so this base is registered ahead of the derived types below that name it.
const bool ArmedActionTrigger::registered = [] {
    engine::TypeRegistry::Register<ArmedActionTrigger, engine::MonoBehaviour>("ArmedActionTrigger")
        .Field("ActionName", &ArmedActionTrigger::ActionName);
    return true;
}();

const bool DelayedArmedTrigger::registered = [] {
    engine::TypeRegistry::Register<DelayedArmedTrigger, ArmedActionTrigger>("DelayedArmedTrigger")
        .Field("Delay", &DelayedArmedTrigger::Delay);
    return true;
}();

const bool DelayedActionTrigger::registered = [] {
    engine::TypeRegistry::Register<DelayedActionTrigger, DelayedArmedTrigger>("DelayedActionTrigger");
    return true;
}();

const bool EventActionTrigger::registered = [] {
    engine::TypeRegistry::Register<EventActionTrigger, engine::MonoBehaviour>("EventActionTrigger")
        .Field("ActionName", &EventActionTrigger::ActionName);
    return true;
}();

const bool ActorKilledActionTrigger::registered = [] {
    engine::TypeRegistry::Register<ActorKilledActionTrigger, EventActionTrigger>("ActorKilledActionTrigger");
    return true;
}();

const bool FinalKillActionTrigger::registered = [] {
    engine::TypeRegistry::Register<FinalKillActionTrigger, EventActionTrigger>("FinalKillActionTrigger");
    return true;
}();

const bool ProfileNoticeActionTrigger::registered = [] {
    engine::TypeRegistry::Register<ProfileNoticeActionTrigger, EventActionTrigger>("ProfileNoticeActionTrigger");
    return true;
}();

const bool AllActorsSpottedTrigger::registered = [] {
    engine::TypeRegistry::Register<AllActorsSpottedTrigger, ArmedActionTrigger>("AllActorsSpottedTrigger");
    return true;
}();

const bool AimZoneTrigger::registered = [] {
    engine::TypeRegistry::Register<AimZoneTrigger, DelayedArmedTrigger>("AimZoneTrigger")
        .Field("Zones", &AimZoneTrigger::Zones)
        .Field("FreezeOnHit", &AimZoneTrigger::FreezeOnHit);
    return true;
}();

const bool TargetMarkerAimTrigger::registered = [] {
    engine::TypeRegistry::Register<TargetMarkerAimTrigger, DelayedArmedTrigger>("TargetMarkerAimTrigger")
        .Field("MarkerKind", &TargetMarkerAimTrigger::MarkerKind)
        .Field("LockAimOnHit", &TargetMarkerAimTrigger::LockAimOnHit);
    return true;
}();

const bool WeaponStateTrigger::registered = [] {
    engine::TypeRegistry::Register<WeaponStateTrigger, ArmedActionTrigger>("WeaponStateTrigger");
    return true;
}();

const bool AimStateTrigger::registered = [] {
    engine::TypeRegistry::Register<AimStateTrigger, ArmedActionTrigger>("AimStateTrigger");
    return true;
}();

const bool MissionWeaponTableTrigger::registered = [] {
    engine::TypeRegistry::Register<MissionWeaponTableTrigger, ArmedActionTrigger>("MissionWeaponTableTrigger");
    return true;
}();

const bool ScopeZoomTrigger::registered = [] {
    engine::TypeRegistry::Register<ScopeZoomTrigger, ArmedActionTrigger>("ScopeZoomTrigger")
        .Field("TargetZoom", &ScopeZoomTrigger::TargetZoom)
        .Field("HoldTime", &ScopeZoomTrigger::HoldTime)
        .Field("SendAtFullZoom", &ScopeZoomTrigger::SendAtFullZoom);
    return true;
}();

namespace {

// The action name is tested right before each send.
void SendFrom(const std::string& action, engine::MonoBehaviour& trigger) {
    if (action.empty()) return;
    (void)VromiActionDispatch::SendAction(action, trigger.get_gameObject(), {});
}

float Now() {
    return engine::Time::get_realtimeSinceStartup();
}

RangedWeapon* CurrentWeapon() {
    const PlayerShooter* shooter = AppRoot::FindShooter();
    return shooter != nullptr ? shooter->get_CurrentWeapon() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------

void ArmedActionTrigger::OnEnable() {
    armed = true;
}

void ArmedActionTrigger::OnDisable() {
    armed = false;
}

void ArmedActionTrigger::Update() {
    if (armed && IsDue()) Test();
}

void ArmedActionTrigger::Send() {
    SendFrom(ActionName, *this);
}

void DelayedArmedTrigger::OnEnable() {
    // The base call sets the armed flag; without it Update would never get as far as Test.
    ArmedActionTrigger::OnEnable();
    startTime = Now();
}

// The end of the delay is inclusive: enabled at 12.0 s with Delay 1.5, the trigger tests from the
// first frame at or after 13.5 s.
bool DelayedArmedTrigger::IsDue() const {
    return Now() >= startTime + Delay;
}

void DelayedActionTrigger::Test() {
    Send();
}

// ---------------------------------------------------------------------------

void EventActionTrigger::OnEnable() {
    listener = std::make_shared<GameEventListener>();
    // The handler is filled in before the listener is registered, so no broadcast can reach it
    // while it is still empty.
    Bind(*listener);
    (void)EventScheduler::Register(listener);
}

void EventActionTrigger::OnDisable() {
    Release();
}

// Handlers made by Bind hold a raw this, so the listener has to be unregistered before the
// component is gone, even if no disabling came first.
void EventActionTrigger::OnDestroy() {
    Release();
}

// Runs from both OnDisable and OnDestroy; resetting the pointer makes a second call stop at the
// null test instead of unregistering twice.
void EventActionTrigger::Release() {
    if (listener == nullptr) return;
    (void)EventScheduler::Unregister(listener);
    listener.reset();
}

void EventActionTrigger::Send() {
    SendFrom(ActionName, *this);
}

void ActorKilledActionTrigger::Bind(GameEventListener& fresh) {
    fresh.actorKilled = [this](AnimalActor*) { Send(); };
}

// The final-kill broadcast rides the per-hit one, raised for the record that completes the mission.
void FinalKillActionTrigger::Bind(GameEventListener& fresh) {
    fresh.shotHitRecorded = [this](ActorHitRecord* hit) {
        // The record may be null, so that is tested before its flag is read.
        if (hit != nullptr && hit->completesMission) Send();
    };
}

void ProfileNoticeActionTrigger::Bind(GameEventListener& fresh) {
    fresh.profileCounterReached = [this](const std::any&, std::int32_t) { Send(); };
}

// ---------------------------------------------------------------------------

bool AllActorsSpottedTrigger::AllSpotted() {
    for (const auto& entry : AnimalActor::get_Instances()) {
        const AnimalActor* actor = entry.get();
        // Null entries and kind 3 actors neither hold the answer back nor count towards it; the
        // first other actor not yet spotted settles it as false.
        if (actor == nullptr || actor->get_IsDefinitionKind3()) continue;
        if (!actor->get_IsSpotted()) return false;
    }
    return true;
}

void AllActorsSpottedTrigger::OnEnable() {
    ArmedActionTrigger::OnEnable();
    // Tests at once rather than waiting for the next Update, which tests again, so a condition
    // already met can send on enabling and once more in that update.
    Test();
}

void AllActorsSpottedTrigger::Test() {
    if (AllSpotted()) Send();
}

// ---------------------------------------------------------------------------

void AimZoneTrigger::Test() {
    if (!ShooterRig::get_Exists()) return;
    ShooterRig* rig = ShooterRig::get_Instance();
    // The trigger spheres are switched on for this cast and off again at the end. The loop skips
    // with continue and never returns; an early return added in between would leave the spheres
    // on.
    AnimalActor::SetAllTriggerSpheresEnabled(true);
    const Weapon::ShotSettings settings;
    std::vector<Weapon::ShotTarget> hits;
    const engine::Vector3 forward = rig->get_transform()->get_forward();
    ShotRaycaster::RaycastTargets(&settings, hits, rig->get_transform()->get_position() + forward * 1.0f, forward);
    for (const Weapon::ShotTarget& hit : hits) {
        const AnimalActor* actor = hit.actor.get();
        // An empty Zones rejects the hit here, before anything is locked or frozen, as do a dead
        // actor and one of kind 3.
        if (Zones.empty() || !hit.hit || actor == nullptr || actor->get_IsDead() || actor->get_IsDefinitionKind3())
            continue;
        // One matching part is enough, and a hit with two matching parts still sends once. With
        // Zones holding A and B, a hit whose parts name C and B passes.
        const bool inZone =
            std::any_of(hit.hitRecords.begin(), hit.hitRecords.end(), [this](const ShotHitRecord& part) {
                return std::find(Zones.begin(), Zones.end(), part.get_ZoneName()) != Zones.end();
            });
        if (!inZone) continue;
        // Locking and freezing come before Send, so both are in place by the time the action goes
        // out.
        if (FreezeOnHit) {
            rig->set_AimLocked(true);
            AnimalActor::FreezeAll();
        }
        Send();
    }
    AnimalActor::SetAllTriggerSpheresEnabled(false);
}

// ---------------------------------------------------------------------------

void TargetMarkerAimTrigger::Test() {
    if (!ShooterRig::get_Exists()) return;
    const engine::Transform* eye = ShooterRig::get_Instance()->get_transform();
    const engine::Ray ray(eye->get_position(), eye->get_forward());
    // The loop walks its own copy of the list, so a send that leads to actors being added or
    // removed does not disturb the iteration.
    const auto actors = AnimalActor::get_Instances();
    for (const auto& entry : actors) {
        const AnimalActor* actor = entry.get();
        if (actor == nullptr || actor->get_IsDead()) continue;
        for (const TargetMarker* marker : actor->GetTargetMarkers()) {
            engine::Vector3 point;
            // The ray test stands last, so it runs just for enabled markers of the right kind and
            // value. The value limit is inclusive: 0.04 passes, 0.05 is skipped.
            if (marker == nullptr || !marker->get_isActiveAndEnabled() || marker->kind != MarkerKind ||
                marker->value > kMaxMarkerValue || !marker->RayPasses(ray, point, std::numeric_limits<float>::max()))
                continue;
            if (LockAimOnHit && ShooterRig::get_Exists()) ShooterRig::get_Instance()->set_AimLocked(true);
            Send();
        }
    }
}

// ---------------------------------------------------------------------------

void WeaponStateTrigger::Test() {
    if (!AppRoot::get_Exists()) return;
    const RangedWeapon* weapon = CurrentWeapon();
    // A missing weapon or controller does not count as being outside state 7, so it sends nothing.
    const WeaponController* controller = weapon != nullptr ? weapon->get_Controller() : nullptr;
    if (controller != nullptr && !controller->IsInState7()) Send();
}

void AimStateTrigger::Test() {
    const PlayerShooter* shooter = AppRoot::FindShooter();
    const AimController* aim = shooter != nullptr ? shooter->get_AimController() : nullptr;
    // Scoped, or on the way into the scope (the transition's opening half).
    if (aim != nullptr && (aim->IsScoped() || aim->IsEnteringScope())) Send();
}

void MissionWeaponTableTrigger::Test() {
    if (!AppRoot::get_Exists()) return;
    const MissionSession* session = AppRoot::FindMissionSession();
    const MissionDefinition* mission = session != nullptr ? session->get_CurrentDefinition() : nullptr;
    const PlayerProfile* profile = AppRoot::get_Instance()->get_Profile();
    if (mission == nullptr || profile == nullptr) return;
    // The advice is built anew on each test, so it follows the mission and profile as they stand
    // in that frame. A null result sends nothing.
    const auto advice = WeaponAdviceBuilder::BuildBestAdvice(mission, profile);
    if (advice != nullptr && !advice->get_NeedsAction()) Send();
}

// ---------------------------------------------------------------------------

void ScopeZoomTrigger::Start() {
    const RangedWeapon* weapon = CurrentWeapon();
    const WeaponScope* scope = weapon != nullptr ? weapon->get_Scope() : nullptr;
    if (scope == nullptr) return;
    const float range = scope->get_RangeMax() - scope->get_RangeMin();
    // Places TargetZoom linearly within the scope's range: for a range of 2 to 10 and a TargetZoom
    // of 8 this gives (8 - 2) / (10 - 2) = 0.75. A scope whose ends are equal would divide by
    // zero, so it gets 0.
    targetSetting = range != 0.0f ? (TargetZoom - scope->get_RangeMin()) / range : 0.0f;
}

void ScopeZoomTrigger::Test() {
    const RangedWeapon* weapon = CurrentWeapon();
    const WeaponScope* scope = weapon != nullptr ? weapon->get_Scope() : nullptr;
    if (scope == nullptr) return;
    const float setting = scope->get_Setting();
    // Full zoom bypasses both the target and the hold time. The return keeps the hold test below
    // from sending a second time in the same frame.
    if (SendAtFullZoom && setting == 1.0f) {
        Send();
        return;
    }
    if (setting < targetSetting) return;
    // Zero stands for not reached yet, so the marker is placed and the time stored on the first
    // arrival alone. Without a panel the time is still stored, and the hold counts from it.
    if (reachedTime == 0.0f) {
        if (ZoomPanel* panel = ZoomPanel::get_Instance(); ZoomPanel::get_Exists() && panel != nullptr)
            panel->set_MarkerPosition(targetSetting);
        reachedTime = Now();
    }
    if (Now() - reachedTime > HoldTime) Send();
}

}  // namespace game
