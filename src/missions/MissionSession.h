#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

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

class AnimalDefinition;
class ContentDefinition;
class DebugOptionBool;
class GameEventListener;
class LocationDefinition;
class MissionDefinition;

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
    static constexpr const char* kResetButtonName = "Reset location button";
    static constexpr const char* kRestartMissionOptionName = "Restart mission";
    static constexpr const char* kUnlockAllOptionName = "Unlock all locations";
    static constexpr const char* kDatabaseMissingText = "Mission session set up without the game database";
    static constexpr const char* kTablesMissingText = "Mission session set up before the game data loaded";

    MissionSession();
    ~MissionSession();
    MissionSession(const MissionSession&) = delete;
    MissionSession& operator=(const MissionSession&) = delete;

    // debug options
    [[nodiscard]] static DebugOptionBool& get_LowEndScalingOption();
    [[nodiscard]] static DebugOptionBool& get_ResetButtonOption();
    [[nodiscard]] static DebugOptionBool& get_RestartMissionOption();
    [[nodiscard]] static DebugOptionBool& get_UnlockAllOption();
    // Set by every mission set-up; the path planner shows one level error while it is set.
    static bool showLevelError;

    // boot
    // Builds the locations, their content and the current location and
    // mission from the game data; nothing while a mission is set up.
    void Init();
    // Rebuilds every location's mission offers.
    void SyncProfileLocations();

    // per frame: nothing until a mission is set up; then the clock runs down by
    // the frame's game time and, on reaching 0, stops there and broadcasts the
    // time-up event with the mission id (when the event scheduler exists).
    void Update();

    // the mission
    [[nodiscard]] const std::string& get_CurrentMissionId() const { return currentMissionId; }
    void set_CurrentMissionId(std::string value) { currentMissionId = std::move(value); }
    [[nodiscard]] const std::string& get_LastCompletedMissionId() const { return lastCompletedMissionId; }
    void set_LastCompletedMissionId(std::string value) { lastCompletedMissionId = std::move(value); }
    // The definition of the current mission id; null when the database has none.
    [[nodiscard]] MissionDefinition* get_CurrentDefinition() const;
    [[nodiscard]] bool get_IsMissionSetUp() const { return missionSetUp; }
    void set_IsMissionSetUp(bool value) { missionSetUp = value; }
    [[nodiscard]] bool get_IsEnded() const { return ended; }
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
    [[nodiscard]] const std::shared_ptr<GameEventListener>& get_Listener() const { return listener; }

    // clock and goals
    // Seconds left on the mission clock; setting it starts the clock again.
    [[nodiscard]] float get_TimeLeft() const { return timeLeft; }
    void set_TimeLeft(float value);
    [[nodiscard]] bool get_IsTimeUp() const { return timeUp; }
    void set_IsTimeUp(bool value) { timeUp = value; }
    [[nodiscard]] bool get_IsClockStopped() const { return clockStopped; }
    void set_IsClockStopped(bool value) { clockStopped = value; }
    [[nodiscard]] float get_TimeSinceTimeUp() const { return timeSinceTimeUp; }
    void set_TimeSinceTimeUp(float value) { timeSinceTimeUp = value; }
    [[nodiscard]] std::int32_t get_TargetsKilled() const { return targetsKilled; }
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
    // The meter: the time left in the timed kinds, else what is left of the
    // mission's limit. The ratio is 0 at the limit and 1 at 0.
    [[nodiscard]] float get_MeterValue() const { return meterValue; }
    void set_MeterValue(float value) { meterValue = value; }
    [[nodiscard]] float get_MeterLimit() const { return meterLimit; }
    void set_MeterLimit(float value) { meterLimit = value; }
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
    // The part of the travelled-to location whose missions are listed (none: all).
    [[nodiscard]] const std::optional<std::string>& get_SubLocationName() const { return subLocationName; }
    void set_SubLocationName(std::optional<std::string> value) { subLocationName = std::move(value); }
    [[nodiscard]] const std::vector<std::string>& get_LocationSceneNames() const { return locationSceneNames; }
    [[nodiscard]] MissionLocation* GetMissionLocation(const std::string& id) const;
    [[nodiscard]] const std::map<std::string, std::unique_ptr<MissionLocation>>& get_MissionLocations() const {
        return missionLocations;
    }
    [[nodiscard]] const LocationDefinition* GetCurrentLocationDefinition() const;
    [[nodiscard]] const LocationDefinition* GetLocationDefinition(const std::string& name) const;
    // Null for a group outside the slots.
    [[nodiscard]] const std::string* GetGroupSceneName(std::int32_t group) const;
    // Throws for a group outside the slots.
    [[nodiscard]] const std::map<std::string, LocationContent*>& GetGroupContents(std::int32_t group) const;
    [[nodiscard]] LocationContent* GetGroupLocationContent(std::int32_t group, const std::string& name) const;
    [[nodiscard]] LocationContent* GetLocationContent(const std::string& name) const;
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
    // The mission locations that match the scene and sub-name, in id order.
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
    // Content ready, not excluded and unlocked.
    [[nodiscard]] bool CanEnterLocation(const std::string& sceneName) const;
    [[nodiscard]] bool CanEnterFirstLocation(std::int32_t group,
                                             const std::function<bool(const LocationDefinition&)>& predicate) const;
    [[nodiscard]] static std::vector<LocationDefinition*> GetLocationsSorted(std::int32_t group);
    // Debug: unlocks every mission location in the current profile.
    static void UnlockAllLocations(bool value, DebugOptionBool& option);

    // debug restart
    // The file the debug mission picker keeps the last started mission id in.
    static constexpr const char* kDebugRestartFileName = "debug_restart_mission.txt";
    // Its path inside the persistent data folder.
    [[nodiscard]] static std::string GetDebugRestartFilePath();
    // The mission id the file holds; nullopt, with a logged error, when it cannot be read.
    [[nodiscard]] static std::optional<std::string> ReadDebugRestartMissionId();

    // continuing a failed mission: the next set-up keeps the kills made so far
    static constexpr std::int32_t kContinueConsumableKind = 4;
    void ContinueMission() { continuing = true; }
    // Continues only when one consumable of the continue kind was spent from the
    // player's wallet; false (nothing changes) when it cannot be.
    bool ContinueWithConsumable();

    // Registers a completed mission in the player profile (once; known missions only).
    static void RecordMissionCompletion(const std::string& missionId);

    // scene objects
    [[nodiscard]] std::vector<engine::Ref<engine::GameObject>>& get_SpawnedObjects() { return spawnedObjects; }
    // Destroys every object made during the mission that still exists, and empties the list.
    void DestroySpawnedObjects();
    [[nodiscard]] std::map<std::string, engine::Ref<engine::Component>>& get_PreparedPrefabs() { return preparedPrefabs; }
    // Destroys every prepared prefab instance that still exists, and empties the list.
    void DestroyPreparedPrefabs();
    [[nodiscard]] std::int32_t get_EscapedTargets() const { return escapedTargets; }
    void set_EscapedTargets(std::int32_t value) { escapedTargets = value; }

    // targets
    // Would this kill be the last one the mission needs: the mission is set up,
    // has not ended, is not in counted mode, counts the actor, and its matching
    // kills with this one equal the required count.
    [[nodiscard]] bool IsFinalTarget(const TargetHitRecord& record) const;
    // The live actors in play that count as kind targets.
    [[nodiscard]] static std::int32_t CountLiveKindTargets();
    // The alarm's countdown was cut short by an actor's report.
    [[nodiscard]] bool get_AlarmRaised() const { return alarmRaised; }
    void set_AlarmRaised(bool value) { alarmRaised = value; }

private:
    void BuildLocations();

    std::map<std::string, std::unique_ptr<MissionLocation>> missionLocations;
    float lastAlertSoundTime = 0.0f;
    std::int32_t escapedTargets = 0;
    bool alarmRaised = false;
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
    bool loading = false;
    float loadingProgress = 0.0f;
    float timeSinceTimeUp = 0.0f;
    bool reportFlag = false;
    std::int32_t missionKind = 0;
    float meterValue = 0.0f;
    float meterLimit = 0.0f;
    std::optional<std::string> subLocationName;
};

}  // namespace game
