#include "profile/TimedRefillMeter.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/ManualTrustedClock.h"
#include "common/RecordFields.h"
#include "gamedata/RefillMeterSettings.h"

namespace {

using game::DateTime;
using game::RefillMeterSettings;
using game::TimedRefillMeter;
using game::TimeSpan;

std::shared_ptr<RefillMeterSettings> Settings(std::int32_t intervalSeconds, std::int32_t amount) {
    auto settings = engine::ScriptableObject::CreateInstance<RefillMeterSettings>();
    SetRecordField(*settings, "refillIntervalSeconds", intervalSeconds);
    SetRecordField(*settings, "refillAmount", amount);
    return settings;
}

class TimedRefillMeterTest : public ::testing::Test {
protected:
    ManualTrustedClock clock;
    std::shared_ptr<RefillMeterSettings> tenMinutes = Settings(600, 1);
};

TEST_F(TimedRefillMeterTest, WithoutTrustedTimeNothingRefills) {
    TimedRefillMeter meter(5);
    meter.Refill(tenMinutes.get());
    EXPECT_EQ(meter.get_StartTime(), DateTime::MinValue());
    EXPECT_EQ(meter.get_Value(), 0);
}

TEST_F(TimedRefillMeterTest, EachWholeIntervalAddsTheRefillAmountUpToTheMaximum) {
    struct Case {
        double advanceMinutes;
        std::int32_t value;
        double startMinutesAfterNoon;
    } cases[] = {{0.0, 0, 0.0}, {9.0, 0, 0.0}, {16.0, 2, 20.0}, {4.0, 2, 20.0}, {2.0, 3, 30.0}, {600.0, 5, 631.0}};
    clock.Sync(ManualTrustedClock::Noon());
    TimedRefillMeter meter(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        clock.AdvanceMinutes(c.advanceMinutes);
        meter.Refill(tenMinutes.get());
        EXPECT_EQ(meter.get_Value(), c.value);
        EXPECT_EQ(meter.get_StartTime(), ManualTrustedClock::Noon() + TimeSpan::FromMinutes(c.startMinutesAfterNoon));
    }
}

TEST_F(TimedRefillMeterTest, TimeSpentFullIsNotPaidOutAfterTheMeterIsSpent) {
    clock.Sync(ManualTrustedClock::Noon());
    TimedRefillMeter meter(5);
    meter.Add(5, false, tenMinutes.get());
    meter.Refill(tenMinutes.get());
    clock.AdvanceMinutes(120.0);
    meter.Refill(tenMinutes.get());
    meter.Add(-3, false, tenMinutes.get());
    meter.Refill(tenMinutes.get());
    EXPECT_EQ(meter.get_Value(), 2);
    clock.AdvanceMinutes(10.0);
    meter.Refill(tenMinutes.get());
    EXPECT_EQ(meter.get_Value(), 3);
}

TEST_F(TimedRefillMeterTest, AnIntervalOrAmountThatIsNotPositiveRefillsNothing) {
    clock.Sync(ManualTrustedClock::Noon());
    for (const auto& settings : {Settings(0, 1), Settings(600, 0), Settings(-5, 2)}) {
        TimedRefillMeter meter(5);
        meter.Refill(settings.get());
        clock.AdvanceMinutes(60.0);
        meter.Refill(settings.get());
        EXPECT_EQ(meter.get_Value(), 0);
    }
}

TEST_F(TimedRefillMeterTest, AddStaysWithinTheMeterAndCanPushTheTimerOn) {
    clock.Sync(ManualTrustedClock::Noon());
    TimedRefillMeter meter(5);
    meter.Add(3, true, tenMinutes.get());
    EXPECT_EQ(meter.get_StartTime(), DateTime::MinValue());  // no start time yet: nothing to push
    meter.Refill(tenMinutes.get());
    meter.Add(9, false, tenMinutes.get());
    EXPECT_EQ(meter.get_Value(), 5);
    meter.Add(-8, true, tenMinutes.get());
    EXPECT_EQ(meter.get_Value(), 0);
    EXPECT_EQ(meter.get_StartTime(), ManualTrustedClock::Noon() + TimeSpan::FromMinutes(10.0));
}

TEST_F(TimedRefillMeterTest, TheMeterSavesAndLoadsItsValueAndStartTime) {
    clock.Sync(ManualTrustedClock::Noon());
    TimedRefillMeter meter(5);
    meter.Add(2, false, tenMinutes.get());
    meter.Refill(tenMinutes.get());
    TimedRefillMeter loaded(5);
    loaded.ReadText(meter.WriteText(false));
    EXPECT_EQ(loaded.get_Value(), 2);
    EXPECT_EQ(loaded.get_StartTime().get_Ticks(), ManualTrustedClock::Noon().get_Ticks());
}

}  // namespace
