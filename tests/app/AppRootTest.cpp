/*
 * Exercises the application root against the live singletons: its Awake work, the boot up to
 * content-ready, the per-frame work, alerts, pausing, music, debug options and reloads. A test
 * either takes a root straight from CreateRoot, where only Awake has run, or from BootedRoot,
 * which steps frames until the content is ready, stops the boot and forces a mode. Results are
 * read from the root's getters, from the singletons it drives and from the captured log. Much of
 * that state is static and outlives a test, so the fixture resets it in TearDown, and the looped
 * cases destroy their root before making the next one.
 */
#include "app/AppRoot.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "actors/ActorPathPlanner.h"
#include "actors/AnimalActor.h"
#include "app/EventScheduler.h"
#include "app/PauseRequest.h"
#include "app/ScheduledContent.h"
#include "app/ScheduledEventManager.h"
#include "common/ManualTrustedClock.h"
#include "app/TimeScaleController.h"
#include "common/DataAssetDocuments.h"
#include "common/DeviceLocaleScope.h"
#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "content/BuildStamp.h"
#include "common/ReleaseRecordingEntry.h"
#include "common/TempAssets.h"
#include "content/AssetCacheList.h"
#include "content/ContentCatalog.h"
#include "content/ContentCatalogLoader.h"
#include "content/ContentEntry.h"
#include "content/ContentKind.h"
#include "content/ContentLoader.h"
#include "content/ContentStore.h"
#include "core/FrameRateMonitor.h"
#include "debug/DebugOption.h"
#include "engine/Time.h"
#include "debug/DebugOptionBool.h"
#include "debug/GameSettings.h"
#include "debug/ServiceSettings.h"
#include "engine/Application.h"
#include "engine/AudioListener.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/PlayerPrefs.h"
#include "engine/Texture2D.h"
#include "gamedata/ExperimentManager.h"
#include "gamedata/GameDatabase.h"
#include "missions/CompletionWindowFile.h"
#include "missions/EventDataFile.h"
#include "missions/GameState.h"
#include "missions/MissionStateHolder.h"
#include "missions/MissionSession.h"
#include "profile/PlayerProfile.h"
#include "presentation/ImpactEffects.h"
#include "presentation/MusicManager.h"
#include "presentation/SoundEventQueue.h"
#include "services/DeviceInfo.h"
#include "services/GameClock.h"
#include "services/LoadingSpinnerManager.h"
#include "services/ReachabilityRelay.h"
#include "services/NativeUtilities.h"
#include "services/PersistentCoroutineHost.h"
#include "services/CultureInfo.h"
#include "services/TextLocale.h"
#include "services/UiStateQuery.h"
#include "services/ContentPlacementManager.h"
#include "screens/PopupStack.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiStateKinds.h"
#include "vromi/VromiStateMachine.h"
#include "storage/ConfigKeys.h"
#include "storage/FileLocations.h"
#include "storage/StartupRequirementsFile.h"

namespace {

using game::AppRoot;

// The configuration the fixture writes for its tests. The update address is the one the
// open-address alert opens, and a configuration without these entries makes Awake clear the
// content store.
constexpr const char* kConfig =
    R"(<Configuration><Entry name="Save.FileKey">00112233445566778899AABBCCDDEEFF</Entry>)"
    R"(<Entry name="App.UpdateUrl">https://example.com/update</Entry></Configuration>)";

constexpr const char* kRootPrefab =
    R"({"objects": [{"id": 1, "name": "Prefab", "children": [{"id": 2, "name": "View",)"
    R"( "components": [{"id": 3, "type": "engine.Camera"}, {"id": 4, "type": "ViewCamera"}]}]}]})";

// Fixture holding a running engine, a temporary asset folder and the captured log. Helpers come in
// two depths: CreateRoot for the state right after Awake, BootedRoot for the work that needs
// loaded content.
class AppRootTest : public EngineFixture {
protected:
    // The configuration has to be written before any root exists, because Awake already builds the
    // configuration table from it.
    void SetUp() override {
        EngineFixture::SetUp();
        assets = std::make_unique<TempAssets>();
        assets->WriteResource("Config/Save", kConfig);
        // What the boot sequence requires of the assets (it goes no further than the game data here).
        assets->Write("Resources/AppRootPrefab.prefab.json", kRootPrefab);
        // The assets' data folder resets the application, which the engine had set playing.
        engine::Application::SetPlaying(true);
    }

    // The engine goes down first, while the assets and static holders its objects may still use
    // are in place. The resets after it keep one test's content store, configuration, loader,
    // database and spinners from answering in the next.
    void TearDown() override {
        EngineFixture::TearDown();
        assets.reset();
        game::ContentStore::Shutdown();
        game::ConfigKeys::Reset();
        game::ContentLoader::Reset();
        game::GameDatabase::ResetInstance();
        game::LoadingSpinnerManager::ClearInstance();
        // The switch is static and tests here turn it off, so it is put back on for whichever test
        // runs next.
        game::ExperimentManager::set_ExperimentSwitch(true);
    }

    // A root object with the siblings the root asserts (as chosen), then the root.
    AppRoot* CreateRoot(bool withScheduler = true, bool withImpactEffects = true) {
        engine::GameObject* object = engine::GameObject::Create("Root");
        // The siblings go on before the root: AddComponent runs Awake at once, and Awake looks for
        // them. Added afterwards they would be logged as missing.
        if (withScheduler) object->AddComponent<game::EventScheduler>();
        if (withImpactEffects) object->AddComponent<game::ImpactEffects>();
        return object->AddComponent<AppRoot>();
    }

    // The root once its boot has run to content-ready, then in `mode`; the rest
    // of the boot does not run (these tests drive the root's own work).
    // A profile read from a save, current while it lives.
    struct ReturningPlayer {
        // A fresh profile holds messages back by itself until the tutorial mission is done.
        // Clearing the mark leaves the UI state as the one thing that decides.
        ReturningPlayer() {
            profile.set_IsFreshProfile(false);
            game::PlayerProfile::SetInstance(&profile);
        }
        // Runs before the profile member is destroyed, so the static pointer does not dangle. It
        // leaves no current profile rather than the one that was set before.
        ~ReturningPlayer() { game::PlayerProfile::SetInstance(nullptr); }
        game::PlayerProfile profile;
    };

    // Gives a root with its content loaded and its boot halted, forced into the given mode. The
    // mode may also be a boot value lower than the one reached, which is how the tests hold the
    // per-frame work still.
    AppRoot* BootedRoot(int mode) {
        AppRoot* root = CreateRoot();
        // Content-ready is a lower bound here, as the boot may move past it within a frame. Ten
        // frames cap the wait, so a stuck boot ends in the failed expectation below instead of a
        // hang.
        for (int frame = 0; frame < 10 && root->get_Mode() < AppRoot::kModeContentReady; ++frame) Step();
        EXPECT_GE(root->get_Mode(), AppRoot::kModeContentReady);
        // Without this the boot coroutine would go on and change the mode again after the one set
        // below.
        root->StopAllCoroutines();
        root->RegisterPauseHandlers();  // as the start-up's view-camera step would
        root->SetMode(mode);
        return root;
    }

    // A mission whose clock runs, so that the session's update shows.
    static void StartMissionClock(AppRoot& root, float seconds) {
        // The id is more than a label: it is the value the time-up broadcast carries when this
        // clock runs out.
        root.get_MissionSession()->set_IsMissionSetUp(true);
        root.get_MissionSession()->set_CurrentMissionId("m1");
        root.get_MissionSession()->set_TimeLeft(seconds);
    }

    // Held by pointer so that TearDown can drop the folder at a fixed point, after the engine and
    // before the static resets.
    std::unique_ptr<TempAssets> assets;
    // Messages pile up over a test. Looped cases that read the log clear it between rounds,
    // otherwise a message of one round would satisfy or spoil the check of the next.
    LogCapture log;
};

// No frame is stepped, so everything checked here is the work of Awake alone. A piece moved into a
// later boot step would fail this test.
TEST_F(AppRootTest, AwakeCreatesTheManagersAndPreparesTheProcess) {
    AppRoot* root = CreateRoot();
    EXPECT_EQ(AppRoot::get_Instance(), root);
    EXPECT_NE(root->get_MissionSession(), nullptr);
    EXPECT_EQ(root->get_GameState(), &game::GameState::get_Instance());
    EXPECT_NE(root->get_MissionStateHolder(), nullptr);
    ASSERT_NE(root->get_ExperimentManager(), nullptr);
    EXPECT_EQ(game::ExperimentManager::get_Current(), root->get_ExperimentManager());
    // The profile is not part of Awake; CreateProfile makes it later. Code that runs this early
    // has to cope with a null profile.
    EXPECT_EQ(root->get_Profile(), nullptr);
    EXPECT_FALSE(root->get_IsProfileReady());
    // No object with the camera's name exists in this scene, and that is a plain null, not an
    // error.
    EXPECT_EQ(root->get_Camera(), nullptr);
    EXPECT_EQ(root->get_ViewCamera(), nullptr);
    EXPECT_EQ(root->get_Mode(), AppRoot::kModeLoaderNotReady);
    EXPECT_TRUE(root->get_IsBooting());
    EXPECT_EQ(engine::Application::get_targetFrameRate(), 60);
    EXPECT_NE(game::ContentStore::get_Instance(), nullptr);
    EXPECT_TRUE(game::LoadingSpinnerManager::get_Instance().IsCentred(0));
    ASSERT_TRUE(game::FrameRateMonitor::get_Exists());
    // The monitor is made but left switched off, so its existence says nothing about whether it
    // measures.
    EXPECT_FALSE(game::FrameRateMonitor::get_Instance()->get_enabled());
    EXPECT_TRUE(game::DeviceInfo::get_Exists());
    EXPECT_TRUE(game::GameClock::get_Exists());
    EXPECT_TRUE(game::ReachabilityRelay::get_Exists());
    // The count and the step name in the log line below belong together: a boot step added inside
    // Awake changes both.
    EXPECT_EQ(root->get_StepTimer().get_StepCount(), 3);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Boot step 3 'awake: managers'")) << log.Dump();
    EXPECT_TRUE(game::UiStateQuery::GetState().appRootExists);
    // These two checks cover the whole of Awake. With both siblings present it must log neither an
    // assertion nor a warning that names the root.
    EXPECT_FALSE(log.Contains(engine::LogType::Log, "Assertion failed")) << log.Dump();
    EXPECT_FALSE(log.Contains(engine::LogType::Warning, "AppRoot")) << log.Dump();
}

TEST_F(AppRootTest, TheProfileTakesTheGameStatesRecordAndTheMissionStateHoldersRecordMadeOnItsFirstRequest) {
    AppRoot* root = CreateRoot();
    game::MissionStateHolder* holder = root->get_MissionStateHolder();
    ASSERT_NE(holder, nullptr);
    EXPECT_FALSE(holder->get_HasRecord()) << "nothing asked for it yet";
    // Creating the profile binds both records, and asking the holder for its record is what makes
    // it. That is why the holder is empty before this line and filled after it.
    root->CreateProfile();
    ASSERT_TRUE(holder->get_HasRecord());
    game::PlayerProfile* profile = root->get_Profile();
    ASSERT_NE(profile, nullptr);
    // Each is taken once: a later binding answers the record already taken.
    EXPECT_EQ(profile->BindGameStateRecordA(nullptr), &root->get_GameState()->get_Table());
    EXPECT_EQ(profile->BindGameStateRecordB(nullptr), &holder->GetRecord().get_Table());
    game::MissionCompletionTimes* first = &holder->GetRecord();
    // Compared by address: a record built anew on each request would leave the profile bound to a
    // table nobody else updates.
    EXPECT_EQ(&holder->GetRecord(), first) << "the record is kept";
}

// A missing sibling is logged and not thrown, so Awake still has to make the session and the
// experiment manager in each of the three cases.
TEST_F(AppRootTest, AwakeReportsAMissingSiblingAndGoesOn) {
    struct Case {
        const char* name;
        bool scheduler;
        bool impactEffects;
    };
    const Case cases[] = {{"no scheduler", false, true}, {"no impact effects", true, false}, {"neither", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        AppRoot* root = CreateRoot(c.scheduler, c.impactEffects);
        // Comparing with the negated flag checks both directions: the message appears when the
        // sibling is missing and stays away when it is there. It is an ordinary log message, not a
        // warning.
        EXPECT_EQ(log.Contains(engine::LogType::Log, AppRoot::kEventSchedulerMissing), !c.scheduler) << log.Dump();
        EXPECT_EQ(log.Contains(engine::LogType::Log, AppRoot::kImpactEffectsMissing), !c.impactEffects);
        EXPECT_NE(root->get_MissionSession(), nullptr);
        EXPECT_NE(root->get_ExperimentManager(), nullptr);
        // The root goes before the next round, so that each round's Awake finds no earlier root
        // and no earlier siblings.
        engine::Object::DestroyImmediate(root->get_gameObject());
    }
}

TEST_F(AppRootTest, TheCameraIsThatOfTheNamedObject) {
    engine::GameObject* cameraObject = engine::GameObject::Create(AppRoot::kCameraObjectName);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    AppRoot* root = CreateRoot();
    EXPECT_EQ(root->get_Camera(), camera);
    engine::Object::DestroyImmediate(cameraObject);
    // Once its object is destroyed the camera reads as null, so callers that test the pointer do
    // not reach a dead component.
    EXPECT_EQ(root->get_Camera(), nullptr);
}

// Two rounds on the same steps. With the key there is no warning and the cached file survives;
// without it the warning names the key and the file is gone. In both rounds the store ends up
// ready.
TEST_F(AppRootTest, AContentStoreWithoutItsCheckKeyIsClearedAndInitialisedAgain) {
    for (const bool withKey : {true, false}) {
        SCOPED_TRACE(withKey ? "with the key" : "without the key");
        // Store and configuration are static, so the previous round's must go before the new
        // configuration text can take effect.
        game::ContentStore::Shutdown();
        game::ConfigKeys::Reset();
        assets->WriteResource("Config/Save", withKey ? kConfig : "<Configuration/>");
        // The same resource name now has other content, so what was loaded under it has to be
        // dropped, or the second round would read the first round's text.
        TempAssets::ForgetLoaded();
        // The same version as stored: only a forced clear wipes the data folder.
        engine::PlayerPrefs::SetString(game::ContentStore::get_VersionKey(), game::ConfigKeys::get_AppVersion());
        const std::filesystem::path cached = std::filesystem::path(game::FileLocations::get_DataFolder()) / "cached.txt";
        std::filesystem::create_directories(cached.parent_path());
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete on disk before the root is made. Its folder must exist first, since opening a
        // stream creates none.
        std::ofstream(cached) << "cached";
        AppRoot* root = CreateRoot();
        EXPECT_EQ(log.Contains(engine::LogType::Warning, AppRoot::kContentCheckKey), !withKey) << log.Dump();
        ASSERT_NE(game::ContentStore::get_Instance(), nullptr);
        EXPECT_TRUE(game::ContentStore::get_Instance()->get_IsReady());
        // The file stands for the whole data folder: if it is gone, the folder was wiped.
        EXPECT_EQ(std::filesystem::exists(cached), withKey);
        engine::Object::DestroyImmediate(root->get_gameObject());
        log.Clear();
    }
}

TEST_F(AppRootTest, AwakeBuildsTheConfigurationTableFromTheStoreItInitialised) {
    // A table read from an earlier store (gone since) must not answer for the new one.
    game::ContentStore::InitializeWith({{"Earlier", R"(<Configuration><Entry name="Save.FileKey">0</Entry>)"
                                                    R"(<Entry name="App.UpdateUrl">old</Entry>)"
                                                    R"(<Entry name="Only.Earlier">x</Entry></Configuration>)"}});
    // Reading a value here also fills the static table from the earlier store. Without this read
    // there would be no stale table for Awake to replace.
    ASSERT_EQ(game::ConfigKeys::get_UpdateUrl(), "old");
    // The store goes but the configuration table is not reset, so the new values below can come
    // from nowhere but Awake's rebuild.
    game::ContentStore::Shutdown();
    AppRoot* root = CreateRoot();
    ASSERT_NE(game::ContentStore::get_Instance(), nullptr);
    EXPECT_EQ(game::ConfigKeys::get_UpdateUrl(), "https://example.com/update");
    // Shows that the table is replaced and not merged: a merge would give the new address as well,
    // but would keep this entry.
    EXPECT_EQ(game::ConfigKeys::GetValue("Only.Earlier"), std::nullopt);
    engine::Object::DestroyImmediate(root->get_gameObject());
}

TEST_F(AppRootTest, TheStartStepFollowsTheContentLoaderToContentReady) {
    AppRoot* root = CreateRoot();
    // The boot is not stopped in this test and could run on, so the loop leaves on exactly the
    // content-ready mode instead of a lower bound.
    for (int frame = 0; frame < 10 && root->get_Mode() != AppRoot::kModeContentReady; ++frame) Step();
    EXPECT_EQ(root->get_Mode(), AppRoot::kModeContentReady);
    EXPECT_TRUE(root->get_IsBooting());
    // The mode follows the loader, so reaching content-ready implies that the loader has been
    // initialised.
    EXPECT_TRUE(game::ContentLoader::get_IsInitialized());
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Application mode 0")) << log.Dump();
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Application mode 2")) << log.Dump();
}

TEST_F(AppRootTest, ModesAreTheBootValuesMenuAndMission) {
    AppRoot* root = CreateRoot();
    struct Case {
        int mode;
        bool accepted;
        bool booting;
    };
    // Valid modes are 0 to 2 for the boot, then 4 and 5. The 3 between them is refused like the
    // values just outside the range, -1 and 6, so a plain range check would not do.
    const Case cases[] = {{0, true, true},  {1, true, true},   {2, true, true},  {3, false, false},
                          {4, true, false}, {5, true, false},  {-1, false, false}, {6, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Each round starts from the same known mode, which lets the refused cases show that a
        // throwing SetMode leaves the mode as it was.
        root->SetMode(AppRoot::kModeContentReady);
        if (!c.accepted) {
            EXPECT_THROW(root->SetMode(c.mode), engine::InvalidOperationException);
            EXPECT_EQ(root->get_Mode(), AppRoot::kModeContentReady);
            continue;
        }
        root->SetMode(c.mode);
        EXPECT_EQ(root->get_Mode(), c.mode);
        EXPECT_EQ(root->get_IsBooting(), c.booting);
    }
}

// The session clock and the game state are both checked, as each is ticked from the root's
// per-frame work. The boot modes 0, 1 and 2 must hold back both.
TEST_F(AppRootTest, NothingRunsPerFrameWhileBooting) {
    for (int mode : {0, 1, 2, 4, 5}) {
        SCOPED_TRACE(mode);
        AppRoot* root = BootedRoot(mode);
        StartMissionClock(*root, 10.0f);
        const std::int64_t charged = root->get_GameState()->get_ChargedSeconds();
        // Charged time is counted in whole seconds, so the step has to be longer than one second
        // for the growth to show. In a running mode the clock falls from 10 to about 7.5.
        StepSeconds(2.5f);
        // The session's update runs in both 4 and 5, so a mission clock that is set goes on
        // falling in either.
        const bool running = mode >= 4;
        EXPECT_EQ(root->get_MissionSession()->get_TimeLeft() < 10.0f, running);
        EXPECT_EQ(root->get_GameState()->get_ChargedSeconds() > charged, running);
        engine::Object::DestroyImmediate(root->get_gameObject());
    }
}

TEST_F(AppRootTest, TheMissionClockRunsOutOnceAndBroadcastsTimeUp) {
    AppRoot* root = BootedRoot(AppRoot::kModeMission);
    auto listener = std::make_shared<game::GameEventListener>();
    std::vector<std::string> timeUps;
    // The source arrives as std::any and has to hold a std::string; any other type would make the
    // cast throw.
    listener->missionTimeUp = [&](const std::any& source) { timeUps.push_back(std::any_cast<std::string>(source)); };
    ASSERT_TRUE(game::EventScheduler::Register(listener));
    StartMissionClock(*root, 0.5f);
    // Twice the time that is left: the clock must stop at exactly 0, not at -0.5.
    StepSeconds(1.0f);
    EXPECT_TRUE(root->get_MissionSession()->get_IsTimeUp());
    EXPECT_EQ(root->get_MissionSession()->get_TimeLeft(), 0.0f);
    // Comparing the whole list checks the mission id and the number of broadcasts together. A
    // clock that reported again on later frames at zero would add entries.
    EXPECT_EQ(timeUps, std::vector<std::string>{"m1"});
}

TEST_F(AppRootTest, AnAlertRaisedDuringTheMissionFlowWaitsForItsEnd) {
    AppRoot* root = BootedRoot(AppRoot::kModeMission);
    StartMissionClock(*root, 100.0f);
    // An active flow is what turns the request below into a waiting one; with the flow idle the
    // alert comes up directly.
    root->SetMissionFlowActive(true);
    AppRoot::ShowOpenUrlAlert();
    EXPECT_TRUE(root->get_IsOpenUrlAlertPending());
    StepSeconds(1.0f);
    // The flow is active: the root updates normally and the alert waits.
    const float timeLeft = root->get_MissionSession()->get_TimeLeft();
    // A waiting alert alone does not stop the session. It does so when the flow is idle, on the
    // frame that raises it.
    EXPECT_LT(timeLeft, 100.0f);
    EXPECT_TRUE(root->get_IsOpenUrlAlertPending());
    EXPECT_TRUE(engine::Application::get_openedURLs().empty());

    root->SetMissionFlowActive(false);
    Step();
    // Raised on the first idle frame, which it takes whole.
    EXPECT_EQ(root->get_MissionSession()->get_TimeLeft(), timeLeft);
    // The cleared flag means that the alert is now on screen, not that it was dropped. Together
    // with the unchanged clock it shows that raising and updating never share a frame.
    EXPECT_FALSE(root->get_IsOpenUrlAlertPending());
    Step();
    // The alert does not freeze the game while it stays up: from the next frame on the clock runs
    // again.
    EXPECT_LT(root->get_MissionSession()->get_TimeLeft(), timeLeft);

    // Its button opens the address, and the alert is back on the next frame.
    game::NativeUtilities::OnPopUpAlertClosed(0);
    // The address comes from the configuration the fixture wrote. Closing with button 0 also sets
    // the waiting flag again, so the player meets the alert until the application is left.
    EXPECT_EQ(engine::Application::get_openedURLs(), std::vector<std::string>{"https://example.com/update"});
    EXPECT_TRUE(root->get_IsOpenUrlAlertPending());
    const float beforeAgain = root->get_MissionSession()->get_TimeLeft();
    Step();
    // The second raising costs a frame just like the first, so the clock stands still once more.
    EXPECT_EQ(root->get_MissionSession()->get_TimeLeft(), beforeAgain);
    EXPECT_FALSE(root->get_IsOpenUrlAlertPending());
}

TEST_F(AppRootTest, AnAlertDueDuringTheBootWaitsForItsEnd) {
    AppRoot* root = CreateRoot();
    // The flow is active just long enough for the request to be stored as waiting. Once it is idle
    // again, the boot mode is the one thing left that holds the alert back.
    root->SetMissionFlowActive(true);
    AppRoot::ShowQuitAlert();
    root->SetMissionFlowActive(false);
    EXPECT_TRUE(root->get_IsQuitAlertPending());
    Step();
    root->StopAllCoroutines();  // the boot stays where it is
    // These frames run in a boot mode, where the root does no per-frame work, so nothing takes up
    // the waiting alert.
    Step(2);
    EXPECT_TRUE(root->get_IsQuitAlertPending());
    EXPECT_FALSE(engine::Application::get_quitRequested());
    root->SetMode(AppRoot::kModeMenu);
    // The first frame in the menu raises the alert. Raising asks for no quit yet; that takes the
    // button below.
    Step();
    EXPECT_FALSE(root->get_IsQuitAlertPending());
    EXPECT_FALSE(engine::Application::get_quitRequested());
    game::NativeUtilities::OnPopUpAlertClosed(0);
    EXPECT_TRUE(engine::Application::get_quitRequested());
}

TEST_F(AppRootTest, TheOpenAddressAlertOfTheBootComesBackAfterItsButton) {
    AppRoot* root = CreateRoot();
    root->StopAllCoroutines();  // the boot stays where it is, as behind the remote content check
    ASSERT_TRUE(root->get_IsBooting());
    // With the flow idle the alert is up at once even during the boot, and no waiting flag is
    // involved. That differs from a waiting alert, which the boot modes hold back.
    AppRoot::ShowOpenUrlAlert();
    for (std::size_t press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        game::NativeUtilities::OnPopUpAlertClosed(0);
        // One address is opened per press, so the number of presses is the expected size: 1 after
        // the first, 2 after the second. The second press works only if the frame in between
        // brought the alert back.
        EXPECT_EQ(engine::Application::get_openedURLs().size(), press);
        Step();
    }
    // After the last frame the alert is up again, not waiting, which is why the flag is clear.
    EXPECT_FALSE(root->get_IsOpenUrlAlertPending());
}

TEST_F(AppRootTest, TheQuitAlertCanBeRequestedByMessage) {
    AppRoot* root = BootedRoot(AppRoot::kModeMenu);
    // The handler is reached by its name as text, so renaming it breaks the senders without a
    // compile error.
    root->get_gameObject()->SendMessage("OnQuitAlertRequest");
    EXPECT_FALSE(engine::Application::get_quitRequested());
    game::NativeUtilities::OnPopUpAlertClosed(0);
    EXPECT_TRUE(engine::Application::get_quitRequested());
}

// Three of the four combinations of the two flags matter. Only a waiting alert with an idle flow
// stops the tick; during an active flow the alert cannot come up, so time goes on being charged.
TEST_F(AppRootTest, TheGameStateTicksUnlessAnAlertWaitsWhileTheFlowIsIdle) {
    struct Case {
        const char* name;
        bool alertPending;
        bool flowActive;
        bool ticks;
    };
    const Case cases[] = {{"no alert", false, false, true},
                          {"alert, flow active", true, true, true},
                          {"alert, flow idle", true, false, false}};
    AppRoot* root = BootedRoot(AppRoot::kModeMenu);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first tick gives the game state a moment to count from. Without it there would be no
        // elapsed time for the later tick to charge.
        Step();  // the root's own tick: the clock runs
        // Time passes untouched while the root's per-frame work waits.
        root->SetMode(AppRoot::kModeContentReady);
        // In a boot mode these two seconds go by uncharged, so a tick that does run afterwards has
        // whole seconds to add.
        StepSeconds(2.0f);
        root->SetMode(AppRoot::kModeMenu);
        root->set_IsOpenUrlAlertPending(c.alertPending);
        root->SetMissionFlowActive(c.flowActive);
        const std::int64_t charged = root->get_GameState()->get_ChargedSeconds();
        // Called directly instead of through a frame, because a frame would raise the waiting
        // alert first and clear the flag this case depends on.
        root->TickGameState();
        EXPECT_EQ(root->get_GameState()->get_ChargedSeconds() > charged, c.ticks);
        // Both flags go back, or the first Step of the next round would raise the alert instead of
        // ticking.
        root->set_IsOpenUrlAlertPending(false);
        root->SetMissionFlowActive(false);
    }
}

TEST_F(AppRootTest, TheFrameThatRaisesAnAlertDoesNotTickTheGameState) {
    AppRoot* root = BootedRoot(AppRoot::kModeMenu);
    Step();  // the clock runs
    root->SetMode(AppRoot::kModeContentReady);
    StepSeconds(2.0f);
    root->SetMode(AppRoot::kModeMenu);
    root->set_IsOpenUrlAlertPending(true);
    const std::int64_t charged = root->get_GameState()->get_ChargedSeconds();
    // The frame goes through the root's own update this time, where raising clears the flag. A
    // tick that looked at the flag only after that would wrongly charge the two seconds.
    Step();
    // The alert is up and its flag cleared, yet its frame is the alert's alone.
    EXPECT_FALSE(root->get_IsOpenUrlAlertPending());
    EXPECT_EQ(root->get_GameState()->get_ChargedSeconds(), charged);
    Step();
    // The skipped time is not lost: the next frame charges what has gathered since the last tick.
    EXPECT_GT(root->get_GameState()->get_ChargedSeconds(), charged);
}

TEST_F(AppRootTest, TheExperimentsAreRefreshedOnceForEachChangeOfTheSettingsFlag) {
    (void)BootedRoot(AppRoot::kModeMenu);
    game::GameSettings* settings = game::GameSettings::get_Instance();
    ASSERT_NE(settings, nullptr);
    // Without a variant store a refresh that goes ahead says so, once per refresh.
    constexpr const char* kRefreshed = "Experiments: refresh skipped";
    // The flag's starting value counts as already seen, so a plain start triggers no refresh.
    Step(3);
    EXPECT_FALSE(log.Contains(engine::LogType::Warning, kRefreshed)) << "the flag starts as last seen";
    settings->LoadText("experimentsOff=1");
    // The change to off is noticed, but with the experiments off the refresh ends before its
    // warning, so the log stays silent.
    Step(3);  // refreshed once, which does nothing while switched off
    EXPECT_FALSE(log.Contains(engine::LogType::Warning, kRefreshed));
    settings->LoadText("experimentsOff=0");
    // One frame is enough to notice the change back to on, and this refresh goes ahead and logs.
    Step();
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, kRefreshed)) << log.Dump();
    log.Clear();
    // The flag stays on over these frames. A refresh that followed its value instead of its change
    // would log again here.
    Step(3);
    EXPECT_FALSE(log.Contains(engine::LogType::Warning, kRefreshed));
}

TEST_F(AppRootTest, LoadingProgressFollowsTheMode) {
    AppRoot* root = CreateRoot();
    struct Case {
        int mode;
        float progress;
        std::int64_t bytes;
        float figure;
    };
    // The modes after the boot answer -1 in all three outputs, meaning that there is no progress
    // to show. A progress bar must not treat that as a fraction.
    const Case cases[] = {{0, 0.0f, 0, 0.0f}, {2, 1.0f, 0, 0.0f}, {4, -1.0f, -1, -1.0f}, {5, -1.0f, -1, -1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        root->SetMode(c.mode);
        // The outputs start at 9, a value no mode gives, so one that was left unwritten fails its
        // check.
        float progress = 9.0f, figure = 9.0f;
        std::int64_t bytes = 9;
        root->GetLoadingProgress(progress, bytes, figure);
        EXPECT_FLOAT_EQ(progress, c.progress);
        EXPECT_EQ(bytes, c.bytes);
        EXPECT_FLOAT_EQ(figure, c.figure);
    }
}

TEST_F(AppRootTest, WhileTheLoaderIsNotReadyTheFinishedAssetCacheAddsItsShare) {
    AppRoot* root = CreateRoot();
    root->SetMode(AppRoot::kModeLoaderNotReady);
    // Returns the progress and checks on each call that the other two outputs stay zero: the
    // cache's share goes into the progress alone.
    const auto progressNow = [root] {
        float progress = 9.0f, figure = 9.0f;
        std::int64_t bytes = 9;
        root->GetLoadingProgress(progress, bytes, figure);
        EXPECT_EQ(bytes, 0);
        EXPECT_FLOAT_EQ(figure, 0.0f);
        return progress;
    };
    game::AssetCacheList* cache = game::AssetCacheList::EnsureInstance();
    ASSERT_NE(cache, nullptr);
    EXPECT_FLOAT_EQ(progressNow(), 0.0f) << "the cache exists but has not finished";

    // The restore runs as a coroutine on the persistent host, not on the root, so it does not
    // depend on the root's own coroutines.
    engine::Coroutine restore = game::PersistentCoroutineHost::get_Instance()->StartCoroutine(cache->RestoreBuiltIn(false));
    for (int frame = 0; frame < 20 && restore.IsRunning(); ++frame) Step();
    // Separates a restore that did not finish within 20 frames from a wrong share in the check
    // below.
    ASSERT_TRUE(cache->get_RestoreFinished());
    // The share is fixed and comes in one piece: 0 while the restore is unfinished, 0.3 as soon as
    // it has finished.
    EXPECT_FLOAT_EQ(progressNow(), 0.3f);
}

TEST_F(AppRootTest, TheSoundEventQueueIsMadeOnceAndAgainAfterItWasDestroyed) {
    AppRoot* root = CreateRoot();
    game::SoundEventQueue* first = root->GetHelperComponent();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->get_gameObject()->get_name(), AppRoot::kSoundQueueObjectName);
    EXPECT_EQ(root->GetHelperComponent(), first);
    // The queue lives on an object of its own, which can be destroyed without the root. The root
    // has to notice that its kept pointer is dead and make a new queue.
    engine::Object::DestroyImmediate(first->get_gameObject());
    game::SoundEventQueue* second = root->GetHelperComponent();
    ASSERT_NE(second, nullptr);
    // Checked against itself and not against the first queue, since the new object may be given
    // the address that was freed.
    EXPECT_EQ(root->GetHelperComponent(), second);
}

TEST_F(AppRootTest, TheUiIsFreeOnlyWithoutBlocksAndOutsideTheMissionFlow) {
    AppRoot* root = CreateRoot();
    struct Case {
        int pushes;
        bool flow;
        bool free;
    };
    // Free needs both a count of zero and an idle flow. One push or an active flow alone is enough
    // to block, as the second and third cases show.
    const Case cases[] = {{0, false, true}, {0, true, false}, {1, false, false}, {2, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pushes << " pushes, flow " << c.flow);
        // Blocks are counted, not switched: two pushes need two pops before the count is back at
        // 0.
        for (int i = 0; i < c.pushes; ++i) root->PushUiBlock();
        root->SetMissionFlowActive(c.flow);
        EXPECT_EQ(root->IsUiFree(), c.free);
        EXPECT_EQ(root->IsMissionFlowActive(), c.flow);
        EXPECT_EQ(root->IsMissionFlowIdle(), !c.flow);
        for (int i = 0; i < c.pushes; ++i) root->PopUiBlock();
        EXPECT_EQ(root->get_UiBlockCount(), 0);
    }
    // Matched pushes and pops must stay silent; a release without a hold is what asserts.
    EXPECT_FALSE(log.Contains(engine::LogType::Log, "Assertion failed"));
}

TEST_F(AppRootTest, ANewPlayerIsNotInterruptedInTheFirstRunUntilTheTutorialMissionIsDone) {
    BootedRoot(AppRoot::kModeMenu);
    game::PlayerProfile::SetInstance(nullptr);
    // Without a profile nothing is known about the player, and the answer is the cautious one.
    EXPECT_FALSE(game::ContentPlacementManager::IsMessageAllowedNow()) << "no profile";
    game::PlayerProfile profile;
    game::PlayerProfile::SetInstance(&profile);
    ASSERT_TRUE(profile.get_IsFreshProfile());
    EXPECT_FALSE(game::ContentPlacementManager::IsMessageAllowedNow());
    // The mark that the profile is fresh stays set. The tutorial flag alone lifts the first-run
    // rule.
    profile.SetFlag(game::MissionSession::kTutorialDoneFlag, -1);
    EXPECT_TRUE(game::ContentPlacementManager::IsMessageAllowedNow());

    game::PlayerProfile returning;
    game::PlayerProfile::SetInstance(&returning);
    // This profile never gets the tutorial flag, so not being fresh is enough by itself. The mark
    // is read at the time of the question, which is why it can change after the profile became
    // current.
    returning.set_IsFreshProfile(false);
    EXPECT_TRUE(game::ContentPlacementManager::IsMessageAllowedNow()) << "a profile read from a save";
    // Both profiles are locals, so the static pointer must be cleared before they go out of scope.
    game::PlayerProfile::SetInstance(nullptr);
}

TEST_F(AppRootTest, AnOpenPopupKeepsMessagesAndPlacementsFromInterrupting) {
    BootedRoot(AppRoot::kModeMenu);
    const ReturningPlayer player;
    EXPECT_FALSE(game::UiStateQuery::IsBlockingUiState(&game::ContentPlacementManager::get_ExcludedScreenNames()));
    // The starting point has to be allowed, otherwise the refusal further down could have another
    // cause than the popup.
    EXPECT_TRUE(game::ContentPlacementManager::IsMessageAllowedNow());
    game::PopupStack::get_Instance().Push("Not now", game::PopupKind::Single);
    EXPECT_TRUE(game::UiStateQuery::GetState().popupShowing);
    EXPECT_TRUE(game::UiStateQuery::IsBlockingUiState(&game::ContentPlacementManager::get_ExcludedScreenNames()));
    EXPECT_FALSE(game::ContentPlacementManager::IsMessageAllowedNow());
    // Popping is enough to allow messages again at once; no frame has to pass.
    game::PopupStack::get_Instance().Pop(game::PopupResult::Confirmed);
    EXPECT_TRUE(game::ContentPlacementManager::IsMessageAllowedNow());
    game::PopupStack::ClearInstance();
}

TEST_F(AppRootTest, TheOverlayAndScreenStateHoldersKeepMessagesFromInterrupting) {
    AppRoot* root = BootedRoot(AppRoot::kModeMenu);
    const ReturningPlayer player;
    // A machine on its own object showing one prefab state, whose content is named `contentName`.
    const auto machineShowing = [](const std::string& name, const std::string& contentName) {
        engine::GameObject* object = engine::GameObject::Create(name);
        engine::GameObject* stateObject = engine::GameObject::Create(name + "State");
        // The state sits on a child of the machine's object and is chosen by its name, so
        // initialState below has to repeat stateName exactly.
        stateObject->get_transform()->SetParent(object->get_transform(), false);
        auto* state = stateObject->AddComponent<game::VromiStatePrefab>();
        state->stateName = name + "State";
        // The object given as prefab is built in the scene; its name is what the shown content is
        // recognised by.
        state->prefab = engine::GameObject::Create(contentName);
        auto* machine = object->AddComponent<game::VromiStateMachine>();
        machine->initialState = name + "State";
        return machine;
    };
    const std::vector<std::string>& excluded = game::ContentPlacementManager::get_ExcludedScreenNames();
    ASSERT_FALSE(excluded.empty());

    game::VromiStateMachine* overlays = machineShowing("Overlays", "Notice");
    root->overlayStates = overlays;
    // The machine needs frames to enter its first state and make the content. The limit of five
    // keeps a machine that never does so from hanging the test.
    for (int frame = 0; frame < 5 && overlays->HasNoMatchingContent(); ++frame) Step();
    ASSERT_FALSE(overlays->HasNoMatchingContent());
    // For the overlay machine it is enough to show something: whatever the content is called,
    // messages are held back.
    EXPECT_TRUE(game::UiStateQuery::GetState().secondStateBusy);
    EXPECT_FALSE(game::ContentPlacementManager::IsMessageAllowedNow());
    // The machine itself goes on running. Taking it off the root is enough, because the state
    // query reads it through the root.
    root->overlayStates = nullptr;
    EXPECT_TRUE(game::ContentPlacementManager::IsMessageAllowedNow());

    game::VromiStateMachine* screens = machineShowing("Screens", "Armory");
    root->screenStates = screens;
    for (int frame = 0; frame < 5 && screens->HasNoMatchingContent(); ++frame) Step();
    // The live object supplies the name for the comparisons, as a made copy need not carry exactly
    // the name of its prefab.
    const engine::GameObject* content = screens->get_CurrentState()->get_ContentObject();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(game::UiStateQuery::GetState().thirdContentName, content->get_name());
    // A shown screen blocks only when it is one of the excluded ones.
    const bool excludedShown =
        std::find(excluded.begin(), excluded.end(), content->get_name()) != excluded.end();
    // The expected answer is worked out from the list in force, so the test holds whether or not
    // the shown screen is on it.
    EXPECT_EQ(game::ContentPlacementManager::IsMessageAllowedNow(), !excludedShown);
    std::vector<std::string> named{content->get_name()};
    // With a list made of just this name the screen must block, which covers the blocking side
    // even when the default list does not contain it.
    EXPECT_TRUE(game::UiStateQuery::IsBlockingUiState(&named));
    root->screenStates = nullptr;
    // No screen machine gives no name at all, which is distinct from an empty name.
    EXPECT_EQ(game::UiStateQuery::GetState().thirdContentName, std::nullopt);
}

TEST_F(AppRootTest, ReleasingAnUntakenHoldAssertsAndKeepsTheCountAtZero) {
    AppRoot* root = CreateRoot();
    // There is no hold to release: the count must stay at 0 instead of dropping to -1, and the
    // mistake is logged.
    root->ReleaseHold();
    EXPECT_EQ(root->get_UiBlockCount(), 0);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Assertion failed")) << log.Dump();
    EXPECT_TRUE(root->IsUiFree());
    // The stray release does not cancel the next hold.
    root->AddHold();
    // Had the count gone to -1, this hold would only have brought it back to 0 and the UI would
    // wrongly count as free.
    EXPECT_FALSE(root->IsUiFree());
    root->ReleaseHold();
    EXPECT_TRUE(root->IsUiFree());
}

TEST_F(AppRootTest, DelayedActionsRunOnALaterFrameAfterTheirDelay) {
    AppRoot* root = BootedRoot(AppRoot::kModeMenu);
    int now = 0, later = 0;
    // Even without a delay the action does not run inside the call. Callers may therefore rely on
    // their own code finishing first.
    root->InvokeDelayed([&] { ++now; });
    root->InvokeDelayed([&] { ++later; }, 0.5f);
    EXPECT_EQ(now, 0);
    Step();
    EXPECT_EQ(now, 1);
    EXPECT_EQ(later, 0);
    // The one frame so far plus 0.4 s is still short of 0.5 s; the 0.2 s after it crosses the
    // limit.
    StepSeconds(0.4f);
    EXPECT_EQ(later, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(later, 1);
    // Many frames have passed since the first action ran, and it must not have run again.
    EXPECT_EQ(now, 1);
}

TEST_F(AppRootTest, MusicSwitchesBetweenEventsAndStopsTheSecondLayer) {
    AppRoot* root = CreateRoot();
    game::MusicManager* music = game::MusicManager::get_Instance();
    ASSERT_NE(music, nullptr);

    // No record for the loaded location: channel 2 stops.
    root->get_MissionSession()->set_LoadedLocationSceneName("nowhere");
    // An unknown location is not an error: the second layer stops, and no event is requested at
    // all.
    root->PlayMissionMusic();
    EXPECT_EQ(music->get_LastStoppedChannel(), 2);
    EXPECT_TRUE(music->get_LastRequestedPath().empty());

    AppRoot::PlayActionOrCalmMusic();
    EXPECT_EQ(music->get_LastRequestedPath(), "Music.calm");

    // The planner drives one slot of an animal the database knows.
    assets->WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"Animals", "Animals"}}));
    // The planner needs an animal that the database knows, so the table has to be in place before
    // any slot can become an entry.
    assets->WriteResource("GameData/Animals", DataAssetDocument("AnimalDefinition", {{{"id", "deer"}, {"kind", "0"}}}));
    TempAssets::ForgetLoaded();
    // The order matters: forget what was loaded, drop the old database, set up the loader again,
    // then read the tables. An earlier instance would still hold its old tables.
    game::GameDatabase::ResetInstance();
    game::ContentLoader::Initialize();
    game::GameDatabase::get_Instance().LoadAllTables();
    engine::GameObject* level = engine::GameObject::Create("Level");
    auto* planner = level->AddComponent<game::ActorPathPlanner>();
    // A planner without entries still means calm music. It is the entries that bring the action
    // music, not the presence of the planner.
    planner->BuildEntries({});
    AppRoot::PlayActionOrCalmMusic();
    EXPECT_EQ(music->get_LastRequestedPath(), "Music.calm");
    auto slot = std::make_shared<game::ObjectiveSlot>();
    slot->animalId = "deer";
    slot->placementName = "Start";
    slot->endPointName = "End";
    slot->role = 2;
    planner->BuildEntries({slot});
    // Guards the next check: a slot the planner refused would give calm music for a reason
    // unrelated to the choice of event.
    ASSERT_TRUE(planner->get_HasEntries());
    AppRoot::PlayActionOrCalmMusic();
    EXPECT_EQ(music->get_LastRequestedPath(), "Music.action");
    // With its level gone the planner no longer counts, although it still had entries when it was
    // destroyed.
    engine::Object::DestroyImmediate(level);
    AppRoot::PlayActionOrCalmMusic();
    EXPECT_EQ(music->get_LastRequestedPath(), "Music.calm");

    // Whatever the name suggests, the visible effect of this call is that channel 2 is stopped.
    AppRoot::PlayMusicTrack2();
    EXPECT_EQ(music->get_LastStoppedChannel(), 2);
    EXPECT_TRUE(music->GetChannel(2)->IsStopped());
}

// The loaded location's level variant is its location record: its music name picks the event,
// an empty one stops the second layer.
TEST_F(AppRootTest, TheLocationsMusicIsTheEventItsLevelVariantNames) {
    // Two locations cover both branches: Forest names the music calm, while Canyon has a record
    // whose music name is empty.
    AppRoot* root = CreateRoot();
    game::MusicManager* music = game::MusicManager::get_Instance();
    ASSERT_NE(music, nullptr);
    assets->WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"LevelVariants", "LocationRecords"}}));
    assets->WriteResource("GameData/LevelVariants",
                          DataAssetDocument("LevelVariantDefinition", {{{"id", "Forest"}, {"musicName", "calm"}},
                                                                       {{"id", "Canyon"}, {"musicName", ""}}}));
    TempAssets::ForgetLoaded();
    game::GameDatabase::ResetInstance();
    game::ContentLoader::Initialize();
    game::GameDatabase::get_Instance().LoadAllTables();

    root->get_MissionSession()->set_LoadedLocationSceneName("Forest");
    // The record holds the bare name and the event path is put together from it: calm becomes
    // Music.calm.
    root->PlayMissionMusic();
    EXPECT_EQ(music->get_LastRequestedPath(), "Music.calm");
    root->get_MissionSession()->set_LoadedLocationSceneName("Canyon");
    // An empty name is handled like a location without a record, so no path ending in a bare
    // prefix is requested.
    root->PlayMissionMusic();
    EXPECT_EQ(music->get_LastStoppedChannel(), 2);
}

TEST_F(AppRootTest, TheDebugOptionsFollowTheTable) {
    AppRoot* root = CreateRoot();
    const game::DebugOption& speed = AppRoot::GetDebugOption(AppRoot::kGameSpeedOption);
    EXPECT_FALSE(speed.IsBool());
    EXPECT_FLOAT_EQ(speed.get_Value(), 100.0f);
    EXPECT_FLOAT_EQ(speed.get_Max(), 200.0f);
    // The controller holds the very same option object, so a value changed on the debug page
    // reaches it without copying.
    EXPECT_EQ(game::TimeScaleController::get_GameSpeedOption(), &speed);
    EXPECT_FLOAT_EQ(AppRoot::GetDebugOption(16).get_Max(), 2.0f);
    for (int number = 1; number <= AppRoot::kDebugOptionCount; ++number) {
        SCOPED_TRACE(number);
        // Options are numbered from 1, and 3 and 16 are the numeric ones. The distinction matters
        // because callers cast the others to the bool type without a check.
        const bool numeric = number == 3 || number == 16;
        EXPECT_EQ(AppRoot::GetDebugOption(number).IsBool(), !numeric);
    }
    EXPECT_THROW((void)AppRoot::GetDebugOption(0), engine::ArgumentOutOfRangeException);
    // This literal is the first number past the table and has to move when an option is added.
    EXPECT_THROW((void)AppRoot::GetDebugOption(21), engine::ArgumentOutOfRangeException);

    // A static_cast is valid here only because this number belongs to a bool option; on a numeric
    // one it would be undefined behaviour.
    auto& openUrl = static_cast<game::DebugOptionBool&>(AppRoot::GetDebugOption(AppRoot::kOpenUrlAlertOption));
    openUrl.set_Value(true);
    EXPECT_TRUE(root->get_IsOpenUrlAlertPending());
    // The options are static and outlive the root, so the value is put back for the tests that
    // follow.
    openUrl.SetValue(false, false);

    auto& experiments = static_cast<game::DebugOptionBool&>(AppRoot::GetDebugOption(AppRoot::kExperimentSwitchOption));
    EXPECT_TRUE(experiments.get_BoolValue());
    // The switch is changed behind the option's back. The option must show the new state, so it
    // cannot rely on a copy of its own.
    game::ExperimentManager::set_ExperimentSwitch(false);
    EXPECT_FALSE(experiments.get_BoolValue());
    experiments.set_Value(true);
    EXPECT_TRUE(game::ExperimentManager::get_ExperimentSwitch());
}

TEST_F(AppRootTest, TheDebugPageSwitchesTheToolObjectTheAlertFlagAndWritesReports) {
    AppRoot* root = CreateRoot();
    auto& tool = static_cast<game::DebugOptionBool&>(AppRoot::GetDebugOption(15));
    // Switching off something that was never made must neither fail nor make it first.
    AppRoot::DebugToggleToolObject(false);  // never made: nothing happens
    EXPECT_EQ(AppRoot::get_ToolObject(), nullptr);
    tool.set_Value(true);
    ASSERT_NE(AppRoot::get_ToolObject(), nullptr);
    EXPECT_EQ(AppRoot::get_ToolObject()->get_name(), AppRoot::kToolObjectName);
    // The reference turns null when the object is destroyed, which a raw pointer would not show.
    engine::Ref<engine::GameObject> made = AppRoot::get_ToolObject();
    tool.set_Value(false);
    // The object is not destroyed within the call but by the end of a frame, hence the step before
    // looking.
    Step(1);
    EXPECT_EQ(made.get(), nullptr);
    EXPECT_EQ(AppRoot::get_ToolObject(), nullptr);

    auto& openUrl = static_cast<game::DebugOptionBool&>(AppRoot::GetDebugOption(AppRoot::kOpenUrlAlertOption));
    openUrl.set_Value(true);
    // Switching the option off withdraws the waiting alert, so it works as a plain flag in both
    // directions.
    openUrl.set_Value(false);
    EXPECT_FALSE(root->get_IsOpenUrlAlertPending());

    // The reports vary with what is loaded, so the checks ask for the type name or heading and not
    // for figures.
    EXPECT_NE(AppRoot::DebugTextureReport().find("Texture2D"), std::string::npos);
    EXPECT_NE(AppRoot::DebugMeshReport().find("Mesh"), std::string::npos);
    EXPECT_NE(AppRoot::DebugAudioReport().find("AudioClip"), std::string::npos);
    EXPECT_NE(AppRoot::DebugMemorySummary().find("System memory"), std::string::npos);
    EXPECT_NE(AppRoot::DebugMemoryReport().find("AudioClip"), std::string::npos);
}

}  // namespace

TEST_F(AppRootTest, ThePauseHoldsAudioAndTheMissionOnlyInAMission) {
    struct Case {
        int mode;
        bool keepAudio;
        bool nullRequest;
        bool audioHeld;
        bool sessionPaused;
    };
    // A null request behaves like one that does not keep the audio. In a mission, keeping the
    // audio spares the sound but still pauses the session; outside a mission neither is touched.
    const Case cases[] = {
        {AppRoot::kModeMission, false, true, true, true},   {AppRoot::kModeMission, false, false, true, true},
        {AppRoot::kModeMission, true, false, false, true},  {AppRoot::kModeMenu, false, true, false, false},
        {AppRoot::kModeContentReady, false, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.keepAudio ? ", keeping audio" : ""));
        AppRoot* root = BootedRoot(c.mode);
        game::MusicManager* music = game::MusicManager::get_Instance();
        game::TimeScaleController* controller = game::TimeScaleController::get_Instance();
        const game::PauseRequest request(c.keepAudio);
        controller->Pause(c.nullRequest ? nullptr : &request);
        EXPECT_EQ(music->GetChannel(0)->IsSuspended(), c.audioHeld);
        // The music channel and the global listener are held by separate calls and must agree, or
        // one kind of sound would go on during the pause.
        EXPECT_EQ(engine::AudioListener::get_pause(), c.audioHeld);
        EXPECT_EQ(root->get_MissionSession()->get_IsPaused(), c.sessionPaused);

        // Resuming frees the audio in every mode.
        engine::AudioListener::set_pause(true);
        // The listener was paused by hand just before, so the release also shows in the modes
        // where the pause itself had held nothing.
        controller->Resume();
        EXPECT_FALSE(music->GetChannel(0)->IsSuspended());
        EXPECT_FALSE(engine::AudioListener::get_pause());
        EXPECT_FALSE(root->get_MissionSession()->get_IsPaused());
        engine::Object::DestroyImmediate(root->get_gameObject());
    }
}

TEST_F(AppRootTest, ADestroyedRootNoLongerHearsThePause) {
    AppRoot* root = BootedRoot(AppRoot::kModeMission);
    // The pause handlers were registered by BootedRoot. If they outlived the root, the next pause
    // would call into a destroyed object.
    engine::Object::DestroyImmediate(root->get_gameObject());
    game::TimeScaleController::get_Instance()->Pause();
    // The root had been in a mission, so a handler still attached would have paused the listener.
    EXPECT_FALSE(engine::AudioListener::get_pause());
    // The controller is shared, so it is resumed and not left paused.
    game::TimeScaleController::get_Instance()->Resume();
}

// Restoring the speed takes back the scale request of priority 1 and no other, but sets the pitch
// of every audio source to 1, whether it had been lowered or raised.
TEST_F(AppRootTest, NormalSpeedResetsTheScaleAtPriorityOneAndEveryPitch) {
    game::TimeScaleController* controller = game::TimeScaleController::get_Instance();
    engine::AudioSource* sources[] = {engine::GameObject::Create("A")->AddComponent<engine::AudioSource>(),
                                      engine::GameObject::Create("B")->AddComponent<engine::AudioSource>()};
    sources[0]->set_pitch(0.4f);
    sources[1]->set_pitch(1.7f);
    controller->SetScale(1, 0.3f);
    ASSERT_FLOAT_EQ(controller->get_Scale(), 0.3f);

    AppRoot::RestoreNormalSpeed();
    EXPECT_FLOAT_EQ(controller->get_Scale(), 1.0f);
    for (engine::AudioSource* source : sources) EXPECT_FLOAT_EQ(source->get_pitch(), 1.0f);

    // Priority 0 means that no request is active, which is more than a request that happens to ask
    // for scale 1.
    EXPECT_EQ(controller->get_ActivePriority(), 0);

    // A slow motion of a higher priority outlasts it; only its own reset ends it.
    controller->SetScale(2, 0.3f);
    AppRoot::RestoreNormalSpeed();
    // The request of priority 2 survives, so callers that used another priority have to reset that
    // one themselves.
    EXPECT_FLOAT_EQ(controller->get_Scale(), 0.3f);
    EXPECT_EQ(controller->get_ActivePriority(), 2);
    controller->ResetScale(2);
    EXPECT_FLOAT_EQ(controller->get_Scale(), 1.0f);
    EXPECT_EQ(controller->get_ActivePriority(), 0);
}

TEST_F(AppRootTest, TheGameSpeedOptionRequestsItsValueAsAScale) {
    game::DebugOption& speed = AppRoot::GetDebugOption(AppRoot::kGameSpeedOption);
    // Without a controller the handler creates none.
    ASSERT_FALSE(game::TimeScaleController::get_Exists());
    // Changing an option must not bring the controller to life as a side effect.
    speed.SetValue(50.0f);
    EXPECT_FALSE(game::TimeScaleController::get_Exists());

    game::TimeScaleController* controller = game::TimeScaleController::get_Instance();
    struct Case {
        float value;
        float scale;
    };
    // The request (value / 100) is scaled by the option once more, up to the limit 2.
    const Case cases[] = {{50.0f, 0.25f}, {200.0f, 2.0f}, {150.0f, 2.0f}, {0.0f, 0.0f}, {100.0f, 1.0f}};
    // Traced: 50 asks for 0.5, scaled by 0.5 gives 0.25. 150 asks for 1.5, times 1.5 gives 2.25,
    // cut to 2. 200 would give 4 and is cut to 2 as well. 100 is the neutral value.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        speed.SetValue(c.value);
        EXPECT_FLOAT_EQ(controller->get_Scale(), c.scale);
        EXPECT_FLOAT_EQ(engine::Time::get_timeScale(), c.scale);
        // This includes the value 0: the scale is zero and time stands still, yet the controller
        // does not count as paused, so no pause handler has reason to run.
        EXPECT_FALSE(controller->get_IsPaused());
    }
    // A slow motion of a higher priority is left alone.
    controller->SetScale(1, 0.3f);
    speed.SetValue(100.0f);
    // The value 100 would have meant scale 1. The option asks at a lower priority than 1, so 0.3
    // stays.
    EXPECT_FLOAT_EQ(controller->get_Scale(), 0.3f);
}

TEST_F(AppRootTest, ReturningFromTheBackgroundDerivesTheNumberCultureAgain) {
    AppRoot* root = CreateRoot();
    DeviceLocaleScope device("IPhonePlayer", "French", "CA", "fr-CA");
    // This first read also makes the culture known to the process, and that is the value which
    // goes stale when the device language changes.
    ASSERT_EQ(game::TextLocale::get_Culture().name, "fr-CA");
    // The player switches the device to English while the game is away.
    platform::DeviceLocale::SetPreferredLanguageOverride("en-CA");
    ASSERT_NE(root, nullptr);
    // The process's pause and resume reach every component, the device information among them.
    GetEngine().SendApplicationPause(true);
    // Going away does not derive the culture again, even though the device already reports
    // English; coming back does.
    EXPECT_EQ(game::TextLocale::get_Culture().name, "fr-CA");
    GetEngine().SendApplicationPause(false);
    EXPECT_EQ(game::TextLocale::get_Culture().name, "en-CA");
}

TEST_F(AppRootTest, TheDataReadyOptionOnlyAsksForTheRootAndTheGameData) {
    game::GameDatabase::ResetInstance();
    EXPECT_FALSE(AppRoot::DebugIsDataReady());
    (void)game::GameDatabase::get_Instance();
    // The database exists at this point, so the missing root is the only thing that can make the
    // answer no.
    EXPECT_FALSE(AppRoot::DebugIsDataReady()) << "no root";
    CreateRoot();
    EXPECT_TRUE(AppRoot::DebugIsDataReady());
    game::GameDatabase::ResetInstance();
    EXPECT_FALSE(AppRoot::DebugIsDataReady()) << "no game data";
    // The data-ready option is the last in the table, so its number is the option count itself. An
    // option added behind it would break this access.
    auto& option = static_cast<game::DebugOptionBool&>(AppRoot::GetDebugOption(AppRoot::kDebugOptionCount));
    option.set_Value(true);  // its handler changes nothing
    // The handler must not make the database either, or asking whether the data is ready would
    // change the answer.
    EXPECT_FALSE(game::GameDatabase::get_Exists());
    option.SetValue(false, false);
}

namespace {

// Makes the holder's next check due (as the boot's local read does), and
// tells whether a reload has been asked of it since: without a content server
// a reload leaves no check due.
template <class T>
struct ReloadProbe {
    // Has to run before Reloaded, which uses the instance without checking that there is one.
    static void Arm() { T::EnsureInstance()->LoadLocal(); }
    [[nodiscard]] static bool Reloaded() { return T::get_Instance()->get_NextCheck() == game::DateTime::MaxValue(); }
};

}  // namespace

TEST_F(AppRootTest, TheStartUpSingletonsAreMadeInTheirOrderWithTheEventDataFourth) {
    CreateRoot();
    // Neither may exist yet: an instance made earlier would keep its old, lower id and the
    // comparison of the two ids would say nothing about this call.
    ASSERT_FALSE(game::CompletionWindowFileHolder::get_Exists());
    ASSERT_FALSE(game::EventDataFile::get_Exists());
    AppRoot::CreateStartupSingletons();
    ASSERT_TRUE(game::CompletionWindowFileHolder::get_Exists());
    ASSERT_TRUE(game::EventDataFile::get_Exists());
    // Objects count up as they are made: the completion windows third, the event data fourth.
    EXPECT_LT(game::CompletionWindowFileHolder::get_Instance()->GetInstanceID(),
              game::EventDataFile::get_Instance()->GetInstanceID());
}

TEST_F(AppRootTest, ReloadingTheDataFilesAsksEveryHolderTheBootLoads) {
    AppRoot* root = BootedRoot(AppRoot::kModeMenu);
    using Probes = std::vector<std::pair<std::function<void()>, std::function<bool()>>>;
    // One pair per holder: the first function arms it, the second tells whether a reload has
    // reached it. A data file added to the reload needs its pair here, or its omission goes
    // unnoticed.
    const Probes probes = {
        {ReloadProbe<game::ContentCatalogLoader>::Arm, ReloadProbe<game::ContentCatalogLoader>::Reloaded},
        {ReloadProbe<game::ServiceSettingsFile>::Arm, ReloadProbe<game::ServiceSettingsFile>::Reloaded},
        {ReloadProbe<game::StartupRequirementsFile>::Arm, ReloadProbe<game::StartupRequirementsFile>::Reloaded},
        {ReloadProbe<game::GameSettings>::Arm, ReloadProbe<game::GameSettings>::Reloaded},
        {ReloadProbe<game::EventDataFile>::Arm, ReloadProbe<game::EventDataFile>::Reloaded},
        {ReloadProbe<game::CompletionWindowFileHolder>::Arm, ReloadProbe<game::CompletionWindowFileHolder>::Reloaded},
        {ReloadProbe<game::ScheduledEventManager>::Arm, ReloadProbe<game::ScheduledEventManager>::Reloaded},
        {ReloadProbe<game::ScheduledContentManager>::Arm, ReloadProbe<game::ScheduledContentManager>::Reloaded},
        {ReloadProbe<game::ScheduledMissionManager>::Arm, ReloadProbe<game::ScheduledMissionManager>::Reloaded},
        {ReloadProbe<game::ScheduledMissionValueManager>::Arm,
         ReloadProbe<game::ScheduledMissionValueManager>::Reloaded},
        {ReloadProbe<game::ScheduledRewardManager>::Arm, ReloadProbe<game::ScheduledRewardManager>::Reloaded},
    };
    for (const auto& [arm, reloaded] : probes) arm();
    // A holder that was not armed would look reloaded from the start, so the later checks would
    // pass without any reload.
    for (std::size_t i = 0; i < probes.size(); ++i) EXPECT_FALSE(probes[i].second()) << "holder " << i << " armed";
    // The debug option reaches the same reload on every change, on or off.
    auto& option = static_cast<game::DebugOptionBool&>(AppRoot::GetDebugOption(AppRoot::kReloadDataFilesOption));
    option.set_Value(true);
    for (std::size_t i = 0; i < probes.size(); ++i) EXPECT_TRUE(probes[i].second()) << "holder " << i;
    // The first reload left every holder with no check due, so all are armed again before the
    // option is switched off.
    for (const auto& [arm, reloaded] : probes) arm();
    // Switching off is expected to reload too: the option serves as a button, and its value
    // carries no meaning.
    option.set_Value(false);
    for (std::size_t i = 0; i < probes.size(); ++i) EXPECT_TRUE(probes[i].second()) << "holder " << i << " again";
    (void)root;
}

TEST_F(AppRootTest, TheScheduledEventsHearTheReturnFromTheBackgroundOnceThroughTheEngine) {
    BootedRoot(AppRoot::kModeMenu);
    game::ScheduledEventManager* events = game::ScheduledEventManager::EnsureInstance();
    ASSERT_NE(events, nullptr);
    events->LoadLocal();
    // A check must be due beforehand, since its disappearance is the only sign of a reload this
    // test can see.
    ASSERT_NE(events->get_NextCheck(), game::DateTime::MaxValue());
    GetEngine().SendApplicationPause(true);
    EXPECT_NE(events->get_NextCheck(), game::DateTime::MaxValue()) << "going away reloads nothing";
    GetEngine().SendApplicationPause(false);
    EXPECT_EQ(events->get_NextCheck(), game::DateTime::MaxValue()) << "coming back reloads the events";
}

// An application pause caused by a purchase starts a period of five seconds. A return within it
// shows no event, so the player is not interrupted straight after buying.
TEST_F(AppRootTest, AReturnAfterAPurchaseShowsTheCurrentEventOnlyOnceFiveSecondsHavePassed) {
    BootedRoot(AppRoot::kModeMenu);
    ManualTrustedClock clock;
    const game::DateTime now = game::DateTime::FromCivil(2026, 3, 15, 12, 0, 0, game::DateTimeKind::Utc);
    clock.Sync(now);
    game::ScheduledEventManager* events = game::ScheduledEventManager::EnsureInstance();
    ASSERT_NE(events, nullptr);
    auto running = std::make_shared<game::ScheduledEventDefinition>();
    // The event began an hour before the clock's time and ends an hour after it, so it stays the
    // current one through the few seconds the cases step.
    running->set_Id("spring");
    running->set_Start(now.AddMinutes(-60));
    running->set_End(now.AddMinutes(60));
    running->set_StoreItemId("item.spring");  // shown without an image
    events->set_Records(std::vector{running});
    events->get_ForceOption().SetValue(true, false);
    int shown = 0;
    game::VromiActionDispatch::set_GlobalHandler([&shown](const std::string& action, engine::GameObject*, const std::any&) {
        // Other actions may pass through the same global handler, so the count takes the event
        // action alone.
        if (action == game::ScheduledEventManager::kShowEventAction) ++shown;
        return true;
    });
    // The order of the cases counts: the first relies on no purchase pause having been recorded
    // yet. The other two lie on either side of the limit, at 4 and 6 seconds.
    struct Case {
        const char* name;
        bool purchase;
        float away;
        bool reloads;
    } cases[] = {
        {"no purchase pause was ever recorded", false, 1.0f, true},
        {"4 s after a purchase pause", true, 4.0f, false},
        {"6 s after a purchase pause", true, 6.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown = 0;
        game::DeviceInfo::set_PurchaseInProgress(c.purchase);
        GetEngine().SendApplicationPause(true);
        // The mark is cleared before the return, so what counts is that it was set when the
        // application went away, not whether the purchase is still running.
        game::DeviceInfo::set_PurchaseInProgress(false);
        StepSeconds(c.away);
        GetEngine().SendApplicationPause(false);
        // The event is shown on a frame after the return and not within the resume call itself.
        Step();
        EXPECT_EQ(shown, c.reloads ? 1 : 0);
    }
    // The handler refers to a local counter, so it must be removed before the test returns.
    game::VromiActionDispatch::set_GlobalHandler({});
    events->get_ForceOption().SetValue(false, false);
    events->set_Records(std::nullopt);
}

TEST_F(AppRootTest, ArrivingPushMessagesAreToldToTheMenusWhileTheScheduledEventsAreLoaded) {
    BootedRoot(AppRoot::kModeMenu);
    game::ScheduledEventManager* events = game::ScheduledEventManager::EnsureInstance();
    ASSERT_NE(events, nullptr);
    // The presence of the scheduled event manager is what the menus are told; no message has to
    // arrive for it.
    EXPECT_TRUE(game::UiStateQuery::GetState().messageListenerPresent);
    // Destroying the manager must turn the answer to no without further steps, so the query looks
    // at the live singleton each time.
    engine::Object::DestroyImmediate(events->get_gameObject());
    ASSERT_FALSE(game::ScheduledEventManager::get_Exists());
    EXPECT_FALSE(game::UiStateQuery::GetState().messageListenerPresent);
}

TEST_F(AppRootTest, TheDiagnosticEntryPointsWriteTheMemoryAndAssetReportsToTheLog) {
    // No root is made: the diagnostic entry points are static and have to work before the root
    // exists or after it is gone.
    AppRoot::LogMemory();
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Memory: reserved 0.0 MB, used 0.0 MB, free 0.0 MB")) << log.Dump();
    EXPECT_FALSE(log.Contains(engine::LogType::Log, "Loaded engine.Texture2D")) << "the summary only";

    log.Clear();
    engine::Texture2D sky(64, 32, engine::TextureFormat::RGBA32, false);
    sky.set_name("report sky");
    AppRoot::LogMemoryAndAssets();
    const std::vector<engine::LogMessage> messages = log.Messages();
    ASSERT_FALSE(messages.empty());
    // rfind with position 0 can match nowhere but at the start, so this is a test for a prefix.
    EXPECT_EQ(messages.front().message.rfind("Memory:", 0), 0U) << "the summary comes first\n" << log.Dump();
    // The size follows from the texture above: 64 x 32 pixels at 4 bytes each give 8,192 bytes.
    // The log writes it with a thousands separator.
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "  report sky: 8,192 bytes, RGBA32 64x32")) << log.Dump();
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Total engine.Texture2D:")) << log.Dump();
    for (const char* kind : {"engine.AudioClip", "engine.Mesh", "engine.AnimationClip"})
        EXPECT_TRUE(log.Contains(engine::LogType::Log, std::string("Loaded ") + kind)) << kind << "\n" << log.Dump();
}

// One stamp file and the log line it must lead to. A null file means that none is written, and a
// null log text that no stamp line may appear.
struct BuildStampCase {
    const char* name;
    const char* file;  // none: no stamp file
    const char* logged;
};

// Takes the whole root fixture along, so each parameter gets its own engine, asset folder and
// empty content state.
class AppRootBuildStampTest : public AppRootTest, public ::testing::WithParamInterface<BuildStampCase> {};

TEST_P(AppRootBuildStampTest, AwakeReadsTheBuildStampIntoTheEngineLog) {
    const BuildStampCase& c = GetParam();
    // Written before the root is made, because Awake is what reads it.
    if (c.file != nullptr) assets->Write(std::string("StreamingAssets/") + game::BuildStamp::kFileName, c.file);
    (void)CreateRoot();
    if (c.logged != nullptr) {
        EXPECT_TRUE(log.Contains(engine::LogType::Log, c.logged)) << log.Dump();
    } else {
        EXPECT_FALSE(log.Contains(engine::LogType::Log, "Build stamp")) << log.Dump();
    }
}

// The first line of the file goes before the slash and the second after it. A file with one line
// leaves the second part empty, so the text ends in a slash and a space. The case names become
// test names and so hold no spaces.
INSTANTIATE_TEST_SUITE_P(Stamps, AppRootBuildStampTest,
                         ::testing::Values(BuildStampCase{"TwoLines", "1.4.2\nr5120\n", "Build stamp: 1.4.2 / r5120"},
                                           BuildStampCase{"OneLine", "1.4.2", "Build stamp: 1.4.2 / "},
                                           BuildStampCase{"NoFile", nullptr, nullptr}),
                         [](const ::testing::TestParamInfo<BuildStampCase>& info) { return info.param.name; });

namespace {


}  // namespace

// Uses no fixture and therefore no engine. The catalogue is static, so the test has to save and
// restore it by itself.
TEST(AppRootContent, RefreshingTheCatalogueFreesEveryLoadedEntryBundlesIncluded) {
    const std::shared_ptr<game::ContentCatalog> previous = game::ContentLoader::get_Catalog();
    auto catalog = std::make_shared<game::ContentCatalog>();
    // The entries are kept here as well as in the catalogue, so their records can still be read
    // after the catalogue has been replaced.
    std::vector<std::shared_ptr<ReleaseRecordingEntry>> entries;
    // Bundles are in the list on purpose of the rule checked here: a refresh may not spare them
    // while it frees the other kinds.
    for (game::ContentKind kind : {game::ContentKind::Bundle, game::ContentKind::Audio, game::ContentKind::Text}) {
        auto entry = std::make_shared<ReleaseRecordingEntry>();
        entry->set_Kind(kind);
        entry->set_Name("entry" + std::to_string(static_cast<int>(kind)));
        entry->set_AssetName(entry->get_Name());
        catalog->Register(entry);
        entries.push_back(entry);
    }
    game::ContentLoader::set_Catalog(catalog);

    AppRoot::RefreshContentCatalog();
    game::ContentLoader::set_Catalog(previous);

    for (const auto& entry : entries) {
        SCOPED_TRACE(entry->get_Name());
        // Comparing the whole list asks for exactly one release per entry, made with true. A
        // second release or one made with false would both fail.
        EXPECT_EQ(entry->releases, std::vector<bool>{true});
        EXPECT_FALSE(entry->loaded);
    }
}
