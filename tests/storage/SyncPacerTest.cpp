/*
 * Checks after how many ticks the pacer grants, how the waits grow over successive grants, and
 * what Reset restores.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "storage/SyncPacer.h"

namespace {

// Ticks until the pacer grants, counting the granting tick.
std::uint64_t TicksToNextGrant(game::SyncPacer& pacer) {
    for (std::uint64_t ticks = 1; ticks <= 10'000; ++ticks)
        if (pacer.Tick()) return ticks;
    return 0;
}

TEST(SyncPacer, GrantsFollowTheWideningSchedule) {
    game::SyncPacer pacer;
    // After n grants the wait fits 20 + 5000 * (n - 1) / n, rounded down: 2520 for n = 2 and 3353
    // for n = 3.
    const std::vector<std::uint64_t> expected = {20, 20, 2520, 3353, 3770, 4020, 4186, 4305, 4395};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(TicksToNextGrant(pacer), expected[i]);
        EXPECT_EQ(pacer.get_Grants(), i + 1);
        EXPECT_EQ(pacer.get_Count(), 0u);
    }
}

TEST(SyncPacer, AnswersFalseNineteenTimesThenTrue) {
    game::SyncPacer pacer;
    for (int i = 0; i < 19; ++i) EXPECT_FALSE(pacer.Tick()) << i;
    EXPECT_TRUE(pacer.Tick());
}

TEST(SyncPacer, ResetReturnsToTheFirstThreshold) {
    game::SyncPacer pacer;
    for (int grant = 0; grant < 3; ++grant) (void)TicksToNextGrant(pacer);
    // Leaves 7 ticks counted, so a Reset that kept the count would lead to a grant after 13 ticks
    // instead of 20.
    for (int i = 0; i < 7; ++i) (void)pacer.Tick();
    pacer.Reset();
    EXPECT_EQ(pacer.get_Threshold(), 20u);
    EXPECT_EQ(pacer.get_Grants(), 0u);
    EXPECT_EQ(TicksToNextGrant(pacer), 20u);
}

}  // namespace
