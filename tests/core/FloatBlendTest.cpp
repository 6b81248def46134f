/*
 * Drives a float blend with hand-picked time steps and checks the value, its starting point and
 * its progress after each one. SetTarget begins a move from the value held at that moment, Update
 * carries it along the chosen curve, and SetValue ends the move on the spot. Whether a blend is
 * done hangs on its value matching its target, so even a blend that was never started can be done
 * or not done.
 */
#include "core/FloatBlend.h"

#include <gtest/gtest.h>

#include "core/EasingKind.h"
#include "core/MathUtil.h"

using game::EasingKind;
using game::FloatBlend;

TEST(FloatBlend, ConstructorsSetOnlyTheNamedFields) {
    const FloatBlend empty;
    // Value and target both begin at 0, so they match and an untouched blend already reads as
    // done.
    EXPECT_EQ(empty.get_Value(), 0.0f);
    EXPECT_TRUE(empty.get_IsDone());

    const FloatBlend valued(2.0f);
    EXPECT_EQ(valued.get_Value(), 2.0f);
    EXPECT_EQ(valued.get_Target(), 0.0f);
    EXPECT_EQ(valued.get_From(), 0.0f);
    EXPECT_EQ(valued.get_Kind(), EasingKind::Linear);
    // The target stays 0, so a non-zero value is not done until a target is set.
    EXPECT_FALSE(valued.get_IsDone());

    const FloatBlend kinded(EasingKind::EaseIn, 3.0f);
    EXPECT_EQ(kinded.get_Value(), 3.0f);
    EXPECT_EQ(kinded.get_Kind(), EasingKind::EaseIn);
    EXPECT_EQ(kinded.get_Target(), 0.0f);
}

TEST(FloatBlend, ZeroDurationJumpsToTheTarget) {
    FloatBlend blend(2.0f);
    // With no duration the value lands on 10 inside SetTarget, with no Update needed, while From
    // still keeps the 2 it left.
    blend.SetTarget(EasingKind::Linear, 10.0f, 0.0f, 0.0f);
    EXPECT_EQ(blend.get_Value(), 10.0f);
    EXPECT_EQ(blend.get_From(), 2.0f);
    EXPECT_TRUE(blend.get_IsDone());
    EXPECT_FALSE(blend.get_IsRunning());
    EXPECT_EQ(blend.get_Progress(), 1.0f);
    EXPECT_EQ(blend.get_EasedProgress(), 1.0f);
    blend.Update(0.5f);
    EXPECT_EQ(blend.get_Value(), 10.0f);

    // A negative duration behaves like zero: progress reads 1, not the 0 / -1 that a plain
    // division would give.
    blend.SetTarget(EasingKind::EaseOut, -4.0f, -1.0f, 0.0f);
    EXPECT_EQ(blend.get_Value(), -4.0f);
    EXPECT_EQ(blend.get_Progress(), 1.0f);
}

TEST(FloatBlend, LinearBlendAdvancesAndStopsAtItsEnd) {
    FloatBlend blend;
    blend.SetTarget(EasingKind::Linear, 10.0f, 1.0f, 0.0f);
    EXPECT_TRUE(blend.get_IsRunning());
    EXPECT_EQ(blend.get_Value(), 0.0f);
    blend.Update(0.25f);
    EXPECT_FLOAT_EQ(blend.get_Value(), 2.5f);
    EXPECT_FLOAT_EQ(blend.get_Progress(), 0.25f);
    EXPECT_FALSE(blend.get_IsDone());
    // Elapsed would reach 5.25 here but is held at the duration of 1, so the value cannot run past
    // 10.
    blend.Update(5.0f);
    EXPECT_EQ(blend.get_Value(), 10.0f);
    EXPECT_EQ(blend.get_Elapsed(), 1.0f);
    EXPECT_TRUE(blend.get_IsDone());
    EXPECT_FALSE(blend.get_IsRunning());
    blend.Update(1.0f);
    EXPECT_EQ(blend.get_Value(), 10.0f);
    EXPECT_EQ(blend.get_Elapsed(), 1.0f);
}

TEST(FloatBlend, EaseInOutFollowsTheSharedCurve) {
    FloatBlend blend;
    blend.SetTarget(EasingKind::EaseInOut, 1.0f, 2.0f, 0.0f);
    // Half a second of two is progress 0.25, and the first half of the curve gives 2 * 0.25 * 0.25
    // = 0.125.
    blend.Update(0.5f);
    EXPECT_NEAR(blend.get_Value(), 0.125f, 1e-6f);
    EXPECT_NEAR(blend.get_EasedProgress(), 0.125f, 1e-6f);
    blend.Update(0.5f);
    EXPECT_NEAR(blend.get_Value(), 0.5f, 1e-6f);

    FloatBlend shaped(4.0f);
    shaped.SetTarget(EasingKind::EaseIn, 8.0f, 1.0f, 0.3f);
    shaped.Update(0.4f);
    // The last argument of SetTarget, 0.3, must reach the curve as its second parameter; the
    // result is then scaled by the distance 8 - 4 and added to the start.
    EXPECT_FLOAT_EQ(shaped.get_Value(), 4.0f + 4.0f * game::MathUtil::EaseIn(0.4f, 0.3f));
}

TEST(FloatBlend, FinishedBlendIsDoneEvenWhenTheArithmeticDoesNotRoundBack) {
    // −1e8 + (0.3 − (−1e8)) is 0 in single precision, not 0.3.
    const float from = -1e8f, target = 0.3f;
    // Guards the premise: if start plus distance did round back to the target, the loop below
    // would pass without proving that the end value is the target itself.
    ASSERT_NE(from + 1.0f * (target - from), target);
    for (const EasingKind kind : {EasingKind::Linear, EasingKind::EaseOut, EasingKind::EaseIn,
                                  EasingKind::EaseInOut, static_cast<EasingKind>(9)}) {
        // The last kind is cast from 9 and not named, so reaching the target must not depend on
        // the kind being one of the four listed.
        SCOPED_TRACE(static_cast<int>(kind));
        FloatBlend blend(from);
        blend.SetTarget(kind, target, 1.0f, 0.25f);
        blend.Update(0.5f);
        EXPECT_FALSE(blend.get_IsDone());
        blend.Update(0.5f);
        EXPECT_EQ(blend.get_Value(), target);
        EXPECT_TRUE(blend.get_IsDone());
    }
}

TEST(FloatBlend, SetValueStopsARunningBlend) {
    FloatBlend blend;
    blend.SetTarget(EasingKind::Linear, 10.0f, 1.0f, 0.0f);
    blend.Update(0.5f);
    blend.SetValue(5.0f);
    EXPECT_EQ(blend.get_Value(), 5.0f);
    EXPECT_EQ(blend.get_Target(), 5.0f);
    EXPECT_FLOAT_EQ(blend.get_From(), 5.0f);  // the value reached before: 5 at half way
    EXPECT_EQ(blend.get_Duration(), 0.0f);
    EXPECT_EQ(blend.get_Elapsed(), 0.0f);
    EXPECT_TRUE(blend.get_IsDone());
    blend.Update(1.0f);
    EXPECT_EQ(blend.get_Value(), 5.0f);

    blend.SetTarget(EasingKind::Linear, 8.0f, 1.0f, 0.0f);
    blend.Update(0.25f);
    // From takes the value reached just before the call, 5 + 3 * 0.25 = 5.75, and not the new -1.
    blend.SetValue(-1.0f);
    EXPECT_FLOAT_EQ(blend.get_From(), 5.75f);
}

TEST(FloatBlend, NewTargetMidBlendStartsFromTheValueReached) {
    FloatBlend blend;
    blend.SetTarget(EasingKind::Linear, 10.0f, 1.0f, 0.0f);
    blend.Update(0.5f);
    // Retargeting restarts the clock as well: the second move goes from 5 to 0 over 2 seconds, so
    // one second later it stands at 2.5.
    blend.SetTarget(EasingKind::Linear, 0.0f, 2.0f, 0.0f);
    EXPECT_FLOAT_EQ(blend.get_From(), 5.0f);
    EXPECT_FLOAT_EQ(blend.get_Value(), 5.0f);
    EXPECT_EQ(blend.get_Elapsed(), 0.0f);
    blend.Update(1.0f);
    EXPECT_FLOAT_EQ(blend.get_Value(), 2.5f);
}

TEST(FloatBlend, NegativeDeltaStepsBackwards) {
    FloatBlend blend;
    blend.SetTarget(EasingKind::Linear, 10.0f, 1.0f, 0.0f);
    blend.Update(0.5f);
    // Elapsed drops from 0.5 to 0.25 and the value is worked out again from it, giving 2.5.
    blend.Update(-0.25f);
    EXPECT_FLOAT_EQ(blend.get_Elapsed(), 0.25f);
    EXPECT_FLOAT_EQ(blend.get_Value(), 2.5f);
}

TEST(FloatBlend, ReadsAsItsValue) {
    FloatBlend blend(2.5f);
    const float asFloat = blend;
    EXPECT_EQ(asFloat, 2.5f);
    // 2.5 and -0.125 have exact binary forms, so the text holds no rounding digits.
    EXPECT_EQ(blend.ToString(), "2.5");
    blend.SetValue(-0.125f);
    EXPECT_EQ(blend.ToString(), "-0.125");
}
