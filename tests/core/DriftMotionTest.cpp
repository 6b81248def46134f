/*
 * Checks how a launched object drifts and what brings it to rest. Launched fills in the settings,
 * calls Launch and keeps the object, then the test steps the engine and reads the position, which
 * starts at the origin. A zero glide, drag, move time or lifetime switches that effect off. Motion
 * and lifetime are separate: an object can stand still long before it is destroyed.
 */
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "common/MathAssertions.h"
#include "core/DriftMotion.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace {

using engine::Vector3;

class DriftMotionTest : public EngineFixture {
protected:
    game::DriftMotion* Launched(const Vector3& velocity, float glide, float drag, float move, float lifetime = 0.0f) {
        object = engine::GameObject::Create("Effect");
        auto* drift = object->AddComponent<game::DriftMotion>();
        drift->launchVelocity = velocity;
        drift->glideTime = glide;
        drift->drag = drag;
        drift->moveTime = move;
        drift->lifetime = lifetime;
        drift->Launch();
        return drift;
    }
    // Reads through a raw pointer, so it may be called only while the object exists.
    [[nodiscard]] Vector3 Position() const { return object->get_transform()->get_position(); }

    engine::GameObject* object = nullptr;
};

TEST_F(DriftMotionTest, WithoutDragOrLimitsItMovesAtConstantVelocity) {
    (void)Launched(Vector3(3, 0, -1), 0.0f, 0.0f, 0.0f);
    StepSeconds(2.0f);
    // Compared with the engine's clock and not with 2 seconds, as whole frames need not add up to
    // exactly that.
    const float t = engine::Time::get_time();
    EXPECT_NEAR(Position().x, 3.0f * t, 1e-3f);
    EXPECT_NEAR(Position().z, -t, 1e-3f);
}

TEST_F(DriftMotionTest, AGlideCoversTheAreaUnderItsFallingSpeedThenStays) {
    (void)Launched(Vector3(2, 0, 0), 1.0f, 0.0f, 0.0f);
    const float dt = GetEngine().get_frameStep();
    // Repeats the motion frame by frame: the speed falls first, then moves the object for dt. The
    // exact area is 2 x 1 / 2 = 1, and the sum stays a little below it, hence the bounds of 0.9
    // and 1.
    float expected = 0.0f;
    for (float elapsed = dt; elapsed < 1.0f; elapsed += dt) expected += 2.0f * (1.0f - elapsed) * dt;
    StepSeconds(1.5f);
    EXPECT_NEAR(Position().x, expected, 1e-3f);
    EXPECT_LT(Position().x, 1.0f);
    EXPECT_GT(Position().x, 0.9f);
    const Vector3 resting = Position();
    Step(30);
    EXPECT_EQ(Position(), resting);
}

TEST_F(DriftMotionTest, DragSlowsItAndTheMoveTimeStopsIt) {
    game::DriftMotion* drift = Launched(Vector3(0, 0, 10), 0.0f, 0.2f, 2.0f);
    const float dt = GetEngine().get_frameStep();
    Step();
    // The factor for a frame is 1 - 30 x drag x dt, and 30 x 0.2 gives the 6.
    EXPECT_NEAR(drift->get_CurrentVelocity().z, 10.0f * (1.0f - 6.0f * dt), 1e-4f);
    StepSeconds(2.0f);
    const Vector3 stopped = Position();
    Step(20);
    EXPECT_EQ(Position(), stopped);
    EXPECT_TRUE(drift->running) << "the move time ends motion without clearing running";
}

TEST_F(DriftMotionTest, ALongFrameStopsDragInsteadOfReversingTheMotion) {
    game::DriftMotion* drift = Launched(Vector3(4, 0, 0), 0.0f, 0.5f, 0.0f);
    GetEngine().set_frameStep(0.25f);  // 1 - 30 x 0.5 x 0.25 would be -2.75
    Step();
    EXPECT_EQ(drift->get_CurrentVelocity(), Vector3::zero);
    EXPECT_GE(Position().x, 0.0f);
    Step(4);
    // Drag acts before the move, so the object never leaves the origin.
    EXPECT_EQ(Position(), Vector3::zero);
}

TEST_F(DriftMotionTest, TheDistanceLimitStopsItOnTheFrameAfterCrossing) {
    game::DriftMotion* drift = Launched(Vector3(1, 0, 0), 0.0f, 0.0f, 0.0f);
    const float dt = GetEngine().get_frameStep();
    // Half a frame's travel away from any frame boundary, so float rounding cannot change which
    // frame crosses the limit.
    drift->SetMaxDistance(2.5f * dt);
    Step(3);  // the third frame crosses the limit and still moves
    EXPECT_NEAR(Position().x, 3.0f * dt, 1e-6f);
    EXPECT_FALSE(drift->running);
    Step(3);
    EXPECT_NEAR(Position().x, 3.0f * dt, 1e-6f);

    drift->SetMaxDistance(-4.0f);
    // The distance is raised to zero before squaring; otherwise -4 would turn into a limit of 16.
    EXPECT_EQ(drift->get_MaxDistanceSquared(), 0.0f);
    drift->Launch();
    Step();
    EXPECT_FALSE(drift->running) << "a negative distance stops it on the first move";
}

TEST_F(DriftMotionTest, TheLifetimeDestroysItAfterMotionEnded) {
    (void)Launched(Vector3(1, 0, 0), 0.0f, 0.0f, 0.5f, 3.0f);
    const engine::Ref<engine::GameObject> handle = object;
    // Motion ended at 0.5 s, but the lifetime runs to 3 s: the object is there at 2.9 s and gone
    // at 3.1 s.
    StepSeconds(2.9f);
    EXPECT_NE(handle.get(), nullptr);
    StepSeconds(0.2f);
    EXPECT_EQ(handle.get(), nullptr);
}

}  // namespace
