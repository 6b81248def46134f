/*
 * Tests how an orbit view camera chooses its record, places itself around an actor, sweeps from
 * side to side and gives its object's pose back. The fixture writes three records to temporary
 * assets, loads them into the game database and only then creates the engine, so the tables are
 * ready before a camera's Begin needs one. Tests build actors and a camera with the fixture's
 * helpers, call Begin with an actor and a view point, advance the world by frames where motion
 * matters, and read back record, yaw and position.
 */
#include "presentation/OrbitViewCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "actors/AnimalActor.h"
#include "common/DataAssetDocuments.h"
#include "common/LogCapture.h"
#include "common/MathAssertions.h"
#include "common/TempAssets.h"
#include "content/ContentLoader.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ScriptableObject.h"
#include "engine/Transform.h"
#include "gamedata/AnimalDefinition.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/OrbitViewRecord.h"

namespace {

using engine::Vector3;
using game::OrbitViewCamera;
using testing_math::Near;

// Orbit records: the default (sweep 30 degrees at 20 per second), one for the
// animal "deer" and one for numeric kind 4.
class OrbitViewCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets.WriteResource("GameData/DataAssetIndex", DataAssetIndexDocument({{"OrbitViews", "OrbitViews"}}));
        assets.WriteResource(
            "GameData/OrbitViews",
            DataAssetDocument("OrbitViewRecord",
                              {{{"id", "default"}, {"lookHeight", "1"}, {"minimumDistance", "6"}, {"sweepSpeed", "20"},
                                {"sweepAngle", "30"}, {"followRate", "100"}, {"lookFollowRate", "100"}},
                               {{"id", "deer"}, {"minimumDistance", "2"}, {"sweepSpeed", "10"}, {"sweepAngle", "10"}},
                               {{"id", "4"}, {"minimumDistance", "3"}, {"sweepSpeed", "10"}, {"sweepAngle", "10"}}}));
        // The assets have to be written by now, because LoadAllTables reads them. The reset drops
        // tables that an earlier test may have left in the shared instance.
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Initialize();
        game::GameDatabase::get_Instance().LoadAllTables();
        world = std::make_unique<engine::Engine>();
    }
    void TearDown() override {
        // The world goes first, while the database its cameras took their records from still
        // exists.
        world.reset();
        engine::Application::CancelQuit();
        game::GameDatabase::ResetInstance();
        game::ContentLoader::Reset();
    }
    // The actor is handed only a raw pointer to its definition, so the fixture keeps the shared
    // pointer in `definitions` until the test is over.
    game::AnimalActor* Actor(const std::string& id, std::int32_t kind, const Vector3& position) {
        auto definition = engine::ScriptableObject::CreateInstance<game::AnimalDefinition>();
        definition->set_Id(id);
        definition->set_Kind(kind);
        definitions.push_back(definition);
        engine::GameObject* object = engine::GameObject::Create("Actor");
        object->get_transform()->set_position(position);
        auto* actor = object->AddComponent<game::AnimalActor>();
        actor->set_Definition(definition.get());
        return actor;
    }
    OrbitViewCamera* Camera(engine::Transform* parent) {
        engine::GameObject* object = engine::GameObject::Create("ViewCamera");
        object->get_transform()->SetParent(parent, false);
        // Set before the component is added, so this is the pose the camera finds and the one the
        // destroy test expects back.
        object->get_transform()->set_localPosition({1, 2, 3});
        return object->AddComponent<OrbitViewCamera>();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world->Step();
    }

    TempAssets assets;
    LogCapture log;
    std::unique_ptr<engine::Engine> world;
    std::vector<std::shared_ptr<game::AnimalDefinition>> definitions;
};

TEST_F(OrbitViewCameraTest, RecordsGoByIdThenKindThenTheDefault) {
    OrbitViewCamera* camera = Camera(nullptr);
    struct Case {
        const char* id;
        // "deer" with kind 4 matches two records and the id wins; "wolf" has no record of its own,
        // so its kind selects "4"; "hare" with kind 0 matches neither way and gets the default.
        std::int32_t kind;
        const char* record;
    } cases[] = {{"deer", 4, "deer"}, {"wolf", 4, "4"}, {"hare", 0, "default"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        camera->Begin(Actor(c.id, c.kind, {0, 0, 0}), {0, 0, 10});
        ASSERT_NE(camera->get_Record(), nullptr) << log.Dump();
        EXPECT_EQ(camera->get_Record()->get_Id(), c.record);
    }
}

TEST_F(OrbitViewCameraTest, AViewPointStraightAboveIsPushedOutToTheMinimumDistance) {
    OrbitViewCamera* camera = Camera(nullptr);
    // No frame runs before the check, so Begin itself has to place the camera. The distance counts
    // from the actor's position, not from the look point one unit higher, which would give y = 7.
    camera->Begin(Actor("hare", 0, {5, 0, 5}), {5, 2, 5});
    // Horizontal distance 0: the offset keeps its direction (up) at length 6.
    EXPECT_TRUE(Near(camera->get_transform()->get_position(), {5, 6, 5}, 1e-3f));
    // A view point on the actor has no direction to keep: the camera is put the minimum
    // distance out, not inside the actor.
    camera->Begin(Actor("hare", 0, {5, 0, 5}), {5, 0, 5});
    EXPECT_NEAR((camera->get_transform()->get_position() - Vector3(5, 0, 5)).get_magnitude(), 6.0f, 1e-3f);
}

TEST_F(OrbitViewCameraTest, EachHalfSwingLastsThreeSecondsAcrossSixtyDegrees) {
    OrbitViewCamera* camera = Camera(nullptr);
    camera->Begin(Actor("hare", 0, {0, 0, 0}), {0, 0, 10});  // the view point lies along +z: base yaw 0
    EXPECT_NEAR(camera->get_Yaw(), -30.0f, 1e-3f);
    // A half swing covers 60 degrees at 20 a second, which is 3 seconds or 180 frames of 1/60 s,
    // so 90 frames reach its middle. The yaw changes by about 0.33 degrees a frame on average, and
    // the tolerance of 0.5 leaves room for one frame.
    Frames(90);
    EXPECT_NEAR(camera->get_Yaw(), 0.0f, 0.5f);
    Frames(90);
    EXPECT_NEAR(camera->get_Yaw(), 30.0f, 0.5f);
    Frames(90);
    EXPECT_NEAR(camera->get_Yaw(), 0.0f, 0.5f);
    Frames(90);
    EXPECT_NEAR(camera->get_Yaw(), -30.0f, 0.5f);
    // The camera stays at the offset's distance and looks at the actor's look point.
    const Vector3 position = camera->get_transform()->get_position();
    EXPECT_NEAR(Vector3(position.x, 0, position.z).get_magnitude(), 10.0f, 1e-2f);
}

TEST_F(OrbitViewCameraTest, DestroyingTheCameraPutsBackItsLocalPose) {
    engine::Transform* holder = engine::GameObject::Create("Rig")->get_transform();
    OrbitViewCamera* camera = Camera(holder);
    engine::GameObject* object = camera->get_gameObject();
    camera->Begin(Actor("hare", 0, {20, 0, 0}), {20, 0, 10});
    Frames(5);
    // Shows that the camera really moved its object; without this the check after the destruction
    // could pass with nothing restored.
    EXPECT_FALSE(Near(object->get_transform()->get_localPosition(), {1, 2, 3}, 1e-3f));
    // Only the component is destroyed. Its object lives on, and was fetched beforehand because
    // `camera` dangles from here.
    engine::Object::DestroyImmediate(camera);
    EXPECT_TRUE(Near(object->get_transform()->get_localPosition(), {1, 2, 3}, 1e-6f));
    EXPECT_FALSE(OrbitViewCamera::get_Exists());
}

TEST_F(OrbitViewCameraTest, ThePreviewCheckAnswersFalse) { EXPECT_FALSE(OrbitViewCamera::CanPreviewTarget()); }

}  // namespace
