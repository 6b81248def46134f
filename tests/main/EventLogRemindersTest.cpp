/*
 * Drives an EventLog by hand against the process-wide reminder list and a device clock held at one
 * instant. A test schedules or cancels reminders, calls AfterFrame to let the log look at them,
 * then reads what was added through NewLines. The log may write only when the set differs from the
 * one it last knew. The fixture clears the shared list and clock after each test, so nothing
 * carries over to the next.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "main/EventLog.h"
#include "platform/LocalNotifications.h"
#include "services/DeviceClock.h"
#include "storage/DateTime.h"

namespace {

// The device's reminders as the event log tells them: once per set the game leaves
// scheduled, with each delay from the device clock's now.
class EventLogRemindersTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        platform::LocalNotifications::Reset();
        game::DeviceClock::SetSource([] { return now; });
        log = std::make_unique<runner::EventLog>(out);
    }
    void TearDown() override {
        log.reset();
        game::DeviceClock::SetSource({});
        platform::LocalNotifications::Reset();
        EngineFixture::TearDown();
    }

    static void Schedule(const std::string& body, std::int64_t secondsFromNow) {
        platform::LocalNotifications::Notification reminder;
        reminder.body = body;
        // Ticks become whole seconds since the Unix epoch: the fixed noon is 1811851200, so a
        // delay of 605 s gives 1811851805.
        reminder.fireDate = (now.get_Ticks() - game::DateTime::kUnixEpochTicks) / game::DateTime::kTicksPerSecond +
                            secondsFromNow;
        (void)platform::LocalNotifications::Schedule(reminder);
    }

    // The lines written since the last call, without their stamps.
    std::vector<std::string> NewLines() {
        std::vector<std::string> texts;
        const std::vector<std::string>& lines = log->get_Lines();
        // `seen` outlives the call, so lines already returned are not returned again.
        for (; seen < lines.size(); ++seen) texts.push_back(lines[seen].substr(lines[seen].find("] ") + 2));
        return texts;
    }

    // Static, so that the clock source can read it without a capture and the static Schedule can
    // use it too.
    static inline const game::DateTime now = game::DateTime::FromCivil(2027, 6, 1, 12, 0, 0, game::DateTimeKind::Utc);
    std::ostringstream out;
    std::unique_ptr<runner::EventLog> log;
    std::size_t seen = 0;
};

TEST_F(EventLogRemindersTest, EachNewSetIsToldOnceAndThoseFoundAtTheFirstLookAreNot) {
    Schedule("left by an earlier run", 3600);
    log->AfterFrame();
    EXPECT_TRUE(NewLines().empty()) << "known at the first look";

    platform::LocalNotifications::CancelAll();
    log->AfterFrame();
    EXPECT_TRUE(NewLines().empty()) << "none left: nothing to tell";

    Schedule("energy", 10 * 60 + 5);
    Schedule("come back", 24 * 3600 - 3);
    log->AfterFrame();
    // 605 s is told as 10 min and 86397 s as 24 h: the delay is rounded to the nearest unit, where
    // cutting it off would give 23 h.
    EXPECT_EQ(NewLines(), (std::vector<std::string>{"reminder set for 10 min: energy",
                                                     "reminder set for 24 h: come back"}));
    log->AfterFrame();
    EXPECT_TRUE(NewLines().empty());

    // Cancelled and set afresh, the same reminders are no news; a changed one is.
    platform::LocalNotifications::CancelAll();
    // 5 s less than before, and the next one 3 s more, yet both still count as the same reminders.
    Schedule("energy", 10 * 60);
    Schedule("come back", 24 * 3600);
    log->AfterFrame();
    EXPECT_TRUE(NewLines().empty());
    platform::LocalNotifications::CancelAll();
    Schedule("come back", 24 * 3600);
    Schedule("three days", 72 * 3600);
    log->AfterFrame();
    // One new reminder makes the log tell the whole set again, the unchanged one included.
    EXPECT_EQ(NewLines(), (std::vector<std::string>{"reminder set for 24 h: come back",
                                                     "reminder set for 72 h: three days"}));
}

}  // namespace
