/*
 * Checks the device queries against faked sources: the fixture supplies its own wall clock and
 * uptime, and each test sets the screen or system text it needs before reading DeviceInfo. Those
 * sources are static and outlive a test, so tear-down puts them all back. Time spans take the
 * network-reported time once there is one and the device clock until then.
 */
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "debug/DebugOptionBool.h"
#include "engine/Screen.h"
#include "engine/SystemInfo.h"
#include "services/DeviceInfo.h"
#include "services/TrustedClock.h"

namespace {

using game::DateTime;
using game::DeviceInfo;
using game::TimeSpan;
using game::TrustedClock;

class DeviceInfoTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Drops any trusted time an earlier test left, since the time test expects to begin
        // without one.
        TrustedClock::Shutdown();
        TrustedClock::SetDeviceClock([this] { return wall; }, [this] { return uptimeMs; });
    }
    void TearDown() override {
        TrustedClock::Shutdown();
        // The installed lambdas capture this fixture, so they are replaced with empty ones before
        // it is destroyed.
        TrustedClock::SetDeviceClock({}, {});
        engine::Screen::Reset();
        engine::SystemInfo::Reset();
        EngineFixture::TearDown();
    }
    DateTime wall = DateTime::FromCivil(2026, 6, 1, 12, 0, 0, game::DateTimeKind::Utc);
    std::int64_t uptimeMs = 50'000;
};

TEST_F(DeviceInfoTest, ScaledWidthIsOnAThousandTwentyFourUnitHeight) {
    const struct {
        int width, height;
        float scaled;
    } cases[] = {{2048, 1536, 1365.3334f}, {1136, 640, 1817.6f}, {1024, 1024, 1024.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        // The width is scaled by 1024 / height: 2048 * 1024 / 1536 = 1365.33, and a square 1024
        // screen keeps its width.
        engine::Screen::Configure(c.width, c.height, 326.0f);
        EXPECT_FLOAT_EQ(DeviceInfo::get_ScaledScreenWidth(), c.scaled);
    }
}

TEST_F(DeviceInfoTest, OsMajorVersionIsTheLeadingNumberAfterThePrefix) {
    const struct {
        const char* os;
        float major;
    } cases[] = {{"iPhone OS 8.1", 8.0f}, {"iPhone OS 6.1.3", 6.0f}, {"iPhone OS 7.1", 7.0f},
                 {"iPhone OS 10.3", 10.0f}, {"iPhone OS 12", 12.0f}, {"iPhone OS beta", 0.0f},
                 {"Linux", 0.0f}, {"", 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.os);
        engine::SystemInfoSettings settings;
        settings.operatingSystem = c.os;
        engine::SystemInfo::Configure(settings);
        // Only the number before the first dot counts, so 6.1.3 gives 6; text without the prefix
        // or without a number gives 0.
        EXPECT_FLOAT_EQ(DeviceInfo::GetOsMajorVersion(), c.major);
    }
}

TEST_F(DeviceInfoTest, TimeUntilMeasuresFromTheTrustedTimeAndNeverGoesNegative) {
    const DateTime trusted = DateTime::FromCivil(2030, 1, 1, 0, 0, 0, game::DateTimeKind::Utc);
    // Without trusted time the span is measured from the device clock.
    EXPECT_FALSE(DeviceInfo::get_HasTrustedTime());
    EXPECT_EQ(DeviceInfo::get_TrustedNow(), DateTime::MinValue());
    const TimeSpan fromDevice = DeviceInfo::TimeUntil(DateTime::get_UtcNow().AddMinutes(60));
    EXPECT_NEAR(fromDevice.get_TotalMinutes(), 60.0, 0.1);

    // The reported time is years ahead of the faked wall clock, so a span still measured from the
    // device could not match. Neither faked clock moves here, which permits exact comparison.
    TrustedClock::ReportNetworkTime(trusted);
    ASSERT_TRUE(DeviceInfo::get_HasTrustedTime());
    const struct {
        double minutesFromTrusted;
        double expectedMinutes;
    } cases[] = {{90.0, 90.0}, {0.0, 0.0}, {-30.0, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutesFromTrusted);
        EXPECT_DOUBLE_EQ(DeviceInfo::TimeUntil(trusted.AddMinutes(c.minutesFromTrusted)).get_TotalMinutes(),
                         c.expectedMinutes);
    }
}

TEST_F(DeviceInfoTest, IsACreatedOnceComponentWithProcessFlags) {
    DeviceInfo* info = DeviceInfo::get_Instance();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(DeviceInfo::get_Instance(), info);
    EXPECT_TRUE(DeviceInfo::IsDevicePlatform());
    info->set_UnreadSupportCount(3);
    EXPECT_EQ(info->get_UnreadSupportCount(), 3);
    info->ClearUnreadSupportCount();
    EXPECT_EQ(info->get_UnreadSupportCount(), 0);
    EXPECT_FALSE(DeviceInfo::get_DebugOption().get_BoolValue());
}

}  // namespace
