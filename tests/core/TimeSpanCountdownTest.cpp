/*
 * Tests a countdown that hands out a time span in steps, one per Tick, at a rate of span divided
 * by duration. Tick takes the frame time from the engine's global clock, so a test sets and runs a
 * frame first and then ticks as often as it likes. Steps are rounded to whole milliseconds and the
 * last one is cut to what remains, so that together they give exactly the span.
 */
#include "core/TimeSpanCountdown.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/EngineFixture.h"
#include "engine/Time.h"

using game::TimeSpan;
using game::TimeSpanCountdown;

namespace {

constexpr std::int64_t kMs = TimeSpan::kTicksPerSecond / 1000;

// Ticks read the frame time of the last frame run.
class TimeSpanCountdownTest : public EngineFixture {
protected:
    // The new step reaches the clock only when a frame runs, hence the Step call.
    void SetFrame(float seconds) {
        GetEngine().set_frameStep(seconds);
        Step();
    }
    // The time scale is global; left at 0 by the pause test, it would freeze the tests that
    // follow.
    void TearDown() override {
        engine::Time::set_timeScale(1.0f);
        EngineFixture::TearDown();
    }
};

// Milliseconds of each tick until done (at most `limit` ticks).
std::vector<std::int64_t> RunOut(TimeSpanCountdown& countdown, int limit = 1000) {
    std::vector<std::int64_t> steps;
    // No frame runs between ticks, so each of them sees the same frame time. The limit ends the
    // loop for a countdown that never finishes.
    for (int i = 0; i < limit && !countdown.get_IsDone(); ++i) steps.push_back(countdown.Tick().ticks / kMs);
    return steps;
}

}  // namespace

TEST_F(TimeSpanCountdownTest, TenSecondsOverOneSecondOfSixteenMillisecondFrames) {
    SetFrame(0.016f);
    TimeSpanCountdown countdown(TimeSpan::FromSeconds(10), 0.0f, 1.0f);
    const std::vector<std::int64_t> steps = RunOut(countdown);
    // The rate is 10, so a 16 ms frame counts 160 ms. 62 such steps make 9920 ms, and the 63rd is
    // cut to the remaining 80.
    ASSERT_EQ(steps.size(), 63u);
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) EXPECT_EQ(steps[i], 160) << i;
    EXPECT_EQ(steps.back(), 80);
    EXPECT_TRUE(countdown.get_IsDone());
    EXPECT_EQ(countdown.Tick().ticks, 0);  // a done countdown stays done
}

TEST_F(TimeSpanCountdownTest, RatesFramesAndSigns) {
    struct Case {
        const char* name;
        float spanSeconds, duration, frame;
        std::vector<std::int64_t> steps;
    };
    // In the last row 1.0006 s becomes 1001 ms. A quarter of it, 250.25, rounds to 250, so four
    // ticks leave 1 ms for a fifth.
    const Case cases[] = {
        {"duration 0 runs out in one second", 10.0f, 0.0f, 0.25f, {2500, 2500, 2500, 2500}},
        {"a negative span counts up", -5.0f, 1.0f, 0.25f, {-1250, -1250, -1250, -1250}},
        {"the float seconds round to milliseconds", 1.0004f, 1.0f, 0.25f, {250, 250, 250, 250}},
        {"and up from half a millisecond", 1.0006f, 1.0f, 0.25f, {250, 250, 250, 250, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetFrame(c.frame);
        // Passes the span as float seconds, not as a TimeSpan; the two rounding rows depend on
        // that conversion.
        TimeSpanCountdown countdown(c.spanSeconds, 0.0f, c.duration);
        EXPECT_EQ(RunOut(countdown), c.steps);
    }
}

TEST_F(TimeSpanCountdownTest, AStepBelowHalfAMillisecondDoesNotAdvance) {
    SetFrame(0.016f);
    TimeSpanCountdown countdown(TimeSpan{kMs}, 0.0f, 10.0f);  // 0.1 ms a second
    // Each tick is worth 0.1 * 0.016 = 0.0016 ms and rounds to 0. The fraction is not saved up, so
    // the remaining time does not move.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(countdown.Tick().ticks, 0);
    EXPECT_EQ(countdown.get_Remaining().ticks, kMs);
}

TEST_F(TimeSpanCountdownTest, TheDelayFrameCountsNothingAndItsRestIsNotCarried) {
    SetFrame(0.3f);
    TimeSpanCountdown countdown(TimeSpan::FromSeconds(3), 0.5f, 1.0f);
    EXPECT_EQ(countdown.Tick().ticks, 0);  // 0.2 left
    EXPECT_EQ(countdown.Tick().ticks, 0);  // -0.1: the delay is over, still nothing
    // A full frame at rate 3 gives 900 ms. Carrying over the 0.1 s by which the delay was overrun
    // would have added another 300.
    EXPECT_EQ(countdown.Tick().ticks, 900 * kMs);
}

TEST_F(TimeSpanCountdownTest, APausedGameHoldsTheCountdown) {
    // Set before the frame runs, so that the frame time the ticks read is already scaled to zero.
    engine::Time::set_timeScale(0.0f);
    SetFrame(0.016f);
    TimeSpanCountdown countdown(TimeSpan::FromSeconds(2), 0.0f, 1.0f);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(countdown.Tick().ticks, 0);
    EXPECT_FALSE(countdown.get_IsDone());
}

TEST_F(TimeSpanCountdownTest, TheStepsSumToTheWholeSpanAfterTheDelay) {
    struct Case {
        std::int64_t spanTicks;
        float delay, duration, frame;
    };
    // Several spans are not whole milliseconds, such as 7 s and 3 ticks, so the last step must
    // carry the odd ticks for the sum to match.
    const Case cases[] = {
        {TimeSpan::FromSeconds(7).ticks + 3, 0.5f, 1.0f, 1.0f / 60.0f},
        {-TimeSpan::FromSeconds(3600).ticks, 0.5f, 1.0f, 0.016f},
        {TimeSpan::FromSeconds(1).ticks / 3, 0.0f, 2.0f, 0.033f},
        {12345678, 0.2f, 0.0f, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spanTicks);
        SetFrame(c.frame);
        TimeSpanCountdown countdown(TimeSpan{c.spanTicks}, c.delay, c.duration);
        std::int64_t sum = 0;
        int ticks = 0;
        int delayed = 0;
        while (!countdown.get_IsDone() && ticks < 10000) {
            const std::int64_t step = countdown.Tick().ticks;
            // Counts only the zero steps before the first real one, which are the frames spent on
            // the delay.
            if (sum == 0 && step == 0) ++delayed;
            sum += step;
            ++ticks;
        }
        EXPECT_EQ(sum, c.spanTicks);
        EXPECT_TRUE(countdown.get_IsDone());
        // The delay takes whole frames: 0.5 s at 0.016 s needs 32 of them, or 0.512 s, so the
        // product may exceed the delay but not fall short.
        EXPECT_GE(static_cast<float>(delayed) * c.frame, c.delay);
    }
}
