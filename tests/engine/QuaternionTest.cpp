/*
 * Fixes the conventions of the quaternion type: a left-handed frame, angles in degrees, and Euler
 * turns applied as z, then x, then y. Expected values are mostly quarter turns of the axis
 * vectors, which can be followed by hand. A quaternion and its negation describe the same turn but
 * are unequal under ==, so results are mostly compared with SameRotation, or by rotating a vector
 * and using Near. The later tests build on Euler and AngleAxis, so a fault in those shows up in
 * many places.
 */
#include "engine/Quaternion.h"

#include <cmath>

#include <gtest/gtest.h>

#include "common/MathAssertions.h"
#include "engine/Mathf.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;
using testing_math::Near;
using testing_math::SameRotation;

TEST(Quaternion, EulerTurnsFollowTheLeftHandedFrame) {
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    // The single-axis cases fix the direction of each turn, and the combined ones fix the order,
    // because another order would send the same input to a different axis.
    const Case cases[] = {
        {{0.0f, 90.0f, 0.0f}, Vector3::forward, Vector3::right},
        {{90.0f, 0.0f, 0.0f}, Vector3::forward, Vector3::down},
        {{0.0f, 0.0f, 90.0f}, Vector3::right, Vector3::up},
        {{0.0f, -90.0f, 0.0f}, Vector3::forward, Vector3::left},
        // z first, then x, then y: right -> up (z) -> forward (x) -> right (y)
        {{90.0f, 90.0f, 90.0f}, Vector3::right, Vector3::right},
        // x then y: forward -> down (x) stays down under y
        {{90.0f, 90.0f, 0.0f}, Vector3::forward, Vector3::down},
        {{0.0f, 90.0f, 90.0f}, Vector3::right, Vector3::up},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.euler);
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected));
    }
}

TEST(Quaternion, ComposingWithTheInverseGivesIdentity) {
    // The second rotation uses angles outside the usual ranges, and the third an axis that is not
    // of unit length. Both must still give unit quaternions, or the product with the inverse would
    // not be the identity.
    const Quaternion rotations[] = {Quaternion::Euler(10.0f, 20.0f, 30.0f), Quaternion::Euler(-170.0f, 400.0f, 5.0f),
                                    Quaternion::AngleAxis(77.0f, Vector3(1.0f, 2.0f, 3.0f))};
    for (const Quaternion& q : rotations) {
        SCOPED_TRACE(q);
        EXPECT_TRUE(q * Quaternion::Inverse(q) == Quaternion::identity);
        EXPECT_TRUE(Quaternion::Inverse(q) * q == Quaternion::identity);
        const Vector3 p(1.0f, -2.0f, 5.0f);
        EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * p), p, 1e-5f));
    }
}

TEST(Quaternion, ProductAppliesTheRightOperandFirst) {
    const Quaternion yaw = Quaternion::AngleAxis(90.0f, Vector3::up);
    const Quaternion pitch = Quaternion::AngleAxis(90.0f, Vector3::right);
    // pitch first: forward -> down, then yaw leaves down alone
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::forward, Vector3::down));
    // yaw first: forward -> right, then pitch leaves right alone
    EXPECT_TRUE(Near((pitch * yaw) * Vector3::forward, Vector3::right));
}

// Equality has a tolerance on the dot product, lying somewhere between 1e-7 and 1e-5 below 1. A
// negated quaternion has a dot of -1 and therefore compares as different.
TEST(Quaternion, EqualityComparesTheDotProduct) {
    const Quaternion q = Quaternion::Euler(0.0f, 30.0f, 0.0f);
    EXPECT_TRUE(q == Quaternion::Euler(0.0f, 30.05f, 0.0f));  // dot 1 - 1e-7
    EXPECT_FALSE(q == Quaternion::Euler(0.0f, 30.5f, 0.0f));  // dot 1 - 1e-5
    EXPECT_FALSE(q == Quaternion(-q.x, -q.y, -q.z, -q.w));    // the same turn, the other sign
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    struct Case {
        Vector3 input;
        Vector3 expected;  // the same rotation as get_eulerAngles reports it
    };
    // Reported angles are wrapped into 0 to 360: -10 becomes 350, 400 becomes 40 and -400 becomes
    // 320. For a pitch past 90 the result is 180 minus the pitch, with 180 added to yaw and roll:
    // (200, 10, 20) gives 180 - 200 = -20, so 340, then 190 and 200.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {{10.0f, 20.0f, 30.0f}, {10.0f, 20.0f, 30.0f}},
        {{-10.0f, -20.0f, -30.0f}, {350.0f, 340.0f, 330.0f}},
        {{45.0f, 270.0f, 359.0f}, {45.0f, 270.0f, 359.0f}},
        {{0.0f, 400.0f, -400.0f}, {0.0f, 40.0f, 320.0f}},
        {{89.0f, 45.0f, 10.0f}, {89.0f, 45.0f, 10.0f}},
        {{-89.5f, 100.0f, 200.0f}, {270.5f, 100.0f, 200.0f}},
        {{89.9f, 30.0f, 20.0f}, {89.9f, 30.0f, 20.0f}},
        {{-89.9f, 300.0f, 20.0f}, {270.1f, 300.0f, 20.0f}},
        // beyond the pitch range the same rotation comes back with yaw and roll turned half round
        {{120.0f, 0.0f, 0.0f}, {60.0f, 180.0f, 180.0f}},
        {{200.0f, 10.0f, 20.0f}, {340.0f, 190.0f, 200.0f}},
        {{-135.0f, 30.0f, 0.0f}, {315.0f, 210.0f, 180.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const Quaternion q = Quaternion::Euler(c.input);
        const Vector3 angles = q.get_eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(angles[i], 0.0f);
            EXPECT_LT(angles[i], 360.0f);
            // compare on the circle: 359.999 and 0 are neighbours
            EXPECT_NEAR(Mathf::DeltaAngle(angles[i], c.expected[i]), 0.0f, 0.05f) << "component " << i;
        }
        // Building the rotation again from the reported angles checks the three together, not only
        // each one against its expected value.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(angles), q, 1e-3f));
    }
}

// With pitch at 90 or -90 degrees, yaw and roll turn about the same line, so the original angles
// cannot be recovered. The loop therefore compares rotations rather than angles, including inputs
// that stop just short of a pole.
TEST(Quaternion, EulerAnglesAtThePolesKeepTheRotation) {
    const Vector3 inputs[] = {{90.0f, 30.0f, 20.0f}, {-90.0f, 30.0f, 20.0f}, {90.0f, 0.0f, 45.0f},
                              {270.0f, -60.0f, 10.0f}, {89.99f, 30.0f, 20.0f}, {-89.995f, 10.0f, 80.0f}};
    for (const Vector3& input : inputs) {
        SCOPED_TRACE(input);
        const Quaternion q = Quaternion::Euler(input);
        const Vector3 angles = q.get_eulerAngles();
        EXPECT_TRUE(SameRotation(Quaternion::Euler(angles), q, 1e-3f)) << angles;
        EXPECT_TRUE(Near(Quaternion::Euler(angles) * Vector3::forward, q * Vector3::forward, 1e-3f));
    }
    // Exactly at a pole the turn about the vertical is reported as yaw alone.
    EXPECT_TRUE(Near(Quaternion::Euler(90.0f, 30.0f, 20.0f).get_eulerAngles(), Vector3(90.0f, 10.0f, 0.0f), 1e-3f));
    // At the lower pole yaw and roll add up, 30 + 20 = 50, while at the upper one above they
    // subtract, 30 - 20 = 10. The pitch of -90 is reported as 270.
    EXPECT_TRUE(Near(Quaternion::Euler(-90.0f, 30.0f, 20.0f).get_eulerAngles(), Vector3(270.0f, 50.0f, 0.0f), 1e-3f));
    Quaternion q;
    q.set_eulerAngles(Vector3(90.0f, 0.0f, 0.0f));
    EXPECT_TRUE(Near(q.get_eulerAngles(), Vector3(90.0f, 0.0f, 0.0f), 1e-3f));
}

TEST(Quaternion, AngleAxisRoundTripsThroughToAngleAxis) {
    // The axis has length 5 and is normalized on the way in, so it comes back as (0, 0.6, 0.8).
    const Quaternion q = Quaternion::AngleAxis(60.0f, Vector3(0.0f, 3.0f, 4.0f));
    float angle = 0.0f;
    Vector3 axis;
    q.ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 60.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, Vector3(0.0f, 0.6f, 0.8f)));
    Quaternion::identity.ToAngleAxis(angle, axis);
    // Only the angle is checked, because a turn of zero degrees has no particular axis.
    EXPECT_FLOAT_EQ(angle, 0.0f);
    // A zero axis gives no line to turn about, and the result is the identity whatever the angle.
    EXPECT_EQ(Quaternion::AngleAxis(45.0f, Vector3::zero), Quaternion::identity);
}

TEST(Quaternion, AngleBetweenRotations) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0.0f, 90.0f, 0.0f)), 90.0f, 1e-3f);
    // Angle measures the short way round: from 10 to 350 degrees is 20, not 340.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0.0f, 10.0f, 0.0f), Quaternion::Euler(0.0f, 350.0f, 0.0f)), 20.0f,
                1e-3f);
    EXPECT_FLOAT_EQ(Quaternion::Angle(Quaternion::identity, Quaternion::identity), 0.0f);
}

TEST(Quaternion, LookRotationTurnsForwardOntoTheDirection) {
    struct Case {
        Vector3 forward, up;
    };
    // The directions include one that is not of unit length, one straight backwards and one close
    // to the vertical. The last case tilts the requested up vector instead, which must roll the
    // result.
    const Case cases[] = {
        {Vector3::right, Vector3::up},
        {Vector3(1.0f, 1.0f, 1.0f), Vector3::up},
        {Vector3::back, Vector3::up},
        {Vector3(0.0f, -1.0f, 0.2f), Vector3::up},
        {Vector3::forward, Vector3(1.0f, 1.0f, 0.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.forward);
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_TRUE(Near(q * Vector3::forward, c.forward.get_normalized()));
        // up stays in the plane of forward and the requested up, on its side
        const Vector3 up = q * Vector3::up;
        // The cross product is perpendicular to the plane of forward and the requested up, so a
        // dot of zero places the rotated up in that plane. The sign test after it rules out the
        // upside-down answer.
        EXPECT_NEAR(Vector3::Dot(up, Vector3::Cross(c.forward, c.up).get_normalized()), 0.0f, 1e-5f);
        EXPECT_GT(Vector3::Dot(up, c.up), 0.0f);
    }
    // Without a second argument the up direction is the world's up, so looking right is a plain
    // yaw of 90 degrees.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0.0f, 90.0f, 0.0f)));
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
    // up parallel to forward still looks the right way
    EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::up) * Vector3::forward, Vector3::up));
}

TEST(Quaternion, FromToRotationIsTheShortestTurn) {
    struct Case {
        Vector3 from, to;
    };
    // The last two pairs are opposite vectors. Their cross product is zero and gives no axis, yet
    // the result must still be a half turn that lands on the target. The pair of different lengths
    // must give no turn at all.
    const Case cases[] = {
        {Vector3::forward, Vector3::right},
        {Vector3(1.0f, 2.0f, 3.0f), Vector3(-3.0f, 0.5f, 1.0f)},
        {Vector3::up, Vector3::up * 5.0f},
        {Vector3::up, Vector3::down},
        {Vector3::right, Vector3::left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " to " << c.to);
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * c.from.get_normalized(), c.to.get_normalized()));
        // Reaching the target is not enough, since a rotation could also spin about it. The total
        // angle has to equal the angle between the vectors, which makes the turn the shortest one.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), Vector3::Angle(c.from, c.to), 0.2f);
    }
}

TEST(Quaternion, SlerpHalfwayAndClamping) {
    const Quaternion a = Quaternion::Euler(0.0f, 10.0f, 0.0f);
    const Quaternion b = Quaternion::Euler(0.0f, 110.0f, 0.0f);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0.0f, 60.0f, 0.0f)));
    // Slerp clamps the factor to 1 and stops at b, while the unclamped form goes on: 10 + 1.5 *
    // 100 = 160 degrees.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 1.5f), Quaternion::Euler(0.0f, 160.0f, 0.0f)));
    // Halfway between two rotations the normalized linear blend and the spherical one agree by
    // symmetry, so the same 60 degrees is expected.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0.0f, 60.0f, 0.0f)));
    // The shorter way: 350 to 10 degrees passes through 0, not 180.
    const Quaternion across = Quaternion::Slerp(Quaternion::Euler(0.0f, 350.0f, 0.0f), Quaternion::Euler(0.0f, 10.0f, 0.0f), 0.5f);
    EXPECT_TRUE(SameRotation(across, Quaternion::identity));
    // All four signs are flipped, which leaves the turn the same but makes the dot with a
    // negative. Lerp has to allow for that, or the blend would go the long way round and miss 60
    // degrees.
    const Quaternion negated(-b.x, -b.y, -b.z, -b.w);
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negated, 0.5f), Quaternion::Euler(0.0f, 60.0f, 0.0f)));
}

TEST(Quaternion, RotateTowardsStepsByAtMostTheLimit) {
    const Quaternion from = Quaternion::identity;
    const Quaternion to = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    const Quaternion step = Quaternion::RotateTowards(from, to, 30.0f);
    EXPECT_TRUE(SameRotation(step, Quaternion::Euler(0.0f, 30.0f, 0.0f)));
    // A limit beyond the 90 degrees that remain stops at the target and does not overshoot.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 200.0f), to));
    // A negative limit moves away from the target, here 30 degrees to the other side of the start.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, -30.0f), Quaternion::Euler(0.0f, -30.0f, 0.0f)));
}

TEST(Quaternion, NormalizeScalesToUnitAndZeroGivesIdentity) {
    // The length is the square root of 8, so the result is about (0, 0.707, 0, 0.707), a yaw of 90
    // degrees that takes forward to right.
    const Quaternion q = Quaternion(0.0f, 2.0f, 0.0f, 2.0f).get_normalized();
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
    EXPECT_TRUE(Near(q * Vector3::forward, Vector3::right));
    // A zero quaternion has no length to divide by, so the identity is returned in place of NaN
    // components.
    EXPECT_EQ(Quaternion::Normalize(Quaternion(0.0f, 0.0f, 0.0f, 0.0f)), Quaternion::identity);
    EXPECT_EQ(Quaternion::identity.ToString(), "(0.0, 0.0, 0.0, 1.0)");
}
