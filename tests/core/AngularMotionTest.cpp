/*
 * Checks how a turning angle is stepped towards a target: first the braking decision alone, then
 * single steps, then a whole turn made of repeated steps. Speed, angle and remaining distance are
 * passed by reference, so the caller holds the motion's state and feeds each result into the next
 * call.
 */
#include "core/AngularMotion.h"

#include <cmath>

#include <gtest/gtest.h>

using game::AngularMotion;

TEST(AngularMotion, ShouldBrakeWhenTheStoppingDistanceReachesTheTarget) {
    struct Case {
        const char* name;
        float speed, deceleration, distance;
        bool expected;
    };
    // The stopping distance is speed squared over twice the deceleration: 10 * 10 / (2 * 10) = 5,
    // so a distance of 5 brakes and 6 does not. Speed and distance are signed, and a target on the
    // far side of the motion does not ask for braking.
    const Case cases[] = {
        {"forward, stopping distance equals the distance", 10.0f, 10.0f, 5.0f, true},
        {"forward, still short of braking", 10.0f, 10.0f, 6.0f, false},
        {"forward, target behind", 10.0f, 10.0f, -1.0f, false},
        {"forward, on the target", 10.0f, 10.0f, 0.0f, true},
        {"backward, stopping distance equals the distance", -10.0f, 10.0f, -5.0f, true},
        {"backward, still short of braking", -10.0f, 10.0f, -6.0f, false},
        {"backward, target ahead", -10.0f, 10.0f, 1.0f, false},
        {"at rest on the target", 0.0f, 10.0f, 0.0f, true},
        {"at rest off the target", 0.0f, 10.0f, 1.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AngularMotion::ShouldBrake(c.speed, c.deceleration, c.distance), c.expected);
    }
}

TEST(AngularMotion, ApproachStepsSpeedAndAngle) {
    struct Case {
        const char* name;
        float speed, angle, acceleration, target, top, dt;
        float expectedSpeed, expectedAngle, expectedRemaining;
        bool expectedAccelerated;
    };
    // From rest the speed gains 180 * 0.1 = 18, and the angle then moves by the new speed, 18 *
    // 0.1 = 1.8. The braking row loses 17.82, not 18, so braking is one percent weaker than
    // acceleration. The remaining value is the distance before the step, so arriving from 0 at 2
    // still reports 2.
    const Case cases[] = {
        {"already on target", 30.0f, 45.0f, 180.0f, 45.0f, 90.0f, 0.1f, 0.0f, 45.0f, 0.0f, false},
        {"on target a whole turn away", 30.0f, 370.0f, 180.0f, 10.0f, 90.0f, 0.1f, 0.0f, 370.0f, 0.0f, false},
        {"from rest, 90 ahead", 0.0f, 0.0f, 180.0f, 90.0f, 90.0f, 0.1f, 18.0f, 1.8f, 90.0f, true},
        {"from rest, 90 behind", 0.0f, 0.0f, 180.0f, -90.0f, 90.0f, 0.1f, -18.0f, -1.8f, -90.0f, true},
        {"braking near the target", 60.0f, 0.0f, 180.0f, 5.0f, 90.0f, 0.1f, 42.18f, 4.218f, 5.0f, false},
        {"clamped to the top speed", 80.0f, 0.0f, 180.0f, 90.0f, 90.0f, 0.1f, 90.0f, 9.0f, 90.0f, true},
        {"negative top speed leaves it unclamped", 80.0f, 0.0f, 180.0f, 90.0f, -1.0f, 0.1f, 98.0f, 9.8f, 90.0f, true},
        {"a step past the target arrives", 50.0f, 0.0f, 180.0f, 2.0f, -1.0f, 0.1f, 0.0f, 2.0f, 2.0f, false},
        {"the shorter way across 180", 0.0f, 170.0f, 180.0f, -170.0f, 90.0f, 0.1f, 18.0f, 171.8f, 20.0f, true},
        {"moving away turns back", -30.0f, 0.0f, 180.0f, 45.0f, 90.0f, 0.1f, -12.0f, -1.2f, 45.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        float speed = c.speed;
        float angle = c.angle;
        // Starts from values the call must overwrite, so an output left untouched fails the checks
        // below.
        float remaining = 1234.0f;
        bool accelerated = !c.expectedAccelerated;
        AngularMotion::Approach(speed, angle, remaining, accelerated, c.acceleration, c.target, c.top, c.dt);
        EXPECT_NEAR(speed, c.expectedSpeed, 1e-4f);
        EXPECT_NEAR(angle, c.expectedAngle, 1e-4f);
        EXPECT_NEAR(remaining, c.expectedRemaining, 1e-4f);
        EXPECT_EQ(accelerated, c.expectedAccelerated);

        // The overload without the flag must take the very same step, so the results are compared
        // exactly, not within a tolerance.
        float speed2 = c.speed;
        float angle2 = c.angle;
        float remaining2 = 0.0f;
        AngularMotion::Approach(speed2, angle2, remaining2, c.acceleration, c.target, c.top, c.dt);
        EXPECT_EQ(speed2, speed);
        EXPECT_EQ(angle2, angle);
        EXPECT_EQ(remaining2, remaining);
    }
}

TEST(AngularMotion, ATurnFromRestSettlesExactlyOnTheTargetWithinTheTopSpeed) {
    const float target = 135.0f, acceleration = 180.0f, top = 90.0f, dt = 1.0f / 60.0f;
    float speed = 0.0f, angle = 0.0f, remaining = 0.0f;
    int frames = 0;
    bool braked = false;
    // The exact comparison can end the loop because arrival sets the angle to the target itself;
    // the 600 frame limit stops a turn that never settles.
    while (angle != target && frames < 600) {
        bool accelerated = false;
        AngularMotion::Approach(speed, angle, remaining, accelerated, acceleration, target, top, dt);
        // A step held at the top speed still counts as accelerated, so one that did not accelerate
        // and has not arrived was a braking step.
        braked = braked || (!accelerated && angle != target);
        ASSERT_LE(angle, target) << "frame " << frames;
        ASSERT_LE(std::fabs(speed), top) << "frame " << frames;
        ++frames;
    }
    EXPECT_EQ(angle, target);
    EXPECT_EQ(speed, 0.0f);
    EXPECT_TRUE(braked);
    // 135 degrees at up to 90 deg/s with 0.5 s to reach full speed and 0.5 s to stop: about 2 s.
    EXPECT_NEAR(frames * dt, 2.0f, 0.25f);

    bool accelerated = true;
    AngularMotion::Approach(speed, angle, remaining, accelerated, acceleration, target, top, dt);
    EXPECT_EQ(angle, target);
    EXPECT_EQ(speed, 0.0f);
    EXPECT_FALSE(accelerated);
}
