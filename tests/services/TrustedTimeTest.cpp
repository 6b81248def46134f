/*
 * Checks that trusted time is a reported network time carried forward by a monotonic clock. The
 * fixture puts its own `now` in place of the clock TrustedClock reads, so time moves only when a
 * test changes it, and the results are read through DeviceInfo.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "services/DeviceInfo.h"
#include "services/TrustedClock.h"

namespace {

using game::DateTime;
using game::DeviceInfo;
using game::TrustedClock;

class TrustedTime : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda captures the fixture by pointer, so it must not stay installed once the test
        // ends; TearDown replaces it with an empty source.
        TrustedClock::SetMonotonicSource([this] { return now; });
        TrustedClock::ResetSync();
    }
    void TearDown() override {
        TrustedClock::ResetSync();
        TrustedClock::SetMonotonicSource({});
    }
    std::chrono::steady_clock::time_point now{std::chrono::hours(5)};
};

TEST_F(TrustedTime, WithoutANetworkTimeThereIsNoTrustedTime) {
    EXPECT_FALSE(DeviceInfo::get_HasTrustedTime());
    EXPECT_EQ(DeviceInfo::get_TrustedNow(), DateTime::MinValue());
}

TEST_F(TrustedTime, TheNetworkTimeAdvancesWithTheMonotonicClockNotTheDeviceClock) {
    const DateTime synced = DateTime::FromCivil(2026, 12, 19, 8, 0, 0, game::DateTimeKind::Utc);
    TrustedClock::ReportNetworkTime(synced);
    EXPECT_TRUE(DeviceInfo::get_HasTrustedTime());
    EXPECT_EQ(DeviceInfo::get_TrustedNow(), synced);
    now += std::chrono::seconds(90);
    EXPECT_EQ(DeviceInfo::get_TrustedNow(), synced.AddSeconds(90));

    TrustedClock::ResetSync();
    EXPECT_FALSE(DeviceInfo::get_HasTrustedTime());
}

}  // namespace
