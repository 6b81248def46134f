/*
 * Checks the MathUtil functions against hand-worked values and against properties the results must
 * have, such as symmetry, matching slopes or a shot passing through its target. Many tests keep a
 * local table of named rows and loop over it, so a new edge case is usually one more row. Angles
 * are in degrees, with yaw 0 along +z and growing toward +x, and expected signs throughout depend
 * on that. The tests share no fixture. The one state that outlives a call is engine::Random's
 * generator, which the tests that inspect drawn indices seed first.
 */
#include "core/MathUtil.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "common/MathAssertions.h"
#include "engine/Exceptions.h"
#include "engine/Quaternion.h"
#include "engine/Random.h"

using engine::Bounds;
using engine::Quaternion;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using game::EasingKind;
using game::MathUtil;
using game::PlanarVector;
using testing_math::Near;
using testing_math::SameRotation;

namespace {

// One input and one expected output, shared by the WrapAngle and SignedYaw tables; `name` is what
// a failing row reports.
struct FloatCase {
    const char* name;
    float input;
    float expected;
};

// Order matters: `a` is the start angle and `b` the end, so swapping them flips the sign of
// `expected`, as the two "across 180" rows show.
struct PairCase {
    const char* name;
    float a;
    float b;
    float expected;
};

// Where a launch from the origin with `velocity` is, height above the start, once it has
// covered the horizontal distance `across`.
float HeightAfter(const Vector3& velocity, float across, float gravity) {
    // Only x and z count here, so the result is the same for any heading.
    const float horizontalSpeed = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
    // Needs a velocity with some horizontal part: a vertical shot would divide by zero, which is
    // why the straight-up test compares velocities directly instead of calling this.
    const float time = across / horizontalSpeed;
    // Gravity is a positive number that pulls down. With velocity (10, 10, 0), across 10 and
    // gravity 10, the time is 1 and the height is 10 - 5 = 5.
    return velocity.y * time - 0.5f * gravity * time * time;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// angles and directions

TEST(MathUtil, WrapAngleSendsPlus180DownAndMinus180Up) {
    // The two half-turn ends swap signs, so wrapping is not idempotent there: 180 gives -180, and
    // wrapping that gives 180 again. Multiples follow the sign of the input, 540 going to -180 and
    // -540 to 180.
    const FloatCase cases[] = {
        {"180 wraps to -180", 180.0f, -180.0f},   {"-180 stays 180", -180.0f, 180.0f},
        {"190", 190.0f, -170.0f},                 {"-190", -190.0f, 170.0f},
        {"360", 360.0f, 0.0f},                    {"540", 540.0f, -180.0f},
        {"-540", -540.0f, 180.0f},                {"0", 0.0f, 0.0f},
        {"inside the turn", 45.0f, 45.0f},        {"negative inside", -45.0f, -45.0f},
        {"two turns and a bit", 730.0f, 10.0f},   {"179.5", 179.5f, 179.5f},
    };
    for (const auto& c : cases) {
        // Expectations do not stop the test, so the trace is what tells which row failed when
        // several do.
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(MathUtil::WrapAngle(c.input), c.expected);
    }
}

// The raw difference b - a is brought back into one turn: from 170 to -170 it is -340, which
// becomes 20. An exact half turn comes out negative, 0 to 180 giving -180, in line with how
// WrapAngle treats +180.
TEST(MathUtil, DeltaAngleIsTheShorterSignedTurn) {
    const PairCase cases[] = {
        {"across 180 forward", 170.0f, -170.0f, 20.0f},
        {"across 180 backward", -170.0f, 170.0f, -20.0f},
        {"plain forward", 10.0f, 30.0f, 20.0f},
        {"across 0", 350.0f, 10.0f, 20.0f},
        {"half a turn from 0", 0.0f, 180.0f, -180.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(MathUtil::DeltaAngle(c.a, c.b), c.expected);
    }
}

// The three components use different wraps, one downward, one upward and one full turn, so mixing
// up components would show.
TEST(MathUtil, WrapEulerWrapsEachComponent) {
    EXPECT_TRUE(Near(MathUtil::WrapEuler(Vector3(190.0f, -190.0f, 360.0f)), Vector3(-170.0f, 170.0f, 0.0f)));
}

// Yaw is measured from +z toward +x and pitch is the elevation above the horizontal plane, so
// length plays no part: (0, -5, 0) still pitches to -90. Vertical vectors have no heading and
// report yaw 0. The 1e-6 row needs a threshold, since plain trigonometry would give it yaw 45 and
// pitch about 35.3.
TEST(MathUtil, YawAndPitchOfVectors) {
    struct Case {
        const char* name;
        Vector3 v;
        float yaw;
        float pitch;
    };
    const Case cases[] = {
        {"forward", {0.0f, 0.0f, 1.0f}, 0.0f, 0.0f},
        {"right", {1.0f, 0.0f, 0.0f}, 90.0f, 0.0f},
        {"left", {-1.0f, 0.0f, 0.0f}, -90.0f, 0.0f},
        {"back", {0.0f, 0.0f, -1.0f}, 180.0f, 0.0f},
        {"zero vector", {0.0f, 0.0f, 0.0f}, 0.0f, 0.0f},
        {"nearly zero counts as zero", {1e-6f, 1e-6f, 1e-6f}, 0.0f, 0.0f},
        {"straight up", {0.0f, 1.0f, 0.0f}, 0.0f, 90.0f},
        {"straight down, long", {0.0f, -5.0f, 0.0f}, 0.0f, -90.0f},
        {"up and right at 45", {2.0f, 2.0f, 0.0f}, 90.0f, 45.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(MathUtil::YawDegrees(c.v), c.yaw, 1e-4f);
        EXPECT_NEAR(MathUtil::PitchDegrees(c.v), c.pitch, 1e-4f);
    }
}

// The planar y takes the role that z has in 3D: (-1, 1) is one left and one forward, hence -45.
TEST(MathUtil, YawOfPlanarVectorsReadsYAsForward) {
    EXPECT_NEAR(MathUtil::YawDegrees(PlanarVector(1.0f, 0.0f)), 90.0f, 1e-4f);
    EXPECT_NEAR(MathUtil::YawDegrees(PlanarVector(0.0f, -1.0f)), 180.0f, 1e-4f);
    EXPECT_NEAR(MathUtil::YawDegrees(PlanarVector(-1.0f, 1.0f)), -45.0f, 1e-4f);
    // Compared exactly, because a zero vector must yield 0 itself and not a small rounding
    // remainder.
    EXPECT_EQ(MathUtil::YawDegrees(PlanarVector::Zero), 0.0f);
}

TEST(MathUtil, DirectionsFromAnglesStartAlongForwardAndTurnTowardRight) {
    // The result's x and y are copied into a Vector2 because that is the type handed to Near here.
    EXPECT_TRUE(Near(Vector2(MathUtil::DegreesToVector(0.0f).x, MathUtil::DegreesToVector(0.0f).y), {0.0f, 1.0f}));
    EXPECT_TRUE(Near(Vector2(MathUtil::DegreesToVector(90.0f).x, MathUtil::DegreesToVector(90.0f).y), {1.0f, 0.0f}));
    EXPECT_TRUE(Near(MathUtil::DegreesToDirectionXZ(90.0f), Vector3(1.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(Near(MathUtil::DegreesToDirectionXZ(180.0f), Vector3(0.0f, 0.0f, -1.0f)));
    // Round trip from angle to direction and back. The angles stay strictly between -180 and 180,
    // because at a half turn the sign of the returned yaw hangs on rounding.
    for (float angle : {-135.0f, -30.0f, 0.0f, 60.0f, 170.0f}) {
        SCOPED_TRACE(angle);
        EXPECT_NEAR(MathUtil::YawDegrees(MathUtil::DegreesToDirectionXZ(angle)), angle, 1e-3f);
        EXPECT_NEAR(MathUtil::YawDegrees(MathUtil::DegreesToVector(angle)), angle, 1e-3f);
    }
}

// Angles from 180 upward lose a full turn: 270 - 360 = -90, and 180 itself becomes -180. That
// differs from YawDegrees, which reports a backward vector as +180.
TEST(MathUtil, SignedYawFoldsTheUpperHalfTurnIntoNegatives) {
    const FloatCase cases[] = {
        {"90 stays", 90.0f, 90.0f},
        {"270 becomes -90", 270.0f, -90.0f},
        {"180 becomes -180", 180.0f, -180.0f},
        {"0 stays", 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(MathUtil::SignedYaw(Quaternion::Euler(0.0f, c.input, 0.0f)), c.expected, 1e-3f);
    }
}

// The angle is not reduced to the shorter way round. A 270 degree turn has quaternion w =
// cos(135°), which is negative; dropping that sign would give 90 instead.
TEST(MathUtil, RotationAngleCoversTheWholeTurn) {
    EXPECT_NEAR(MathUtil::RotationAngleDegrees(Quaternion::identity), 0.0f, 1e-3f);
    EXPECT_NEAR(MathUtil::RotationAngleDegrees(Quaternion::AngleAxis(90.0f, Vector3::up)), 90.0f, 1e-3f);
    EXPECT_NEAR(MathUtil::RotationAngleDegrees(Quaternion::AngleAxis(270.0f, Vector3::right)), 270.0f, 1e-3f);
}

// Roll is measured around `axis`, from world up made perpendicular to the axis, to `v`. For axis
// (0, -1, 1) that reference points along (0, 1, 1), and its angle to (1, 1, 1) has cosine 2/√6, or
// 35.264 degrees.
TEST(MathUtil, RollIsSignedAngleFromTheAxisUp) {
    // Tilted slightly off the horizontal on purpose: with axis y at 0, or as small as 0.00009, the
    // function returns 0 whatever `v` is, so the signed cases could not be observed.
    const Vector3 ahead(0.0f, 0.001f, 1.0f);
    struct Case {
        const char* name;
        Vector3 axis;
        Vector3 v;
        float expected;
    };
    const Case cases[] = {
        {"up has no roll", ahead, Vector3::up, 0.0f},
        {"right rolls positive", ahead, Vector3::right, 90.0f},
        {"left rolls negative", ahead, Vector3::left, -90.0f},
        {"down is a half turn", ahead, Vector3::down, 180.0f},
        {"horizontal axis gives 0", Vector3::forward, Vector3::right, 0.0f},
        {"axis y just inside the dead band", {0.0f, 0.00009f, 1.0f}, Vector3::right, 0.0f},
        {"looking steeply down", {0.0f, -1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, 35.26439f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // 0.1: with the axis tilted by 0.001 the reference up leans by about 0.06 degrees.
        EXPECT_NEAR(MathUtil::RollDegrees(c.axis, c.v), c.expected, 0.1f);
    }
}

// The last check fixes the pitch sign for Euler input: x = -90 looks up. This is opposite to
// PitchDegrees, where up is +90.
TEST(MathUtil, ForwardDirectionsOfRotations) {
    EXPECT_TRUE(Near(MathUtil::ForwardOf(Quaternion::Euler(0.0f, 90.0f, 0.0f)), Vector3::right));
    EXPECT_TRUE(Near(MathUtil::ForwardOf(Quaternion::identity), Vector3::forward));
    EXPECT_TRUE(Near(MathUtil::ForwardFromEuler(0.0f, 180.0f, 0.0f), Vector3::back));
    EXPECT_TRUE(Near(MathUtil::ForwardFromEuler(-90.0f, 0.0f, 0.0f), Vector3::up));
}

// The quaternion product serves as the reference result. The tolerance is wider than the default
// call because the point is about 6 units long and rounding grows with length.
TEST(MathUtil, RotatePointThroughAMatrixAgreesWithTheQuaternion) {
    const Quaternion rotations[] = {Quaternion::identity, Quaternion::Euler(10.0f, 20.0f, 30.0f),
                                    Quaternion::AngleAxis(135.0f, Vector3(1.0f, 2.0f, -1.0f))};
    for (const Quaternion& q : rotations) {
        SCOPED_TRACE(testing::PrintToString(q));
        const Vector3 p(3.0f, -2.0f, 5.0f);
        EXPECT_TRUE(Near(MathUtil::RotatePoint(q, p), q * p, 1e-4f));
    }
}

// Forward (x, y, z) maps to (x, -z, y); up goes through the same axis swap and is then negated,
// giving (-x, z, -y). Checking both vectors pins the whole rotation, since forward alone would
// leave the roll free.
TEST(MathUtil, ConvertAttitudeSwapsAxesAndReversesUp) {
    const Quaternion attitudes[] = {Quaternion::identity, Quaternion::Euler(20.0f, 30.0f, 40.0f),
                                    Quaternion::Euler(-70.0f, 200.0f, 5.0f)};
    for (const Quaternion& q : attitudes) {
        SCOPED_TRACE(testing::PrintToString(q));
        const Vector3 f = q * Vector3::forward;
        const Vector3 u = q * Vector3::up;
        const Quaternion view = MathUtil::ConvertAttitude(q);
        EXPECT_TRUE(Near(view * Vector3::forward, Vector3(f.x, -f.z, f.y), 1e-4f));
        EXPECT_TRUE(Near(view * Vector3::up, Vector3(-u.x, u.z, -u.y), 1e-4f));
    }
    // Identity worked through the mapping: forward (0, 0, 1) becomes (0, -1, 0), which is down,
    // and up (0, 1, 0) becomes (0, 0, -1), which is back.
    EXPECT_TRUE(SameRotation(MathUtil::ConvertAttitude(Quaternion::identity),
                             Quaternion::LookRotation(Vector3::down, Vector3::back)));
}

// The offsets 3 and 4 give 5 although the heights differ by 12; two points on one vertical line
// are at distance 0.
TEST(MathUtil, DistanceXZIgnoresHeight) {
    EXPECT_FLOAT_EQ(MathUtil::DistanceXZ({0.0f, 5.0f, 0.0f}, {3.0f, -7.0f, 4.0f}), 5.0f);
    EXPECT_FLOAT_EQ(MathUtil::DistanceXZ({1.0f, 0.0f, 1.0f}, {1.0f, 100.0f, 1.0f}), 0.0f);
}

// ---------------------------------------------------------------------------------------------
// easing curves

TEST(MathUtil, EaseInOutKnownValues) {
    // `p` is the straight share of the curve, so the curved start ends at a = (1 - p) / 2 and the
    // line has slope 1 / (1 - a). For p = 0.5, a is 0.25 and the slope 4/3, and the start has
    // risen by half of 0.25 * 4/3, which is 1/6. With p = 0 no line is left and the start is 2t²,
    // so t = 0.25 gives 0.125.
    struct Case {
        const char* name;
        float t;
        float p;
        float expected;
    };
    const Case cases[] = {
        {"quadratic quarter", 0.25f, 0.0f, 0.125f},
        {"quadratic three quarters", 0.75f, 0.0f, 0.875f},
        {"half straight: end of the curved start", 0.25f, 0.5f, 1.0f / 6.0f},
        {"half straight: on the line", 0.4f, 0.5f, 0.5f + (0.4f - 0.5f) * 4.0f / 3.0f},
        {"half straight: start of the curved end", 0.75f, 0.5f, 5.0f / 6.0f},
        {"fully straight", 0.3f, 1.0f, 0.3f},
        {"nearly straight counts as straight", 0.3f, 0.99995f, 0.3f},
        {"before the start", -1.0f, 0.5f, 0.0f},
        {"after the end", 2.0f, 0.5f, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(MathUtil::EaseInOut(c.t, c.p), c.expected, 1e-6f);
    }
}

// Walks the curve in hundredths for several straight shares. Mirroring t around 0.5 must mirror
// the value, so f(t) = 1 - f(1 - t), and the middle stays at 0.5 for each share.
TEST(MathUtil, EaseInOutIsSymmetricMonotonicAndPassesTheMiddle) {
    for (float p : {0.0f, 0.2f, 0.5f, 0.8f, 1.0f}) {
        SCOPED_TRACE(p);
        EXPECT_FLOAT_EQ(MathUtil::EaseInOut(0.5f, p), 0.5f);
        float previous = 0.0f;
        for (int i = 0; i <= 100; ++i) {
            const float t = static_cast<float>(i) / 100.0f;
            const float value = MathUtil::EaseInOut(t, p);
            // The 1e-6 slack lets rounding dip slightly without counting as a decrease.
            EXPECT_GE(value, previous - 1e-6f) << "t = " << t;
            EXPECT_NEAR(value, 1.0f - MathUtil::EaseInOut(1.0f - t, p), 1e-5f) << "t = " << t;
            previous = value;
        }
    }
}

// Compares the rise just before each join with the rise just after; a jump or a kink makes them
// differ. The shares 0 and 1 are left out: at 1 the joins sit at t = 0 and t = 1, where clamping
// outside the range breaks the slope.
TEST(MathUtil, EaseInOutPiecesJoinWithoutAJump) {
    for (float p : {0.1f, 0.5f, 0.9f}) {
        SCOPED_TRACE(p);
        const float a = (1.0f - p) * 0.5f;
        // Small enough that the curve's own bend stays below the tolerance: at p = 0.9 it adds
        // about 1e-5 against the allowed 1e-4.
        const float h = 1e-3f;
        for (float join : {a, 1.0f - a}) {
            const float before = MathUtil::EaseInOut(join - h, p);
            const float at = MathUtil::EaseInOut(join, p);
            const float after = MathUtil::EaseInOut(join + h, p);
            EXPECT_NEAR(at - before, after - at, 1e-4f) << "slope changes at " << join;
        }
    }
}

// Each is one half of EaseInOut stretched to the full range, so EaseIn(t) equals 2 * EaseInOut(t /
// 2), and EaseOut is EaseIn turned around. At p = 0 they reduce to t² and 1 - (1 - t)², which give
// 0.09 and 0.51 for t = 0.3.
TEST(MathUtil, EaseInAndOutAreTheHalvesOfEaseInOut) {
    for (float p : {0.0f, 0.5f, 1.0f}) {
        SCOPED_TRACE(p);
        EXPECT_NEAR(MathUtil::EaseIn(0.0f, p), 0.0f, 1e-6f);
        EXPECT_NEAR(MathUtil::EaseIn(1.0f, p), 1.0f, 1e-6f);
        EXPECT_NEAR(MathUtil::EaseOut(0.0f, p), 0.0f, 1e-6f);
        EXPECT_NEAR(MathUtil::EaseOut(1.0f, p), 1.0f, 1e-6f);
        for (float t : {0.1f, 0.3f, 0.6f, 0.9f}) {
            EXPECT_NEAR(MathUtil::EaseOut(t, p), 1.0f - MathUtil::EaseIn(1.0f - t, p), 1e-6f) << "t = " << t;
        }
    }
    EXPECT_NEAR(MathUtil::EaseIn(0.3f, 0.0f), 0.09f, 1e-6f);
    EXPECT_NEAR(MathUtil::EaseOut(0.3f, 0.0f), 0.51f, 1e-6f);
    // With half of it straight, the ease-in accelerates over the first half and then runs at a
    // constant slope of 4/3 to 1.
    EXPECT_NEAR(MathUtil::EaseIn(0.75f, 0.5f), 2.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(MathUtil::EaseIn(0.875f, 0.5f), 2.0f / 3.0f + 0.125f * 4.0f / 3.0f, 1e-6f);
}

TEST(MathUtil, QuadraticEasesMatchTheirPolynomials) {
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.7f, 1.0f}) {
        SCOPED_TRACE(t);
        EXPECT_NEAR(MathUtil::EaseInQuad(t), t * t, 1e-6f);
        EXPECT_NEAR(MathUtil::EaseOutQuad(t), 1.0f - (1.0f - t) * (1.0f - t), 1e-6f);
        // Both branches give 0.5 at t = 0.5, so it does not matter which one takes the boundary.
        const float inOut = t <= 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        EXPECT_NEAR(MathUtil::EaseInOutQuad(t), inOut, 1e-6f);
    }
    // Outside 0 to 1 the result holds at the nearer end; without clamping, -0.5 would give 2 *
    // 0.25 = 0.5.
    EXPECT_EQ(MathUtil::EaseInOutQuad(-0.5f), 0.0f);
    EXPECT_EQ(MathUtil::EaseInOutQuad(1.5f), 1.0f);
}

// At the chosen t and p the four kinds give clearly different values, for t = 0.2 about 0.2, 0.31,
// 0.04 and 0.09, so a kind routed to the wrong curve fails.
TEST(MathUtil, EaseDispatchesByKindWithUnknownKindsAsEaseInOut) {
    const float p = 0.3f;
    for (float t : {0.2f, 0.6f}) {
        SCOPED_TRACE(t);
        EXPECT_FLOAT_EQ(MathUtil::Ease(EasingKind::Linear, t, p), t);
        EXPECT_FLOAT_EQ(MathUtil::Ease(EasingKind::EaseOut, t, p), MathUtil::EaseOut(t, p));
        EXPECT_FLOAT_EQ(MathUtil::Ease(EasingKind::EaseIn, t, p), MathUtil::EaseIn(t, p));
        EXPECT_FLOAT_EQ(MathUtil::Ease(EasingKind::EaseInOut, t, p), MathUtil::EaseInOut(t, p));
        // Values outside the named kinds, above and below, fall back to EaseInOut instead of
        // failing.
        EXPECT_FLOAT_EQ(MathUtil::Ease(static_cast<EasingKind>(7), t, p), MathUtil::EaseInOut(t, p));
        EXPECT_FLOAT_EQ(MathUtil::Ease(static_cast<EasingKind>(-1), t, p), MathUtil::EaseInOut(t, p));
    }
    // Linear clamps too, so progress past either end never leaves 0 to 1.
    EXPECT_EQ(MathUtil::Ease(EasingKind::Linear, 1.5f, p), 1.0f);
    EXPECT_EQ(MathUtil::Ease(EasingKind::Linear, -0.5f, p), 0.0f);
}

// ---------------------------------------------------------------------------------------------
// approach steps

TEST(MathUtil, ApproachFloatStepsWithoutOvershoot) {
    // The step is gap * rate * dt plus minSpeed * dt, limited to maxSpeed * dt. A minimum of -1
    // selects the default 0.002, so 10 * 0.1 + 0.0002 = 1.0002, while a maximum of -1 or 0 means
    // no cap. With minimum 9.8 the step is 0.05 + 0.98 = 1.03 over a gap of 1, and the result
    // stops at the target.
    struct Case {
        const char* name;
        float current, target, rate, dt, minSpeed, maxSpeed;
        float expected;
    };
    const Case cases[] = {
        {"rate times dt reaches 1", 0.0f, 10.0f, 100.0f, 0.02f, -1.0f, -1.0f, 10.0f},
        {"share of the gap plus the default minimum", 0.0f, 10.0f, 1.0f, 0.1f, -1.0f, -1.0f, 1.0002f},
        {"capped by the maximum speed", 0.0f, 10.0f, 1.0f, 0.1f, -1.0f, 5.0f, 0.5f},
        {"downward", 10.0f, 0.0f, 1.0f, 0.1f, -1.0f, -1.0f, 8.9998f},
        {"downward capped", 10.0f, 0.0f, 1.0f, 0.1f, -1.0f, 5.0f, 9.5f},
        {"gap within the minimum step", 0.0f, 0.0001f, 1.0f, 0.1f, -1.0f, -1.0f, 0.0001f},
        {"explicit minimum speed", 0.0f, 1.0f, 0.5f, 0.1f, 9.0f, -1.0f, 0.95f},
        {"step that would pass lands on target", 0.0f, 1.0f, 0.5f, 0.1f, 9.8f, -1.0f, 1.0f},
        {"a zero maximum does not cap", 0.0f, 10.0f, 1.0f, 0.1f, 0.0f, 0.0f, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The default minimum contributes only 0.0002 here, so the tolerance has to stay well
        // below that to notice it.
        EXPECT_NEAR(MathUtil::Approach(c.current, c.target, c.rate, c.dt, c.minSpeed, c.maxSpeed), c.expected, 1e-5f);
    }
}

TEST(MathUtil, ApproachVectorStepsAlongTheGap) {
    // The step length is worked out from the gap's length and applied along its direction, not per
    // component: for (3, 0, 4) it is 5 * 0.05 + 10 * 0.1 = 1.25, and 1.25 * (0.6, 0, 0.8) is
    // (0.75, 0, 1). The last row has no direction to step along, and a gap of 0 is not within a
    // minimum step of -0.1, so it needs its own handling.
    struct Case {
        const char* name;
        Vector3 current, target;
        float rate, dt, minSpeed;
        Vector3 expected;
    };
    const Vector3 origin = Vector3::zero;
    const Case cases[] = {
        {"share plus minimum along the unit gap", origin, {3.0f, 0.0f, 4.0f}, 0.5f, 0.1f, 10.0f, {0.75f, 0.0f, 1.0f}},
        {"default minimum", origin, {10.0f, 0.0f, 0.0f}, 1.0f, 0.1f, 0.002f, {1.0002f, 0.0f, 0.0f}},
        {"rate times dt reaches 1", origin, {1.0f, 2.0f, 3.0f}, 10.0f, 0.1f, 0.0f, {1.0f, 2.0f, 3.0f}},
        {"gap within the minimum step", origin, {0.0f, 0.05f, 0.0f}, 1.0f, 0.1f, 1.0f, {0.0f, 0.05f, 0.0f}},
        {"step that would pass lands on target", origin, {0.0f, 0.0f, 1.0f}, 0.5f, 0.1f, 9.8f, {0.0f, 0.0f, 1.0f}},
        {"already there with a negative minimum", {1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, 1.0f, 0.1f, -1.0f,
         {1.0f, 1.0f, 1.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 result = MathUtil::Approach(c.current, c.target, c.rate, c.dt, c.minSpeed);
        EXPECT_TRUE(Near(result, c.expected));
    }
    // Leaving out the minimum must give the same result as passing 0.002.
    EXPECT_TRUE(Near(MathUtil::Approach(origin, {10.0f, 0.0f, 0.0f}, 1.0f, 0.1f), {1.0002f, 0.0f, 0.0f}));
}

TEST(MathUtil, ApproachAngleTurnsTheShorterWayAndDoesNotWrap) {
    // Same step rule, with the gap taken as the shorter signed turn: from 170 to -170 it is 20, so
    // 2 + 0.1 leads to 172.1. The result is not wrapped, so 350 moves to 352.1. When rate * dt
    // reaches 1 the target comes back as given, -170 and not the equivalent 190, so callers can
    // see a jump of a full turn in the number.
    struct Case {
        const char* name;
        float current, target, rate, dt, minSpeed;
        float expected;
    };
    const Case cases[] = {
        {"through 180, not back through 0", 170.0f, -170.0f, 1.0f, 0.1f, 1.0f, 172.1f},
        {"forward", 10.0f, 30.0f, 1.0f, 0.1f, 1.0f, 12.1f},
        {"backward", 30.0f, 10.0f, 1.0f, 0.1f, 1.0f, 27.9f},
        {"result stays next to current", 350.0f, 10.0f, 1.0f, 0.1f, 1.0f, 352.1f},
        {"rate times dt reaches 1 gives the target as passed", 170.0f, -170.0f, 20.0f, 0.1f, 1.0f, -170.0f},
        {"within the minimum step", 0.0f, 0.05f, 1.0f, 0.1f, 1.0f, 0.05f},
        {"a step past the target lands on it", 0.0f, 1.0f, 0.5f, 0.1f, 9.8f, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(MathUtil::ApproachAngle(c.current, c.target, c.rate, c.dt, c.minSpeed), c.expected, 1e-4f);
    }
    // The default minimum for angles is 1 degree per second, unlike the 0.002 of the other
    // overloads, which would give 172.0002.
    EXPECT_NEAR(MathUtil::ApproachAngle(170.0f, -170.0f, 1.0f, 0.1f), 172.1f, 1e-4f);
    // Each component turns on its own with the same rate and minimum, repeating three rows of the
    // table above.
    EXPECT_TRUE(Near(MathUtil::ApproachEuler({170.0f, 10.0f, 30.0f}, {-170.0f, 30.0f, 10.0f}, 1.0f, 0.1f, 1.0f),
                     {172.1f, 12.1f, 27.9f}, 1e-4f));
}

// ---------------------------------------------------------------------------------------------
// ranges and shaping

TEST(MathUtil, RemapClampedStaysInsideTheOutputRange) {
    // The fraction (v - inMin) / (inMax - inMin) is clamped before it is applied to the output
    // range, which is why reversed ranges work: for 2 in 10 to 0 it is -8 / -10 = 0.8. An empty
    // input range has no fraction, so the result is defined as outMax.
    struct Case {
        const char* name;
        float v, inMin, inMax, outMin, outMax;
        float expected;
    };
    const Case cases[] = {
        {"empty input range gives outMax", 5.0f, 2.0f, 2.0f, 10.0f, 20.0f, 20.0f},
        {"reversed input range", 2.0f, 10.0f, 0.0f, 0.0f, 1.0f, 0.8f},
        {"reversed output range, clamped above", 50.0f, 0.0f, 10.0f, 1.0f, 0.0f, 0.0f},
        {"middle", 5.0f, 0.0f, 10.0f, 0.0f, 100.0f, 50.0f},
        {"below the input range", -5.0f, 0.0f, 10.0f, 0.0f, 100.0f, 0.0f},
        {"above the input range", 15.0f, 0.0f, 10.0f, 0.0f, 100.0f, 100.0f},
        {"above a reversed input range", 15.0f, 10.0f, 0.0f, 0.0f, 100.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(MathUtil::RemapClamped(c.v, c.inMin, c.inMax, c.outMin, c.outMax), c.expected, 1e-5f);
    }
}

TEST(MathUtil, RemapToIndexGivesEachIndexAnEqualShare) {
    // Indices first to last, both included, split the range equally: for 0 to 4 each covers 0.2,
    // so 0.19 gives 0 and 0.21 gives 1. The top value would fall one past the end (1.0 * 5 = 5)
    // and is held at the last index.
    struct Case {
        const char* name;
        float v, inMin, inMax;
        int first, last;
        int expected;
    };
    const Case cases[] = {
        {"top of the range is the last index", 1.0f, 0.0f, 1.0f, 0, 4, 4},
        {"just below the first share's end", 0.19f, 0.0f, 1.0f, 0, 4, 0},
        {"second share", 0.21f, 0.0f, 1.0f, 0, 4, 1},
        {"middle", 0.5f, 0.0f, 1.0f, 0, 4, 2},
        {"below the range", -3.0f, 0.0f, 1.0f, 0, 4, 0},
        {"above the range", 2.0f, 0.0f, 1.0f, 0, 4, 4},
        {"offset indices", 0.99f, 0.0f, 1.0f, 2, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MathUtil::RemapToIndex(c.v, c.inMin, c.inMax, c.first, c.last), c.expected);
    }
}

TEST(MathUtil, SoftMaxRoundsTheCornerOfMax) {
    // Between floor - width and floor + width the corner is replaced by the parabola floor + (x -
    // floor + width)² / (4 * width). At x = 0.5 with width 1 this is 1.5² / 4 = 0.5625, and at the
    // two ends it meets the plain max. A width of zero or less would break the division, so it
    // means no rounding.
    struct Case {
        const char* name;
        float x, floor, width;
        float expected;
    };
    const Case cases[] = {
        {"below the corner", -1.0f, 0.0f, 1.0f, 0.0f},
        {"at the floor", 0.0f, 0.0f, 1.0f, 0.25f},
        {"inside the corner", 0.5f, 0.0f, 1.0f, 0.5625f},
        {"above the corner", 1.0f, 0.0f, 1.0f, 1.0f},
        {"raised floor", 10.0f, 10.0f, 2.0f, 10.5f},
        {"negative width: plain max below", -2.0f, 0.0f, -3.0f, 0.0f},
        {"negative width: plain max above", 0.5f, 0.0f, -3.0f, 0.5f},
        {"zero width: plain max", 3.0f, 0.0f, 0.0f, 3.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(MathUtil::SoftMax(c.x, c.floor, c.width), c.expected, 1e-6f);
    }
}

// ---------------------------------------------------------------------------------------------
// geometry

TEST(MathUtil, ClosestPointOnSegmentClampsToTheEnds) {
    const Vector3 a(1.0f, 0.0f, 0.0f);
    const Vector3 b(5.0f, 0.0f, 0.0f);
    const Vector3 beyond = MathUtil::ClosestPointOnSegment({9.0f, 3.0f, 0.0f}, a, b);
    // Compared exactly per component: past the far end the result has to be b itself, with no
    // rounding from interpolation.
    EXPECT_EQ(beyond.x, b.x);
    EXPECT_EQ(beyond.y, b.y);
    EXPECT_EQ(beyond.z, b.z);
    EXPECT_TRUE(Near(MathUtil::ClosestPointOnSegment({-4.0f, 1.0f, 0.0f}, a, b), a));
    EXPECT_TRUE(Near(MathUtil::ClosestPointOnSegment({2.5f, 7.0f, -3.0f}, a, b), {2.5f, 0.0f, 0.0f}));
}

// With both ends equal the projection would divide by a squared length of 0; the shared end is the
// answer expected instead.
TEST(MathUtil, ClosestPointOnAZeroLengthSegmentIsItsEnd) {
    const Vector3 a(1.0f, 2.0f, 3.0f);
    const Vector3 result = MathUtil::ClosestPointOnSegment({4.0f, 4.0f, 4.0f}, a, a);
    EXPECT_TRUE(Near(result, a));
}

// Target and start share x and z, so there is no horizontal heading to aim along. Reaching 20 up
// against gravity 10 takes √(2 * 10 * 20) = 20, so a speed of 5 is raised to 20, while 30 is
// enough and is kept.
TEST(MathUtil, BallisticVelocityStraightUp) {
    // Out of reach: the speed is raised to what reaches the height.
    EXPECT_TRUE(Near(MathUtil::BallisticVelocity({1.0f, 0.0f, 1.0f}, {1.0f, 20.0f, 1.0f}, 5.0f, 10.0f),
                     {0.0f, 20.0f, 0.0f}));
    EXPECT_TRUE(Near(MathUtil::BallisticVelocity(Vector3::zero, {0.0f, 20.0f, 0.0f}, 30.0f, 10.0f),
                     {0.0f, 30.0f, 0.0f}));
}

TEST(MathUtil, BallisticVelocityTakesTheFlatterArcThroughTheTarget) {
    // The speeds here are all sufficient, so the launch must keep the given speed exactly while
    // still passing through the target.
    struct Case {
        const char* name;
        Vector3 to;
        float speed;
    };
    const float gravity = 10.0f;
    const Case cases[] = {
        {"level", {10.0f, 0.0f, 0.0f}, 20.0f},
        {"uphill, diagonal", {-6.0f, 2.0f, 8.0f}, 15.0f},
        {"downhill along z", {0.0f, -5.0f, 30.0f}, 25.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 v = MathUtil::BallisticVelocity(Vector3::zero, c.to, c.speed, gravity);
        const float across = std::sqrt(c.to.x * c.to.x + c.to.z * c.to.z);
        EXPECT_NEAR(v.get_magnitude(), c.speed, 1e-3f);
        EXPECT_NEAR(HeightAfter(v, across, gravity), c.to.y, 1e-2f);
        // The horizontal part points at the target.
        EXPECT_NEAR(v.x * c.to.z - v.z * c.to.x, 0.0f, 1e-3f);
        // The cross product above is also zero for a launch directly away from the target; a
        // positive dot product rules that out.
        EXPECT_GT(v.x * c.to.x + v.z * c.to.z, 0.0f);
    }
    // Level at 20 m/s over 10 m: sin 2θ = 0.25, the flatter arc is about 7.24 degrees.
    const Vector3 level = MathUtil::BallisticVelocity(Vector3::zero, {10.0f, 0.0f, 0.0f}, 20.0f, gravity);
    // The loop's checks hold for the steep arc as well, so this angle is what proves the flatter
    // one is chosen; the steep one would be about 82.76 degrees.
    EXPECT_NEAR(std::atan2(level.y, level.x) * MathUtil::kRadToDeg, 7.2388f, 1e-2f);
}

TEST(MathUtil, BallisticVelocityOutOfReachUsesTheLeastSpeedArc) {
    const float gravity = 10.0f;
    const Vector3 to(100.0f, 0.0f, 0.0f);  // 10 m/s reaches 10 m on level ground
    const Vector3 v = MathUtil::BallisticVelocity(Vector3::zero, to, 10.0f, gravity);
    EXPECT_GT(v.get_magnitude(), 10.0f);
    // The least speed that reaches a point is √(g * (height + straight-line distance)), here √(10
    // * (0 + 100)), about 31.6, launched at 45 degrees.
    EXPECT_NEAR(v.get_magnitude(), std::sqrt(1000.0f), 1e-2f);
    EXPECT_NEAR(std::atan2(v.y, v.x) * MathUtil::kRadToDeg, 45.0f, 1e-2f);
    EXPECT_NEAR(HeightAfter(v, 100.0f, gravity), 0.0f, 1e-1f);

    // The straight-line distance is 25, from 20 across and 15 up, so the least speed is √400 = 20.
    const Vector3 high(20.0f, 15.0f, 0.0f);
    const Vector3 up = MathUtil::BallisticVelocity(Vector3::zero, high, 5.0f, gravity);
    EXPECT_NEAR(up.get_magnitude(), std::sqrt(gravity * (15.0f + 25.0f)), 1e-2f);
    EXPECT_NEAR(HeightAfter(up, 20.0f, gravity), 15.0f, 1e-2f);
}

TEST(MathUtil, RectsOverlapCountsTouchingOnlyOnTheMaxEdges) {
    // Touching counts when a's max edge lies on b's min edge, but not the other way round, so the
    // answer depends on argument order: swapping the rects of the first row would turn true into
    // false.
    struct Case {
        const char* name;
        Rect a, b;
        bool expected;
    };
    const Rect b(10.0f, 10.0f, 10.0f, 10.0f);
    const Case cases[] = {
        {"a's right edge on b's left", {0.0f, 12.0f, 10.0f, 2.0f}, b, true},
        {"a's left edge on b's right", {20.0f, 12.0f, 5.0f, 2.0f}, b, false},
        {"a's top edge on b's bottom", {12.0f, 0.0f, 2.0f, 10.0f}, b, true},
        {"a's bottom edge on b's top", {12.0f, 20.0f, 2.0f, 5.0f}, b, false},
        {"overlapping", {5.0f, 5.0f, 10.0f, 10.0f}, b, true},
        {"inside", {12.0f, 12.0f, 1.0f, 1.0f}, b, true},
        {"apart", {0.0f, 0.0f, 5.0f, 5.0f}, b, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MathUtil::RectsOverlap(c.a, c.b), c.expected);
    }
}

TEST(MathUtil, RectsOverlapRelativeMovesTheRectOntoTheTarget) {
    const Rect r(105.0f, 105.0f, 10.0f, 10.0f);  // 5 inside origin's corner
    const Rect origin(100.0f, 100.0f, 50.0f, 50.0f);
    const Rect target(200.0f, 200.0f, 50.0f, 50.0f);
    EXPECT_FALSE(MathUtil::RectsOverlap(r, target));
    // The rect is shifted by target minus origin, here 100 on each axis, so it spans 205 to 215
    // and lies inside the target. The offset is then subtracted: 15 leaves x at 190 to 200,
    // touching the left edge, and 20 leaves 185 to 195, clear of it.
    EXPECT_TRUE(MathUtil::RectsOverlapRelative(r, origin, target, {0.0f, 0.0f}));
    EXPECT_TRUE(MathUtil::RectsOverlapRelative(r, origin, target, {15.0f, 0.0f}));   // touches target's left
    EXPECT_FALSE(MathUtil::RectsOverlapRelative(r, origin, target, {20.0f, 0.0f}));  // just left of it
    // Subtracting -45 puts the bottom at 250, the target's max edge, which does not count as
    // touching.
    EXPECT_FALSE(MathUtil::RectsOverlapRelative(r, origin, target, {0.0f, -45.0f}));  // on its top edge
}

// ---------------------------------------------------------------------------------------------
// index stepping and random choice

TEST(MathUtil, IndexStepping) {
    EXPECT_EQ(MathUtil::NextIndex(4, 5), 0);
    EXPECT_EQ(MathUtil::NextIndex(2, 5), 3);
    // The third argument is what comes back once the step reaches the count, not a lower bound
    // that is applied beforehand; with an empty range, (0, 0, -1), it returns -1 straight away.
    EXPECT_EQ(MathUtil::NextIndex(4, 5, 4), 4);
    EXPECT_EQ(MathUtil::NextIndex(1, 5, -1), 2);
    EXPECT_EQ(MathUtil::NextIndex(0, 0, -1), -1);
    // Stepping back stops at the lowest index, 0 by default or the third argument, and does not
    // wrap to the end as NextIndex wraps to the start.
    EXPECT_EQ(MathUtil::PrevIndex(0), 0);
    EXPECT_EQ(MathUtil::PrevIndex(3), 2);
    EXPECT_EQ(MathUtil::PrevIndex(3, 10, 3), 3);
    EXPECT_EQ(MathUtil::PrevIndex(7, 2, 3), 6);  // count takes no part
}

TEST(MathUtil, WeightedRandomIndexDrawsInProportionAndNeverPicksZeroWeights) {
    // The fixed seed makes the counts repeatable, so the test cannot fail by chance on some runs.
    engine::Random::InitState(7);
    const std::vector<float> weights{1.0f, 0.0f, 3.0f};
    int counts[3] = {0, 0, 0};
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) ++counts[MathUtil::WeightedRandomIndex(weights)];
    EXPECT_EQ(counts[1], 0);
    // The weights sum to 4, so 4000 draws should give about 1000 and 3000, each allowed to be off
    // by 200. The spread of such a count is only about 27, so the margin is wide.
    EXPECT_NEAR(counts[0], draws / 4, draws / 20);
    EXPECT_NEAR(counts[2], draws * 3 / 4, draws / 20);

    const float single[] = {2.5f};
    EXPECT_EQ(MathUtil::WeightedRandomIndex(single), 0);
}

TEST(MathUtil, WeightedRandomIndexIsReproducibleFromTheSeed) {
    const float weights[] = {1.0f, 2.0f, 3.0f, 4.0f};
    std::vector<int> first, second;
    engine::Random::InitState(99);
    for (int i = 0; i < 50; ++i) first.push_back(MathUtil::WeightedRandomIndex(weights));
    // Reseeding restarts the sequence; without it the second run would continue where the first
    // stopped and the lists would differ.
    engine::Random::InitState(99);
    for (int i = 0; i < 50; ++i) second.push_back(MathUtil::WeightedRandomIndex(weights));
    EXPECT_EQ(first, second);
}

// With no weights there is no valid index to return, so the call throws rather than returning a
// marker value.
TEST(MathUtil, WeightedRandomIndexOfNoWeightsThrows) {
    EXPECT_THROW((void)MathUtil::WeightedRandomIndex(std::vector<float>{}), engine::ArgumentOutOfRangeException);
}

// ---------------------------------------------------------------------------------------------
// text forms

TEST(MathUtil, TextFormsListTheirValuesInOrder) {
    EXPECT_EQ(MathUtil::FormatVector3(1.0f, 2.5f, -3.0f), "(1, 2.5, -3)");
    EXPECT_EQ(MathUtil::FormatVector4(0.25f, 0.0f, 100.0f, -1.5f), "(0.25, 0, 100, -1.5)");
    // The second argument is the full size, while the text shows extents, which are half of it:
    // (2, 4, 6) prints as (1, 2, 3).
    const Bounds b({1.0f, 2.0f, 3.0f}, {2.0f, 4.0f, 6.0f});
    EXPECT_EQ(MathUtil::FormatBounds(b), "Center: (1, 2, 3), Extents: (1, 2, 3)");
    EXPECT_EQ(MathUtil::FormatBounds(b, false), MathUtil::FormatBounds(b));
    // Min and max are the center minus and plus the extents: (1, 2, 3) ± (1, 2, 3).
    EXPECT_EQ(MathUtil::FormatBounds(b, true), "Min: (0, 0, 0), Max: (2, 4, 6)");
}
