/*
 * Checks the Elo and Glicko rating formulas against worked examples. Ratings are integers while
 * scores and deviations are floats, so the cases also fix how a change is rounded and where a
 * deviation is held between its floor and 350.
 */
#include "core/PlayerRating.h"

#include <gtest/gtest.h>

#include <cmath>

using game::EloRating;
using game::GlickoRating;

TEST(EloRating, ExpectedScoreAndRatingChangeMatchWorkedExamples) {
    EXPECT_FLOAT_EQ(EloRating::ExpectedScore(1500, 1500), 0.5f);
    // A lead of 400 points gives 1 / (1 + 10^-1) = 10/11; the reverse gives 1/11.
    EXPECT_NEAR(EloRating::ExpectedScore(1900, 1500), 0.909f, 1e-3f);
    EXPECT_NEAR(EloRating::ExpectedScore(1500, 1900), 0.0909f, 1e-4f);
    // 32 * (1 - 0.5) = 16 points gained.
    EXPECT_EQ(EloRating::NewRating(1500, 32, 0.5f, EloRating::Win), 1516);
    // -24.32 truncates toward zero to -24.
    EXPECT_EQ(EloRating::NewRating(1500, 32, 0.76f, EloRating::Loss), 1476);
    EXPECT_EQ(EloRating::NewRating(1500, 32, 0.5f, EloRating::Draw), 1500);
}

TEST(GlickoRating, DeviationWeightMatchesThePublishedExample) {
    EXPECT_FLOAT_EQ(GlickoRating::G(0.0f), 1.0f);
    EXPECT_NEAR(GlickoRating::G(350.0f), 0.669f, 1e-3f);
    // Glickman's example: opponents of deviation 30, 100 and 300.
    EXPECT_NEAR(GlickoRating::G(30.0f), 0.9955f, 1e-4f);
    EXPECT_NEAR(GlickoRating::G(100.0f), 0.9531f, 1e-4f);
    EXPECT_NEAR(GlickoRating::G(300.0f), 0.7242f, 1e-4f);
}

TEST(GlickoRating, ExpectedScoreMatchesThePublishedExample) {
    // Equal ratings make the exponent zero, so the opponent's deviation has no effect.
    for (float rd : {0.0f, 50.0f, 350.0f}) EXPECT_FLOAT_EQ(GlickoRating::Expected(1500, 1500, rd), 0.5f) << rd;
    EXPECT_NEAR(GlickoRating::Expected(1500, 1400, 30.0f), 0.639f, 1e-3f);
    EXPECT_NEAR(GlickoRating::Expected(1500, 1550, 100.0f), 0.432f, 1e-3f);
    EXPECT_NEAR(GlickoRating::Expected(1500, 1700, 300.0f), 0.303f, 1e-3f);
}

TEST(GlickoRating, OneGameMovesRatingAndShrinksDeviation) {
    // A 1500 player of deviation 200 beats a 1400 of deviation 30:
    // d^2 = 1 / (q^2 g^2 E (1 - E)) ~ 132000; the rating rises by ~63.6, the deviation falls to ~175.
    const float d2 = GlickoRating::DSquared(1500, 1400, 30.0f);
    EXPECT_NEAR(d2, 132000.0f, 500.0f);
    EXPECT_EQ(GlickoRating::NewRating(200.0f, 1500, 1400, 30.0f, GlickoRating::Win), 1563);
    // The last argument is the floor; at 30 it lies below the result and does not act.
    EXPECT_NEAR(GlickoRating::NewDeviation(200.0f, 1500, 1400, 30.0f, 30.0f), 175.2f, 0.3f);
    // A loss lowers it; the change truncates toward zero.
    const int lost = GlickoRating::NewRating(200.0f, 1500, 1400, 30.0f, GlickoRating::Loss);
    // The raw change is about -112.6, so rounding down would give 1387 instead of 1388.
    EXPECT_EQ(lost, 1500 - 112);
    // The floor holds the deviation up.
    EXPECT_FLOAT_EQ(GlickoRating::NewDeviation(200.0f, 1500, 1400, 30.0f, 190.0f), 190.0f);
}

TEST(GlickoRating, DeviationGrowsWithTimeAwayUpTo350) {
    // C is sqrt((350^2 - 50^2) / 100) = sqrt(1200), the growth that takes a deviation of 50 to 350
    // in 100 periods.
    const float c = GlickoRating::C(50.0f, 100);
    EXPECT_NEAR(c, 34.64f, 1e-2f);
    EXPECT_NEAR(GlickoRating::DeviationAfter(50.0f, c, 1), std::sqrt(2500.0f + c * c), 1e-3f);
    EXPECT_NEAR(GlickoRating::DeviationAfter(50.0f, c, 100), 350.0f, 1e-2f);
    EXPECT_FLOAT_EQ(GlickoRating::DeviationAfter(50.0f, c, 1000), 350.0f);
    // The cap at 350 must let NaN through, not replace it.
    EXPECT_TRUE(std::isnan(GlickoRating::DeviationAfter(NAN, c, 1)));
    // Zero periods divide by zero, which gives infinity.
    EXPECT_TRUE(std::isinf(GlickoRating::C(50.0f, 0)));
}
