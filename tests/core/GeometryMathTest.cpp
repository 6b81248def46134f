/*
 * Checks static geometry helpers, from planes, triangles and rays to rotations, curves and easing,
 * on inputs small enough to solve by hand. Most tests run a table of named cases through one
 * helper, with the case name traced so that a failure points at its row. Helpers with an output
 * parameter are checked on that output as well as on the return value, including when they report
 * a miss. The tests share no state and can run in any order.
 */
#include "core/GeometryMath.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/MathAssertions.h"
#include "engine/Mathf.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using game::GeometryMath;
using testing_math::Near;

// The plane passes through y = 2 with its normal up, so only y changes. A point at 5 moves down by
// 3 and one at -5 moves up by 7, which shows that the signed distance is used.
TEST(GeometryMath, ProjectOnPlaneMovesThePointAlongTheNormal) {
    EXPECT_TRUE(Near(GeometryMath::ProjectOnPlane({0, 2, 0}, Vector3::up, {3, 5, -1}), {3, 2, -1}));
    EXPECT_TRUE(Near(GeometryMath::ProjectOnPlane({0, 2, 0}, Vector3::up, {3, -5, -1}), {3, 2, -1}));
}

TEST(GeometryMath, NearestPointsOnEdgeLineAndSegment) {
    // The position along ab is dot(p - a, b - a) / 4. For p = (5, -2, 0) that is 10 / 4 = 2.5: the
    // line version returns x = 5, while the edge and segment versions stop at b. For x = -1 it is
    // -0.5, and those two stop at a.
    const Vector3 a(0, 0, 0), b(2, 0, 0);
    struct Case {
        const char* name;
        Vector3 p;
        Vector3 edge, line, segment;
    } const cases[] = {
        {"beside the middle", {1, 1, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}},
        {"before a", {-1, 1, 3}, {0, 0, 0}, {-1, 0, 0}, {0, 0, 0}},
        {"past b", {5, -2, 0}, {2, 0, 0}, {5, 0, 0}, {2, 0, 0}},
        {"on b", {2, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Near(GeometryMath::NearestPointOnEdge(a, b, c.p), c.edge));
        EXPECT_TRUE(Near(GeometryMath::NearestPointOnLine(a, b, c.p), c.line));
        EXPECT_TRUE(Near(GeometryMath::NearestPointOnSegment(a, b, c.p), c.segment));
    }
}

TEST(GeometryMath, PointTowardsStepsAlongTheUnitDirection) {
    Vector3 direction;
    // The offset (0, 0, 10) is reduced to unit length before the distance of 2 is applied, so how
    // far away the target lies has no effect. The unit direction is also handed back.
    EXPECT_TRUE(Near(GeometryMath::PointTowards({1, 0, 0}, 2.0f, {1, 0, 10}, direction), {1, 0, 2}));
    EXPECT_TRUE(Near(direction, Vector3::forward));
    // A negative distance steps away from the target.
    EXPECT_TRUE(Near(GeometryMath::PointTowards({0, 0, 0}, -3.0f, {0, 4, 0}), {0, -3, 0}));
}

TEST(GeometryMath, DistanceRatioAndToleranceTests) {
    // The squared distance to the second point over that to the first: 16 / 4 = 4.
    EXPECT_FLOAT_EQ(GeometryMath::SqrDistanceRatio({0, 0, 0}, {2, 0, 0}, {0, 4, 0}), 4.0f);
    struct Case {
        float a, b, range;
        // The comparison is strict: a difference of exactly 0.5 fails a range of 0.5, and a range
        // of 0 rejects even equal values.
        bool expected;
    } const cases[] = {{1.0f, 1.05f, 0.1f, true}, {1.0f, 1.5f, 0.5f, false}, {1.0f, 1.0f, 0.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.b);
        EXPECT_EQ(GeometryMath::Approximately(c.a, c.b, c.range), c.expected);
        EXPECT_EQ(GeometryMath::Approximately(Vector3(0, c.a, 0), Vector3(0, c.b, 0), c.range), c.expected);
    }
    // The vector form measures the length of the difference, here 0.5. A check per component would
    // also accept 0.49, since 0.3 and 0.4 are both below it.
    EXPECT_TRUE(GeometryMath::Approximately(Vector3(0, 0, 0), Vector3(0.3f, 0.4f, 0), 0.51f));
    EXPECT_FALSE(GeometryMath::Approximately(Vector3(0, 0, 0), Vector3(0.3f, 0.4f, 0), 0.49f));
}

TEST(GeometryMath, TriangleNormalAndAreaFollowTheWindingAndNeverGoNegative) {
    // The normal follows cross(b - a, c - a), so swapping the last two corners flips it from up to
    // down.
    EXPECT_TRUE(Near(GeometryMath::TriangleNormal({0, 0, 0}, {0, 0, 1}, {1, 0, 0}), Vector3::up));
    EXPECT_TRUE(Near(GeometryMath::TriangleNormal({0, 0, 0}, {1, 0, 0}, {0, 0, 1}), Vector3::down));
    // Half the length of the cross product, 4 / 2 = 2. Taking the length drops the sign, so both
    // windings agree.
    EXPECT_FLOAT_EQ(GeometryMath::TriangleArea({0, 0, 0}, {2, 0, 0}, {0, 0, 2}), 2.0f);
    EXPECT_FLOAT_EQ(GeometryMath::TriangleArea({0, 0, 0}, {0, 0, 2}, {2, 0, 0}), 2.0f);
    EXPECT_EQ(GeometryMath::TriangleArea({0, 0, 0}, {1, 1, 1}, {2, 2, 2}), 0.0f);
    // Corners on one line have no normal, and the result is the zero vector instead of a division
    // by zero length.
    EXPECT_TRUE(Near(GeometryMath::TriangleNormal({0, 0, 0}, {1, 1, 1}, {2, 2, 2}), Vector3::zero));
}

TEST(GeometryMath, BarycentricWeightsAndInsideTests) {
    // The triangle has area 4.5, and each weight is the area of the triangle formed by the point
    // and the side opposite that corner, divided by 4.5.
    const Vector3 a(0, 0, 0), b(3, 0, 0), c(0, 0, 3);
    struct Case {
        const char* name;
        Vector3 p;
        Vector3 weights;
        bool inside;
    } const cases[] = {
        {"corner a", a, {1, 0, 0}, true},
        {"corner b", b, {0, 1, 0}, true},
        {"corner c", c, {0, 0, 1}, true},
        {"centroid", {1, 0, 1}, {1.0f / 3, 1.0f / 3, 1.0f / 3}, true},
        // Unsigned areas: the weights of an outside point add up to more than 1.
        {"outside beyond bc", {3, 0, 3}, {1, 1, 1}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const Vector3 w = GeometryMath::Barycentric(a, b, c, k.p);
        EXPECT_TRUE(Near(w, k.weights));
        EXPECT_EQ(GeometryMath::InsideTriangle(a, b, c, k.p), k.inside);
    }
    // The areas facing a, b and c are 3, 6 and 1.5, so the weights sum to 10.5 / 4.5, about 2.33.
    // No weight is negative, so it is the sum that shows the point to be outside.
    const Vector3 outside = GeometryMath::Barycentric(a, b, c, {4, 0, 1});
    EXPECT_GT(outside.x + outside.y + outside.z, 1.0f);
    EXPECT_FALSE(GeometryMath::InsideTriangle(a, b, c, {4, 0, 1}));
    EXPECT_TRUE(Near(GeometryMath::FromBarycentric(a, b, c, {0.5f, 0.25f, 0.25f}), {0.75f, 0, 0.75f}));
    EXPECT_FALSE(GeometryMath::InsideBarycentric({-0.1f, 0.5f, 0.5f}));
    // No weight is negative here, but they add up to 1.1, so the sum alone rules the point out. A
    // weight of exactly 0, as in the next check, lies on an edge and counts as inside.
    EXPECT_FALSE(GeometryMath::InsideBarycentric({0.5f, 0.5f, 0.1f}));
    EXPECT_TRUE(GeometryMath::InsideBarycentric({0.5f, 0.5f, 0.0f}));
}

TEST(GeometryMath, ClosestPointOnTriangleFromAboveBesideAndBeyond) {
    // The triangle lies in the plane y = 0, so height drops out first. What remains is either
    // inside already or moves to the nearest edge or corner: (3, 0, 3) goes to (2, 0, 2), where x
    // + z = 4.
    const Vector3 a(0, 0, 0), b(4, 0, 0), c(0, 0, 4);
    struct Case {
        const char* name;
        Vector3 p;
        Vector3 expected;
    } const cases[] = {
        {"above the inside", {1, 5, 1}, {1, 0, 1}},
        {"below the inside", {1, -2, 2}, {1, 0, 2}},
        {"beyond corner a", {-1, 3, -1}, a},
        {"beyond corner b", {6, 1, -1}, b},
        {"beside edge ab", {2, 1, -3}, {2, 0, 0}},
        {"beside edge bc", {3, 0, 3}, {2, 0, 2}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_TRUE(Near(GeometryMath::ClosestPointOnTriangle(a, b, c, k.p), k.expected, 1e-4f));
    }
}

TEST(GeometryMath, SegmentCrossesPlaneOnlyWhenTheEndsAreStrictlyOnOppositeSides) {
    // The crossing comes from the signed distances of both ends. From y = 0 to y = 4 these are -1
    // and 3, so the hit is a quarter of the way along, at (0, 1, 1). An end on the plane has
    // distance 0, which is on neither side and does not count as crossing.
    const Vector3 planePoint(0, 1, 0), normal = Vector3::up;
    struct Case {
        const char* name;
        Vector3 s0, s1;
        bool crosses;
        Vector3 hit;
    } const cases[] = {
        {"downwards through", {2, 3, 0}, {2, -1, 0}, true, {2, 1, 0}},
        {"upwards through", {0, 0, 0}, {0, 4, 4}, true, {0, 1, 1}},
        {"both above", {0, 2, 0}, {0, 3, 0}, false, {0, 1, 0}},
        {"end on the plane", {5, 1, 0}, {5, 3, 0}, false, {5, 1, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Starts from a value that no case expects, so the check proves the output is written even
        // when the result is false. It then holds the point where the extended line meets the
        // plane.
        Vector3 hit(-9, -9, -9);
        EXPECT_EQ(GeometryMath::SegmentCrossesPlane(planePoint, normal, k.s0, k.s1, hit), k.crosses);
        EXPECT_TRUE(Near(hit, k.hit, 1e-4f));
    }
}

TEST(GeometryMath, RaySphereTakesTheFirstPointAheadAndMissesSpheresBehind) {
    // The sphere spans z = 8 to 12 on the axis. From z = 9 the near point lies behind, so the far
    // one at 12 is taken. From z = 12 going outwards the distance is 0, which still counts as
    // ahead.
    const Vector3 centre(0, 0, 10);
    const float radius = 2.0f;
    struct Case {
        const char* name;
        Vector3 origin, direction;
        bool hits;
        Vector3 hit;
    } const cases[] = {
        {"from outside towards", {0, 0, 0}, {0, 0, 1}, true, {0, 0, 8}},
        {"unnormalized direction", {0, 0, 0}, {0, 0, 5}, true, {0, 0, 8}},
        {"from inside", {0, 0, 9}, {0, 0, 1}, true, {0, 0, 12}},
        {"from the centre sideways", centre, {1, 0, 0}, true, {2, 0, 10}},
        {"tangent ahead", {2, 0, 0}, {0, 0, 1}, true, {2, 0, 10}},
        {"origin on the surface leaving", {0, 0, 12}, {0, 0, 1}, true, {0, 0, 12}},
        {"past the sphere pointing away", {0, 0, 20}, {0, 0, 1}, false, {0, 0, 20}},
        {"sphere behind the origin", {0, 0, 0}, {0, 0, -1}, false, {0, 0, 0}},
        {"tangent behind", {2, 0, 20}, {0, 0, 1}, false, {2, 0, 20}},
        {"clear miss", {0, 5, 0}, {0, 0, 1}, false, {0, 5, 0}},
        {"zero direction", {0, 0, 0}, {0, 0, 0}, false, {0, 0, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Vector3 hit(-9, -9, -9);
        EXPECT_EQ(GeometryMath::RaySphere(k.origin, k.direction, centre, radius, hit), k.hits);
        // On a miss the output is the ray's origin, so callers must test the return value before
        // using the point. The zero direction takes this path too and yields no NaN.
        EXPECT_TRUE(Near(hit, k.hit, 1e-4f));
    }
}

TEST(GeometryMath, FieldOfViewConvertsBothWays) {
    // Goes through the half angle: tan(45) * 9 / 16 = 0.5625, whose arctangent is 29.36 degrees,
    // doubled to 58.72. Scaling the angle itself would give 50.6.
    const float vertical = GeometryMath::VerticalFov(90.0f, 16.0f, 9.0f);
    EXPECT_NEAR(vertical, 58.72f, 0.01f);
    EXPECT_NEAR(GeometryMath::HorizontalFov(vertical, 16.0f, 9.0f), 90.0f, 1e-3f);
    EXPECT_NEAR(GeometryMath::VerticalFov(60.0f, 4.0f, 4.0f), 60.0f, 1e-4f);
}

TEST(GeometryMath, QuaternionParts) {
    // Chosen for its whole length: 1 + 4 + 4 + 16 = 25, whose root is 5.
    const Quaternion q(1, 2, 2, 4);
    const Quaternion conjugate = GeometryMath::Conjugate(q);
    EXPECT_EQ(conjugate.x, -1.0f);
    EXPECT_EQ(conjugate.y, -2.0f);
    EXPECT_EQ(conjugate.z, -2.0f);
    EXPECT_EQ(conjugate.w, 4.0f);
    EXPECT_FLOAT_EQ(GeometryMath::QuaternionLength(q), 5.0f);
    // Divides the conjugate by the length, not by its square, so x is -1 / 5. The true inverse of
    // this quaternion would have -1 / 25; the two agree only for unit length, as the turn below
    // shows.
    const Quaternion inverse = GeometryMath::InverseNormalized(q);
    EXPECT_FLOAT_EQ(inverse.x, -0.2f);
    EXPECT_FLOAT_EQ(inverse.w, 0.8f);

    const Quaternion turn = Quaternion::AngleAxis(90.0f, Vector3::up);
    EXPECT_TRUE(testing_math::SameRotation(GeometryMath::InverseNormalized(turn), Quaternion::Inverse(turn)));
    // AngleAxis takes degrees but RotationAngle returns radians.
    EXPECT_NEAR(GeometryMath::RotationAngle(turn), Mathf::PI * 0.5f, 1e-5f);
    EXPECT_TRUE(Near(GeometryMath::RotationAxis(turn), Vector3::up));
    // The identity turns about no axis, so zero is returned and callers cannot count on a unit
    // vector.
    EXPECT_TRUE(Near(GeometryMath::RotationAxis(Quaternion::identity), Vector3::zero));
    EXPECT_EQ(GeometryMath::RotationAngle(Quaternion::identity), 0.0f);
}

TEST(GeometryMath, AxesOfARotationAreUnitEvenForAScaledQuaternion) {
    const Quaternion turn = Quaternion::AngleAxis(90.0f, Vector3::up);
    // Three times the length but the same rotation. Rotating a vector with it unnormalized would
    // stretch the result by 9.
    const Quaternion scaled(turn.x * 3, turn.y * 3, turn.z * 3, turn.w * 3);
    for (const Quaternion& q : {turn, scaled}) {
        EXPECT_TRUE(Near(GeometryMath::ForwardOf(q), Vector3::right));
        EXPECT_TRUE(Near(GeometryMath::RightOf(q), Vector3::back));
        EXPECT_TRUE(Near(GeometryMath::UpOf(q), Vector3::up));
    }
}

TEST(GeometryMath, CurvePassesThroughItsThreePoints) {
    const Vector3 p0(0, 0, 0), p1(1, 2, 0), p2(4, 0, 1);
    EXPECT_TRUE(Near(GeometryMath::CurvePoint(p0, p1, p2, 0.0f), p0));
    EXPECT_TRUE(Near(GeometryMath::CurvePoint(p0, p1, p2, 0.5f), p1));
    EXPECT_TRUE(Near(GeometryMath::CurvePoint(p0, p1, p2, 1.0f), p2));
    // The offset runs from the given point to the curve: (1, 2, 0) - (1, 1, 1).
    EXPECT_TRUE(Near(GeometryMath::CurveOffset({1, 1, 1}, p0, p1, p2, 0.5f), {0, 1, -1}));
    // The control point is not on the curve: the middle of the Bézier is a quarter-half-quarter mix.
    const Vector3 k(2, 4, 0);
    EXPECT_TRUE(Near(GeometryMath::QuadraticBezier(p0, k, p2, 0.5f), 0.25f * p0 + 0.5f * k + 0.25f * p2));
    // The parameter is not clamped. At 2 the weights are 1, -4 and 4, giving -4 * (2, 4, 0) + 4 *
    // (4, 0, 1).
    EXPECT_TRUE(Near(GeometryMath::QuadraticBezier(p0, k, p2, 2.0f), {8, -16, 4}));
}

TEST(GeometryMath, CurveLengthMeasuresUpToTheLastPoint) {
    const Vector3 p0(0, 0, 0), p1(1, 0, 0), p2(2, 0, 0);
    // The last argument is the number of straight pieces; with none there is nothing to add up.
    EXPECT_EQ(GeometryMath::CurveLength(p0, p1, p2, 0), 0.0f);
    EXPECT_FLOAT_EQ(GeometryMath::CurveLength(p0, p1, p2, 1), 2.0f);
    // A seventh has no exact float form, so this would fall short of 2 if the last piece did not
    // reach the end point.
    EXPECT_FLOAT_EQ(GeometryMath::CurveLength(p0, p1, p2, 7), 2.0f);
    // The arch y = x(2 − x) through (0,0), (1,1), (2,0): √5 + asinh(2)/2 long, approached from below.
    const float coarse = GeometryMath::CurveLength({0, 0, 0}, {1, 1, 0}, {2, 0, 0}, 4);
    const float fine = GeometryMath::CurveLength({0, 0, 0}, {1, 1, 0}, {2, 0, 0}, 256);
    // Chords cut corners, so the sum stays below the true length: four pieces give about 2.921.
    // The 256 pieces include the same four division points, so refining cannot shorten the result.
    EXPECT_GT(coarse, 2.0f);
    EXPECT_GE(fine, coarse);
    EXPECT_NEAR(fine, 2.9579f, 1e-3f);
}

TEST(GeometryMath, NearestCurveSampleIncludesBothEndsAndPrefersTheFirstOnATie) {
    const Vector3 p0(0, 0, 0), p1(1, 0, 0), p2(2, 0, 0);
    float t = -1.0f;
    // Four pieces give samples at x = 0, 0.5, 1, 1.5 and 2. The offset runs from the point to the
    // nearest sample, and t receives that sample's parameter.
    EXPECT_TRUE(Near(GeometryMath::NearestCurveSample({2.2f, 1, 0}, p0, p1, p2, 4, t), {-0.2f, -1, 0}));
    EXPECT_EQ(t, 1.0f);
    // With two pieces the samples at 0 and 1 are both 0.5 away; a later sample must be strictly
    // nearer to win.
    EXPECT_TRUE(Near(GeometryMath::NearestCurveSample({0.5f, 0, 0}, p0, p1, p2, 2, t), {-0.5f, 0, 0}));
    EXPECT_EQ(t, 0.0f);
    EXPECT_TRUE(Near(GeometryMath::NearestCurveSample({1.1f, 0, 0}, p0, p1, p2, 4, t), {-0.1f, 0, 0}));
    EXPECT_EQ(t, 0.5f);
    t = -1.0f;
    // With no pieces the start is still sampled, so both outputs are valid.
    EXPECT_TRUE(Near(GeometryMath::NearestCurveSample({5, 0, 0}, p0, p1, p2, 0, t), {-5, 0, 0}));
    EXPECT_EQ(t, 0.0f);
}

TEST(GeometryMath, ParabolicSineMatchesSineAtItsKeyPoints) {
    struct Case {
        // The values fit the parabola 4x(pi - x) / pi^2. At pi / 6 it gives 4 * 1/6 * 5/6 = 5/9,
        // where the real sine is 0.5, so the match holds at the key points and not between them.
        float x, expected;
    } const cases[] = {{0.0f, 0.0f}, {Mathf::PI / 2, 1.0f}, {Mathf::PI, 0.0f}, {Mathf::PI / 6, 5.0f / 9.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_NEAR(GeometryMath::ParabolicSine(c.x), c.expected, 1e-5f);
    }
}

TEST(GeometryMath, LerpsAreUnclamped) {
    // 0 + 10 * 1.5 = 15: a parameter outside 0 to 1 extrapolates, so callers that need a bounded
    // result must clamp it themselves.
    EXPECT_FLOAT_EQ(GeometryMath::Lerp(0.0f, 10.0f, 1.5f), 15.0f);
    EXPECT_FLOAT_EQ(GeometryMath::Lerp(2.0f, 4.0f, -1.0f), 0.0f);
    EXPECT_TRUE(Near(GeometryMath::LerpUnclamped(Vector3(0, 0, 0), Vector3(2, 4, 6), 1.5f), {3, 6, 9}));
    EXPECT_TRUE(Near(GeometryMath::LerpUnclamped(Vector2(0, 0), Vector2(2, 4), -0.5f), {-1, -2}));
}

TEST(GeometryMath, EasingCurvesHitTheirEnds) {
    struct Case {
        const char* name;
        float actual, expected;
    } const cases[] = {
        {"QuadInOut middle", GeometryMath::QuadInOut(0, 10, 0.5f), 5.0f},
        {"QuadInOut quarter", GeometryMath::QuadInOut(0, 10, 0.25f), 1.25f},
        {"QuadInOut three quarters", GeometryMath::QuadInOut(0, 10, 0.75f), 8.75f},
        {"QuadInOut clamped above", GeometryMath::QuadInOut(0, 10, 2.0f), 10.0f},
        {"QuadInOut clamped below", GeometryMath::QuadInOut(3, 10, -1.0f), 3.0f},
        {"SpringLerp end", GeometryMath::SpringLerp(0, 1, 1.0f), 1.0f},
        {"SpringLerp start", GeometryMath::SpringLerp(0, 1, 0.0f), 0.0f},
        {"SpringLerp clamped", GeometryMath::SpringLerp(2, 4, 3.0f), 4.0f},
        {"SmoothStep middle", GeometryMath::SmoothStep(5, 0, 10), 0.5f},
        {"SmoothStep below", GeometryMath::SmoothStep(-1, 0, 10), 0.0f},
        {"SmoothStep above", GeometryMath::SmoothStep(20, 0, 10), 1.0f},
        {"SmoothStep quarter", GeometryMath::SmoothStep(2.5f, 0, 10), 0.15625f},
        {"Bounce at 1", GeometryMath::Bounce(1.0f), 0.0f},
        // 6.28 falls short of 2π, so the bounce at 0 is small but not zero.
        {"Bounce at 0", GeometryMath::Bounce(0.0f), 0.0031853f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.actual, c.expected, 1e-5f);
    }
    float highest = 0.0f;
    // The spring must overshoot its end by more than 5 percent on the way, even though it settles
    // on exactly 1. Dividing an integer counter keeps the last sample at 1 without built-up
    // rounding.
    for (int i = 0; i <= 100; ++i) highest = std::fmax(highest, GeometryMath::SpringLerp(0, 1, i / 100.0f));
    EXPECT_GT(highest, 1.05f);
}

TEST(GeometryMath, AngleLerpCrossesTheSeamTheShortWay) {
    struct Case {
        float start, end, t, expected;
    } const cases[] = {
        {350, 10, 0.5f, 360}, {10, 350, 0.5f, 0}, {10, 90, 0.5f, 50},
        {350, 10, 1.0f, 370},  // not wrapped back
        {10, 350, 1.0f, -10}, {0, 180, 0.5f, 90},
    };
    // From 350 to 10 the difference of -340 becomes 20, so half way is 360. From 10 to 350 it
    // becomes -20, so half way is 0. A difference of exactly 180 keeps its direction.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " -> " << c.end << " at " << c.t);
        EXPECT_FLOAT_EQ(GeometryMath::AngleLerp(c.start, c.end, c.t), c.expected);
    }
}

TEST(GeometryMath, CyclicIndicesWrapOnce) {
    EXPECT_EQ(GeometryMath::NextIndexWrap(4, 5), 0);
    EXPECT_EQ(GeometryMath::NextIndexWrap(2, 5), 3);
    EXPECT_EQ(GeometryMath::StepIndexWrap(3, 5, 4), 2);
    EXPECT_EQ(GeometryMath::StepIndexWrap(1, 5, 2), 3);
    // The count is subtracted at most once: 4 + 9 - 5 = 8 is still out of range. For an index
    // already in range, a step no larger than the count is sure to land inside.
    EXPECT_EQ(GeometryMath::StepIndexWrap(4, 5, 9), 8);
}
