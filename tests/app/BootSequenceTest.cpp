/*
 * Loads the real boot scene and steps it frame by frame, checking the order of the boot steps,
 * what a finished boot leaves on the root, how a boot stops, and what a second launch finds on
 * disk. The fixture pairs a fresh data folder with the shipped assets or an edited copy; a test
 * loads the scene, then steps until an outcome or a mode is reached. Evidence comes from the root,
 * from game singletons and from the captured log. Much of that state is static, so one launch has
 * to be shut down and the singletons reset before another begins.
 */
#include "app/BootSequence.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/AppRoot.h"
#include "app/GameSingletons.h"
#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/LoopbackHttpServer.h"
#include "common/ManualTrustedClock.h"
#include "common/ProjectPaths.h"
#include "common/ServedContent.h"
#include "services/DeviceInfo.h"
#include "services/HttpRequest.h"
#include "common/TempDataFolder.h"
#include "app/TimeScaleController.h"
#include "content/AssetCacheList.h"
#include "content/ContentLoader.h"
#include "content/ContentRequestManager.h"
#include "content/ContentStore.h"
#include "core/PersistentPrefabHolder.h"
#include "core/ViewObjectController.h"
#include "engine/Application.h"
#include "engine/AudioListener.h"
#include "engine/Crypto.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/WeaponRecord.h"
#include "missions/MissionSession.h"
#include "missions/PlayerActionRules.h"
#include "platform/AlertCenter.h"
#include "platform/Disk.h"
#include "platform/LocalNotifications.h"
#include "presentation/AudioVolumeSettings.h"
#include "presentation/ViewCamera.h"
#include "profile/PlayerProfile.h"
#include "screens/MissionEventResponder.h"
#include "services/LoadingSpinnerManager.h"
#include "services/PlayerActionRouter.h"
#include "services/LocalNotificationScheduler.h"
#include "screens/PopupStack.h"
#include "services/TextLocale.h"
#include "services/ContentPlacementManager.h"
#include "storage/ConfigKeys.h"
#include "storage/FileLocations.h"
#include "storage/StartupRequirements.h"
#include "storage/StartupRequirementsFile.h"
#include "vromi/IVromiActionHandler.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiStateMachine.h"
#include "weapons/WeaponBuilder.h"
#include "weapons/WeaponData.h"

namespace {

namespace fs = std::filesystem;
using game::AppRoot;
using game::BootSequence;
using Outcome = game::BootSequence::Outcome;

// This is 1,048,576 bytes. The 64-bit type carries over to products such as 300 * kMegabyte, which
// is 314,572,800 bytes.
constexpr std::uint64_t kMegabyte = 1u << 20;

// Counts the actions of one name that pass; takes none.
class ActionCounter : public game::IVromiActionHandler {
public:
    // Registers its own address, so the counter has to exist before the action is sent, and the
    // destructor must take it out again or the dispatcher would keep a dangling pointer. Copying
    // is off for the same reason: a copy would have an address that was never registered.
    explicit ActionCounter(std::string name_) : name(std::move(name_)) { game::VromiActionDispatch::AddFilter(this); }
    ~ActionCounter() override { (void)game::VromiActionDispatch::RemoveFilter(this); }
    ActionCounter(const ActionCounter&) = delete;
    ActionCounter& operator=(const ActionCounter&) = delete;

    bool HandleAction(const std::string& action, engine::GameObject*, const std::any&) override {
        if (action == name) ++count;
        // Returning false leaves the action to the other handlers, so counting does not change the
        // boot being watched.
        return false;
    }

    std::string name;
    int count = 0;
};

// The shipped boot scene over the shipped assets (or a copy of them), frame by frame.
class BootSequenceTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        UseAssets(ShippedAssetsDir());
    }

    // The engine goes first, then the singletons, then the static state a test may have set: the
    // fixed free space, the open alerts, the server address and the content requests. What is left
    // set here would carry over into the next test of the process.
    void TearDown() override {
        EngineFixture::TearDown();
        game::ResetGameSingletons();
        platform::Disk::SetFixedFreeBytes(std::nullopt);
        platform::AlertCenter::Reset();
        game::FileLocations::set_ContentServerUrl("");
        game::ContentRequestManager::ResetState();
        // With an error code, a failed removal does not throw out of the teardown. The path is
        // empty unless the test made a copy.
        std::error_code error;
        if (!copiedAssets.empty()) fs::remove_all(copiedAssets, error);
    }

    // A fresh data folder over `assets`.
    void UseAssets(const std::string& assets) {
        dataFolder.reset();  // before the next one takes its place
        dataFolder = std::make_unique<TempDataFolder>(assets);
        engine::Application::SetPlaying(true);
        // Resources loaded from the former asset folder are dropped, so the next load has to read
        // the new one.
        engine::Resources::UnloadAll();
    }

    // A copy of the shipped assets, changed by `edit`.
    void UseCopiedAssets(const std::function<void(const fs::path&)>& edit) {
        // The copy sits beside the data folder, not in it: for a data folder /tmp/run it is
        // /tmp/run-assets. The path is worked out from the present data folder, which UseAssets
        // replaces below, so it has to be taken first.
        copiedAssets = fs::path(dataFolder->get_path()).parent_path() /
                       (fs::path(dataFolder->get_path()).filename().string() + "-assets");
        fs::copy(ShippedAssetsDir(), copiedAssets, fs::copy_options::recursive);
        // The edit comes before UseAssets, so nothing is read from the copy through the new data
        // folder until the files have their final content.
        edit(copiedAssets);
        UseAssets(copiedAssets.string());
    }

    // Loads the boot scene: the root has woken, its start step waits for the first frame.
    static AppRoot* LoadBootScene() {
        // No frame is stepped here. Tests use that gap to write the requirements file or to
        // install a retry before the boot steps that read them.
        engine::SceneManager::LoadLevel(0);
        return AppRoot::get_Instance();
    }

    // Steps frames until `done` holds (at most `limit` frames); whether it held.
    bool StepUntil(const std::function<bool()>& done, int limit = 120) {
        // The condition is asked before each frame and once more after the loop, so one that holds
        // from the start is still called twice, and at the limit it is called limit + 1 times. It
        // must therefore be repeatable.
        for (int frame = 0; frame < limit && !done(); ++frame) Step();
        return done();
    }

    // The start-up requirements the boot will read: a valid cached data file.
    // The requirements file as the data-file holder reads it.
    static std::string RequirementsText(bool check, std::int32_t minimumMb) {
        // The record is filled, written out as text and parsed back into entries, so the key names
        // come from the record type and not from this test. The result is a header line with the
        // running app's version, then one key=value line for each entry.
        game::StartupRequirements record;
        record.checkFreeSpace = check;
        record.minFreeDiskMb = minimumMb;
        std::string text = "<datafile>version=" + game::ConfigKeys::get_AppVersion() + "\n";
        for (const auto& entry : game::Ser::SerializableObject::ParseEntries(record.WriteText(false)))
            text += entry.key + "=" + entry.value + "\n";
        return text;
    }

    static void WriteRequirements(bool check, std::int32_t minimumMb) {
        // The holder must exist already, so this is called after LoadBootScene and before the
        // first frame. A failed ASSERT here leaves only this helper; the calling test is marked as
        // failed but carries on.
        game::StartupRequirementsFile* holder = game::StartupRequirementsFile::get_Instance();
        ASSERT_NE(holder, nullptr);
        const fs::path file = holder->get_CachePath();
        fs::create_directories(file.parent_path());
        // The unnamed stream is flushed and closed at the end of this statement, so the file is
        // complete before a boot step can read it.
        std::ofstream(file) << RequirementsText(check, minimumMb);
    }

    // The names of the boot steps marked on the step timer, in order (the awake step's first).
    std::vector<std::string> MarkedSteps() const {
        std::vector<std::string> names;
        for (const engine::LogMessage& message : log.Messages()) {
            // Lines that do not begin with the timer's prefix, or hold no quoted name, are passed
            // over. In a line shaped like "P 'ab' 5" the value of open is 1, the name starts at 3
            // and the closing quote is at 5, so the length is 5 - 1 - 2 = 2 and the name is "ab".
            const std::size_t open = message.message.find(" '");
            if (message.message.rfind(game::StepTimer::kLinePrefix, 0) != 0 || open == std::string::npos) continue;
            names.push_back(message.message.substr(open + 2, message.message.find('\'', open + 2) - open - 2));
        }
        return names;
    }

    // Index of the first logged message containing `text`, or -1.
    int IndexOf(const std::string& text) const {
        const std::vector<engine::LogMessage> messages = log.Messages();
        for (std::size_t i = 0; i < messages.size(); ++i)
            if (messages[i].message.find(text) != std::string::npos) return static_cast<int>(i);
        return -1;
    }

    static std::string HexMd5(const std::string& body) {
        static constexpr char kHex[] = "0123456789abcdef";
        std::string text;
        // The digest becomes lower-case hex with the high half of each byte first: 0x4F gives "4",
        // then "f". The stop cases send this text in quotes as the ETag of a served body.
        for (const std::uint8_t byte : engine::Crypto::Md5::Of(std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()))) {
            text += kHex[byte >> 4];
            text += kHex[byte & 0x0F];
        }
        return text;
    }

    // The file at `path`, or the files in the folder at `path`.
    static std::vector<fs::path> ServedFiles(const fs::path& path) {
        // A plain file comes back as a list of one, so the caller can treat files and folders
        // alike. For a folder, its subfolders are searched too, and the folders themselves are
        // left out.
        if (!fs::is_directory(path)) return {path};
        std::vector<fs::path> files;
        for (const fs::directory_entry& file : fs::recursive_directory_iterator(path))
            if (file.is_regular_file()) files.push_back(file.path());
        return files;
    }

    // Step numbers start at 1 and the array at 0, so step 3 is element 2, and at() throws for a
    // number out of range. The quotes match how the timer's lines write a name, so a step is not
    // found inside a longer name.
    static std::string StepName(int number) {
        return std::string("'") + BootSequence::kStepNames.at(static_cast<std::size_t>(number - 1)) + "'";
    }

    LogCapture log;
    fs::path copiedAssets;
};

TEST_F(BootSequenceTest, TheStepsRunInOrderAndTheMenuComesOnlyWithTheFirstLevel) {
    // Made before the scene loads, so an action sent too early would be counted as well.
    ActionCounter firstScreen(AppRoot::kFirstScreenAction);
    AppRoot* root = LoadBootScene();
    ASSERT_NE(root, nullptr);
    BootSequence* boot = root->get_Boot();
    ASSERT_NE(boot, nullptr);

    EXPECT_FALSE(game::PersistentPrefabHolder::get_IsReady());
    ASSERT_TRUE(StepUntil([&] { return boot->get_Outcome() != Outcome::Running; })) << log.Dump();
    ASSERT_EQ(boot->get_Outcome(), Outcome::Finished) << boot->get_StopReason() << log.Dump();
    EXPECT_TRUE(game::PersistentPrefabHolder::get_IsReady()) << "step 20 readies the persistent prefabs";
    // Step 32 has run, the level is still loading: still booting, no first screen yet.
    EXPECT_EQ(root->get_Mode(), AppRoot::kModeContentReady);
    EXPECT_EQ(boot->get_LevelTimer()->get_StepCount(), 0);
    EXPECT_EQ(firstScreen.count, 0);
    EXPECT_TRUE(game::LoadingSpinnerManager::get_Instance().IsShown(0));

    // The outcome is already Finished while the level still loads, so this second wait has to
    // watch the mode instead.
    ASSERT_TRUE(StepUntil([&] { return root->get_Mode() == AppRoot::kModeMenu; })) << log.Dump();
    EXPECT_EQ(boot->get_LevelTimer()->get_StepCount(), 1);
    EXPECT_FALSE(game::LoadingSpinnerManager::get_Instance().IsShown(0));
    // The root's UI state machine takes the first screen's action.
    auto* machine = root->get_gameObject()->GetComponent<game::VromiStateMachine>();
    ASSERT_NE(machine, nullptr);
    EXPECT_TRUE(StepUntil([&] { return machine->IsInState(AppRoot::kFirstScreenAction); }, 30));
    // Thirty more frames give a repeated action or a late change of mode time to show up.
    Step(30);
    EXPECT_EQ(firstScreen.count, 1);
    EXPECT_EQ(root->get_Mode(), AppRoot::kModeMenu);
    EXPECT_EQ(root->get_MissionSession()->get_LoadedLocationSceneName(),
              root->get_MissionSession()->get_LocationSceneName());

    // The awake step's three marks, the 32 steps, then the level timer's one.
    std::vector<std::string> expected = {"awake: begin", "awake: content store", "awake: managers"};
    // Three awake marks, 32 step names and one level mark make 36 entries. Comparing the whole
    // list catches a step that is missing, doubled or out of place.
    expected.insert(expected.end(), BootSequence::kStepNames.begin(), BootSequence::kStepNames.end());
    expected.emplace_back(BootSequence::kLevelLoadedStep);
    EXPECT_EQ(MarkedSteps(), expected);
    // Mode 0 from step 3, 1 from step 8, 2 from step 9, 4 after the level and not before step 32.
    EXPECT_LT(IndexOf(StepName(3)), IndexOf("Application mode 0"));
    // Each mode line is held between two marks: after the mark of the step that sets the mode and
    // before the mark of the next step.
    EXPECT_LT(IndexOf("Application mode 0"), IndexOf(StepName(4)));
    EXPECT_LT(IndexOf(StepName(8)), IndexOf("Application mode 1"));
    EXPECT_LT(IndexOf("Application mode 1"), IndexOf(StepName(9)));
    EXPECT_LT(IndexOf(StepName(9)), IndexOf("Application mode 2"));
    EXPECT_LT(IndexOf("Application mode 2"), IndexOf(StepName(10)));
    EXPECT_LT(IndexOf(StepName(32)), IndexOf(BootSequence::kLevelLoadedStep));
    EXPECT_LT(IndexOf(BootSequence::kLevelLoadedStep), IndexOf("Application mode 4"));

    // What the steps leave behind.
    ASSERT_NE(root->get_Profile(), nullptr);
    EXPECT_TRUE(root->get_IsProfileReady());
    ASSERT_NE(root->get_ViewCamera(), nullptr);
    EXPECT_NE(root->get_ViewCamera()->get_gameObject()->GetComponent<game::ViewCamera>(), nullptr);
    EXPECT_NE(root->get_WeaponBuilder(), nullptr);
    ASSERT_NE(root->get_WeaponData(), nullptr);
    EXPECT_EQ(root->get_WeaponData()->get_WeaponIds(), root->get_Profile()->get_OwnedWeapons().GetEnumerable());
    // Compared by address: the weapon data must work on the profile's own timers, because changes
    // made to a copy would not be in the profile when it is saved.
    EXPECT_EQ(root->get_WeaponData()->get_Data(), &root->get_Profile()->get_WeaponTimers()) << "the countdowns are saved";
    // The equipped weapons are reported once at start-up, and around each pause.
    EXPECT_EQ(root->get_Profile()->get_EquipReportCount(), 1);
    ASSERT_NE(game::DeviceInfo::get_Instance(), nullptr);
    game::DeviceInfo::get_Instance()->OnApplicationPause(true);
    game::DeviceInfo::get_Instance()->OnApplicationPause(false);
    // One report from the start-up, one for the pause and one for the resume make 3.
    EXPECT_EQ(root->get_Profile()->get_EquipReportCount(), 3);
    EXPECT_NE(root->get_transform()->Find(BootSequence::kRootPrefabCopyName), nullptr);
    // The root's content hears the mission's end for the whole run.
    ASSERT_TRUE(game::MissionEventResponder::get_Exists());
    EXPECT_TRUE(game::MissionEventResponder::get_Instance()->get_transform()->IsChildOf(root->get_transform()));
    for (const engine::Ref<engine::GameObject>& object : root->startupObjects) {
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(object->get_activeSelf());
    }
    EXPECT_FLOAT_EQ(engine::Time::get_maximumDeltaTime(), BootSequence::kMaximumDeltaTime);
    // The shipped content has no first-run view: nothing holds the weapons back.
    EXPECT_FALSE(game::ViewObjectController::get_Exists());
    EXPECT_FALSE(root->ShouldHolsterWeapons());
    // The log has been captured since the fixture was made, so an error or warning from an early
    // step also fails the test here.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << log.Dump();
}

TEST_F(BootSequenceTest, TheRootHearsPauseAndResumeFromTheViewCameraStepOn) {
    AppRoot* root = LoadBootScene();
    ASSERT_NE(root, nullptr);
    BootSequence* boot = root->get_Boot();
    Step();  // the start step has run; the boot waits in its early steps
    ASSERT_LT(boot->get_CurrentStep(), 21);
    game::TimeScaleController* controller = game::TimeScaleController::get_Instance();
    ASSERT_NE(controller, nullptr);
    // The listener is paused by hand, so it stays paused unless something hears the resume and
    // wakes it. The flag therefore shows whether the root is listening at that moment.
    const auto pauseAndResume = [controller] {
        engine::AudioListener::set_pause(true);
        controller->Pause();
        controller->Resume();
    };
    pauseAndResume();
    EXPECT_TRUE(engine::AudioListener::get_pause()) << "the resume is not heard before step 21";
    ASSERT_TRUE(StepUntil([&] { return boot->get_Outcome() != Outcome::Running; })) << log.Dump();
    ASSERT_EQ(boot->get_Outcome(), Outcome::Finished) << boot->get_StopReason();
    pauseAndResume();
    EXPECT_FALSE(engine::AudioListener::get_pause()) << "the resume wakes the audio listener";
}

TEST_F(BootSequenceTest, TheLoadedLocationIsNotLoadedAgain) {
    AppRoot* root = LoadBootScene();
    ASSERT_TRUE(StepUntil([&] { return root->get_Mode() == AppRoot::kModeMenu; })) << log.Dump();
    game::MissionSession& session = *root->get_MissionSession();
    engine::GameObject* level = engine::GameObject::Find("Forest");
    ASSERT_NE(level, nullptr);
    int started = 0;
    int done = 0;
    session.LoadLevel([&started] { ++started; }, [&done] { ++done; });
    // No frame has passed since the call: for the level already in place, the done callback runs
    // inside LoadLevel, the started callback does not run and no load is opened.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(started, 0);
    EXPECT_FALSE(session.get_IsLoading());
    EXPECT_EQ(game::ContentLoader::GetLevelLoadCount(), 0);
    Step(5);
    // The same pointer after five frames shows that the level object was not replaced by a new one
    // of the same name.
    EXPECT_EQ(engine::GameObject::Find("Forest"), level);
}

TEST_F(BootSequenceTest, WeaponNotificationsReadTheRunningDeliveries) {
    AppRoot* root = LoadBootScene();
    ASSERT_TRUE(StepUntil([&] { return root->get_Mode() == AppRoot::kModeMenu; })) << log.Dump();
    ManualTrustedClock clock;
    clock.Sync(ManualTrustedClock::Noon());
    const std::vector<game::WeaponRecord*> weapons = game::GameDatabase::get_Instance().GetAllWeapons().ToVector();
    ASSERT_FALSE(weapons.empty());
    game::WeaponData* data = root->get_WeaponData();
    ASSERT_NE(data->StartTimer(weapons.front()->get_Id(), weapons.front()->get_Definition(), 45.0f), nullptr);
    // Whatever the boot scheduled itself is cleared, so the one entry expected below belongs to
    // the timer started here.
    platform::LocalNotifications::Reset();
    // The test hands the scheduler no timer source, so the entry has to come through the one
    // installed during the boot.
    game::LocalNotificationScheduler::ScheduleWeaponTimers();
    ASSERT_EQ(platform::LocalNotifications::get_scheduled().size(), 1u);
    platform::LocalNotifications::Reset();
    // The source is static and would outlast this root, so it is cleared before the teardown.
    game::LocalNotificationScheduler::set_WeaponTimerSource({});
}

TEST_F(BootSequenceTest, EveryPlayerActionReachesTheTieredGoalsAndTheAchievements) {
    AppRoot* root = LoadBootScene();
    ASSERT_TRUE(StepUntil([&] { return root->get_Mode() == AppRoot::kModeMenu; })) << log.Dump();
    game::PlayerProfile* profile = root->get_Profile();
    ASSERT_NE(profile, nullptr);
    // A plain kill counts once toward the kill goal and its achievement, not toward the head-shot ones.
    const std::int32_t goalBefore = profile->GetGoalProgress("goal_kills_bronze");
    const std::int32_t achievementBefore = profile->GetUnreportedAchievements()["goal_kills_bronze"];
    // A context left at its defaults is the plain kill. The profile travels as a PlayerProfile
    // pointer inside std::any, so a receiver has to cast to exactly that pointer type.
    game::KillRuleContext kill;
    game::PlayerActionRouter::Dispatch(kill, std::any(profile));
    // The counts are compared with the values read before the kill, so progress the profile
    // already had does not matter.
    EXPECT_EQ(profile->GetGoalProgress("goal_kills_bronze"), goalBefore + 1);
    std::map<std::string, std::int32_t> unreported = profile->GetUnreportedAchievements();
    EXPECT_EQ(unreported["goal_kills_bronze"], achievementBefore + 1);
    // On a map, operator[] gives 0 for an absent key, so this holds whether the head-shot goal is
    // missing or present without progress.
    EXPECT_EQ(unreported["goal_headshots_bronze"], 0);
}

TEST_F(BootSequenceTest, AFailedBadgePlacementTellsThePlayerThroughThePopupStack) {
    AppRoot* root = LoadBootScene();
    ASSERT_TRUE(StepUntil([&] { return root->get_Mode() == AppRoot::kModeMenu; })) << log.Dump();
    game::PopupStack& popups = game::PopupStack::get_Instance();
    const std::size_t before = popups.get_Popups().size();
    // A failure of some other placement must leave the stack as it was; the name built from
    // PlacementId::MoreGames below adds exactly one popup.
    game::ContentPlacementManager::OnContentRequestFailed("some_other_placement");
    EXPECT_EQ(popups.get_Popups().size(), before);
    game::ContentPlacementManager::OnContentRequestFailed(
        game::ContentPlacementManager::GetPlacementName(game::PlacementId::MoreGames));
    ASSERT_EQ(popups.get_Popups().size(), before + 1);
    EXPECT_EQ(popups.get_Top()->message, game::TextLocale::GetText(game::ContentPlacementManager::kTextTable,
                                                                 game::ContentPlacementManager::kRequestFailedKey));
    EXPECT_FALSE(log.Contains(engine::LogType::Warning, "No popup stack for the placement failure popup"));
    popups.Pop(game::PopupResult::Confirmed);
    // The presenter is static, so it is taken away before this launch's popup stack goes.
    game::ContentPlacementManager::set_PopupPresenter(nullptr);
}

TEST_F(BootSequenceTest, ASecondLaunchOverTheSameDataFolderLoadsTheSavedProfile) {
    AppRoot* root = LoadBootScene();
    ASSERT_TRUE(StepUntil([&] { return root->get_Mode() == AppRoot::kModeMenu; })) << log.Dump();
    game::PlayerProfile* first = root->get_Profile();
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(game::AudioVolumeSettings::get_MusicSwitch(), 1.0f);
    first->AddId("first-launch-marker");
    // The player switches the music off; the next launch keeps it off.
    first->set_MusicOff(true);
    // Set outright, so the save waited for below does not depend on which of the changes above
    // mark the profile as dirty.
    first->set_IsDirty(true);
    // The menu's per-frame work saves the changed profile.
    ASSERT_TRUE(StepUntil([&] { return !first->get_IsDirty(); })) << log.Dump();

    // The next launch: a new process state over the same data folder.
    ShutDown();
    // The old engine is shut down before the singletons are reset, and a new engine is made before
    // the scene loads. The data folder is kept on purpose: UseAssets would replace it, and the
    // saved profile with it.
    game::ResetGameSingletons();
    world = std::make_unique<engine::Engine>();
    engine::Application::SetPlaying(true);
    root = LoadBootScene();
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(StepUntil([&] { return root->get_Mode() == AppRoot::kModeMenu; })) << log.Dump();
    ASSERT_NE(root->get_Profile(), nullptr);
    EXPECT_TRUE(root->get_Profile()->ContainsId("first-launch-marker"));
    EXPECT_FLOAT_EQ(game::AudioVolumeSettings::get_MusicSwitch(), 0.0f);
    // The switch now stands at off. The reset keeps that from reaching a later test, as the check
    // for 1.0 above relies on the default.
    game::AudioVolumeSettings::Reset();
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// A root content carrying an enabled first-run view starts the view's controller for a
// profile that has not finished the first run; the weapons stay holstered meanwhile.
TEST_F(BootSequenceTest, AFirstRunViewStartsItsControllerUntilTheProfileRecordsTheFirstRun) {
    // A failed ASSERT inside this lambda leaves only the lambda, so the test would go on with
    // assets edited halfway, though already marked as failed.
    UseCopiedAssets([](const fs::path& assets) {
        const fs::path prefab = assets / "Resources/AppRootPrefab.prefab.json";
        std::ifstream in(prefab);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The file is read in full and closed before the same path is opened for writing, since
        // opening it that way empties it.
        in.close();
        const std::string children = R"("children": [)";
        const std::size_t at = text.find(children);
        ASSERT_NE(at, std::string::npos);
        // The new child goes right behind the first opening bracket of a children array and ends
        // in a comma, so that array must already hold at least one child for the JSON to stay
        // valid.
        text.insert(at + children.size(), R"({"id": 90, "name": "FirstRun", "active": true, "components": [)"
                                          R"({"id": 91, "type": "engine.Transform"}, {"id": 92, "type": "FirstRunView"}]},)");
        std::ofstream(prefab) << text;
        const fs::path settings = assets / "Resources/GameData/GlobalSettings.xml";
        std::ifstream settingsIn(settings);
        std::string xml((std::istreambuf_iterator<char>(settingsIn)), std::istreambuf_iterator<char>());
        settingsIn.close();
        const std::size_t record = xml.find("<Record>");
        ASSERT_NE(record, std::string::npos);
        // The tag <Record> is eight characters long, so record + 8 is the first position inside
        // the element.
        xml.insert(record + 8, "<firstRunId>first_run_done</firstRunId>");
        std::ofstream(settings) << xml;
        // This must follow both edits, so that the served content is built from the changed prefab
        // and settings.
        RebuildServedContent(assets);
    });
    AppRoot* root = LoadBootScene();
    ASSERT_TRUE(StepUntil([&] { return root->get_Mode() == AppRoot::kModeMenu; })) << log.Dump();
    game::ViewObjectController* controller = game::ViewObjectController::get_Instance();
    ASSERT_NE(controller, nullptr) << log.Dump();
    EXPECT_EQ(controller->get_State(), game::ViewObjectController::kRunning);
    ASSERT_NE(controller->get_View(), nullptr);
    EXPECT_TRUE(controller->get_View()->get_transform()->IsChildOf(root->get_transform()));
    EXPECT_EQ(controller->get_gameObject()->get_name(), BootSequence::kFirstRunObjectName);
    EXPECT_TRUE(root->ShouldHolsterWeapons());
    root->get_Profile()->AddId("first_run_done");
    // No frame is stepped in between: the answer changes as soon as the profile holds the id.
    EXPECT_FALSE(root->ShouldHolsterWeapons());
    // The next launch knows only what has reached the data folder, so the test waits until no
    // unsaved change is left.
    ASSERT_TRUE(StepUntil([&] { return !root->get_Profile()->get_IsDirty(); })) << log.Dump();

    // The next launch: the profile holds the id, the first run does not start again.
    ShutDown();
    game::ResetGameSingletons();
    world = std::make_unique<engine::Engine>();
    engine::Application::SetPlaying(true);
    root = LoadBootScene();
    ASSERT_TRUE(StepUntil([&] { return root->get_Mode() == AppRoot::kModeMenu; })) << log.Dump();
    EXPECT_FALSE(game::ViewObjectController::get_Exists());
    EXPECT_FALSE(root->ShouldHolsterWeapons());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// Each row is one whole launch with its own server, data and expected end. The expected mode
// follows from the step reached: mode 0 is set in step 3, mode 1 in step 8 and mode 2 in step 9. A
// stop at step 6 or 7 therefore still shows 0, a failure at step 18 shows 2, and a finished launch
// goes on to 4.
TEST_F(BootSequenceTest, TheStopCases) {
    struct Case {
        const char* name;
        bool check;
        std::int32_t minimumMb;
        // Given to the disk as a fixed reading, so 0 means a full disk and not that the real free
        // space is used.
        std::uint64_t freeBytes;
        std::optional<game::DownloadStatus> probeStatus;  // the content server's probe says halt
        std::optional<game::DownloadStatus> retryStatus;  // the update's failure
        bool removeRootPrefab;
        // A negative value is a marker of this table: -1 serves a file with the check off and a
        // minimum of 300.
        std::optional<std::int32_t> servedMinimumMb;  // the content server's newer file (check on)
        Outcome outcome;
        int stopStep;
        int alerts;
        int mode;
    };
    using Status = game::DownloadStatus;
    // Equal space is enough: 300 MB free passes a minimum of 300, while 299 MB stops at step 6.
    // The served file wins over the cached one: 200 MB free would pass the cached minimum of 100
    // but fails the served 300. In the last row the cached 300 would stop the launch, but the
    // served file turns the check off.
    const Case cases[] = {
        {"check flag clear: no disk check", false, 300, 0, {}, {}, false, {}, Outcome::Finished, 0, 0, 4},
        {"free space equal to the minimum", true, 300, 300 * kMegabyte, {}, {}, false, {}, Outcome::Finished, 0, 0, 4},
        {"one MB less", true, 300, 299 * kMegabyte, {}, {}, false, {}, Outcome::Stopped, 6, 1, 0},
        {"a negative minimum never stops", true, -1, 0, {}, {}, false, {}, Outcome::Finished, 0, 0, 4},
        {"remote status 4", false, 0, 0, Status::ServerHalt, {}, false, {}, Outcome::Stopped, 7, 1, 0},
        {"retry status 0", false, 0, 0, {}, Status::RestoreDownloadFailed, false, {}, Outcome::Stopped, 7, 1, 0},
        {"retry status 3", false, 0, 0, {}, Status::FileMissing, false, {}, Outcome::Stopped, 7, 1, 0},
        {"retry status 1 goes on", false, 0, 0, {}, Status::RequestFailed, false, {}, Outcome::Finished, 0, 0, 4},
        {"retry status 2 goes on", false, 0, 0, {}, Status::UpdateDownloadFailed, false, {}, Outcome::Finished, 0, 0, 4},
        {"a missing root prefab", false, 0, 0, {}, {}, true, {}, Outcome::Failed, 18, 1, 2},
        {"the server's file applies before the disk check", true, 100, 200 * kMegabyte, {}, {}, false, 300,
         Outcome::Stopped, 6, 1, 0},
        {"the server's file may switch the check off", true, 300, 200 * kMegabyte, {}, {}, false, -1,
         Outcome::Finished, 0, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log and the alerts are emptied for each row, so the counts checked below belong to
        // this launch alone.
        log.Clear();
        platform::AlertCenter::Reset();
        if (c.removeRootPrefab)
            UseCopiedAssets([](const fs::path& assets) {
                fs::remove(assets / "Resources" / (std::string(BootSequence::kRootPrefabPath) + ".prefab.json"));
            });
        platform::Disk::SetFixedFreeBytes(c.freeBytes);
        // The remote check asks a content server on this machine.
        LoopbackHttpServer server;
        LoopbackHttpServer::Reply probe;
        probe.status = 200;
        // Both answers have status 200, so it is the body that tells a halt from a normal reply.
        probe.body = c.probeStatus ? game::FileLocations::get_ServerHaltMarker() : std::string("OK");
        server.Route("/" + game::FileLocations::get_ServerProbeFile(), probe);
        // It serves the content catalogue, bundles and audio entries as the shipped content server
        // does: in asset-bundle mode the boot loads the game data, scenes and music from them.
        const fs::path served = fs::path(ShippedAssetsDir()) / "ContentServer";
        for (const char* name : {"content.catalog", "Bundle", "Audio"}) {
            for (const fs::path& file : ServedFiles(served / name)) {
                LoopbackHttpServer::Reply reply;
                std::ifstream in(file, std::ios::binary);
                reply.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
                reply.headers["Server"] = game::HttpRequest::kExpectedServer;
                // Taken after the body is filled, because the tag is the MD5 of exactly the bytes
                // that are sent.
                reply.headers["ETag"] = "\"" + HexMd5(reply.body) + "\"";
                // The route is the path below the ContentServer folder, so Bundle/a is served at
                // /Bundle/a. The generic form writes forward slashes on every platform, as a URL
                // needs.
                server.Route("/" + file.lexically_relative(served).generic_string(), reply);
            }
        }
        if (c.servedMinimumMb) {
            LoopbackHttpServer::Reply reply;
            reply.body = *c.servedMinimumMb < 0 ? RequirementsText(false, 300) : RequirementsText(true, *c.servedMinimumMb);
            reply.headers["Server"] = game::HttpRequest::kExpectedServer;
            reply.headers["ETag"] = "\"" + HexMd5(reply.body) + "\"";
            server.Route(std::string("/") + game::StartupRequirementsFile::kFileKey, reply);
        }
        server.Start();
        // Set once the server runs and before the scene loads, so the first request of this launch
        // already goes to it.
        game::FileLocations::set_ContentServerUrl(server.get_BaseUrl() + "/");
        // The content requests of this launch go to it, as a run's do.
        game::ContentRequestManager::ResetState();

        AppRoot* root = LoadBootScene();
        ASSERT_NE(root, nullptr);
        WriteRequirements(c.check, c.minimumMb);
        BootSequence* boot = root->get_Boot();
        int retries = 0;
        // The real probe runs; the update reports the case's failure, if any.
        boot->set_RemoteRetry([&retries, status = c.retryStatus]() -> engine::IEnumerator {
            ++retries;
            // One frame passes before the result is set, as with an update that takes time. The
            // captures live in the lambda object and not in the coroutine's frame, so the stored
            // callback has to outlive the routine.
            co_yield nullptr;
            if (status) game::AssetCacheList::get_Instance()->set_Result(game::DownloadResult{*status, {}, {}, {}});
        });

        // The probe is a real request: give it real time.
        StepUntil([&] {
            // With 2 ms for each check, the limit of 2000 frames gives the request at least about
            // four seconds of real time.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return boot->get_Outcome() != Outcome::Running;
        }, 2000);
        // The result is not looked at, because a stopped or failed launch does not reach the menu;
        // the mode is compared below for every row.
        StepUntil([&] { return root->get_Mode() == AppRoot::kModeMenu; }, 20);
        EXPECT_EQ(boot->get_Outcome(), c.outcome) << boot->get_StopReason() << log.Dump();
        EXPECT_EQ(boot->get_StopStep(), c.stopStep);
        EXPECT_EQ(root->get_Mode(), c.mode);
        // The update runs once the probe found no halt, and not at all after a disk stop.
        EXPECT_EQ(retries, c.probeStatus || c.stopStep == 6 ? 0 : 1);
        ASSERT_EQ(static_cast<int>(platform::AlertCenter::get_open().size()), c.alerts);
        if (c.outcome == Outcome::Failed) {
            EXPECT_TRUE(log.Contains(engine::LogType::Error, "step 21 'start-up objects'")) << log.Dump();
            EXPECT_TRUE(log.Contains(engine::LogType::Error, BootSequence::kRootPrefabPath)) << log.Dump();
            EXPECT_FALSE(game::LoadingSpinnerManager::get_Instance().IsShown(0));
        } else {
            EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
        }
        if (c.alerts > 0) {
            // The low-disk and quit alerts quit; the open-address alert opens the address and comes back.
            EXPECT_FALSE(engine::Application::get_quitRequested());
            ASSERT_TRUE(platform::AlertCenter::Press(0));
            Step();
            // The row with the probe's halt is the one whose alert does not quit. Its alert is
            // open again a frame after the press, hence one left open there and none in the other
            // rows.
            EXPECT_EQ(engine::Application::get_quitRequested(), !c.probeStatus);
            EXPECT_EQ(static_cast<int>(platform::AlertCenter::get_open().size()), c.probeStatus ? 1 : 0);
            // The quit was only requested, and it is withdrawn so that the remaining rows can run
            // in this process.
            engine::Application::CancelQuit();
        }
        // The next launch starts afresh.
        ShutDown();
        // The singletons go after the old engine and before the new one. UseAssets then brings a
        // new data folder, so this row's requirements file cannot reach the next row, and it
        // returns to the shipped assets after the row that removed the prefab.
        game::ResetGameSingletons();
        world = std::make_unique<engine::Engine>();
        UseAssets(ShippedAssetsDir());
    }
}

}  // namespace
