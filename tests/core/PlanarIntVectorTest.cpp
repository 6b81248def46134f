/*
 * Pins down the integer ground-plane vector: arithmetic, measures, equality, hash, conversions and
 * constants. Components are 32-bit, and results past the range wrap around rather than saturate,
 * so several cases sit right at the limits. The squared magnitude, dot and cross products come
 * back as floats, yet their sums are formed in integers first and can already have wrapped by
 * then.
 */
#include "core/PlanarIntVector.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/PlanarVector.h"
#include "engine/Vector3.h"

using game::PlanarIntVector;
using game::PlanarVector;

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

}  // namespace

TEST(PlanarIntVector, ArithmeticIsComponentWiseAndWrapsOnOverflow) {
    const PlanarIntVector a(1, 2), b(3, -5);
    EXPECT_EQ(a + b, PlanarIntVector(4, -3));
    EXPECT_EQ(a - b, PlanarIntVector(-2, 7));
    EXPECT_EQ(-a, PlanarIntVector(-1, -2));
    EXPECT_EQ(a * 3, PlanarIntVector(3, 6));
    EXPECT_EQ(-2 * a, PlanarIntVector(-2, -4));

    EXPECT_EQ(PlanarIntVector(kMax, 0) + PlanarIntVector(1, 0), PlanarIntVector(kMin, 0));
    EXPECT_EQ(PlanarIntVector(kMin, 0) - PlanarIntVector(1, 0), PlanarIntVector(kMax, 0));
    // The range has no +2147483648, so negating the minimum wraps back to the minimum itself.
    EXPECT_EQ(-PlanarIntVector(kMin, 0), PlanarIntVector(kMin, 0));
    // 65536 * 65536 is 2^32, whose low 32 bits are all zero.
    EXPECT_EQ(PlanarIntVector(0x10000, 0) * 0x10000, PlanarIntVector(0, 0));
}

TEST(PlanarIntVector, MeasuresFormTheirSumsIn32BitIntegers) {
    // Floats near 2^31 lie 128 apart, so the large literals round just as the converted integer
    // sums do.
    struct Case {
        const char* name;
        PlanarIntVector v;
        float sqrMagnitude;
    } const cases[] = {
        {"3-4-5", {3, 4}, 25.0f},
        {"negative", {-3, -4}, 25.0f},
        {"largest that fits", {46340, 0}, 2147395600.0f},
        // 46341² = 2147488281 exceeds the int range and wraps to −2147479015.
        {"wraps", {46341, 0}, -2147479015.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.v.get_SqrMagnitude(), c.sqrMagnitude);
    }
    EXPECT_EQ(PlanarIntVector(3, 4).get_Magnitude(), 5.0f);
    EXPECT_LT(PlanarIntVector(46341, 0).get_SqrMagnitude(), 0.0f);

    EXPECT_EQ(PlanarIntVector::Dot({1, 2}, {3, 4}), 11.0f);
    EXPECT_EQ(PlanarIntVector::Cross({1, 0}, {0, 1}), -1.0f);
    // Both sides give 3 * -1 - 2 * 5 = -13.
    EXPECT_EQ(PlanarIntVector::Cross({2, 3}, {-1, 5}), PlanarVector::Cross({2.0f, 3.0f}, {-1.0f, 5.0f}));
    // 2147483647 * 2 = 4294967294, which wraps to -2 before it becomes a float.
    EXPECT_EQ(PlanarIntVector::Dot({kMax, 0}, {2, 0}), -2.0f);
}

TEST(PlanarIntVector, EqualsOnlyAnotherPlanarIntVector) {
    const PlanarIntVector v(1, 2);
    EXPECT_TRUE(v.Equals(PlanarIntVector(1, 2)));
    EXPECT_FALSE(v.Equals(PlanarIntVector(2, 1)));
    // Equal numbers are not enough: the argument must be of the same type.
    EXPECT_FALSE(v.Equals(PlanarVector(1.0f, 2.0f)));
    EXPECT_FALSE(v.Equals(engine::Vector3(1.0f, 0.0f, 2.0f)));
    EXPECT_FALSE(v.Equals(nullptr));
    EXPECT_TRUE(v == PlanarIntVector(1, 2));
    EXPECT_TRUE(v != PlanarIntVector(1, 3));
}

TEST(PlanarIntVector, HashSignExtendsTheShiftedY) {
    EXPECT_EQ(PlanarIntVector(5, 8).GetHashCode(), 5 ^ 2);
    // The hash is x ^ (y >> 2) with an arithmetic shift: -8 >> 2 is -2, and -1 stays -1.
    EXPECT_EQ(PlanarIntVector(0, -8).GetHashCode(), -2);
    EXPECT_EQ(PlanarIntVector(0, -1).GetHashCode(), -1);
}

TEST(PlanarIntVector, ConvertsToFloatsAndText) {
    EXPECT_TRUE(PlanarIntVector(-3, 7).ToPlanarVector().Equals(PlanarVector(-3.0f, 7.0f)));
    const engine::Vector3 v = PlanarIntVector(-3, 7).ToVector3(1.5f);
    EXPECT_EQ(v.x, -3.0f);
    EXPECT_EQ(v.y, 1.5f);
    EXPECT_EQ(v.z, 7.0f);
    EXPECT_EQ(PlanarIntVector(-3, 7).ToString(), "(-3, 7)");
}

TEST(PlanarIntVector, ConstantsHoldTheirValues) {
    EXPECT_EQ(PlanarIntVector::Zero, PlanarIntVector(0, 0));
    EXPECT_EQ(PlanarIntVector::Forward, PlanarIntVector(0, 1));
    EXPECT_EQ(PlanarIntVector::Back, PlanarIntVector(0, -1));
    EXPECT_EQ(PlanarIntVector::Left, PlanarIntVector(-1, 0));
    EXPECT_EQ(PlanarIntVector::Right, PlanarIntVector(1, 0));
}
