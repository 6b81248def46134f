/*
 * Checks the seeded generator behind Random: pinned sequences, saved state, range bounds, rough
 * uniformity and the unit shapes. Draws advance one shared state, so each test begins with
 * InitState or set_state, and an added, dropped or reordered draw changes the values that follow
 * it. Exact results come from seeds or hand-made states; the statistical tests are seeded too, so
 * their outcome does not vary from run to run.
 */
#include "engine/Random.h"

#include <cmath>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

using engine::Quaternion;
using engine::Random;
using engine::Vector2;
using engine::Vector3;

TEST(Random, TheSequenceIsFixedBySeed) {
    // Pinned values: the generator must give these on every machine and library version.
    Random::InitState(42);
    EXPECT_EQ(Random::get_seed(), 42);
    // Consecutive draws after one seeding, so both the values and their order count.
    const int expectedInts[] = {83, 62, 95, 47, 94};
    for (int expected : expectedInts) EXPECT_EQ(Random::Range(0, 100), expected);
    Random::InitState(-7);
    EXPECT_FLOAT_EQ(Random::get_value(), 0.68112f);
    EXPECT_FLOAT_EQ(Random::get_value(), 0.49837619f);
}

TEST(Random, ReseedingAndRestoringStateRepeatTheSequence) {
    Random::InitState(1234);
    std::vector<float> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::Range(-5.0f, 5.0f));
    Random::InitState(1234);
    // Taken before any draw, so restoring it later must bring back first[0] and not the value
    // after the twenty draws.
    const Random::State saved = Random::get_state();
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(-5.0f, 5.0f), first[static_cast<std::size_t>(i)]);
    Random::set_state(saved);
    EXPECT_EQ(Random::Range(-5.0f, 5.0f), first[0]);
    Random::InitState(1235);
    int same = 0;
    // Neighbouring seeds must give different sequences; up to 2 chance matches in 20 are let
    // through.
    for (int i = 0; i < 20; ++i) same += Random::Range(-5.0f, 5.0f) == first[static_cast<std::size_t>(i)] ? 1 : 0;
    EXPECT_LT(same, 3);
}

TEST(Random, IntRangeExcludesMaxAndHandlesReversedBounds) {
    Random::InitState(7);
    bool sawMin = false;
    for (int i = 0; i < 10000; ++i) {
        const int value = Random::Range(3, 8);
        ASSERT_GE(value, 3);
        ASSERT_LT(value, 8);
        sawMin = sawMin || value == 3;
    }
    EXPECT_TRUE(sawMin);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // With the bounds reversed the first argument is still the reachable one and the second is
    // still shut out.
    bool sawTop = false;
    for (int i = 0; i < 10000; ++i) {
        const int value = Random::Range(8, 3);  // (3, 8]
        ASSERT_GT(value, 3);
        ASSERT_LE(value, 8);
        sawTop = sawTop || value == 8;
    }
    EXPECT_TRUE(sawTop);
    // The span is 4294967295, too wide for a signed int. The lowest int is written as a
    // subtraction because 2147483648 alone does not fit an int.
    const int wide = Random::Range(-2147483647 - 1, 2147483647);
    EXPECT_LT(wide, 2147483647);
}

TEST(Random, FloatRangeReachesBothEnds) {
    // A state whose next output has the 23 value bits all set gives exactly 1, all clear exactly 0.
    Random::set_state({0u, 0u, 0u, 0x7FFFF0u});
    EXPECT_EQ(Random::get_value(), 1.0f);
    // The draw above advanced the state, so it has to be set again. A value of 1 must land exactly
    // on the upper bound, without a rounding error.
    Random::set_state({0u, 0u, 0u, 0x7FFFF0u});
    EXPECT_EQ(Random::Range(0.1f, 0.7f), 0.7f);
    Random::set_state({0u, 0u, 0u, 0u});
    EXPECT_EQ(Random::Range(0.1f, 0.7f), 0.1f);
    Random::InitState(3);
    for (int i = 0; i < 10000; ++i) {
        const float value = Random::Range(-1.5f, 2.5f);
        ASSERT_GE(value, -1.5f);
        ASSERT_LE(value, 2.5f);
        const float reversed = Random::Range(2.0f, 1.0f);
        ASSERT_GE(reversed, 1.0f);
        ASSERT_LE(reversed, 2.0f);
    }
    static_assert(std::is_same_v<decltype(Random::Range(0, 1.5f)), float>,
                  "mixed arguments take the float range");
}

TEST(Random, DrawsAreRoughlyUniform) {
    Random::InitState(99);
    constexpr int kDraws = 100000;
    int buckets[10] = {};
    double sum = 0.0;
    for (int i = 0; i < kDraws; ++i) {
        ++buckets[Random::Range(0, 10)];
        sum += Random::get_value();
    }
    // Each bucket expects 10000 draws, and the 5% margin accepts 9500 to 10500.
    for (int count : buckets) EXPECT_NEAR(count, kDraws / 10, kDraws / 10 * 0.05);
    EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
}

TEST(Random, GeometricDrawsStayInTheirShapesAndFillThemEvenly) {
    Random::InitState(5);
    constexpr int kDraws = 40000;
    int innerSphere = 0, innerCircle = 0;
    Vector3 surfaceSum;
    for (int i = 0; i < kDraws; ++i) {
        const Vector3 inside = Random::get_insideUnitSphere();
        ASSERT_LE(inside.get_magnitude(), 1.0f + 1e-6f);
        // Half the radius holds (1/2)^3 = 1/8 of the volume; drawing the radius evenly would put
        // half the points there.
        innerSphere += inside.get_magnitude() < 0.5f ? 1 : 0;
        const Vector2 disc = Random::get_insideUnitCircle();
        ASSERT_LE(disc.get_magnitude(), 1.0f + 1e-6f);
        innerCircle += disc.get_magnitude() < 0.5f ? 1 : 0;
        const Vector3 surface = Random::get_onUnitSphere();
        ASSERT_NEAR(surface.get_magnitude(), 1.0f, 1e-5f);
        surfaceSum += surface;
        const Quaternion q = Random::get_rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    EXPECT_NEAR(innerSphere / double(kDraws), 1.0 / 8.0, 0.01);   // volume ratio
    EXPECT_NEAR(innerCircle / double(kDraws), 1.0 / 4.0, 0.015);  // area ratio
    // Evenly spread directions cancel out: the mean of 40000 unit vectors has a typical length of
    // 1 / sqrt(40000) = 0.005.
    EXPECT_LT((surfaceSum / kDraws).get_magnitude(), 0.02f);
}
