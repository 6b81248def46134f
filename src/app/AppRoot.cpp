/*
 * Brings the application up and drives it frame by frame from one lasting root object. Awake
 * prepares the content store, services and managers, and Start hands over to the boot sequence as
 * a coroutine. From then on the mode decides what happens: the frame update idles in the low
 * modes, pausing acts only in a mission, and loading progress is worked out per mode. The root
 * owns the profile, mission session and experiment manager but lends raw pointers to them or
 * callbacks to longer-lived objects, so OnDestroy takes several of these back.
 */
#include "app/AppRoot.h"

#include <algorithm>
#include <array>
#include <exception>

#include "actors/TargetMarker.h"
#include "app/BootSequence.h"
#include "app/EventScheduler.h"
#include "app/PauseRequest.h"
#include "app/ScheduledEventManager.h"
#include "app/TimeScaleController.h"
#include "content/AssetCacheList.h"
#include "content/BuildStamp.h"
#include "content/ContentCatalogLoader.h"
#include "content/ContentLoader.h"
#include "content/ContentStore.h"
#include "core/DebugAssert.h"
#include "core/FrameRateMonitor.h"
#include "core/LogConsole.h"
#include "core/LogUploader.h"
#include "debug/DebugOption.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionGroup.h"
#include "debug/GameSettings.h"
#include "engine/Application.h"
#include "engine/AudioListener.h"
#include "engine/AudioSource.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "gamedata/ExperimentManager.h"
#include "gamedata/GameDatabase.h"
#include "missions/GameState.h"
#include "missions/MissionSession.h"
#include "missions/MissionStateHolder.h"
#include "presentation/ImpactEffects.h"
#include "weapons/PlayerShooter.h"
#include "weapons/WeaponBuilder.h"
#include "weapons/WeaponData.h"
#include "presentation/MusicManager.h"
#include "presentation/SoundEventQueue.h"
#include "presentation/TSoundThemeManager.h"
#include "presentation/OverviewCamera.h"
#include "presentation/TargetViewCamera.h"
#include "profile/PlayerProfile.h"
#include "profile/PersistentActorValues.h"
#include "profile/ScheduledEventProgress.h"
#include "screens/GameFlowScreen.h"
#include "screens/PopupStack.h"
#include "weapons/WeaponSlotHelper.h"
#include "content/ThreadHelper.h"
#include "services/DeviceInfo.h"
#include "services/GameClock.h"
#include "services/ReachabilityRelay.h"
#include "services/LoadingSpinnerManager.h"
#include "services/MemoryMonitor.h"
#include "services/PushRegistration.h"
#include "services/TextReport.h"
#include "services/UiStateQuery.h"
#include "storage/ConfigKeys.h"
#include "vromi/VromiStateBase.h"
#include "vromi/VromiStateMachineBase.h"

namespace game {

// Runs during static initialisation, which makes the type, its fields and its message method known
// by name before a root is needed.
const bool AppRoot::registered = [] {
    engine::TypeRegistry::Register<AppRoot, engine::MonoBehaviour>("AppRoot")
        .Field("startupObjects", &AppRoot::startupObjects)
        .Field("uiRoots", &AppRoot::uiRoots)
        .Field("dialogStates", &AppRoot::dialogStates)
        .Field("overlayStates", &AppRoot::overlayStates)
        .Field("screenStates", &AppRoot::screenStates)
        .Method("OnQuitAlertRequest", &AppRoot::OnQuitAlertRequest);
    return true;
}();

namespace {

// The root's debug options, made on first use (as a static constructor runs on
// the class's first use) and kept for the process.
class RootDebugOptions {
public:
    // Statement order decides the numbering. Bool fills the first empty slot, while the other
    // entries name their index: "Request open-address alert" lands in slot 3 only because slot 2
    // was filled just before it. Moving, adding or removing an entry shifts the options after it,
    // and GetDebugOption then answers a different one.
    RootDebugOptions() {
        const engine::Color magenta(1.0f, 0.0f, 1.0f, 1.0f);
        Bool("Switch to scene 0", false, [](bool, DebugOptionBool&) { AppRoot::DebugSwitchToScene0(); });
        Bool("Switch to scene 1", false, [](bool, DebugOptionBool&) { AppRoot::DebugSwitchToScene1(); });
        options[2] = std::make_unique<DebugOption>(
            "Game speed", [](float value, DebugOption&) { AppRoot::DebugSetGameSpeed(value); }, 100.0f, 0.0f, 200.0f);
        Bool("Request open-address alert", false,
             [](bool value, DebugOptionBool&) { AppRoot::DebugRequestOpenUrlAlert(value); });
        Bool("Reload data files", false, [](bool, DebugOptionBool&) { AppRoot::OnReloadDataFiles(); });
        Bool("Unload unused assets", false, [](bool, DebugOptionBool&) { AppRoot::DebugUnloadUnusedAssets(); });
        options[6] = std::make_unique<DebugOptionBool>(
            "Memory report", false, [](bool, DebugOptionBool&) { (void)AppRoot::DebugMemoryReport(); }, false,
            std::any{}, std::nullopt, magenta);
        Bool("Texture report", false, [](bool, DebugOptionBool&) { (void)AppRoot::DebugTextureReport(); });
        Bool("Mesh report", false, [](bool, DebugOptionBool&) { (void)AppRoot::DebugMeshReport(); });
        Bool("Animation report", false, [](bool, DebugOptionBool&) { (void)AppRoot::DebugAnimationReport(); });
        Bool("Audio report", false, [](bool, DebugOptionBool&) { (void)AppRoot::DebugAudioReport(); });
        Bool("Memory summary", false, [](bool, DebugOptionBool&) { (void)AppRoot::DebugMemorySummary(); });
        Bool("Spare switch A", false);
        Bool("Spare switch B", false);
        Bool("Tool object", false, [](bool value, DebugOptionBool&) { AppRoot::DebugToggleToolObject(value); });
        options[15] = std::make_unique<DebugOption>(
            "Grant store item", [](float value, DebugOption&) { AppRoot::DebugGrantStoreItem(value); }, 0.0f, 0.0f,
            2.0f);
        // A button: it turns itself off again before it acts, so every press acts.
        options[16] = std::make_unique<DebugOptionBool>(
            "Unlock all numbered", false,
            [](bool, DebugOptionBool& button) {
                button.SetValue(false, false);
                AppRoot::DebugUnlockAllNumbered();
            },
            true);
        Bool("Utility trace", false);
        // Mirrors the experiment switch both ways: overrides set it, the menu flips it.
        options[18] = std::make_unique<DebugOptionBool>(
            "Experiments", ExperimentManager::get_ExperimentSwitch(),
            [](bool value, DebugOptionBool&) { ExperimentManager::set_ExperimentSwitch(value); }, false, std::any{},
            std::string("switch"));
        Bool("Data ready", false, [](bool, DebugOptionBool&) { (void)AppRoot::DebugIsDataReady(); });
        // The callback outlives this constructor. Its captured pointer holds because the one
        // instance is a function static kept for the process, and the cast holds because slot 18
        // was filled with a DebugOptionBool just above.
        ExperimentManager::set_ExperimentSwitchChanged([this](bool value) {
            static_cast<DebugOptionBool&>(*options[18]).SetValue(value, false);
        });
        // Only lent: the array keeps ownership, and the index must stay in step with the "Game
        // speed" entry.
        TimeScaleController::set_GameSpeedOption(options[2].get());
    }

    // Numbers start at 1 and slots at 0, so number 1 is slot 0 and number 16 is slot 15.
    [[nodiscard]] DebugOption& Get(int number) const { return *options.at(static_cast<std::size_t>(number - 1)); }

private:
    void Bool(const char* name, bool value, DebugOptionBoolCallback callback = nullptr) {
        options[next()] = std::make_unique<DebugOptionBool>(name, value, std::move(callback));
    }
    // The first slot not yet filled: options are made in table order.
    std::size_t next() const {
        // There must be a free slot when this is called, as the search stops only at an empty one.
        std::size_t index = 0;
        while (options[index] != nullptr) ++index;
        return index;
    }

    std::array<std::unique_ptr<DebugOption>, AppRoot::kDebugOptionCount> options{};
};

// The testers' diagnostics: the log uploader (it stays off without its
// endpoint and in the shipped build) and a hidden log console of the root logger.
void StartDiagnostics() {
    (void)LogUploader::EnsureInstance();
    // A console already present is kept, so calling this again adds no second one.
    if (engine::Object::FindObjectOfType<LogConsole>() != nullptr) return;
    auto* console = engine::GameObject::Create(LogConsole::kObjectName)->AddComponent<LogConsole>();
    console->set_Persistent(true);
}

// The device-information service, which starts the platform services, and the
// process-wide helpers beside it.
void StartDeviceServices() {
    (void)GameClock::EnsureInstance();
    (void)ReachabilityRelay::EnsureInstance();
    MemoryMonitor::Create();
    ThreadHelper::EnsureInstanceStarted();
    PushRegistration::Install();
    if (DeviceInfo* info = DeviceInfo::EnsureInstance()) info->StartServices();
}

RootDebugOptions& DebugOptions() {
    static RootDebugOptions instance;
    return instance;
}

}  // namespace

// Touching the options here makes them exist before Awake loads the presets of the default option
// group.
AppRoot::AppRoot() { (void)DebugOptions(); }

void AppRoot::DebugUnlockAllNumbered() {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    if (profile == nullptr) return;
    // Stops at the first id without an option record, so records have to be contiguous from 0:
    // with records 0, 1 and 3 only 0 and 1 are unlocked. The upper limit itself is included.
    for (std::int32_t id = 0; id <= PlayerProfile::kMaxUnlockedOption && WeaponSlotHelper::HasOptionRecord(id); ++id)
        profile->AddUnlockedOption(id);
    WeaponSlotHelper::RefreshSlot17();
}

AppRoot::~AppRoot() = default;

bool AppRoot::IsDialogShown() const {
    const VromiStateMachineBase* dialogs = dialogStates.get();
    // A missing state machine counts as no dialog; otherwise a dialog is shown exactly when the
    // machine does not report that it lacks matching content.
    return dialogs != nullptr && !dialogs->HasNoMatchingContent();
}

// Like the four getters after it, this makes its option on the first call and returns the same
// object from then on. These options stand apart from the numbered table, so GetDebugOption does
// not reach them.
DebugOptionBool& AppRoot::get_MeterlessModeOption() {
    static DebugOptionBool option("Mission: meterless mode", true);
    return option;
}

DebugOptionBool& AppRoot::get_IndicatorOption() {
    static DebugOptionBool option("Mission: spotted indicators", true);
    return option;
}

DebugOptionBool& AppRoot::get_ActorAttackDamageOption() {
    static DebugOptionBool option("Mission: actor attack damage", true);
    return option;
}

DebugOptionBool& AppRoot::get_AutoSpotDebugOption() {
    static DebugOptionBool option("Mission: no auto-spotting", false);
    return option;
}

DebugOptionBool& AppRoot::get_TutorialDebugOption() {
    static DebugOptionBool option("Tutorials: debug switch", false);
    return option;
}

DebugOption& AppRoot::GetDebugOption(int number) {
    // Rejected here with a message naming the valid range, before the number is turned into a slot
    // index.
    if (number < 1 || number > kDebugOptionCount)
        throw engine::ArgumentOutOfRangeException("AppRoot has debug options 1 to " +
                                                  std::to_string(kDebugOptionCount) + ", not " +
                                                  std::to_string(number));
    return DebugOptions().Get(number);
}

GameDatabase& AppRoot::get_Database() { return GameDatabase::get_Instance(); }

// ---------------------------------------------------------------------------
// engine messages

namespace {

// The build's two stamp lines go to the engine log when the build carries them.
void LogBuildStamp() {
    std::string first;
    std::string second;
    BuildStamp::Read(first, second);
    // One line of the two is enough to log; the other then appears as empty text.
    if (!first.empty() || !second.empty()) engine::Debug::Log("Build stamp: " + first + " / " + second);
}

}  // namespace

// The order carries dependencies. The spinner is up before the content store is prepared, the
// store and its configuration table come before the services and managers, and the mission state
// holder must exist by the time CreateProfile uses it.
void AppRoot::Awake() {
    stepTimer.Step("awake: begin");
    MonoSingleton<AppRoot>::Awake();
    // Scene loads leave the object alone, and with it everything the members below own.
    engine::Object::DontDestroyOnLoad(get_gameObject());
    LoadingSpinnerManager& spinners = LoadingSpinnerManager::get_Instance();
    spinners.Init();
    spinners.Show(true);
    engine::Application::set_targetFrameRate(60);
    DebugOptionGroup::get_Default().LoadPresets();
    LogBuildStamp();
    InitContentStore();
    stepTimer.Step("awake: content store");
    StartDeviceServices();
    FrameRateMonitor::Disable();
    StartDiagnostics();
    // Both components have to sit on the root's own object; one on a child or elsewhere in the
    // scene does not satisfy these checks.
    DebugAssert::Assert(get_gameObject()->GetComponent<EventScheduler>() != nullptr, kEventSchedulerMissing);
    DebugAssert::Assert(get_gameObject()->GetComponent<ImpactEffects>() != nullptr, kImpactEffectsMissing);
    missionSession = std::make_unique<MissionSession>();
    // Borrowed from the singleton, not owned. It is set only here, which is why SetMode tests it
    // before use.
    gameState = &GameState::get_Instance();
    GameState::RegisterDebugOptions();
    TimedRefillMeter::RegisterDebugButtons();
    PlayerLevelProgress::RegisterDebugButtons();
    PersistentActorValues::RegisterDebugOptions();
    ScheduledEventProgress::RegisterDebugButtons();
    missionStateHolder = std::make_unique<MissionStateHolder>();
    engine::GameObject* cameraObject = engine::GameObject::Find(kCameraObjectName);
    // Stays null when the scene has no object of that name or the object carries no camera.
    camera = cameraObject != nullptr ? cameraObject->GetComponent<engine::Camera>() : nullptr;
    experimentManager = std::make_unique<ExperimentManager>();
    // The root keeps ownership and only lends the pointer, so OnDestroy must withdraw it before
    // the manager is destroyed.
    ExperimentManager::set_Current(experimentManager.get());
    // The target markers draw through the target view, else the location overview.
    TargetMarker::SetCameraSources(
        [] { return TargetViewCamera::get_Exists() ? TargetViewCamera::get_Instance()->get_Camera() : nullptr; },
        [] {
            // Both sources look their view up on every call instead of keeping a camera, so a view
            // created or destroyed later is noticed. Null means that the view does not exist.
            return OverviewCamera::get_Exists() ? OverviewCamera::get_Instance()->get_Camera()
                                                        : nullptr;
        });
    // Interruptions (messages, placements) ask the root's state through this.
    UiStateQuery::set_Source([] {
        // Built afresh for each query. The source captures nothing and finds the root through its
        // instance, so without a root the mode and busy fields simply keep their defaults.
        UiStateQuery::UiState state;
        if (const AppRoot* root = AppRoot::get_Instance()) {
            state.appRootExists = true;
            state.mode = root->get_Mode();
            state.firstStateBusy = root->IsDialogShown();
            if (const VromiStateMachineBase* overlays = root->overlayStates.get())
                state.secondStateBusy = !overlays->HasNoMatchingContent();
            // The name is filled in only if the machine, its current state and that state's
            // content object all exist; a gap anywhere leaves it at its default.
            if (const VromiStateMachineBase* screens = root->screenStates.get())
                if (const VromiStateBase* shown = screens->get_CurrentState())
                    if (const engine::GameObject* content = shown->get_ContentObject())
                        state.thirdContentName = content->get_name();
        }
        // The game flow screen is asked whether it lets interruptions through.
        if (const GameFlowScreen* flow = GameFlowScreen::get_Instance()) state.screenReady = flow->get_AllowsInterruptions();
        state.popupShowing = PopupStack::get_Exists() && PopupStack::get_Instance().get_IsShowing();
        state.anyPanelShown = UiStateQuery::IsAnyPanelShown();
        // A new player is not interrupted in the run that made the profile
        // until the tutorial mission is done.
        const PlayerProfile* profile = PlayerProfile::get_Instance();
        // No profile answers false and an older profile answers true. A fresh one answers false
        // until the tutorial flag is set, and true from then on.
        state.profileAllowsInterruptions =
            profile != nullptr && (!profile->get_IsFreshProfile() || profile->IsFlagSet(MissionSession::kTutorialDoneFlag));
        // The menus hear of arriving push messages while the scheduled events are loaded.
        state.messageListenerPresent = ScheduledEventManager::get_Exists();
        return state;
    });
    stepTimer.Step("awake: managers");
    // Made here, started by the start step.
    boot = std::make_unique<BootSequence>(*this);
}

namespace {

// One initialisation of the content store; a failure is logged, leaves no store
// and answers false.
// Runs one initialisation step of the content store; a failure is logged and
// the half-made instance dropped, so that the awake step goes on.
bool TryContentStore(const char* what, const std::function<void()>& step) {
    // Failures derived from std::exception end here and become a false answer, so a caller can
    // choose its next step without handling exceptions itself.
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("AppRoot: the content store failed to ") + what + " (" +
                                engine::Debug::DescribeException(error) + ").");
        // This steers InitContentStore: with no instance left, it takes the branch that
        // initialises from nothing instead of the one that resets an existing store.
        ContentStore::ClearInstance();
        return false;
    }
}

}  // namespace

// Makes at most two attempts. If the first succeeds and the check key has a text, that is all. If
// a store exists but the value is missing or empty, the store is reset. If no store is left, Init
// runs again with both arguments true. A failure of the second attempt is logged and start-up goes
// on without a store.
void AppRoot::InitContentStore() {
    // The configuration table is built here, once, from the store just made ready.
    (void)TryContentStore("initialise", [] {
        ContentStore::Init(false, false);
        // Part of the guarded step, so a table that cannot be built counts as a failed
        // initialisation and the store is dropped as well.
        ConfigKeys::BuildTable();
    });
    if (ContentStore* store = ContentStore::get_Instance()) {
        const std::optional<std::string> value = ConfigKeys::GetValue(kContentCheckKey);
        // A key that is absent and a key with an empty text are treated alike: both lead to the
        // reset below.
        if (value && !value->empty()) return;
        engine::Debug::LogWarning(std::string("AppRoot: the content store has no '") + kContentCheckKey +
                                  "'; it is cleared and initialised again.");
        // The table was built from the contents before the reset, so it has to be built again, but
        // only when the reset went through.
        if (TryContentStore("initialise again", [store] { store->Reset(true); })) ConfigKeys::BuildTable();
        return;
    }
    (void)TryContentStore("initialise again", [] {
        ContentStore::Init(true, true);
        ConfigKeys::BuildTable();
    });
}

// Relies on Awake having made the boot sequence; the coroutine then spreads its work over later
// frames.
void AppRoot::Start() { StartCoroutine(boot->Run()); }

void AppRoot::RegisterPauseHandlers() {
    TimeScaleController* controller = TimeScaleController::get_Instance();
    // A handler id other than 0 marks the pair as registered, so repeated calls add nothing.
    // Without a controller no id is stored, and a later call can still register.
    if (controller == nullptr || pausedHandler != 0) return;
    pausedHandler = controller->add_Paused([this](const PauseRequest* request) { OnGamePaused(request); });
    resumedHandler = controller->add_Resumed([this] { OnGameResumed(); });
}

void AppRoot::CreateProfile() {
    profile = std::make_unique<PlayerProfile>();
    PlayerProfile::SetInstance(profile.get());
    GameState& state = GameState::get_Instance();
    // The saved records are cleared, and the mission table is reset, before each is bound to the
    // new profile. Load comes after both bindings, so it runs with the tables already attached and
    // free of an earlier profile's entries.
    state.ClearSavedRecords();
    profile->BindGameStateRecordA(&state.get_Table());
    MissionCompletionTimes& missionState = missionStateHolder->GetRecord();
    missionState.Reset();
    profile->BindGameStateRecordB(&missionState.get_Table());
    // The token guards against a second handler when a profile is created again in the same run;
    // OnDestroy uses it to remove the handler.
    if (specialReadyToken == 0)
        specialReadyToken = state.add_Ready(
            [](const std::string& missionId) { engine::Debug::Log("Special mission '" + missionId + "' is ready"); });
    profile->Load("");
    profile->ValidateValueCache();
    // Set last, so an exception while loading or validating does not mark the profile as ready.
    profileReady = true;
}

void AppRoot::Update() {
    // SetMode accepts 0, 1, 2, 4 and 5, so of the modes it can set, only 4 and 5 get past this
    // line.
    if (mode < 3) return;
    // A due alert takes the whole frame, the game-state tick of the late update included.
    if (RaisePendingAlert()) {
        // Remembers the frame, because the late update still runs after this early return and must
        // be able to recognise it.
        alertFrame = engine::Time::get_frameCount();
        return;
    }
    // The refill meter and the periodic save (which waits while a mission runs).
    if (profile) profile->Update();
    if (missionSession) missionSession->Update();
    // Experiments count as on while there are no game settings to say otherwise.
    const bool experimentsOff = GameSettings::get_Exists() && GameSettings::get_Instance() != nullptr &&
                                GameSettings::get_Instance()->get_ExperimentsOff();
    // Compared with the value of the last pass, so the manager is refreshed when the setting flips
    // and not on every frame.
    if (experimentsOff != lastExperimentsOff) {
        if (experimentManager) experimentManager->Refresh(false);
        lastExperimentsOff = experimentsOff;
    }
}

// Raises one alert per call at most. If both are pending, the open-address alert goes first and
// the quit alert is left for a later frame. While the mission flow is active neither is raised and
// both flags stay as they are, so the alerts are delayed, not lost.
bool AppRoot::RaisePendingAlert() {
    if (missionFlowActive) return false;
    if (openUrlAlertPending) {
        ShowOpenUrlAlert();
        return true;
    }
    if (quitAlertPending) {
        ShowQuitAlert();
        return true;
    }
    return false;
}

// The game state is ticked in the root's second per-frame hook, with the update's
// gate (mode 3 on, no alert due while the mission flow is idle, not in a frame
// whose update raised an alert).
void AppRoot::LateUpdate() { TickGameState(); }

void AppRoot::LogMemory() { TextReport::LogMemory(); }

void AppRoot::LogMemoryAndAssets() { TextReport::LogMemoryAndAssets(); }

void AppRoot::OnDestroy() {
    // The controller outlives scenes; a dead root must not hear its events.
    if ((pausedHandler != 0 || resumedHandler != 0) && TimeScaleController::get_Exists()) {
        TimeScaleController* controller = TimeScaleController::get_Instance();
        controller->remove_Paused(pausedHandler);
        controller->remove_Resumed(resumedHandler);
    }
    // Zero is the mark for "not registered" that RegisterPauseHandlers tests as well.
    pausedHandler = resumedHandler = 0;
    if (specialReadyToken != 0) GameState::get_Instance().remove_Ready(specialReadyToken);
    specialReadyToken = 0;
    // Only the root that is the current instance withdraws the shared hooks; another root being
    // destroyed must not cut off the live one. The base call comes last, so that this test still
    // sees the instance as it was.
    if (get_Instance() == this) {
        UiStateQuery::set_Source(nullptr);
        // Withdrawn only if it is still this root's manager, which is about to be destroyed with
        // the root; one set by somebody else stays.
        if (ExperimentManager::get_Current() == experimentManager.get()) ExperimentManager::set_Current(nullptr);
    }
    MonoSingleton<AppRoot>::OnDestroy();
}

// ---------------------------------------------------------------------------
// mode and getters

void AppRoot::SetMode(int value) {
    // The check precedes the assignment, so a rejected value leaves the mode as it was. Note that
    // 3 is refused although it lies inside the range.
    if (value < 0 || value > 5 || value == 3)
        throw engine::InvalidOperationException("AppRoot: " + std::to_string(value) + " is not an application mode");
    mode = value;
    engine::Debug::Log(kModeLogPrefix + std::to_string(mode));
    // Back in the menus: the current location keeps or replaces its special mission.
    if (mode == kModeMenu && gameState != nullptr && missionSession)
        gameState->RefreshLocation(missionSession->get_LocationSceneName());
}

void AppRoot::GetLoadingProgress(float& progress, std::int64_t& bytes, float& figure) const {
    switch (mode) {
        case kModeLoaderNotReady: {
            // A loader that does not exist yet counts as no progress, so the bar starts at 0.
            const float catalogue =
                ContentCatalogLoader::get_Exists() && ContentCatalogLoader::get_Instance() != nullptr
                    ? ContentCatalogLoader::get_Instance()->get_Progress()
                    : 0.0f;
            const bool cacheReady = AssetCacheList::get_Exists() && AssetCacheList::get_Instance() != nullptr &&
                                    AssetCacheList::get_Instance()->get_RestoreFinished();
            // The catalogue makes up 70 percent and the restored cache the other 30, added in one
            // step. A catalogue at 0.5 gives 0.35 before the cache is restored and 0.65 after;
            // both complete give 1.
            progress = 0.7f * catalogue + (cacheReady ? 0.3f : 0.0f);
            bytes = 0;
            figure = 0.0f;
            return;
        }
        case kModeDownloadsPending:
            ContentLoader::GetPendingDownloadStatus(progress, figure);
            bytes = ContentLoader::get_PendingBytes();
            return;
        case kModeContentReady:
            progress = 1.0f;
            bytes = 0;
            figure = 0.0f;
            return;
        default:
            // In the remaining modes nothing is loading, and -1 in all three outputs says so.
            // Callers have to test for it before showing a percentage.
            progress = -1.0f;
            bytes = -1;
            figure = -1.0f;
            return;
    }
}

SoundEventQueue* AppRoot::GetHelperComponent() {
    // Made on first demand; later calls return the same component while the stored handle is set.
    if (soundEventQueue == nullptr) {
        engine::GameObject* object = engine::GameObject::Create(kSoundQueueObjectName);
        soundEventQueue = object->AddComponent<SoundEventQueue>();
    }
    return soundEventQueue.get();
}

// ---------------------------------------------------------------------------
// pause and speed

void AppRoot::OnGamePaused(const PauseRequest* request) {
    if (mode != kModeMission) return;
    // A request that keeps the audio still pauses the mission below; it only skips silencing
    // music, sound themes and the listener. No request at all is treated as one that does not keep
    // it.
    if (request == nullptr || !request->keepAudio) {
        if (MusicManager::get_Exists()) MusicManager::get_Instance()->SuspendMusic();
        if (TSoundThemeManager::get_Exists()) TSoundThemeManager::get_Instance()->SetPaused(true, 0);
        engine::AudioListener::set_pause(true);
    }
    if (missionSession) missionSession->set_IsPaused(true);
}

void AppRoot::OnGameResumed() {
    // Audio comes back in every mode, unlike pausing, which is limited to missions: if the mode
    // changes during a pause, the sound must not stay suspended. Only the mission's own flag
    // depends on the mode.
    if (MusicManager::get_Exists()) MusicManager::get_Instance()->ResumeMusic();
    if (TSoundThemeManager::get_Exists()) TSoundThemeManager::get_Instance()->SetPaused(false, 0);
    engine::AudioListener::set_pause(false);
    if (mode == kModeMission && missionSession) missionSession->set_IsPaused(false);
}

// Takes a percentage: 50 requests 0.5 and 200 requests 2.0. Nothing happens while there is no
// controller.
void AppRoot::DebugSetGameSpeed(float value) {
    // The request is value / 100, which SetScaleFull scales by the same option again.
    if (TimeScaleController::get_Exists())
        TimeScaleController::get_Instance()->SetScaleFull(0, value / 100.0f, 0.0f, 0.0f);
}

void AppRoot::RestoreNormalSpeed() {
    TimeScaleController* controller = TimeScaleController::get_Instance();
    if (controller == nullptr) return;
    controller->ResetScale(1);
    // Every source found is set to 1, whatever its pitch was before; individual values are not
    // remembered.
    for (engine::AudioSource* source : engine::Object::FindObjectsOfType<engine::AudioSource>())
        source->set_pitch(1.0f);
}

// The handle is stored under a more general type, so the cast answers null both when nothing is
// set and when the object is of another type. Callers must expect null. get_Shooter works the same
// way.
WeaponData* AppRoot::get_WeaponData() const { return dynamic_cast<WeaponData*>(weaponData.get()); }

void AppRoot::set_WeaponData(WeaponData* value) { weaponData = value; }

PlayerShooter* AppRoot::get_Shooter() const { return dynamic_cast<PlayerShooter*>(shooter.get()); }

void AppRoot::set_Shooter(PlayerShooter* value) { shooter = value; }

bool AppRoot::AreEquippedWeaponsReady() const {
    // Without a profile there are no equipped weapons to wait for, so the answer is true and a
    // caller waiting on it is not held up.
    if (!profile) return true;
    return WeaponBuilder::AreWeaponsReady(EquippedWeaponRequests());
}

}  // namespace game
