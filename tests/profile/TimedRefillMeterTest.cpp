/*
 * Checks a meter that gains a fixed amount per whole interval of trusted time, up to a capacity. A
 * typical test syncs the manual clock to noon, starts the meter's timer with Refill, advances the
 * clock and compares the amount and the refill time after the next call. The refill time ties the
 * calls together: Refill moves it on, a spend from a full meter restarts it, and the time-left
 * queries measure from it. Further tests cover spend credits, the frozen display, set-up from
 * settings, saved text and the debug options.
 */
#include "profile/TimedRefillMeter.h"

#include <gtest/gtest.h>

#include "debug/DebugOption.h"
#include "debug/DebugOptionButton.h"
#include "debug/DebugOptionGroup.h"

#include <memory>

#include "common/LogCapture.h"
#include "common/ManualTrustedClock.h"
#include "common/RecordFields.h"
#include "gamedata/RefillMeterSettings.h"

namespace {

using game::DateTime;
using game::RefillMeterSettings;
using game::TimedRefillMeter;
using game::TimeSpan;

// Writes the record fields by name, so these strings have to match the names in
// RefillMeterSettings. The interval is in seconds: Settings(600, 1) means one unit per ten
// minutes. The field levelRefillAmount serves as the meter's capacity.
std::shared_ptr<RefillMeterSettings> Settings(std::int32_t intervalSeconds, std::int32_t amount,
                                              std::int32_t capacity = 5) {
    auto settings = engine::ScriptableObject::CreateInstance<RefillMeterSettings>();
    SetRecordField(*settings, "refillIntervalSeconds", intervalSeconds);
    SetRecordField(*settings, "refillAmount", amount);
    SetRecordField(*settings, "levelRefillAmount", capacity);
    return settings;
}

DateTime MinutesAfterNoon(double minutes) { return ManualTrustedClock::Noon() + TimeSpan::FromMinutes(minutes); }

class TimedRefillMeterTest : public ::testing::Test {
protected:
    // A meter of capacity 5 holding `amount`, its timer started at noon.
    TimedRefillMeter StartedAtNoon(std::int32_t amount) {
        TimedRefillMeter meter(5);
        // The amount goes in before the first Refill, which starts the timer at the current clock
        // time. The clock therefore has to be synced to noon before this helper is called; on an
        // unsynced clock Refill leaves the refill time at MinValue.
        meter.Add(amount, false, tenMinutes.get());
        meter.Refill(tenMinutes.get());
        return meter;
    }

    ManualTrustedClock clock;
    std::shared_ptr<RefillMeterSettings> tenMinutes = Settings(600, 1);
};

TEST_F(TimedRefillMeterTest, WithoutTrustedTimeNothingRefills) {
    TimedRefillMeter meter(5);
    meter.Refill(tenMinutes.get());
    EXPECT_EQ(meter.get_RefillTime(), DateTime::MinValue());
    EXPECT_EQ(meter.get_Value(), 0);
    EXPECT_EQ(meter.GetMinutesUntilNextRefill(tenMinutes.get()), 10);
}

TEST_F(TimedRefillMeterTest, EachWholeIntervalAddsTheRefillAmountKeepingThePhase) {
    // The advances add up, so the checks fall at 0, 9, 25, 29, 31 and 631 minutes. At 25 two whole
    // intervals are paid and the refill time moves to 20, not 25, which keeps the five spare
    // minutes. At 631 sixty intervals have passed since minute 30, but two refills take the meter
    // from 3 to 5, so the time stops at 50.
    struct Case {
        double advanceMinutes;
        std::int32_t value;
        double refillMinutesAfterNoon;
    } cases[] = {{0.0, 0, 0.0}, {9.0, 0, 0.0}, {16.0, 2, 20.0}, {4.0, 2, 20.0}, {2.0, 3, 30.0}, {600.0, 5, 50.0}};
    clock.Sync(ManualTrustedClock::Noon());
    TimedRefillMeter meter(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        clock.AdvanceMinutes(c.advanceMinutes);
        meter.Refill(tenMinutes.get());
        EXPECT_EQ(meter.get_Value(), c.value);
        EXPECT_EQ(meter.get_RefillTime(), MinutesAfterNoon(c.refillMinutesAfterNoon));
    }
}

TEST_F(TimedRefillMeterTest, ThirtyFiveMinutesAwayGiveThreeRefillsAndFiveMinutesLeft) {
    clock.Sync(ManualTrustedClock::Noon());
    TimedRefillMeter meter = StartedAtNoon(1);
    clock.AdvanceMinutes(35.0);
    meter.Refill(tenMinutes.get());
    EXPECT_EQ(meter.get_Value(), 4);
    EXPECT_EQ(meter.get_RefillTime(), MinutesAfterNoon(30.0));
    EXPECT_EQ(meter.GetMinutesUntilNextRefill(tenMinutes.get()), 5);
    EXPECT_EQ(meter.GetSecondsUntilNextRefill(tenMinutes.get()), 300);
}

TEST_F(TimedRefillMeterTest, TheMinutesLeftAreTheIntervalLessTheWholeMinutesElapsed) {
    clock.Sync(ManualTrustedClock::Noon());
    TimedRefillMeter meter = StartedAtNoon(1);
    // Minutes are the interval less the whole minutes gone, while seconds are counted finer. At
    // 2.5 elapsed this gives 10 - 2 = 8 minutes but 600 - 150 = 450 seconds; at 8.99 it gives 10 -
    // 8 = 2 minutes but 60 seconds, so one cannot be converted into the other.
    const struct {
        double elapsedMinutes;
        std::int32_t minutesLeft;
        std::int32_t secondsLeft;
    } cases[] = {{0.0, 10, 600}, {2.5, 8, 450}, {8.99, 2, 60}, {9.5, 1, 30}};
    double at = 0.0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elapsedMinutes);
        clock.AdvanceMinutes(c.elapsedMinutes - at);
        at = c.elapsedMinutes;
        EXPECT_EQ(meter.GetMinutesUntilNextRefill(tenMinutes.get()), c.minutesLeft);
        EXPECT_EQ(meter.GetSecondsUntilNextRefill(tenMinutes.get()), c.secondsLeft);
    }
}

TEST_F(TimedRefillMeterTest, OnlyASpendFromAFullMeterRestartsTheRefillTime) {
    clock.Sync(ManualTrustedClock::Noon());
    TimedRefillMeter full = StartedAtNoon(5);
    TimedRefillMeter partial = StartedAtNoon(4);
    clock.AdvanceMinutes(120.0);
    // The spend from the full meter sets its refill time to now, minute 120. The meter holding 4
    // keeps its noon start, so the time it has already waited still counts.
    ASSERT_TRUE(full.TrySpend(1));
    EXPECT_EQ(full.get_RefillTime(), MinutesAfterNoon(120.0));
    EXPECT_EQ(full.get_Value(), 4);
    ASSERT_TRUE(partial.TrySpend(1));
    EXPECT_EQ(partial.get_RefillTime(), ManualTrustedClock::Noon());
    // time spent full is not paid out: the next refill is a whole interval after the spend
    full.Refill(tenMinutes.get());
    EXPECT_EQ(full.get_Value(), 4);
    clock.AdvanceMinutes(10.0);
    full.Refill(tenMinutes.get());
    EXPECT_EQ(full.get_Value(), 5);
}

TEST_F(TimedRefillMeterTest, ACreditLowersTheNextSpendForItsIdOnly) {
    // The credit is taken off the price when the ids match: 2 - 2 costs nothing and the credit is
    // kept, 3 - 2 costs 1 and clears it. A spend for another id, or for none, pays the full 2 and
    // clears the credit as well.
    struct Case {
        const char* name;
        std::int32_t amount;
        std::optional<std::string_view> id;
        std::int32_t valueAfter;
        bool creditKept;
    } cases[] = {
        {"covered by the credit", 2, "mission.a", 5, true},
        {"one more than the credit", 3, "mission.a", 4, false},
        {"another id", 2, "mission.b", 3, false},
        {"no id", 2, std::nullopt, 3, false},
    };
    clock.Sync(ManualTrustedClock::Noon());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TimedRefillMeter meter = StartedAtNoon(5);
        meter.SetCredit(2, "mission.a");
        EXPECT_TRUE(meter.TrySpend(c.amount, c.id));
        EXPECT_EQ(meter.get_Value(), c.valueAfter);
        EXPECT_EQ(meter.get_CreditAmount(), c.creditKept ? 2 : 0);
    }
    TimedRefillMeter empty = StartedAtNoon(0);
    empty.SetCredit(-4, std::nullopt);
    EXPECT_EQ(empty.get_CreditAmount(), 0);
    EXPECT_FALSE(empty.TrySpend(1, ""));  // a credit for no id is empty and never counts
    EXPECT_FALSE(empty.TrySpend(1));
}

// The credit lowers the price from 3 to 2, still more than the 1 held. A refused spend has to
// leave both the amount and the credit as they were, so that a later spend can still use them.
TEST_F(TimedRefillMeterTest, AShortMeterRefusesTheSpendAndKeepsItsCredit) {
    clock.Sync(ManualTrustedClock::Noon());
    TimedRefillMeter meter = StartedAtNoon(1);
    meter.SetCredit(1, "mission.a");
    EXPECT_FALSE(meter.TrySpend(3, "mission.a"));
    EXPECT_EQ(meter.get_Value(), 1);
    EXPECT_EQ(meter.get_CreditAmount(), 1);
}

TEST_F(TimedRefillMeterTest, GainsWhileFrozenShowOnRelease) {
    clock.Sync(ManualTrustedClock::Noon());
    TimedRefillMeter meter(10);
    meter.Add(5, false, tenMinutes.get());
    meter.FreezeDisplay();
    meter.Add(3, false, tenMinutes.get());
    EXPECT_EQ(meter.get_Value(), 8);
    // While frozen, the displayed amount stays at 5 although the value is 8. The missing amount
    // and the fill fraction follow the displayed one: 10 - 5 = 5 and 5 / 10 = 0.5.
    EXPECT_EQ(meter.get_DisplayedAmount(), 5);
    EXPECT_EQ(meter.get_MissingAmount(), 5);
    EXPECT_FLOAT_EQ(meter.GetFillFraction(), 0.5f);
    meter.ReleaseDisplay(false);
    EXPECT_EQ(meter.get_Value(), 8);
    EXPECT_EQ(meter.get_DisplayedAmount(), 8);
    EXPECT_FALSE(meter.get_IsDisplayFrozen());
    EXPECT_FLOAT_EQ(TimedRefillMeter(0).GetFillFraction(), 1.0f);
}

TEST_F(TimedRefillMeterTest, AddCapsAtTheMaximumWithoutALowerBoundAndCanPushTheTimerOn) {
    clock.Sync(ManualTrustedClock::Noon());
    TimedRefillMeter meter(5);
    meter.Add(3, true, tenMinutes.get());
    EXPECT_EQ(meter.get_RefillTime(), DateTime::MinValue());  // an unstarted timer is not pushed
    meter.Refill(tenMinutes.get());
    // 3 + 9 is capped at 5. The -8 then gives -3, as no lower bound applies, and its true flag
    // moves the started timer one interval on, from noon to minute 10.
    meter.Add(9, false, tenMinutes.get());
    EXPECT_EQ(meter.get_Value(), 5);
    meter.Add(-8, true, tenMinutes.get());
    EXPECT_EQ(meter.get_Value(), -3);
    EXPECT_EQ(meter.get_RefillTime(), MinutesAfterNoon(10.0));
}

TEST_F(TimedRefillMeterTest, SettingsThatCannotRefillAreLoggedOnceAndRefillNothing) {
    clock.Sync(ManualTrustedClock::Noon());
    // A zero or negative interval, or a zero amount, cannot produce a refill. Each settings object
    // gets a fresh meter and log, and three ticks an hour apart have to yield a single error, so
    // repeated Refill calls do not flood the log.
    for (const auto& settings : {Settings(0, 0), Settings(0, 1), Settings(600, 0), Settings(-5, 2)}) {
        LogCapture log;
        TimedRefillMeter meter(5);
        for (int tick = 0; tick < 3; ++tick) {
            meter.Refill(settings.get());
            clock.AdvanceMinutes(60.0);
        }
        EXPECT_EQ(meter.get_Value(), 0);
        EXPECT_EQ(log.Count(engine::LogType::Error), 1) << log.Dump();
        EXPECT_EQ(meter.GetTimeUntilFull(settings.get()), TimeSpan{});
    }
}

TEST_F(TimedRefillMeterTest, SetupFillsANewMeterAndWithoutSettingsKeepsItsCapacity) {
    clock.Sync(ManualTrustedClock::Noon());
    // The settings' capacity of 7 replaces the constructor's 5 in both cases. The new meter is
    // filled to it and has its timer started, while the loaded one keeps its amount of 0.
    const auto settings = Settings(600, 1, 7);
    TimedRefillMeter loaded(5);
    loaded.Setup(false, settings.get());
    EXPECT_EQ(loaded.get_Maximum(), 7);
    EXPECT_EQ(loaded.get_Value(), 0);
    TimedRefillMeter fresh(5);
    fresh.Setup(true, settings.get());
    EXPECT_EQ(fresh.get_Value(), 7);
    EXPECT_EQ(fresh.get_RefillTime(), ManualTrustedClock::Noon());

    LogCapture log;
    TimedRefillMeter orphan(5);
    orphan.Setup(true, nullptr);
    EXPECT_EQ(orphan.get_Maximum(), 5);
    EXPECT_EQ(orphan.get_Value(), 5);
    (void)orphan.TrySpend(2);
    orphan.Refill(nullptr);
    EXPECT_EQ(orphan.get_Value(), 3);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1) << log.Dump();
}

// The timer starts with Refill, not with Add, so here the queries assume a full interval ahead.
// Four units are missing at one per ten minutes, hence 40 minutes until full.
TEST_F(TimedRefillMeterTest, AnUnstartedTimerCountsTimeLeftAsWithoutTrustedTime) {
    clock.Sync(ManualTrustedClock::Noon());
    TimedRefillMeter meter(5);
    meter.Add(1, false, tenMinutes.get());
    ASSERT_EQ(meter.get_RefillTime(), DateTime::MinValue());
    EXPECT_EQ(meter.GetMinutesUntilNextRefill(tenMinutes.get()), 10);
    EXPECT_EQ(meter.GetSecondsUntilNextRefill(tenMinutes.get()), 600);
    EXPECT_EQ(meter.GetTimeUntilFull(tenMinutes.get()), TimeSpan::FromMinutes(40.0));
}

TEST_F(TimedRefillMeterTest, TimeUntilFullCountsWholeRefillsAndIsNeverNegative) {
    // Missing units are rounded up to whole refills of 2: 5 missing need 3 refills or 30 minutes.
    // Time already waited is taken off, so 3 missing after 4 minutes give 20 - 4 = 16, and 30 - 45
    // is held at 0.
    const auto twoARefill = Settings(600, 2);
    struct Case {
        std::int32_t amount;
        double awayMinutes;
        double expectedMinutes;
    } cases[] = {{0, 0.0, 30.0}, {1, 0.0, 20.0}, {2, 4.0, 16.0}, {4, 0.0, 10.0}, {5, 0.0, 0.0}, {0, 45.0, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        clock.Sync(ManualTrustedClock::Noon());
        TimedRefillMeter meter = StartedAtNoon(c.amount);
        clock.AdvanceMinutes(c.awayMinutes);
        EXPECT_EQ(meter.GetTimeUntilFull(twoARefill.get()), TimeSpan::FromMinutes(c.expectedMinutes));
    }
}

TEST_F(TimedRefillMeterTest, TheMeterSavesAndLoadsItsAmountAndRefillTime) {
    clock.Sync(ManualTrustedClock::Noon());
    TimedRefillMeter meter = StartedAtNoon(4);
    meter.SetCredit(3, "mission.a");
    meter.FreezeDisplay();
    // The smaller capacity of 2 shows that loading restores the saved 4 uncapped; the next Add
    // applies the cap, even when it adds 0. Credit and frozen display are not carried over by the
    // saved text.
    TimedRefillMeter loaded(2);
    loaded.ReadText(meter.WriteText(false));
    EXPECT_EQ(loaded.get_Value(), 4);  // above the lowered capacity until the next add
    EXPECT_EQ(loaded.get_RefillTime(), ManualTrustedClock::Noon());
    EXPECT_EQ(loaded.get_CreditAmount(), 0);
    EXPECT_FALSE(loaded.get_IsDisplayFrozen());
    loaded.Add(0, false, tenMinutes.get());
    EXPECT_EQ(loaded.get_Value(), 2);
}


TEST_F(TimedRefillMeterTest, TheDebugAmountReplacesTheAmountAtSetupWhenNotNegative) {
    // The option is process-wide: back to its default whatever the test's outcome.
    struct Restore {
        ~Restore() { TimedRefillMeter::DebugAmountOption().SetValue(-1.0f, false); }
    } restore;
    TimedRefillMeter::RegisterDebugButtons();
    game::DebugOptionGroup& page = game::DebugOptionGroup::get_Default();
    game::DebugOption* option = nullptr;
    for (int i = 0; i < page.get_Count() && option == nullptr; ++i)
        if (page.GetOption(i).get_Name() == TimedRefillMeter::kDebugAmountOption) option = &page.GetOption(i);
    ASSERT_EQ(option, &TimedRefillMeter::DebugAmountOption()) << "the option is on the default page";
    EXPECT_EQ(option->get_Value(), -1.0f);
    const auto settings = Settings(600, 1, 7);
    // A negative option turns the override off: a new meter is filled to 7 and a loaded one keeps
    // its 2. From 0 up the option wins in both cases, with the fraction cut (3.7 gives 3) and a
    // ceiling of 9999, which may exceed the capacity of 7.
    struct Case {
        float option;
        bool isNew;
        std::int32_t value;
    } cases[] = {{-1.0f, true, 7}, {-1.0f, false, 2},  {0.0f, true, 0},          {0.0f, false, 0},
                 {3.7f, true, 3},  {3.7f, false, 3}, {20000.0f, false, 9999}, {-5.0f, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.option << (c.isNew ? " new" : " loaded"));
        option->SetValue(c.option);
        TimedRefillMeter meter(5);
        meter.Add(2, false, settings.get());
        meter.Setup(c.isNew, settings.get());
        EXPECT_EQ(meter.get_Value(), c.value);
    }
}

TEST_F(TimedRefillMeterTest, TheDebugButtonsFillAddOneAndSpendOne) {
    TimedRefillMeter meter(5);
    meter.DebugSpendOne();
    EXPECT_EQ(meter.get_Value(), 0) << "an empty meter has nothing to spend";
    meter.DebugAddOne();
    EXPECT_EQ(meter.get_Value(), 1);
    meter.DebugFill();
    EXPECT_EQ(meter.get_Value(), 5);
    meter.DebugAddOne();
    EXPECT_EQ(meter.get_Value(), 5) << "capped at the capacity";
    meter.DebugSpendOne();
    EXPECT_EQ(meter.get_Value(), 4);
    // Without an application root the registered buttons change nothing.
    TimedRefillMeter::RegisterDebugButtons();
    game::DebugOptionGroup& page = game::DebugOptionGroup::get_Default();
    for (const char* name : {TimedRefillMeter::kDebugFillButton, TimedRefillMeter::kDebugAddButton,
                             TimedRefillMeter::kDebugSpendButton}) {
        game::DebugOptionButton* button = nullptr;
        for (int i = 0; i < page.get_Count() && button == nullptr; ++i)
            if (page.GetOption(i).get_Name() == name) button = dynamic_cast<game::DebugOptionButton*>(&page.GetOption(i));
        ASSERT_NE(button, nullptr) << name;
        button->Fire();
    }
    EXPECT_EQ(meter.get_Value(), 4);
}

}  // namespace
