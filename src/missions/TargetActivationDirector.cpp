/*
 * Releases waiting animals into the active list, shows one of them in a camera flight, and counts
 * hits and streaks. Targets enter by Register, pass through Release, and leave the active list on
 * a kill event or when their object is gone. Update first fills the active list, then advances the
 * intro through its phases: 0 waiting, 1 flight out and hold, 2 return, 3 done. Hits gather in a
 * list for each shot, which EndShot must close before the next one.
 */
#include "missions/TargetActivationDirector.h"

#include <algorithm>
#include <cstdint>

#include "actors/ActorSwitch.h"
#include "actors/AnimalActor.h"
#include "actors/FlyingActor.h"
#include "actors/HitValue.h"
#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "app/GameEventListener.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/MissionDefinition.h"
#include "missions/MissionSession.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"
#include "weapons/ShooterRig.h"

namespace game {

const bool TargetActivationDirector::registered = [] {
    engine::TypeRegistry::Register<TargetActivationDirector, engine::MonoBehaviour>("TargetActivationDirector")
        .Field("introObjects", &TargetActivationDirector::introObjects)
        .Field("markTargets", &TargetActivationDirector::markTargets);
    return true;
}();

bool TargetActivationDirector::Contains(const std::vector<engine::Ref<AnimalActor>>& list, const AnimalActor* target) {
    // A null target matches an entry whose object is gone.
    return std::any_of(list.begin(), list.end(), [target](const auto& entry) { return entry.get() == target; });
}

void TargetActivationDirector::Remove(std::vector<engine::Ref<AnimalActor>>& list, const AnimalActor* target) {
    list.erase(std::remove_if(list.begin(), list.end(), [target](const auto& entry) { return entry.get() == target; }),
               list.end());
}

void TargetActivationDirector::Start() {
    const AppRoot* root = AppRoot::get_Instance();
    const MissionSession* session = root != nullptr ? root->get_MissionSession() : nullptr;
    mission = session != nullptr ? session->get_CurrentDefinition() : nullptr;
    // Settings given by the scene win; else the mission's own.
    if (mission != nullptr && !hasSettings) {
        if (const ActivationSettingsRecord* own = mission->get_ActivationSettings())
            set_Settings(*own);
    }
    // Leaves before the listener exists, so a switched-off director follows no kills. One of the
    // two counts above 0 is enough to go on.
    if (mission == nullptr || !hasSettings || (settings.maxActive == 0 && settings.initialCount == 0)) {
        set_enabled(false);
        return;
    }
    listener = std::make_shared<GameEventListener>();
    // The callback holds a bare this, so OnDestroy has to unregister the listener before the
    // director goes.
    listener->actorKilled = [this](AnimalActor* actor) { Unregister(actor); };
    EventScheduler::Register(listener);
    startDelay.Set(kStartDelay);
    introActive = false;
    phase = 0;
}

void TargetActivationDirector::AdvanceIntro() {
    switch (phase) {
        case 0: {
            AnimalActor* first = firstTarget.get();
            const AppRoot* root = AppRoot::get_Instance();
            PlayerShooter* shooter = root != nullptr ? root->get_Shooter() : nullptr;
            // Stays in phase 0 and tries again next frame until a target has been released and the
            // shooter has its aim controller.
            if (first == nullptr || shooter == nullptr || shooter->get_AimController() == nullptr) return;
            ShooterRig* rig = ShooterRig::get_Instance();
            if (rig == nullptr) {
                // No rig to fly: the view is the player's at once.
                EndIntro();
                return;
            }
            // The player watches: weapons away (unless they are already), aim held.
            weaponsPutAway = !shooter->get_AreWeaponsAway();
            if (weaponsPutAway) shooter->SetWeaponsAway(true);
            rig->set_AimLocked(true);
            // Saved before the flight, as the return in phase 1 flies back to this position and
            // rotation.
            rigPosition = rig->get_transform()->get_position();
            rigRotation = rig->get_transform()->get_rotation();
            // The front of the active list is preferred, since the first released target may have
            // left it by now.
            AnimalActor* shown = !activeTargets.empty() && activeTargets.front().get() != nullptr
                                     ? activeTargets.front().get()
                                     : first;
            const engine::Vector3 target = shown->get_transform()->get_position();
            const engine::Vector3 lookPoint = target + engine::Vector3::up * kLookHeight;
            const engine::Vector3 direction = (target - rigPosition).get_normalized();
            // The camera stops on the line from the rig to the target, kViewDistance short of it
            // and raised by kViewHeight, so the target is seen from the player's side.
            const engine::Vector3 viewPoint = target - direction * kViewDistance + engine::Vector3::up * kViewHeight;
            const bool flier = shown->GetComponent<FlyingActor>() != nullptr;
            ShooterRig::CameraMoveRequest flight;
            flight.targetPosition = viewPoint;
            flight.rotation = engine::Quaternion::LookRotation(lookPoint - viewPoint);
            flight.duration = flier ? kFlierFlightSeconds : kFlightSeconds;
            flight.returns = false;
            // The gun stays behind while the camera flies.
            shooter->get_AimController()->DetachWeapon();
            rig->MoveCameraTo(flight);
            // The timer starts together with the flight, so the time in the air is spent out of
            // the hold.
            phaseTimer = flier ? kFlierHoldSeconds : kHoldSeconds;
            phase = 1;
            return;
        }
        case 1: {
            phaseTimer -= engine::Time::get_deltaTime();
            if (phaseTimer > 0.0f) return;
            ShooterRig* rig = ShooterRig::get_Instance();
            if (rig == nullptr) {
                EndIntro();
                return;
            }
            ShooterRig::CameraMoveRequest back;
            back.targetPosition = rigPosition;
            back.rotation = rigRotation;
            back.duration = kReturnSeconds;
            back.easingParameter = kReturnEasing;
            back.returns = true;
            rig->MoveCameraTo(back);
            phase = 2;
            return;
        }
        case 2: {
            const ShooterRig* rig = ShooterRig::get_Instance();
            // A rig that has gone can never report its move as done, so its absence ends the intro
            // too.
            if (rig == nullptr || rig->get_IsCameraMoveDone()) EndIntro();
            return;
        }
        default: return;
    }
}

void TargetActivationDirector::EndIntro() {
    // Despite its name, this turns true at the intro's end; Start sets it to false.
    introActive = true;
    for (const engine::Ref<engine::GameObject>& object : introObjects)
        if (object.get() != nullptr) engine::Object::Destroy(object.get());
    introObjects.clear();
    HandBack();
    // Phase 3 stops AdvanceIntro for good and tells OnDestroy that the view was already handed
    // back.
    phase = 3;
}

void TargetActivationDirector::HandBack() {
    if (ShooterRig* rig = ShooterRig::get_Instance()) rig->set_AimLocked(false);
    const AppRoot* root = AppRoot::get_Instance();
    PlayerShooter* shooter = root != nullptr ? root->get_Shooter() : nullptr;
    // The gun goes back before the weapons do, so that it returns with them.
    if (AimController* aim = shooter != nullptr ? shooter->get_AimController() : nullptr) aim->ReattachWeapon();
    if (shooter != nullptr && weaponsPutAway) shooter->SetWeaponsAway(false);
    weaponsPutAway = false;
}

void TargetActivationDirector::OnDestroy() {
    // Gone mid-flight: the player gets the view back.
    if (phase == 1 || phase == 2) HandBack();
    if (listener) EventScheduler::Unregister(listener);
    listener.reset();
    MonoSingleton<TargetActivationDirector>::OnDestroy();
}

void TargetActivationDirector::Register(AnimalActor* target) {
    // Checking both lists keeps a target from being released twice or taking two places.
    if (target == nullptr || Contains(waitingTargets, target) || Contains(activeTargets, target)) return;
    waitingTargets.emplace_back(target);
}

void TargetActivationDirector::Unregister(AnimalActor* target) {
    if (markTargets && target != nullptr) target->SetMarkerSpotted(false, false);
    // The waiting list is left alone: a target killed while waiting is weeded out by Release,
    // which asks whether it is alive.
    Remove(activeTargets, target);
}

void TargetActivationDirector::Release(AnimalActor* target) {
    // Done before the checks, so a dead target leaves the waiting list as well.
    Remove(waitingTargets, target);
    if (target == nullptr || !target->IsAlive()) return;
    if (markTargets) target->SetMarkerSpotted(true, false);
    lastReleaseDelay = 0.0f;
    // Holds again once the first target's object is gone, and the next release then becomes the
    // first and gets the longer preparation of its own delay constant.
    if (firstTarget.get() == nullptr) {
        firstTarget = target;
        lastReleaseDelay = target->GetComponent<FlyingActor>() != nullptr ? kFirstFlierReleaseDelay : kFirstReleaseDelay;
    }
    // The target's behaviour starts with the delay.
    ActorSwitch* onOff = target->get_gameObject()->GetComponent<ActorSwitch>();
    if (onOff != nullptr) onOff->SwitchOn(lastReleaseDelay);
    // A target without a switch is active at once; one with a switch joins only if it reads as on
    // right after the call.
    if ((onOff == nullptr || onOff->get_IsOn()) && !Contains(activeTargets, target)) activeTargets.emplace_back(target);
}

void TargetActivationDirector::ReleaseRandom() {
    if (waitingTargets.empty()) return;
    const int index = engine::Random::Range(0, static_cast<int>(waitingTargets.size()));
    AnimalActor* target = waitingTargets[static_cast<std::size_t>(index)].get();
    // Erased by index before the release, so the list shrinks even when the picked entry's object
    // is gone.
    waitingTargets.erase(waitingTargets.begin() + index);
    Release(target);
}

void TargetActivationDirector::Update() {
    if (!hasSettings) return;
    // Cleared first, so that destroyed targets neither fill a place nor make the list look
    // occupied in the tests below.
    std::erase_if(activeTargets, [](const auto& entry) { return entry.get() == nullptr; });
    // Waiting for the first release ends with the start delay as well: a mission
    // that asks for initial targets would otherwise never release any.
    if (settings.initialCount < 1 || !activeTargets.empty() || startDelay.Get() <= 0.0f) {
        // With a maxActive of 3 and an active count of 1, it releases until two more have joined
        // or none wait. A pick that proves dead takes a turn but no place.
        while (!waitingTargets.empty() && get_ActiveCount() < settings.maxActive) {
            const std::size_t before = waitingTargets.size();
            ReleaseRandom();
            // Each turn must shorten the waiting list; if one does not, stopping here keeps the
            // frame from looping forever.
            if (waitingTargets.size() >= before) break;
        }
    } else {
        // The frame that brings the delay to 0 releases nothing yet; the next update does.
        startDelay.Set(startDelay.Get() - engine::Time::get_deltaTime());
    }
    // Runs after the releases, so phase 0 can already see a target released in this frame.
    AdvanceIntro();
}

void TargetActivationDirector::OnTargetHit(AnimalActor* target, const HitValue* hit) {
    // Capped before the cast: a score of 3000000000 becomes 2147483647 instead of turning negative
    // and being refused by RegisterHit.
    if (hit != nullptr) RegisterHit(target, static_cast<std::int32_t>(std::min<std::uint32_t>(hit->score, INT32_MAX)));
}

void TargetActivationDirector::RegisterHit(AnimalActor* target, std::int32_t points) {
    if (target == nullptr || points < 1) return;
    // A target counts once a shot: three hits on one animal raise the streak by 1 and add only the
    // first hit's points.
    if (Contains(shotHits, target)) return;
    shotHits.emplace_back(target);
    ++hitCount;
    ++streak;
    bestStreak = std::max(bestStreak, streak);
    const AppRoot* root = AppRoot::get_Instance();
    const MissionSession* session = root != nullptr ? root->get_MissionSession() : nullptr;
    if (session != nullptr && session->get_Progress() != nullptr)
        session->get_Progress()->AddToCounter(points);
}

void TargetActivationDirector::EndShot() {
    // A shot that hit nothing ends the streak, while bestStreak keeps its value. Calling this
    // before the shot's hits are in would count them towards the next shot.
    if (shotHits.empty() && streak >= 1) streak = 0;
    shotHits.clear();
}

std::int32_t TargetActivationDirector::GetStreakBonus(std::int32_t kind) const {
    const GlobalSettings* global = GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_GlobalSettings() : nullptr;
    if (global == nullptr) return 0;
    // With a base of 10, a step of 5, an extra of 20 and a streak of 3, the bonus is 10 + 5 * 3 =
    // 25, or 45 for kind 2.
    return global->get_StreakBasePoints() + (kind == 2 ? global->get_StreakExtraPoints() : 0) +
           global->get_StreakStepPoints() * streak;
}

bool TargetActivationDirector::IsActiveAndRunning() const { return get_enabled() && hasSettings && settings.rate > 0.0f; }

}  // namespace game
