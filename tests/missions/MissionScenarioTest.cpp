#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "actors/ActorGroup.h"
#include "actors/ActorHitRecord.h"
#include "actors/ActorMovePlanner.h"
#include "actors/AnimalActor.h"
#include "actors/ShotContext.h"
#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "gamedata/AnimalDefinition.h"
#include "common/MissionDatabaseFixture.h"
#include "common/ProjectPaths.h"
#include "content/ContentLoader.h"
#include "core/InputManager.h"
#include "core/MathUtil.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/NavMesh.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "missions/MissionSession.h"
#include "missions/MissionCountdown.h"
#include "weapons/ShooterRig.h"

namespace {

using game::AnimalActor;
using game::MissionProgress;
using game::MissionSession;

std::string Shipped(const std::string& path) {
    std::ifstream in(std::string(ShippedAssetsDir()) + "/" + path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The sample level with its navigation file, one location with one variant of
// it, and two missions over it: a hunt of two rabbits and a timed count of five.
class MissionScenarioTest : public MissionDatabaseFixture {
protected:
    void SetUp() override {
        assets.Write("BuildSettings.json",
                     R"({"productName": "Scenario", "version": "1.0", "scenes": ["Transition", "SampleLevel"]})");
        assets.Write("Scenes/Transition.json", R"({"objects": [{"name": "Empty"}]})");
        for (const char* path : {"Scenes/SampleLevel.json", "Scenes/SampleLevel.navmesh",
                                 "Resources/Actors/Deer.prefab.json", "Resources/Actors/ActorLabel.prefab.json",
                                 "Resources/Animators/Deer.controller.json"})
            assets.Write(path, Shipped(path));
        extraAnimalRows = {{{"id", "rabbit"}, {"kind", "0"}, {"health", "50"}, {"modelId", "m_rabbit"}},
                           {{"id", "stag"}, {"kind", "5"}, {"health", "50"}, {"modelId", "m_rabbit"}},
                           {{"id", "grey_wolf"}, {"kind", "1"}, {"health", "50"}, {"modelId", "m_wolf"}}};
        extraTables.push_back({"AnimalModels", "AnimalModelDefinition",
                               {{{"key", "m_rabbit"}, {"size", "0.5"}, {"height", "1"}, {"triggerChildName", "Chest"},
                                 {"prefabPath", "Actors/Deer"}, {"controllerPath", "Animators/Deer"}},
                                // a model whose prefab is not in the content
                                {{"key", "m_wolf"}, {"size", "0.5"}, {"height", "1"}, {"prefabPath", "Actors/Wolf"}}},
                               "AnimalModels"});
        extraTables.push_back({"LevelVariants", "LevelVariantDefinition",
                               {{{"id", "sample_day"}, {"sceneName", "SampleLevel"}, {"objectName", "SpawnPoints"}}},
                               "LocationRecords"});
        locationRows = {{{"id", "sample"}, {"group", "0"}, {"sceneName1", "sample_day"}}};
        const std::string rabbits = "<animalId>rabbit</animalId><amount>2</amount><spawnPointName>Spawn1</spawnPointName>";
        LoadDatabase({{{"id", "sample_hunt"}, {"kind", "3"}, {"targetId", "rabbit"}, {"targetCount", "2"},
                       {"timeLimit", "100"}, {"reward", "100"}, {"levelVariantId", "sample_day"},
                       {"targetEntry1", rabbits}},
                      {{"id", "sample_timed"}, {"kind", "8"}, {"targetId", "rabbit"}, {"targetCount", "5"},
                       {"timeLimit", "2"}, {"levelVariantId", "sample_day"}, {"targetEntry1", rabbits}},
                      // Two rabbits and two wolves that cannot be built.
                      {{"id", "sample_wolves"}, {"kind", "3"}, {"targetId", "rabbit"},
                       {"targetEntry1", Entry("grey_wolf", 2, "Start_A")}, {"targetEntry2", rabbits}},
                      // Three rabbits on the three start points, one more in a group without its leader.
                      {{"id", "sample_groups"}, {"kind", "3"}, {"targetId", "rabbit"},
                       {"targetEntry1", Entry("rabbit", 3, "Start_A")}, {"targetEntry2", Entry("rabbit", 1, "spawn_2")}},
                      // A kind-5 stag leading group 1, which two rabbits join. Kind 5
                      // takes its points from the vehicle paths, not the default group.
                      {{"id", "sample_herd"}, {"kind", "3"}, {"targetId", "rabbit"},
                       {"targetEntry1", Entry("stag", 1, "Road")}, {"targetEntry2", Entry("rabbit", 2, "spawn_1")}},
                      // One rabbit for the other kinds, two for the timed ones around a point of the meadow.
                      {{"id", "sample_modes_timed"}, {"kind", "8"}, {"targetId", "rabbit"}, {"targetCount", "9"},
                       {"targetEntry1", ModeEntry(1, 2)}, {"targetEntry2", ModeEntry(2, 1)}},
                      {{"id", "sample_modes_hunt"}, {"kind", "3"}, {"targetId", "rabbit"}, {"targetCount", "9"},
                       {"targetEntry1", ModeEntry(1, 2)}, {"targetEntry2", ModeEntry(2, 1)}},
                      // Two rabbits that name no place, put at random in a sector in front of the player.
                      {{"id", "sample_sector"}, {"kind", "3"}, {"targetId", "rabbit"},
                       {"targetEntry1", "<animalId>rabbit</animalId><amount>2</amount><sectorYawLeft>30</sectorYawLeft>"
                                        "<sectorYawRight>30</sectorYawRight><sectorMinDistance>20</sectorMinDistance>"
                                        "<sectorMaxDistance>25</sectorMaxDistance>"}}});
        game::ContentLoader::SetLoadingMode(game::ContentLoader::kBuiltInResources);
        engine::Application::SetPlaying(true);
        world = std::make_unique<engine::Engine>();
        engine::GameObject* kept = engine::GameObject::Create("Root");
        engine::Object::DontDestroyOnLoad(kept);
        input = kept->AddComponent<game::InputManager>();
        scheduler = kept->AddComponent<game::EventScheduler>();
        listener = std::make_shared<game::GameEventListener>();
        listener->missionEnded = [this](const std::string& id, MissionProgress* progress) {
            endedIds.push_back(id);
            endedProgress = progress;
        };
        scheduler->AddListener(listener);
    }
    void TearDown() override {
        session.reset();
        world.reset();
        engine::Application::SetPlaying(false);
        engine::Application::CancelQuit();
        engine::SceneManager::Reset();
        engine::Resources::UnloadAll();
        MissionDatabaseFixture::TearDown();
    }

    static std::string Entry(const std::string& animal, int amount, const std::string& place) {
        return "<animalId>" + animal + "</animalId><amount>" + std::to_string(amount) + "</amount><spawnPointName>" +
               place + "</spawnPointName>";
    }

    // Rabbits of a spawn mode placed around the fallback point (-12, 0, -12) within 2 units.
    static std::string ModeEntry(int mode, int amount) {
        return "<animalId>rabbit</animalId><amount>" + std::to_string(amount) + "</amount><spawnMode>" +
               std::to_string(mode) +
               "</spawnMode><fallbackX>-12</fallbackX><fallbackZ>-12</fallbackZ><fallbackRadius>2</fallbackRadius>";
    }

    // Boots the session, loads the level and sets the mission up.
    void Enter(const std::string& missionId) {
        session = std::make_unique<MissionSession>();
        session->Init();
        session->set_CurrentMissionId(missionId);
        int done = 0;
        std::vector<float> progress;
        session->LoadLevel(nullptr, [&] { ++done; });
        EXPECT_TRUE(input->inputBlocked);
        for (int i = 0; i < 60 && session->get_IsLoading(); ++i) {
            world->Step();
            progress.push_back(session->get_LoadingProgress());
        }
        ASSERT_EQ(done, 1);
        EXPECT_FALSE(session->get_LastLoadFailed());
        EXPECT_FLOAT_EQ(session->get_LoadingProgress(), 1.0f);
        EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
        EXPECT_FALSE(input->inputBlocked);
        ASSERT_TRUE(engine::NavMesh::get_isLoaded());
        session->SetUpMission();
    }
    // The sample level loaded by the fixture's session, then the mission set up
    // by a root's session (the one the level lookups ask) with the scene's
    // `Level` as its level root. No frame runs with the root: its boot never starts.
    MissionSession& EnterOnRoot(const std::string& missionId, const std::function<void()>& beforeSetUp = {}) {
        session = std::make_unique<MissionSession>();
        session->Init();
        session->set_CurrentMissionId(missionId);
        bool loaded = false;
        session->LoadLevel(nullptr, [&loaded] { loaded = true; });
        for (int i = 0; i < 60 && !loaded; ++i) world->Step();
        EXPECT_TRUE(loaded);
        auto* app = engine::GameObject::Create("App")->AddComponent<game::AppRoot>();
        MissionSession& running = *app->get_MissionSession();
        running.set_CurrentMissionId(missionId);
        running.set_LevelRoot(engine::GameObject::Find("Level"));
        if (beforeSetUp) beforeSetUp();
        log.Clear();
        running.SetUpMission();
        return running;
    }
    // The mission's actors, each on the mesh within 2 units of (-12, 0, -12).
    void ExpectAroundFallbackPoint(std::size_t count) const {
        const std::vector<engine::Ref<AnimalActor>> actors = AnimalActor::get_Instances();
        EXPECT_EQ(actors.size(), count) << log.Dump();
        for (const engine::Ref<AnimalActor>& actor : actors) {
            const engine::Vector3 at = actor->get_Position();
            EXPECT_LE(std::hypot(at.x + 12.0f, at.z + 12.0f), 2.0f) << at.x << "," << at.z;
        }
    }
    // The level-data errors logged.
    [[nodiscard]] std::vector<std::string> LevelErrors() const {
        std::vector<std::string> found;
        std::istringstream lines(log.Dump());
        for (std::string line; std::getline(lines, line);)
            if (line.find("Level data") != std::string::npos) found.push_back(line);
        return found;
    }
    void Frames(int count) {
        for (int i = 0; i < count && endedIds.empty(); ++i) {
            world->Step();
            session->Update();
        }
    }
    // A killing shot on the actor: it takes the hit, which reports it and kills it.
    void Shoot(AnimalActor* actor) {
        auto record = std::make_shared<game::ActorHitRecord>(actor);
        record->info.score = 10;
        record->damageDealt = actor->get_Health() + 1.0f;
        record->healthAfter = 0.0f;
        record->killed = true;
        actor->TakeHit(record);
    }

    std::unique_ptr<engine::Engine> world;
    game::InputManager* input = nullptr;
    game::EventScheduler* scheduler = nullptr;
    std::shared_ptr<game::GameEventListener> listener;
    std::unique_ptr<MissionSession> session;
    std::vector<std::string> endedIds;
    MissionProgress* endedProgress = nullptr;
};

TEST_F(MissionScenarioTest, KillingBothTargetsWinsAndTheTearDownLeavesNothing) {
    Enter("sample_hunt");
    ASSERT_TRUE(session->get_IsMissionSetUp());
    EXPECT_EQ(session->get_TargetsKilled(), 0);
    EXPECT_TRUE(scheduler->HasListener(session->get_Listener()));
    // The level's move planner for this mission, its actors sent at their own speed.
    ASSERT_NE(session->get_MovePlanner(), nullptr);
    EXPECT_FLOAT_EQ(session->get_MovePlanner()->get_SpeedFactor(), -1.0f);
    // Both rabbits stand on the mesh at the spawn point.
    const std::vector<engine::Ref<AnimalActor>> actors = AnimalActor::get_Instances();
    ASSERT_EQ(actors.size(), 2u);
    EXPECT_EQ(session->get_RemainingTargets().size(), 2u);
    session->SetUpMission();  // again while set up: nothing is spawned twice
    EXPECT_EQ(AnimalActor::get_Instances().size(), 2u);
    EXPECT_EQ(session->get_RemainingTargets().size(), 2u);
    for (const auto& actor : actors) {
        engine::NavMeshHit hit;
        EXPECT_TRUE(engine::NavMesh::SamplePosition(actor->get_Position(), hit, 0.5f, engine::NavMesh::AllAreas));
    }

    for (const auto& actor : actors) Shoot(actor.get());
    EXPECT_EQ(session->get_TargetsKilled(), 2);
    EXPECT_TRUE(session->get_RemainingTargets().empty());
    Frames(120);
    ASSERT_EQ(endedIds, std::vector<std::string>{"sample_hunt"});
    EXPECT_EQ(endedProgress, session->get_Progress());
    EXPECT_TRUE(session->get_IsEnded());
    EXPECT_EQ(session->get_LastCompletedMissionId(), "sample_hunt");

    session->FinishMission();
    MissionProgress& progress = *session->get_Progress();
    EXPECT_TRUE(progress.success);
    EXPECT_EQ(progress.get_FailureReason(), 0);
    EXPECT_EQ(progress.ComputeReward(session->get_CurrentDefinition()), 100u);
    EXPECT_EQ(progress.CountKilled(), 2);
    EXPECT_EQ(progress.SumHitPoints(), 20u);

    session->TearDownMission();
    world->Step();
    EXPECT_TRUE(AnimalActor::get_Instances().empty());
    EXPECT_FALSE(game::MissionCountdown::get_Exists());
    EXPECT_FALSE(scheduler->HasListener(session->get_Listener()));
    EXPECT_FALSE(session->get_IsMissionSetUp());
}

TEST_F(MissionScenarioTest, TheTimedMissionFailsWhenItsClockRunsOut) {
    Enter("sample_timed");
    ASSERT_EQ(AnimalActor::get_Instances().size(), 2u);
    Shoot(AnimalActor::get_Instances().front().get());
    Frames(300);
    ASSERT_EQ(endedIds, std::vector<std::string>{"sample_timed"});
    EXPECT_TRUE(session->get_IsTimeUp());
    session->FinishMission();
    EXPECT_FALSE(session->get_Progress()->success);
    EXPECT_EQ(session->get_Progress()->get_FailureReason(), MissionProgress::kReasonGoalMissed);
    EXPECT_EQ(session->get_TargetsKilled(), 1);
    session->TearDownMission();
    world->Step();
    EXPECT_TRUE(AnimalActor::get_Instances().empty());
}

// A continued attempt keeps the kill made before and spawns only the rabbit of the
// entry still alive; the attempt after it, not continued, spawns both again.
TEST_F(MissionScenarioTest, AContinuedMissionKeepsItsKillsAndDoesNotSpawnAgainTheTargetsAlreadyKilled) {
    Enter("sample_timed");
    ASSERT_EQ(AnimalActor::get_Instances().size(), 2u);
    Shoot(AnimalActor::get_Instances().front().get());
    Frames(300);
    ASSERT_EQ(endedIds, std::vector<std::string>{"sample_timed"});
    session->FinishMission();
    session->TearDownMission();
    world->Step();
    ASSERT_TRUE(AnimalActor::get_Instances().empty());

    session->set_IsContinuing(true);
    session->SetUpMission();
    ASSERT_TRUE(session->get_IsMissionSetUp());
    EXPECT_FALSE(session->get_IsContinuing()) << "the set-up takes the flag";
    EXPECT_EQ(AnimalActor::get_Instances().size(), 1u);
    EXPECT_EQ(session->get_RemainingTargets().size(), 1u);
    EXPECT_EQ(session->get_TargetsKilled(), 1);
    EXPECT_EQ(session->get_Progress()->CountKilled(), 1);
    EXPECT_FALSE(session->get_Progress()->success);
    EXPECT_FALSE(session->get_Progress()->get_IsFailed());
    session->TearDownMission();
    world->Step();

    session->SetUpMission();
    EXPECT_EQ(AnimalActor::get_Instances().size(), 2u);
    EXPECT_EQ(session->get_TargetsKilled(), 0);
    EXPECT_EQ(session->get_Progress()->CountKilled(), 0);
    session->TearDownMission();
    world->Step();
}

// The set-up starts each actor it places in its first state there and then,
// before the actor's own start runs.
TEST_F(MissionScenarioTest, EachPlacedActorIsInItsFirstStateRightAfterTheSetUp) {
    Enter("sample_hunt");
    const std::vector<engine::Ref<AnimalActor>> actors = AnimalActor::get_Instances();
    ASSERT_EQ(actors.size(), 2u);
    for (const auto& actor : actors) {
        ASSERT_NE(actor->get_Definition(), nullptr);
        EXPECT_GE(actor->get_CurrentStateId(), 0) << actor->get_Definition()->get_Id();
    }
}

TEST_F(MissionScenarioTest, AGroupsActorsTakeItsFreePointsAndAGroupWithoutItsLeaderIsALevelError) {
    EnterOnRoot("sample_groups");
    std::vector<engine::Vector3> points;
    for (const char* name : {"A1", "A2", "A3"})
        points.push_back(engine::GameObject::Find(name)->get_transform()->get_position());
    const std::vector<engine::Ref<AnimalActor>> actors = AnimalActor::get_Instances();
    ASSERT_EQ(actors.size(), 4u);
    std::vector<bool> taken(points.size(), false);
    for (std::size_t i = 0; i < 3; ++i) {
        const engine::Vector3 at = actors[i]->get_Position();
        bool found = false;
        for (std::size_t p = 0; p < points.size() && !found; ++p)
            if (!taken[p] && (points[p] - at).get_magnitude() < 0.3f) taken[p] = found = true;
        EXPECT_TRUE(found) << "rabbit " << i << " at " << at.x << "," << at.z;
    }
    // The missing leader first; the entry then goes on without a group, and its
    // name, no place of this level, is reported too.
    const std::vector<std::string> errors = LevelErrors();
    ASSERT_FALSE(errors.empty()) << log.Dump();
    EXPECT_NE(errors.front().find("group 2 has no leader"), std::string::npos) << errors.front();
    for (std::size_t i = 1; i < errors.size(); ++i) EXPECT_NE(errors[i].find("'spawn_2'"), std::string::npos) << errors[i];
}

// Actors whose model's prefab is missing are left out with an error that names
// them; the mission sets up with the others.
TEST_F(MissionScenarioTest, AnEntryWhoseModelHasNoPrefabIsLeftOutWithAnErrorAndTheMissionGoesOn) {
    MissionSession& running = EnterOnRoot("sample_wolves");
    const std::vector<engine::Ref<AnimalActor>> actors = AnimalActor::get_Instances();
    ASSERT_EQ(actors.size(), 2u) << log.Dump();
    for (const engine::Ref<AnimalActor>& actor : actors) {
        ASSERT_NE(actor->get_Definition(), nullptr);
        EXPECT_EQ(actor->get_Definition()->get_Id(), "rabbit");
    }
    int errors = 0;
    for (const engine::LogMessage& message : log.Messages()) {
        if (message.type != engine::LogType::Error || message.message.find("is built") == std::string::npos) continue;
        ++errors;
        for (const char* part : {"animal 'grey_wolf'", "model 'm_wolf'", "prefab 'Actors/Wolf'"})
            EXPECT_NE(message.message.find(part), std::string::npos) << message.message;
    }
    EXPECT_EQ(errors, 2) << log.Dump();  // one for each wolf the entry asks for
    EXPECT_TRUE(running.get_IsMissionSetUp());
    ASSERT_NE(running.get_Progress(), nullptr);
    EXPECT_FALSE(running.get_Progress()->success);
    EXPECT_FALSE(running.get_Progress()->failed);
}

TEST_F(MissionScenarioTest, AKindFiveLeaderTakesTheLaterEntriesOfItsGroup) {
    EnterOnRoot("sample_herd");
    const std::vector<engine::Ref<AnimalActor>> actors = AnimalActor::get_Instances();
    ASSERT_EQ(actors.size(), 3u) << log.Dump();
    const game::ActorGroup* group = actors.front()->get_Group();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->get_Members().size(), 2u);
    EXPECT_EQ(group->get_Members()[0].get(), actors[1].get());
    EXPECT_EQ(group->get_Members()[1].get(), actors[2].get());
    // On one of the road's points: the default group has no "Road".
    const engine::Vector3 at = actors.front()->get_Position();
    bool onRoad = false;
    for (const char* name : {"R1", "R2", "R3", "R4"})
        onRoad = onRoad || (engine::GameObject::Find(name)->get_transform()->get_position() - at).get_magnitude() < 0.3f;
    EXPECT_TRUE(onRoad) << at.x << "," << at.z;
    EXPECT_TRUE(LevelErrors().empty()) << log.Dump();
}

// The timed kinds spawn the mode-1 entry (two rabbits), the others the mode-2 one.
TEST_F(MissionScenarioTest, ATimedMissionSpawnsItsModeOneEntryAroundTheFallbackPoint) {
    EnterOnRoot("sample_modes_timed");
    ExpectAroundFallbackPoint(2);
}

TEST_F(MissionScenarioTest, AHuntSpawnsItsModeTwoEntryAroundTheFallbackPoint) {
    EnterOnRoot("sample_modes_hunt");
    ExpectAroundFallbackPoint(1);
}

// An entry that names no place and no fallback point puts its actors at free
// spots of its sector that the player sees; without a rig they stay as built.
TEST_F(MissionScenarioTest, AnEntryThatNamesNoPlaceIsPutInItsSectorInFrontOfThePlayer) {
    const engine::Vector3 eye(0.0f, 0.0f, -18.0f);
    engine::Random::InitState(5);
    EnterOnRoot("sample_sector", [&eye] {
        engine::GameObject* object = engine::GameObject::Create("Rig");
        object->get_transform()->set_position(eye);
        object->AddComponent<engine::Camera>();
        auto* rig = object->AddComponent<game::ShooterRig>();
        rig->SetRestPose(eye, engine::Quaternion::identity);
        rig->SetYawLimits(-90.0f, 90.0f);
    });
    const std::vector<engine::Ref<AnimalActor>> actors = AnimalActor::get_Instances();
    ASSERT_EQ(actors.size(), 2u) << log.Dump();
    for (const engine::Ref<AnimalActor>& actor : actors) {
        const engine::Vector3 offset = actor->get_Position() - eye;
        const float distance = std::hypot(offset.x, offset.z);
        EXPECT_GE(distance, 19.0f) << offset.x << "," << offset.z;
        EXPECT_LE(distance, 26.0f) << offset.x << "," << offset.z;
        EXPECT_LE(std::fabs(game::MathUtil::YawDegrees(offset)), 31.0f) << offset.x << "," << offset.z;
        engine::NavMeshHit hit;
        EXPECT_TRUE(engine::NavMesh::SamplePosition(actor->get_Position(), hit, 0.5f, engine::NavMesh::AllAreas));
    }
    EXPECT_GT((actors[0]->get_Position() - actors[1]->get_Position()).get_magnitude(), 0.5f);
    EXPECT_TRUE(LevelErrors().empty()) << log.Dump();
}

}  // namespace
