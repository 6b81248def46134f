/*
 * These tests drive the mission scene director over a booted root, a database written from small
 * documents, the sample level's navigation mesh and a hand-built level of named anchors. A test
 * usually asks the director for something by mission id and then reads the outcome from the
 * actors, cameras, session or log. An id leads through the mission record to an animal and a
 * place, and the place resolves to an object under the level root or falls back to the scene root.
 * The director is a single shared instance that finds cameras, rig and session by itself, so a
 * test sets the scene by creating or destroying objects before the call. Work that spans time,
 * such as flights, fades and loads, advances only when the test steps frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "actors/AnimalActor.h"
#include "actors/HitZoneNames.h"
#include "actors/TargetMarker.h"
#include "app/MissionRootFixture.h"
#include "app/MissionSceneDirector.h"
#include "app/TimeScaleController.h"
#include "common/ProjectPaths.h"
#include "common/ViewRay.h"
#include "content/ContentLoader.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/NavMesh.h"
#include "engine/NavMeshAgent.h"
#include "engine/NavMeshBuilder.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "gamedata/AnimalModelDefinition.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "presentation/OverviewCamera.h"
#include "presentation/TargetViewCamera.h"
#include "presentation/ViewEffectsManager.h"
#include "profile/PlayerProfile.h"
#include "services/LoadingSpinnerManager.h"
#include "weapons/PlayerShooter.h"
#include "weapons/ShooterRig.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::AppRoot;
using game::MissionSceneDirector;

// Reads the file in binary mode, so the copy written to the temporary assets keeps its line
// endings. A file that cannot be opened gives an empty string, since the iterator over a failed
// stream equals the end at once.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Builds a target entry without a spawn point, so the mission's place has to come from its
// placementName. Entry("walker") gives "<animalId>walker</animalId><amount>1</amount>".
std::string Entry(const std::string& animal) {
    return "<animalId>" + animal + "</animalId><amount>1</amount>";
}

// The sample level's navigation mesh (a ground at y 0), missions whose targets
// are a kind-2 animal, a kind-4 animal and a kind-3 one, their anchors, and a
// root in the menu.
class MissionSceneDirectorTest : public MissionRootFixture {
protected:
    // Written into the settings record and added again in the expected heights, so both sides
    // follow one value: an anchor at y 3 gives a raised actor at y 5.
    static constexpr float kRaise = 2.0f;

    // The order matters: the base creates the temporary assets, the files and tables are written
    // into them, the root boots over the loaded database, and the session that root owns then
    // receives the hand-built level.
    void SetUp() override {
        MissionRootFixture::SetUp();
        // The files keep their relative paths under Resources, because the AnimalModels record
        // below names them as "Actors/Deer" and "Animators/Deer", without the extension.
        for (const char* path : {"Actors/Deer.prefab.json", "Animators/Deer.controller.json"})
            assets->Write(std::string("Resources/") + path,
                          ReadText(std::string(ShippedAssetsDir()) + "/Resources/" + path));
        // Drops resources loaded before this point, so that the files just copied are the ones
        // read from here on.
        engine::Resources::UnloadAll();
        game::ContentLoader::SetLoadingMode(game::ContentLoader::kBuiltInResources);
        // The missions differ in where they name their place: m_land in placementName, m_fly and
        // m_path in the spawn point of their target entry. The id "forest" leads through
        // sceneName1 "forest_day" to the LocationRecords row whose scene is "forest", a chain the
        // default loader tests rely on. The final false keeps GlobalSettings out of the index, as
        // it is found by its fixed name.
        LoadDatabase(
            {{"Missions",
              "MissionDefinition",
              {{{"id", "m_land"}, {"placementName", "AnchorLand"}, {"targetEntry1", Entry("walker")}},
               {{"id", "m_fly"},
                {"targetEntry1",
                 "<animalId>flyer</animalId><amount>1</amount>"
                 "<spawnPointName>AnchorFly</spawnPointName>"}},
               {{"id", "m_none"}, {"placementName", "AnchorLand"}, {"targetEntry1", Entry("rock")}},
               {{"id", "m_path"},
                {"targetEntry1",
                 "<animalId>flyer</animalId><amount>1</amount>"
                 "<spawnPointName>FlightPaths/loop</spawnPointName>"}},
               {{"id", "m_group"}, {"placementName", "meadow"}, {"targetEntry1", Entry("walker")}},
               {{"id", "m_elsewhere"}, {"placementName", "Hidden"}, {"targetEntry1", Entry("walker")}},
               {{"id", "m_wrong_path"}, {"placementName", "FlightPaths/none"}, {"targetEntry1", Entry("walker")}}}},
             {"Animals",
              "AnimalDefinition",
              {{{"id", "walker"}, {"kind", "2"}, {"modelId", "m_deer"}},
               {{"id", "flyer"}, {"kind", "4"}, {"modelId", "m_deer"}},
               {{"id", "rock"}, {"kind", "3"}, {"modelId", "m_deer"}}}},
             {"AnimalModels",
              "AnimalModelDefinition",
              {{{"key", "m_deer"},
                {"size", "0.5"},
                {"height", "1.6"},
                {"prefabPath", "Actors/Deer"},
                {"controllerPath", "Animators/Deer"}}}},
             {"Locations",
              "LocationDefinition",
              {{{"id", "forest"}, {"group", "0"}, {"sceneName1", "forest_day"}}, {{"id", "canyon"}, {"group", "0"}}}},
             {"LocationRecords", "LevelVariantDefinition", {{{"id", "forest_day"}, {"sceneName", "forest"}}}},
             {"GlobalSettings", "GlobalSettings", {{{"displayTargetHeightOffset", std::to_string(kRaise)}}}, false}});
        // The mesh file is loaded together with the hash of the scene's gathered geometry, so the
        // scene has to be gathered first. A failed assertion here leaves SetUp at once and the
        // test body does not run, so no test meets a half-built fixture.
        const std::string scene = std::string(ProjectSourceDir()) + "/assets/Scenes/SampleLevel.json";
        engine::NavMeshSource source;
        ASSERT_TRUE(engine::NavMeshBuilder::GatherScene(scene, source));
        ASSERT_TRUE(engine::NavMesh::LoadFile(std::string(ProjectSourceDir()) + "/assets/Scenes/SampleLevel.navmesh",
                                              source.Hash()));
        // The root pointer is null until BootRoot returns, so the session can be fetched only
        // afterwards.
        BootRoot();
        session = root->get_MissionSession();
        session->Init();
        // The scene root stays outside the level: it is the anchor the director falls back to when
        // a mission's place is not found, and it survives when a test destroys the level.
        sceneRoot = GameObject::Create("SceneRoot");
        session->set_SceneRoot(sceneRoot);
        level = GameObject::Create("Level");
        points = Child(level, "Points");
        session->set_LevelRoot(level);
        // Both anchors hang at y 3, above the mesh ground, so an actor set down on the mesh can be
        // told from one left at the anchor's height or raised from it.
        landAnchor = Anchor("AnchorLand", Vector3(5.0f, 3.0f, 5.0f));
        flyAnchor = Anchor("AnchorFly", Vector3(-5.0f, 3.0f, 5.0f));
    }

    // The navigation mesh and the scene manager's state are reached through static calls and would
    // outlive the fixture, so they are reset here before the base takes down the world and the
    // temporary assets.
    void TearDown() override {
        engine::NavMesh::Unload();
        engine::SceneManager::Reset();
        MissionRootFixture::TearDown();
    }

    static GameObject* Child(GameObject* parent, const std::string& name) {
        GameObject* child = GameObject::Create(name);
        child->get_transform()->SetParent(parent->get_transform(), false);
        return child;
    }

    // A point of the level's default group.
    GameObject* Anchor(const std::string& name, const Vector3& position) const {
        // The position is set after parenting and through the world-space setter, so callers can
        // compare it directly with world positions. The turn of 90 degrees gives the placement
        // test a heading other than the default to check.
        GameObject* anchor = Child(points, name);
        anchor->get_transform()->set_position(position);
        anchor->get_transform()->set_eulerAngles(Vector3(0.0f, 90.0f, 0.0f));
        return anchor;
    }

    // Adds the camera component before T, so T finds it on its object from the start. The result
    // is often ignored: creating the object is enough for the director to find it.
    template <class T>
    static T* CameraObject(const std::string& name) {
        GameObject* object = GameObject::Create(name);
        object->AddComponent<engine::Camera>();
        return object->AddComponent<T>();
    }

    // Looks the instance up on each call, because TearDown clears it and a kept reference would
    // not survive into the next test. Being static, it can also be called from lambdas without
    // captures.
    static MissionSceneDirector& Director() { return MissionSceneDirector::get_Instance(); }

    // Asks for the unlocked forest while the canyon is loaded; locationChanges counts the callbacks.
    void SelectUnlockedForestFromCanyon() {
        // The callback captures the fixture, which is sound because the base TearDown clears the
        // director while the fixture still exists. The loaded name must differ from "forest" and
        // the location must be open before the selection, or no load would start.
        Director().set_LocationChanged([this] { ++locationChanges; });
        session->set_LoadedLocationSceneName("canyon");
        root->get_Profile()->OpenLocationName("forest");
        Director().SelectLocation("forest", "forest");
    }
    // Starts at 0 for each test, since the test framework constructs a new fixture object every
    // time.
    int locationChanges = 0;

    // These pointers own nothing. A test that destroys one of the objects must assign the new one
    // before using the helpers again: Anchor, for instance, parents to whatever points holds.
    game::MissionSession* session = nullptr;
    GameObject* sceneRoot = nullptr;
    GameObject* level = nullptr;
    GameObject* points = nullptr;
    GameObject* landAnchor = nullptr;
    GameObject* flyAnchor = nullptr;
};

// Hiding only deactivates the actor and keeps it under its mission id, so placing again returns
// the same object. The instance count of 1 shows that no second actor was created and left behind.
TEST_F(MissionSceneDirectorTest, PlacingTwiceShowsTheFirstActorAgain) {
    Director().PlaceMissionTarget("m_land");
    GameObject* placed = Director().FindPlacedTargetObject("m_land");
    ASSERT_NE(placed, nullptr);
    Director().HidePlacedTargets();
    EXPECT_FALSE(placed->get_activeSelf());
    Director().PlaceMissionTarget("m_land");
    EXPECT_EQ(Director().FindPlacedTargetObject("m_land"), placed);
    EXPECT_TRUE(placed->get_activeSelf());
    EXPECT_EQ(game::AnimalActor::get_Instances().size(), 1u);
}

// Two missions have actors placed at once, so the result has to follow the session's current
// mission id and not the latest placement. With m_land current, the actor placed later for m_fly
// must not be returned.
TEST_F(MissionSceneDirectorTest, TheMissionObjectActorIsTheCurrentMissionsPlacedActor) {
    session->set_CurrentMissionId("m_land");
    EXPECT_EQ(game::HitZoneNames::GetMissionObjectActor(), nullptr) << "nothing placed yet";
    Director().PlaceMissionTarget("m_land");
    Director().PlaceMissionTarget("m_fly");
    GameObject* placed = Director().FindPlacedTargetObject("m_land");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(game::HitZoneNames::GetMissionObjectActor(), placed->GetComponent<game::AnimalActor>());
    session->set_CurrentMissionId("m_fly");
    EXPECT_EQ(game::HitZoneNames::GetMissionObjectActor(),
              Director().FindPlacedTargetObject("m_fly")->GetComponent<game::AnimalActor>());
    // Actors still stand for the other two missions, but m_none has none, so the answer is null
    // and not a leftover from the previous mission.
    session->set_CurrentMissionId("m_none");
    EXPECT_EQ(game::HitZoneNames::GetMissionObjectActor(), nullptr);
}

TEST_F(MissionSceneDirectorTest, DisplayActorsStandAtTheirAnchorsByKind) {
    struct Case {
        const char* mission;
        Vector3 position;
        bool agentEnabled;
    };
    // The expected ground point is sampled from the mesh below the anchor and not written as a
    // literal, because the mesh surface need not lie at exactly y 0.
    engine::NavMeshHit ground;
    ASSERT_TRUE(engine::NavMesh::SamplePosition(landAnchor->get_transform()->get_position(), ground, 1000.0f,
                                                engine::NavMesh::AllAreas));
    const Case cases[] = {
        {"m_land", ground.position, true},                      // kind 2: down onto the navigation mesh
        {"m_fly", Vector3(-5.0f, 3.0f + kRaise, 5.0f), false},  // kind 4: raised, no moving agent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mission);
        Director().PlaceMissionTarget(c.mission);
        GameObject* placed = Director().FindPlacedTargetObject(c.mission);
        ASSERT_NE(placed, nullptr);
        auto* actor = placed->GetComponent<game::AnimalActor>();
        ASSERT_NE(actor, nullptr);
        EXPECT_TRUE(actor->get_ExcludeFromMission());
        const Vector3 at = placed->get_transform()->get_position();
        EXPECT_NEAR(at.x, c.position.x, 1e-3f);
        EXPECT_NEAR(at.y, c.position.y, 1e-3f);
        EXPECT_NEAR(at.z, c.position.z, 1e-3f);
        EXPECT_NEAR(placed->get_transform()->get_eulerAngles().y, 90.0f, 1e-2f);
        const engine::NavMeshAgent* agent = actor->get_Agent();
        // A missing agent and a disabled one both count as not enabled, so the kind-4 case holds
        // whichever way the actor goes without it.
        EXPECT_EQ(agent != nullptr && agent->get_enabled(), c.agentEnabled);
    }
}

// The three ids fail at different steps: m_none exists but its animal is of kind 3, "unknown" has
// no mission record, and the last id is empty. The actor list is checked besides the count, so an
// actor created and then not recorded would show.
TEST_F(MissionSceneDirectorTest, AMissionWithoutAnAcceptableTargetPlacesNothing) {
    Director().PlaceMissionTarget("m_none");
    Director().PlaceMissionTarget("unknown");
    Director().PlaceMissionTarget("");
    EXPECT_EQ(Director().get_PlacedTargetCount(), 0u);
    EXPECT_TRUE(game::AnimalActor::get_Instances().empty());
}

TEST_F(MissionSceneDirectorTest, ClearingWithKeepActiveKeepsTheVisibleTargets) {
    Director().PlaceMissionTarget("m_land");
    Director().PlaceMissionTarget("m_fly");
    // Refs are used because they read as null once their object is destroyed, where a raw pointer
    // would dangle.
    const engine::Ref<GameObject> land = Director().FindPlacedTargetObject("m_land");
    const engine::Ref<GameObject> fly = Director().FindPlacedTargetObject("m_fly");
    fly->SetActive(false);
    Director().ClearPlacedTargets(true);
    // A frame passes before the refs are read, so a destruction put off to the end of the frame
    // has taken effect.
    Step();
    EXPECT_NE(land.get(), nullptr);
    EXPECT_EQ(fly.get(), nullptr);
    EXPECT_EQ(Director().FindPlacedTargetObject("m_land"), land.get());
    EXPECT_EQ(Director().get_PlacedTargetCount(), 1u);
    Director().ClearPlacedTargets(false);
    Step();
    EXPECT_EQ(land.get(), nullptr);
    EXPECT_EQ(Director().get_PlacedTargetCount(), 0u);
}

// The director gets no notice of the destruction. The lookup itself meets the dead entry and
// removes it, which is why the count is read after the lookup.
TEST_F(MissionSceneDirectorTest, ATargetDestroyedWithItsLevelIsDroppedOnLookup) {
    Director().PlaceMissionTarget("m_land");
    engine::Object::DestroyImmediate(Director().FindPlacedTargetObject("m_land"));
    EXPECT_EQ(Director().FindPlacedTargetObject("m_land"), nullptr);
    EXPECT_EQ(Director().get_PlacedTargetCount(), 0u);
}

TEST_F(MissionSceneDirectorTest, AnchorsComeFromThePlacementThenTheObjectivesThenTheSceneRoot) {
    EXPECT_EQ(Director().FindAnchor("m_land"), landAnchor);
    EXPECT_EQ(Director().FindAnchor("m_fly"), flyAnchor);
    EXPECT_EQ(Director().FindAnchor("unknown"), sceneRoot);
    EXPECT_EQ(Director().FindAnchor(""), nullptr);
    // Four lookups leave three entries, matching the three that returned an object: the fallback
    // for "unknown" is kept as well, while the empty id, which gives null, adds nothing.
    EXPECT_EQ(Director().get_AnchorCount(), 3u);
}

// A place is found as the level's other lookups find it: a point of the default
// group or a path from the level root; an object with points stands for its first one.
TEST_F(MissionSceneDirectorTest, AnAnchorIsTheFirstPointOfTheLevelPlaceItsMissionNames) {
    // Each place gets two points, so that returning the container or its last point would not pass
    // for returning the first.
    GameObject* loop = Child(Child(level, "FlightPaths"), "loop");
    GameObject* firstLoopPoint = Child(loop, "Loop1");
    Child(loop, "Loop2");
    GameObject* meadow = Child(points, "meadow");
    GameObject* firstMeadowPoint = Child(meadow, "Meadow1");
    Child(meadow, "Meadow2");
    Child(Child(level, "Other"), "Hidden");  // in the level, but neither in the group nor named by a path
    struct Case {
        const char* mission;
        GameObject* anchor;
    };
    for (const Case& c : {Case{"m_path", firstLoopPoint}, Case{"m_group", firstMeadowPoint},
                          Case{"m_elsewhere", sceneRoot}, Case{"m_wrong_path", sceneRoot}}) {
        SCOPED_TRACE(c.mission);
        EXPECT_EQ(Director().FindAnchor(c.mission), c.anchor);
    }
    // Each miss is a level error naming what is missing.
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "'Hidden'")) << log.Dump();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "'FlightPaths/none'")) << log.Dump();
    // The display actor of a path-placed mission stands at the path's first point.
    firstLoopPoint->get_transform()->set_position(Vector3(-5.0f, 3.0f, 5.0f));
    // The anchor was looked up before its point was moved, so the placement has to read the
    // position anew. Height is left out of the checks because this kind-4 actor is raised above
    // its anchor.
    Director().PlaceMissionTarget("m_path");
    GameObject* placed = Director().FindPlacedTargetObject("m_path");
    ASSERT_NE(placed, nullptr);
    EXPECT_NEAR(placed->get_transform()->get_position().x, -5.0f, 1e-3f);
    EXPECT_NEAR(placed->get_transform()->get_position().z, 5.0f, 1e-3f);
}

TEST_F(MissionSceneDirectorTest, WithoutALevelEveryAnchorIsTheSceneRoot) {
    // The anchor objects still exist in the world. They are out of reach because the search starts
    // at the session's level root, not across the whole scene.
    session->set_LevelRoot(nullptr);
    EXPECT_EQ(Director().FindAnchor("m_land"), sceneRoot);
    EXPECT_EQ(Director().FindAnchor("m_fly"), sceneRoot);
}

TEST_F(MissionSceneDirectorTest, TheViewPositionIsTheMissionsPointInTheLevel) {
    EXPECT_EQ(Director().GetViewPosition("m_land"), Vector3::zero);  // the level holds no view points yet
    // The view point is the child, named after the mission id, of the level object that carries
    // this component. A mission without such a child, like m_fly, gets the zero vector, the same
    // answer as a level without view points.
    level->AddComponent<game::MissionViewPoints>();
    Child(level, "m_land")->get_transform()->set_position(Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(Director().GetViewPosition("m_land"), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(Director().GetViewPosition("m_fly"), Vector3::zero);
    session->set_LevelRoot(nullptr);
    EXPECT_EQ(Director().GetViewPosition("m_land"), Vector3::zero);  // no level
}

TEST_F(MissionSceneDirectorTest, ATargetViewNeedsATargetObject) {
    auto* target = CameraObject<game::TargetViewCamera>("TargetView");
    target->get_gameObject()->SetActive(false);
    // With the scene root alive, "unknown" would fall back to it and have a target after all.
    // Removing it leaves the lookup with nothing to return.
    engine::Object::DestroyImmediate(sceneRoot);
    bool called = false;
    // The target layout comes first, found target or not; without one nothing is framed.
    EXPECT_FALSE(Director().ShowMissionTarget("unknown", [&called] { called = true; }));
    EXPECT_TRUE(target->get_gameObject()->get_activeSelf());
    EXPECT_EQ(target->get_Target(), nullptr);
    // Waits longer than a whole flight, so a callback that came late would be caught too.
    StepSeconds(target->get_DefaultDuration() + 0.1f);
    EXPECT_FALSE(called);
    // Hidden again so that the next check proves the second call switched the camera on, and not
    // the first one.
    target->get_gameObject()->SetActive(false);
    EXPECT_TRUE(Director().ShowMissionTarget("m_land", [&called] { called = true; }));
    EXPECT_TRUE(target->get_gameObject()->get_activeSelf());
    EXPECT_EQ(target->get_Target(), landAnchor);
    StepSeconds(target->get_DefaultDuration() + 0.1f);
    EXPECT_TRUE(called);
}

// Without a camera there is no flight to wait for, so the callback runs inside the call itself.
// The result still depends on the target alone: false and no callback for "unknown", true for
// m_land. The extra frames show that the callback does not come a second time.
TEST_F(MissionSceneDirectorTest, ATargetViewWithoutItsCameraIsReachedAtOnce) {
    ASSERT_EQ(game::TargetViewCamera::get_Instance(), nullptr);
    engine::Object::DestroyImmediate(sceneRoot);
    int called = 0;
    EXPECT_FALSE(Director().ShowMissionTarget("unknown", [&called] { ++called; }));
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(Director().ShowMissionTarget("m_land", [&called] { ++called; }));
    EXPECT_EQ(called, 1);  // before any frame
    Step(3);
    EXPECT_EQ(called, 1);
}

TEST_F(MissionSceneDirectorTest, TheSuccessViewStartsTheFadeOutAfterItsDelayInGameTime) {
    auto* overview = CameraObject<game::OverviewCamera>("Overview");
    // Looking down from 8 units up.
    overview->get_transform()->set_position(Vector3(0.0f, 8.0f, -30.0f));
    // A pitch of 30 degrees makes the expected place easy to work out if the rotation is kept.
    // From y 8 down to the anchor at y 3 is 5 units, and 5 / tan 30 is about 8.66, so the camera
    // has to stand near x 5, z -3.66 to look through the anchor.
    overview->get_transform()->set_eulerAngles(Vector3(30.0f, 0.0f, 0.0f));
    auto* target = CameraObject<game::TargetViewCamera>("TargetView");
    auto* rig = CameraObject<game::ShooterRig>("Rig");
    auto* effects = GameObject::Create("Effects")->AddComponent<game::ViewEffectsManager>();
    effects->set_FadeTable(GameObject::Create("FadeTable")->AddComponent<game::FadeShaderTable>());
    bool done = false;
    ASSERT_TRUE(Director().PlaySuccessView("m_land", [&done] { done = true; }));
    // The overview looks through the mission's anchor from its own height.
    EXPECT_NEAR(DistanceFromViewLine(*overview->get_transform(), landAnchor->get_transform()->get_position()), 0.0f,
                1e-3f);
    EXPECT_FLOAT_EQ(overview->get_transform()->get_position().y, 8.0f);
    EXPECT_TRUE(target->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(rig->get_gameObject()->get_activeSelf());
    game::TimeScaleController* time = game::TimeScaleController::get_Instance();
    ASSERT_NE(time, nullptr);
    // The 2 seconds stepped while paused exceed the 1.5 seconds after which the fade is seen
    // below, so a delay counted in real time would already have started it.
    time->Pause();
    StepSeconds(2.0f);
    EXPECT_EQ(effects->GetMode(), game::ViewEffectsManager::kNone);  // paused: the moment waits
    EXPECT_FALSE(done);
    time->Resume();
    StepSeconds(1.0f);
    EXPECT_EQ(effects->GetMode(), game::ViewEffectsManager::kNone);
    // The fade has not begun after 1.0 second of game time and has by 1.5, which places the delay
    // between the two without fixing its exact value.
    StepSeconds(0.5f);
    EXPECT_EQ(effects->GetMode(), game::ViewEffectsManager::kFadeOut);
    EXPECT_FLOAT_EQ(effects->get_FadeDuration(), MissionSceneDirector::kFadeOutSeconds);
    EXPECT_FALSE(done);
    // The callback belongs to the end of the fade and not to its start: it is still outstanding at
    // 1.5 seconds and has run by 2.2.
    StepSeconds(0.7f);
    EXPECT_TRUE(done);
    EXPECT_FALSE(Director().PlaySuccessView("", [] {}));
}

TEST_F(MissionSceneDirectorTest, AnEndViewWithoutItsCamerasDoesNotPlay) {
    // The player's defeat scene goes all the same: nothing drives the view after the end.
    auto* shooter = GameObject::Create("Shooter")->AddComponent<game::PlayerShooter>();
    shooter->Setup({});
    root->set_Shooter(shooter);
    (void)shooter->Die(nullptr);
    ASSERT_TRUE(shooter->get_HasEndSequence());
    EXPECT_FALSE(Director().PlayFailureView("m_land", [] {}));
    EXPECT_FALSE(shooter->get_HasEndSequence());
    // The cameras are added one at a time to show that both are required: the target camera alone
    // still gives false, and the rig completes the pair.
    CameraObject<game::TargetViewCamera>("TargetView");
    EXPECT_FALSE(Director().PlayFailureView("m_land", [] {}));  // no rig
    CameraObject<game::ShooterRig>("Rig");
    EXPECT_TRUE(Director().PlayFailureView("m_land", [] {}));
}

TEST_F(MissionSceneDirectorTest, SelectingALocationReloadsOnlyAnotherUnlockedOne) {
    int loads = 0;
    int changes = 0;
    Director().set_LevelLoader(
        [&loads](const std::string&, MissionSceneDirector::Callback onLoaded, MissionSceneDirector::Callback) {
            ++loads;
            onLoaded();
        });
    Director().set_LocationChanged([&changes] { ++changes; });
    game::LoadingSpinnerManager& spinners = game::LoadingSpinnerManager::get_Instance();
    game::PlayerProfile* profile = root->get_Profile();
    session->set_LoadedLocationSceneName("forest");
    profile->OpenLocationName("forest");
    // Clears spinners the start-up may have shown, so the final check speaks for this test's
    // selections alone.
    spinners.HideAll();
    // The wanted scene is already loaded, so nothing is reloaded, yet the callback is still told
    // and the session stores the name.
    Director().SelectLocation("forest", "forest");
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(session->get_LocationSceneName(), "forest");

    // Locked: the request is stored and the callback told, nothing loads.
    session->set_LoadedLocationSceneName("canyon");
    profile->SetLocationNameFlag("forest", false);
    Director().SelectLocation("forest", "forest");
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(changes, 2);

    profile->OpenLocationName("forest");
    Director().SelectLocation("forest", "forest");
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(changes, 3);
    EXPECT_FALSE(spinners.IsShown(0));
}

// "nowhere" has no location record. Unlike a locked location, whose request is stored and
// reported, this one leaves the session's name as it was and does not call back.
TEST_F(MissionSceneDirectorTest, ALocationWhoseContentIsNotReadyIsNotSelected) {
    int changes = 0;
    Director().set_LocationChanged([&changes] { ++changes; });
    session->set_LoadedLocationSceneName("forest");
    const std::string before = session->get_LocationSceneName();
    Director().SelectLocation("nowhere", "nowhere");
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(session->get_LocationSceneName(), before);
}

TEST_F(MissionSceneDirectorTest, EachLayoutSwitchesTheCamerasAndTheRig) {
    auto* overview = CameraObject<game::OverviewCamera>("Overview");
    auto* target = CameraObject<game::TargetViewCamera>("TargetView");
    auto* rig = CameraObject<game::ShooterRig>("Rig");
    struct Case {
        const char* what;
        // A plain function pointer accepts only lambdas without captures, which works here because
        // Director is static.
        void (*apply)();
        bool overview, target, rig;
    };
    const Case cases[] = {
        {"overview", [] { Director().RestoreOverviewViews(); }, true, false, false},
        {"target", [] { (void)Director().ShowMissionTarget("m_land", nullptr); }, false, true, false},
        {"gameplay", [] { Director().ResetViews(); }, false, false, true},
    };
    // The cases run on the same objects, each starting from the layout the last one left. A layout
    // therefore has to switch the others off as well as its own on, or the next case fails.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.apply();
        EXPECT_EQ(overview->get_gameObject()->get_activeSelf(), c.overview);
        EXPECT_EQ(target->get_gameObject()->get_activeSelf(), c.target);
        EXPECT_EQ(rig->get_gameObject()->get_activeSelf(), c.rig);
    }
    // Without an overview camera the overview views are the gameplay ones.
    engine::Object::DestroyImmediate(overview->get_gameObject());
    Director().RestoreOverviewViews();
    EXPECT_FALSE(target->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(rig->get_gameObject()->get_activeSelf());
}

TEST_F(MissionSceneDirectorTest, TheCloseUpStandsUpAndBackFromTheTargetAwayFromTheViewPoint) {
    auto* target = CameraObject<game::TargetViewCamera>("TargetView");
    bool done = false;
    // No view point: the view position is the origin, so the camera steps back towards it.
    ASSERT_TRUE(Director().ShowMissionTargetCloseUp("m_land", [&done] { done = true; }));
    // The camera stands 1 up and 2 back. Seen from the anchor (5, 3, 5), the origin lies on the
    // horizontal diagonal, so the 2 units split into 2 / sqrt 2, about 1.414, on x and on z. The
    // end position is about (3.586, 4, 3.586).
    const float back = 2.0f / std::sqrt(2.0f);
    const Vector3 end = target->get_EndPosition();
    EXPECT_NEAR(end.x, 5.0f - back, 1e-4f);
    EXPECT_NEAR(end.y, 4.0f, 1e-4f);
    EXPECT_NEAR(end.z, 5.0f - back, 1e-4f);
    EXPECT_EQ(target->get_Target(), landAnchor);
    StepSeconds(target->get_DefaultDuration() + 0.1f);
    EXPECT_TRUE(done);
    engine::Object::DestroyImmediate(sceneRoot);
    target->get_gameObject()->SetActive(false);
    // The target layout is applied before the target is looked for.
    EXPECT_FALSE(Director().ShowMissionTargetCloseUp("unknown", nullptr));
    EXPECT_TRUE(target->get_gameObject()->get_activeSelf());
}

TEST_F(MissionSceneDirectorTest, ThePlacedTargetsModelFramesItsCloseUpWhenItNamesAViewOffset) {
    auto* target = CameraObject<game::TargetViewCamera>("TargetView");
    Director().PlaceMissionTarget("m_land");
    GameObject* placed = Director().FindPlacedTargetObject("m_land");
    ASSERT_NE(placed, nullptr);
    auto* actor = placed->GetComponent<game::AnimalActor>();
    ASSERT_NE(actor, nullptr);
    ASSERT_NE(actor->get_Model(), nullptr);
    // Measured from the placed actor and not from the anchor, since the kind-2 actor was set down
    // on the mesh below it.
    const Vector3 at = placed->get_transform()->get_position();
    // The view position is the origin: the camera steps back towards it, horizontally.
    Vector3 away(-at.x, 0.0f, -at.z);
    away = away.get_normalized();
    struct Case {
        Vector3 offset;
        float up;
        float back;
    };
    // A zero offset means the model names none, and the default of 1 up and 2 back applies.
    // Otherwise y is the height and z the distance back: (0, 3, 4) puts the camera 3 above the
    // actor and 4 back towards the origin.
    for (const Case& c : {Case{Vector3::zero, 1.0f, 2.0f}, Case{Vector3(0.0f, 3.0f, 4.0f), 3.0f, 4.0f},
                          Case{Vector3(0.0f, 0.5f, 6.0f), 0.5f, 6.0f}}) {
        SCOPED_TRACE(c.up);
        // The offset changes between calls on an actor already placed, so each close-up has to
        // read it from the model again.
        actor->get_Model()->set_ViewOffset(c.offset);
        ASSERT_TRUE(Director().ShowMissionTargetCloseUp("m_land", nullptr));
        EXPECT_EQ(target->get_Target(), placed);
        const Vector3 end = target->get_EndPosition();
        EXPECT_NEAR(end.x, at.x + away.x * c.back, 1e-4f);
        EXPECT_NEAR(end.y, at.y + c.up, 1e-4f);
        EXPECT_NEAR(end.z, at.z + away.z * c.back, 1e-4f);
    }
}

TEST(MissionTargetTouchRouterTest, TouchesOfAnyLayerReachTheTouchedObjectsMarker) {
    // This test runs outside the fixture, so it needs an engine of its own, declared first so that
    // it exists before the objects and outlives their use.
    engine::Engine world;
    GameObject* routerObject = GameObject::Create("Router");
    auto* router = routerObject->AddComponent<game::MissionTargetTouchRouter>();
    // In two's complement -1 has all bits set, so the default mask lets every layer through.
    EXPECT_EQ(router->layerMask, -1);
    GameObject* marked = GameObject::Create("Marked");
    auto* marker = marked->AddComponent<game::MissionTargetMarker>();
    GameObject* plain = GameObject::Create("Plain");
    EXPECT_EQ(router->Resolve(nullptr), nullptr);
    EXPECT_EQ(router->Resolve(plain), nullptr) << "no marker";
    EXPECT_EQ(router->Resolve(marked), marker);
    marked->set_layer(9);
    EXPECT_EQ(router->Resolve(marked), marker) << "every layer is routed";
    // Clears bit 9 alone: 1 << 9 is 512 and its complement is -513. The object on layer 9 is now
    // refused although its marker is still there.
    router->layerMask = ~(1 << 9);
    EXPECT_EQ(router->Resolve(marked), nullptr) << "a layer outside the mask is not";
}

TEST_F(MissionSceneDirectorTest, TheTargetViewAtOnceEndsWhereItsFlightWouldAndReturnsOnRequest) {
    auto* target = CameraObject<game::TargetViewCamera>("TargetView");
    // An empty id is accepted and starts no flight.
    Director().ShowMissionTargetAtOnce("");
    EXPECT_FALSE(target->get_IsMoving());
    Director().ShowMissionTargetAtOnce("m_land");
    EXPECT_FALSE(target->get_IsMoving());
    // The level has no view points here, so the view position is the origin and the camera must
    // already stand there without a frame having passed.
    EXPECT_EQ(target->get_transform()->get_position(), Director().GetViewPosition("m_land"));
    bool back = false;
    // Going back is a real flight, unlike the way in: the camera moves and the callback comes once
    // the default duration has passed.
    Director().ReturnFromTargetView([&back] { back = true; });
    EXPECT_TRUE(target->get_IsMoving());
    StepSeconds(target->get_DefaultDuration() + 0.1f);
    EXPECT_TRUE(back);
}

TEST_F(MissionSceneDirectorTest, AnAnchorDestroyedWithItsLevelIsFoundAgainInTheNextOne) {
    // This first lookup makes the director remember the anchor. Without it, the later one would
    // not show that a destroyed entry is searched for again.
    EXPECT_EQ(Director().FindAnchor("m_land"), landAnchor);
    engine::Object::DestroyImmediate(level);
    level = GameObject::Create("Level");
    points = Child(level, "Points");
    session->set_LevelRoot(level);
    GameObject* reloaded = Anchor("AnchorLand", Vector3(1.0f, 0.0f, 1.0f));
    EXPECT_EQ(Director().FindAnchor("m_land"), reloaded);
}

// A failed load ends the same way as a successful one: the spinner goes and the location callback
// runs exactly once, so a listener is not left waiting.
TEST_F(MissionSceneDirectorTest, AFailedLevelLoadHidesTheSpinnerAndTellsTheCallback) {
    Director().set_LevelLoader([](const std::string&, MissionSceneDirector::Callback,
                                  MissionSceneDirector::Callback onFailed) { onFailed(); });
    SelectUnlockedForestFromCanyon();
    EXPECT_EQ(locationChanges, 1);
    EXPECT_FALSE(game::LoadingSpinnerManager::get_Instance().IsShown(0));
}

// The default loader goes through the mission session: the location's level
// variant names the scene, which the build lists or not.
TEST_F(MissionSceneDirectorTest, TheDefaultLoaderReportsALevelTheBuildDoesNotList) {
    // The scene list holds the transition scene but not "forest", the scene the location resolves
    // to, so the load gets under way and then fails.
    assets->Write("BuildSettings.json", R"({"scenes": ["Transition"]})");
    assets->Write("Scenes/Transition.json", R"({"objects": [{"name": "Between"}]})");
    engine::SceneManager::Reset();  // the scene list is read again
    SelectUnlockedForestFromCanyon();
    EXPECT_EQ(locationChanges, 0);  // the load takes frames
    // The loop ends as soon as the callback arrives and after 30 frames at the latest, so a load
    // that never finishes fails the checks below instead of hanging the run.
    for (int frame = 0; frame < 30 && locationChanges == 0; ++frame) Step();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "'forest' did not load")) << log.Dump();
    EXPECT_EQ(locationChanges, 1);
    EXPECT_TRUE(session->get_LastLoadFailed());
    EXPECT_FALSE(game::LoadingSpinnerManager::get_Instance().IsShown(0));
}

TEST_F(MissionSceneDirectorTest, TheDefaultLoaderLoadsTheSceneOfTheLocation) {
    assets->Write("BuildSettings.json", R"({"scenes": ["Transition", "forest"]})");
    assets->Write("Scenes/Transition.json", R"({"objects": [{"name": "Between"}]})");
    assets->Write("Scenes/forest.json", R"({"objects": [{"name": "ForestGround"}]})");
    engine::SceneManager::Reset();  // the scene list is read again
    // The start-up may have logged errors of its own, so the test compares counts before and after
    // and does not expect zero.
    const int errorsBefore = log.Count(engine::LogType::Error);
    SelectUnlockedForestFromCanyon();
    // Read right after the selection, while the load is still running: the spinner is up and
    // centred at this point, and gone once the callback has come.
    EXPECT_TRUE(game::LoadingSpinnerManager::get_Instance().IsCentred(0));
    for (int frame = 0; frame < 30 && locationChanges == 0; ++frame) Step();
    EXPECT_EQ(locationChanges, 1);
    EXPECT_NE(GameObject::Find("ForestGround"), nullptr);
    EXPECT_EQ(GameObject::Find("AnchorLand"), nullptr);  // the old level went
    EXPECT_EQ(session->get_LoadedLocationSceneName(), "forest");
    EXPECT_FALSE(session->get_LastLoadFailed());
    EXPECT_FALSE(game::LoadingSpinnerManager::get_Instance().IsShown(0));
    EXPECT_EQ(log.Count(engine::LogType::Error), errorsBefore) << log.Dump();
}

}  // namespace
