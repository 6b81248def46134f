/*
 * Checks three-component vectors: tolerant equality, normalization, left-handed products, angles,
 * projections, interpolation, damping and text output. Expected values are worked by hand.
 * EXPECT_EQ goes through the vector's approximate ==, Near is used where a separate tolerance is
 * wanted, and the damping tests feed each result and velocity into the next step.
 */
#include "engine/Vector3.h"

#include <cmath>
#include <sstream>

#include <gtest/gtest.h>

#include "common/MathAssertions.h"
#include "engine/Exceptions.h"
#include "engine/Mathf.h"

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;
using testing_math::Near;

TEST(Vector3, EqualityToleratesTinyDifferencesOnly) {
    const Vector3 a(1.0f, 2.0f, 3.0f);
    EXPECT_TRUE(a == Vector3(1.0f + 5e-6f, 2.0f, 3.0f));   // squared distance 2.5e-11
    EXPECT_FALSE(a == Vector3(1.0f + 2e-5f, 2.0f, 3.0f));  // squared distance 4e-10
    EXPECT_TRUE(a != Vector3(1.0f, 2.0f, 3.1f));
}

// The cutoff lies between lengths 8.7e-6 and 2e-5: shorter input gives zero instead of a direction
// made of noise. The static, getter and in-place forms must agree on it.
TEST(Vector3, NormalizingATinyVectorGivesZero) {
    struct Case {
        Vector3 input;
        Vector3 expected;
    };
    const Case cases[] = {
        {{1e-6f, 0.0f, 0.0f}, Vector3::zero},
        {{5e-6f, 5e-6f, 5e-6f}, Vector3::zero},  // length 8.7e-6
        {{2e-5f, 0.0f, 0.0f}, Vector3::right},
        {{0.0f, -3.0f, 4.0f}, {0.0f, -0.6f, 0.8f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_TRUE(Near(Vector3::Normalize(c.input), c.expected));
        EXPECT_TRUE(Near(c.input.get_normalized(), c.expected));
        // Works on a copy because this form changes the vector itself and the cases are const.
        Vector3 v = c.input;
        v.Normalize();
        EXPECT_TRUE(Near(v, c.expected));
    }
}

TEST(Vector3, ArithmeticAndIndexing) {
    Vector3 v(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(v + Vector3(1.0f, 1.0f, 1.0f), Vector3(2.0f, 3.0f, 4.0f));
    EXPECT_EQ(-v, Vector3(-1.0f, -2.0f, -3.0f));
    EXPECT_EQ(2.0f * v, v * 2.0f);
    EXPECT_EQ(v / 2.0f, Vector3(0.5f, 1.0f, 1.5f));
    // Traced from (1, 2, 3): adding one gives (2, 3, 4), and doubling gives (4, 6, 8).
    v += Vector3::one;
    v *= 2.0f;
    EXPECT_EQ(v, Vector3(4.0f, 6.0f, 8.0f));
    v[2] = 9.0f;
    EXPECT_FLOAT_EQ(v[2], 9.0f);
    EXPECT_THROW((void)v[3], engine::IndexOutOfRangeException);
    EXPECT_FLOAT_EQ(Vector3(3.0f, 4.0f, 12.0f).get_magnitude(), 13.0f);
}

// Both directions convert implicitly: going up fills z with 0, and going down drops z.
TEST(Vector3, ConvertsToAndFromVector2) {
    const Vector3 fromTwo = Vector2(1.0f, 2.0f);
    EXPECT_EQ(fromTwo, Vector3(1.0f, 2.0f, 0.0f));
    const Vector2 toTwo = Vector3(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(toTwo, Vector2(1.0f, 2.0f));
}

// The three products are one cycle of the axes, so a wrong sign or swapped component shows in at
// least one of them. Swapping the operands would negate the result.
TEST(Vector3, CrossFollowsTheLeftHandedAxes) {
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
    EXPECT_EQ(Vector3::Cross(Vector3::forward, Vector3::right), Vector3::up);
    EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
}

TEST(Vector3, AngleIsInDegreesAndZeroForZeroVectors) {
    struct Case {
        Vector3 from, to;
        float degrees;
    };
    const Case cases[] = {
        {Vector3::right, Vector3::up, 90.0f},
        {Vector3::right, Vector3(1.0f, 1.0f, 0.0f), 45.0f},
        {Vector3::forward, Vector3::back * 3.0f, 180.0f},
        {Vector3(2.0f, 0.0f, 0.0f), Vector3(5.0f, 0.0f, 0.0f), 0.0f},
        {Vector3::zero, Vector3::up, 0.0f},
    };
    // Lengths don't matter, as the tripled back vector shows, and a zero vector gives 0 where a
    // plain division by its length would give NaN.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " to " << c.to);
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.degrees, 1e-3f);
    }
    // The sign comes from the axis: forward crossed with right points along up, so that turn is
    // positive, while forward crossed with left points down.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f, 1e-3f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90.0f, 1e-3f);
}

TEST(Vector3, ProjectionsAndReflection) {
    const Vector3 v(3.0f, 4.0f, 5.0f);
    // The vector projected onto need not have unit length: the dot product 8 over the squared
    // length 4 gives 2, and 2 times (0, 2, 0) is (0, 4, 0). A zero vector has no direction and
    // yields zero.
    EXPECT_EQ(Vector3::Project(v, Vector3(0.0f, 2.0f, 0.0f)), Vector3(0.0f, 4.0f, 0.0f));
    EXPECT_EQ(Vector3::Project(v, Vector3::zero), Vector3::zero);
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::up), Vector3(3.0f, 0.0f, 5.0f));
    EXPECT_EQ(Vector3::Reflect(Vector3(1.0f, -1.0f, 0.0f), Vector3::up), Vector3(1.0f, 1.0f, 0.0f));
    EXPECT_EQ(Vector3::Scale(v, Vector3(2.0f, 0.0f, -1.0f)), Vector3(6.0f, 0.0f, -5.0f));
    // Clamping only shortens: length 10 becomes 2, but length 1 stays as it is.
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0.0f, 0.0f, 10.0f), 2.0f), Vector3(0.0f, 0.0f, 2.0f));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0.0f, 0.0f, 1.0f), 2.0f), Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(Vector3::Min(v, Vector3(4.0f, 0.0f, 5.0f)), Vector3(3.0f, 0.0f, 5.0f));
    EXPECT_EQ(Vector3::Max(v, Vector3(4.0f, 0.0f, 5.0f)), Vector3(4.0f, 4.0f, 5.0f));
}

TEST(Vector3, LerpClampsAndLerpUnclampedExtrapolates) {
    const Vector3 a(0.0f, 0.0f, 0.0f), b(10.0f, 20.0f, -10.0f);
    EXPECT_EQ(Vector3::Lerp(a, b, 0.25f), Vector3(2.5f, 5.0f, -2.5f));
    EXPECT_EQ(Vector3::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2.0f), Vector3(20.0f, 40.0f, -20.0f));
}

TEST(Vector3, MoveTowardsStopsAtTheTarget) {
    const Vector3 target(0.0f, 0.0f, 10.0f);
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, target, 3.0f), Vector3(0.0f, 0.0f, 3.0f));
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, target, 30.0f), target);
    // A negative step moves away from the target and isn't stopped by it.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, target, -2.0f), Vector3(0.0f, 0.0f, -2.0f));
}

TEST(Vector3, SlerpTurnsAlongTheArcAndLerpsTheLength) {
    // Direction and length are blended separately: half of the 90 degree turn, and length 2 as the
    // middle of 1 and 3.
    const Vector3 halfway = Vector3::Slerp(Vector3::right, Vector3::forward * 3.0f, 0.5f);
    EXPECT_TRUE(Near(halfway, Vector3(1.0f, 0.0f, 1.0f).get_normalized() * 2.0f));
    EXPECT_TRUE(Near(Vector3::Slerp(Vector3::right, Vector3::forward, 2.0f), Vector3::forward));
    // Opposite directions still turn through a half circle.
    const Vector3 quarter = Vector3::Slerp(Vector3::right, Vector3::left, 0.5f);
    // The midpoint of a straight line between opposite vectors would be zero. Many half circles
    // join them, so the test fixes just the length and the angle, not the direction taken.
    EXPECT_NEAR(quarter.get_magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Angle(quarter, Vector3::right), 90.0f, 1e-3f);
}

TEST(Vector3, RotateTowardsLimitsTurnAndLength) {
    // The angle limit is in radians and the length limit in units: 30 of the 90 degrees are
    // turned, and the length goes from 1 towards 4 by at most 1, giving 2.
    const Vector3 turned = Vector3::RotateTowards(Vector3::forward, Vector3::right * 4.0f, 30.0f * Mathf::Deg2Rad, 1.0f);
    EXPECT_NEAR(Vector3::Angle(turned, Vector3::forward), 30.0f, 1e-3f);
    EXPECT_NEAR(turned.get_magnitude(), 2.0f, 1e-5f);
    EXPECT_GT(turned.x, 0.0f);
    // Limits larger than the remaining turn and length land exactly on the target.
    EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::forward, Vector3::right * 4.0f, 10.0f, 10.0f), Vector3::right * 4.0f));
    // A negative turn goes away from the target, no further than opposite to it.
    const Vector3 away = Vector3::RotateTowards(Vector3::forward, Vector3::right, -10.0f, 0.0f);
    EXPECT_TRUE(Near(away, Vector3::left));
}

// Two seconds of frames at a smoothing time of 0.3 s. The distance may never grow, and the dot
// product with the target may not exceed 25, its squared length.
TEST(Vector3, SmoothDampReachesTheTargetWithoutOvershoot) {
    Vector3 position = Vector3::zero;
    Vector3 velocity = Vector3::zero;
    const Vector3 target(3.0f, 0.0f, 4.0f);
    float previousDistance = Vector3::Distance(position, target);
    for (int frame = 0; frame < 120; ++frame) {
        position = Vector3::SmoothDamp(position, target, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        const float distance = Vector3::Distance(position, target);
        ASSERT_LE(distance, previousDistance);
        ASSERT_LE(Vector3::Dot(position, target), Vector3::Dot(target, target));  // never past it
        previousDistance = distance;
    }
    EXPECT_TRUE(Near(position, target, 1e-2f));
}

// At speed 5 and steps of 0.1 s, a move may cover at most 0.5 units. Thirty such moves make 15 of
// the 100 units, so the target stays out of reach throughout.
TEST(Vector3, SmoothDampRespectsMaxSpeed) {
    Vector3 velocity = Vector3::zero;
    Vector3 position = Vector3::zero;
    for (int frame = 0; frame < 30; ++frame) {
        const Vector3 next = Vector3::SmoothDamp(position, Vector3(100.0f, 0.0f, 0.0f), velocity, 0.1f, 5.0f, 0.1f);
        EXPECT_LE(Vector3::Distance(next, position), 5.0f * 0.1f + 1e-4f);
        position = next;
    }
}

TEST(Vector3, ToStringUsesOneDecimal) {
    EXPECT_EQ(Vector3(1.0f, 2.0f, 3.0f).ToString(), "(1.0, 2.0, 3.0)");
    // Halves round away from zero, so -0.25 gives -0.3. 1.05f is stored slightly below 1.05 and
    // must still give 1.1, which rounding the exact binary value would not.
    EXPECT_EQ(Vector3(-0.25f, 1.05f, 1234.56f).ToString(), "(-0.3, 1.1, 1234.6)");
    EXPECT_EQ(Vector3(0.5f, 0.0f, -1.0f).ToString("F3"), "(0.500, 0.000, -1.000)");
    std::ostringstream printed;
    printed << Vector3(0.1f, 2.0f, 3.5f);
    // Streaming prints up to nine significant digits, enough to tell any two floats apart, unlike
    // the one decimal of ToString.
    EXPECT_EQ(printed.str(), "(0.100000001, 2, 3.5)");
}
