#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/StepTimer.h"
#include "core/MonoSingleton.h"
#include "engine/Camera.h"
#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace game {

class BootSequence;
class DebugOption;
class DebugOptionBool;
class ExperimentManager;
class GameDatabase;
class GameState;
class MissionDefinition;
class MissionProgress;
class MissionSession;
class MissionStateHolder;
struct WeaponBuildRequest;
class VromiStateMachineBase;
struct PauseRequest;
class PlayerProfile;
class PlayerShooter;
class RangedWeapon;
class SoundEventQueue;
class WeaponBuilder;
class WeaponData;

// The application root: the scene singleton that lives for the whole process,
// owns the game's long-lived managers and carries the application mode. Every
// part of the game reaches the mission session, the profile and the other
// managers through its getters (get_Instance, then a getter).
//
// Modes: 0 booting, content loader not ready; 1 booting, content downloads
// pending; 2 booting, content ready; 4 menu; 5 mission running. 3 is never
// set: the boot runs while the mode is below 3, and the per-frame work waits
// for it to end.
//
// Blocking alerts raised while the mission flow is active wait on a pending
// flag and are shown on the first frame in which the flow is idle.
class AppRoot : public MonoSingleton<AppRoot> {
public:
    // modes
    static constexpr int kModeLoaderNotReady = 0;
    static constexpr int kModeDownloadsPending = 1;
    static constexpr int kModeContentReady = 2;
    static constexpr int kModeMenu = 4;
    static constexpr int kModeMission = 5;

    // fixed texts
    // The scene object whose camera becomes the root's camera.
    static constexpr const char* kCameraObjectName = "RootCamera";
    // The configuration entry whose absence marks the content store as unusable.
    static constexpr const char* kContentCheckKey = "Save.FileKey";
    static constexpr const char* kEventSchedulerMissing = "AppRoot needs an EventScheduler on its game object";
    static constexpr const char* kImpactEffectsMissing = "AppRoot needs an ImpactEffects component on its game object";
    static constexpr const char* kSoundQueueObjectName = "SoundEventQueue";
    // Logged with the new mode whenever it changes.
    static constexpr const char* kModeLogPrefix = "Application mode ";
    // The alerts' text table and keys.
    static constexpr const char* kAlertTable = "Alerts";
    static constexpr const char* kOpenUrlTitleKey = "update_title";
    static constexpr const char* kOpenUrlMessageKey = "update_message";
    static constexpr const char* kOpenUrlButtonKey = "update_button";
    static constexpr const char* kLowDiskTitleKey = "low_disk_title";
    static constexpr const char* kLowDiskButtonKey = "low_disk_button";
    static constexpr const char* kQuitMessageKey = "quit_message";
    static constexpr const char* kLowDiskMessageKey = "low_disk_message";
    // Music events: the content folder and the action and calm events in it.
    static constexpr const char* kMusicFolder = "Music";
    static constexpr const char* kActionMusicName = "action";
    static constexpr const char* kCalmMusicName = "calm";
    static constexpr int kDefaultMusicTrack = 2;  // the second music layer, stopped when a location names no music
    static constexpr const char* kMenuMusicName = "menu";
    // Sent from the root's object once the first level has loaded: the state of
    // the root's UI state machine that holds the title screen.
    static constexpr const char* kFirstScreenAction = "TitleScreen";
    // The start-up time event: its name and keys.
    static constexpr const char* kStartupTimeEvent = "startup_time";
    static constexpr const char* kStartupSecondsKey = "seconds";
    static constexpr const char* kStartupStateKey = "state";
    // The debug options, numbered from 1 in registration order.
    static constexpr int kDebugOptionCount = 20;
    static constexpr int kGameSpeedOption = 3;
    static constexpr int kOpenUrlAlertOption = 4;
    static constexpr int kReloadDataFilesOption = 5;
    static constexpr int kExperimentSwitchOption = 19;

    AppRoot();
    ~AppRoot() override;

    // assigned in the scene
    // Activated one by one at boot step 18.
    std::vector<engine::Ref<engine::GameObject>> startupObjects;
    // Searched by the screens, in order, for the first holding an object of a given name.
    std::vector<engine::Ref<engine::GameObject>> uiRoots;
    // The first UI state holder: the dialog machine whose dialogs open over the
    // current screen (the reward summary of the return from a mission).
    engine::Ref<VromiStateMachineBase> dialogStates;
    // True while the dialog machine exists and shows a dialog's content.
    [[nodiscard]] bool IsDialogShown() const;
    // The second UI state holder: while it shows content, no message or
    // placement interrupts the player.
    engine::Ref<VromiStateMachineBase> overlayStates;
    // The third: the screens machine; while it shows one of the screens that
    // must not be interrupted (by its content object's name), nothing does.
    engine::Ref<VromiStateMachineBase> screenStates;

    // engine messages
    void Awake() override;
    // Starts the boot coroutine.
    void Start() override;
    void Update() override;
    // Ticks the game state (TickGameState).
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // diagnostics: the memory summary, or the summary and the loaded-asset
    // reports, written to the engine's log
    static void LogMemory();
    static void LogMemoryAndAssets();

    // getters: the fields as stored, null while not yet set
    [[nodiscard]] MissionSession* get_MissionSession() const { return missionSession.get(); }
    // The running root's mission session; null while there is no root.
    [[nodiscard]] static MissionSession* FindMissionSession() {
        return get_Exists() ? get_Instance()->get_MissionSession() : nullptr;
    }
    // The running root's player shooter; null while there is no root or no shooter.
    [[nodiscard]] static PlayerShooter* FindShooter() { return get_Exists() ? get_Instance()->get_Shooter() : nullptr; }
    // On by default: the mission countdown's clock shows in every phase and its banner stays hidden.
    [[nodiscard]] static DebugOptionBool& get_MeterlessModeOption();
    // The testers' tutorial switch: hint objects with a debug-option hider hide while it is on.
    [[nodiscard]] static DebugOptionBool& get_TutorialDebugOption();
    // While on, no actor spots itself.
    [[nodiscard]] static DebugOptionBool& get_AutoSpotDebugOption();
    // While on, an actor's first alert shows its marker's timed indicator.
    [[nodiscard]] static DebugOptionBool& get_IndicatorOption();
    // On by default: an animal's strike shakes the rig and may hurt the player.
    [[nodiscard]] static DebugOptionBool& get_ActorAttackDamageOption();
    [[nodiscard]] GameState* get_GameState() const { return gameState; }
    [[nodiscard]] MissionStateHolder* get_MissionStateHolder() const { return missionStateHolder.get(); }
    // From boot step 19 on; null before.
    [[nodiscard]] WeaponData* get_WeaponData() const;
    void set_WeaponData(WeaponData* value);
    // The boot coroutine's state, made by the awake step and run from the start step.
    [[nodiscard]] BootSequence* get_Boot() const { return boot.get(); }
    [[nodiscard]] PlayerProfile* get_Profile() const { return profile.get(); }
    [[nodiscard]] ExperimentManager* get_ExperimentManager() const { return experimentManager.get(); }
    [[nodiscard]] engine::Camera* get_ViewCamera() const { return viewCamera.get(); }
    void set_ViewCamera(engine::Camera* value) { viewCamera = value; }
    [[nodiscard]] engine::Camera* get_Camera() const { return camera.get(); }
    void set_Camera(engine::Camera* value) { camera = value; }
    // The player's shooter of the mission; null outside one.
    [[nodiscard]] PlayerShooter* get_Shooter() const;
    void set_Shooter(PlayerShooter* value);
    // Set by the screens that hand the view back to the shooter: closing the
    // menu camera turns the rig's cameras on again.
    [[nodiscard]] bool get_RestoreShooterView() const { return restoreShooterView; }
    void set_RestoreShooterView(bool value) { restoreShooterView = value; }
    [[nodiscard]] bool get_IsProfileReady() const { return profileReady; }
    void set_IsProfileReady(bool value) { profileReady = value; }
    // Creates the player profile (the instance from then on), loads it from
    // the save file or sets a new one up, and marks it ready.
    void CreateProfile();
    [[nodiscard]] const StepTimer& get_StepTimer() const { return stepTimer; }
    [[nodiscard]] static GameDatabase& get_Database();

    // mode
    [[nodiscard]] int get_Mode() const { return mode; }
    [[nodiscard]] bool get_IsBooting() const { return mode < 3; }
    // Written by the boot (0, 1, 2, 4) and the mission entry (5) and end (4);
    // 3 and values outside 0..5 are refused with InvalidOperationException.
    // Each call logs kModeLogPrefix and the mode.
    void SetMode(int value);

    // loading screen, by mode: 0 = 0.7 x the content catalogue's load progress,
    // 0 bytes and figure; 1 = the content downloads' fraction, byte count and
    // second figure; 2 = 1, 0, 0; menu and mission = -1, -1, -1.
    void GetLoadingProgress(float& progress, std::int64_t& bytes, float& figure) const;

    // helpers
    // The sound event queue, created on a new object when none is live.
    SoundEventQueue* GetHelperComponent();
    // Runs `action` on the root after `delay` seconds of game time; never at
    // once, even with a delay of 0.
    void InvokeDelayed(std::function<void()> action, float delay);
    void InvokeDelayed(std::function<void()> action) { InvokeDelayed(std::move(action), 0.0f); }

    // mission flow and UI blocking
    void SetMissionFlowActive(bool active) { missionFlowActive = active; }
    [[nodiscard]] bool IsMissionFlowActive() const { return missionFlowActive; }
    [[nodiscard]] bool IsMissionFlowIdle() const { return !missionFlowActive; }
    // No hold taken and the mission flow idle.
    [[nodiscard]] bool IsUiFree() const { return uiBlockCount == 0 && !missionFlowActive; }
    // The content of the three equipped guns and their installed parts is loaded (true without a profile).
    [[nodiscard]] bool AreEquippedWeaponsReady() const;
    // The hold count: while above 0 the root is not free for deferred UI work.
    void AddHold() { ++uiBlockCount; }
    // Asserts that a hold was taken; an unmatched release leaves the count at 0,
    // so it cannot cancel a later hold.
    void ReleaseHold();
    void PushUiBlock() { AddHold(); }
    void PopUiBlock() { ReleaseHold(); }
    [[nodiscard]] int get_UiBlockCount() const { return uiBlockCount; }

    // scene switching (LevelSwitcher): the root goes, the scene loads
    static void LoadFirstScene();
    static void LoadSecondScene();

    // A flag of the root that the store carousel clears when it starts.
    [[nodiscard]] bool get_Flag201() const { return flag201; }
    void SetFlag201(bool value) { flag201 = value; }

    // blocking alerts: shown at once while the mission flow is idle, else pending
    [[nodiscard]] bool get_IsOpenUrlAlertPending() const { return openUrlAlertPending; }
    void set_IsOpenUrlAlertPending(bool value) { openUrlAlertPending = value; }
    [[nodiscard]] bool get_IsQuitAlertPending() const { return quitAlertPending; }
    // The open-address alert; its button opens the configured address and the
    // alert comes back on the next frame, so it never goes away.
    static void ShowOpenUrlAlert();
    // The quit alert; its button quits.
    static void ShowQuitAlert();
    // A message a platform plug-in may send to the root object by name.
    void OnQuitAlertRequest() { ShowQuitAlert(); }
    static void OpenConfiguredUrl();
    static void Quit();
    // Frees all loaded content: every loaded catalogue entry, bundles included.
    static void RefreshContentCatalog();
    // The platform services' counter, as an object event and as a simple event
    // (the counter as text), both named kCounterEventName under kCounterEventKey.
    static constexpr const char* kCounterEventName = "platform_counter";
    static constexpr const char* kCounterEventKey = "count";
    static void ReportCounterEvent();

    // boot (the sequence itself is BootSequence)
    // Step 4: waits for the language file on a device of the one language that has one.
    engine::IEnumerator LanguageFileRoutine();
    // Step 7: the content server's probe, then the base-content update; a
    // halted server shows the open-address alert and a content update that
    // cannot restore or lacks a file shows the quit alert, both for ever.
    engine::IEnumerator RemoteContentCheckRoutine();
    // The completion of the first level load: menu mode, spinners hidden, the
    // start-up time reported and the first screen's action sent.
    void OnBootLevelLoaded();
    static void ReportStartupTime();
    // Step 30: the data-file singletons, read from their local files.
    static void CreateStartupSingletons();
    static void ShowLowDiskSpaceAlert();
    static void PlayMenuMusic();

    // music
    // The music of the location the session has loaded; channel 2 stopped when the
    // location has no record or its record names no music.
    void PlayMissionMusic();
    // Track 2 of the music manager: its channel 2 fades out and stops, as its
    // channel operation does for every track.
    static void PlayMusicTrack2();
    // The action music while targets are still moving, else the calm music.
    static void PlayActionOrCalmMusic();

    // pause and speed: the time-scale controller's Paused and Resumed events
    // reach these from the boot's view-camera step on
    // In a mission: holds the music and the audio listener (unless the request
    // keeps audio) and pauses the mission session; nothing in other modes.
    void OnGamePaused(const PauseRequest* request);
    // In every mode: music and audio listener go on; in a mission the session resumes.
    void OnGameResumed();
    // Adds the two above to the time-scale controller's events, once.
    void RegisterPauseHandlers();
    // Normal speed again: resets the controller's scale at priority 1 (a slow
    // motion of a higher priority stays) and every audio source's pitch to 1.
    // Nothing when no controller can be had.
    static void RestoreNormalSpeed();

    // per-frame game-state tick: from mode 3 on, unless an alert waits while
    // the mission flow is idle or the update raised one in this frame
    void TickGameState();

    // data files
    // Reloads the downloaded data files in a fixed order; stops at the first
    // whose singleton cannot be had (the application is quitting).
    void ReloadDataFiles();
    static void OnReloadDataFiles();

    // The game-speed option's handler (percent): when the time-scale controller
    // exists, a priority-0 request for value / 100 at once.
    static void DebugSetGameSpeed(float value);

    // The unlock-all button's action: unlocks every slot-17 option id from 0 up
    // to the first without a record (at most the profile's limit), then
    // rebuilds slot 17 of the owned guns. Nothing without a profile.
    static void DebugUnlockAllNumbered();

    // The two scenes through LevelSwitcher (nothing for the current one).
    static void DebugSwitchToScene0();
    static void DebugSwitchToScene1();
    // The open-address alert's pending flag, both ways; nothing without a root.
    static void DebugRequestOpenUrlAlert(bool value);
    static void DebugUnloadUnusedAssets();
    // Reports of the loaded assets, logged and returned.
    static constexpr const char* kReportLogPrefix = "Memory report\n";
    static std::string DebugMemoryReport();
    static std::string DebugTextureReport();
    static std::string DebugMeshReport();
    static std::string DebugAnimationReport();
    static std::string DebugAudioReport();
    static std::string DebugMemorySummary();
    // On: a tool object (kToolObjectName) carrying the frame-time tool; off: it goes.
    static constexpr const char* kToolObjectName = "DebugTool";
    static void DebugToggleToolObject(bool value);
    [[nodiscard]] static engine::GameObject* get_ToolObject();
    // Grants the store item kDebugStoreItemFormat names with the value's whole part.
    static constexpr const char* kDebugStoreItemFormat = "debug_item_{0}";
    static void DebugGrantStoreItem(float value);
    // The grant reason of the debug grants.
    static constexpr const char* kDebugGrantReason = "3";
    // The last option's handler: whether the root and the game data exist; changes nothing.
    static bool DebugIsDataReady();

    // The weapon animation report: every weapon record of the game data built
    // in turn, one line per weapon with its id and the lengths (seconds) of
    // kReportedAnimationStates, tab-separated, under a header line; logged and
    // kept. A weapon that does not build gets its id and "not built".
    static constexpr const char* kWeaponAnimationReportHeader = "Weapon animation lengths";
    static constexpr std::array<const char*, 9> kReportedAnimationStates = {
        "raise", "idle", "fire", "fire_scoped", "reload_start", "reload_shot", "reload_end", "reload_magazine",
        "lower"};
    engine::IEnumerator CreateWeaponAnimationRoutine() { return RunWeaponAnimationReport(); }
    [[nodiscard]] static const std::string& get_LastWeaponAnimationReport();

    // True only with trusted time, when the special-offer store item exists, is
    // not owned and has an active sale.
    [[nodiscard]] static bool IsFeaturedItemOnSale();

    // debug options, numbered 1 to kDebugOptionCount; created on first use
    [[nodiscard]] static DebugOption& GetDebugOption(int number);

    // mission entry and end (AppRootMission.cpp)
    static constexpr const char* kShooterObjectName = "PlayerShooter";
    static constexpr const char* kSuccessResultsAction = "MissionSuccessResults";
    static constexpr const char* kResultsAction = "MissionResults";
    static constexpr const char* kCountedMusicName = "counted";
    static constexpr const char* kSuccessResultMusicName = "result_success";
    static constexpr const char* kFailureResultMusicName = "result_failure";
    // The sound themes every mission plays from, loaded as the mission is entered.
    static constexpr const char* kMissionThemeFolder = "Sounds";
    static constexpr std::array<const char*, 4> kMissionThemeNames = {"Animals", "ForestAnimals", "BulletCamera",
                                                                       "Weapons"};
    // Builds the three equipped weapons over the next frames; the new shooter
    // then holds them and onDone runs. A shooter must not exist yet.
    void LoadPlayerWeapons(std::function<void()> onDone);
    // One request per weapon slot, from the profile's equipped weapons (empty ids without a profile).
    [[nodiscard]] std::vector<WeaponBuildRequest> EquippedWeaponRequests() const;
    // Hands the three equipped weapons' requests to the builder's readiness
    // check, which queues the downloads of content still missing.
    void PreloadPlayerWeapons() const;
    // The weapons' completion: a new shooter object holds them and wears the
    // current location's skin; then onDone.
    void OnPlayerWeaponsBuilt(const std::vector<RangedWeapon*>& weapons, const std::function<void()>& onDone);
    // Menu to mission (mode 5). Refused, with an error, without a shooter or
    // while booting. keepAim keeps the aim controller's state.
    void EnterMission(bool keepAim);
    void StartPendingTutorial(const MissionDefinition* definition);
    // A won mission: the HUD goes, the kill view plays and the mission ends when
    // it is done (at once when it cannot play); then the success results open.
    void CompleteMission();
    // Ends the running mission (only in mode 5): rewards, the save at once, mode 4.
    void EndMission();
    // After EndMission on a failure: the failure view, then the results or failure screen.
    void ShowFailureView();
    // Leaving the mission scene: no shooter, menu music.
    void ResetToMenu();
    void ReequipCurrentWeapon();
    // Whether a first run still in progress keeps the weapons holstered.
    [[nodiscard]] bool ShouldHolsterWeapons() const;
    void ResetShooterAim();
    void PutWeaponsAway();
    void DestroyShooter();
    // The result clip of the last mission; forceSuccessClip plays the success clip whatever the result.
    void PlayResultMusic(bool forceSuccessClip);
    // The weapon builder on the root's object, added when it has none.
    [[nodiscard]] WeaponBuilder* get_WeaponBuilder();
    // The aim controller's abilities kept from a mission's end for a continued entry.
    [[nodiscard]] std::int32_t get_SavedAimAbilities() const { return savedAimAbilities; }
    void set_SavedAimAbilities(std::int32_t value) { savedAimAbilities = value; }
    // The HUD's scope consumable timer (seconds) as a mission ended while it ran.
    struct ScopeTimer {
        float limit = 0.0f;
        float elapsed = 0.0f;
    };
    [[nodiscard]] const std::optional<ScopeTimer>& get_SavedScopeTimer() const { return savedScopeTimer; }
    // The timer a continued entry brought back with ability 16, once, for the mission's new HUD.
    [[nodiscard]] std::optional<ScopeTimer> TakeResumedScopeTimer();
    // Set by every entry, cleared by a weapon load: the next entry rebuilds the shooter.
    [[nodiscard]] bool get_EnteredBefore() const { return enteredBefore; }

private:
    // The shooter rig's kill camera hides the HUD and reads the mission's end through these.
    static void ConnectRigToMission();
    static const bool registered;

    friend class BootSequence;

    engine::IEnumerator Delayed(std::function<void()> action, float delay);
    engine::IEnumerator RunWeaponAnimationReport();
    // Step 6 of the awake step.
    static void InitContentStore();
    // mission entry and end
    void PlayMissionStartMusic();
    // Logs an error for a theme the content lacks; nothing without the sound manager.
    void LoadMissionThemes();
    void OnSuccessViewDone();
    void OnFailureViewDone();
    // The aim controller's states reset and its abilities kept for the next entry.
    void KeepAimAbilities();
    // Writes the profile now, past any save hold; it stays dirty when the write fails.
    void SaveProfileNow();
    // Pause and quit: writes a changed profile, and one whose play time (and
    // with it the special missions' charge) ran since the last save.
    void SaveUnsavedProfile();
    // A won mission's event points for the dated content entry that runs.
    void AddScheduledPoints();
    // The rewards of the ended mission, paid into the profile.
    void GrantMissionRewards(const MissionDefinition& definition, MissionProgress& progress);
    // What only a won mission brings: its listing, store item, counted completion and streak.
    void GrantSuccessRewards(const MissionDefinition& definition);
    // The equipped guns' payouts of a won mission.
    void PayWeaponBonuses(const MissionProgress& progress);
    // The finished-mission player action: location kind, id and kind, outcome and kills.
    void ReportMissionResult(const MissionDefinition& definition, const MissionProgress& progress);

    // Raises the alert whose flag is pending and the flow idle; true when one was.
    bool RaisePendingAlert();
    [[nodiscard]] bool IsAlertPending() const { return openUrlAlertPending || quitAlertPending; }

    StepTimer stepTimer;
    std::unique_ptr<BootSequence> boot;
    engine::Ref<engine::Object> weaponData;
    std::unique_ptr<MissionSession> missionSession;
    GameState* gameState = nullptr;
    int specialReadyToken = 0;
    std::unique_ptr<MissionStateHolder> missionStateHolder;
    std::unique_ptr<PlayerProfile> profile;
    int uiBlockCount = 0;
    std::unique_ptr<ExperimentManager> experimentManager;
    engine::Ref<SoundEventQueue> soundEventQueue;
    int mode = kModeLoaderNotReady;
    bool openUrlAlertPending = false;
    bool quitAlertPending = false;
    bool flag201 = false;
    bool lastExperimentsOff = false;
    // The engine frame whose update raised an alert; -1 while none did.
    int alertFrame = -1;
    engine::Ref<engine::Camera> viewCamera;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Object> shooter;
    bool profileReady = false;
    bool restoreShooterView = false;
    bool missionFlowActive = false;
    std::int32_t savedAimAbilities = 0;
    std::optional<ScopeTimer> savedScopeTimer;
    std::optional<ScopeTimer> resumedScopeTimer;
    bool enteredBefore = false;
    // The controller's event subscriptions, 0 while none.
    std::uint64_t pausedHandler = 0;
    std::uint64_t resumedHandler = 0;
};

}  // namespace game
