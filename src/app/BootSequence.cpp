/*
 * Runs the start of the game as one coroutine, Run, which goes through 32 numbered steps in order.
 * Plain work goes through RunStep, which marks the step on the root's timer and turns an exception
 * into a logged failure with a quit alert. Waiting work is yielded between those calls, so steps 1
 * to 10 may span many frames while 11 to 32 follow each other without a yield. Later steps lean on
 * what earlier ones left in the root: the mission session, the profile, then the weapon data. The
 * outcome and the stopping step are kept as fields, and a level load that fails reports itself
 * separately through FailLevelLoad.
 */
#include "app/BootSequence.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/AppRoot.h"
#include "app/MenuLayoutManager.h"
#include "content/AssetCacheList.h"
#include "content/ContentLoader.h"
#include "core/PersistentPrefabHolder.h"
#include "core/ViewObjectController.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/QualitySettings.h"
#include "engine/Shader.h"
#include "engine/iPhone.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/WeaponRecord.h"
#include "missions/MissionSession.h"
#include "presentation/AudioVolumeSettings.h"
#include "presentation/DeviceQuality.h"
#include "presentation/TSoundThemeManager.h"
#include "presentation/ViewCamera.h"
#include "profile/PlayerProfile.h"
#include "profile/PurchaseManager.h"
#include "screens/PopupStack.h"
#include "services/DeviceInfo.h"
#include "services/DownloadProgress.h"
#include "services/LoadingSpinnerManager.h"
#include "services/ContentPlacementManager.h"
#include "services/LocalNotificationScheduler.h"
#include "services/NativeUtilities.h"
#include "profile/store/IStore.h"
#include "services/StoreController.h"
#include "missions/PlayerActionRules.h"
#include "debug/TieredGoals.h"
#include "services/PlayerActionRouter.h"
#include "storage/StartupRequirements.h"
#include "storage/StartupRequirementsFile.h"
#include "vromi/VromiSettings.h"
#include "weapons/WeaponBuilder.h"
#include "weapons/WeaponContentTracker.h"
#include "weapons/WeaponData.h"

namespace game {

namespace {

// A required object the sequence has no fallback for.
class MissingObjectError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Turns a null pointer into an exception, so a step can use the result as a reference without its
// own check. Inside RunStep the exception becomes a boot failure whose reason contains "no "
// followed by the given name; elsewhere it goes to the caller.
template <class T>
T& Require(T* object, const char* what) {
    if (object == nullptr) throw MissingObjectError(std::string("no ") + what);
    return *object;
}

// The game data's tables, one log line (the run's summary of what loaded).
void LogGameData(GameDatabase& database) {
    // Counts a table by copying the sequence into a vector, a cost paid once per boot.
    const auto count = [](auto sequence) { return std::to_string(sequence.ToVector().size()); };
    engine::Debug::Log("Game data: " + count(database.GetAllItems()) + " wallet items, " +
                       count(database.GetAllStoreItems()) + " store items, " + count(database.GetAllWeapons()) +
                       " weapons, " + count(database.GetAllStoreSales()) + " sales, " + count(database.GetAllSaleOffers()) +
                       " sale offers, " + count(database.GetAllMissions()) + " missions, " +
                       count(database.GetAllLocations()) + " locations, " + std::to_string(database.get_AnimalCount()) +
                       " animals, " + count(database.GetAllExperiments()) + " experiments" +
                       (database.get_LoadSucceeded() ? "" : " (incomplete: see the errors above)"));
}


// Step 2: the engine's quality from the device generation, logged once.
void ApplyDeviceQuality() {
    // Applied before the log line below, so the line reports the values in force rather than the
    // engine's earlier ones.
    DeviceQuality::ApplyQualitySettings();
    engine::Debug::Log("Quality: generation " + std::to_string(static_cast<int>(engine::iPhone::get_generation())) +
                       ", shader LOD " + std::to_string(engine::Shader::get_globalMaximumLOD()) + ", texture limit " +
                       std::to_string(engine::QualitySettings::get_masterTextureLimit()) + ", vSync " +
                       std::to_string(engine::QualitySettings::get_vSyncCount()) + ", resource tier " +
                       std::to_string(DeviceQuality::GetResourceTier()));
}

// Step 31: the persistent sound themes.
void PreloadSoundThemes() {
    if (TSoundThemeManager* manager = TSoundThemeManager::get_Instance()) manager->PreloadThemes();
}

// Step 18: the music stays off for a player who switched it off.
void SetMusicSwitch(const PlayerProfile& profile) { AudioVolumeSettings::SetMusicSwitch(profile.get_MusicOff() ? 0.0f : 1.0f); }

}  // namespace

BootSequence::BootSequence(AppRoot& root_) : root(root_) {}

BootSequence::~BootSequence() {
    // Zero means no handler is registered. It is non-zero here when the sequence is destroyed
    // between registering in step 5 and the loader becoming ready.
    if (loaderHandler != 0) ContentLoader::remove_Initialized(loaderHandler);
}

// A function set in remoteCheck replaces the server probe. This is an ordinary function that
// returns a coroutine, not a coroutine itself, so a missing cache list throws at the call and not
// at the first resumption.
engine::IEnumerator BootSequence::StartRemoteCheck() const {
    if (remoteCheck) return remoteCheck();
    return Require(AssetCacheList::get_Instance(), "asset cache list").ProbeServer();
}

engine::IEnumerator BootSequence::StartRemoteRetry() const {
    if (remoteRetry) return remoteRetry();
    return Require(AssetCacheList::get_Instance(), "asset cache list").UpdateCache(true);
}

// Steps are numbered from 1 and the names are indexed from 0: step 6 reads kStepNames[5]. A number
// outside the table makes at() throw, and RunStep calls this before its try block, so a new step
// needs its name in the table too.
void BootSequence::Mark(int step) {
    currentStep = step;
    root.stepTimer.Step(kStepNames.at(static_cast<std::size_t>(step - 1)));
}

// Returns false after a failure has already been logged and shown, so the caller just has to leave
// the sequence. Work must be synchronous: a lambda here cannot yield, which is why waiting steps
// pass an empty one to set the mark and yield afterwards. Exceptions not derived from
// std::exception are not caught.
bool BootSequence::RunStep(int step, const std::function<void()>& work) {
    Mark(step);
    try {
        if (work) work();
        return true;
    } catch (const std::exception& error) {
        Fail(engine::Debug::DescribeException(error));
        return false;
    }
}

// Records how and where the sequence ended and returns the text for the log. The name comes from
// currentStep, while the number comes from the root's timer, so the text follows the timer's own
// count.
std::string BootSequence::End(Outcome how, const std::string& reason) {
    outcome = how;
    stopStep = currentStep;
    stopStepText = "step " + std::to_string(root.stepTimer.get_StepNumber()) + " '" +
                   kStepNames.at(static_cast<std::size_t>(currentStep - 1)) + "'";
    stopReason = reason;
    return stopStepText + ": " + reason;
}

// Can be called directly as well as through RunStep, as step 10 does for missing tables. It does
// not end the coroutine; the caller must co_return after it.
void BootSequence::Fail(const std::string& reason) {
    engine::Debug::LogError("Boot failed at " + End(Outcome::Failed, reason));
    LoadingSpinnerManager::get_Instance().HideAll();
    AppRoot::ShowQuitAlert();
}

// Does not use End, because the level load runs beside the later steps and currentStep may have
// moved on by the time it fails. The number comes from levelTimer, the copy made in
// LoadFirstLevel; without one, it is the root timer's number plus one, so 25 gives 26. It may
// replace an outcome that is already Finished.
void BootSequence::FailLevelLoad(const std::string& reason) {
    outcome = Outcome::Failed;
    stopStep = currentStep;
    const int number = levelTimer != nullptr ? levelTimer->get_StepNumber() : root.stepTimer.get_StepNumber() + 1;
    stopStepText = "step " + std::to_string(number) + " '" + kLevelLoadedStep + "'";
    stopReason = reason;
    engine::Debug::LogError("Boot failed at " + stopStepText + ": " + reason);
    LoadingSpinnerManager::get_Instance().HideAll();
    AppRoot::ShowQuitAlert();
}

// Unlike Fail, this logs an ordinary message, leaves the spinner alone and shows no quit alert;
// the caller has raised its own alert.
void BootSequence::Stop(const std::string& reason) { engine::Debug::Log("Boot stopped at " + End(Outcome::Stopped, reason)); }

engine::IEnumerator BootSequence::Run() {
    // 1-3
    if (!RunStep(1, [] { RegisterActionListeners(); })) co_return;
    if (!RunStep(2, [] { ApplyDeviceQuality(); })) co_return;
    if (!RunStep(3, [this] {
            root.SetMode(AppRoot::kModeLoaderNotReady);
            (void)AssetCacheList::CleanUnlistedVersions();
        }))
        co_return;

    // 4: the language file
    if (!RunStep(4, [] {})) co_return;
    // Yielded outside RunStep, so the sequence resumes when the routine is done, and RunStep's
    // catch does not cover errors thrown in it.
    co_yield root.StartCoroutine(root.LanguageFileRoutine());

    // 5: the content loader
    if (!RunStep(5, [this] {
            // The handler just logs. The sequence moves on by polling get_IsInitialized below, so
            // it does not matter whether the loader becomes ready inside Initialize or some frames
            // later.
            loaderHandler = ContentLoader::add_Initialized([] { engine::Debug::Log("Content loader ready"); });
            ContentLoader::Initialize();
        }))
        co_return;
    while (!ContentLoader::get_IsInitialized()) co_yield nullptr;
    ContentLoader::remove_Initialized(loaderHandler);
    // Zeroed so that the destructor does not remove the same handler again.
    loaderHandler = 0;

    // 6: start-up requirements and the disk check
    bool checkDisk = false;
    // The lambda finishes before RunStep returns, so the reference to the local checkDisk is not
    // kept across a yield.
    if (!RunStep(6, [this, &checkDisk] { checkDisk = LoadRequirements(); })) co_return;
    if (checkDisk) {
        while (!*requirementsLoaded) co_yield nullptr;
        // The file the load left may have switched the check off.
        if (StartupRequirements::GetFlag(StartupRequirementsFile::get_Instance()) && !HasFreeDisk()) {
            // The alert comes before the endless wait, which keeps the coroutine alive but never
            // lets it reach step 7. Returning instead would end the coroutine, and code waiting
            // for it would carry on.
            AppRoot::ShowLowDiskSpaceAlert();
            Stop("free disk space below the requirement");
            for (;;) co_yield nullptr;
        }
    }

    // 7: the remote content check (it may stop the sequence for ever)
    if (!RunStep(7, [] {})) co_return;
    co_yield root.StartCoroutine(root.RemoteContentCheckRoutine());

    // 8: pending content downloads
    bool downloads = false;
    // Whether downloads are pending is asked once and kept, so the wait and the progress stop
    // below run just for downloads this step started.
    if (!RunStep(8, [this, &downloads] {
            root.SetMode(AppRoot::kModeDownloadsPending);
            downloads = ContentLoader::HasPendingDownloads();
            if (downloads) ContentLoader::StartPendingDownloads();
        }))
        co_return;
    if (downloads) {
        while (ContentLoader::HasPendingDownloads()) co_yield nullptr;
        if (const std::shared_ptr<DownloadProgress> progress = ContentLoader::get_PendingProgress()) progress->Stop();
    }

    // 9: the UI framework
    if (!RunStep(9, [this] { root.SetMode(AppRoot::kModeContentReady); })) co_return;
    co_yield root.StartCoroutine(VromiSettings::LoadFromContent());

    // 10: the game data
    if (!RunStep(10, [] {})) co_return;
    co_yield root.StartCoroutine(GameDatabase::get_Instance().LoadAsync());
    // Logged before the check for missing tables, so the counts are in the log even when the boot
    // fails there.
    LogGameData(GameDatabase::get_Instance());
    // Without its required tables the game cannot run: the boot fails here, not later in the menu.
    if (const std::vector<std::string>& missing = GameDatabase::get_Instance().get_MissingTables(); !missing.empty()) {
        std::string names;
        for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
        // This code is outside RunStep, so the failure is reported by hand; currentStep is still
        // 10 and names the right step. Two missing tables A and B give "the game cannot run
        // without A, B".
        Fail("the game cannot run without " + names);
        co_return;
    }

    // 11-32 run in this one resumption
    MissionSession* session = root.get_MissionSession();
    // The && chain fixes the order and stops at the first step that returns false; later steps are
    // then neither marked nor run. A null session is not touched before step 12, where Require
    // reports it. A step that has to wait for a frame cannot be added here without splitting the
    // chain.
    const bool ran =
        RunStep(11, [this] { CreateProfile(); }) &&
        RunStep(12, [session] { Require(session, "mission session").Init(); }) &&
        // The session's initialisation chose the current location and mission.
        RunStep(13, [session] { (void)Require(session, "mission session"); }) && RunStep(14, [] {}) &&
        RunStep(15, [] { ContentLoader::CleanCache(); }) &&
        RunStep(16, [session] {
            // Needs the profile from step 11 and the session initialised in step 12.
            MissionSession& started = Require(session, "mission session");
            started.SyncProfileLocations();
            started.RestoreLastLevel();
        }) &&
        RunStep(17, [] {
            // Device services are optional: without the component the step does nothing and the
            // boot goes on, here and in step 23.
            if (DeviceInfo* info = DeviceInfo::get_Instance()) info->SignInGameCenter();
        }) &&
        RunStep(18, [this] {
            // The profile must exist by now, and the switch must be set before step 20 starts the
            // menu music.
            SetMusicSwitch(Require(root.get_Profile(), "player profile"));
            SetUpStartupObjects();
        }) && RunStep(19, [this] { SetUpWeapons(); }) &&
        RunStep(20, [this] { ClearNotifications(); }) && RunStep(21, [this] { FindViewCamera(); }) &&
        // The profile names no start-up refresh beyond its load at step 11: the mark only times it.
        RunStep(22, [] {}) && RunStep(23, [] {
            if (DeviceInfo* info = DeviceInfo::get_Instance()) info->InitOfferWall();
        }) && RunStep(24, [this] { Require(root.get_Profile(), "player profile").ReportEquippedWeapons(); }) &&
        RunStep(25, [this] { StartFirstRun(); }) && RunStep(26, [this] { LoadFirstLevel(); }) && RunStep(27, [this] { StartStore(); }) &&
        RunStep(28, [] {}) && RunStep(29, [this] {
            engine::Time::set_maximumDeltaTime(kMaximumDeltaTime);
            StartMenuLayout();
        }) &&
        RunStep(30, [] { AppRoot::CreateStartupSingletons(); }) && RunStep(31, [] { PreloadSoundThemes(); }) && RunStep(32, [] {});
    // FailLevelLoad may have set Failed since step 26 began the level load. Without the second
    // test, that failure would be overwritten with Finished.
    if (ran && outcome == Outcome::Running) outcome = Outcome::Finished;
}

// ---------------------------------------------------------------------------
// steps

void BootSequence::RegisterActionListeners() {
    // Router handlers stay for the process: registered once, each asking for the object of the moment.
    static bool registered = false;
    if (registered) return;
    // Set before the registrations, so a later boot in the same process adds no second set of
    // handlers.
    registered = true;
    // The tiered goals' listener also reports the achievements: both count the same goals in one
    // progress store, so a second listener for them would count each action twice.
    TieredGoals::RegisterWithRouter();
    PlayerActionRouter::get_Instance().AddHandler({3, 2, 7}, [](const IPlayerAction& action, const std::any&) {
        // Looked up at each action because the handler outlives any one layout. Actions that
        // arrive while there is no layout, as before step 29 adds one, are dropped here.
        if (MenuLayoutManager* layout = MenuLayoutManager::get_Instance()) layout->OnPlayerAction(action.GetKind());
    });
}

// Reuses a manager that already exists and otherwise adds one to the root's own object, so running
// it again does not add a second while the first is still found.
void BootSequence::StartMenuLayout() {
    MenuLayoutManager* layout = MenuLayoutManager::get_Instance();
    if (layout == nullptr) layout = root.get_gameObject()->AddComponent<MenuLayoutManager>();
    Require(layout, "menu layout manager").StartRefreshLoop();
}

bool BootSequence::LoadRequirements() {
    *requirementsLoaded = false;
    StartupRequirementsFile& holder = Require(StartupRequirementsFile::EnsureInstance(), "start-up requirements file");
    // The cached or shipped file at once, then the content server's check, which
    // may bring a newer file: the disk check waits for it only when the local
    // file asks for the check. The callback comes whatever the outcome.
    holder.LoadLocal();
    // The flag was cleared before this call, so a callback that runs at once still counts. The
    // callback holds its own copy of requirementsLoaded and does not touch the sequence. When the
    // local file asks for no disk check, nothing waits for it.
    holder.Load([loaded = requirementsLoaded](bool) { *loaded = true; });
    return StartupRequirements::GetFlag(&holder);
}

// The limit is inclusive: with a minimum of 200, a free value of 200 passes and 199 does not. Both
// values are widened to signed 64 bits first, so differing integer types cannot upset the
// comparison.
bool BootSequence::HasFreeDisk() const {
    const auto freeMb = static_cast<std::int64_t>(NativeUtilities::GetFreeDiskSpace());
    const auto minimum =
        static_cast<std::int64_t>(StartupRequirements::GetMinFreeDiskMb(StartupRequirementsFile::get_Instance()));
    return freeMb >= minimum;
}

void BootSequence::CreateProfile() {
    root.CreateProfile();
    (void)Require(root.get_Profile(), "player profile");
}

// Empty entries in the root's object list are skipped, but a missing prefab or a copy of the wrong
// type fails step 18.
void BootSequence::SetUpStartupObjects() {
    for (const engine::Ref<engine::GameObject>& object : root.startupObjects)
        if (object != nullptr) object->SetActive(true);
    auto* prefab = engine::Resources::Load<engine::GameObject>(kRootPrefabPath);
    // The temporary string lives until the end of this statement, and Require copies the text into
    // its exception, so passing c_str() is valid.
    Require(prefab, (std::string("root prefab '") + kRootPrefabPath + "'").c_str());
    auto* copy = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
    Require(copy, "copy of the root prefab");
    copy->set_name(kRootPrefabCopyName);
    // The false keeps the prefab's local position, rotation and scale relative to the root,
    // instead of preserving its place in the world.
    copy->get_transform()->SetParent(root.get_transform(), false);
}

// Runs after CreateProfile, as the weapon data is filled from the profile. SetData receives the
// address of the profile's timers, not a copy, so replacing the profile means setting that address
// again.
void BootSequence::SetUpWeapons() {
    WeaponContentTracker::Init();
    engine::GameObject* object = root.get_gameObject();
    Require(root.get_WeaponBuilder(), "weapon builder");
    // An existing component is reused, so the root does not end up with two sets of weapon data.
    WeaponData* data = object->GetComponent<WeaponData>();
    if (data == nullptr) data = object->AddComponent<WeaponData>();
    root.weaponData = data;
    data->Fill(Require(root.get_Profile(), "player profile"));
    // the countdowns are the profile's, saved with it
    data->SetData(&root.get_Profile()->get_WeaponTimers());
}

// Besides clearing notifications, installs the callbacks through which lower services reach the
// weapon data and the popup stack. They capture nothing of the sequence and look up their objects
// when called, so they keep working after it is gone.
void BootSequence::ClearNotifications() {
    LocalNotificationScheduler::ClearAll();
    PersistentPrefabHolder::set_IsReady(true);
    // The weapon notifications read the running countdowns of the root's weapon data.
    LocalNotificationScheduler::set_WeaponTimerSource([] {
        std::vector<LocalNotificationScheduler::WeaponTimerEntry> entries;
        const WeaponData* data = WeaponData::FindRootData();
        // Without root weapon data the loop body never runs and the scheduler gets an empty list.
        for (int index = 0; data != nullptr && index < data->get_RunningCount(); ++index) {
            const WeaponData::Timer* timer = data->GetRunning(index);
            const WeaponDataRecord* item = timer != nullptr ? timer->get_Item() : nullptr;
            // A timer without an item is still listed, with a null object, so the list has one
            // entry for each running index.
            entries.push_back({timer, item != nullptr ? item->get_Object() : nullptr});
        }
        return entries;
    });
    // Purchases ask for confirmation, and the store tells of its absence, through the popup stack.
    PurchaseManager::set_ConfirmPresenter([](const std::string& text, std::function<void(bool)> onClosed) {
        PopupStack::get_Instance().Push(text, PopupKind::ConfirmFirst,
                                        [onClosed](engine::GameObject*, const std::any&, PopupResult result) {
                                            if (onClosed) onClosed(result == PopupResult::Cancelled);
                                        });
        // Returned as soon as the popup is pushed; the player's answer comes later through
        // onClosed.
        return true;
    });
    StoreController::set_PopupPresenter(
        [](const std::string& title) { PopupStack::get_Instance().Push(title, PopupKind::Single); });
    ContentPlacementManager::set_PopupPresenter(
        [](const std::string& title) { PopupStack::get_Instance().Push(title, PopupKind::Single); });
    AppRoot::PlayMenuMusic();
}

// A scene without a view camera object fails step 21. The camera is stored in the root before the
// pause handlers are registered.
void BootSequence::FindViewCamera() {
    ViewCamera& view = Require(engine::Object::FindObjectOfType<ViewCamera>(), "view camera object");
    root.set_ViewCamera(view.get_gameObject()->GetComponent<engine::Camera>());
    root.RegisterPauseHandlers();
}

// Does nothing when the view is missing or disabled, or when the profile already contains the
// first-run id; none of these is a failure.
void BootSequence::StartFirstRun() {
    FirstRunView* view = root.get_gameObject()->GetComponentInChildren<FirstRunView>();
    if (view == nullptr || !view->get_enabled()) return;
    const PlayerProfile& profile = Require(root.get_Profile(), "player profile");
    const GameDatabase& database = Require(GameDatabase::FindInstance(), "game database");
    const GlobalSettings* settings = database.get_GlobalSettings();
    if (profile.ContainsId(settings != nullptr ? settings->get_FirstRunId() : std::string())) return;
    engine::GameObject* object = engine::GameObject::Create(kFirstRunObjectName);
    // The next step starts loading a level, and an ordinary object would be destroyed with the old
    // scene.
    engine::Object::DontDestroyOnLoad(object);
    (void)object->AddComponent<ViewObjectController>()->StartFlow(view);
}

void BootSequence::LoadFirstLevel() {
    // A copy, taken before the load starts: steps 27 to 32 go on advancing the root's timer, while
    // this one keeps the count as it stood at step 26.
    levelTimer = std::make_unique<StepTimer>(root.stepTimer);
    MissionSession& session = Require(root.get_MissionSession(), "mission session");
    AppRoot* owner = &root;
    // The load may finish after the sequence has moved on, so the callback captures the root and
    // not this object.
    session.LoadLevel(nullptr, [owner] { owner->OnBootLevelLoaded(); });
}

void BootSequence::StartStore() {
    // The store is the one service here with a start-up routine; no web service
    // singleton of this build has one to start after it.
    if (StoreController* store = StoreController::get_Instance()) store->StartInit();
}

}  // namespace game
