/*
 * Checks the scroll motion by feeding it drags and frame updates by hand and reading back its
 * velocity, its flags and the position it changes. Update works on the caller's position in place
 * and reports through changed. The drag, fling and limit tests leave the clock alone, since their
 * results go by steps and calls; the tween and auto-scroll tests call Step before each Update,
 * because theirs depend on elapsed time.
 */
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "engine/Time.h"
#include "vromi/VromiScrollMotion.h"

namespace {

using engine::Vector2;
using game::VromiScrollAxes;
using game::VromiScrollMotion;

// Limits of 1000 on each side keep the bounds out of play for the tests that use this helper.
// Friction is 0.9 per update and the idle delay before automatic scrolling is 3 seconds.
VromiScrollMotion Motion(VromiScrollAxes axes = VromiScrollAxes::Both, float elastic = 0.0f, bool autoScroll = false) {
    return VromiScrollMotion(axes, autoScroll, -1000.0f, -1000.0f, 1000.0f, 1000.0f, 0.0f, elastic, 0.9f, 10.0f, 0.0f,
                             3.0f);
}

class VromiScrollMotionTest : public EngineFixture {};

TEST_F(VromiScrollMotionTest, ADragStartsOnceItsLengthReachesTheThreshold) {
    VromiScrollMotion motion = Motion();
    motion.BeginDrag(0.0f, 0.0f);
    // Starts out true, so the first check proves that Drag writes false itself.
    bool started = true;
    motion.Drag(0.0f, 0.4f, started);
    EXPECT_FALSE(started);
    // This step adds just 0.1, but the drag is now 0.5 long in total, which is enough to start it.
    motion.Drag(0.0f, 0.5f, started);
    EXPECT_TRUE(started);
    EXPECT_TRUE(motion.get_DragStarted());
    motion.Drag(0.0f, 0.9f, started);
    EXPECT_FALSE(started);  // reported once
    EXPECT_EQ(motion.get_Velocity(), Vector2(0.0f, 0.4f));  // the fastest step so far

    // On a vertical motion a sideways step of 5 adds neither length nor velocity, yet the last
    // drag position still follows it.
    VromiScrollMotion vertical = Motion(VromiScrollAxes::Vertical);
    vertical.BeginDrag(0.0f, 0.0f);
    vertical.Drag(5.0f, 0.0f, started);
    EXPECT_FALSE(started);
    EXPECT_EQ(vertical.get_Velocity(), Vector2(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(vertical.dragDistance, 0.0f);
    EXPECT_EQ(vertical.lastDragPosition, Vector2(5.0f, 0.0f));
}

TEST_F(VromiScrollMotionTest, AReleasedFlingDecaysByFrictionAndStopsBelowOne) {
    VromiScrollMotion motion = Motion();
    motion.velocity = Vector2(0.0f, 10.0f);
    Vector2 position(0.0f, 0.0f);
    bool changed = false;
    const float expected[] = {9.0f, 8.1f, 7.29f};
    for (float speed : expected) {
        motion.Update(false, position, changed);
        EXPECT_TRUE(changed);
        EXPECT_NEAR(motion.get_Velocity().y, speed, 1e-4f);
    }
    // Each update moves by the speed held before friction is applied: 10, then 9, then 8.1,
    // together 27.1.
    EXPECT_NEAR(position.y, 10.0f + 9.0f + 8.1f, 1e-4f);
    // Friction alone would leave about 0.11 after 40 more updates, so the exact zero needs the
    // cut-off below 1, which is passed at the 22nd update in all (10 * 0.9^22 is about 0.98).
    for (int frame = 0; frame < 40 && motion.IsMoving(); ++frame) motion.Update(false, position, changed);
    EXPECT_EQ(motion.get_Velocity(), Vector2(0.0f, 0.0f));
    EXPECT_FALSE(motion.get_DragStarted());
}

TEST_F(VromiScrollMotionTest, PastTheLimitTheContentOvershootsElasticallyAndHardLimitsClamp) {
    EXPECT_FLOAT_EQ(VromiScrollMotion::Overshoot(300.0f, 0.0f, 100.0f, 2.0f), 95.0f);
    VromiScrollMotion motion(VromiScrollAxes::Vertical, false, 0.0f, 0.0f, 0.0f, 200.0f, 0.0f, 100.0f, 0.9f, 0.0f,
                             0.0f, 3.0f);
    motion.set_DragStarted(true);
    motion.rawPosition = Vector2(0.0f, 500.0f);  // 300 above the maximum: the overshoot is capped
    Vector2 position(0.0f, 500.0f);
    bool changed = false;
    motion.Update(true, position, changed);
    EXPECT_TRUE(changed);
    EXPECT_TRUE(motion.get_OutOfBounds());
    // The limit 200 plus the overshoot of 95 computed above; 300 below the minimum of 0 mirrors
    // this to -95.
    EXPECT_FLOAT_EQ(position.y, 295.0f);
    motion.rawPosition = Vector2(0.0f, -300.0f);
    motion.Update(true, position, changed);
    EXPECT_FLOAT_EQ(position.y, -95.0f);

    // With an elastic size of 0 there is no overshoot: 250 is put back to 200 in one update.
    VromiScrollMotion hard(VromiScrollAxes::Vertical, false, 0.0f, 0.0f, 0.0f, 200.0f, 0.0f, 0.0f, 0.9f, 0.0f, 0.0f,
                           3.0f);
    position = Vector2(0.0f, 250.0f);
    hard.Update(false, position, changed);
    EXPECT_FLOAT_EQ(position.y, 200.0f);
}

TEST_F(VromiScrollMotionTest, ATweenEasesFromItsStartToExactlyItsTarget) {
    VromiScrollMotion motion = Motion();
    motion.ScrollTo(0.0f, 0.0f, 0.0f, 120.0f, 0.5f);
    Vector2 position(0.0f, 0.0f);
    bool changed = false;
    Step();
    motion.Update(false, position, changed);
    EXPECT_TRUE(changed);
    EXPECT_GT(position.y, 0.0f);
    EXPECT_LT(position.y, 5.0f);  // eased: a slow start
    int frames = 1;
    while (motion.get_Tweening() && frames < 1000) {
        Step();
        motion.Update(false, position, changed);
        ++frames;
    }
    EXPECT_EQ(position, Vector2(0.0f, 120.0f));
    // Two frames of tolerance, because a tween ends on a whole frame and not at exactly 0.5
    // seconds.
    EXPECT_NEAR(static_cast<float>(frames) * engine::Time::get_deltaTime(), 0.5f, 2.0f * engine::Time::get_deltaTime());
}

TEST_F(VromiScrollMotionTest, AutoScrollWaitsForItsIdleDelay) {
    VromiScrollMotion motion = Motion(VromiScrollAxes::Both, 0.0f, true);
    Vector2 position(0.0f, 0.0f);
    bool changed = false;
    float idle = 0.0f;
    // Ends a little before the 3 second delay; the 30 frames after it then have to carry the idle
    // time past it.
    while (idle < 2.9f) {
        Step();
        motion.Update(false, position, changed);
        EXPECT_FALSE(changed);
        idle += engine::Time::get_deltaTime();
    }
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        motion.Update(false, position, changed);
    }
    EXPECT_GT(position.y, 0.0f);  // 10 units per second once idle long enough
    EXPECT_TRUE(changed);
}

}  // namespace
