/*
 * Prepares a mission in the loaded scene. SetUpMission is the main path: it clears the last
 * mission's state, readies scene, rig and prefabs, sets goal and clock, spawns the actors and
 * finally notes the start in the profile. The continuing flag runs through all of it and keeps
 * earlier kills, so that only the remaining targets are spawned again. Objective entries become
 * slots that are shared out between the path planner, which releases some itself, and
 * SpawnMissionActors, which places the rest. Steps depend on earlier ones: the level variant
 * precedes its anchors, the move planner precedes the mission points, and the actors precede the
 * aiming of the rig.
 */
#include <algorithm>
#include <cmath>

#include "actors/ActorGroup.h"
#include "actors/ActorMovePlanner.h"
#include "actors/ActorPathPlanner.h"
#include "actors/ActorRecords.h"
#include "actors/ActorSpawner.h"
#include "actors/AnimalActor.h"
#include "actors/ExplosiveActor.h"
#include "actors/FleeState.h"
#include "actors/FlyingActor.h"
#include "actors/HerdStates.h"
#include "actors/PropAnchor.h"
#include "actors/PropMarker.h"
#include "actors/SpawnPose.h"
#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "app/GameEventListener.h"
#include "app/MissionSceneDirector.h"
#include "services/TextLocale.h"
#include "engine/TypeRegistry.h"
#include "core/TransformUtils.h"
#include "core/DebugLog.h"
#include "content/ContentLoader.h"
#include "debug/DebugOptionBool.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/LocationDefinition.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/MissionTargetEntry.h"
#include "gamedata/WeightedActorSpawnDefinition.h"
#include "missions/MissionSession.h"

#include "missions/GameState.h"
#include "missions/MissionCountdown.h"
#include "missions/MissionSceneProp.h"
#include "presentation/BulletCamera.h"
#include "presentation/BulletCameraShot.h"
#include "gamedata/BulletCameraDefinition.h"
#include "weapons/CameraShot.h"
#include "weapons/PlayerShooter.h"
#include "profile/PlayerProfile.h"
#include "presentation/ItemFoundPopup.h"
#include "presentation/OrbitViewCamera.h"
#include "presentation/RigMarkerGlide.h"
#include "debug/DeviceGeneration.h"
#include "debug/RunReporter.h"
#include "presentation/SoundEventQueue.h"
#include "presentation/ViewEffectsManager.h"
#include "screens/LabelHolder.h"
#include "weapons/AimTargetDetector.h"
#include "weapons/RigPlacement.h"
#include "weapons/ShooterRig.h"

namespace game {

namespace {

constexpr const char* kWrapUpObjectName = "MissionWrapUp";
constexpr const char* kAimDetectorObjectName = "AimTargetDetector";
// The start sound of a mission in the night ambience, and of every other mission.
constexpr const char* kNightAmbience = "night";
constexpr const char* kNightStartSoundName = "mission_start_night";
constexpr const char* kStartSoundName = "mission_start";
// The scene's objects the mission's view effect reaches.
constexpr const char* kSceneEffectTag = "Scenery";
constexpr float kSceneEffectDistance = 25.0f;
// Inclusive bound: devices of this class and below get the scaled goal and time.
constexpr std::int32_t kLowEndDeviceClass = 1;
constexpr const char* kPathPlannerName = "ActorPathPlanner";
// A mission's own prefabs: MissionPrefabs/<location scene>/<item>, under one holder.
constexpr const char* kMissionPrefabHolderName = "MissionPrefabs";
constexpr const char* kMissionPrefabPrefix = "MissionPrefabs/";
constexpr const char* kMissionPrefabSeparator = "/";
// Leaders of placement groups 1 to 5, one per target entry slot.
constexpr std::int32_t kGroupSlots = 5;
// Bullet-camera records made only on demand, never prepared with the mission.
constexpr const char* kUnpreparedPrefabPrefix = "ondemand_";

// Null without a database, so each caller picks a neutral fallback, such as a factor of 1.
const GlobalSettings* Settings() {
    return GameDatabase::get_Exists() ? GameDatabase::get_Instance().get_GlobalSettings() : nullptr;
}

void RemoveRigMarkerGlide() {
    ShooterRig* rig = ShooterRig::get_Instance();
    RigMarkerGlide* glide = rig != nullptr ? rig->get_gameObject()->GetComponent<RigMarkerGlide>() : nullptr;
    if (glide == nullptr) return;
    // Disabled at once: destroyed at the frame's end, it must not move the placed rig before.
    glide->set_enabled(false);
    engine::Object::Destroy(glide);
}

}  // namespace

// Only kinds 7, 8 and 10 are ever scaled. The option turns the scaling on for stronger devices
// too, but not for other kinds.
bool MissionSession::UsesLowEndScaling(std::int32_t kind) {
    if (kind != 7 && kind != 8 && kind != 10) return false;
    return DeviceGeneration::get_DeviceClass() <= kLowEndDeviceClass || get_LowEndScalingOption().get_BoolValue();
}

// SetUpMission takes its scaled goal from here, so the goal shown and the goal counted cannot
// drift apart. Without settings the factor is 1 and the required number stands, apart from the
// minimum of 1 that ScaleGoal applies.
std::int32_t MissionSession::ShownGoal(const MissionDefinition& mission) {
    const std::int32_t required = mission.GetRequiredTargetCount();
    if (!UsesLowEndScaling(mission.get_Kind())) return required;
    const GlobalSettings* global = Settings();
    return ScaleGoal(required, global != nullptr ? global->get_LowEndDeviceFactor() : 1.0f,
                     global != nullptr && global->get_LowEndRoundUp());
}

// A goal of 5 at a factor of 0.5 is 2.5, which becomes 3 rounded up or 2 rounded down. The minimum
// matters for small goals: 1 at 0.5 rounds down to 0 and is raised to 1, since a goal of 0 would
// be met without a kill.
std::int32_t MissionSession::ScaleGoal(std::int32_t required, float factor, bool roundUp) {
    const float scaled = static_cast<float>(required) * factor;
    return std::max(1, static_cast<std::int32_t>(roundUp ? std::ceil(scaled) : std::floor(scaled)));
}

void MissionSession::RemoveRigCameraParts() {
    RemoveRigMarkerGlide();
    if (OrbitViewCamera* orbit = OrbitViewCamera::get_Instance()) {
        // The viewed object is fetched through the orbit camera, so it has to be dealt with before
        // the camera itself is destroyed.
        if (engine::GameObject* viewed = orbit->get_Target()) engine::Object::Destroy(viewed);
        engine::Object::Destroy(orbit);
    }
}

// A continued mission keeps its count. The marker glide is removed only when the orbit camera can
// preview a target.
void MissionSession::ResetKillCount() {
    if (!continuing) targetsKilled = 0;
    if (!OrbitViewCamera::CanPreviewTarget()) return;
    RemoveRigMarkerGlide();
}

bool MissionSession::IsActorKind4Or5(const AnimalDefinition* definition) {
    return definition != nullptr && (definition->get_Kind() == 4 || definition->get_Kind() == 5);
}

// Resolves the record's definition id through the database; an unknown id counts as neither kind.
bool MissionSession::IsActorKind4Or5(const ActorSpawnInfo* record) {
    if (record == nullptr || !GameDatabase::get_Exists()) return false;
    return IsActorKind4Or5(GameDatabase::get_Instance().GetAnimal(record->get_DefinitionId()));
}

// Ties the application's events to the handlers of this session. The functions hold a plain
// pointer to the session, so the listener must not be called once the session is gone.
std::shared_ptr<GameEventListener> MissionSession::MakeListener() {
    auto made = std::make_shared<GameEventListener>();
    made->actorHit = [this](AnimalActor* actor, ActorHitRecord* hit) { RecordActorHit(actor, hit); };
    made->actorKilled = [this](AnimalActor* actor) { RecountTargetsKilled(actor); };
    // A prop's blast disturbs the actors; an actor leaving the scene has escaped.
    made->propDestroyed = [this](engine::Component* source) { OnTargetAlerted(source); };
    made->actorStateChanged = [this](AnimalActor* actor) { OnTargetEscaped(actor); };
    made->missionTimeUp = [this](const std::any&) { OnTimeUp(); };
    made->shotResolved = [this](const std::any& shot) { OnShotResolved(shot); };
    return made;
}

void MissionSession::SetUpMission() {
    // A second call during a mission does nothing. The flag is set before any work, so a call that
    // comes back here from one of the steps below is turned away as well.
    if (missionSetUp) return;
    missionSetUp = true;
    RemoveRigCameraParts();
    levelErrorPending = true;
    // The scene switches to the mission's view: the menus' cameras off, the rig on, the gun shown.
    MissionSceneDirector::ApplyGameplayLayout();
    ended = false;
    escapedTargets = 0;
    // the session outlives its missions: nothing of the last one's attacks carries over
    attackerCount = 0;
    alarmCountdown = 0.0f;
    activeThreats = 0;
    if (FlyingActorOrder::get_Exists()) FlyingActorOrder::get_Instance()->ResetOrder();
    MissionSceneDirector::get_Instance().ClearPlacedTargets(false);
    // May be null. The set-up then still completes, with a goal of 0, the default time limit and
    // no actors spawned from entries.
    MissionDefinition* mission = get_CurrentDefinition();
    RecordLocationInProfile(mission);
    PropMarker::LoadSharedPrefabs();
    // Has to come before the steps that search the level, since the pieces of the variant belong
    // to what they should find.
    ActivateMissionVariant();
    ApplySceneViewEffect();
    // after the variant: its anchors place their props too
    PropAnchor::SpawnAll();
    // The listener is made once and kept, but registered at each set-up. This happens before the
    // mission's actors are spawned, so their events reach the session from the start.
    if (!listener) listener = MakeListener();
    EventScheduler::Register(listener);
    // The wrap-up exists while the mission runs.
    if (!MissionCountdown::get_Exists())
        engine::GameObject::Create(kWrapUpObjectName)->AddComponent<MissionCountdown>();

    // The rig takes the level's camera shot with the mission's mount and view point;
    // the weapons go away or come up as the application root decides.
    ShooterRig* rig = ShooterRig::get_Instance();
    if (rig != nullptr) rig->SetUpMission(FindMissionCameraShot(), mission);
    if (AppRoot* root = AppRoot::get_Instance())
        if (PlayerShooter* shooter = root->get_Shooter()) shooter->SetWeaponsAway(root->ShouldHolsterWeapons(), -1.0f);

    // The rig stands at the level's placement for this mission.
    if (rig != nullptr) {
        // Without a level root the rig is given no placement. This follows the rig's own set-up,
        // so the mount and the camera shot are in place first.
        rig->PlaceForMission(levelRoot ? levelRoot->GetComponentInChildren<RigPlacement>(true) : nullptr);
        MissionSceneProp::Spawn(rig->get_PropSource());
    }
    if (mission != nullptr) CreateMissionPrefabs(*mission);
    // No mission object: a level-variant record names no mission prefab (only its
    // scene, level-piece folder and scene object), and no mission-object component exists.
    // No two mission helper objects either: the game names neither of their components.

    // The move points of this level, for this mission's kind; the actors' flight starts empty.
    movePlanner = std::make_unique<ActorMovePlanner>();
    // Each mission gets a new planner, so destinations of the last one are gone. It must exist
    // before RegisterMissionPoints, which adds the mission's own destinations to it.
    movePlanner->Setup(levelRoot.get(), mission != nullptr ? mission->get_Kind() : 0);
    movePlanner->set_SpeedFactor(-1.0f);
    // Of the actors' per-mission statics only the flight list is named; there are no
    // grid or prop statics and no actor-update component to create.
    FleeingActors::Clear();

    if (!continuing) {
        targetsKilled = 0;
        killedTargets.clear();
    }
    // Cleared even when continuing, because SpawnMissionActors fills it again from the actors it
    // finds.
    remainingTargets.clear();
    targetsRequired = mission != nullptr ? mission->GetRequiredTargetCount() : 0;
    const std::int32_t limit = mission != nullptr ? mission->get_TimeLimit() : 0;
    // A limit below 1 means that the mission sets none, and the default applies.
    timeLeft = limit >= 1 ? static_cast<float>(limit) : kDefaultTimeLimit;
    timeUp = false;
    clockStopped = false;
    goalScaled = false;
    if (mission != nullptr && UsesLowEndScaling(mission->get_Kind())) {
        const GlobalSettings* global = Settings();
        targetsRequired = ShownGoal(*mission);
        // Goal and time are scaled together, each by its own factor from the settings; without
        // settings the time stays as it is.
        timeLeft *= global != nullptr ? global->get_LowEndTimeFactor() : 1.0f;
        // The end test counts against the goal the player is shown: counting the
        // unscaled goal on the shortened clock would fail a player who reached the
        // goal on screen.
        goalScaled = true;
    }
    // The first mission creates the progress. Continuing clears only its outcome and keeps the
    // records, from which the kills are counted; a new mission starts from nothing.
    if (!progress)
        progress = std::make_unique<MissionProgress>();
    else if (continuing)
        progress->ClearOutcome();
    else
        progress->Reset();
    stats = std::make_unique<MissionStats>([](const AnimalActor& actor) { return actor.get_IsMissionTarget(); });
    // The statistics are new each time, even for a continued mission, so this flag has to tell
    // them that something came before.
    stats->continued = continuing;
    if (mission != nullptr) {
        // The path planner releases the actors of the slots it drives; it switches itself off without one.
        ActorPathPlanner::SlotList slots;
        // Entries without an animal and those meant for the other group of mission kinds do not
        // become slots. SpawnMissionActors leaves out the same ones, and the two filters must
        // agree or actors appear twice or not at all.
        for (const MissionTargetEntry* entry : mission->EnumerateObjectives())
            if (entry != nullptr && !entry->get_AnimalId().empty() && !IsSpawnEntrySkipped(mission, entry))
                slots.push_back(MakeObjectiveSlot(*entry));
        // The planner of the last mission goes with its whole object before a new one is created.
        if (ActorPathPlanner* old = ActorPathPlanner::get_Instance()) engine::Object::Destroy(old->get_gameObject());
        engine::GameObject::Create(kPathPlannerName)->AddComponent<ActorPathPlanner>()->BuildEntries(slots);
        RegisterMissionPoints(*mission);
        SpawnMissionActors(*mission);
        // Must follow the spawning, as it picks among the living actors. Missions of the counted
        // kind are left out.
        if (rig != nullptr && mission->get_Kind() != MissionDefinition::kCountedModeKind && mission->get_Switch())
            AimRigAtRandomTarget();
    }

    // Cleared only here, after the kill lists, the progress and the statistics have read it.
    // Cleared earlier, a continued mission would start from nothing.
    continuing = false;
    paused = false;
    allTargetsGone = false;
    // Zero marks that no result is pending, which lets the clock in Update run.
    resultDelay = 0.0f;
    timeSinceSetUp = 0.0f;
    timeSinceTimeUp = 0.0f;
    resultRoutineStarted = false;
    resultPending = false;
    hintSoundPlayed = false;
    GameState::get_Instance().OnMissionSetUp(mission);
    RecordMissionStartInProfile(mission);
    if (LabelHolder* label = LabelHolder::get_Instance()) label->SetLabelText(currentMissionId);
    if (!AimTargetDetector::get_Exists())
        engine::GameObject::Create(kAimDetectorObjectName)->AddComponent<AimTargetDetector>();
    // The default mission spots its targets without the voice lines.
    const GlobalSettings* global = Settings();
    // The test for an empty default id keeps a session with an empty mission id from being taken
    // for the default mission.
    if (global != nullptr && !global->get_DefaultMissionId().empty() && global->get_DefaultMissionId() == currentMissionId)
        if (AimTargetDetector* detector = AimTargetDetector::get_Instance()) detector->set_VoiceEnabled(false);
    if (mission != nullptr) QueueStartSound(*mission);
    PreparePrefabTable();
    BulletCamera::Preload();
    DestroySpawnedObjects();
    ItemFoundPopup::Preload();
    // The run report averages the frame statistics over the mission (in every build):
    // a section under the mission metric's name, for the mission's id.
    if (RunReporter* reporter = RunReporter::get_Instance())
        reporter->BeginSection(std::string(kMissionMetricName), currentMissionId, std::string());
}

// A shot in the level takes precedence over one in the scene, so a level variant can bring its own
// view. Null when neither has one.
CameraShot* MissionSession::FindMissionCameraShot() const {
    if (levelRoot)
        if (CameraShot* shot = levelRoot->GetComponentInChildren<CameraShot>(true)) return shot;
    return sceneRoot ? sceneRoot->GetComponentInChildren<CameraShot>(true) : nullptr;
}

void MissionSession::PreparePrefabTable() {
    // The shots prepared for the last mission go first, so the table holds only instances made in
    // this call.
    DestroyPreparedPrefabs();
    const GameDatabase* database = GameDatabase::FindInstance();
    if (database == nullptr) return;
    for (const BulletCameraDefinition* record : database->GetBulletCameraDefinitions()) {
        if (record == nullptr || record->get_Id().starts_with(kUnpreparedPrefabPrefix)) continue;
        // A record that yields no instance gets no entry, so a reader must be ready for a missing
        // id.
        if (BulletCameraShot* shot = record->CreateInstance()) preparedPrefabs[record->get_Id()] = shot;
    }
}

// A mission whose scene has no location record leaves the earlier value in the profile.
void MissionSession::RecordLocationInProfile(const MissionDefinition* mission) {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    if (profile == nullptr || mission == nullptr || !GameDatabase::get_Exists()) return;
    if (const LocationDefinition* location = GameDatabase::get_Instance().FindLocation(mission->get_LocationSceneName()))
        profile->set_MissionSetupValue3(GetLocationIndex(location));
}

void MissionSession::RecordMissionStartInProfile(const MissionDefinition* mission) {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    if (profile == nullptr || mission == nullptr) return;
    const std::int32_t locationKind = mission->GetLocationKind();
    profile->set_MissionSetupValue(mission->get_Number());
    profile->set_MissionSetupValue2(locationKind);
    // Taken from the session and not from the definition, so it is the id under which the mission
    // was started.
    profile->set_LastMissionId(currentMissionId);
    // The set-up count stays: a location state of the game state holds no level number to copy.
    // No first-visit flag guards this, and missions carry no second-chance switch or mode.
    if (locationKind == 6) profile->set_LocationKind6Seen(true);
}

// Loads each item of the mission's list and puts the instances under one holder, so they can be
// removed together. An item "cabin" in the scene "forest" is loaded from
// "MissionPrefabs/forest/cabin".
void MissionSession::CreateMissionPrefabs(const MissionDefinition& mission) {
    const std::string& list = mission.get_PrefabList();
    if (list.empty()) return;
    // The holder of an earlier call is destroyed with its instances before the new one takes its
    // place.
    if (missionPrefabHolder) engine::Object::Destroy(missionPrefabHolder.get());
    missionPrefabHolder = engine::GameObject::Create(kMissionPrefabHolderName);
    const std::string folder =
        std::string(kMissionPrefabPrefix) + mission.get_LocationSceneName() + kMissionPrefabSeparator;
    std::vector<std::string> items;
    TextLocale::AddSplitText(list, items);
    for (const std::string& item : items) {
        if (item.empty()) continue;
        // The cast also gives null for an asset of another type, so that ends in the same warning
        // as a missing one. The other items are still loaded.
        const auto* prefab = dynamic_cast<const engine::GameObject*>(
            ContentLoader::Load(folder + item, &engine::TypeRegistry::Get<engine::GameObject>(), 0));
        if (prefab == nullptr) {
            DebugLog::LogWarning("MissionSession: mission " + mission.get_Id() + " has no prefab '" + folder + item +
                                 "'; it is skipped");
            continue;
        }
        engine::GameObject* instance = engine::Object::Instantiate(prefab);
        TransformUtils::SetParent(missionPrefabHolder->get_transform(), instance->get_transform(), false);
    }
}

// Without an effects manager or a scene root the mission simply runs without the effect.
void MissionSession::ApplySceneViewEffect() {
    ViewEffectsManager* effects = ViewEffectsManager::get_Instance();
    engine::GameObject* scene = sceneRoot.get();
    if (effects == nullptr || scene == nullptr) return;
    auto attributes = std::make_shared<ViewEffectsManager::EffectAttributes>();
    attributes->target = scene;
    attributes->targetKind = 1;
    attributes->includeTag = kSceneEffectTag;
    attributes->paramA = 0.0f;
    attributes->paramB = 1.0f;
    attributes->sceneParamE = kSceneEffectDistance;
    (void)effects->ApplyEffect(scene, std::move(attributes), true);
}

void MissionSession::QueueStartSound(const MissionDefinition& mission) {
    AppRoot* root = AppRoot::get_Instance();
    SoundEventQueue* queue = root != nullptr ? root->GetHelperComponent() : nullptr;
    if (queue == nullptr) return;
    queue->Enqueue(mission.get_AmbienceName() == kNightAmbience ? kNightStartSoundName : kStartSoundName, false,
                   std::string(), 0.0f);
}

// An entry can be limited to the timed mission kinds or to all others. In a mission of kind 8 an
// entry marked for the other kinds is skipped, while in one of kind 1 it is spawned and an entry
// for the timed kinds is skipped.
bool MissionSession::IsSpawnEntrySkipped(const MissionDefinition* mission, const MissionTargetEntry* entry) {
    if (mission == nullptr || entry == nullptr) return false;
    const bool timed = IsKindIn7To10Or12(mission->get_Kind());
    switch (entry->get_SpawnMode()) {
        case MissionTargetEntry::kSpawnInTimedKinds:
            return !timed;
        case MissionTargetEntry::kSpawnInOtherKinds:
            return timed;
        // Other modes put no limit on the entry.
        default:
            return false;
    }
}

// Copies an entry into the form used by both the spawner and the path planner. Several names
// differ between the two sides, such as the third placement name for the waypoints and the fourth
// for the end point, so a new field has to be matched here.
std::shared_ptr<ObjectiveSlot> MissionSession::MakeObjectiveSlot(const MissionTargetEntry& entry) {
    auto slot = std::make_shared<ObjectiveSlot>();
    slot->animalId = entry.get_AnimalId();
    slot->index = entry.get_SlotIndex();
    slot->count = entry.get_Amount();
    slot->sectorYawLeft = entry.get_SectorYawLeft();
    slot->sectorYawRight = entry.get_SectorYawRight();
    slot->sectorMinDistance = entry.get_SectorMinDistance();
    slot->sectorMaxDistance = entry.get_SectorMaxDistance();
    slot->placementName = entry.get_SpawnPointName();
    slot->waypointNames = entry.get_PlacementName3();
    slot->endPointName = entry.get_PlacementName4();
    slot->behaviourId = entry.get_BehaviourId();
    slot->waveId = entry.get_WaveId();
    // An entry that names an end point walks a route: the path planner releases
    // its actors; the set-up places every other entry's.
    slot->role = slot->endPointName.empty() ? 1 : 2;
    return slot;
}

bool MissionSession::IsPlannerSlot(const MissionDefinition* definition, const ObjectiveSlot* slot) {
    return definition != nullptr && slot != nullptr && ActorPathPlanner::IsPlannerSlot(definition->get_Kind(), *slot);
}

bool MissionSession::IsAnimalKind4Or5(const AnimalDefinition* animal) {
    return animal != nullptr && (animal->get_Kind() == 4 || animal->get_Kind() == 5);
}

// Looks the animal up by the slot's id; an empty or unknown id, or no database, gives false.
bool MissionSession::IsSlotKind4Or5(const ObjectiveSlot* slot) {
    if (slot == nullptr || slot->animalId.empty() || !GameDatabase::get_Exists()) return false;
    return IsAnimalKind4Or5(GameDatabase::get_Instance().GetAnimal(slot->animalId));
}

AnimalActor* MissionSession::SpawnSlotActor(const std::shared_ptr<ActorSpawnInfo>& info) {
    if (info == nullptr) return nullptr;
    ActorSpawner spawner(info);
    return spawner.Spawn();
}

// The actor comes back without a place in the level; SpawnMissionActors decides where it stands.
AnimalActor* MissionSession::SpawnActor(const MissionTargetEntry& entry) {
    AnimalActor* actor = SpawnSlotActor(std::make_shared<ActorSpawnInfo>(MakeObjectiveSlot(entry)));
    if (actor == nullptr) return nullptr;
    // The index ties the actor to its entry. Target tests and the kill lists compare it with the
    // definition, so the same animal from another slot can be told apart.
    actor->set_SpawnIndex(entry.get_SlotIndex());
    // The shared parent lets the next set-up remove these actors by destroying one object.
    if (actorContainer) actor->get_transform()->SetParent(actorContainer->get_transform(), true);
    return actor;
}

// Looks in the level for objects named after each listed point plus a fixed suffix. Each anchor
// found there that names a record places its prop, and the prop's position becomes a destination
// for the actors.
void MissionSession::RegisterMissionPoints(const MissionDefinition& definition) {
    std::vector<std::string> names;
    TextLocale::AddSplitText(definition.get_PointList(), names);
    for (const std::string& name : names) {
        if (name.empty()) continue;
        const std::optional<ActorPathPlanner::PointList> found =
            ActorPathPlanner::FindLevelObject(name + kMissionPointSuffix, {});
        if (!found.has_value()) continue;
        for (engine::GameObject* object : *found) {
            PropAnchor* point = object != nullptr ? object->GetComponent<PropAnchor>() : nullptr;
            if (point == nullptr || point->recordId.empty()) continue;
            // The prop is placed even without a move planner; only the destination is then left
            // out.
            if (engine::GameObject* placed = point->Spawn(); placed != nullptr && movePlanner)
                movePlanner->AddDestination(placed->get_transform()->get_position());
        }
    }
}

// Works through the target entries in order: take off what was already killed, find the group or
// the places, then create, place and start each actor. The order of the entries matters, because
// members of a group need their leader from an earlier entry. The list of remaining targets is
// built at the end from the actors that exist.
void MissionSession::SpawnMissionActors(const MissionDefinition& definition) {
    if (actorContainer) engine::Object::Destroy(actorContainer.get());
    actorContainer = engine::GameObject::Create(kActorContainerName);
    const std::int32_t kind = definition.get_Kind();
    // A leader is stored under the slot of its own entry, and members find it through their
    // placement number. Both count from 0, while the error messages add 1: group 2 in a message is
    // index 1 here.
    std::array<ActorGroup*, kGroupSlots> leaders{};
    // A working copy, from which each kill is struck once it has been allowed for. Two entries can
    // then not both be reduced by the same kill, and killedTargets itself stays complete.
    std::vector<TargetEntry> already = killedTargets;
    for (std::int32_t k = 0; k < kGroupSlots; ++k) {
        const MissionTargetEntry* entry = definition.GetTargetEntry(k);
        if (entry == nullptr || IsSpawnEntrySkipped(&definition, entry) || entry->get_AnimalId().empty()) continue;
        // The path planner releases the actors of its slots itself.
        if (ActorPathPlanner::IsPlannerSlot(kind, *MakeObjectiveSlot(*entry))) continue;
        const AnimalDefinition* animal = GameDatabase::get_Instance().GetAnimal(entry->get_AnimalId());
        if (animal == nullptr) {
            // The error costs only this entry; the others are still spawned.
            ActorPathPlanner::ReportLevelError("Mission " + definition.get_Id() + ": no animal record '" +
                                               entry->get_AnimalId() + "' to spawn");
            continue;
        }
        const std::int32_t spawnIndex = entry->get_SlotIndex();
        std::int32_t count = entry->get_Amount();
        // A continued mission does not spawn again the targets already killed.
        if (!already.empty() && MissionProgress::IsTargetOf(definition, animal, spawnIndex)) {
            // Each earlier kill of the same animal and slot lowers the number to spawn by one: an
            // amount of 3 with one kill gives 2. The walk stops when nothing is left to spawn.
            for (auto it = already.rbegin(); it != already.rend() && count > 0;) {
                if (it->definition != nullptr && it->definition->get_Id() == animal->get_Id() &&
                    it->spawnIndex == spawnIndex) {
                    // A reverse iterator's base lies one past its element, so the base of the next
                    // one points at the element to erase. The result is turned back into a reverse
                    // iterator that stands on the element before it. In a list A, B, C, erasing B
                    // returns C, and the reverse iterator made from C refers to A. That is why
                    // this branch does not advance the iterator.
                    it = decltype(it)(already.erase(std::next(it).base()));
                    --count;
                } else {
                    ++it;
                }
            }
        }
        const std::string& groupName = entry->get_SpawnPointName();
        const std::int32_t groupIndex = entry->GetPlacementNumber();
        const std::int32_t animalKind = animal->get_Kind();
        ActorGroup* leader = nullptr;
        bool groupMissing = false;
        // Only a placement number from 0 to 4 refers to a group; with any other number the name is
        // used as an ordinary place.
        if (!groupName.empty() && groupIndex >= 0 && groupIndex < kGroupSlots) {
            leader = leaders[static_cast<std::size_t>(groupIndex)];
            if (leader == nullptr) {
                // Kind 3 may join a group that is registered in the level itself, which is looked
                // up for each actor below. For other kinds a missing leader is reported, and the
                // actor is then placed by name like an ungrouped one.
                if (animalKind == 3)
                    groupMissing = true;
                else
                    ActorPathPlanner::ReportLevelError("Mission " + definition.get_Id() + ": group " +
                                                       std::to_string(groupIndex + 1) +
                                                       " has no leader spawned before it");
            }
        }
        // The placement request: flying queues (kind 4) and vehicles (kind 5) take
        // their points from their own groups, and a vehicle starts at the first one.
        ActorPathPlanner::PlacementOptions request;
        if (animalKind == 4) request.groupName = ActorPathPlanner::kQueuePathGroupName;
        if (animalKind == 5) request.groupName = ActorPathPlanner::kVehiclePathGroupName;
        // Kind 5 has to begin at the first point of its path, where other kinds may start from
        // another one.
        request.useFirstPoint = animalKind == 5;
        // The herd flag is the set-up's own: the planner's picks do not read it.
        bool herd = false;
        std::optional<std::vector<Pose>> placements;
        if (!groupName.empty() && leader == nullptr && !groupMissing) {
            // True for kinds below 4 except kind 1. Only these try to join a herd leader before
            // they take a place of their own.
            herd = animalKind < 4 && animalKind != 1;
            // Places are picked for the full amount in one call. If earlier kills have lowered the
            // number to spawn, only the first places of the list are used.
            placements = ActorPathPlanner::PickPlacements(groupName, entry->get_Amount(), &request);
        }
        // The last resort: the scene object of the entry's name.
        const engine::GameObject* fallback = groupName.empty() ? nullptr : engine::GameObject::Find(groupName);
        for (std::int32_t i = 0; i < count; ++i) {
            AnimalActor* actor = SpawnActor(*entry);
            // An actor that could not be created still uses up its index, so the place picked for
            // it stays empty and the others keep theirs.
            if (actor == nullptr) continue;
            // A herd leader leads from its spawn on, so that the followers of
            // later entries find it when they join.
            if (const SpawnBehaviourDefinition* behaviour = actor->get_BehaviourRecord();
                behaviour != nullptr && behaviour->IsModeA())
                actor->ChooseInitialState();
            if (leader != nullptr) {
                // A member of a group is not placed or restarted here; the continue below skips
                // both, as its group takes care of it.
                leader->AddMember(actor);
                // A vehicle's group rides it.
                const AnimalActor* carrier = leader->GetComponent<AnimalActor>();
                if (ExplosiveActor* vehicle = carrier != nullptr ? carrier->get_Explosive() : nullptr)
                    vehicle->AttachRider(actor);
                continue;
            }
            if (groupMissing) {
                // The group is searched for again for each actor, and an actor without one stays
                // where it was built.
                if (ActorGroup* registered = ActorGroup::FindRegistered(groupIndex))
                    registered->AddMember(actor);
                else
                    ActorPathPlanner::ReportLevelError("Mission " + definition.get_Id() + ": group " +
                                                       std::to_string(groupIndex + 1) + " is not in the level");
                continue;
            }
            // The place is the first that can be found: a slot beside a herd leader, the place
            // picked for this index, a new pick by name, the entry's fallback point, the scene
            // object of that name, and for an entry that names nothing a free spot in its sector.
            // Each step runs only while no pose is set, so their order is their priority.
            std::optional<Pose> pose;
            std::optional<SpawnPose> beside;
            const bool joined = herd && HerdFollowerState::TryJoinLeader(*actor, beside);
            // An actor that joined a leader but got no position from it goes on to the places
            // picked by name.
            if (joined && beside.has_value()) pose = Pose(beside->position, beside->rotation);
            else if (placements.has_value() && static_cast<std::size_t>(i) < placements->size())
                pose = (*placements)[static_cast<std::size_t>(i)];
            else if (!groupName.empty())
                pose = ActorPathPlanner::PickPlacement(groupName, &request);
            // Reached when the name gave no place or none was set, so the fallback point also
            // serves entries without a name.
            if (!pose.has_value() && entry->get_HasFallbackPoint())
                pose = ActorPathPlanner::FindPlacementAround(entry->get_FallbackX(), entry->get_FallbackY(),
                                                             entry->get_FallbackZ(), entry->get_FallbackRadius());
            if (!pose.has_value() && fallback != nullptr)
                pose = Pose(fallback->get_transform()->get_position(), fallback->get_transform()->get_rotation());
            // An entry that names no place goes to a free spot in view, in its sector
            // (without a rig it stays where it was built).
            if (!pose.has_value() && groupName.empty() && !entry->get_HasFallbackPoint())
                pose = ActorPathPlanner::FindRandomPlacement(entry->get_SectorYawLeft(), entry->get_SectorYawRight(),
                                                             entry->get_SectorMinDistance(),
                                                             entry->get_SectorMaxDistance());
            // If nothing was found the actor keeps its position and is still started below.
            if (pose.has_value()) {
                actor->WarpTo(true, pose->position);
                actor->get_transform()->set_rotation(pose->rotation);
            }
            // A placed actor starts its first state where it stands; a follower holds its slot
            // from now on, so the next one joining takes another.
            actor->Restart();
            // Makes a vehicle the leader that members of later entries ride with. It is stored
            // under the entry's slot, so with an amount above 1 the last vehicle spawned is the
            // leader. One that has no group yet is given one.
            if (animalKind == 5) {
                ActorGroup* group = actor->get_Group();
                if (group == nullptr) group = actor->get_gameObject()->AddComponent<ActorGroup>();
                leaders[static_cast<std::size_t>(k)] = group;
            }
        }
    }
    // Built from the actors that exist and not from the entries, so a matching actor that already
    // stood in the level is included. RecountTargetsKilled later removes one entry for each
    // counted kill.
    for (const engine::Ref<AnimalActor>& ref : AnimalActor::get_Instances()) {
        const AnimalActor* actor = ref.get();
        if (actor == nullptr || actor->get_ExcludeFromMission()) continue;
        if (MissionProgress::IsTargetOf(definition, actor->get_Definition(), actor->get_SpawnIndex()))
            remainingTargets.push_back({actor->get_Definition(), actor->get_SpawnIndex()});
    }
}

// Draws one spawn record for the key, with a chance in proportion to its weight at t. A null list
// of allowed animals means no limit, while an empty one leaves nothing to choose and gives null.
std::shared_ptr<ActorSpawnInfo> MissionSession::PickWeightedActorSpawn(
    const std::string& key, const std::vector<const AnimalDefinition*>* allowed, float t) {
    if (key.empty() || !GameDatabase::get_Exists()) return nullptr;
    std::vector<const WeightedActorSpawnDefinition*> records = GameDatabase::get_Instance().GetWeightedActorSpawns(key);
    if (allowed != nullptr)
        std::erase_if(records, [allowed](const WeightedActorSpawnDefinition* record) {
            return std::none_of(allowed->begin(), allowed->end(), [record](const AnimalDefinition* animal) {
                return animal != nullptr && animal->get_Id() == record->get_AnimalId();
            });
        });
    if (records.empty()) return nullptr;
    float total = 0.0f;
    for (const WeightedActorSpawnDefinition* record : records) total += record->GetWeightAt(t);
    // The draw falls on a line on which the weights lie end to end. With weights 1 and 3 the total
    // is 4: a draw of 0.5 stops at the first record, and a draw of 2 passes its sum of 1 and stops
    // at the second, where the sum is 4.
    const float r = engine::Random::Range(0.0f, total);
    float sum = 0.0f;
    for (const WeightedActorSpawnDefinition* record : records) {
        sum += record->GetWeightAt(t);
        // Equality counts as a hit, so a draw equal to the total still finds a record. If all
        // weights are 0, the draw is 0 and the first record is taken.
        if (sum >= r) {
            auto info = std::make_shared<ActorSpawnInfo>(record->get_AnimalId());
            info->set_SpawnRecord(record);
            return info;
        }
    }
    return nullptr;
}

// Turns the rig to a random living target when the mission starts. If no target is found, any
// living actor that is not excluded from the mission will do; with none at all the view stays as
// placed.
void MissionSession::AimRigAtRandomTarget() {
    ShooterRig* rig = ShooterRig::get_Instance();
    if (rig == nullptr) return;
    const MissionDefinition* mission = get_CurrentDefinition();
    std::vector<AnimalActor*> all;
    std::vector<AnimalActor*> targets;
    for (const engine::Ref<AnimalActor>& ref : AnimalActor::get_Instances()) {
        AnimalActor* actor = ref.get();
        if (actor == nullptr || actor->get_IsDead() || actor->get_ExcludeFromMission()) continue;
        all.push_back(actor);
        if (mission != nullptr && MissionProgress::IsTargetOf(*mission, actor->get_Definition(), actor->get_SpawnIndex()))
            targets.push_back(actor);
    }
    const std::vector<AnimalActor*>& pool = targets.empty() ? all : targets;
    if (pool.empty()) return;
    // The index relies on the integer range leaving out its upper bound: a pool of 3 gives 0, 1 or
    // 2.
    const AnimalActor* chosen = pool[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
    rig->AimAt(chosen->get_AimPoint(), 0.0f);
    const GlobalSettings* global = Settings();
    if (global == nullptr) return;
    // The random offset is applied after the aim, so the view starts near the chosen actor and not
    // exactly on it, within limits from the settings. Without settings the aim stays exact.
    const float yaw = engine::Random::Range(global->get_InitialAimYawMin(), global->get_InitialAimYawMax());
    const float pitch = engine::Random::Range(global->get_InitialAimPitchMin(), global->get_InitialAimPitchMax());
    // Pitch is negated because a positive setting means a turn the other way about the x axis. If
    // both offsets are 0 no turn is requested.
    if (yaw != 0.0f || pitch != 0.0f) rig->RotateBy(engine::Vector3(-pitch, yaw, 0.0f), 0.0f);
}

}  // namespace game
