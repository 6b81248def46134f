#include "missions/TargetActivationDirector.h"

#include <algorithm>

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

namespace game {

const bool TargetActivationDirector::registered = [] {
    engine::TypeRegistry::Register<TargetActivationDirector, engine::MonoBehaviour>("TargetActivationDirector");
    return true;
}();

bool TargetActivationDirector::Contains(const std::vector<engine::Ref<AnimalActor>>& list, const AnimalActor* target) {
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
    if (mission == nullptr || !hasSettings || (settings.maxActive == 0 && settings.initialCount == 0)) {
        set_enabled(false);
        return;
    }
    listener = std::make_shared<GameEventListener>();
    listener->actorKilled = [this](AnimalActor* actor) { Unregister(actor); };
    EventScheduler::Register(listener);
    startDelay.Set(kStartDelay);
    introActive = true;
}

void TargetActivationDirector::OnDestroy() {
    if (listener) EventScheduler::Unregister(listener);
    listener.reset();
    MonoSingleton<TargetActivationDirector>::OnDestroy();
}

void TargetActivationDirector::Register(AnimalActor* target) {
    if (target == nullptr || Contains(waitingTargets, target) || Contains(activeTargets, target)) return;
    waitingTargets.emplace_back(target);
}

void TargetActivationDirector::Unregister(AnimalActor* target) {
    Remove(activeTargets, target);
}

void TargetActivationDirector::Release(AnimalActor* target) {
    Remove(waitingTargets, target);
    if (target == nullptr || !target->IsAlive()) return;
    lastReleaseDelay = 0.0f;
    if (firstTarget.get() == nullptr) {
        firstTarget = target;
        lastReleaseDelay = target->GetComponent<FlyingActor>() != nullptr ? kFirstFlierReleaseDelay : kFirstReleaseDelay;
    }
    // The target's behaviour starts with the delay.
    ActorSwitch* onOff = target->get_gameObject()->GetComponent<ActorSwitch>();
    if (onOff != nullptr) onOff->SwitchOn(lastReleaseDelay);
    if ((onOff == nullptr || onOff->get_IsOn()) && !Contains(activeTargets, target)) activeTargets.emplace_back(target);
}

void TargetActivationDirector::ReleaseRandom() {
    if (waitingTargets.empty()) return;
    const int index = engine::Random::Range(0, static_cast<int>(waitingTargets.size()));
    AnimalActor* target = waitingTargets[static_cast<std::size_t>(index)].get();
    waitingTargets.erase(waitingTargets.begin() + index);
    Release(target);
}

void TargetActivationDirector::Update() {
    if (!hasSettings) return;
    std::erase_if(activeTargets, [](const auto& entry) { return entry.get() == nullptr; });
    if (settings.initialCount < 1 || !activeTargets.empty() || startDelay.Get() <= 0.0f) {
        while (!waitingTargets.empty() && get_ActiveCount() < settings.maxActive) {
            const std::size_t before = waitingTargets.size();
            ReleaseRandom();
            if (waitingTargets.size() >= before) break;
        }
    } else {
        startDelay.Set(startDelay.Get() - engine::Time::get_deltaTime());
    }
}

void TargetActivationDirector::OnTargetHit(AnimalActor* target, const HitValue* hit) {
    if (target == nullptr || hit == nullptr || hit->score < 1) return;
    if (Contains(shotHits, target)) return;
    shotHits.emplace_back(target);
    ++hitCount;
    ++streak;
    bestStreak = std::max(bestStreak, streak);
    const AppRoot* root = AppRoot::get_Instance();
    const MissionSession* session = root != nullptr ? root->get_MissionSession() : nullptr;
    if (session != nullptr && session->get_Progress() != nullptr)
        session->get_Progress()->AddToCounter(static_cast<std::int32_t>(hit->score));
}

void TargetActivationDirector::EndShot() {
    if (shotHits.empty() && streak >= 1) streak = 0;
    shotHits.clear();
}

std::int32_t TargetActivationDirector::GetStreakBonus(std::int32_t kind) const {
    const GlobalSettings* global = GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_GlobalSettings() : nullptr;
    if (global == nullptr) return 0;
    return global->get_StreakBasePoints() + (kind == 2 ? global->get_StreakExtraPoints() : 0) +
           global->get_StreakStepPoints() * streak;
}

bool TargetActivationDirector::IsActiveAndRunning() const { return get_enabled() && hasSettings && settings.rate > 0.0f; }

}  // namespace game
