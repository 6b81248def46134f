/*
 * Checks how KillView places the shooter rig so that a set of tracked points fits the view, then
 * drifts it and notifies the rig once. Begin reads a record of settings, poses the host object at
 * once and returns the view, and later frames move the same transform. The fixture pins the fields
 * of view so that expected distances can be worked out by hand, and the tests read the result from
 * the rig's transform. Settings go into the record before Begin, as the starting pose depends on
 * them.
 */
#include "presentation/KillView.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/TimeScaleController.h"
#include "engine/Time.h"
#include "gamedata/BulletCameraDefinition.h"
#include "presentation/BulletCamera.h"
#include "presentation/GyroAim.h"
#include "services/GameClock.h"
#include "weapons/WeaponFixture.h"

namespace {

using game::KillView;
using game::TrackedPosition;

// The rig at the origin looking along +z, its world camera at a field of view
// of 45 degrees, so that the tangent is 1 and the needed distance is
// 1.1 * (3 + radius), at least 3.
class KillViewTest : public WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        game::GameClock::ResetState();
        engine::GameObject* world = engine::GameObject::Create("World");
        // The tagged camera is in the scene before the rig is made and stepped, since the rig's
        // world camera zoom, asserted below, depends on it.
        world->set_tag(game::ShooterRig::kWorldCameraTag);
        world->AddComponent<engine::Camera>();
        rig = MakeRig();
        Step(1);
        // As under the bullet camera: the rig no longer poses its own object.
        rig->set_enabled(false);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use this
        // zoom without checking it again.
        ASSERT_NE(rig->get_WorldCameraZoom(), nullptr);
        rig->get_CameraZoom()->SetFieldOfView(45.0f);
        rig->get_WorldCameraZoom()->SetFieldOfView(45.0f);
        // The query reports one target left and counts its calls, which is how a test sees that
        // the view has told the rig. It captures the fixture, so it must not be called after the
        // fixture is gone.
        rig->set_RemainingTargetsQuery([this] {
            ++rigCalls;
            return 1;
        });
        record = engine::ScriptableObject::CreateInstance<game::KillViewRecord>();
    }
    [[nodiscard]] engine::Vector3 Position() const { return rig->get_transform()->get_position(); }
    [[nodiscard]] float DistanceTo(const engine::Vector3& point) const { return (point - Position()).get_magnitude(); }

    game::ShooterRig* rig = nullptr;
    // Owned here and passed to Begin as a raw pointer, so it stays alive for as long as the test
    // runs.
    std::shared_ptr<game::KillViewRecord> record;
    int rigCalls = 0;
};

TEST_F(KillViewTest, TheStartFramesThePointsAtThePitchAndTheNeededOrMinimumDistance) {
    struct Case {
        const char* name;
        std::vector<engine::Vector3> points;
        float minimumDistance;
        float pitch;
        float heightOffset;
        engine::Vector3 centre;
        float distance;
    };
    // One point has radius 0 and needs 1.1 * 3 = 3.3. Points at x = -2 and x = 2 have radius 2 and
    // need 1.1 * 5 = 5.5. A minimum of 5 wins over 3.3 because the larger of the two is taken, and
    // a height offset of 1 lifts the centre from y = 0 to y = 1.
    const Case cases[] = {
        {"one point", {{0, 0, 10}}, 0.0f, 0.0f, 0.0f, {0, 0, 10}, 3.3f},
        {"one point, minimum above", {{0, 0, 10}}, 5.0f, 0.0f, 0.0f, {0, 0, 10}, 5.0f},
        {"two points 4 apart", {{-2, 0, 10}, {2, 0, 10}}, 0.0f, 0.0f, 0.0f, {0, 0, 10}, 1.1f * 5.0f},
        {"pitched and raised", {{0, 0, 10}}, 0.0f, 30.0f, 1.0f, {0, 1, 10}, 3.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one rig, and the view starts from the line between the camera and the
        // centre. Without the reset a row would start from where the row before left the camera.
        rig->get_transform()->set_position(engine::Vector3::zero);
        rig->get_transform()->set_rotation(engine::Quaternion::identity);
        record->set_MinimumDistance(c.minimumDistance);
        record->set_Pitch(c.pitch);
        record->set_HeightOffset(c.heightOffset);
        std::vector<TrackedPosition> points;
        for (const engine::Vector3& point : c.points) points.emplace_back(point);
        KillView* view = KillView::Begin(rig->get_gameObject(), points, record.get());
        ASSERT_NE(view, nullptr);
        // The distance is measured along the pitched line, not along the ground: at 30 degrees the
        // camera ends at z = 10 - 3.3 * cos 30, about 7.14, and is still 3.3 from the centre.
        EXPECT_NEAR(DistanceTo(c.centre), c.distance, 1e-3f);
        EXPECT_NEAR(rig->get_transform()->get_eulerAngles().x, c.pitch, 1e-2f);
        // The camera looks at the centre along its own forward.
        const engine::Vector3 along = c.centre - Position();
        EXPECT_NEAR(engine::Vector3::Dot(along.get_normalized(), rig->get_transform()->get_forward()), 1.0f, 1e-4f);
        // This destroys the component and leaves the rig's object for the next row.
        engine::Object::DestroyImmediate(view);
    }
}

// The distance follows the field of view the player sees: the world camera's,
// divided by its divisors, whatever the rig's own camera shows.
TEST_F(KillViewTest, TheNeededDistanceTakesTheWorldCamerasScaledFieldOfView) {
    game::GyroAim* world = rig->get_WorldCameraZoom();
    // At 20 degrees the rig's own camera would ask for 3.3 / tan 20, about 9.1, so a result of 3.3
    // shows that the world camera was used.
    rig->get_CameraZoom()->SetFieldOfView(20.0f);
    world->SetFieldOfView(45.0f);
    EXPECT_NEAR(KillView::DistanceForRadius(0.0f), 3.3f, 1e-3f);
    EXPECT_NEAR(KillView::DistanceForRadius(2.0f), 5.5f, 1e-3f);
    // 90 degrees halved by a divisor: the tangent of 45 again.
    world->SetFieldOfView(50.0f);
    // The divisor brings 50 degrees down to 50 / (50 / 45) = 45, so radius 2 again needs 1.1 * (3
    // + 2) = 5.5.
    world->SetDivisorB(50.0f / 45.0f);
    EXPECT_NEAR(KillView::DistanceForRadius(2.0f), 5.5f, 1e-3f);
    // A wide view needs no more than the least distance.
    world->SetDivisorB(1.0f);
    // The undivided 50 degrees give 3.3 / tan 50, about 2.77, which is raised to the floor of 3.
    // The rig's own camera at 45 would give 3.3, so the two cannot be mistaken for each other.
    rig->get_CameraZoom()->SetFieldOfView(45.0f);
    EXPECT_FLOAT_EQ(KillView::DistanceForRadius(0.0f), 3.0f);
}

TEST_F(KillViewTest, BeginIgnoresAMissingHostRecordOrPoint) {
    const std::vector<TrackedPosition> one{TrackedPosition(engine::Vector3(0, 0, 5))};
    EXPECT_EQ(KillView::Begin(nullptr, one, record.get()), nullptr);
    EXPECT_EQ(KillView::Begin(rig->get_gameObject(), one, nullptr), nullptr);
    EXPECT_EQ(KillView::Begin(rig->get_gameObject(), {}, record.get()), nullptr);
    // Checks that a refused call has not left a component on the host.
    EXPECT_EQ(rig->get_gameObject()->GetComponent<KillView>(), nullptr);
    // Destroyed objects count as missing.
    engine::GameObject* gone = engine::GameObject::Create("Gone");
    engine::Object::DestroyImmediate(gone);
    EXPECT_EQ(KillView::Begin(gone, one, record.get()), nullptr);
    auto stale = engine::ScriptableObject::CreateInstance<game::KillViewRecord>();
    // The shared pointer still holds the record after it is destroyed, so stale.get() is not a
    // null address. Begin has to recognise the destroyed state itself.
    engine::Object::DestroyImmediate(stale.get());
    EXPECT_EQ(KillView::Begin(rig->get_gameObject(), one, stale.get()), nullptr);
    EXPECT_EQ(rig->get_gameObject()->GetComponent<KillView>(), nullptr);
}

// On the centre there is no line to look along: the yaw is the world's, not the camera's.
TEST_F(KillViewTest, ACameraStartingOnTheCentreFacesTheWorldsForward) {
    const engine::Vector3 centre(0, 0, 10);
    rig->get_transform()->set_position(centre);
    // The camera is turned 90 degrees away from +z, so a yaw taken from the camera would show up
    // as 90 instead of 0.
    rig->get_transform()->set_rotation(engine::Quaternion::Euler(0, 90, 0));
    record->set_Pitch(20.0f);
    ASSERT_NE(KillView::Begin(rig->get_gameObject(), {TrackedPosition(centre)}, record.get()), nullptr);
    const engine::Vector3 euler = rig->get_transform()->get_eulerAngles();
    EXPECT_NEAR(euler.x, 20.0f, 1e-2f);
    EXPECT_NEAR(std::fmod(euler.y + 360.0f, 360.0f), 0.0f, 1e-2f);
    EXPECT_NEAR(DistanceTo(centre), 3.3f, 1e-3f);
    // Facing +z, the camera has to stand on the smaller z side of the centre, at about 10 - 3.3 *
    // cos 20 = 6.9.
    EXPECT_LT(Position().z, centre.z);
}

TEST_F(KillViewTest, ANegativeDriftApproachesAtFullSpeedThenSlowsToAStopAtTheNeededDistance) {
    const engine::Vector3 centre(0, 0, 20);
    // The minimum distance applies to the start and does not limit the drift: the camera begins at
    // 12 and may come as near as the needed 3.3.
    record->set_MinimumDistance(12.0f);
    record->set_DriftSpeed(-2.0f);
    ASSERT_NE(KillView::Begin(rig->get_gameObject(), {TrackedPosition(centre)}, record.get()), nullptr);
    ASSERT_NEAR(DistanceTo(centre), 12.0f, 1e-3f);
    // Far beyond need + 3 (6.3): full speed.
    const float before = DistanceTo(centre);
    // Six frames at 2 units a second cover 2 * 6 / 60 = 0.2.
    Step(6);
    const float moved = before - DistanceTo(centre);
    EXPECT_NEAR(moved, 2.0f * 6.0f / 60.0f, 0.02f);
    // At full speed the way from 12 to 6.3 takes about 2.9 s. The rest of the 30 s is for the
    // slower last stretch.
    StepSeconds(30.0f);
    // Never closer than the need, and it got there.
    EXPECT_GE(DistanceTo(centre), 3.3f - 1e-3f);
    EXPECT_LT(DistanceTo(centre), 3.5f);
}

TEST_F(KillViewTest, APositiveDriftKeepsMovingAwayAndACloseCameraIsPutAtTheNeed) {
    const engine::Vector3 centre(0, 0, 20);
    record->set_DriftSpeed(1.0f);
    ASSERT_NE(KillView::Begin(rig->get_gameObject(), {TrackedPosition(centre)}, record.get()), nullptr);
    const float start = DistanceTo(centre);
    StepSeconds(1.0f);
    // One second at speed 1 moves the camera about 1 unit, and the margin of 0.1 is about six
    // frames of drift.
    EXPECT_GT(DistanceTo(centre), start + 0.9f);
    // At z = 19 the camera is 1 unit from the centre, nearer than the needed 3.3. The next frame
    // corrects this in one go, and the tolerance of 0.05 leaves room for that frame's drift of
    // about 0.017.
    rig->get_transform()->set_position({0, 0, 19});
    Step(1);
    EXPECT_NEAR(DistanceTo(centre), 3.3f, 0.05f);
}

TEST_F(KillViewTest, TheRigIsToldOnceInTheFirstFrameAfterTwoSecondsAtNormalSpeed) {
    // Time is slowed before the view begins, so the scale of 1 read afterwards shows that Begin
    // restored normal speed.
    game::TimeScaleController::get_Instance()->SetScale(1, 0.1f);
    KillView* view = KillView::Begin(rig->get_gameObject(), {TrackedPosition(engine::Vector3(0, 0, 10))}, record.get());
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(engine::Time::get_timeScale(), 1.0f);
    // The condition looks one frame ahead: it steps while the coming frame would still end at or
    // before 2 s. The single step after the loop is therefore the first one to pass the limit.
    while (view->get_Elapsed() + engine::Time::get_deltaTime() <= 2.0f) {
        Step(1);
        EXPECT_EQ(rigCalls, 0);
    }
    Step(1);
    EXPECT_EQ(rigCalls, 1);
    // Two more seconds go by, enough for a second call if the view told the rig again every 2 s.
    Step(120);
    EXPECT_EQ(rigCalls, 1);
}

TEST_F(KillViewTest, ACameraOnTheFramingCentreStepsBackAlongItsViewAxis) {
    const engine::Vector3 centre(0, 0, 10);
    ASSERT_NE(KillView::Begin(rig->get_gameObject(), {TrackedPosition(centre)}, record.get()), nullptr);
    // The camera is moved onto the centre after Begin. Here it keeps its own direction, unlike a
    // start on the centre, which falls back to the world's forward.
    rig->get_transform()->set_position(centre);
    rig->get_transform()->set_rotation(engine::Quaternion::Euler(0, 90, 0));
    Step(1);
    const engine::Vector3 position = Position();
    // The offset from the centre has length zero, and dividing by that length would give NaN
    // coordinates.
    ASSERT_FALSE(std::isnan(position.x) || std::isnan(position.y) || std::isnan(position.z));
    EXPECT_NEAR(DistanceTo(centre), 3.3f, 1e-3f);
    EXPECT_NEAR(position.x, -3.3f, 1e-3f);  // backed off along -x, the view axis
    EXPECT_NEAR(engine::Vector3::Dot(rig->get_transform()->get_forward(), engine::Vector3::right), 1.0f, 1e-4f);
}

}  // namespace
