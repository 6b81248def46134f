/*
 * Pins down how a curve is evaluated and edited. Between two keys Evaluate blends their values and
 * the tangents that face each other; outside the keys the two wrap modes decide. The editing tests
 * rest on one rule that AddKey, MoveKey and set_keys keep: keys are sorted by time, and no two
 * share a time. Curves are plain values here, so no engine fixture is needed.
 */
#include "engine/AnimationCurve.h"

#include <limits>

#include <gtest/gtest.h>

#include "engine/Exceptions.h"

using engine::AnimationCurve;
using engine::Keyframe;
using engine::WrapMode;

TEST(AnimationCurve, EvaluateIsCubicHermiteBetweenKeys) {
    // A Keyframe takes time, value, incoming and outgoing tangent. Tangents are scaled by the
    // segment's dt, which is why 2 and -1 appear as 4 and -2 in the sums below.
    const AnimationCurve curve{Keyframe(0.0f, 0.0f, 0.0f, 2.0f), Keyframe(2.0f, 4.0f, -1.0f, 0.0f),
                               Keyframe(3.0f, 1.0f, 0.0f, 0.0f)};
    struct Case {
        float time, value;
    };
    // First segment: dt = 2, v0 = 0, out0 = 2, v1 = 4, in1 = -1. Second: dt = 1, 4 -> 1, flat tangents.
    const Case cases[] = {
        {0.0f, 0.0f},
        {0.5f, 1.28125f},  // s = 1/4: h10 0.140625 * 4 + h01 0.15625 * 4 + h11 -0.046875 * -2
        {1.0f, 2.75f},     // s = 1/2: 0.125 * 4 + 0.5 * 4 + -0.125 * -2
        {2.0f, 4.0f},
        {2.25f, 3.53125f},  // h00 0.84375 * 4 + h01 0.15625 * 1
        {2.5f, 2.5f},
        {3.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-5f);
    }
}

TEST(AnimationCurve, InfiniteTangentHoldsTheValue) {
    const float inf = std::numeric_limits<float>::infinity();
    // An infinite tangent on either side of a segment makes it a step: the left value holds right
    // up to the next key's time. Put into the cubic formula, infinity would give no finite number.
    const AnimationCurve stepOut{Keyframe(0.0f, 1.0f, 0.0f, inf), Keyframe(1.0f, 5.0f, 0.0f, 0.0f)};
    EXPECT_FLOAT_EQ(stepOut.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(stepOut.Evaluate(0.999f), 1.0f);
    EXPECT_FLOAT_EQ(stepOut.Evaluate(1.0f), 5.0f);
    const AnimationCurve stepIn{Keyframe(0.0f, 1.0f, 0.0f, 0.0f), Keyframe(1.0f, 5.0f, -inf, 0.0f)};
    EXPECT_FLOAT_EQ(stepIn.Evaluate(0.5f), 1.0f);
}

TEST(AnimationCurve, FewKeysGiveConstants) {
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3.0f), 0.0f);
    // One key makes no segment, so its tangents play no part; following them would give 9.5 at
    // time 2.5.
    const AnimationCurve single{Keyframe(2.0f, 7.0f, 5.0f, 5.0f)};
    EXPECT_FLOAT_EQ(single.Evaluate(-10.0f), 7.0f);
    EXPECT_FLOAT_EQ(single.Evaluate(2.5f), 7.0f);
}

TEST(AnimationCurve, WrapModesOutsideTheKeys) {
    struct Case {
        WrapMode mode;
        float time, value;
    };
    // Linear from (1, 0) to (3, 4): value = 2 * (t - 1) inside.
    const Case cases[] = {
        {WrapMode::ClampForever, 10.0f, 4.0f}, {WrapMode::ClampForever, -3.0f, 0.0f},
        {WrapMode::Clamp, 3.5f, 4.0f},         {WrapMode::Once, -1.0f, 0.0f},
        {WrapMode::Default, 5.0f, 4.0f},       {WrapMode::Loop, 4.0f, 2.0f},
        {WrapMode::Loop, 6.5f, 3.0f},          {WrapMode::Loop, 0.5f, 3.0f},
        {WrapMode::Loop, -2.0f, 2.0f},         {WrapMode::PingPong, 4.0f, 2.0f},
        {WrapMode::PingPong, 3.5f, 3.0f},      {WrapMode::PingPong, 6.0f, 2.0f},
        {WrapMode::PingPong, 0.5f, 1.0f},      {WrapMode::PingPong, -2.0f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(c.mode) << " time " << c.time);
        // The range is 2 long. Loop takes 0.5 to 2.5, giving 3, while PingPong reflects it to 1.5,
        // giving 1. At 6.0 PingPong is 5 past the start, which is 1 into its second round trip of
        // 4, so time 2 and value 2.
        AnimationCurve curve = AnimationCurve::Linear(1.0f, 0.0f, 3.0f, 4.0f);
        curve.set_preWrapMode(c.mode);
        curve.set_postWrapMode(c.mode);
        EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-5f);
    }
    // The two sides are independent.
    AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // -0.25 wraps to 0.75, while 1.25 holds the end value, as the mode after the keys keeps its
    // default.
    curve.set_preWrapMode(WrapMode::Loop);
    EXPECT_NEAR(curve.Evaluate(-0.25f), 0.75f, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(1.25f), 1.0f, 1e-5f);
}

TEST(AnimationCurve, AddKeyKeepsKeysSortedAndRejectsDuplicateTimes) {
    AnimationCurve curve;
    // AddKey returns the index where the key lands after sorting, or -1 when its time is taken.
    EXPECT_EQ(curve.AddKey(Keyframe(2.0f, 20.0f)), 0);
    EXPECT_EQ(curve.AddKey(Keyframe(0.5f, 5.0f)), 0);
    EXPECT_EQ(curve.AddKey(Keyframe(1.0f, 10.0f)), 1);
    EXPECT_EQ(curve.AddKey(Keyframe(3.0f, 30.0f)), 3);
    EXPECT_EQ(curve.AddKey(1.0f, 99.0f), -1);
    ASSERT_EQ(curve.get_length(), 4);
    const float times[] = {0.5f, 1.0f, 2.0f, 3.0f};
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(curve[i].time, times[i]);
    EXPECT_FLOAT_EQ(curve[1].value, 10.0f);
}

TEST(AnimationCurve, AddKeyWithTimeAndValueGetsSmoothTangents) {
    AnimationCurve curve{Keyframe(0.0f, 0.0f), Keyframe(3.0f, 0.0f)};
    // This form sets both tangents to the plain mean of the slopes (2 - 0) / 1 and (0 - 2) / 2,
    // whatever the segment lengths.
    const int index = curve.AddKey(1.0f, 2.0f);
    ASSERT_EQ(index, 1);
    EXPECT_FLOAT_EQ(curve[1].inTangent, 0.5f);  // average of slopes 2 and -1
    EXPECT_FLOAT_EQ(curve[1].outTangent, 0.5f);
}

TEST(AnimationCurve, MoveKeyResortsAndReturnsTheNewIndex) {
    AnimationCurve curve{Keyframe(0.0f, 0.0f), Keyframe(1.0f, 1.0f), Keyframe(2.0f, 2.0f)};
    // Times 0, 1, 2 become 1, 1.5, 2, and the second move makes them -1, 1, 1.5. An index kept
    // from before a move may therefore point at another key.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(1.5f, 9.0f)), 1);
    EXPECT_FLOAT_EQ(curve[0].time, 1.0f);
    EXPECT_FLOAT_EQ(curve[1].time, 1.5f);
    EXPECT_FLOAT_EQ(curve[1].value, 9.0f);
    EXPECT_EQ(curve.MoveKey(2, Keyframe(-1.0f, 3.0f)), 0);
    EXPECT_FLOAT_EQ(curve[0].time, -1.0f);
    // onto another key's time: keeps its own time, takes the new value
    EXPECT_EQ(curve.MoveKey(0, Keyframe(1.0f, 7.0f)), 0);
    EXPECT_FLOAT_EQ(curve[0].time, -1.0f);
    EXPECT_FLOAT_EQ(curve[0].value, 7.0f);
    curve.RemoveKey(0);
    EXPECT_EQ(curve.get_length(), 2);
    EXPECT_FLOAT_EQ(curve[0].time, 1.0f);
    EXPECT_THROW(curve.MoveKey(5, Keyframe()), engine::ArgumentOutOfRangeException);
    EXPECT_THROW(curve.RemoveKey(-1), engine::ArgumentOutOfRangeException);
}

TEST(AnimationCurve, SetKeysSortsThem) {
    AnimationCurve curve;
    // Of the two keys at time 1, the first in the list survives, with value 1.
    curve.set_keys({Keyframe(2.0f, 2.0f), Keyframe(0.0f, 0.0f), Keyframe(1.0f, 1.0f), Keyframe(1.0f, 5.0f)});
    ASSERT_EQ(curve.get_length(), 3);
    EXPECT_FLOAT_EQ(curve.get_keys()[0].time, 0.0f);
    EXPECT_FLOAT_EQ(curve.get_keys()[1].value, 1.0f);
    EXPECT_FLOAT_EQ(curve.get_keys()[2].time, 2.0f);
}

TEST(AnimationCurve, SmoothTangentsWeighsTheNeighbouringSlopes) {
    struct Case {
        int index;
        float weight, tangent;
    };
    // keys (0, 0), (1, 2), (3, 0): slopes 2 then -1
    const Case cases[] = {{1, 0.0f, 0.5f}, {1, 1.0f, 2.0f}, {1, -1.0f, -1.0f}, {1, 0.5f, 1.25f},
                          {0, 0.0f, 2.0f}, {2, 0.0f, -1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "key " << c.index << " weight " << c.weight);
        // Weight w gives before * (1 + w) / 2 + after * (1 - w) / 2: for 0.5 that is 2 * 0.75 - 1
        // * 0.25 = 1.25. An end key takes its one slope. The tangents start at 9, so a call that
        // changed nothing would show.
        AnimationCurve curve{Keyframe(0.0f, 0.0f, 9.0f, 9.0f), Keyframe(1.0f, 2.0f, 9.0f, 9.0f),
                             Keyframe(3.0f, 0.0f, 9.0f, 9.0f)};
        curve.SmoothTangents(c.index, c.weight);
        EXPECT_FLOAT_EQ(curve[c.index].inTangent, c.tangent);
        EXPECT_FLOAT_EQ(curve[c.index].outTangent, c.tangent);
    }
}

TEST(AnimationCurve, PresetCurves) {
    const AnimationCurve linear = AnimationCurve::Linear(0.0f, 1.0f, 2.0f, 5.0f);
    ASSERT_EQ(linear.get_length(), 2);
    // Both tangents equal the slope (5 - 1) / 2, which turns the cubic into a straight line.
    EXPECT_FLOAT_EQ(linear[0].outTangent, 2.0f);
    EXPECT_FLOAT_EQ(linear[1].inTangent, 2.0f);
    EXPECT_NEAR(linear.Evaluate(0.5f), 2.0f, 1e-5f);
    EXPECT_NEAR(linear.Evaluate(1.5f), 4.0f, 1e-5f);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // Flat tangents leave 3 * s^2 - 2 * s^3, at a quarter 0.1875 - 0.03125.
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0.0f, 4.0f, 3.0f).Evaluate(2.2f), 3.0f);
    // Equal times would mean dividing by zero for the slope, so a single key is left.
    EXPECT_EQ(AnimationCurve::Linear(1.0f, 2.0f, 1.0f, 8.0f).get_length(), 1);
}
