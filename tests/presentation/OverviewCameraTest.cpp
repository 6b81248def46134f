#include "presentation/OverviewCamera.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/InputFixture.h"
#include "common/ViewRay.h"
#include "core/EngineUtils.h"
#include "core/InputEvent.h"
#include "core/InputGesturePinch.h"
#include "core/InputManager.h"
#include "core/TouchRecord.h"
#include "engine/Camera.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "weapons/ShooterRig.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using game::InputEvent;
using game::OverviewCamera;

// An overview camera 10 units up at the centre of a 40 by 40 square boundary,
// looking north and pitched down 45 degrees, with no application root (so it
// stays on).
class OverviewCameraTest : public InputFixture {
protected:
    OverviewCamera* MakeCamera(std::vector<Vector3> boundary = Square(20.0f)) {
        engine::GameObject* object = engine::GameObject::Create("Overview");
        object->SetActive(false);
        object->get_transform()->set_position(Vector3(0.0f, 10.0f, 0.0f));
        object->get_transform()->set_rotation(engine::Quaternion::Euler(45.0f, 0.0f, 0.0f));
        object->AddComponent<engine::Camera>();
        auto* camera = object->AddComponent<OverviewCamera>();
        camera->boundaryPoints = std::move(boundary);
        object->SetActive(true);
        return camera;
    }
    static std::vector<Vector3> Square(float half) {
        return {{-half, 0.0f, -half}, {half, 0.0f, -half}, {half, 0.0f, half}, {-half, 0.0f, half}};
    }
    // Presses a finger on the camera's object, then drags it by `pixels`.
    int Drag(OverviewCamera* camera, const Vector2& pixels) {
        int result = -1;
        camera->HandleInput(camera, InputEvent(2, 0, 100.0f, 100.0f), result);
        EXPECT_EQ(result, OverviewCamera::kHandled);
        Manager().get_TouchRecords()[0].delta = pixels;
        camera->HandleInput(camera, InputEvent(8, 0, 100.0f, 100.0f), result);
        return result;
    }
    [[nodiscard]] static float Dpi() { return static_cast<float>(game::EngineUtils::get_Dpi()); }
};

TEST_F(OverviewCameraTest, TheBoundaryPlanesFaceInwardFromEveryEdge) {
    OverviewCamera* camera = MakeCamera();
    ASSERT_EQ(camera->get_BoundaryPlanes().size(), 4u);
    for (const game::FramingPlane& edge : camera->get_BoundaryPlanes()) {
        EXPECT_GT(edge.get_Plane().GetDistanceToPoint(Vector3()), 0.0f);
        EXPECT_NEAR(edge.get_Plane().get_normal().y, 0.0f, 1e-6f);
    }
    // The first edge joins the first point to the last.
    EXPECT_EQ(camera->get_BoundaryPlanes()[0].get_PointA(), Vector3(-20.0f, 0.0f, -20.0f));
    EXPECT_EQ(camera->get_BoundaryPlanes()[0].get_PointB(), Vector3(-20.0f, 0.0f, 20.0f));
    // A missing list is ignored; a new one is stored but the planes wait for a rebuild.
    camera->set_BoundaryPoints(nullptr);
    EXPECT_EQ(camera->get_BoundaryPoints().size(), 4u);
    const std::vector<Vector3> triangle{{0, 0, 0}, {10, 0, 0}, {0, 0, 10}};
    camera->set_BoundaryPoints(&triangle);
    EXPECT_EQ(camera->get_BoundaryPlanes().size(), 4u);
    camera->BuildBoundary();
    EXPECT_EQ(camera->get_BoundaryPlanes().size(), 3u);
}

TEST_F(OverviewCameraTest, AnInchOfDragAddsAnImpulseOfOneHundredTwentyThatDecaysAway) {
    OverviewCamera* camera = MakeCamera();
    int result = 0;
    // Without a finger down a move is not taken.
    camera->HandleInput(camera, InputEvent(8, 0, 100.0f, 100.0f), result);
    EXPECT_EQ(result, 0);
    // A finger moving one inch left pushes the view one way along the flattened right axis.
    EXPECT_EQ(Drag(camera, Vector2(-Dpi(), 0.0f)), OverviewCamera::kHandled);
    EXPECT_TRUE(camera->get_HasFocus());
    EXPECT_EQ(Crawler().get_focus().get_Target(), camera->get_gameObject());
    ASSERT_EQ(camera->get_Impulses().size(), 1u);
    EXPECT_NEAR(camera->get_Impulses()[0].x, 120.0f, 1e-3f);
    EXPECT_NEAR(camera->get_Impulses()[0].z, 0.0f, 1e-4f);
    // Up the screen is north on the ground, however the camera is pitched.
    Manager().get_TouchRecords()[0].delta = Vector2(0.0f, -Dpi() / 2.0f);
    camera->HandleInput(camera, InputEvent(8, 0, 100.0f, 100.0f), result);
    ASSERT_EQ(camera->get_Impulses().size(), 2u);
    EXPECT_NEAR(camera->get_Impulses()[1].z, 60.0f, 1e-3f);
    EXPECT_EQ(camera->get_IdleTime(), 0.0f);
    EXPECT_FALSE(camera->get_IsWandering());

    camera->HandleInput(camera, InputEvent(4, 0, 100.0f, 100.0f), result);
    EXPECT_FALSE(camera->get_HasFocus());
    Step();
    const float keep = 1.0f - camera->damping * engine::Time::get_deltaTime();
    ASSERT_EQ(camera->get_Impulses().size(), 2u);
    EXPECT_NEAR(camera->get_Impulses()[0].x, 120.0f * keep, 1e-3f);
    EXPECT_NEAR(camera->get_Velocity().x, 120.0f * keep, 1e-3f);
    // Geometric decay reaches the 0.05 floor and the impulse is gone.
    for (int frame = 0; frame < 120 && !camera->get_Impulses().empty(); ++frame) {
        for (const Vector3& impulse : camera->get_Impulses()) EXPECT_GE(impulse.get_magnitude(), 0.05f);
        Step();
    }
    EXPECT_TRUE(camera->get_Impulses().empty());
}

TEST_F(OverviewCameraTest, AWallStopsTheGlideAndSpendsTheOutwardPartOfAnImpulse) {
    OverviewCamera* camera = MakeCamera();
    (void)Drag(camera, Vector2(-4.0f * Dpi(), -0.05f * Dpi()));  // strongly east, a little north
    for (int frame = 0; frame < 15; ++frame) {
        Step();
        const Vector3 at = camera->get_transform()->get_position();
        for (const game::FramingPlane& edge : camera->get_BoundaryPlanes())
            EXPECT_GE(edge.get_Plane().GetDistanceToPoint(at), -1e-3f) << "frame " << frame;
    }
    EXPECT_NEAR(camera->get_transform()->get_position().x, 20.0f, 1e-3f);
    // What is left pushes only along the wall.
    for (const Vector3& impulse : camera->get_Impulses()) {
        EXPECT_LE(impulse.x, 1e-3f);
        EXPECT_GT(impulse.z, 0.0f);
    }
}

TEST_F(OverviewCameraTest, ThreeIdleSecondsStartTheWanderAndInputEndsIt) {
    OverviewCamera* camera = MakeCamera();
    EXPECT_TRUE(camera->get_IsWandering());  // an enabled camera wanders at once
    int result = 0;
    camera->HandleInput(camera, InputEvent(2, 0, 100.0f, 100.0f), result);
    camera->HandleInput(camera, InputEvent(4, 0, 100.0f, 100.0f), result);
    ASSERT_FALSE(camera->get_IsWandering());
    const Vector3 still = camera->get_transform()->get_position();
    while (camera->get_IdleTime() + engine::Time::get_deltaTime() <= OverviewCamera::kIdleSeconds) {
        Step();
        ASSERT_FALSE(camera->get_IsWandering()) << camera->get_IdleTime();
    }
    EXPECT_EQ(camera->get_transform()->get_position(), still);
    Step();
    ASSERT_GT(camera->get_IdleTime(), OverviewCamera::kIdleSeconds);
    EXPECT_TRUE(camera->get_IsWandering());
    // It moves at the wander speed, untouched by the walls' rule.
    const Vector3 before = camera->get_transform()->get_position();
    Step();
    EXPECT_NEAR(Vector3::Distance(before, camera->get_transform()->get_position()),
                camera->wanderSpeed * engine::Time::get_deltaTime(), 1e-3f);
    // Switching wandering off stops it for good.
    camera->set_WanderEnabled(false);
    EXPECT_FALSE(camera->get_IsWandering());
    EXPECT_FALSE(camera->StartWander());
}

TEST_F(OverviewCameraTest, WanderPointsKeepClearOfBothPointsUnlessTwentyTriesFail) {
    OverviewCamera* camera = MakeCamera();
    const Vector3 a(-10.0f, 0.0f, 0.0f), b(10.0f, 0.0f, 5.0f);
    for (int seed = 1; seed <= 50; ++seed) {
        engine::Random::InitState(seed);
        const Vector3 point = camera->PickWanderPoint(a, b);
        EXPECT_GT(Vector3::Distance(point, a), OverviewCamera::kWanderClearance) << seed;
        EXPECT_GT(Vector3::Distance(point, b), OverviewCamera::kWanderClearance) << seed;
    }
    // In a boundary smaller than the clearance every try fails: an edge's midpoint answers.
    const std::vector<Vector3> small = Square(1.0f);
    camera->set_BoundaryPoints(&small);
    camera->BuildBoundary();
    const Vector3 point = camera->PickWanderPoint(Vector3());
    bool isMidpoint = false;
    for (const game::FramingPlane& edge : camera->get_BoundaryPlanes()) isMidpoint |= point == edge.Midpoint();
    EXPECT_TRUE(isMidpoint);
}

TEST_F(OverviewCameraTest, FocusKeepsHeightAndLooksThroughThePointInsideTheBoundary) {
    OverviewCamera* camera = MakeCamera();
    camera->set_WanderEnabled(false);
    const Vector3 point(5.0f, 0.0f, 8.0f);
    camera->FocusOn(point);
    EXPECT_NEAR(DistanceFromViewLine(*camera->get_transform(), point), 0.0f, 1e-4f);
    EXPECT_NEAR(camera->get_transform()->get_position().y, 10.0f, 1e-4f);
    EXPECT_NEAR(camera->get_transform()->get_position().z, -2.0f, 1e-4f);
    // A point beyond the wall: the camera stops at the wall.
    camera->FocusOn(Vector3(5.0f, 0.0f, 40.0f));
    EXPECT_NEAR(camera->get_transform()->get_position().z, 20.0f, 1e-4f);
    // Looking parallel to the ground there is no hit: the position stays.
    camera->get_transform()->set_rotation(engine::Quaternion::identity);
    const Vector3 before = camera->get_transform()->get_position();
    camera->FocusOn(point);
    EXPECT_EQ(camera->get_transform()->get_position(), before);
}

TEST_F(OverviewCameraTest, ComingOnItDrawsLikeTheShootersWorldCamera) {
    engine::GameObject* worldObject = engine::GameObject::Create("World");
    worldObject->set_tag(game::ShooterRig::kWorldCameraTag);
    worldObject->set_layer(7);
    auto* world = worldObject->AddComponent<engine::Camera>();
    world->set_depth(-2.0f);
    world->set_clearFlags(engine::CameraClearFlags::SolidColor);
    world->set_cullingMask(0x2A);
    world->set_backgroundColor(engine::Color(0.1f, 0.3f, 0.5f));
    engine::GameObject* rigObject = engine::GameObject::Create("Rig");
    rigObject->AddComponent<engine::Camera>();
    auto* rig = rigObject->AddComponent<game::ShooterRig>();
    Step();
    ASSERT_EQ(rig->get_WorldCamera(), world);
    OverviewCamera* camera = MakeCamera();
    const engine::Camera* own = camera->get_Camera();
    EXPECT_EQ(own->get_depth(), -2.0f);
    EXPECT_EQ(own->get_clearFlags(), engine::CameraClearFlags::SolidColor);
    EXPECT_EQ(own->get_cullingMask(), 0x2A);
    EXPECT_EQ(own->get_backgroundColor(), engine::Color(0.1f, 0.3f, 0.5f));
    EXPECT_EQ(camera->get_gameObject()->get_layer(), 7);
}

TEST_F(OverviewCameraTest, ADriftHoversInPlaceOfTheGlideUntilStopped) {
    OverviewCamera* camera = MakeCamera();
    camera->FocusOnAndDrift(Vector3(0.0f, 0.0f, 10.0f));
    ASSERT_TRUE(camera->get_IsDrifting());
    const Vector3 rest = camera->get_transform()->get_position();
    StepSeconds(2.0f);
    // Within the drift's disc, not off on a wander.
    EXPECT_LE(Vector3::Distance(rest, camera->get_transform()->get_position()), 1.0f);
    EXPECT_GT(Vector3::Distance(rest, camera->get_transform()->get_position()), 0.0f);
    camera->StopDrift();
    EXPECT_FALSE(camera->get_IsDrifting());
}

TEST_F(OverviewCameraTest, PinchesZoomWhileTheGestureIsActiveAndInputCanBeSwitchedOff) {
    OverviewCamera* camera = MakeCamera();
    // The recogniser the camera reads is the input manager's, not one on the touched object.
    auto* elsewhere = camera->get_gameObject()->AddComponent<game::InputGesturePinch>();
    elsewhere->pinchActive = true;
    elsewhere->pinchDelta = 4.0f * Dpi();
    auto* pinch = Manager().get_gameObject()->AddComponent<game::InputGesturePinch>();
    int result = 0;
    camera->HandleInput(camera, InputEvent(2, 0, 100.0f, 100.0f), result);
    pinch->pinchActive = true;
    pinch->pinchDelta = Dpi();
    Manager().get_TouchRecords()[0].delta = Vector2(-Dpi(), 0.0f);
    camera->HandleInput(camera, InputEvent(8, 0, 100.0f, 100.0f), result);
    EXPECT_EQ(result, 0);  // a move during a pinch is not taken
    EXPECT_TRUE(camera->get_Impulses().empty());
    camera->HandleInput(camera, InputEvent(128, 0, 100.0f, 100.0f), result);
    EXPECT_EQ(result, OverviewCamera::kHandled);
    EXPECT_NEAR(camera->get_Zoom(), 0.5f, 1e-5f);
    camera->HandleInput(camera, InputEvent(128, 0, 100.0f, 100.0f), result);
    EXPECT_NEAR(camera->get_Zoom(), 1.0f, 1e-5f);  // clamped

    camera->set_InputEnabled(false);
    EXPECT_FALSE(camera->get_HasFocus());
    EXPECT_EQ(Crawler().get_focus().get_Target(), nullptr);
    camera->HandleInput(camera, InputEvent(2, 0, 100.0f, 100.0f), result);
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(camera->get_HasFocus());
}

}  // namespace
