/*
 * Pins down the float ground-plane vector, whose y holds the z of a 3D vector while the 3D height
 * is dropped or supplied by the caller. Two kinds of equality are kept apart: the operators
 * compare a squared distance with a threshold, while Equals compares components exactly. Most
 * checks therefore use Equals, since == would let small errors through.
 */
#include "core/PlanarVector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/PlanarIntVector.h"
#include "engine/Exceptions.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

using engine::Vector3;
using game::PlanarIntVector;
using game::PlanarVector;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

}  // namespace

TEST(PlanarVector, TakesTheGroundPlaneComponentsOfAVector3) {
    // The 3D y of 7 is the height and is dropped; the z of 2 becomes the planar y.
    const PlanarVector p(Vector3(1.0f, 7.0f, 2.0f));
    EXPECT_EQ(p.x, 1.0f);
    EXPECT_EQ(p.y, 2.0f);
    EXPECT_EQ(PlanarVector::FromVector3(Vector3(-3.0f, 9.0f, 4.0f)).y, 4.0f);
}

TEST(PlanarVector, GoesBackTo3DAtTheGivenHeight) {
    const PlanarVector p(1.0f, 2.0f);
    const Vector3 up = p.ToVector3(5.0f);
    EXPECT_EQ(up.x, 1.0f);
    EXPECT_EQ(up.y, 5.0f);
    EXPECT_EQ(up.z, 2.0f);
    EXPECT_EQ(PlanarVector::ToVector3(p, -1.0f).y, -1.0f);

    Vector3 kept(9.0f, 8.0f, 7.0f);
    // Without a height argument only x and z are overwritten, so the 8 stays; the overload with a
    // height replaces y as well.
    p.ApplyTo(kept);
    EXPECT_EQ(kept.x, 1.0f);
    EXPECT_EQ(kept.y, 8.0f);
    EXPECT_EQ(kept.z, 2.0f);
    p.ApplyTo(kept, 3.0f);
    EXPECT_EQ(kept.y, 3.0f);
}

TEST(PlanarVector, OffsetsA3DPointOnTheGroundKeepingItsHeight) {
    const Vector3 sum = Vector3(1.0f, 5.0f, 1.0f) + PlanarVector(2.0f, 3.0f);
    EXPECT_EQ(sum.x, 3.0f);
    EXPECT_EQ(sum.y, 5.0f);
    EXPECT_EQ(sum.z, 4.0f);
    const Vector3 difference = Vector3(1.0f, 5.0f, 1.0f) - PlanarVector(2.0f, 3.0f);
    EXPECT_EQ(difference.x, -1.0f);
    EXPECT_EQ(difference.y, 5.0f);
    EXPECT_EQ(difference.z, -2.0f);
}

TEST(PlanarVector, ArithmeticIsComponentWise) {
    const PlanarVector a(1.0f, 2.0f), b(3.0f, -5.0f);
    EXPECT_TRUE((a + b).Equals(PlanarVector(4.0f, -3.0f)));
    EXPECT_TRUE((a - b).Equals(PlanarVector(-2.0f, 7.0f)));
    EXPECT_TRUE((-a).Equals(PlanarVector(-1.0f, -2.0f)));
    EXPECT_TRUE((a * 3.0f).Equals(PlanarVector(3.0f, 6.0f)));
    EXPECT_TRUE((3.0f * a).Equals(PlanarVector(3.0f, 6.0f)));
    EXPECT_TRUE((b / 2.0f).Equals(PlanarVector(1.5f, -2.5f)));
    // Division follows IEEE rules: non-zero components over zero become infinite and nothing is
    // thrown.
    const PlanarVector byZero = a / 0.0f;
    EXPECT_TRUE(std::isinf(byZero.x) && std::isinf(byZero.y));

    PlanarVector accumulated = a;
    // Add changes its receiver, unlike operator+. Two additions give (1 + 3 + 3, 2 - 5 - 5) = (7,
    // -8).
    accumulated.Add(b);
    accumulated.Add(b);
    EXPECT_TRUE(accumulated.Equals(PlanarVector(7.0f, -8.0f)));
}

TEST(PlanarVector, IndexerReadsAndWritesOnlyZeroAndOne) {
    PlanarVector p(1.0f, 2.0f);
    EXPECT_EQ(p.get_Item(0), 1.0f);
    EXPECT_EQ(p.get_Item(1), 2.0f);
    p.set_Item(1, 9.0f);
    EXPECT_EQ(p.y, 9.0f);
    p.set_Item(0, 8.0f);
    EXPECT_EQ(p.x, 8.0f);
    EXPECT_THROW((void)p.get_Item(2), engine::IndexOutOfRangeException);
    EXPECT_THROW((void)p.get_Item(-1), engine::IndexOutOfRangeException);
    EXPECT_THROW(p.set_Item(-1, 0.0f), engine::IndexOutOfRangeException);
    EXPECT_THROW(p.set_Item(2, 0.0f), engine::IndexOutOfRangeException);
    // The rejected writes must have left both components as the valid ones set them.
    EXPECT_TRUE(p.Equals(PlanarVector(8.0f, 9.0f)));
}

// The length has to be strictly greater than 1e-5 to be divided by; at or below that the result is
// the zero vector, so a zero input never produces NaN.
TEST(PlanarVector, NormalizesOnlyAboveTheMagnitudeThreshold) {
    struct Case {
        const char* name;
        PlanarVector input;
        PlanarVector expected;
    } const cases[] = {
        {"3-4-5", {3.0f, 4.0f}, {0.6f, 0.8f}},
        {"negative axis", {0.0f, -7.0f}, {0.0f, -1.0f}},
        // 1e-6 squared is far below 1e-5, but the threshold is on the magnitude itself.
        {"below threshold", {0.000001f, 0.0f}, {0.0f, 0.0f}},
        {"at threshold", {1e-5f, 0.0f}, {0.0f, 0.0f}},
        {"just above threshold", {2e-5f, 0.0f}, {1.0f, 0.0f}},
        {"zero", {0.0f, 0.0f}, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PlanarVector copy = c.input.get_Normalized();
        EXPECT_NEAR(copy.x, c.expected.x, 1e-6f);
        EXPECT_NEAR(copy.y, c.expected.y, 1e-6f);
        PlanarVector inPlace = c.input;
        inPlace.Normalize();
        // The copying and the in-place form must agree exactly, not just within the tolerance used
        // above.
        EXPECT_TRUE(inPlace.Equals(copy));
    }
    // get_Normalized returns a copy: the receiver must still have length 5 afterwards.
    const PlanarVector receiver(3.0f, 4.0f);
    (void)receiver.get_Normalized();
    EXPECT_EQ(receiver.get_Magnitude(), 5.0f);
    EXPECT_EQ(receiver.get_SqrMagnitude(), 25.0f);
}

TEST(PlanarVector, DotAndCrossUseTheGroundPlaneOrientation) {
    EXPECT_EQ(PlanarVector::Dot({1.0f, 2.0f}, {3.0f, 4.0f}), 11.0f);
    // Right × Forward is −1: the vertical of the 3D cross product in the left-handed frame.
    EXPECT_EQ(PlanarVector::Cross({1.0f, 0.0f}, {0.0f, 1.0f}), -1.0f);
    EXPECT_EQ(PlanarVector::Cross({0.0f, 1.0f}, {1.0f, 0.0f}), 1.0f);
    // With both heights at zero, the 3D cross product has only a y component: z1 * x2 - x1 * z2 =
    // 3 * -1 - 2 * 5 = -13.
    const Vector3 cross3 = Vector3::Cross(PlanarVector(2.0f, 3.0f).ToVector3(0.0f), PlanarVector(-1.0f, 5.0f).ToVector3(0.0f));
    EXPECT_EQ(PlanarVector::Cross({2.0f, 3.0f}, {-1.0f, 5.0f}), cross3.y);
}

TEST(PlanarVector, ProjectsOntoALineAndGivesZeroForAZeroDirection) {
    // The projection is direction * dot / squared length: the dot is 6, the squared length 4, and
    // (2, 0) * 1.5 = (3, 0). The direction need not be normalized.
    const PlanarVector onLine = PlanarVector::Project({3.0f, 4.0f}, {2.0f, 0.0f});
    EXPECT_TRUE(onLine.Equals(PlanarVector(3.0f, 0.0f)));
    const PlanarVector diagonal = PlanarVector::Project({2.0f, 0.0f}, {1.0f, 1.0f});
    EXPECT_TRUE(diagonal.Equals(PlanarVector(1.0f, 1.0f)));
    EXPECT_TRUE(PlanarVector::Project({3.0f, 4.0f}, {0.0f, 0.0f}).Equals(PlanarVector::Zero));

    // A squared length that is a denormal above the smallest float is still divided by.
    const PlanarVector tiny(0.0f, 1e-22f);
    // 1e-22 squared is about 1e-44, only a few steps above zero in single precision. The check
    // stops the test if that product was flushed to zero, since the division below would then not
    // be reached.
    ASSERT_GT(tiny.get_SqrMagnitude(), 0.0f);
    const PlanarVector projected = PlanarVector::Project({0.0f, 1.0f}, tiny);
    EXPECT_EQ(projected.x, 0.0f);
    // A denormal keeps only a few significant bits, hence the wide tolerance.
    EXPECT_NEAR(projected.y, 1.0f, 0.2f);
}

// != is not the negation of ==. Each makes its own comparison with the threshold, and since
// comparisons with NaN are false, both operators answer false as soon as a component is NaN.
// Callers cannot swap !(a == b) for a != b.
TEST(PlanarVector, EqualityOperatorsUseTheSquaredDistanceThreshold) {
    struct Case {
        const char* name;
        PlanarVector a;
        PlanarVector b;
        bool equal;
        bool notEqual;
    } const cases[] = {
        {"identical", {1.0f, 2.0f}, {1.0f, 2.0f}, true, false},
        {"1e-6 apart", {0.0f, 0.0f}, {1e-6f, 0.0f}, true, false},
        // In single precision (1e-5)² is exactly the threshold, which is not below it.
        {"1e-5 apart", {0.0f, 0.0f}, {1e-5f, 0.0f}, false, true},
        {"far apart", {0.0f, 0.0f}, {0.0f, 1.0f}, false, true},
        {"NaN on the left", {kNaN, 0.0f}, {0.0f, 0.0f}, false, false},
        {"NaN on both", {kNaN, 0.0f}, {kNaN, 0.0f}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.a != c.b, c.notEqual);
    }
}

TEST(PlanarVector, EqualsIsExactAndAcceptsAVector3ByItsGroundComponents) {
    const PlanarVector p(1.0f, 2.0f);
    EXPECT_TRUE(p.Equals(PlanarVector(1.0f, 2.0f)));
    // Exact comparison tells these apart, though their squared distance of about 1e-12 is below
    // the threshold of the == operator.
    EXPECT_FALSE(p.Equals(PlanarVector(1.0f, 2.000001f)));
    EXPECT_TRUE(p.Equals(Vector3(1.0f, 5.0f, 2.0f)));
    // The same three numbers with height and depth swapped: y is compared with the 3D z, here 2
    // against 5.
    EXPECT_FALSE(p.Equals(Vector3(1.0f, 2.0f, 5.0f)));
    EXPECT_FALSE(p.Equals(PlanarIntVector(1, 2)));
    EXPECT_FALSE(p.Equals(engine::Vector2(1.0f, 2.0f)));
    EXPECT_FALSE(p.Equals(nullptr));
    // Equals counts NaN as equal to NaN, in contrast to the operators, so a vector holding NaN
    // still equals its own copy.
    EXPECT_TRUE(PlanarVector(kNaN, 2.0f).Equals(PlanarVector(kNaN, 2.0f)));
    EXPECT_TRUE(PlanarVector(0.0f, kNaN).Equals(Vector3(0.0f, 1.0f, kNaN)));
}

TEST(PlanarVector, HashMixesTheBitPatternsOfBothComponents) {
    EXPECT_EQ(PlanarVector(0.0f, 0.0f).GetHashCode(), 0);
    // 1.0f is 0x3F800000; 2.0f is 0x40000000, shifted right by 2 it is 0x10000000.
    EXPECT_EQ(PlanarVector(1.0f, 0.0f).GetHashCode(), 0x3F800000);
    // The hash is the bits of x, XORed with the bits of y shifted right by two.
    EXPECT_EQ(PlanarVector(1.0f, 2.0f).GetHashCode(), 0x3F800000 ^ 0x10000000);
    // -2.0f is 0xC0000000; the shift sign-extends to 0xF0000000.
    EXPECT_EQ(PlanarVector(0.0f, -2.0f).GetHashCode(), static_cast<std::int32_t>(0xF0000000u));
}

TEST(PlanarVector, TextFormPutsXFirst) {
    EXPECT_EQ(PlanarVector(1.5f, -2.0f).ToString(), "(1.5, -2)");
    // The format applies to each component; an unknown one throws instead of falling back to the
    // default text.
    EXPECT_EQ(PlanarVector(1.5f, -2.0f).ToString("F2"), "(1.50, -2.00)");
    EXPECT_THROW((void)PlanarVector(1.0f, 2.0f).ToString("Q"), engine::FormatException);
}

TEST(PlanarVector, ConstantsHoldTheirValues) {
    EXPECT_TRUE(PlanarVector::Zero.Equals(PlanarVector(0.0f, 0.0f)));
    EXPECT_TRUE(PlanarVector::Forward.Equals(PlanarVector(0.0f, 1.0f)));
    EXPECT_TRUE(PlanarVector::Back.Equals(PlanarVector(0.0f, -1.0f)));
    EXPECT_TRUE(PlanarVector::Left.Equals(PlanarVector(-1.0f, 0.0f)));
    EXPECT_TRUE(PlanarVector::Right.Equals(PlanarVector(1.0f, 0.0f)));
    // The largest finite float, as distinct from the infinity checked below.
    EXPECT_EQ(PlanarVector::MaxValue.x, 3.4028235e38f);
    EXPECT_EQ(PlanarVector::MaxValue.y, 3.4028235e38f);
    EXPECT_TRUE(std::isinf(PlanarVector::PositiveInfinity.x) && PlanarVector::PositiveInfinity.y > 0.0f);
    EXPECT_TRUE(std::isinf(PlanarVector::PositiveInfinity.y));
}
