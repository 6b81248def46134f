/*
 * Builds camera tracks from a few placed points and compares the resulting curves, poses, look
 * limits and speeds with values worked out by hand. Points are added in track order, Setup turns
 * them into keyed curves over t from 0 to 1, and Evaluate reads a pose from those curves. A
 * point's t is its distance along the track divided by the whole length. Changing a point
 * afterwards has no effect until Setup runs again. The last test reads the same shot through the
 * interface that the camera rig uses.
 */
#include "weapons/CameraShot.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/LogCapture.h"
#include "core/MathUtil.h"
#include "common/MathAssertions.h"
#include "common/PhysicsFixture.h"
#include "actors/ActorPathPlanner.h"
#include "engine/Gizmos.h"
#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using game::CameraShot;
using game::NavNode;
using game::NavNodeLookLimits;
using testing_math::Near;

class CameraShotTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        shot = engine::GameObject::Create("Shot")->AddComponent<CameraShot>();
        // With easing off, t goes into the curves unchanged, so the expected values can be worked
        // out directly from the keys.
        shot->set_Eased(false);
    }
    // Creates a point and appends it to the shot, so the order of calls is the order along the
    // track. The obstacle check is turned off to keep a point exactly where the test puts it; the
    // ground test turns it on again.
    NavNode* Point(const std::string& name, const Vector3& position, float yaw = 0.0f, float pitch = 0.0f) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->get_transform()->set_position(position);
        object->get_transform()->set_rotation(Quaternion::Euler(pitch, yaw, 0.0f));
        auto* point = object->AddComponent<NavNode>();
        point->checkObstacles = false;
        shot->AddPoint(point);
        return point;
    }
    // Reads one curve directly, bypassing Evaluate. The tests use index 0 to 2 for x, y and z, 3
    // for pitch and 4 for yaw.
    [[nodiscard]] float Curve(int index, float t) const {
        return shot->get_Curves()[static_cast<std::size_t>(index)].Evaluate(t);
    }

    CameraShot* shot = nullptr;
};

// Three points 10 and then 30 units apart: keys at t = 0, 0.25 and 1. Height y is
// 0, 8, 8, so the keys' smoothed tangents are 32 (the first segment's slope), 16
// (the mean of 32 and 0) and 0. Cubic Hermite with h00 = h01 = 0.5 and h10 =
// -h11 = 0.125 at each segment's middle: y(0.125) = 0.125 * 0.25 * 32 + 0.5 * 8
// - 0.125 * 0.25 * 16 = 4.5; y(0.625) = 0.5 * 8 + 0.125 * 0.75 * 16 + 0.5 * 8 = 9.5.
TEST_F(CameraShotTest, CurvesMatchHandComputedHermiteValues) {
    Point("A", Vector3(0, 0, 0));
    Point("B", Vector3(6, 8, 0));
    Point("C", Vector3(6, 8, 30));
    shot->Setup(false);
    // A to B is the 6-8-10 triangle and B to C is 30 along z, so the length is 40 and B's stop is
    // 10 / 40 = 0.25.
    EXPECT_FLOAT_EQ(shot->get_Length(), 40.0f);
    EXPECT_FLOAT_EQ(shot->GetStopPosition(0), 0.0f);
    EXPECT_FLOAT_EQ(shot->GetStopPosition(1), 0.25f);
    EXPECT_FLOAT_EQ(shot->GetStopPosition(2), 1.0f);
    // There is no fourth point: an index past the end gives 0.
    EXPECT_FLOAT_EQ(shot->GetStopPosition(3), 0.0f);
    ASSERT_EQ(shot->get_Curves().size(), 11u);
    const struct {
        float t, y;
    } cases[] = {{0.0f, 0.0f}, {0.125f, 4.5f}, {0.25f, 8.0f}, {0.625f, 9.5f}, {1.0f, 8.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        // The same height is read twice, from the raw curve and through Evaluate, which shows that
        // Evaluate adds nothing of its own when easing is off.
        EXPECT_NEAR(Curve(1, c.t), c.y, 1e-4f);
        Vector3 position;
        Quaternion rotation;
        float speed = 0.0f;
        EXPECT_TRUE(shot->Evaluate(c.t, position, rotation, speed));
        EXPECT_NEAR(position.y, c.y, 1e-4f);
    }
    // x: 0, 6, 6 -> tangents 24, 12, 0; x(0.125) = 0.125 * 0.25 * 24 + 0.5 * 6 - 0.125 * 0.25 * 12 = 3.375.
    EXPECT_NEAR(Curve(0, 0.125f), 3.375f, 1e-4f);
    // z: 0, 0, 30 -> tangents 0, 20, 40; z(0.625) = 0.5 * 30 + 0.125 * 0.75 * 20 - 0.125 * 0.75 * 40 = 13.125.
    EXPECT_NEAR(Curve(2, 0.625f), 13.125f, 1e-4f);
}

TEST_F(CameraShotTest, EasingFollowsTheTrackLength) {
    Point("A", Vector3(0, 0, 0));
    Point("B", Vector3(0, 0, 40));
    shot->set_Eased(true);
    shot->Setup(false);
    Vector3 position;
    Quaternion rotation;
    float speed = 0.0f;
    shot->Evaluate(0.5f, position, rotation, speed);
    EXPECT_NEAR(position.z, 20.0f, 1e-3f);  // the middle of an ease-in-out is the middle
    shot->Evaluate(0.01f, position, rotation, speed);
    // The easing parameter depends on the length: 1 - 2 / 40 = 0.95 for this track. Without
    // easing, t = 0.01 would give z = 0.4, so the bound below shows the slow start.
    EXPECT_NEAR(position.z, 40.0f * game::MathUtil::EaseInOut(0.01f, 1.0f - 2.0f / 40.0f), 1e-4f);
    EXPECT_LT(position.z, 0.4f);
}

// Yaw runs from 170 to -170 degrees, which is 20 degrees apart the short way. Interpolating the
// raw numbers would swing the camera back through 0, so the second key is stored as -170 + 360 =
// 190.
TEST_F(CameraShotTest, AnglesAreUnwrappedAndPitchCanBeFlattened) {
    Point("A", Vector3(0, 0, 0), 170.0f, -20.0f);
    Point("B", Vector3(0, 0, 10), -170.0f, 10.0f);
    // True flattens the pitch: the points' -20 and 10 degrees both become keys of 0.
    shot->Setup(true);
    const auto& yaw = shot->get_Curves()[4].get_keys();
    ASSERT_EQ(yaw.size(), 2u);
    EXPECT_NEAR(yaw[0].value, 170.0f, 1e-3f);
    EXPECT_NEAR(yaw[1].value, 190.0f, 1e-3f);
    for (const auto& key : shot->get_Curves()[3].get_keys()) EXPECT_FLOAT_EQ(key.value, 0.0f);
    Vector3 position;
    Quaternion rotation;
    float speed = 0.0f;
    shot->Evaluate(0.5f, position, rotation, speed);
    // Halfway between 170 and 190 is 180, with no pitch left.
    EXPECT_TRUE(testing_math::SameRotation(rotation, Quaternion::Euler(0.0f, 180.0f, 0.0f), 1e-3f));
}

TEST_F(CameraShotTest, LimitsAreClampedAndSpeedHasAFloor) {
    NavNode* a = Point("A", Vector3(0, 0, 0));
    NavNode* b = Point("B", Vector3(0, 0, 10));
    a->lookLimits.set_left(150.0f);
    b->lookLimits.set_left(179.0f);
    a->lookLimits.set_down(0.0f);
    // With a factor of 0 at both ends the speed would be 0 along the whole track, and a camera
    // moved by it would stand still. The floor of 0.2 prevents that.
    a->factor = 0.0f;
    b->factor = 0.0f;
    shot->Setup(false);
    Vector3 position;
    Quaternion rotation;
    NavNodeLookLimits limits;
    float speed = 0.0f;
    // At t = 1 the limits are those of B: the left one is the 179 set above, and the right one is
    // the 70 that an untouched point starts with.
    shot->Evaluate(1.0f, position, rotation, limits, speed);
    EXPECT_FLOAT_EQ(limits.get_left(), 179.0f);
    EXPECT_FLOAT_EQ(limits.get_right(), 70.0f);
    EXPECT_FLOAT_EQ(speed, 0.2f);
    // Past the curve's keys: clamped to the last key, within [0, 179].
    shot->Evaluate(0.0f, position, rotation, limits, speed);
    EXPECT_FLOAT_EQ(limits.get_down(), 0.0f);
    // The setters clamp too, without any shot involved: 250 comes down to 179 and -4 goes up to 0.
    NavNodeLookLimits set;
    set.set_left(250.0f);
    set.set_up(-4.0f);
    EXPECT_FLOAT_EQ(set.get_left(), 179.0f);
    EXPECT_FLOAT_EQ(set.get_up(), 0.0f);
}

TEST_F(CameraShotTest, CoincidentPointsCountAsAMillimetreApartWithAnError) {
    LogCapture log;
    // The override is shared by everything that reports level errors, so it is cleared right after
    // Setup, before any check.
    game::ActorPathPlanner::set_PopupSwitchOverride(true);  // the level error is logged, not shown
    Point("A", Vector3(0, 0, 0));
    Point("B", Vector3(0, 0, 0));
    shot->Setup(false);
    game::ActorPathPlanner::set_PopupSwitchOverride(std::nullopt);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "'B'"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Level data: ")) << "reported as a level error\n" << log.Dump();
    // A real distance of 0 would leave both keys at the same t and a division by a zero length.
    // With 0.001 instead, B's stop is 0.001 / 0.001 = 1.
    EXPECT_FLOAT_EQ(shot->get_Length(), 0.001f);
    EXPECT_FLOAT_EQ(shot->GetStopPosition(1), 1.0f);
}

TEST_F(CameraShotTest, GizmosJoinTheSetPointsInMagentaOpaqueWhenSelected) {
    Point("A", Vector3(0, 0, 0));
    NavNode* lost = Point("B", Vector3(5, 0, 0));
    Point("C", Vector3(10, 0, 0));
    Point("D", Vector3(10, 0, 10));
    // The destroyed point must still count as a gap in the list. If it were dropped from the list,
    // A and C would be joined and two lines would be drawn.
    engine::Object::DestroyImmediate(lost->get_gameObject());
    engine::Gizmos::Reset();
    engine::Gizmos::SetRecording(true);
    shot->OnDrawGizmos();
    std::vector<engine::Gizmos::DrawCall> calls = engine::Gizmos::GetRecorded();
    ASSERT_EQ(calls.size(), 1u) << "only C to D: both neighbours of the lost point are skipped";
    EXPECT_EQ(calls[0].shape, engine::Gizmos::Shape::Line);
    EXPECT_TRUE(Near(calls[0].a, Vector3(10, 0, 0)));
    EXPECT_TRUE(Near(calls[0].b, Vector3(10, 0, 10)));
    EXPECT_FLOAT_EQ(calls[0].color.r, 1.0f);
    EXPECT_FLOAT_EQ(calls[0].color.g, 0.0f);
    EXPECT_FLOAT_EQ(calls[0].color.b, 1.0f);
    EXPECT_FLOAT_EQ(calls[0].color.a, 0.5f);
    // The recording is emptied and switched on again, so that the single call counted below
    // belongs to the selected drawing alone.
    engine::Gizmos::Reset();
    engine::Gizmos::SetRecording(true);
    shot->OnDrawGizmosSelected();
    calls = engine::Gizmos::GetRecorded();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FLOAT_EQ(calls[0].color.a, 1.0f);
    // The recorder is static, so its calls are cleared for the tests that follow.
    engine::Gizmos::Reset();
}

TEST_F(CameraShotTest, ASinglePointAndGroundSnapping) {
    // The unit box is scaled to 100 x 1 x 100 around the origin, so its top lies at y = 0.5 and it
    // reaches to x = 50.
    Place<engine::BoxCollider>("Ground", Vector3(0.0f, 0.0f, 0.0f), Quaternion::identity, Vector3(100.0f, 1.0f, 100.0f));
    NavNode* point = Point("Only", Vector3(2.0f, 5.0f, 3.0f));
    point->checkObstacles = true;
    shot->set_GroundOffset(1.5f);
    shot->Setup(false);
    // One point gives a track without length. Its stop is 0 and each curve needs just one key,
    // with no division by the length.
    EXPECT_FLOAT_EQ(shot->get_Length(), 0.0f);
    EXPECT_FLOAT_EQ(shot->GetStopPosition(0), 0.0f);
    EXPECT_EQ(shot->get_Curves()[0].get_length(), 1);
    // The point at y = 5 drops to the ground's top at 0.5 and is lifted by the offset: 0.5 + 1.5 =
    // 2.
    EXPECT_TRUE(Near(shot->get_Keys()[0].position, Vector3(2.0f, 2.0f, 3.0f), 1e-4f));
    // Nothing below: the point's own position lifted by the offset.
    point->get_transform()->set_position(Vector3(500.0f, 5.0f, 0.0f));
    // The keys hold the snapped positions from the last build, so the moved point shows up only
    // after another Setup. At x = 500 there is no ground, which leaves 5 + 1.5 = 6.5.
    shot->Setup(false);
    EXPECT_TRUE(Near(shot->get_Keys()[0].position, Vector3(500.0f, 6.5f, 0.0f), 1e-4f));
    shot->Invalidate();
    EXPECT_FALSE(shot->get_IsBuilt());
}

// None of these calls needs Setup: the list operations work on the points themselves, not on the
// curves.
TEST_F(CameraShotTest, PointListOperations) {
    NavNode* a = Point("A", Vector3(0, 0, 0));
    NavNode* b = Point("B", Vector3(10, 0, 0));
    Point("C", Vector3(10, 0, 0));
    // B and C are both 1 unit away, so on a tie the lower index wins.
    EXPECT_EQ(shot->NearestPointIndex(Vector3(9, 0, 0)), 1);  // B before its twin C
    EXPECT_EQ(shot->NearestPointIndex(Vector3(-3, 0, 0)), 0);
    EXPECT_TRUE(shot->ContainsPoint(b));
    shot->RemovePoint(b);
    EXPECT_FALSE(shot->ContainsPoint(b));
    // With B gone, index 0 is still A, and C is what remains.
    shot->RemovePointAt(0);
    EXPECT_FALSE(shot->ContainsPoint(a));
    EXPECT_EQ(shot->get_Points().size(), 1u);
    shot->ClearPoints();
    // An empty list has no nearest point, which is reported as -1. Callers must check for it
    // before they use the result as an index.
    EXPECT_EQ(shot->NearestPointIndex(Vector3::zero), -1);
}

}  // namespace

namespace {

// The rig reads the same shot through its camera-shot side.
TEST_F(CameraShotTest, AsTheRigsShotItHandsOutTheSamePoseLimitsAndViewPoints) {
    // The same object seen through its base type. Calls on it and on the shot share one set of
    // points and curves.
    game::RigCameraShot& rigShot = *shot;
    std::shared_ptr<const game::RigShotLimits> limits;
    Vector3 position(7, 7, 7);
    Quaternion rotation = Quaternion::identity;
    float multiplier = 5.0f;
    // Before Setup the outputs keep what the caller put in them, so the multiplier is still 5 and
    // the limits are still null. A caller has to start with usable values.
    rigShot.Evaluate(0.5f, position, rotation, limits, multiplier);  // not built: nothing written
    EXPECT_EQ(limits, nullptr);
    EXPECT_FLOAT_EQ(multiplier, 5.0f);

    NavNode* a = Point("A", Vector3(0, 0, 0), 0.0f, -20.0f);
    NavNode* b = Point("B", Vector3(0, 0, 10), 90.0f);
    a->lookLimits.set_left(100.0f);
    b->lookLimits.set_left(100.0f);
    a->lookLimits.set_up(12.0f);
    b->lookLimits.set_up(12.0f);
    b->factor = 3.0f;
    rigShot.Setup(false);
    EXPECT_EQ(rigShot.get_ViewPointCount(), 2);
    EXPECT_FLOAT_EQ(rigShot.get_TrackLength(), 10.0f);
    EXPECT_FLOAT_EQ(rigShot.GetStopPosition(1), 1.0f);
    EXPECT_TRUE(Near(rigShot.GetViewPointRotation(1).get_eulerAngles(), Vector3(0, 90, 0), 1e-3f));
    // Index 2 is one past the last view point and gives the identity rotation.
    EXPECT_TRUE(Near(rigShot.GetViewPointRotation(2).get_eulerAngles(), Vector3::zero, 1e-6f));
    rigShot.Evaluate(1.0f, position, rotation, limits, multiplier);
    ASSERT_NE(limits, nullptr);
    // The left and up limits were set on both points. The right limit of 70 and the down limit of
    // 30 are the values that untouched points start with, and the multiplier is the factor of B,
    // the point at t = 1.
    EXPECT_FLOAT_EQ(limits->maximumExtent, 179.0f);
    EXPECT_FLOAT_EQ(limits->yawLeft, 100.0f);
    EXPECT_FLOAT_EQ(limits->yawRight, 70.0f);
    EXPECT_FLOAT_EQ(limits->pitchUp, 12.0f);
    EXPECT_FLOAT_EQ(limits->pitchDown, 30.0f);
    EXPECT_FLOAT_EQ(multiplier, 3.0f);
    EXPECT_TRUE(Near(position, Vector3(0, 0, 10), 1e-4f));
}

}  // namespace
