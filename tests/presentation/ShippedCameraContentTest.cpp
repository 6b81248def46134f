/*
 * Loads camera, effect, mission and prop records from the shipped database and follows the paths
 * they name to real prefabs and clips. The fixture keeps an engine alive around the shipped data.
 * Simple tests stop at what a loaded prefab carries, while the level tests load a scene, step the
 * engine once so that its singletons can be found, and then watch the overview camera or the
 * shooter's rig at work. Those tests reset the scene manager themselves, since the fixture's
 * teardown does not.
 */
#include <gtest/gtest.h>

#include "common/ShippedGameData.h"
#include "engine/AnimationClip.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SkinnedMeshRenderer.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/AnimalModelDefinition.h"
#include "gamedata/BulletCameraDefinition.h"
#include "gamedata/MissionDefinition.h"
#include "engine/Transform.h"
#include "gamedata/ImpactEffectDefinition.h"
#include "missions/MissionSceneProp.h"
#include "presentation/AimMarker.h"
#include "presentation/BulletCameraShot.h"
#include "presentation/OverviewCamera.h"
#include "presentation/ViewEffectsManager.h"
#include "weapons/ShooterRig.h"
#include "actors/NavNode.h"
#include "core/MathUtil.h"
#include "missions/LocationCameraSettings.h"

namespace {

// The shipped data with an engine running, so that prefabs load.
class ShippedCameraContentTest : public ShippedGameData {
protected:
    // The engine has to exist before the base class sets the data up, and TearDown undoes the two
    // in the opposite order.
    void SetUp() override {
        world = std::make_unique<engine::Engine>();
        ShippedGameData::SetUp();
    }
    void TearDown() override {
        ShippedGameData::TearDown();
        world.reset();
    }
    std::unique_ptr<engine::Engine> world;
};

TEST_F(ShippedCameraContentTest, TheDefaultBulletCameraNamesAShotOfTwoClipsHeldAtEightTenths) {
    // An empty id is not an error here: the lookup answers with the default record, as the id
    // check below confirms.
    const game::BulletCameraDefinition* definition = Database().GetBulletCameraDefinition("");
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(definition->get_Id(), game::BulletCameraDefinition::kDefaultId);
    EXPECT_GT(definition->get_Speed(), 0.0f);
    auto* prefab = engine::Resources::Load<engine::GameObject>(definition->get_PrefabPath());
    ASSERT_NE(prefab, nullptr);
    const auto* shot = prefab->GetComponent<game::BulletCameraShot>();
    ASSERT_NE(shot, nullptr);
    EXPECT_LT(shot->get_TimeScale(), 1.0f);
    // The whole list is compared, so a second threshold fails the test as well as a changed one. A
    // single threshold splits the shot's progress in two, one part for each clip: 0.5 lies before
    // the change and 0.9 after it.
    EXPECT_EQ(shot->get_ProgressThresholds(), std::vector<float>{0.8f});
    // The clip paths are written out here and not read from the shot, so renaming a clip means
    // changing this list too.
    for (const char* clip : {"Cameras/BulletShotBehind", "Cameras/BulletShotSide"}) {
        SCOPED_TRACE(clip);
        const auto* loaded = engine::Resources::Load<engine::AnimationClip>(clip);
        ASSERT_NE(loaded, nullptr);
        EXPECT_FALSE(loaded->get_curves().empty());
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(ShippedCameraContentTest, TheKillViewImpactAndFadeRecordsAreThere) {
    EXPECT_NE(Database().GetKillViewRecord("unknown"), nullptr);  // the default one
    const game::ImpactEffectDefinition* impact = Database().GetImpactEffectDefinition("fur");
    ASSERT_NE(impact, nullptr);
    // Kinds run from 0 to 3, and each one must lead to a prefab that loads.
    for (int kind = 0; kind < 4; ++kind)
        EXPECT_NE(engine::Resources::Load<engine::GameObject>(impact->GetVariantPath(kind)), nullptr);
    EXPECT_NE(engine::Resources::Load<engine::GameObject>(impact->get_PrefabPathA()), nullptr);
    auto* table = engine::Resources::Load<engine::GameObject>(game::ViewEffectsManager::kFadeTablePath);
    ASSERT_NE(table, nullptr);
    // This assertion guards the next line, which reads through the same component without a check
    // of its own.
    ASSERT_NE(table->GetComponent<game::FadeShaderTable>(), nullptr);
    EXPECT_NE(table->GetComponent<game::FadeShaderTable>()->FindEntry("Diffuse"), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

// The kill view frames a kind-0 quarry only when it has a body; a kind-0 animal counts only as a
// mission's named target, so the pistol hunt names its razorbacks.
TEST_F(ShippedCameraContentTest, ThePistolHuntNamesTwoKindZeroRazorbacksWithABodyForTheKillView) {
    const game::MissionDefinition* mission = Database().GetMission("canyon_pistol_hunt");
    ASSERT_NE(mission, nullptr);
    EXPECT_EQ(mission->get_TargetId(), "razorback");
    EXPECT_EQ(mission->GetRequiredTargetCount(), 2);
    // The two checks are separate on purpose: the required count comes from the mission's figure,
    // the list from the animals it resolves to, and both must say 2.
    const std::vector<game::AnimalDefinition*> targets = mission->GetTargetAnimals();
    ASSERT_EQ(targets.size(), 2U);
    for (const game::AnimalDefinition* animal : targets) {
        ASSERT_NE(animal, nullptr);
        EXPECT_EQ(animal->get_Id(), "razorback");
        EXPECT_EQ(animal->get_Kind(), 0);
    }
    // Reading front() relies on the size assertion above. One model is enough to look at, as both
    // targets have the same animal id.
    const game::AnimalModelDefinition* model = Database().GetAnimalModel(targets.front()->get_ModelId());
    ASSERT_NE(model, nullptr);
    auto* prefab = engine::Resources::Load<engine::GameObject>(model->get_PrefabPath());
    ASSERT_NE(prefab, nullptr);
    EXPECT_FALSE(prefab->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true).empty());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(ShippedCameraContentTest, TheSamplePropCarriesItsAnchorsAndAnEffect) {
    auto* prefab = engine::Resources::Load<engine::GameObject>("Props/Feeder");
    ASSERT_NE(prefab, nullptr);
    EXPECT_NE(prefab->GetComponent<game::MissionSceneProp>(), nullptr);
    // The anchors are looked up by the names the component itself declares, so a renamed transform
    // in the prefab shows up here.
    for (const char* anchor : {game::MissionSceneProp::kAnchor1, game::MissionSceneProp::kAnchor2,
                               game::MissionSceneProp::kAnchor3})
        EXPECT_NE(prefab->get_transform()->Find(anchor), nullptr) << anchor;
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(ShippedCameraContentTest, TheSampleAimMarkerWiresItsParts) {
    auto* prefab = engine::Resources::Load<engine::GameObject>("Markers/AimMarker");
    ASSERT_NE(prefab, nullptr);
    const auto* marker = prefab->GetComponent<game::AimMarker>();
    ASSERT_NE(marker, nullptr);
    // These are references set in the prefab's data. One left unset reads as null without stopping
    // the load, so each is checked by itself.
    EXPECT_NE(marker->hitZone.get(), nullptr);
    EXPECT_NE(marker->targetPart.get(), nullptr);
    EXPECT_NE(marker->root.get(), nullptr);
    EXPECT_NE(marker->aimedObjectB.get(), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(ShippedCameraContentTest, TheSampleLevelsRigNamesThePropSourceOfTheSampleProp) {
    auto* source = engine::Resources::Load<game::MissionScenePropSource>("Props/FeederSource");
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->get_Align());
    auto* prefab = engine::Resources::Load<engine::GameObject>(source->get_PrefabPath());
    ASSERT_NE(prefab, nullptr);
    EXPECT_NE(prefab->GetComponent<game::MissionSceneProp>(), nullptr);

    // The level is loaded only after the source is known to be good, so a failure below points at
    // the rig and not at the asset.
    engine::SceneManager::LoadLevel("Forest");
    world->Step();
    const game::ShooterRig* rig = game::ShooterRig::get_Instance();
    ASSERT_NE(rig, nullptr);
    // The pointers are compared, not the contents: the rig must hold the very object that loading
    // the path gave above.
    EXPECT_EQ(rig->get_PropSource(), source);
    engine::SceneManager::Reset();
}


// Each location lays out the overview camera's boundary around where the camera starts, at its
// height; left alone the camera wanders along it and stays within it.
TEST_F(ShippedCameraContentTest, EachLocationsOverviewCameraWandersInsideItsBoundary) {
    for (const char* level : {"Forest", "Canyon", "Range"}) {
        SCOPED_TRACE(level);
        engine::SceneManager::LoadLevel(level);
        world->Step();
        game::OverviewCamera* camera = game::OverviewCamera::get_Instance();
        ASSERT_NE(camera, nullptr);
        const engine::Vector3 start = camera->get_transform()->get_position();
        const std::vector<engine::Vector3> points = camera->get_BoundaryPoints();
        // Three points are the fewest that enclose an area, and the next check asks for one plane
        // per point, which is one per side of a closed outline.
        ASSERT_GE(points.size(), 3u);
        ASSERT_EQ(camera->get_BoundaryPlanes().size(), points.size());
        for (const engine::Vector3& point : points) EXPECT_FLOAT_EQ(point.y, start.y);
        // A point counts as inside when it is behind none of the planes, which describes a convex
        // outline. The small allowance keeps rounding from failing a camera that rides the edge: a
        // distance of -0.0005 passes and -0.002 does not.
        const auto inside = [camera](const engine::Vector3& at) {
            for (const game::FramingPlane& edge : camera->get_BoundaryPlanes())
                if (edge.get_Plane().GetDistanceToPoint(at) < -1e-3f) return false;
            return true;
        };
        EXPECT_TRUE(inside(start));
        EXPECT_TRUE(camera->get_IsWandering());
        // The way is summed frame by frame because the camera changes direction; the distance from
        // start to end could be short after a long walk.
        float travelled = 0.0f;
        engine::Vector3 last = start;
        for (int frame = 0; frame < 600; ++frame) {
            world->Step();
            const engine::Vector3 now = camera->get_transform()->get_position();
            travelled += engine::Vector3::Distance(now, last);
            last = now;
            // An assertion and not an expectation, so the first frame outside ends the test
            // instead of reporting hundreds of frames after it.
            ASSERT_TRUE(inside(now)) << "frame " << frame;
            ASSERT_FLOAT_EQ(now.y, start.y);
        }
        // Ten seconds at the default two units a second.
        EXPECT_NEAR(travelled, 20.0f, 1.0f);
        // Reset before the next level loads, so the camera found in the next round belongs to that
        // level.
        engine::SceneManager::Reset();
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

// Only the canyon tunes its camera: its lookout's lean reaches sideways as the
// view turns, and its camera shots look down no further than its own limit.
TEST_F(ShippedCameraContentTest, TheCanyonsCameraSettingsAddASideLeanAsTheViewTurns) {
    // A level and whether its scene is expected to hold camera settings at all.
    struct Case {
        const char* level;
        bool carried;
    };
    for (const Case& c : {Case{"Forest", false}, Case{"Range", false}, Case{"Canyon", true}}) {
        SCOPED_TRACE(c.level);
        engine::SceneManager::LoadLevel(c.level);
        world->Step();
        game::LocationCameraSettings* settings = game::LocationCameraSettings::get_Instance();
        // Absence is tested as strictly as presence: settings turning up in Forest or Range fail
        // here, and the block below runs for Canyon only.
        ASSERT_EQ(settings != nullptr, c.carried);
        if (settings != nullptr) {
            EXPECT_TRUE(settings->get_OverrideActive());
            EXPECT_FLOAT_EQ(settings->get_PitchLimitOverride(), 40.0f);
            EXPECT_FLOAT_EQ(settings->get_LeftLean(), 0.25f);
            EXPECT_FLOAT_EQ(settings->get_RightLean(), 0.25f);
            game::ShooterRig* rig = game::ShooterRig::get_Instance();
            ASSERT_NE(rig, nullptr);
            // The rig gets a viewpoint made by the test, with the camera offset allowed, so the
            // result does not hang on where the level's own nodes stand.
            auto* node = engine::GameObject::Create("Lookout")->AddComponent<game::NavNode>();
            node->allowCameraOffset = true;
            rig->set_ViewPoint(node);
            // Both signs are tried, since a left turn and a right turn draw on separate lean
            // values.
            for (const float yaw : {-35.0f, 35.0f}) {
                rig->set_AimAngles(engine::Vector3(0.0f, yaw, 0.0f));
                const engine::Vector3 leaned = rig->ComputeLeanOffset();
                // The same pose is measured again with both side leans at zero. Subtracting that
                // result leaves only what the side lean adds, whatever else the rig puts into the
                // offset.
                settings->leftLean = settings->rightLean = 0.0f;
                const engine::Vector3 plain = rig->ComputeLeanOffset();
                // The values go back to the shipped 0.25 checked above; without this the second
                // yaw would compare two offsets without any side lean.
                settings->leftLean = settings->rightLean = 0.25f;
                // Only the length of the difference is compared, so one expected value serves both
                // directions.
                EXPECT_NEAR((leaned - plain).get_magnitude(), 0.25f * game::MathUtil::EaseInOutQuad(0.5f), 1e-4f) << yaw;
            }
            // The rig lets go of the test's own node before the scene is reset.
            rig->set_ViewPoint(nullptr);
        }
        engine::SceneManager::Reset();
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

}  // namespace
