/*
 * Plays missions on a booted root with a loaded level and a profile saved to disk, and checks what
 * their end leaves behind: coins, the results action, the order of analytics and leaderboard
 * posts, event points, sounds and the clean-up of scene objects. The fixture boots the root over
 * temporary assets and initialises the session, which Enter relies on. A test then brings about
 * the end by a kill, a run-out clock, an arriving bullet camera or a direct call, and steps frames
 * until the outcome can be read. Analytics run just in the tests that create a StartedAnalytics.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/ActorHitRecord.h"
#include "analytics/AnalyticsEventSender.h"
#include "actors/AnimalActor.h"
#include "analytics/LeaderboardReporter.h"
#include "app/AppRoot.h"
#include "app/BootSequence.h"
#include "app/MissionRootFixture.h"
#include "common/AnalyticsSpool.h"
#include "common/ManualTrustedClock.h"
#include "common/ProjectPaths.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/NavMesh.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Social.h"
#include "engine/Shader.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/ScheduledContentRecords.h"
#include "app/ScheduledContent.h"
#include "engine/Transform.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSceneProp.h"
#include "missions/MissionSession.h"
#include "presentation/BulletCamera.h"
#include "presentation/MusicManager.h"
#include "presentation/SoundEventQueue.h"
#include "presentation/ViewEffectsManager.h"
#include "app/TimeScaleController.h"
#include "profile/PlayerProfile.h"
#include "screens/MissionEventResponder.h"
#include "services/ReachabilityRelay.h"
#include "storage/EncryptedSaveStore.h"
#include "vromi/VromiActionDispatch.h"
#include "weapons/PlayerShooter.h"
#include "weapons/ShooterRig.h"

namespace {

using game::AnimalActor;
using game::AppRoot;

// Reads a whole file unchanged: binary mode and stream-buffer iterators keep line ends, spaces and
// zero bytes, which the sound clips and the nav mesh need. A file that cannot be opened gives an
// empty string, so a wrong path shows up later as an empty asset.
std::string Shipped(const std::string& path) {
    std::ifstream in(std::string(ShippedAssetsDir()) + "/" + path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A root booted to the menu whose prefab carries the mission event responder,
// over the sample level with one location and two missions on it: a hunt of one
// rabbit paying 100 coins, and a timed count of five rabbits that pays a quarter
// of its 80 coins when it is lost. Nothing calls the root's end operations but
// the mission's own end broadcast.
class MissionEndToEndTest : public MissionRootFixture {
protected:
    // Files come first, then the database, the clock and the boot, because the root finds its
    // prefab, scenes and records during start-up. The base fixture's SetUp has to run before
    // anything is written, as the assets object is used right after it.
    void SetUp() override {
        MissionRootFixture::SetUp();
        assets->Write("Resources/AppRootPrefab.prefab.json",
                      R"({"objects": [{"id": 1, "name": "Prefab", "components": [{"id": 5, "type": "MissionEventResponder"}],)"
                      R"( "children": [{"id": 2, "name": "View",)"
                      R"( "components": [{"id": 3, "type": "engine.Camera"}, {"id": 4, "type": "ViewCamera"}]}]}]})");
        assets->Write("BuildSettings.json",
                      R"({"productName": "EndToEnd", "version": "1.0", "scenes": ["Transition", "SampleLevel"]})");
        assets->Write("Scenes/Transition.json", R"({"objects": [{"name": "Empty"}]})");
        // The shipped sound content: the content index, its clips and the sound-event records.
        for (const char* path :
             {"StreamingAssets/Content/en/content.strings", "StreamingAssets/Content/en/content.keys",
              "StreamingAssets/Content/en/bundle.names", "StreamingAssets/Content/en/bundle.deps",
              "Resources/Audio/Announcer/Line.wav", "Resources/Audio/Music/Mission.wav",
              "Resources/Audio/Music/Menu.wav", "Resources/Audio/Music/ResultFailure.wav",
              "Resources/Audio/Music/ResultSuccess.wav"})
            assets->Write(path, Shipped(path));
        for (const char* path : {"Scenes/SampleLevel.json", "Scenes/SampleLevel.navmesh",
                                 "Resources/Actors/Deer.prefab.json", "Resources/Actors/ActorLabel.prefab.json",
                                 "Resources/Animators/Deer.controller.json"})
            assets->Write(path, Shipped(path));
        // Stands after the last write, so later loads take the files just written rather than
        // something loaded earlier.
        engine::Resources::UnloadAll();
        game::ContentLoader::SetLoadingMode(game::ContentLoader::kBuiltInResources);
        // The value of a mission's targetEntry1 field: which animal, how many, and the spawn point
        // they appear at. With twoRabbits the timed mission has two targets in the level but asks
        // for five.
        const std::string oneRabbit = "<animalId>rabbit</animalId><amount>1</amount><spawnPointName>Spawn1</spawnPointName>";
        const std::string twoRabbits = "<animalId>rabbit</animalId><amount>2</amount><spawnPointName>Spawn1</spawnPointName>";
        // Records refer to each other by id, and a broken link stops the mission from loading. The
        // hunt names sample_day, which names the scene SampleLevel; its target rabbit names
        // m_rabbit, which names the prefab and controller copied above. The coins item holds the
        // share paid for a lost mission, 0.25.
        LoadDatabase(
            {{"Missions",
              "MissionDefinition",
              {{{"id", "hunt"}, {"kind", "3"}, {"targetId", "rabbit"}, {"targetCount", "1"}, {"timeLimit", "100"},
                {"reward", "100"}, {"rewardCurrencyId", "coins"}, {"levelVariantId", "sample_day"},
                {"targetEntry1", oneRabbit}},
               {{"id", "timed"}, {"kind", "8"}, {"targetId", "rabbit"}, {"targetCount", "5"}, {"timeLimit", "2"},
                {"reward", "80"}, {"rewardCurrencyId", "coins"}, {"levelVariantId", "sample_day"},
                {"targetEntry1", twoRabbits}}}},
             {"Items", "ItemDefinition", {{{"id", "coins"}, {"partialRewardFraction", "0.25"}}}},
             {"Animals", "AnimalDefinition", {{{"id", "rabbit"}, {"kind", "0"}, {"health", "50"}, {"modelId", "m_rabbit"}}}},
             {"AnimalModels",
              "AnimalModelDefinition",
              {{{"key", "m_rabbit"}, {"size", "0.5"}, {"height", "1"}, {"triggerChildName", "Chest"},
                {"prefabPath", "Actors/Deer"}, {"controllerPath", "Animators/Deer"}}}},
             {"LocationRecords", "LevelVariantDefinition",
              {{{"id", "sample_day"}, {"sceneName", "SampleLevel"}, {"objectName", "SpawnPoints"}}}},
             {"Locations", "LocationDefinition", {{{"id", "sample"}, {"group", "0"}, {"sceneName1", "sample_day"}}}},
             {"SoundEvents", "SoundEventRecord", {{{"id", "MissionLose"}, {"maxWait", "0"}}}}});
        clock.Sync(ManualTrustedClock::Noon());
        BootRoot();
        // The root prefab's copy under the root, unless the start-up got that far before it was stopped.
        if (root->get_transform()->Find(game::BootSequence::kRootPrefabCopyName) == nullptr) {
            auto* prefab = engine::Resources::Load<engine::GameObject>(game::BootSequence::kRootPrefabPath);
            ASSERT_NE(prefab, nullptr);
            auto* copy = dynamic_cast<engine::GameObject*>(engine::Object::Instantiate(prefab));
            ASSERT_NE(copy, nullptr);
            copy->get_transform()->SetParent(root->get_transform(), false);
        }
        // The session is initialised and one frame passes before the handler below is installed.
        // Actions sent during start-up therefore stay out of the list, which tests compare as a
        // whole.
        root->get_MissionSession()->Init();
        Step();
        game::VromiActionDispatch::set_GlobalHandler(
            [this](const std::string& action, engine::GameObject*, const std::any&) {
                actions.push_back(action);
                return true;
            });
    }

    // The handler captures this fixture, so it is removed before anything else. The level's nav
    // mesh and scenes go next, and the base fixture comes last.
    void TearDown() override {
        game::VromiActionDispatch::set_GlobalHandler(nullptr);
        engine::NavMesh::Unload();
        engine::SceneManager::Reset();
        MissionRootFixture::TearDown();
    }

    // The player's weapons built by the root, the mission's level loaded and the mission entered.
    void Enter(const std::string& missionId) {
        // Weapons and level both load over several frames and report through a callback, so frames
        // are stepped until the flag is set, 60 at most. The weapons come first because the
        // shooter must exist before the mission is entered. The helper returns void because
        // gtest's ASSERT macros require it.
        bool built = false;
        root->LoadPlayerWeapons([&built] { built = true; });
        for (int frame = 0; frame < 60 && !built; ++frame) Step();
        ASSERT_TRUE(built) << log.Dump();
        ASSERT_NE(root->get_Shooter(), nullptr);
        game::MissionSession* session = root->get_MissionSession();
        // LoadLevel is given no mission, so the id has to be set on the session beforehand. The
        // callback shows that loading has finished, and get_LastLoadFailed whether it worked, so
        // both are checked before EnterMission.
        session->set_CurrentMissionId(missionId);
        bool loaded = false;
        session->LoadLevel(nullptr, [&loaded] { loaded = true; });
        for (int frame = 0; frame < 60 && !loaded; ++frame) Step();
        ASSERT_TRUE(loaded) << log.Dump();
        ASSERT_FALSE(session->get_LastLoadFailed());
        root->EnterMission(false);
        ASSERT_EQ(root->get_Mode(), AppRoot::kModeMission) << log.Dump();
    }

    // A killing hit on the actor: it takes it, reports it and dies.
    static void Kill(AnimalActor* actor) {
        // The record has to agree with itself: the damage is one point more than the remaining
        // health, 51 for a rabbit at 50, while the health afterwards is 0 and the killed flag is
        // set.
        auto record = std::make_shared<game::ActorHitRecord>(actor);
        record->info.score = 10;
        record->damageDealt = actor->get_Health() + 1.0f;
        record->healthAfter = 0.0f;
        record->killed = true;
        actor->TakeHit(record);
    }

    // The mode is tested again after the loop, so reaching the menu on the very last permitted
    // frame still counts as success.
    bool StepUntilMenu(int limit) {
        for (int frame = 0; frame < limit && root->get_Mode() != AppRoot::kModeMenu; ++frame) Step();
        return root->get_Mode() == AppRoot::kModeMenu;
    }

    // The coins of the profile as the data folder holds it.
    static std::int64_t SavedCoins() {
        // Loads into a separate profile object, so the balance comes from the saved file. Coins
        // that were added in memory but not written would be missed here.
        game::PlayerProfile reread;
        reread.Load("");
        return reread.get_Wallet().GetBalance("coins");
    }

    ManualTrustedClock clock;
    std::vector<std::string> actions;
};

// The hunt places one rabbit and asks for one, so a single kill completes it. The 100 coins are
// looked for twice, in the live profile and in the file, to tell paying out from saving.
TEST_F(MissionEndToEndTest, AKilledTargetEndsTheMissionWithItsRewardsInTheSavedProfile) {
    ASSERT_NE(game::MissionEventResponder::get_Instance(), nullptr);
    // Removes an earlier save, so that coins found in the file afterwards were written during this
    // mission.
    std::filesystem::remove(game::EncryptedSaveStore::GetDefaultPath());
    Enter("hunt");
    const std::vector<engine::Ref<AnimalActor>> targets = AnimalActor::get_Instances();
    ASSERT_EQ(targets.size(), 1u);
    Kill(targets.front().get());
    ASSERT_TRUE(StepUntilMenu(240)) << log.Dump();
    EXPECT_EQ(root->get_Profile()->get_Wallet().GetBalance("coins"), 100);
    EXPECT_EQ(SavedCoins(), 100);
    EXPECT_EQ(actions, std::vector<std::string>{AppRoot::kSuccessResultsAction});
}

// The analytics sender started over fresh services for one test, reset after it.
struct StartedAnalytics {
    // By now the threshold member already holds the old value, since member initialisers run
    // before the constructor's body. The services are reset before the sender starts on them, and
    // the Kontagent client is reset last, so tests count just the events that follow.
    StartedAnalytics() {
        // Every player is in the cloud sample, as the served settings have it.
        game::PlayerProfile::set_BucketThreshold(0);
        game::ReachabilityRelay::get_Instance()->set_Status(game::ReachabilityStatus::ReachableViaWiFi);
        ResetAnalyticsServices();
        game::Singleton<game::AnalyticsEventSender>::get_Instance().Start();
        platform::KontagentClient::Reset();
    }
    ~StartedAnalytics() {
        ResetAnalyticsServices();
        game::PlayerProfile::set_BucketThreshold(threshold);
    }
    // A copy would reset the services and put the threshold back when it is destroyed, in the
    // middle of a test still using the original.
    StartedAnalytics(const StartedAnalytics&) = delete;
    StartedAnalytics& operator=(const StartedAnalytics&) = delete;

    // The keys of the one Kontagent event of that name, in their order.
    static std::vector<std::string> Keys(const std::string& name, std::string* level) {
        const auto calls = platform::KontagentClient::CustomEvents(name);
        // With no event or several, the result is a single made-up key such as "<2 events>", and
        // the level is left alone. The key lookups in the test then fail, and a printed key list
        // shows the number of events.
        if (calls.size() != 1) return {"<" + std::to_string(calls.size()) + " events>"};
        *level = platform::KontagentParam(calls[0].params, "l");
        // ordered_json keeps the keys as they were sent. The plain json type sorts them by name,
        // which would make the order checks meaningless.
        const nlohmann::ordered_json data =
            nlohmann::ordered_json::parse(platform::KontagentParam(calls[0].params, "data"));
        std::vector<std::string> keys;
        for (const auto& [key, value] : data.items()) keys.push_back(key);
        return keys;
    }
    // An absent key gives -1, lower than any real position, so a greater-than check against the
    // previous position also catches a missing key.
    static std::ptrdiff_t IndexOf(const std::vector<std::string>& keys, const std::string& key) {
        const auto at = std::find(keys.begin(), keys.end(), key);
        return at == keys.end() ? -1 : at - keys.begin();
    }

    // Has to be a member with its own initialiser: it must be read before the constructor's body
    // sets the threshold to 0.
    const std::int32_t threshold = game::PlayerProfile::get_BucketThreshold();
};

TEST_F(MissionEndToEndTest, TheMissionsEntryAndItsWonEndAreReportedInOrderWithWhatThePlayerDid) {
    StartedAnalytics analytics;
    Enter("hunt");
    std::string level;
    const std::vector<std::string> entered = StartedAnalytics::Keys("MissionEntered", &level);
    EXPECT_EQ(level, "1");  // nothing counted yet: this mission would be the first
    // common, player, then mission parameters (the version travels as its own field); no
    // result parameters at the entry
    const std::vector<std::string> order = {"catalogue_time", "payer",         "player_level",
                                            "play_time",      "location_number", "location_kind",
                                            "mission_record_value", "mission_flag", "session",
                                            "mission_number"};
    // Starting at -1 makes a missing first key fail, as -1 is not greater than -1. The keys need
    // to appear in this order but not side by side, so new parameters in between do not break the
    // test.
    std::ptrdiff_t last = -1;
    for (const std::string& key : order) {
        SCOPED_TRACE(key);
        const std::ptrdiff_t at = StartedAnalytics::IndexOf(entered, key);
        EXPECT_GT(at, last);
        last = at;
    }
    EXPECT_EQ(StartedAnalytics::IndexOf(entered, "unflagged_shots"), -1);
    // The entry is reported after the set-up: it names the mission just set up.
    EXPECT_GE(StartedAnalytics::IndexOf(entered, "mission_id"), 0);

    Kill(AnimalActor::get_Instances().front().get());
    ASSERT_TRUE(StepUntilMenu(240)) << log.Dump();
    // Entry and end each have to be sent exactly once, since Keys gives no real keys otherwise.
    // The presence loop comes before the order checks because an absent mission_id, at -1, would
    // pass the less-than check.
    const std::vector<std::string> won = StartedAnalytics::Keys("MissionSucceeded", &level);
    EXPECT_EQ(level, "1");  // counted before the report
    for (const char* key : {"mission_id", "unflagged_shots", "tally_b_flagged_hits", "gun_state_entries",
                            "finished_clean", "session"})
        EXPECT_GE(StartedAnalytics::IndexOf(won, key), 0) << key;
    EXPECT_LT(StartedAnalytics::IndexOf(won, "mission_id"), StartedAnalytics::IndexOf(won, "unflagged_shots"));
    // The profile's focus flags open the result parameters.
    EXPECT_EQ(StartedAnalytics::IndexOf(won, "fired_during_focus"), StartedAnalytics::IndexOf(won, "focus_used") + 1);
    EXPECT_EQ(StartedAnalytics::IndexOf(won, "unflagged_shots"), StartedAnalytics::IndexOf(won, "fired_during_focus") + 1);
    EXPECT_TRUE(platform::KontagentClient::CustomEvents("MissionFailed").empty());
    // Both reach the cloud event records too.
    std::vector<std::string> names;
    // Records without a name are skipped before they are read, as looking up a missing key in a
    // constant json object is undefined behaviour.
    for (const auto& record : SubmittedRecords(game::AnalyticsEventSender::kDefaultStreamName, "progress"))
        if (record.contains("n")) names.push_back(record["n"].get<std::string>());
    EXPECT_NE(std::find(names.begin(), names.end(), "MissionEntered"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "MissionSucceeded"), names.end());
}

TEST_F(MissionEndToEndTest, AWonMissionsScoresArePostedBeforeItsSuccessIsReported) {
    StartedAnalytics analytics;
    engine::Social::Reset();
    engine::Social::SetLocalUser(true);
    engine::Social::get_localUser()->set_authenticated(true);
    // How many Kontagent events of the won mission were sent when each board post was made.
    std::vector<std::size_t> wonEventsAtPost;
    // The order is measured through the log: whenever a board post is logged, the number of
    // success events sent so far is noted. Two posts ahead of the report give {0, 0}; a report
    // sent between them would give {0, 1}.
    const int listener = engine::Debug::AddListener([&wonEventsAtPost](const engine::LogMessage& message) {
        if (message.message.find(game::LeaderboardReporter::kPostLogPrefix) != std::string::npos)
            wonEventsAtPost.push_back(platform::KontagentClient::CustomEvents("MissionSucceeded").size());
    });
    Enter("hunt");
    Kill(AnimalActor::get_Instances().front().get());
    const bool ended = StepUntilMenu(240);
    // The listener refers to a local vector, and a failed ASSERT leaves the test at once. It is
    // therefore removed, and the social state reset, before the result of the wait is asserted.
    engine::Debug::RemoveListener(listener);
    engine::Social::Reset();
    ASSERT_TRUE(ended) << log.Dump();
    EXPECT_EQ(wonEventsAtPost, (std::vector<std::size_t>{0, 0}));  // both boards, before the report
    EXPECT_EQ(platform::KontagentClient::CustomEvents("MissionSucceeded").size(), 1u);
}

TEST_F(MissionEndToEndTest, AWonMissionsEventPointsAreCountedAndReportedAsTheEventsProgress) {
    StartedAnalytics analytics;
    game::GameDatabase& database = game::GameDatabase::get_Instance();
    // Remembers whether the settings were made here, so the end of the test can either remove them
    // or leave the existing ones with their old unlock id.
    const bool madeSettings = database.get_GlobalSettings() == nullptr;
    if (madeSettings) database.set_GlobalSettings(std::make_shared<game::GlobalSettings>());
    game::GlobalSettings* settings = database.get_GlobalSettings();
    const std::string unlockId = settings->get_ScheduledContentUnlockId();
    settings->set_ScheduledContentUnlockId("unlock.schedule");
    root->get_Profile()->AddId("unlock.schedule");
    // The entry is active from an hour before noon to an hour after it, and the value record gives
    // the hunt 4 points towards it. Both use the id "spring", and the profile holds the unlock id
    // set above.
    auto entry = std::make_shared<game::ScheduledContentEntry>();
    entry->set_Id("spring");
    entry->set_Start(ManualTrustedClock::Noon().AddMinutes(-60));
    entry->set_End(ManualTrustedClock::Noon().AddMinutes(60));
    auto value = std::make_shared<game::ScheduledMissionValue>();
    value->set_EntryId("spring");
    value->set_MissionId("hunt");
    value->set_Value(4);
    (void)game::ScheduledContentManager::get_Instance();
    (void)game::ScheduledMissionValueManager::get_Instance();
    Step();  // the managers' start reads their files first
    game::ScheduledContentManager::get_Instance()->set_Entries(std::vector{entry});
    game::ScheduledMissionValueManager::get_Instance()->set_Records(std::vector{value});
    clock.Sync(ManualTrustedClock::Noon());  // the boot forgot the earlier reading
    ASSERT_NE(game::ScheduledContentManager::FindActiveEntry(), nullptr);

    Enter("hunt");
    Kill(AnimalActor::get_Instances().front().get());
    ASSERT_TRUE(StepUntilMenu(240)) << log.Dump();
    // The count starts at nothing in a new profile, so one won hunt makes it 0 + 4 = 4. The event
    // is sent under the entry's own id, which is why it is looked up as "spring".
    EXPECT_EQ(root->get_Profile()->GetScheduledEventCount("spring"), 4);
    const auto awards = platform::KontagentClient::CustomEvents("spring");
    ASSERT_EQ(awards.size(), 1u);
    EXPECT_EQ(platform::KontagentParam(awards[0].params, "st2"), "scheduled_event_progress");
    EXPECT_EQ(platform::KontagentParam(awards[0].params, "l"), "-1");
    EXPECT_EQ(platform::KontagentParam(awards[0].params, "v"), "4");
    const nlohmann::json data = nlohmann::json::parse(platform::KontagentParam(awards[0].params, "data"));
    EXPECT_EQ(data["event_stage"], "4");  // the entry's points after the mission
    EXPECT_EQ(data["event_record"], "spring");
    // The unlock id is put back before the settings may be dropped: the database holds the shared
    // pointer, and the plain pointer used here must not be touched once it lets go.
    game::ScheduledContentManager::get_Instance()->set_Entries(std::nullopt);
    settings->set_ScheduledContentUnlockId(unlockId);
    if (madeSettings) database.set_GlobalSettings(nullptr);
}

// Nothing is shot, so the mission ends by its time limit. A quarter of the 80 coins is paid, 80 *
// 0.25 = 20, and the action sent is the ordinary results one, not the success one.
TEST_F(MissionEndToEndTest, ARunOutClockEndsTheMissionWithTheFailureShareSavedAndTheResults) {
    ASSERT_NE(game::MissionEventResponder::get_Instance(), nullptr);
    std::filesystem::remove(game::EncryptedSaveStore::GetDefaultPath());
    Enter("timed");
    ASSERT_TRUE(StepUntilMenu(600)) << log.Dump();
    EXPECT_TRUE(root->get_MissionSession()->get_IsTimeUp());
    EXPECT_EQ(root->get_Profile()->get_Wallet().GetBalance("coins"), 20);
    EXPECT_EQ(SavedCoins(), 20);
    EXPECT_EQ(actions, std::vector<std::string>{AppRoot::kResultsAction});
}

TEST_F(MissionEndToEndTest, TheMissionMusicHoldsWhilePausedAndTheAnnouncerLinesFollowEachOther) {
    Enter("timed");
    // The menu music fades out before the mission's takes channel 0.
    game::MusicManager* music = game::MusicManager::get_Instance();
    ASSERT_NE(music, nullptr);
    // A playing channel is not enough, because the menu music uses channel 0 too; the key of its
    // schema has to match. The schema is tested before its key is read.
    const auto actionPlays = [music] {
        const game::MusicChannel* channel = music->GetChannel(0);
        return channel->IsPlaying() && channel->get_Schema() && channel->get_Schema()->Key.ToString() == "Music.action";
    };
    for (int frame = 0; frame < 120 && !actionPlays(); ++frame) Step();
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Music: channel 0 plays 'Music.action'")) << log.Dump();
    EXPECT_TRUE(music->GetChannel(0)->IsPlaying());

    // Pausing goes through the time scale controller, not the music manager, so this also shows
    // that the two are connected. No frame is stepped between pause and resume: the channel reacts
    // at once.
    game::TimeScaleController::get_Instance()->Pause();
    EXPECT_TRUE(music->GetChannel(0)->IsSuspended());
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Music: suspended"));
    game::TimeScaleController::get_Instance()->Resume();
    EXPECT_FALSE(music->GetChannel(0)->IsSuspended());
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Music: resumed, fading in over 2.0 s"));

    // The clock runs out: the lost mission's line sounds.
    ASSERT_TRUE(StepUntilMenu(600)) << log.Dump();
    // The announcer line is allowed to sound after the menu is reached, so 300 more frames are
    // stepped before the log is read.
    for (int frame = 0; frame < 300; ++frame) Step();
    // Collects the messages that begin with the prefix; searching at position 0 leaves out those
    // that merely contain it. The exact comparison then catches a repeated or missing line as well
    // as a wrong order.
    std::vector<std::string> lines;
    for (const engine::LogMessage& message : log.Messages())
        if (message.message.rfind(game::SoundEventQueue::kLogPrefix, 0) == 0) lines.push_back(message.message);
    EXPECT_EQ(lines, (std::vector<std::string>{"Sound: 'mission_start'", "Sound: 'MissionLose'"})) << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << log.Dump();
}

}  // namespace

namespace {

// The rabbit stays alive and neither hit names an actor, so the success can come from the camera's
// arrival alone. One step into the flight the mission must still be running.
TEST_F(MissionEndToEndTest, AHitWithoutAnActorOnTheBulletCameraEndsTheMissionOnceAsASuccessOnArrival) {
    Enter("hunt");
    game::MissionSession* session = root->get_MissionSession();
    // The mission set-up builds no shooter rig yet: the camera rides an object of its own.
    engine::GameObject* rig = engine::GameObject::Create("Rig");
    engine::Object::DontDestroyOnLoad(rig);  // as the root's objects: a level load does not take it
    // Two entries that name no actor: the first ends the mission, the second changes nothing.
    const std::vector<std::shared_ptr<game::ActorHitRecord>> hits{std::make_shared<game::ActorHitRecord>(nullptr),
                                                                  std::make_shared<game::ActorHitRecord>(nullptr)};
    auto* camera = rig->AddComponent<game::BulletCamera>();
    const engine::Transform* view = rig->get_transform();
    // The target lies 10 units straight ahead of the rig. State 1 lasts for the flight and state 2
    // follows on arrival; the loop waits for the change, with 3000 frames as its limit.
    camera->Begin(nullptr, hits, view->get_position() + view->get_forward() * 10.0f, "");
    Step();
    EXPECT_FALSE(session->get_IsEnded());
    for (int frame = 0; frame < 3000 && camera->get_State() == 1; ++frame) Step();
    ASSERT_EQ(camera->get_State(), 2);
    EXPECT_TRUE(session->get_IsEnded());
    EXPECT_EQ(session->get_LastCompletedMissionId(), "hunt");
    ASSERT_NE(session->get_Progress(), nullptr);
    EXPECT_FALSE(session->get_Progress()->get_IsFailed());
    // The arrival's own delay, not the settings' success delay.
    EXPECT_LE(session->get_ResultDelay(), 0.5f);
    EXPECT_GT(session->get_ResultDelay(), 0.4f);
}

// Sets up three things before entering, each on an object that survives the level load: a rig with
// a prop source, an effects manager with its shader table, and a renderer to fade. Here the test
// ends the mission itself by calling EndMission.
TEST_F(MissionEndToEndTest, TheSetUpPlacesTheRigsPropAndLoadsTheOverlayAndTheEndTakesThemAwayWithTheViewEffects) {
    assets->Write("Resources/Props/Stand.prefab.json",
                  R"({"objects": [{"id": 1, "name": "Stand", "components": [{"id": 2, "type": "MissionSceneProp"}]}]})");
    assets->Write("Resources/UI/BulletCameraOverlay.prefab.json", R"({"objects": [{"id": 1, "name": "Overlay"}]})");
    game::GlobalSettings* settings = game::GameDatabase::get_Instance().get_GlobalSettings();
    ASSERT_NE(settings, nullptr);
    settings->set_BulletCameraOverlay(true);
    engine::GameObject* rigObject = engine::GameObject::Create("Rig");
    engine::Object::DontDestroyOnLoad(rigObject);
    // A position away from the origin, so that finding the prop at the same place shows it was put
    // at the rig and not left at a default.
    rigObject->get_transform()->set_position({3, 0, 4});
    rigObject->AddComponent<engine::Camera>();
    auto* rig = rigObject->AddComponent<game::ShooterRig>();
    // The rig receives a plain pointer while this local keeps the ownership, so the source has to
    // stay alive while Enter builds the prop from it.
    auto source = engine::ScriptableObject::CreateInstance<game::MissionScenePropSource>();
    source->set_PrefabPath("Props/Stand");
    rig->set_PropSource(source.get());
    // A faded renderer: the view effects hold a copy of its material.
    engine::Shader::Register("Shader \"Test/Fade\" { }");
    engine::GameObject* effectsObject = engine::GameObject::Create("Effects");
    engine::Object::DontDestroyOnLoad(effectsObject);
    auto* effects = effectsObject->AddComponent<game::ViewEffectsManager>();
    auto* table = effectsObject->AddComponent<game::FadeShaderTable>();
    // Maps the renderer's own shader, Diffuse, to the one used for fading. The base material
    // created below uses Diffuse so that this entry applies to it.
    table->get_Entries().push_back({"Diffuse", "Test/Fade"});
    effects->set_FadeTable(table);
    auto base = std::make_unique<engine::Material>(engine::Shader::Find("Diffuse"));
    engine::GameObject* faded = engine::GameObject::Create("Faded");
    engine::Object::DontDestroyOnLoad(faded);
    auto* renderer = faded->AddComponent<engine::MeshRenderer>();
    renderer->set_sharedMaterials({base.get()});
    game::ViewEffectsManager::EffectAttributes attributes;

    Enter("hunt");
    game::MissionSceneProp* prop = game::MissionSceneProp::get_Instance();
    ASSERT_NE(prop, nullptr) << log.Dump();
    EXPECT_EQ(prop->get_transform()->get_position(), engine::Vector3(3, 0, 4));
    // The set-up loads the overlay but leaves it switched off: it has to exist and be inactive.
    ASSERT_NE(game::BulletCamera::get_Overlay(), nullptr);
    EXPECT_FALSE(game::BulletCamera::get_Overlay()->get_activeSelf());
    // These lines create something for the end to undo. The renderer must now show a material
    // other than base and at least one copy must be held, or the checks after EndMission would
    // pass without proving anything.
    effects->ApplyEffect(faded, &attributes, true);
    effects->StartFadeOut(1.0f);
    ASSERT_EQ(effects->GetMode(), game::ViewEffectsManager::kFadeOut);
    ASSERT_NE(renderer->get_sharedMaterial(), base.get());
    ASSERT_GT(effects->get_CopyCount(), 0u);

    root->EndMission();
    // One frame passes before the checks, giving the removal of the prop and the overlay time to
    // take effect.
    Step();
    EXPECT_FALSE(game::MissionSceneProp::get_Exists());
    EXPECT_EQ(game::BulletCamera::get_Overlay(), nullptr);
    EXPECT_EQ(effects->GetMode(), game::ViewEffectsManager::kNone);
    // The original material has to be back on the renderer, the very same object, and not an equal
    // copy. Together with the copy count of 0 this shows that the copies were released and are no
    // longer in use.
    EXPECT_EQ(renderer->get_sharedMaterial(), base.get());
    EXPECT_EQ(effects->get_CopyCount(), 0u);
    EXPECT_EQ(effects->get_StopSounds(), 0);
}

}  // namespace
