/*
 * Checks how a mission's mount or view point name steers the shooter rig, from resolving the name
 * to the camera shot's points, the mount object and the lean of the eye. The fixture writes small
 * data tables and prefabs to a temporary asset folder, loads the database from them, boots the app
 * root for its mission session and builds a level and a shot by hand. Many tests enter a mission
 * and call the rig's SetUpMission directly. The later ones go through the session's own
 * SetUpMission, which also prepares bullet camera shots and places props.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "actors/ActorPathPlanner.h"
#include "actors/NavNode.h"
#include "actors/ActorMovePlanner.h"
#include "actors/PropAnchor.h"
#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "common/DataAssetDocuments.h"
#include "common/LogCapture.h"
#include "common/ProjectPaths.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/ScriptableObject.h"
#include "engine/Transform.h"
#include "gamedata/CameraEffectDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "gamedata/MissionDefinition.h"
#include "gamedata/MountRecord.h"
#include "missions/LocationCameraSettings.h"
#include "missions/MissionSession.h"
#include "presentation/ImpactEffects.h"
#include "weapons/CameraShot.h"
#include "presentation/BulletCamera.h"
#include "presentation/BulletCameraShot.h"
#include "weapons/PlayerShooter.h"
#include "engine/Ref.h"
#include "weapons/RigMountSceneComponent.h"
#include "weapons/WeaponFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::MountRecord;
using game::ShooterRig;

// A running mission on a loaded database of missions and mounts, with a level
// whose camera paths are "Drift" (P0, P1, P1: a mount component looping to P1)
// and "Single" (one point), and a camera shot with one view point "Hill".
class RigMountTest : public WeaponFixture {
protected:
    // The order matters: the asset files must exist before the tables are loaded, the session
    // comes from the app root, and the level and the shot are built before the rig and the first
    // step.
    void SetUp() override {
        WeaponFixture::SetUp();
        quiet = std::make_unique<LogCapture>();  // the root's boot stops early without its files
        game::ActorPathPlanner::set_PopupSwitchOverride(true);
        assets = std::make_unique<TempAssets>();
        game::ContentLoader::Initialize();
        // The table files written below are listed here by name.
        assets->WriteResource("GameData/DataAssetIndex",
                              DataAssetIndexDocument({{"Missions", "Missions"},
                                                      {"CameraRigRecordsA", "CameraRigRecordsA"},
                                                      {"CameraRigRecordsB", "CameraRigRecordsB"},
                                                      {"BulletCameras", "BulletCameras"},
                                                      {"ActorAttachments", "ActorAttachments"}}));
        // textValue2 carries the mount or view point name, and textValue3 the id of the mount
        // object's record for a path. The point list holds a blank entry and a name the level has
        // no object for, next to "pond" and "bare".
        assets->WriteResource(
            "GameData/Missions",
            DataAssetDocument("MissionDefinition",
                              {{{"id", "m_drift"}, {"textValue2", "path:Drift"}, {"textValue3", "boat"}},
                               {{"id", "m_ride"}, {"textValue2", "mount:ride"}},
                               {{"id", "m_hill"}, {"textValue2", "Hill"}, {"setupSwitch", "false"}},
                               {{"id", "m_prefix"}, {"textValue2", "mount:"}},
                               {{"id", "m_plain"}},
                               {{"id", "m_points"}, {"pointList", "pond,,nowhere,bare"}}}));
        assets->WriteResource("GameData/ActorAttachments",
                              DataAssetDocument("ActorAttachmentDefinition",
                                                {{{"id", "salt_lick"}, {"prefabPath", "Props/SaltLick"}}}));
        assets->Write("Resources/Props/SaltLick.prefab.json", R"({"objects": [{"name": "SaltLick"}]})");
        // Of these three records only "default" can end up prepared: "ondemand_slow" is left out
        // as an on-demand one, and the prefab of "lost" is never written.
        assets->WriteResource("GameData/BulletCameras",
                              DataAssetDocument("BulletCameraDefinition",
                                                {{{"id", "default"}, {"prefabPath", "Cameras/PreparedShot"}},
                                                 {{"id", "ondemand_slow"}, {"prefabPath", "Cameras/PreparedShot"}},
                                                 {{"id", "lost"}, {"prefabPath", "Cameras/NoSuchShot"}}}));
        assets->Write("Resources/Cameras/PreparedShot.prefab.json",
                      R"({"objects": [{"id": 1, "name": "PreparedShot", "components": [{"id": 2, "type": "BulletCameraShot"}]}]})");
        assets->WriteResource("GameData/CameraRigRecordsA",
                              DataAssetDocument("CameraEffectDefinition", {{{"id", "boat"}, {"resourcePath", "Mounts/Boat"}}}));
        // "ride" has an animator controller but no mount object, so its test sees the anchor
        // alone.
        assets->WriteResource("GameData/CameraRigRecordsB",
                              DataAssetDocument("MountRecord", {{{"id", "ride"}, {"controllerPath", "Animators/MountAnchor"}},
                                                                {{"id", "bare"}}}));
        assets->Write("Resources/Mounts/Boat.prefab.json",
                      R"({"objects": [{"id": 1, "name": "Boat", "components": []}]})");
        // The shipped controller is copied into the temporary assets, so the animated mount test
        // runs on its real states and its "Go" trigger.
        std::ifstream shipped(std::string(ShippedAssetsDir()) + "/Resources/Animators/MountAnchor.controller.json");
        assets->Write("Resources/Animators/MountAnchor.controller.json",
                      std::string(std::istreambuf_iterator<char>(shipped), std::istreambuf_iterator<char>()));
        TempAssets::ForgetLoaded();
        {
            // This capture ends with the block, so what the table load logs is kept apart from the
            // messages of the tests.
            const LogCapture otherTables;
            game::GameDatabase::get_Instance().LoadAllTables();
        }

        GameObject* rootObject = GameObject::Create("Root");
        rootObject->AddComponent<game::EventScheduler>();
        rootObject->AddComponent<game::ImpactEffects>();
        rootObject->AddComponent<game::AppRoot>();
        session = game::AppRoot::FindMissionSession();
        ASSERT_NE(session, nullptr);

        GameObject* level = GameObject::Create("LevelRoot");
        // The paths hang under this group object of the level root, and a "path:" name refers to
        // one of its children.
        GameObject* paths = Child(level, ShooterRig::kMountPointGroup, {});
        GameObject* drift = Child(paths, "Drift", {});
        auto* component = drift->AddComponent<game::RigMountSceneComponent>();
        component->speed = 3.0f;
        component->loopTargetName = "P1";
        drift0 = Child(drift, "P0", {0, 0, 0});
        // This point and the next share the name "P1" on purpose. Their distances of 10 and 30
        // keep them apart, and a lookup by name has to settle on the first.
        drift1 = Child(drift, "P1", {0, 0, 10});
        drift2 = Child(drift, "P1", {0, 0, 30});
        // Has a single point and no mount component, so resolving "path:Single" is expected to
        // fail with an error.
        GameObject* single = Child(paths, "Single", {});
        Child(single, "Only", {0, 0, 0});
        session->set_LevelRoot(level);

        GameObject* shotObject = GameObject::Create("Shot");
        shot = shotObject->AddComponent<game::CameraShot>();
        GameObject* hill = Child(shotObject, "Hill", {5, 2, 0});
        // The pitch of -10 matters to the prefab test, which looks for it either in the rig's aim
        // or in the shot's key, where it reads as 350.
        hill->get_transform()->set_rotation(engine::Quaternion::Euler(-10.0f, 20.0f, 0.0f));
        hillNode = hill->AddComponent<game::NavNode>();
        hillNode->checkObstacles = false;
        // Named exactly like the bare prefix, so that a mission whose name is "mount:" with
        // nothing after it can still find a view point.
        GameObject* prefixed = Child(shotObject, "mount:", {1, 1, 1});
        prefixNode = prefixed->AddComponent<game::NavNode>();
        prefixNode->checkObstacles = false;
        GameObject* start = Child(shotObject, "Start", {0, 1, 0});
        startNode = start->AddComponent<game::NavNode>();
        startNode->checkObstacles = false;
        // Only the start node is put on the shot's list. The other two are mere children, so a
        // test that finds one of them in the list knows that the rig picked it by name.
        shot->AddPoint(startNode);

        rig = MakeRig();
        Step(1);
    }
    // The scene goes first, while the database, the loader and the asset files are still there.
    // The log capture goes last, so that it also covers the messages of the teardown.
    void TearDown() override {
        game::ActorPathPlanner::set_PopupSwitchOverride(std::nullopt);
        WeaponFixture::TearDown();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
        assets.reset();
        quiet.reset();
    }
    // The position is set after the parent and is in world space, so it holds wherever the parent
    // stands.
    static GameObject* Child(GameObject* parent, const std::string& name, const Vector3& position) {
        GameObject* child = GameObject::Create(name);
        child->get_transform()->SetParent(parent->get_transform(), false);
        child->get_transform()->set_position(position);
        return child;
    }
    // Only makes the mission current and returns its definition. No set-up runs, so a test must
    // hand the definition to the rig itself.
    const game::MissionDefinition* Enter(const std::string& missionId) {
        session->set_CurrentMissionId(missionId);
        return session->get_CurrentDefinition();
    }

    std::unique_ptr<LogCapture> quiet;
    std::unique_ptr<TempAssets> assets;
    game::MissionSession* session = nullptr;
    game::CameraShot* shot = nullptr;
    game::NavNode* hillNode = nullptr;
    game::NavNode* prefixNode = nullptr;
    game::NavNode* startNode = nullptr;
    // Kept as pointers because drift1 and drift2 have the same name and could not be told apart by
    // it.
    GameObject* drift0 = nullptr;
    GameObject* drift1 = nullptr;
    GameObject* drift2 = nullptr;
    ShooterRig* rig = nullptr;
};

TEST_F(RigMountTest, MountNamesResolveToDatabaseRecordsOrScenePathsAndEverythingElseToNone) {
    // ResolveMount is given nothing but a name, so the boat expected further down has to come from
    // the current mission's record.
    Enter("m_drift");
    struct Case {
        const char* name;
        bool found;
        bool levelError;
    };
    // A prefix with nothing behind it, a plain name and an empty name all give no mount without an
    // error. A prefix followed by a name that leads to no usable mount logs one.
    const Case cases[] = {
        {"mount:ride", true, false},  {"mount:", false, false},     {"mount:nothing", false, true},
        {"path:Drift", true, false},  {"path:Single", false, true}, {"path:", false, false},
        {"Hill", false, false},       {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case keeps an earlier error from counting again.
        const LogCapture log;
        game::RigMountSceneComponent* component = nullptr;
        const std::shared_ptr<MountRecord> record = ShooterRig::ResolveMount(c.name, component);
        EXPECT_EQ(record != nullptr, c.found);
        EXPECT_EQ(log.Count(engine::LogType::Error) > 0, c.levelError) << log.Dump();
    }
    game::RigMountSceneComponent* component = nullptr;
    const std::shared_ptr<MountRecord> built = ShooterRig::ResolveMount("path:Drift", component);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->get_ScenePathName(), "Drift");
    EXPECT_FLOAT_EQ(built->get_Speed(), 3.0f);
    EXPECT_EQ(built->get_LoopTargetName(), "P1");
    ASSERT_NE(built->get_MountObjectDefinition(), nullptr);
    EXPECT_EQ(built->get_MountObjectDefinition()->get_ResourcePath(), "Mounts/Boat");
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->get_gameObject()->get_name(), "Drift");
    // Comparing pointers shows that a "mount:" name gives the database's own record, while a path
    // gets one built from its scene component. The component variable still points at "Drift" from
    // the call before, so the null check below shows that resolving clears it.
    EXPECT_EQ(ShooterRig::ResolveMount("mount:ride", component).get(),
              game::GameDatabase::get_Instance().GetMountRecord("ride"));
    EXPECT_EQ(component, nullptr);
}

TEST_F(RigMountTest, ATravelledPathBecomesTheShotsStopsWithTheLoopStopOnceMoreAndForcedZoom) {
    const game::MissionDefinition* mission = Enter("m_drift");
    // This stop already has a node with the obstacle check on, and the set-up has to switch that
    // off. The other two stops start without a node.
    drift1->AddComponent<game::NavNode>()->checkObstacles = true;
    rig->SetUpMission(shot, mission);
    const auto& points = shot->get_Points();
    // Three children and the loop stop once more make four. By distance the track runs 0, 10, 30
    // and back to 10, so it closes its loop on the point at index 1.
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[0]->get_gameObject(), drift0);
    EXPECT_EQ(points[1]->get_gameObject(), drift1);
    EXPECT_EQ(points[2]->get_gameObject(), drift2);
    // The child search's P1 is the loop stop; the second point of that name is not.
    EXPECT_EQ(rig->get_LoopStopIndex(), 1);
    EXPECT_EQ(points[3]->get_gameObject(), drift1);
    EXPECT_FALSE(points[1]->checkObstacles);
    EXPECT_FALSE(shot->get_Eased());
    EXPECT_FLOAT_EQ(rig->get_ForcedZoomInput(), 1.0f);
    EXPECT_FLOAT_EQ(rig->get_TrackSpeedBase(), 3.0f);
    EXPECT_FLOAT_EQ(rig->get_TrackSpeedFactor(), 1.0f);
    ASSERT_NE(rig->get_MountRecord(), nullptr);
    EXPECT_EQ(rig->get_MountRecord()->get_ScenePathName(), "Drift");
    ASSERT_NE(rig->get_MountSceneComponent(), nullptr);
    EXPECT_EQ(rig->get_CameraShot(), shot);
    // The mount object is spawned and follows the rig.
    ASSERT_NE(rig->get_MountObject(), nullptr);
    // A record built from a path has no animator controller, and so no anchor is made.
    EXPECT_EQ(rig->get_MountAnchor(), nullptr);
    // The player's zoom input is ignored: the track runs on by itself.
    rig->SetZoomInput(-1.0f);
    // The input just set pulls backwards, so a track position above 0 can only come from the
    // forced zoom of 1.
    StepSeconds(1.0f);
    EXPECT_GT(rig->get_TrackPosition(), 0.0f);
    EXPECT_NEAR(rig->get_MountObject()->get_transform()->get_position().z, rig->get_transform()->get_position().z,
                1e-4f);
}

TEST_F(RigMountTest, AnAnimatedMountCarriesTheRestPoseThroughItsAnimator) {
    rig->SetUpMission(shot, Enter("m_ride"));
    GameObject* anchor = rig->get_MountAnchor();
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->get_name(), ShooterRig::kMountAnchorName);
    auto* animator = anchor->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(rig->get_MountObject(), nullptr);  // the record names no mount object
    // Until the trigger is set the anchor rests at the origin, and the rig's rest position with
    // it.
    Step(2);
    EXPECT_NEAR(rig->get_RestPosition().get_magnitude(), 0.0f, 1e-4f);
    animator->SetTrigger("Go");
    StepSeconds(2.0f);
    const Vector3 moved = anchor->get_transform()->get_position();
    // Guards the comparison below, which would also hold for an anchor that never moved.
    EXPECT_GT(moved.z, 1.0f);
    // The rig needs another step to take over the anchor's pose. The anchor's position is then
    // read afresh, as the animation may have moved it on since.
    Step(1);
    EXPECT_NEAR(Vector3::Distance(rig->get_RestPosition(), anchor->get_transform()->get_position()), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(rig->get_ForcedZoomInput(), 0.0f);
}

TEST_F(RigMountTest, ANameThatIsNoMountPicksTheShotsViewPointOfThatName) {
    struct Case {
        const char* mission;
        game::NavNode* only;
    };
    // Both cases use the same shot. After the first its list holds only the hill node, so the
    // second passes only if the name is looked up among the shot's children and not in the list.
    const Case cases[] = {{"m_hill", hillNode}, {"m_prefix", prefixNode}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mission);
        rig->SetUpMission(shot, Enter(c.mission));
        ASSERT_EQ(shot->get_Points().size(), 1u);
        EXPECT_EQ(shot->get_Points()[0].get(), c.only);
        EXPECT_EQ(rig->get_ViewPoint(), c.only);
        EXPECT_EQ(rig->get_MountRecord(), nullptr);
    }
    // No mount name: the shot keeps its points.
    game::CameraShot* other = GameObject::Create("Other")->AddComponent<game::CameraShot>();
    other->AddPoint(startNode);
    rig->SetUpMission(other, Enter("m_plain"));
    EXPECT_EQ(other->get_Points().size(), 1u);
    EXPECT_EQ(rig->get_CameraShot(), other);
    // A null shot changes nothing: the rig keeps the one it had, even though the mission names a
    // view point.
    rig->SetUpMission(nullptr, Enter("m_hill"));
    EXPECT_EQ(rig->get_CameraShot(), other);
}

TEST_F(RigMountTest, AViewPointWithAPrefabFlattensTheShotAndTakesItsPitchUnlessExcluded) {
    assets->Write("Resources/ViewPoints/HillStand.prefab.json",
                  R"({"objects": [{"id": 1, "name": "HillStand", "components": []}]})");
    TempAssets::ForgetLoaded();
    hillNode->prefabPath = "ViewPoints/HillStand";
    game::GlobalSettings* settings = game::GameDatabase::get_Instance().get_GlobalSettings();
    // The fixture writes no global settings table, so the settings object is made here when the
    // database has none.
    if (settings == nullptr) {
        game::GameDatabase::get_Instance().set_GlobalSettings(
            engine::ScriptableObject::CreateInstance<game::GlobalSettings>());
        settings = game::GameDatabase::get_Instance().get_GlobalSettings();
    }
    struct Case {
        bool locationSettings;  // the location's camera settings are in the scene
        const char* prefab;
        const char* excluded;
        float pitch;
    };
    // The rig takes over the pitch only when the location settings are in the scene, the prefab
    // can be loaded and the mission is not the excluded one. Each later case breaks one of these
    // conditions.
    const Case cases[] = {
        {true, "ViewPoints/HillStand", "", -10.0f},
        {true, "ViewPoints/HillStand", "m_hill", 0.0f},
        {true, "", "", 0.0f},
        {true, "ViewPoints/Missing", "", 0.0f},
        {false, "ViewPoints/HillStand", "", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.locationSettings << " '" << c.prefab << "' '" << c.excluded << "'");
        GameObject* location = c.locationSettings ? GameObject::Create("LocationCamera") : nullptr;
        if (location != nullptr) location->AddComponent<game::LocationCameraSettings>();
        hillNode->prefabPath = c.prefab;
        settings->set_ViewPointExcludedMissionId(c.excluded);
        // The first case leaves a pitch of -10 in the aim, which would spoil the zeros expected
        // after it.
        rig->set_AimAngles(Vector3::zero);
        rig->SetUpMission(shot, Enter("m_hill"));
        EXPECT_NEAR(rig->get_AimAngles().x, c.pitch, 1e-3f);
        // The pitch ends up in one place or the other. When the rig takes it, the key is level at
        // 0; otherwise the aim stays at 0 and the key keeps -10, read as 350. The second case
        // finds 350 again, so the flattening must not stick to the node.
        EXPECT_NEAR(shot->get_Keys().at(0).eulerAngles.x, c.pitch == 0.0f ? 350.0f : 0.0f, 1e-3f);
        // Removed at once, because the last case needs a scene without these settings.
        if (location != nullptr) engine::Object::DestroyImmediate(location);
    }
}

}  // namespace

namespace {

// Standing at a view point that allows its camera offset, the eye leans over
// the edge by the lean offset; a view point that refuses it, or no view point,
// keeps the eye at the rest position.
TEST_F(RigMountTest, TheEyeLeansOnlyAtAViewPointThatAllowsTheCameraOffset) {
    rig->set_AimAngles(Vector3(20.0f, 30.0f, 0.0f));  // aiming down and to the right
    struct Case {
        const char* mission;
        bool allow;
        bool leans;
    };
    // The plain mission comes last, after the rig has stood at the hill. It names no view point,
    // so the rig must have dropped the old one: both nodes allow the offset by then, and still the
    // eye may not lean.
    const Case cases[] = {{"m_hill", true, true}, {"m_hill", false, false}, {"m_plain", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mission << (c.allow ? " allowing" : " refusing"));
        hillNode->allowCameraOffset = c.allow;
        startNode->allowCameraOffset = c.allow;
        rig->SetUpMission(shot, Enter(c.mission));
        Step(1);
        EXPECT_EQ(rig->get_LeanActive(), c.leans);
        const Vector3 lean = rig->ComputeLeanOffset();
        // Without a noticeable offset, leaning and not leaning would look the same below.
        ASSERT_GT(lean.get_magnitude(), 0.01f);
        // Taking the rest position away leaves just the lean.
        const Vector3 eye = rig->get_transform()->get_position() - rig->get_RestPosition();
        EXPECT_NEAR(Vector3::Distance(eye, c.leans ? lean : Vector3::zero), 0.0f, 1e-4f);
    }
}

TEST_F(RigMountTest, TheMissionSetUpHandsTheLevelsShotToTheRigAndBringsTheWeaponsBackAsTheRootDecides) {
    // The session is never handed the shot, so it has to find it under the level root.
    shot->get_transform()->SetParent(session->get_LevelRoot()->get_transform(), false);
    game::PlayerShooter* shooter = MakeShooter({});
    game::AppRoot::get_Instance()->set_Shooter(shooter);
    // With a duration of 0 the weapons are away at once, as the next line requires, so the set-up
    // has something to bring back.
    shooter->SetWeaponsAway(true, 0.0f);
    ASSERT_TRUE(shooter->get_AreWeaponsAway());
    session->set_CurrentMissionId("m_hill");
    session->SetUpMission();
    EXPECT_EQ(rig->get_CameraShot(), shot);
    ASSERT_EQ(shot->get_Points().size(), 1u);
    EXPECT_EQ(shot->get_Points()[0].get(), hillNode);
    EXPECT_EQ(rig->get_ViewPoint(), hillNode);
    // Without a first run in progress the root keeps the weapons up.
    EXPECT_FALSE(shooter->get_AreWeaponsAway());
    session->TearDownMission();
    // The root would otherwise keep pointing at this test's shooter.
    game::AppRoot::get_Instance()->set_Shooter(nullptr);
}

TEST_F(RigMountTest, TheMissionSetUpPreparesADisabledShotForEachBulletCameraRecordButTheOnDemandOnes) {
    session->set_CurrentMissionId("m_plain");
    session->SetUpMission();
    auto& prepared = session->get_PreparedPrefabs();
    // One entry from three records, stored under the record's id.
    ASSERT_EQ(prepared.size(), 1u);
    ASSERT_EQ(prepared.count("default"), 1u);
    auto* ready = dynamic_cast<game::BulletCameraShot*>(prepared["default"].get());
    ASSERT_NE(ready, nullptr);
    EXPECT_FALSE(ready->get_enabled());
    // Follows the object without keeping it alive and reads as null once it is destroyed, which a
    // plain pointer could not show.
    const engine::Ref<GameObject> instance(ready->get_gameObject());
    // A kill shot of that record flies with the prepared shot.
    auto* camera = GameObject::Create("KillCamera")->AddComponent<game::BulletCamera>();
    camera->Begin(nullptr, {}, {0, 0, 20}, "default");
    // The same pointer means that the prepared shot itself is used and no second one is made from
    // the prefab.
    EXPECT_EQ(camera->get_Shot(), ready);
    engine::Object::Destroy(camera->get_gameObject());
    // Destroy takes effect only in the next step, so the reference is checked after it.
    Step(1);
    EXPECT_EQ(instance.get(), nullptr) << "used once, it goes with the bullet camera";
    session->TearDownMission();
    Step(1);
    // The teardown must empty the map even though the shot of its only entry is already gone.
    EXPECT_TRUE(session->get_PreparedPrefabs().empty());
    EXPECT_EQ(instance.get(), nullptr);
}

TEST_F(RigMountTest, TheMissionSetUpPlacesThePropsOfItsPointsAndMakesThemTheMovePlannersDestinations) {
    GameObject* points = Child(session->get_LevelRoot(), game::ActorPathPlanner::kDefaultGroupName, {});
    // The level object's points are its children; one without a record places nothing.
    GameObject* pondObject = Child(points, std::string("pond") + game::MissionSession::kMissionPointSuffix, {});
    // The only anchor that names a record, and so the only one that gives a prop and a
    // destination. "Bare" below it has an anchor without a record, and "Nothing" has no anchor at
    // all.
    GameObject* pond = Child(pondObject, "Lick", {4, 0, 9});
    pond->AddComponent<game::PropAnchor>()->recordId = "salt_lick";
    Child(pondObject, "Bare", {1, 0, 1})->AddComponent<game::PropAnchor>();
    GameObject* bareObject = Child(points, std::string("bare") + game::MissionSession::kMissionPointSuffix, {});
    Child(bareObject, "Nothing", {2, 0, 2});
    // Set before the set-up, which loads the prop's prefab from the temporary Resources folder.
    game::ContentLoader::SetLoadingMode(game::ContentLoader::kBuiltInResources);
    session->set_CurrentMissionId("m_points");
    session->SetUpMission();
    ASSERT_NE(session->get_MovePlanner(), nullptr);
    const std::vector<Vector3>& destinations = session->get_MovePlanner()->get_Destinations();
    // The blank entry, the name without an object and the point without an anchor must add
    // nothing, not even a destination at the origin.
    ASSERT_EQ(destinations.size(), 1u);
    EXPECT_NEAR(Vector3::Distance(destinations[0], {4, 0, 9}), 0.0f, 1e-5f);
    // The prop is placed as a child of its anchor, which had none before.
    ASSERT_EQ(pond->get_transform()->get_childCount(), 1);
    session->TearDownMission();
}

}  // namespace
