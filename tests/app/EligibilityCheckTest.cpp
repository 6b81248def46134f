/*
 * Tests the spending, id and play time conditions of EligibilityCheck, and how RewardRecord
 * computes its count, compares and prints. The fixture installs its own profile as the global
 * instance and drives the trusted clock with reported network times over a monotonic source that
 * stands still. Tests change the profile directly and then ask the static checks.
 */
#include "app/EligibilityCheck.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <limits>

#include "app/RewardRecord.h"
#include "profile/PlayerProfile.h"
#include "services/TrustedClock.h"

namespace {

using game::DateTime;
using game::EligibilityCheck;

class EligibilityCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::PlayerProfile::SetInstance(&profile);
        // The source returns a member that no test advances, so no time passes between reports. It
        // captures the fixture, which is why TearDown has to replace it.
        game::TrustedClock::SetMonotonicSource([this] { return clock; });
    }
    void TearDown() override {
        // The global pointer refers to a member of the fixture and must not outlast it.
        game::PlayerProfile::SetInstance(nullptr);
        game::TrustedClock::ResetSync();
        game::TrustedClock::SetMonotonicSource({});
    }
    // Noon UTC on a day in May 2024, so two results differ by whole days: Day(11) is ten days
    // after Day(1).
    static DateTime Day(int day) { return DateTime::FromCivil(2024, 5, day, 12, 0, 0, game::DateTimeKind::Utc); }

    game::PlayerProfile profile;
    std::chrono::steady_clock::time_point clock{};
};

TEST_F(EligibilityCheckTest, SpendingAndDaysSinceTheLastSpendLieWithinTheirBounds) {
    struct Case {
        const char* name;
        std::int64_t spentCents;  // one purchase, on day 1
        bool trustedTime;
        // Three pairs of lowest and highest: the amount spent, the largest single spend, and the
        // days since the last spend. In these cases -1 leaves a spend bound open and 0 leaves a
        // day bound open.
        std::array<std::int32_t, 6> range;
        bool eligible;
    };
    // The purchase of 499 cents counts as 5 whole units, so 4..5 and 5..5 accept it while a lowest
    // of 6 does not. From day 1 to day 11 are 10 days, so 10..10 passes, a lowest of 11 fails and
    // a highest of 9 fails.
    const Case cases[] = {
        {"never paid, needs to have paid", 0, true, {1, -1, -1, -1, 0, 0}, false},
        {"never paid, must not have paid", 0, true, {-1, 0, -1, -1, 0, 0}, true},
        {"never paid, needs days since", 0, true, {-1, -1, -1, -1, 3, 0}, false},
        {"paid 4.99 (5 whole) ten days ago", 499, true, {4, 5, 5, 5, 10, 10}, true},
        {"largest spend too small", 499, true, {-1, -1, 6, -1, 0, 0}, false},
        {"not yet enough days", 499, true, {-1, -1, -1, -1, 11, 0}, false},
        {"too many days", 499, true, {-1, -1, -1, -1, 0, 9}, false},
        {"days unknown without trusted time", 499, false, {-1, -1, -1, -1, 1, 0}, false},
        {"open day bounds without trusted time", 499, false, {-1, -1, -1, -1, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigns into the same object, so the pointer installed in SetUp stays valid while the
        // earlier case's spending is gone.
        profile = game::PlayerProfile();
        // Has to come before the purchase, which is meant to be dated day 1.
        game::TrustedClock::ReportNetworkTime(Day(1));
        if (c.spentCents > 0) profile.RecordRealMoneySpend(c.spentCents);  // never paid: no spend recorded
        // Dropping the sync after the purchase leaves the days since it unknown: a lowest of 1 day
        // then fails, while open day bounds still pass.
        if (c.trustedTime)
            game::TrustedClock::ReportNetworkTime(Day(11));
        else
            game::TrustedClock::ResetSync();
        const auto& r = c.range;
        EXPECT_EQ(EligibilityCheck::IsEligible(r[0], r[1], r[2], r[3], r[4], r[5]), c.eligible);
    }
    game::PlayerProfile::SetInstance(nullptr);
    // All bounds are open here, so the missing profile is what makes the answer false.
    EXPECT_FALSE(EligibilityCheck::IsEligible(-1, -1, -1, -1, 0, 0)) << "no profile";
}

TEST_F(EligibilityCheckTest, IdsAndPlayTimeNeedAProfile) {
    profile.AddId("vip");
    profile.AddPlayTime(600.0f);
    EXPECT_TRUE(EligibilityCheck::CheckIds("", ""));
    // The second id excludes: the profile holds "vip", so naming it fails, while "guest" below,
    // which it does not hold, passes.
    EXPECT_FALSE(EligibilityCheck::CheckIds("", "vip"));
    EXPECT_TRUE(EligibilityCheck::CheckIds("no_such_mission", "guest")) << "names no mission";
    // The bound is inclusive: 600 s are exactly 10 minutes, while 10.5 minutes would need 630 s.
    EXPECT_TRUE(EligibilityCheck::HasPlayedMinutes(10.0f));
    EXPECT_FALSE(EligibilityCheck::HasPlayedMinutes(10.5f));
    EXPECT_TRUE(EligibilityCheck::HasPlayedMinutes(0.0f));
    // A comparison with NaN is false, so it does not count as a minimum above 0 and sets no
    // condition.
    EXPECT_TRUE(EligibilityCheck::HasPlayedMinutes(std::numeric_limits<float>::quiet_NaN())) << "not above 0";
    // 10.1 minutes are a little over 606 s; only a single-precision product rounds them to 606.
    profile.set_PlayTimeSeconds(606.0f);
    // As a float 10.1 is about 10.1000004, which times 60 gives about 606.00002. Floats near 606
    // lie about 0.00006 apart, so a float product would land on 606 and wrongly let the player
    // pass.
    EXPECT_FALSE(EligibilityCheck::HasPlayedMinutes(10.1f));
    EXPECT_TRUE(EligibilityCheck::HasPlayedMinutes(10.0f));
    game::PlayerProfile::SetInstance(nullptr);
    EXPECT_FALSE(EligibilityCheck::CheckIds("", ""));
    // Passed above with a profile, so even a minimum of zero needs one.
    EXPECT_FALSE(EligibilityCheck::HasPlayedMinutes(0.0f));
}

TEST_F(EligibilityCheckTest, ARewardComputesAFixedCountOrTopsUpTheBalance) {
    profile.get_Wallet().AddWithReason("coins", 450, 0, 0);
    struct Case {
        const char* name;
        game::RewardRecord reward;
        std::int32_t count;
    };
    // The balance is 450 coins and no gems. Kind 1 gives its base of 70. Kind 2 adds the base to
    // the balance and keeps the sum within its limits: 450 + 100 = 550 becomes 500, and 0 + 5 = 5
    // becomes 20. Kind 3 gives 0.
    const Case cases[] = {
        {"fixed", game::RewardRecord("coins", 1, 70), 70},
        {"top-up capped at the maximum", game::RewardRecord("coins", 2, 100, 0, 500), 500},
        {"top-up raised to the minimum", game::RewardRecord("gems", 2, 5, 20, 500), 20},
        {"another kind", game::RewardRecord("coins", 3, 100, 0, 500), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ComputeCount also stores its result for get_Count, so it needs a copy that is not const.
        game::RewardRecord reward = c.reward;
        EXPECT_EQ(reward.ComputeCount(), c.count);
        EXPECT_EQ(reward.get_Count(), c.count);
    }
    const game::RewardRecord a("coins", 1, 70);
    const game::RewardRecord b("coins", 1, 70);
    const game::RewardRecord more("coins", 1, 80);
    EXPECT_TRUE(a.Equals(b));
    // Equal rewards must have equal hashes, or a hashed container could miss one of them.
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_EQ(a.CompareTo(more), -1);
    EXPECT_EQ(more.CompareTo(a), 1);
}

TEST_F(EligibilityCheckTest, RewardsOrderByBaseThenMaximumThenMinimumAndShowTheirKind) {
    using game::RewardRecord;
    // the same item: Base decides first, then Max, then Min
    const RewardRecord low("coins", 2, 10, 5, 100);
    // Its maximum and minimum are both below those of low, so it sorts higher through its base
    // alone.
    const RewardRecord higherBase("coins", 2, 20, 0, 50);
    // Its minimum of 0 is below low's 5, so comparing the minimum before the maximum would turn
    // the result round.
    const RewardRecord higherMax("coins", 2, 10, 0, 200);
    const RewardRecord higherMin("coins", 2, 10, 6, 100);
    EXPECT_LT(low.CompareTo(higherBase), 0) << "Base before Max";
    EXPECT_LT(low.CompareTo(higherMax), 0);
    EXPECT_LT(low.CompareTo(higherMin), 0);
    EXPECT_GT(higherMax.CompareTo(higherMin), 0) << "Max before Min";
    EXPECT_EQ(low.CompareTo(low), 0);
    EXPECT_FALSE(low.Equals(higherMin));
    // the kind is not part of the order
    EXPECT_TRUE(RewardRecord("coins", 1, 10, 5, 100).Equals(low));
    // Kind 1 prints its base as the count; kind 2 prints minimum..maximum with the base in
    // brackets.
    EXPECT_EQ(RewardRecord("coins", 1, 70).ToString(), "70 x coins");
    EXPECT_EQ(low.ToString(), "5..100 (+10) x coins");
}

}  // namespace
