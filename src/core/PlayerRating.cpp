/*
 * Works out rating changes after a game under the Elo and Glicko systems, as pure functions
 * without stored state. GlickoRating's NewRating and NewDeviation both expect the values from
 * before the game, so compute both before storing either.
 */
#include "core/PlayerRating.h"

#include <cmath>
#include <limits>

namespace game {

namespace {

constexpr double kPiSquared = 9.869604401089358;

// Not-a-number when either input is one.
float LargerOf(float a, float b) {
    // Comparisons with NaN are false, so without this test a NaN in a would be replaced by b and
    // lost.
    if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<float>::quiet_NaN();
    return a > b ? a : b;
}
float SmallerOf(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::numeric_limits<float>::quiet_NaN();
    return a < b ? a : b;
}

}  // namespace

float EloRating::ExpectedScore(int rating, int opponentRating) {
    // For 1500 against 1900 the exponent is 1, giving 1 / 11, about 0.09.
    const double exponent = static_cast<double>(opponentRating - rating) / 400.0;
    return static_cast<float>(1.0 / (std::pow(10.0, exponent) + 1.0));
}

int EloRating::NewRating(int rating, int k, float expected, float score) {
    return rating + static_cast<int>(static_cast<float>(k) * (score - expected));
}

float GlickoRating::G(float rd) {
    const float scaled = rd * rd * qSquared * 3.0f;
    const auto root = static_cast<float>(std::sqrt(static_cast<double>(scaled) / kPiSquared + 1.0));
    return 1.0f / root;
}

float GlickoRating::Expected(int r, int rj, float rdj) {
    const float exponent = -G(rdj) * static_cast<float>(r - rj) / 400.0f;
    return 1.0f / (1.0f + std::pow(10.0f, exponent));
}

float GlickoRating::DSquared(int r, int rj, float rdj) {
    const float e = Expected(r, rj, rdj);
    const float g = G(rdj);
    return 1.0f / (qSquared * g * g * e * (1.0f - e));
}

int GlickoRating::NewRating(float rd, int r, int rj, float rdj, float score) {
    const float d2 = DSquared(r, rj, rdj);
    // Two players at 1500 with deviation 350: G is about 0.669 and Expected 0.5, so a win adds
    // 162.
    const float change = q / (1.0f / (rd * rd) + 1.0f / d2) * G(rdj) * (score - Expected(r, rj, rdj));
    return r + static_cast<int>(change);
}

float GlickoRating::NewDeviation(float rd, int r, int rj, float rdj, float minimumDeviation) {
    const float d2 = DSquared(r, rj, rdj);
    const auto deviation = static_cast<float>(std::sqrt(1.0 / static_cast<double>(1.0f / (rd * rd) + 1.0f / d2)));
    return LargerOf(deviation, minimumDeviation);
}

float GlickoRating::DeviationAfter(float rd, float c, int periods) {
    return SmallerOf(std::sqrt(rd * rd + static_cast<float>(periods) * c * c), 350.0f);
}

float GlickoRating::C(float rd, int periods) {
    // 122500 is 350 squared. From rd 50 over 100 periods c is sqrt(1200), about 34.6; an rd above
    // 350 gives NaN.
    return std::sqrt((122500.0f - rd * rd) / static_cast<float>(periods));
}

}  // namespace game
