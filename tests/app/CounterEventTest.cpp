/*
 * Reports the counter event through AppRoot twice, with the shared counter at 0 and then at -17,
 * and reads back what the Kontagent client recorded. The counter holder and the analytics sender
 * are singletons and the client is used through static calls, so the fixture resets them around
 * the test.
 */
#include <gtest/gtest.h>

#include <string>

#include "analytics/AnalyticsEventSender.h"
#include "app/AppRoot.h"
#include "common/AnalyticsSpool.h"
#include "common/TempDataFolder.h"
#include "core/Singleton.h"
#include "platform/KontagentClient.h"
#include "services/PlatformCounterHolder.h"

namespace {

using game::AppRoot;
using game::PlatformCounterHolder;

class CounterEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAnalyticsServices();
        game::Singleton<game::AnalyticsEventSender>::get_Instance().Start();
        // Comes after the sender has started, so that the list read later holds just the two
        // reports the test makes.
        platform::KontagentClient::Reset();
    }
    void TearDown() override {
        game::Singleton<PlatformCounterHolder>::ClearInstance();
        ResetAnalyticsServices();
    }
    TempDataFolder folder;
};

TEST_F(CounterEventTest, TheCounterIsReportedAsTextUnderTheEventsKeyEachTimeWithItsCurrentValue) {
    EXPECT_EQ(game::Singleton<PlatformCounterHolder>::get_Instance().get_Value(), 0);
    AppRoot::ReportCounterEvent();
    game::Singleton<PlatformCounterHolder>::get_Instance().set_Value(-17);
    AppRoot::ReportCounterEvent();
    const auto events = platform::KontagentClient::CustomEvents(AppRoot::kCounterEventName);
    ASSERT_EQ(events.size(), 2u);
    // The quotes around the number are part of the searched text: a bare 0 in the JSON would fail
    // here.
    EXPECT_NE(platform::KontagentParam(events[0].params, "data").find(R"("count":"0")"), std::string::npos)
        << platform::KontagentParam(events[0].params, "data");
    EXPECT_NE(platform::KontagentParam(events[1].params, "data").find(R"("count":"-17")"), std::string::npos)
        << platform::KontagentParam(events[1].params, "data");
}

}  // namespace
