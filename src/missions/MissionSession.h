#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/LevelLoadRecord.h"
#include "core/OrderedMap.h"
#include "engine/Coroutine.h"
#include "engine/Ref.h"
#include "missions/LocationContent.h"
#include "missions/MissionLocation.h"
#include "missions/MissionProgress.h"
#include "missions/MissionStats.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine


namespace game {

class ActorMovePlanner;

class ActorHitRecord;
class AnimalActor;
class AnimalDefinition;
class CameraShot;
class ContentDefinition;
class LevelLoadRecord;
class LevelVariantDefinition;
class RangedWeapon;
class DebugOptionBool;
class GameEventListener;
class LocationDefinition;
class MissionDefinition;
class MissionTargetEntry;
class ActorSpawnInfo;
struct ObjectiveSlot;
struct ObjectiveSlot;

// The one mission session of the game: the mission being played and the
// location it is played in, every location with its content and missions,
// the mission's progress and statistics, the objects it made in the scene and
// the clock. The application root creates it in its awake step and keeps it
// for the life of the process.
class MissionSession {
public:
    // One expected or killed target: the actor's definition and spawn index.
    struct TargetEntry {
        const AnimalDefinition* definition = nullptr;
        std::int32_t spawnIndex = 0;
    };

    static constexpr std::size_t kGroupCount = 1;
    // Texts of the game's data.
    static constexpr const char* kLowEndScalingOptionName = "Low-end mission goals";
    static constexpr const char* kRestartMissionOptionName = "Restart mission";
    static constexpr const char* kUnlockAllOptionName = "Unlock all locations";
    static constexpr const char* kClearContentCacheOptionName = "Clear content cache";
    static constexpr const char* kReportContentOptionName = "Report location content";
    static constexpr const char* kReportContentUnit = "(no effect)";
    // The profile flag set (to -1) once the global settings' tutorial mission is won.
    static constexpr const char* kTutorialDoneFlag = "flag.tutorialDone";
    static constexpr const char* kDatabaseMissingText = "Mission session set up without the game database";
    static constexpr const char* kTablesMissingText = "Mission session set up before the game data loaded";

    MissionSession();
    ~MissionSession();
    MissionSession(const MissionSession&) = delete;
    MissionSession& operator=(const MissionSession&) = delete;

    // debug options
    [[nodiscard]] static DebugOptionBool& get_LowEndScalingOption();
    [[nodiscard]] static DebugOptionBool& get_RestartMissionOption();
    [[nodiscard]] static DebugOptionBool& get_UnlockAllOption();
    // Set by every mission set-up; the path planner shows one level error while it is set.
    static bool levelErrorPending;

    // boot
    // Builds the locations, their content and the current location and
    // mission from the game data; nothing while a mission is set up.
    void Init();
    // Opens in the profile the locations whose game-data unlock mode says so
    // (1: unlocked, 2: only the name opened), rebuilds every location's
    // mission offers, and marks the default mission's location seen. The
    // rebuilt unlocks leave no area to announce.
    void SyncProfileLocations();
    // Makes the profile's last level variant current again, with the last
    // location in game-data order that holds it and can be entered; nothing
    // without a profile, a stored id or a record of it.
    void RestoreLastLevel();

    // per frame while a mission is set up: the end check three times a second,
    // the clock (held while an end is pending, a kill camera runs or the time
    // is up), the hint sound, the result countdown and its routine.
    void Update();

    // the mission
    [[nodiscard]] const std::string& get_CurrentMissionId() const { return currentMissionId; }
    void set_CurrentMissionId(std::string value) { currentMissionId = std::move(value); }
    [[nodiscard]] const std::string& get_LastCompletedMissionId() const { return lastCompletedMissionId; }
    void set_LastCompletedMissionId(std::string value) { lastCompletedMissionId = std::move(value); }
    // The definition of the current mission id; null when the database has none.
    [[nodiscard]] MissionDefinition* get_CurrentDefinition() const;
    [[nodiscard]] bool get_IsMissionSetUp() const { return missionSetUp; }
    // The menu rig's camera parts: the set-up removes the marker glide and the
    // orbit view (with the actor it shows); the tear-down puts the glide back
    // (or resets it) and removes an orbit view alone.
    static void RemoveRigCameraParts();
    static void RestoreRigCamera();
    void set_IsMissionSetUp(bool value) { missionSetUp = value; }
    [[nodiscard]] bool get_IsEnded() const { return ended; }
    // Fliers striking or mauling the player now.
    int attackerCount = 0;
    // Charging actors drawing the player's view now.
    int activeThreats = 0;
    [[nodiscard]] bool get_IsPaused() const { return paused; }
    void set_IsPaused(bool value) { paused = value; }
    [[nodiscard]] bool get_IsContinuing() const { return continuing; }
    void set_IsContinuing(bool value) { continuing = value; }
    [[nodiscard]] bool get_ReportFlag() const { return reportFlag; }
    void set_ReportFlag(bool value) { reportFlag = value; }
    // Null before the first set-up.
    [[nodiscard]] MissionProgress* get_Progress() const { return progress.get(); }
    void set_Progress(std::unique_ptr<MissionProgress> value) { progress = std::move(value); }
    [[nodiscard]] MissionStats* get_Stats() const { return stats.get(); }
    void set_Stats(std::unique_ptr<MissionStats> value) { stats = std::move(value); }
    [[nodiscard]] const std::shared_ptr<GameEventListener>& get_Listener() const { return listener; }

    // clock and goals
    // Seconds left on the mission clock; the time-up mark is a field of its own.
    [[nodiscard]] float get_TimeLeft() const { return timeLeft; }
    void set_TimeLeft(float value) { timeLeft = value; }
    [[nodiscard]] bool get_IsTimeUp() const { return timeUp; }
    // The hint that targets are left when the wrap-up countdown ran out, queued once per mission.
    [[nodiscard]] bool get_HintSoundPlayed() const { return hintSoundPlayed; }
    void set_IsTimeUp(bool value) { timeUp = value; }
    [[nodiscard]] bool get_IsClockStopped() const { return clockStopped; }
    void set_IsClockStopped(bool value) { clockStopped = value; }
    [[nodiscard]] float get_TimeSinceTimeUp() const { return timeSinceTimeUp; }
    void set_TimeSinceTimeUp(float value) { timeSinceTimeUp = value; }
    [[nodiscard]] std::int32_t get_TargetsKilled() const { return targetsKilled; }
    // The mission targets still in play (neither dead nor gone); 0 before the set-up.
    [[nodiscard]] std::int32_t CountLiveMissionTargets() const;
    void set_TargetsKilled(std::int32_t value) { targetsKilled = value; }
    // The goal as the player is shown it.
    [[nodiscard]] std::int32_t get_TargetsRequired() const { return targetsRequired; }
    void set_TargetsRequired(std::int32_t value) { targetsRequired = value; }
    [[nodiscard]] const std::vector<TargetEntry>& get_RemainingTargets() const { return remainingTargets; }
    [[nodiscard]] bool get_AllTargetsGone() const { return allTargetsGone; }
    void set_AllTargetsGone(bool value) { allTargetsGone = value; }
    void set_ResultDelay(float value) { resultDelay = value; }
    // Seconds left before the result routine starts; 0 while no end is pending.
    [[nodiscard]] float get_ResultDelay() const { return resultDelay; }
    // The current mission's kind; without a current definition, the kind set
    // here. The timed kinds count their meter down in seconds.
    [[nodiscard]] std::int32_t get_MissionKind() const;
    void set_MissionKind(std::int32_t value) { missionKind = value; }
    // The meter is the mission clock: the time left in the timed kinds, else
    // what shots have left of the mission's limit.
    [[nodiscard]] float get_MeterValue() const { return timeLeft; }
    // 0 without a current mission; else 0 at the mission's limit rising to 1 at 0.
    [[nodiscard]] float GetMeterRatio() const;

    // ending
    static constexpr float kFailureResultDelay = 1.0f;
    // Ends the mission once (again only when forced): records the outcome and,
    // unless skipped, the delay before the results (a delay of 0 or less takes
    // the settings' success delay, or 1 s on failure). The first failure reason stays.
    void EndMission(bool success, bool skipResultDelay, bool force, std::int32_t failureReason, float resultDelay);
    // The used-up part of the mission clock, 0 to 1 (1 for a mission without a
    // time limit, 0 without a current mission).
    [[nodiscard]] float GetElapsedTimeFraction() const;
    [[nodiscard]] bool get_IsLocationKind1() const;
    [[nodiscard]] bool IsMissionKindIn7To10Or12() const;
    [[nodiscard]] static bool IsKindIn7To10Or12(std::int32_t kind);

    // actor slots
    // Whether the path planner drives the slot's actors: false without a mission or a slot.
    [[nodiscard]] static bool IsPlannerSlot(const MissionDefinition* definition, const ObjectiveSlot* slot);
    // A queue flier or a vehicle (kind 4 or 5); false without an animal.
    [[nodiscard]] static bool IsAnimalKind4Or5(const AnimalDefinition* animal);
    // Whether the slot's animal is of kind 4 or 5; false without a slot.
    [[nodiscard]] static bool IsSlotKind4Or5(const ObjectiveSlot* slot);
    // A new actor built from the info, or null when its prefab is missing.
    [[nodiscard]] static AnimalActor* SpawnSlotActor(const std::shared_ptr<ActorSpawnInfo>& info);

    // loading
    [[nodiscard]] bool get_IsLoading() const { return loading; }
    void set_IsLoading(bool value) { loading = value; }
    [[nodiscard]] float get_LoadingProgress() const { return loadingProgress; }
    void set_LoadingProgress(float value) { loadingProgress = value; }

    // locations
    [[nodiscard]] const std::string& get_LocationSceneName() const { return locationSceneName; }
    // Stores the name, and in its group's slot when the group is one of the slots.
    void SetLocationSceneName(std::string name);
    [[nodiscard]] const std::string& get_LevelVariantName() const { return levelVariantName; }
    void set_LevelVariantName(std::string value) { levelVariantName = std::move(value); }
    [[nodiscard]] const std::string& get_ActiveLevelVariantName() const { return activeLevelVariantName; }
    [[nodiscard]] const std::string& get_LoadedLocationSceneName() const { return loadedLocationSceneName; }
    void set_LoadedLocationSceneName(std::string value) { loadedLocationSceneName = std::move(value); }
    // The name the weapons read the loaded location by.
    [[nodiscard]] const std::string& get_LoadedLocationId() const { return loadedLocationSceneName; }
    [[nodiscard]] engine::GameObject* get_SceneRoot() const { return sceneRoot.get(); }
    void set_SceneRoot(engine::GameObject* value) { sceneRoot = value; }
    [[nodiscard]] engine::GameObject* get_LevelRoot() const { return levelRoot.get(); }
    void set_LevelRoot(engine::GameObject* value) { levelRoot = value; }
    // The move planner of the running mission (null before the first set-up);
    // the session's update runs it.
    [[nodiscard]] ActorMovePlanner* get_MovePlanner() const { return movePlanner.get(); }
    void set_MovePlanner(std::unique_ptr<ActorMovePlanner> value);
    // Game-clock seconds of the running mission: the time since its set-up.
    [[nodiscard]] float get_MissionTime() const { return timeSinceSetUp; }
    // The part of the travelled-to location whose missions are listed (none: all).
    [[nodiscard]] const std::optional<std::string>& get_SubLocationName() const { return subLocationName; }
    void set_SubLocationName(std::optional<std::string> value) { subLocationName = std::move(value); }
    [[nodiscard]] const std::vector<std::string>& get_LocationSceneNames() const { return locationSceneNames; }
    [[nodiscard]] MissionLocation* GetMissionLocation(const std::string& id) const;
    // In the order of the game data's mission-location table.
    [[nodiscard]] const OrderedMap<std::string, std::unique_ptr<MissionLocation>>& get_MissionLocations() const {
        return missionLocations;
    }
    [[nodiscard]] const LocationDefinition* GetCurrentLocationDefinition() const;
    [[nodiscard]] const LocationDefinition* GetLocationDefinition(const std::string& name) const;
    // The display name of the location whose goals form the group (a goal
    // group's id is its location's id); empty for no such location.
    [[nodiscard]] std::string GetGoalGroupLocationName(const std::string& groupId) const;
    // Null for a group outside the slots.
    [[nodiscard]] const std::string* GetGroupSceneName(std::int32_t group) const;
    // Throws for a group outside the slots.
    [[nodiscard]] const std::map<std::string, LocationContent*>& GetGroupContents(std::int32_t group) const;
    [[nodiscard]] LocationContent* GetGroupLocationContent(std::int32_t group, const std::string& name) const;
    [[nodiscard]] LocationContent* GetLocationContent(const std::string& name) const;
    // Every location's content by location id.
    [[nodiscard]] const std::map<std::string, std::unique_ptr<LocationContent>>& get_LocationContents() const {
        return locationContents;
    }
    // The location's index within its group; -1 when the database has none.
    [[nodiscard]] static std::int32_t GetLocationIndex(const std::string& name);
    [[nodiscard]] static std::int32_t GetLocationIndex(const LocationDefinition* definition);
    [[nodiscard]] static const std::string& GetIdOf(const ContentDefinition& definition);
    // Throw KeyNotFoundException for a name that is not registered.
    [[nodiscard]] std::string GetLocationDisplayName(const std::string& name) const;
    [[nodiscard]] std::string GetLocationDescription(const std::string& name) const;
    [[nodiscard]] std::string GetCurrentLocationDisplayName() const { return GetLocationDisplayName(locationSceneName); }
    [[nodiscard]] std::string GetCurrentLocationDescription() const { return GetLocationDescription(locationSceneName); }

    // location content (empty or unregistered names: false, nothing or 0)
    [[nodiscard]] bool IsContentReady(const std::string& name) const;
    void StartContentFetch(const std::string& name) const;
    [[nodiscard]] bool GetContentFetchProgress(const std::string& name, float& progress) const;
    [[nodiscard]] std::int64_t GetContentFetchSize(const std::string& name) const;
    [[nodiscard]] bool IsMainAssetAvailable(const std::string& name) const;
    // True for an unregistered name.
    [[nodiscard]] bool IsLocationExcluded(const std::string& name) const;

    // location and mission queries
    // One mission of a location as the mission lists show it.
    struct LocationMissionEntry {
        MissionDefinition* mission = nullptr;
        std::array<float, 3> position{};
        std::int32_t locationMissionCount = 0;
    };
    // The mission locations that match the scene and sub-name, in table order.
    [[nodiscard]] std::vector<MissionLocation*> FindMissionLocationsForScene(const std::string& sceneName,
                                                                            const std::string& subName) const;
    // The played part of the matching locations' missions (kind-8 locations left out).
    [[nodiscard]] float GetLocationProgress(const std::string& sceneName, const std::string& subName) const;
    [[nodiscard]] std::vector<MissionDefinition*> GetKind8LocationMissions(const std::string& sceneName,
                                                                          const std::string& subName) const;
    [[nodiscard]] std::vector<LocationMissionEntry> GetLocationMissionEntries(const std::string& sceneName,
                                                                             const std::string& subName) const;
    // The missions of kind-1 locations of the scene, ordered by id.
    [[nodiscard]] static std::vector<MissionDefinition*> GetLocationMissionsSorted(const std::string& sceneName);
    [[nodiscard]] bool IsMissionInUnlockedLocation(const std::string& missionId) const;
    // A location asking for items, else one whose content is ready, not excluded and unlocked.
    [[nodiscard]] bool CanEnterLocation(const std::string& sceneName) const;
    [[nodiscard]] bool CanEnterFirstLocation(std::int32_t group,
                                             const std::function<bool(const LocationDefinition&)>& predicate) const;
    [[nodiscard]] static std::vector<LocationDefinition*> GetLocationsSorted(std::int32_t group);
    // The bundle entries the animal models of the location's missions need,
    // each once; always empty unless the content comes from asset bundles.
    [[nodiscard]] static std::vector<std::string> CollectLocationAssetNames(const std::string& sceneName);
    // Debug: unlocks every mission location in the current profile, whichever
    // way the option is switched.
    static void UnlockAllLocations(bool value, DebugOptionBool& option);
    // Debug: deletes every folder inside the content cache folder, whichever
    // way the option is switched.
    static void ClearContentCache(bool value, DebugOptionBool& option);
    // Debug button: switches itself off and does nothing else.
    static void ReportLocationContent(bool value, DebugOptionBool& option);
    [[nodiscard]] static DebugOptionBool& get_ClearContentCacheOption();
    [[nodiscard]] static DebugOptionBool& get_ReportContentOption();

    // debug restart
    // The file the debug mission picker keeps the last started mission id in.
    static constexpr const char* kDebugRestartFileName = "debug_restart_mission.txt";
    // Its path inside the persistent data folder.
    [[nodiscard]] static std::string GetDebugRestartFilePath();
    // The mission id the file holds; nullopt, with a logged error, when it cannot be read.
    [[nodiscard]] static std::optional<std::string> ReadDebugRestartMissionId();
    // The restart option switched on: a running mission ends and is left; in
    // the menu the mission of the restart file starts. The option goes off again.
    static void HandleDebugRestart();
    // Seconds after the set-up when a held save may go again.
    static constexpr float kSaveHoldReleaseSeconds = 3.0f;

    // The mission's result waits for the results screen.
    [[nodiscard]] bool get_IsResultPending() const { return resultPending; }
    void set_IsResultPending(bool value) { resultPending = value; }

    // level loading (MissionSessionLevels.cpp)
    using LoadCallback = std::function<void()>;
    static constexpr const char* kTransitionSceneName = "Transition";
    static constexpr const char* kLevelVariantTag = "LevelVariant";
    // Brings the current location and level variant on screen: at once when
    // both are loaded already, else through a transition that blocks input and
    // moves LoadingProgress from 0 to 1. onDone runs once in every case: at once
    // while loading or set up, or after a logged error without a current
    // location; a transition whose content cannot be fetched or is not ready
    // loads nothing, unblocks input and marks get_LastLoadFailed.
    void LoadLevel(LoadCallback onStart, LoadCallback onDone);
    [[nodiscard]] bool get_LastLoadFailed() const { return lastLoadFailed; }
    // What failed the last transition, as logged; empty when it loaded.
    [[nodiscard]] const std::string& get_LastLoadFailure() const { return lastLoadFailure; }
    // Starts loading the scene of the named level variant; its level load
    // record, or null for a name without a record; onLoaded gets the load's outcome.
    std::shared_ptr<LevelLoadRecord> LoadLevelVariantScene(const std::string& name, bool additive,
                                                           LevelLoadCallback onLoaded = {});
    // Releases the location's content but its preview asset.
    void ReleaseLocationContent(const std::string& name);
    // Fetches what the location misses; onLoaded gets 0 all loaded, 1 failed,
    // 2 only cancellations (1 at once for an unregistered name).
    void RequestLocationContent(const std::string& name, const std::function<void(std::int32_t)>& onLoaded);
    // Cancels the location's fetches; a request under way then answers 2. Nothing for an unregistered name.
    void CancelDownload(const std::string& name);
    // Loads at once what the location has not loaded; false for an unregistered name.
    void CheckLocationContent(const std::string& name, const std::function<void(bool)>& onChecked);
    [[nodiscard]] const std::vector<std::string>& get_LoadedLevelVariants() const { return loadedLevelVariants; }
    // Fetches the preview asset of every location that has one available and
    // not loaded; onDone(true) once all arrived (at once in resources mode or
    // when nothing is missing), onDone(false) when any failed.
    void DownloadAllLocationContent(const std::function<void(bool)>& onDone);
    // Unloads every location's preview asset (not in resources mode); the
    // application root calls it when a mission is entered.
    void UnloadMainLocationAssets();
    // Makes the named variant current and, unless it is active already,
    // activates its object among the tagged scene objects (names compared
    // ignoring case), prepares it and deactivates the others. A variant with a
    // record is stored as the profile's last one.
    void ActivateLevelVariant(const std::string& name);
    // Under the variant object, the details group of its scenery child: the
    // colliders of the group's direct children go and the group is switched
    // on. Nothing when either child is missing.
    static constexpr const char* kVariantSceneryName = "Scenery";
    static constexpr const char* kVariantDetailsName = "Details";
    static void PrepareVariantObject(engine::GameObject* variantObject);
    // The current mission's variant.
    void ActivateMissionVariant();
    // The record of LevelVariantName; null when the game data has none.
    [[nodiscard]] const LevelVariantDefinition* GetLevelVariantRecord() const;
    [[nodiscard]] static const LevelVariantDefinition* FindLevelVariant(const std::string& name);
    static constexpr const char* kLevelRootName = "LevelRoot";
    static constexpr const char* kPieceFolderSuffix = "/";
    // A new LevelRoot holding the children of every level piece of the global
    // list found in the record's piece folder; nothing without a folder.
    void BuildLevelRoot(const LevelVariantDefinition* record);

    // set-up (MissionSessionSetUp.cpp)
    static constexpr float kDefaultTimeLimit = 120.0f;
    // The run report's metric of the frame statistics of one mission.
    static constexpr const char* kMissionMetricName = "mission_frames";
    static constexpr const char* kActorContainerName = "MissionActors";
    // Sets the current mission up in the loaded level: counters, goal and clock,
    // progress and statistics, the listener, the spawn pass; nothing while set up.
    void SetUpMission();
    // Each level object of the mission's point list (found by its name and the
    // point suffix) whose prop anchor names a record places that prop; each
    // placed prop is a destination of the move planner.
    void RegisterMissionPoints(const MissionDefinition& definition);
    static constexpr const char* kMissionPointSuffix = "_point";
    // The spawn pass: every target entry the set-up places (the path planner
    // releases those with an end point) spawns its count less a continued mission's kills, on
    // the entry's placement: a leader's herd, the free points of its placement
    // group, one point of it, else the scene object of that name.
    void SpawnMissionActors(const MissionDefinition& definition);
    // The entry's spawn mode keeps it out of this mission's kind; false when either is missing.
    [[nodiscard]] static bool IsSpawnEntrySkipped(const MissionDefinition* mission, const MissionTargetEntry* entry);
    // The mission's view effect on the scene root's scenery, through shared
    // materials; nothing without a view-effects manager or a scene root.
    void ApplySceneViewEffect();
    // The mission's start sound on the application root's sound queue.
    static void QueueStartSound(const MissionDefinition& mission);
    // The profile's records of the mission being set up: the index of its
    // location, when the game data has that location; then its number,
    // location kind and id, and the kind-6 mark.
    static void RecordLocationInProfile(const MissionDefinition* mission);
    void RecordMissionStartInProfile(const MissionDefinition* mission);
    // The mission's prefab list instantiated under a new prefab holder; a
    // prefab that does not load is skipped.
    void CreateMissionPrefabs(const MissionDefinition& mission);
    // One actor of the entry, unplaced; null when it cannot be built.
    AnimalActor* SpawnActor(const MissionTargetEntry& entry);
    // The objective slot the actors of an entry keep: its animal, slot index,
    // count and places (start, waypoints, end); the path planner's when it names
    // an end point.
    [[nodiscard]] static std::shared_ptr<ObjectiveSlot> MakeObjectiveSlot(const MissionTargetEntry& entry);
    // A weighted random choice from the game data's spawn list of the key, among
    // the allowed animals when given, each weighted start + (end - start) x t;
    // null for an empty key, an unknown list or no record left.
    [[nodiscard]] static std::shared_ptr<ActorSpawnInfo> PickWeightedActorSpawn(
        const std::string& key, const std::vector<const AnimalDefinition*>* allowed, float t);
    // Turns the rig toward a random live target (else any live actor) with the
    // global settings' random offsets; nothing without a rig or an actor.
    void AimRigAtRandomTarget();
    // TargetsKilled back to 0 unless continuing; the menu rig glide leaves the rig
    // when the orbit view can preview the mission's target.
    void ResetKillCount();
    // The actor definition is of kind 4 or 5; a record is looked up by its
    // definition id first. False for null.
    [[nodiscard]] static bool IsActorKind4Or5(const AnimalDefinition* definition);
    [[nodiscard]] static bool IsActorKind4Or5(const ActorSpawnInfo* record);
    // The goal after low-end scaling (at least 1), and whether scaling applies.
    [[nodiscard]] static std::int32_t ScaleGoal(std::int32_t required, float factor, bool roundUp);
    [[nodiscard]] static bool UsesLowEndScaling(std::int32_t kind);
    // The mission's required count as the player is shown it: scaled down by the
    // global settings' low-end factor in the kinds that scale it.
    [[nodiscard]] static std::int32_t ShownGoal(const MissionDefinition& mission);
    [[nodiscard]] const std::vector<TargetEntry>& get_KilledTargets() const { return killedTargets; }
    // Takes the mission apart (the application root's end; FinishMission comes first there).
    void CleanUpMission();

    // the running mission (MissionSessionRun.cpp)
    // Endless time: the clock of a mission without a kind-2 objective stands still.
    [[nodiscard]] static DebugOptionBool& get_EndlessTimeOption();
    void RecordActorHit(AnimalActor* actor, const ActorHitRecord* hit);
    void RecountTargetsKilled(AnimalActor* actor);
    void OnTargetAlerted(engine::Component* component);
    void OnTargetEscaped(AnimalActor* actor);
    void OnTimeUp();
    // A fired shot with its weapon's shot factor (1 or more: a silent shot).
    void OnShotFired(float shotFactor);
    // The end of a shot, with the fired RangedWeapon; anything else is ignored.
    // A weapon carries no shot factor of its own, so its shot counts as factor 1.
    void OnShotResolved(const std::any& shot);
    [[nodiscard]] static std::int32_t CountLiveAnimals(std::vector<AnimalActor*>* list);
    [[nodiscard]] static std::int32_t CountLiveTargets();
    [[nodiscard]] static std::int32_t CountLiveKind1Or4();
    // Would this kill record complete the mission: it is set up and has not
    // ended, is not in counted mode, counts the actor, and the matching kills
    // with this one reach the goal the player is shown.
    [[nodiscard]] bool WouldCompleteMission(const TargetHitRecord& record) const;
    [[nodiscard]] bool ShouldCountDownResult() const;
    [[nodiscard]] bool get_ResultRoutineStarted() const { return resultRoutineStarted; }
    // Waits while the wrap-up finishes, then broadcasts the mission's end with its progress.
    engine::IEnumerator ResultRoutine();
    [[nodiscard]] float get_TimeSinceSetUp() const { return timeSinceSetUp; }

    // end test (MissionSessionEnd.cpp)
    static constexpr std::int32_t kObjectiveNone = 0;
    static constexpr std::int32_t kObjectiveOpen = 1;
    static constexpr std::int32_t kObjectiveMet = 2;
    static constexpr std::int32_t kObjectiveLost = 3;
    static constexpr std::int32_t kObjectiveFailed = 4;
    [[nodiscard]] std::int32_t EvaluateObjective(bool final);
    void CheckMissionEnd(bool final);
    void StartWrapUp(std::int32_t kind);
    // The final end test and the mission's records (new best, best streak).
    void FinishMission();
    // Undoes the set-up: the listener, every actor and object of the mission.
    void TearDownMission();
    // The kill goal the end test counts against: the shown goal once scaled, else
    // the definition's. The scaled goal is the one on screen, and the clock is
    // shortened with it; the unscaled one would fail a player who reached it.
    [[nodiscard]] std::int32_t GetGoalCount() const;

    // continuing a failed mission: the next set-up keeps the kills made so far
    static constexpr std::int32_t kContinueConsumableKind = 4;
    void ContinueMission() { continuing = true; }
    // Continues only when one consumable of the continue kind was spent from the
    // player's wallet; false (nothing changes) when it cannot be: a continue is
    // paid for, and a failed spend must not give one away. The result screen
    // leaves the mission itself once the continue is granted.
    bool ContinueWithConsumable();

    // Registers a completed mission in the player profile (once; known missions only).
    static void RecordMissionCompletion(const std::string& missionId);
    static void RecordMissionCompletion(const MissionDefinition& mission);
    // Completes a mission without playing it (the testers' progress presets): a
    // known mission the profile does not hold yet is registered as completed.
    void CompleteMissionById(const std::string& missionId) { RecordMissionCompletion(missionId); }

    // the menus' choice of area and mission
    // The area of the location scene (the sub-location's name); empty for none.
    [[nodiscard]] std::string get_AreaId() const { return subLocationName.value_or(std::string()); }
    void set_AreaId(const std::string& value) { subLocationName = value; }
    // The missions of the area's location with that id, in offer order, then
    // those of the running dated entry played in the area's scene and sub-scene.
    [[nodiscard]] std::vector<LocationMissionEntry> GetOfferedMissions(const std::string& locationId,
                                                                      const std::string& areaId) const;
    // The missions the game flow screen shows as bubbles, in its order.
    [[nodiscard]] const std::vector<MissionDefinition*>& get_OfferedMissions() const { return offeredMissions; }
    void ClearOfferedMissions() { offeredMissions.clear(); }
    void AddOfferedMission(MissionDefinition* mission) { offeredMissions.push_back(mission); }
    [[nodiscard]] bool get_IsRefillFree() const { return refillFree; }
    void set_IsRefillFree(bool value) { refillFree = value; }
    [[nodiscard]] bool get_IsInitialMission() const { return initialMission; }
    void set_IsInitialMission(bool value) { initialMission = value; }

    // scene objects
    [[nodiscard]] std::vector<engine::Ref<engine::GameObject>>& get_SpawnedObjects() { return spawnedObjects; }
    // Destroys every object made during the mission that still exists, and empties the list.
    void DestroySpawnedObjects();
    [[nodiscard]] std::map<std::string, engine::Ref<engine::Component>>& get_PreparedPrefabs() { return preparedPrefabs; }
    // Destroys every prepared prefab instance that still exists, and empties the list.
    void DestroyPreparedPrefabs();
    // PreparedPrefabs anew: a disabled bullet-camera shot for every record of the
    // game data's bullet-camera table but the on-demand ones; records whose
    // prefab does not load are skipped.
    void PreparePrefabTable();
    // The camera shot the rig takes for the mission: the level's, else the scene's; null for none.
    [[nodiscard]] CameraShot* FindMissionCameraShot() const;
    [[nodiscard]] std::int32_t get_EscapedTargets() const { return escapedTargets; }
    void set_EscapedTargets(std::int32_t value) { escapedTargets = value; }

    // targets
    // The live actors in play that count as kind targets.
    [[nodiscard]] static std::int32_t CountLiveKindTargets();
    // The alarm's countdown was cut short by an actor's report.
    [[nodiscard]] bool get_AlarmRaised() const { return alarmRaised; }
    void set_AlarmRaised(bool value) { alarmRaised = value; }
    // Seconds until the mission-wide alarm goes off; above 0 while it is pending. The
    // session's update counts it down and broadcasts the alarm when it runs out.
    [[nodiscard]] float get_AlarmCountdown() const { return alarmCountdown; }
    void set_AlarmCountdown(float seconds) { alarmCountdown = seconds > 0.0f ? seconds : 0.0f; }

private:
    // Adds the running dated entry's missions played in that scene and sub-scene,
    // while the schedule is open to the player: those whose own window is open
    // and that the list does not hold yet.
    static void AppendScheduledEntries(std::vector<LocationMissionEntry>& entries, const std::string& sceneName,
                                       const std::string& subName);
    void BuildLocations();
    // The session's listener: six of its handlers are the session's (hits, deaths,
    // alerts, escapes, the time-up and fired shots); the others stay empty.
    [[nodiscard]] std::shared_ptr<GameEventListener> MakeListener();
    std::int32_t EvaluateFinal();
    // The live actors that count for this session's mission (what each actor's
    // own target test answers when this is the application root's session).
    engine::IEnumerator LevelTransition(LoadCallback onStart, LoadCallback onDone);
    // Ends the transition; a failure (its text logged as an error) leaves no location loaded.
    void EndTransition(const LoadCallback& onDone, std::string failure);

    OrderedMap<std::string, std::unique_ptr<MissionLocation>> missionLocations;
    float lastAlertSoundTime = 0.0f;
    std::int32_t escapedTargets = 0;
    bool alarmRaised = false;
    float alarmCountdown = 0.0f;
    std::map<std::string, engine::Ref<engine::Component>> preparedPrefabs;
    std::vector<engine::Ref<engine::GameObject>> spawnedObjects;
    std::map<std::string, std::unique_ptr<LocationContent>> locationContents;
    std::array<std::map<std::string, LocationContent*>, kGroupCount> groupLocationContents;
    std::vector<std::string> locationSceneNames;
    bool ended = false;
    std::string locationSceneName;
    std::array<std::string, kGroupCount> groupSceneNames;
    std::string loadedLocationSceneName;
    std::string activeLevelVariantName;
    std::vector<std::string> loadedLevelVariants;
    engine::Ref<engine::GameObject> levelRoot;
    std::unique_ptr<ActorMovePlanner> movePlanner;
    engine::Ref<engine::GameObject> missionObject;
    engine::Ref<engine::GameObject> missionPrefabHolder;
    std::unique_ptr<MissionProgress> progress;
    std::unique_ptr<MissionStats> stats;
    std::shared_ptr<GameEventListener> listener;
    float resultDelay = 0.0f;
    bool resultRoutineStarted = false;
    bool hintSoundPlayed = false;
    float timeSinceSetUp = 0.0f;
    std::vector<TargetEntry> killedTargets;
    std::vector<TargetEntry> remainingTargets;
    bool allTargetsGone = false;
    std::string currentMissionId;
    std::string lastCompletedMissionId;
    float timeLeft = 0.0f;
    bool timeUp = false;
    bool clockStopped = false;
    std::int32_t targetsKilled = 0;
    std::int32_t targetsRequired = 0;
    std::string levelVariantName;
    engine::Ref<engine::GameObject> sceneRoot;
    bool missionSetUp = false;
    bool paused = false;
    bool continuing = false;
    bool resultPending = false;
    bool goalScaled = false;
    bool lastLoadFailed = false;
    std::string lastLoadFailure;
    engine::Ref<engine::GameObject> actorContainer;
    std::vector<engine::Ref<engine::GameObject>> levelVariantObjects;
    bool levelVariantObjectsFound = false;
    bool loading = false;
    float loadingProgress = 0.0f;
    float timeSinceTimeUp = 0.0f;
    bool reportFlag = false;
    std::int32_t missionKind = 0;
    std::optional<std::string> subLocationName;
    std::vector<MissionDefinition*> offeredMissions;
    bool refillFree = false;
    bool initialMission = false;
};

}  // namespace game
