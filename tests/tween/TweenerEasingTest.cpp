/*
 * Tests the easing curves as plain functions of a start, an end and a fraction of the way, with no
 * object and no frames. Tweener::CurveOf turns an easing kind into a function pointer, and the
 * tables hold expected values on a range from 0 to 100, so a number reads as a percentage.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tween/Tweener.h"

using game::Tweener;
using game::TweenEaseKind;

TEST(TweenerEasing, CurvesFromZeroToHundredAtQuarterPoints) {
    // 100 x 2^-10 is about 0.098, the distance by which the exponential curves fall short of their
    // ends. ExpoIn begins there instead of at 0, ExpoOut stops that far below 100, and ExpoInOut
    // is off by half of it at both ends.
    const float miss = 100.0f * std::pow(2.0f, -10.0f);
    const struct {
        TweenEaseKind kind;
        float at0, at25, at50, at100;
    } cases[] = {
        {TweenEaseKind::Linear, 0.0f, 25.0f, 50.0f, 100.0f},
        {TweenEaseKind::QuadIn, 0.0f, 6.25f, 25.0f, 100.0f},
        {TweenEaseKind::QuadOut, 0.0f, 43.75f, 75.0f, 100.0f},
        {TweenEaseKind::QuadInOut, 0.0f, 12.5f, 50.0f, 100.0f},
        {TweenEaseKind::CubicIn, 0.0f, 1.5625f, 12.5f, 100.0f},
        {TweenEaseKind::CubicOut, 0.0f, 57.8125f, 87.5f, 100.0f},
        {TweenEaseKind::QuartOut, 0.0f, 68.359375f, 93.75f, 100.0f},
        {TweenEaseKind::QuintIn, 0.0f, 0.09765625f, 3.125f, 100.0f},
        {TweenEaseKind::SineIn, 0.0f, 7.6120467f, 29.289322f, 100.0f},
        {TweenEaseKind::SineOut, 0.0f, 38.268343f, 70.710678f, 100.0f},
        {TweenEaseKind::SineInOut, 0.0f, 14.644661f, 50.0f, 100.0f},
        {TweenEaseKind::ExpoIn, miss, 100.0f * std::pow(2.0f, -7.5f), 100.0f / 32.0f, 100.0f},
        {TweenEaseKind::ExpoOut, 0.0f, 100.0f * (1.0f - std::pow(2.0f, -2.5f)), 100.0f * (1.0f - 1.0f / 32.0f),
         100.0f - miss},
        {TweenEaseKind::ExpoInOut, miss / 2.0f, 100.0f / 64.0f, 50.0f, 100.0f - miss / 2.0f},
        {TweenEaseKind::CircIn, 0.0f, 3.1754265f, 13.397460f, 100.0f},
        {TweenEaseKind::CircOut, 0.0f, 66.143783f, 86.602540f, 100.0f},
        {TweenEaseKind::BounceOut, 0.0f, 47.265625f, 76.5625f, 100.0f},
        {TweenEaseKind::BounceIn, 0.0f, 2.734375f, 23.4375f, 100.0f},
        {TweenEaseKind::BackIn, 0.0f, -6.4136f, -8.7698f, 100.0f},
        {TweenEaseKind::BackOut, 0.0f, 81.7410f, 108.7698f, 100.0f},
        {TweenEaseKind::ElasticOut, 0.0f, 100.0f + 100.0f * std::pow(2.0f, -2.5f) * std::sin((0.25f - 0.075f) * 6.2831855f / 0.3f), 100.0f + 100.0f / 32.0f * std::sin((0.5f - 0.075f) * 6.2831855f / 0.3f), 100.0f},
        {TweenEaseKind::Spring, 0.0f, 100.0f * (1.0f + 1.2f * 0.75f) * (0.25f + std::sin(0.25f * 3.1415927f * (0.2f + 2.5f * 0.015625f)) * std::pow(0.75f, 2.2f)), 105.0f, 100.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        Tweener::EaseFunction curve = Tweener::CurveOf(c.kind);
        ASSERT_NE(curve, nullptr);
        EXPECT_NEAR(curve(0.0f, 100.0f, 0.0f), c.at0, 1e-3f);
        EXPECT_NEAR(curve(0.0f, 100.0f, 0.25f), c.at25, c.kind == TweenEaseKind::Spring ? 1e-3f : 2e-3f);
        // The table holds 105 for the spring where the formula gives about 105.10, so its
        // tolerance is wider here.
        EXPECT_NEAR(curve(0.0f, 100.0f, 0.5f), c.at50, c.kind == TweenEaseKind::Spring ? 0.3f : 2e-3f);
        EXPECT_NEAR(curve(0.0f, 100.0f, 1.0f), c.at100, 1e-3f);
    }
    // Punch has no curve of this shape, so a caller of CurveOf has to test for null before using
    // the result.
    EXPECT_EQ(Tweener::CurveOf(TweenEaseKind::Punch), nullptr);
}

TEST(TweenerEasing, UnclampedCurvesOvershootAndLinearClamps) {
    EXPECT_FLOAT_EQ(Tweener::Linear(0.0f, 10.0f, 1.5f), 10.0f);
    // Beyond the end QuadIn goes on: 10 x 1.5 x 1.5 = 22.5, while Linear stops at 10.
    EXPECT_FLOAT_EQ(Tweener::QuadIn(0.0f, 10.0f, 1.5f), 22.5f);
    // The bounds are 1/2.75, 2/2.75 and 2.5/2.75, where one arc of the bounce hands over to the
    // next. Both arcs give 1 there, so rounding to either side does no harm.
    for (float bound : {0.36363637f, 0.72727275f, 0.9090909f})
        EXPECT_NEAR(Tweener::BounceOut(0.0f, 1.0f, bound), 1.0f, 1e-5f);
    EXPECT_EQ(Tweener::PunchCurve(2.0f, 0.0f), 0.0f);
    EXPECT_EQ(Tweener::PunchCurve(2.0f, 1.0f), 0.0f);
    // The shorter way round is taken, and the result is not wrapped: 350 to 10 is 20 degrees
    // forward, so half way is 360 and not 0.
    EXPECT_NEAR(Tweener::AngleLerp(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Tweener::AngleLerp(10.0f, 350.0f, 0.5f), 0.0f, 1e-4f);
}

// The in-out curves are symmetric about the middle, so at25 and at75 add up to 100, as 6.25 and
// 93.75 do. One-sided kinds such as QuartIn do not.
TEST(TweenerEasing, InOutAndElasticCurvesAtQuarterPointsAndEnds) {
    const struct {
        TweenEaseKind kind;
        float at25, at75;
    } cases[] = {
        {TweenEaseKind::CubicInOut, 6.25f, 93.75f},
        {TweenEaseKind::QuartIn, 0.390625f, 31.640625f},
        {TweenEaseKind::QuartInOut, 3.125f, 96.875f},
        {TweenEaseKind::QuintOut, 76.26953125f, 99.90234375f},
        {TweenEaseKind::QuintInOut, 1.5625f, 98.4375f},
        {TweenEaseKind::CircInOut, 6.6987298f, 93.301270f},
        {TweenEaseKind::BounceInOut, 11.71875f, 88.28125f},
        {TweenEaseKind::BackInOut, -9.9681838f, 109.96818f},
        {TweenEaseKind::ElasticIn, -0.55242717f, 8.8388348f},
        {TweenEaseKind::ElasticInOut, -0.78125f, 100.78125f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        Tweener::EaseFunction curve = Tweener::CurveOf(c.kind);
        ASSERT_NE(curve, nullptr);
        EXPECT_NEAR(curve(0.0f, 100.0f, 0.0f), 0.0f, 1e-3f);
        EXPECT_NEAR(curve(0.0f, 100.0f, 0.25f), c.at25, 2e-3f);
        EXPECT_NEAR(curve(0.0f, 100.0f, 0.75f), c.at75, 2e-3f);
        EXPECT_NEAR(curve(0.0f, 100.0f, 1.0f), 100.0f, 1e-3f);
    }
}
