/*
 * Drives a download's progress by hand: the tests set the seconds on a fake clock, report byte
 * counts and read back fractions, rate and estimate. Fractions follow each accepted update, but
 * rate and estimate change only once more than the refresh interval has passed, so a test must
 * advance the clock before expecting new ones. The remaining tests cover resuming at an offset,
 * stopping and restarting, and the display text.
 */
#include "services/DownloadProgress.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "common/LogCapture.h"

namespace {

using game::DateTime;
using game::DownloadProgress;

// A progress object on a clock that moves only when the test says.
class DownloadProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is read through this fixture, so assigning seconds is enough to move time for
        // the progress object.
        progress.set_Clock([this] { return start.AddSeconds(seconds); });
        progress.Started = [this](DownloadProgress&) { ++started; };
        progress.Finished = [this](DownloadProgress&) { ++finished; };
        progress.Refreshed = [this](DownloadProgress&) { ++refreshed; };
    }

    const DateTime start = DateTime::FromCivil(2026, 3, 14, 12, 0, 0, game::DateTimeKind::Utc);
    double seconds = 0.0;
    int started = 0;
    int finished = 0;
    int refreshed = 0;
    // Declared last and so destroyed first, while the counters and the start time its callbacks
    // use still exist.
    DownloadProgress progress;
};

TEST_F(DownloadProgressTest, StartWhileRunningOnlyLogsAWarning) {
    LogCapture log;
    progress.Start(1000, 100);
    seconds = 3.0;
    // The second call must leave the total, offset and start time of the running download alone
    // and raise no second Started event.
    progress.Start(5000, 0);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, DownloadProgress::kStartWhileRunningWarning));
    EXPECT_EQ(progress.get_TotalBytes(), 1000);
    EXPECT_EQ(progress.get_StartOffset(), 100);
    EXPECT_EQ(progress.get_ReceivedBytes(), 100);
    EXPECT_EQ(progress.get_StartTime(), start);
    EXPECT_EQ(started, 1);
}

TEST_F(DownloadProgressTest, TheFirstUpdateOfAnIdleObjectOnlyStartsIt) {
    // The byte counts passed to this call are not taken over: 500 is reported, yet the received
    // count stays 0 until the same update is repeated.
    progress.Update(500, 1000, false);
    EXPECT_TRUE(progress.get_Running());
    EXPECT_EQ(started, 1);
    EXPECT_EQ(progress.get_ReceivedBytes(), 0);
    EXPECT_EQ(progress.get_StartOffset(), 0);
    EXPECT_FLOAT_EQ(progress.get_Progress(), 0.0f);

    progress.Update(500, 1000, false);
    EXPECT_EQ(progress.get_ReceivedBytes(), 500);
    EXPECT_FLOAT_EQ(progress.get_Progress(), 0.5f);
    EXPECT_FLOAT_EQ(progress.get_SessionProgress(), 0.5f);
}

TEST_F(DownloadProgressTest, ATotalBelowOneChangesNothingUnlessForced) {
    struct Case {
        std::int64_t total;
        bool force;
        std::int64_t expectedTotal;
        std::int64_t expectedReceived;
    };
    // An unforced total of 0 or -1 discards the whole update, so the received count stays at 400
    // as well. Forcing accepts both values, even a total of 0.
    const Case cases[] = {{0, false, 1000, 400}, {-1, false, 1000, 400}, {0, true, 0, 700}, {2000, false, 2000, 700}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.total) + (c.force ? " forced" : ""));
        DownloadProgress fresh;
        fresh.Start(1000, 0);
        fresh.Update(400, 1000, false);
        fresh.Update(700, c.total, c.force);
        EXPECT_EQ(fresh.get_TotalBytes(), c.expectedTotal);
        EXPECT_EQ(fresh.get_ReceivedBytes(), c.expectedReceived);
        // A total of 0 gives no fraction rather than a division by zero.
        EXPECT_GE(fresh.get_Progress(), 0.0f);
        EXPECT_LE(fresh.get_Progress(), 1.0f);
    }
}

TEST_F(DownloadProgressTest, RateAndEstimateRefreshOnlyAfterTheRefreshInterval) {
    progress.Start(1000, 0);
    seconds = 0.5;
    progress.Update(250, 1000, false);
    seconds = 1.0;  // not more than the interval since the start
    progress.Update(400, 1000, false);
    EXPECT_EQ(refreshed, 0);
    EXPECT_FLOAT_EQ(progress.get_Rate(), 0.0f);
    EXPECT_FLOAT_EQ(progress.get_SecondsRemaining(), 0.0f);

    seconds = 2.0;
    // Two seconds since the start exceed the interval, so this update refreshes. The rate is in KB
    // per second: 500 bytes / 2 s / 1024 is about 0.24.
    progress.Update(500, 1000, false);
    EXPECT_EQ(refreshed, 1);
    EXPECT_FLOAT_EQ(progress.get_SecondsRemaining(), 2.0f);  // 2 s for half: 2 s more
    EXPECT_FLOAT_EQ(progress.get_Rate(), 500.0f / 2.0f / 1024.0f);

    seconds = 2.5;
    // Only half a second has passed since the last refresh. The fraction moves to 0.9 at once,
    // while the estimate stays.
    progress.Update(900, 1000, false);
    EXPECT_EQ(refreshed, 1);
    EXPECT_FLOAT_EQ(progress.get_SecondsRemaining(), 2.0f);  // the last estimate, until the next refresh
    EXPECT_FLOAT_EQ(progress.get_Progress(), 0.9f);
}

TEST_F(DownloadProgressTest, AResumedDownloadMeasuresOnlyThisRun) {
    progress.Start(2000, 1000);
    EXPECT_EQ(progress.get_ReceivedBytes(), 1000);
    EXPECT_FLOAT_EQ(progress.get_Progress(), 0.5f);
    EXPECT_FLOAT_EQ(progress.get_SessionProgress(), 0.0f);
    seconds = 2.0;
    // Overall progress is 1500 / 2000 = 0.75, but this run has fetched 500 of its own 1000 bytes,
    // hence 0.5. Rate and estimate use the run's figures: 2 / 0.5 - 2 = 2 s left.
    progress.Update(1500, 2000, false);
    EXPECT_FLOAT_EQ(progress.get_Progress(), 0.75f);
    EXPECT_FLOAT_EQ(progress.get_SessionProgress(), 0.5f);
    EXPECT_FLOAT_EQ(progress.get_SecondsRemaining(), 2.0f);
    EXPECT_FLOAT_EQ(progress.get_Rate(), 500.0f / 2.0f / 1024.0f);
}

TEST_F(DownloadProgressTest, FewerBytesThanTheOffsetGiveANegativeEstimateShownAsNone) {
    progress.Start(2000, 1000);
    seconds = 2.0;
    // The run's share is (500 - 1000) / (2000 - 1000) = -0.5, and it is not clamped to zero.
    progress.Update(500, 2000, false);
    EXPECT_FLOAT_EQ(progress.get_SessionProgress(), -0.5f);
    EXPECT_FLOAT_EQ(progress.get_SecondsRemaining(), -6.0f);  // 2 / -0.5 - 2
    EXPECT_NE(progress.ToString().find(DownloadProgress::kNoEstimateText), std::string::npos) << progress.ToString();
}

TEST_F(DownloadProgressTest, StopFreezesTheElapsedTimeAndAllowsARestart) {
    // Stopping an idle object raises no Finished event.
    progress.Stop();
    EXPECT_EQ(finished, 0);

    progress.Start(1000, 0);
    seconds = 3.0;
    progress.Update(600, 1000, false);
    const float rate = progress.get_Rate();
    seconds = 4.0;
    EXPECT_FLOAT_EQ(progress.get_ElapsedSeconds(), 4.0f);
    progress.Stop();
    EXPECT_FALSE(progress.get_Running());
    EXPECT_EQ(finished, 1);
    // The clock runs on after the stop, but the elapsed time stays at the 4 seconds reached then.
    seconds = 10.0;
    EXPECT_FLOAT_EQ(progress.get_ElapsedSeconds(), 4.0f);

    progress.Start(1000, 0);
    EXPECT_EQ(started, 2);
    EXPECT_EQ(progress.get_ReceivedBytes(), 0);
    EXPECT_FLOAT_EQ(progress.get_Rate(), rate);  // kept until the next refresh
    EXPECT_FLOAT_EQ(progress.get_ElapsedSeconds(), 0.0f);
}

TEST_F(DownloadProgressTest, APercentageNotificationBecomesAByteCount) {
    progress.Start(1000, 0);
    // The percentage is applied to the known total: 37 % of 1000 is 370 bytes.
    progress.OnDownloadProgressChanged(nullptr, 37);
    EXPECT_EQ(progress.get_ReceivedBytes(), 370);
    progress.OnDownloadProgressChanged(nullptr, 100);
    EXPECT_EQ(progress.get_ReceivedBytes(), 1000);
    EXPECT_FLOAT_EQ(progress.get_Progress(), 1.0f);
}

TEST_F(DownloadProgressTest, TheDisplayTextShowsTheEstimateInItsParts) {
    struct Case {
        float secondsRemaining;
        const char* remaining;
    };
    // Zero, negative, infinite and largest-float estimates all show as dashes. Short times carry
    // milliseconds, 59 s does not, and hours appear when needed: 3700 s is 1 h, 1 min and 40 s.
    const Case cases[] = {
        {0.0f, "--:--"},
        {-3.0f, "--:--"},
        {std::numeric_limits<float>::max(), "--:--"},
        {std::numeric_limits<float>::infinity(), "--:--"},
        {0.4f, "00:00.400"},
        {1.0f, "00:01.000"},
        {59.0f, "00:59"},
        {3700.0f, "01:01:40"},
        {90061.0f, "01:01:01"},  // a day and more: whole days are not shown
    };
    progress.set_TotalBytes(2 * 1048576);
    // No byte count is set; the 0.50 MB shown is this fraction of the 2 MB total.
    progress.set_Progress(0.25f);
    progress.set_Rate(1.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondsRemaining);
        progress.set_SecondsRemaining(c.secondsRemaining);
        EXPECT_EQ(progress.ToString(), std::string("0.50 of 2.00 MB, ") + c.remaining + " left (1.5 KB/s)");
    }
    // Argument 0 is the received megabytes, 1 the total and 2 the remaining time, in whatever
    // order the pattern names them. The rate is appended outside the pattern, so a custom one
    // cannot drop it.
    progress.set_DisplayPattern("{2}|{1:F1}|{0:F3}");
    progress.set_SecondsRemaining(59.0f);
    EXPECT_EQ(progress.ToString(), "00:59|2.0|0.500 (1.5 KB/s)");
}

TEST_F(DownloadProgressTest, TheDisplayTextIsBuiltInTheReusedBuilder) {
    // Text already in the builder must be cleared before writing, or it would show up in front of
    // the new text.
    progress.set_TextBuilder("stale text");
    progress.Start(1048576, 0);
    const std::string shown = progress.ToString();
    EXPECT_EQ(progress.get_TextBuilder(), shown);
    EXPECT_EQ(shown.find("stale"), std::string::npos);
}

}  // namespace
