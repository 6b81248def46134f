#include <algorithm>
#include <cmath>

#include "actors/ActorMovePlanner.h"
#include "actors/ActorSpawner.h"
#include "actors/AnimalActor.h"
#include "actors/FleeState.h"
#include "app/EventScheduler.h"
#include "app/GameEventListener.h"
#include "app/MissionSceneDirector.h"
#include "debug/DebugOptionBool.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/MissionTargetEntry.h"
#include "missions/MissionSession.h"
#include "missions/MissionCountdown.h"
#include "presentation/DeviceQuality.h"

namespace game {

namespace {

constexpr const char* kWrapUpObjectName = "MissionWrapUp";
constexpr std::int32_t kLowEndDeviceClass = 1;

const GlobalSettings* Settings() {
    return GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_GlobalSettings() : nullptr;
}

}  // namespace

bool MissionSession::UsesLowEndScaling(std::int32_t kind) {
    if (kind != 7 && kind != 8 && kind != 10) return false;
    return DeviceQuality::GetDeviceClass() <= kLowEndDeviceClass || get_LowEndScalingOption().get_BoolValue();
}

std::int32_t MissionSession::ScaleGoal(std::int32_t required, float factor, bool roundUp) {
    const float scaled = static_cast<float>(required) * factor;
    return std::max(1, static_cast<std::int32_t>(roundUp ? std::ceil(scaled) : std::floor(scaled)));
}

void MissionSession::SetUpMission() {
    if (missionSetUp) return;
    missionSetUp = true;
    showLevelError = true;
    ended = false;
    escapedTargets = 0;
    MissionSceneDirector::get_Instance().ClearPlacedTargets(false);
    MissionDefinition* mission = get_CurrentDefinition();
    ActivateMissionVariant();
    if (!listener) listener = std::make_shared<GameEventListener>();
    listener->actorHit = [this](AnimalActor* actor, ActorHitRecord* hit) { RecordActorHit(actor, hit); };
    listener->actorKilled = [this](AnimalActor* actor) { RecountTargetsKilled(actor); };
    listener->targetAlerted = [this](engine::Component* source) { OnTargetAlerted(source); };
    listener->targetEscaped = [this](AnimalActor* actor) { OnTargetEscaped(actor); };
    listener->missionTimeUp = [this](const std::any&) { OnTimeUp(); };
    listener->weaponFired = [this](RangedWeapon*, float factor) { OnShotFired(factor); };
    EventScheduler::Register(listener);
    // The wrap-up exists while the mission runs.
    if (!MissionCountdown::get_Exists())
        engine::GameObject::Create(kWrapUpObjectName)->AddComponent<MissionCountdown>();

    // The move points of this level, for this mission's kind; the actors' flight starts empty.
    movePlanner = std::make_unique<ActorMovePlanner>();
    movePlanner->Setup(levelRoot.get(), mission != nullptr ? mission->get_Kind() : 0);
    movePlanner->set_SpeedFactor(-1.0f);
    FleeingActors::Clear();

    if (!continuing) {
        targetsKilled = 0;
        killedTargets.clear();
    }
    remainingTargets.clear();
    targetsRequired = mission != nullptr ? mission->GetRequiredTargetCount() : 0;
    const std::int32_t limit = mission != nullptr ? mission->get_TimeLimit() : 0;
    timeLeft = limit >= 1 ? static_cast<float>(limit) : kDefaultTimeLimit;
    timeUp = false;
    clockStopped = false;
    goalScaled = false;
    if (mission != nullptr && UsesLowEndScaling(mission->get_Kind())) {
        const GlobalSettings* global = Settings();
        const float factor = global != nullptr ? global->get_LowEndDeviceFactor() : 1.0f;
        targetsRequired = ScaleGoal(targetsRequired, factor, global != nullptr && global->get_LowEndRoundUp());
        timeLeft *= global != nullptr ? global->get_LowEndTimeFactor() : 1.0f;
        // The end test counts against the goal the player is shown.
        goalScaled = true;
    }
    if (!progress)
        progress = std::make_unique<MissionProgress>();
    else if (continuing)
        progress->ClearOutcome();
    else
        progress->Reset();
    stats = std::make_unique<MissionStats>([](const AnimalActor& actor) { return actor.get_IsMissionTarget(); });
    stats->continued = continuing;
    if (mission != nullptr) SpawnMissionActors(*mission);

    continuing = false;
    paused = false;
    allTargetsGone = false;
    resultDelay = 0.0f;
    timeSinceSetUp = 0.0f;
    timeSinceTimeUp = 0.0f;
    resultRoutineStarted = false;
    resultPending = false;
    hintSoundPlayed = false;
    DestroySpawnedObjects();
}

void MissionSession::SpawnMissionActors(const MissionDefinition& definition) {
    if (actorContainer) engine::Object::Destroy(actorContainer.get());
    actorContainer = engine::GameObject::Create(kActorContainerName);
    std::vector<TargetEntry> already = killedTargets;
    for (const MissionTargetEntry* entry : definition.EnumerateObjectives()) {
        if (entry == nullptr || entry->get_AnimalId().empty()) continue;
        const AnimalDefinition* animal = GameDatabase::get_Instance().GetAnimal(entry->get_AnimalId());
        if (animal == nullptr) continue;
        const std::int32_t spawnIndex = entry->get_SlotIndex();
        std::int32_t count = entry->get_Amount();
        // A continued mission does not spawn again the targets already killed.
        if (!already.empty() && MissionProgress::IsTargetOf(definition, animal, spawnIndex)) {
            for (auto it = already.rbegin(); it != already.rend() && count > 0;) {
                if (it->definition != nullptr && it->definition->get_Id() == animal->get_Id() &&
                    it->spawnIndex == spawnIndex) {
                    it = decltype(it)(already.erase(std::next(it).base()));
                    --count;
                } else {
                    ++it;
                }
            }
        }
        auto slot = std::make_shared<ObjectiveSlot>();
        slot->animalId = entry->get_AnimalId();
        slot->index = spawnIndex;
        slot->placementName = entry->get_SpawnPointName();
        ActorSpawner spawner(std::make_shared<ActorSpawnInfo>(slot));
        const engine::GameObject* point =
            entry->get_SpawnPointName().empty() ? nullptr : engine::GameObject::Find(entry->get_SpawnPointName());
        for (std::int32_t i = 0; i < count; ++i) {
            AnimalActor* actor = spawner.Spawn();
            if (actor == nullptr) break;
            actor->set_SpawnIndex(spawnIndex);
            actor->get_transform()->SetParent(actorContainer->get_transform(), true);
            if (point != nullptr) actor->WarpTo(true, point->get_transform()->get_position());
        }
    }
    for (const engine::Ref<AnimalActor>& ref : AnimalActor::get_Instances()) {
        const AnimalActor* actor = ref.get();
        if (actor == nullptr || actor->get_ExcludeFromMission()) continue;
        if (MissionProgress::IsTargetOf(definition, actor->get_Definition(), actor->get_SpawnIndex()))
            remainingTargets.push_back({actor->get_Definition(), actor->get_SpawnIndex()});
    }
}

}  // namespace game
