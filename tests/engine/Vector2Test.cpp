/*
 * Checks two-component vector arithmetic, angles, interpolation and damping against hand-worked
 * results. The vector's own == is approximate, so EXPECT_EQ on vectors tolerates slight rounding,
 * while scalars get explicit tolerances.
 */
#include "engine/Vector2.h"

#include <gtest/gtest.h>

#include "common/MathAssertions.h"
#include "engine/Exceptions.h"

using engine::Vector2;
using testing_math::Near;

TEST(Vector2, EqualityIsApproximateAndTinyVectorsNormalizeToZero) {
    // An offset of 5e-6 has a squared length of 2.5e-11 and counts as equal; 2e-5 gives 4e-10 and
    // does not.
    EXPECT_TRUE(Vector2(1.0f, 1.0f) == Vector2(1.0f + 5e-6f, 1.0f));
    EXPECT_FALSE(Vector2(1.0f, 1.0f) == Vector2(1.0f, 1.0f + 2e-5f));
    EXPECT_EQ(Vector2(1e-6f, 0.0f).get_normalized(), Vector2::zero);
    EXPECT_EQ(Vector2(0.0f, -4.0f).get_normalized(), Vector2::down);
}

TEST(Vector2, ComponentWiseProductsAndStatics) {
    EXPECT_EQ(Vector2(2.0f, 3.0f) * Vector2(4.0f, -1.0f), Vector2(8.0f, -3.0f));
    EXPECT_EQ(Vector2(2.0f, 3.0f) / Vector2(4.0f, -1.0f), Vector2(0.5f, -3.0f));
    EXPECT_FLOAT_EQ(Vector2::Dot(Vector2(1.0f, 2.0f), Vector2(3.0f, 4.0f)), 11.0f);
    EXPECT_FLOAT_EQ(Vector2::Distance(Vector2::zero, Vector2(3.0f, 4.0f)), 5.0f);
    EXPECT_NEAR(Vector2::Angle(Vector2::right, Vector2::up), 90.0f, 1e-4f);
    // Counterclockwise turns are positive, so swapping the two vectors flips the sign, which Angle
    // leaves out.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f, 1e-4f);
    EXPECT_EQ(Vector2::Perpendicular(Vector2::right), Vector2::up);
    // The dot product with the normal is -1, so twice the normal is added: -1 + 2 = 1 in y.
    EXPECT_EQ(Vector2::Reflect(Vector2(1.0f, -1.0f), Vector2::up), Vector2(1.0f, 1.0f));
    EXPECT_EQ(Vector2::MoveTowards(Vector2::zero, Vector2(10.0f, 0.0f), 4.0f), Vector2(4.0f, 0.0f));
    EXPECT_EQ(Vector2::ClampMagnitude(Vector2(6.0f, 8.0f), 5.0f), Vector2(3.0f, 4.0f));
    EXPECT_EQ(Vector2::Lerp(Vector2::zero, Vector2::one, 1.5f), Vector2::one);
    EXPECT_THROW((void)Vector2::zero[2], engine::IndexOutOfRangeException);
    EXPECT_EQ(Vector2(1.0f, -2.5f).ToString(), "(1.0, -2.5)");
}

// The velocity carries over from frame to frame. 180 frames of 1/60 s make 3 s, twelve smoothing
// times, and the dot product with the target must stay at or below 25, the target's squared
// length, within tolerance.
TEST(Vector2, SmoothDampArrivesWithoutOvershoot) {
    Vector2 position = Vector2::zero, velocity = Vector2::zero;
    const Vector2 target(-3.0f, 4.0f);
    for (int frame = 0; frame < 180; ++frame) {
        position = Vector2::SmoothDamp(position, target, velocity, 0.25f, 1e9f, 1.0f / 60.0f);
        ASSERT_LE(Vector2::Dot(position, target), Vector2::Dot(target, target) + 1e-4f);
    }
    EXPECT_TRUE(Near(position, target, 1e-3f));
}
