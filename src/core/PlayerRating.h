#pragma once

namespace game {

// The Elo rating system: expected score and rating change.
class EloRating {
public:
    static constexpr float Win = 1.0f;
    static constexpr float Draw = 0.5f;
    static constexpr float Loss = 0.0f;

    // 1 / (10^((opponent - rating) / 400) + 1).
    [[nodiscard]] static float ExpectedScore(int rating, int opponentRating);
    // rating + k (score - expected), the change truncated toward zero.
    [[nodiscard]] static int NewRating(int rating, int k, float expected, float score);

    EloRating() = delete;
};

// The Glicko rating system: a rating deviation that shrinks with games played
// and grows with time away. Inputs are not validated: zero deviations or zero
// periods give the float results of their divisions.
class GlickoRating {
public:
    static constexpr float Win = 1.0f;
    static constexpr float Draw = 0.5f;
    static constexpr float Loss = 0.0f;
    static constexpr int InitialRating = 1500;
    static constexpr float InitialRatingFloat = 1500.0f;
    static constexpr int InitialDeviation = 350;
    static constexpr float InitialDeviationFloat = 350.0f;
    // ln 10 / 400 and its square.
    static constexpr float q = 0.0057565f;
    static constexpr float qSquared = 0.000033136f;

    [[nodiscard]] static float G(float rd);
    [[nodiscard]] static float Expected(int r, int rj, float rdj);
    [[nodiscard]] static float DSquared(int r, int rj, float rdj);
    [[nodiscard]] static int NewRating(float rd, int r, int rj, float rdj, float score);
    [[nodiscard]] static float NewDeviation(float rd, int r, int rj, float rdj, float minimumDeviation);
    // The deviation after `periods` away, never above 350.
    [[nodiscard]] static float DeviationAfter(float rd, float c, int periods);
    // The c for which a deviation of rd grows back to 350 in `periods`.
    [[nodiscard]] static float C(float rd, int periods);

    GlickoRating() = delete;
};

}  // namespace game
