/*
 * Pins down the numeric behaviour of the Mathf helpers, above all at the edges: halves, signed
 * zero, NaN, wrapping, empty ranges and empty lists. Most tests call pure functions over a table
 * of inputs and expected results. The SmoothDamp tests differ: they run a frame loop in which the
 * returned value and the velocity, passed by reference, feed the next call.
 */
#include "engine/Mathf.h"

#include <climits>
#include <cmath>

#include <gtest/gtest.h>

using engine::Mathf;

TEST(Mathf, ConstantsMatchTheEngine) {
    EXPECT_FLOAT_EQ(Mathf::PI, 3.14159274f);
    EXPECT_FLOAT_EQ(Mathf::Deg2Rad * 180.0f, Mathf::PI);
    EXPECT_FLOAT_EQ(Mathf::Rad2Deg * Mathf::PI, 180.0f);
    // Compared exactly, because EXPECT_FLOAT_EQ accepts a few representable steps of difference
    // and Epsilon is a single step above zero, so zero itself would pass.
    EXPECT_EQ(Mathf::Epsilon, 1.401298e-45f);
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    // isinf is true for both signs, so the sign needs its own comparison.
    EXPECT_TRUE(std::isinf(Mathf::Infinity) && Mathf::Infinity > 0.0f);
    EXPECT_TRUE(std::isinf(Mathf::NegativeInfinity) && Mathf::NegativeInfinity < 0.0f);
}

// The result is 1 or -1 and not 0. Negative zero compares equal to zero and so counts as positive,
// while even a tiny negative number gives -1.
TEST(Mathf, SignTreatsZeroAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(3.5f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-1e-30f), -1.0f);
}

TEST(Mathf, RoundSendsHalvesToEven) {
    struct Case {
        float input;
        float rounded;
    };
    const Case cases[] = {{0.5f, 0.0f},   {1.5f, 2.0f},   {2.5f, 2.0f},   {3.5f, 4.0f}, {-0.5f, -0.0f},
                          {-1.5f, -2.0f}, {-2.5f, -2.0f}, {2.4999f, 2.0f}, {2.501f, 3.0f}, {-7.6f, -8.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        // Zero and negative zero compare equal here, so the sign of the zero returned for -0.5 is
        // not tested.
        EXPECT_EQ(Mathf::Round(c.input), c.rounded);
        EXPECT_EQ(Mathf::RoundToInt(c.input), static_cast<int>(c.rounded));
    }
}

TEST(Mathf, IntConversionsFloorCeilAndSaturateToIntMin) {
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(1.0001f), 2);
    // 3e9 is above the largest int, 2147483647. Such values, and NaN below, must come out as
    // INT_MIN; a plain cast of them would be undefined behaviour in C++.
    EXPECT_EQ(Mathf::FloorToInt(3e9f), INT_MIN);
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), INT_MIN);
}

// The result lies above -180 and up to 180 inclusive. From 350 to 10 the raw difference is -340,
// and adding 360 gives 20. An exact half turn is reported as +180 whichever way it is asked for,
// and whole turns in the input cancel out.
TEST(Mathf, DeltaAngleIsTheShortestSignedTurn) {
    struct Case {
        float current, target, delta;
    };
    const Case cases[] = {
        {0.0f, 90.0f, 90.0f},     {0.0f, 270.0f, -90.0f},   {350.0f, 10.0f, 20.0f}, {10.0f, 350.0f, -20.0f},
        {0.0f, 180.0f, 180.0f},   {180.0f, 0.0f, 180.0f},   {0.0f, -180.0f, 180.0f}, {-720.0f, 45.0f, 45.0f},
        {1080.0f, -1.0f, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.current << " -> " << c.target);
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f);
    }
}

TEST(Mathf, RepeatAndPingPongWrapNegativeTimesToo) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    const Case cases[] = {
        {0.0f, 3.0f, 0.0f, 0.0f},  {2.0f, 3.0f, 2.0f, 2.0f},  {4.0f, 3.0f, 1.0f, 2.0f},
        {7.0f, 3.0f, 1.0f, 1.0f},  {-1.0f, 3.0f, 2.0f, 1.0f}, {-4.0f, 3.0f, 2.0f, 2.0f},
        {-6.5f, 3.0f, 2.5f, 0.5f}, {3.0f, 3.0f, 0.0f, 3.0f},  {12.25f, 0.5f, 0.25f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "t " << c.t << " length " << c.length);
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f);
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f);
    }
}

TEST(Mathf, InterpolationHelpers) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 3.0f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.5f), 0.75f);
    // The range may run downwards: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(4.0f, 2.0f, 3.5f), 0.25f);
    // Equal ends would divide by zero, so the result is defined as 0 whatever the value.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 7.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // The eased fraction is 3 * 0.25² - 2 * 0.25³ = 0.15625, which is then scaled by 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::Gamma(0.25f, 1.0f, 0.5f), 0.5f);
    // The curve works on the magnitude and puts the sign back afterwards, since a root of a
    // negative number would give NaN.
    EXPECT_FLOAT_EQ(Mathf::Gamma(-0.25f, 1.0f, 0.5f), -0.5f);
}

TEST(Mathf, MoveTowardsNeverPassesTheTarget) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    // One unit remains and the step allows three, so the result lands on the target.
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
}

// Each case runs 600 frames of 1/60 s, ten seconds in all. That leaves time for the capped case,
// which needs at least 100 / 20 = 5 seconds. No frame may end farther from the target than it
// began, or on the far side of the start.
TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    struct Case {
        float from, to, smoothTime, maxSpeed;
    };
    const Case cases[] = {{0.0f, 10.0f, 0.3f, Mathf::Infinity},
                          {5.0f, -5.0f, 0.1f, Mathf::Infinity},
                          {0.0f, 100.0f, 0.5f, 20.0f},
                          {0.0f, 1.0f, 0.0f, Mathf::Infinity}};  // smoothTime 0 is taken as tiny
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to << " in " << c.smoothTime);
        float value = c.from;
        // Velocity is state that SmoothDamp updates, so it starts at zero for each case and must
        // persist between frames.
        float velocity = 0.0f;
        const float dt = 1.0f / 60.0f;
        for (int frame = 0; frame < 600; ++frame) {
            const float next = Mathf::SmoothDamp(value, c.to, velocity, c.smoothTime, c.maxSpeed, dt);
            ASSERT_LE(std::fabs(next - c.to), std::fabs(value - c.to)) << "frame " << frame;
            ASSERT_GE((next - c.from) * (c.to - c.from), 0.0f);
            ASSERT_LE(std::fabs(next - c.to), std::fabs(c.to - c.from));
            if (c.maxSpeed < Mathf::Infinity) {
                // With a cap of 20 a frame may move about 0.333; the extra one percent absorbs
                // float rounding.
                ASSERT_LE(std::fabs(next - value), c.maxSpeed * dt * 1.01f);
            }
            value = next;
        }
        EXPECT_NEAR(value, c.to, 1e-3f);
    }
}

TEST(Mathf, SmoothDampTakesAboutSmoothTime) {
    // The spring covers most of the way in smoothTime and nearly all of it in three times that.
    float value = 0.0f, velocity = 0.0f;
    // 30 frames of 1/60 s make 0.5 s, exactly one smoothTime. The 60 frames further down bring the
    // total to 1.5 s, and they carry on with the same velocity.
    for (int frame = 0; frame < 30; ++frame) value = Mathf::SmoothDamp(value, 1.0f, velocity, 0.5f, Mathf::Infinity, 1.0f / 60.0f);
    EXPECT_GT(value, 0.5f);
    EXPECT_LT(value, 0.9f);
    for (int frame = 0; frame < 60; ++frame) value = Mathf::SmoothDamp(value, 1.0f, velocity, 0.5f, Mathf::Infinity, 1.0f / 60.0f);
    EXPECT_GT(value, 0.97f);
}

TEST(Mathf, SmoothDampAngleTakesTheShortWay) {
    float angle = 350.0f, velocity = 0.0f;
    for (int frame = 0; frame < 300; ++frame) {
        angle = Mathf::SmoothDampAngle(angle, 20.0f, velocity, 0.2f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_GE(angle, 349.0f);  // goes up through 360 rather than down through 180
    }
    // The angle is not wrapped back: 350 plus the short turn of 30 ends at 380, the same direction
    // as 20.
    EXPECT_NEAR(angle, 380.0f, 1e-2f);
}

TEST(Mathf, ApproximatelyScalesWithMagnitude) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 5.0f * Mathf::Epsilon));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(Mathf, ClampMinMaxAbs) {
    EXPECT_FLOAT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::Max({1.0f, 7.0f, -3.0f}), 7.0f);
    EXPECT_EQ(Mathf::Min({4, 2, 9}), 2);
    // The element type must be spelled out, as empty braces carry none. An empty list gives 0.
    EXPECT_EQ(Mathf::Max(std::initializer_list<int>{}), 0);
    EXPECT_EQ(Mathf::Abs(-4), 4);
    EXPECT_FLOAT_EQ(Mathf::Abs(-2.5f), 2.5f);
    EXPECT_FLOAT_EQ(Mathf::Log(8.0f, 2.0f), 3.0f);
}

// A power of two is its own next power, while other positive values go up, as 100 does to 128.
// Zero is not a power and stays 0.
TEST(Mathf, PowersOfTwo) {
    struct Case {
        int value;
        bool isPower;
        int next;
    };
    const Case cases[] = {{1, true, 1},  {2, true, 2},    {3, false, 4},     {5, false, 8},      {6, false, 8},
                          {7, false, 8}, {12, false, 16}, {100, false, 128}, {1024, true, 1024}, {0, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.value), c.isPower);
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next);
    }
}
