/*
 * Runs the frame rate throttle against a simulated clock, so that frame times depend on counted
 * clock reads and not on the machine. Each simulated frame adds its work to the clock and then
 * calls Update, which measures the frame, corrects the spin count and waits. The clock and the
 * spin count are static, so the fixture sets them before a test and restores them after it.
 */
#include "core/FrameRateMonitor.h"

#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "debug/DebugOption.h"
#include "engine/Exceptions.h"

using game::FrameRateMonitor;

namespace {

// A clock that moves only when read (a poll of the busy wait takes 10 us) or
// when a frame's own work is done.
class FrameRateMonitorTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Returns the time before the step, so two reads in a row differ by 10 us and a thousand
        // polls make up 10 ms.
        FrameRateMonitor::set_Clock([this] {
            const double value = now;
            now += 0.00001;
            return value;
        });
        FrameRateMonitor::set_SpinCount(0);
        FrameRateMonitor::Disable();
        monitor = FrameRateMonitor::get_Instance();
    }
    void TearDown() override {
        FrameRateMonitor::get_Option().SetValue(0.0f, false);
        // The installed clock captures this fixture by pointer, so it has to be removed before the
        // fixture is destroyed.
        FrameRateMonitor::set_Clock({});
        FrameRateMonitor::set_SpinCount(0);
        EngineFixture::TearDown();
    }
    // One frame of `work` seconds, then the throttle.
    void Frame(double work) {
        now += work;
        monitor->Update();
    }

    // Seconds. Near 20 a float can only step by about 2 us, too coarse for adding 10 us at a time.
    double now = 10.0;
    FrameRateMonitor* monitor = nullptr;
};

}  // namespace

TEST_F(FrameRateMonitorTest, StartsDisabledAndTheOptionSwitchesIt) {
    ASSERT_NE(monitor, nullptr);
    EXPECT_FALSE(monitor->get_enabled());
    Step(3);
    // The clock starts at 10, so a single Update would have left a non-zero time here.
    EXPECT_EQ(monitor->get_LastRealTime(), 0.0f);  // Update never ran
    FrameRateMonitor::get_Option().SetValue(2.0f);
    EXPECT_TRUE(monitor->get_enabled());
    FrameRateMonitor::get_Option().SetValue(0.0f);
    EXPECT_FALSE(monitor->get_enabled());
}

TEST_F(FrameRateMonitorTest, SlowFramesRemoveTwiceTheStepThatFastFramesAdd) {
    struct Case {
        const char* name;
        int spinCount;
        float frameTime;
        float fps;
        int expected;
    };
    // The step is 3 at 30 fps, 1 at 60 and 20 at 5. A slow frame at 30 takes off 6, so 10 becomes
    // 4 and 5 stops at 0; a fast one adds 3. A frame of 0.033 s is slightly under 1/30 yet changes
    // nothing, so there is a band around the target.
    const Case cases[] = {
        {"slow at 30", 10, 0.040f, 30.0f, 4},
        {"fast at 30", 10, 0.025f, 30.0f, 13},
        {"on target at 30", 10, 0.033f, 30.0f, 10},
        {"never negative", 5, 0.040f, 30.0f, 0},
        {"step 1 at 60", 3, 0.010f, 60.0f, 4},
        {"step 20 at 5", 100, 0.5f, 5.0f, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FrameRateMonitor::AdjustSpinCount(c.spinCount, c.frameTime, c.fps), c.expected);
    }
}

TEST_F(FrameRateMonitorTest, MeasuredFrameTimeIsClamped) {
    FrameRateMonitor::get_Option().SetValue(1.0f, false);
    // Gives the next frame a time to be measured from.
    Frame(0.0);
    Frame(2.0);
    EXPECT_FLOAT_EQ(monitor->get_LastFrameTime(), 1.0f);
    Frame(0.001);
    EXPECT_FLOAT_EQ(monitor->get_LastFrameTime(), 0.01f);
}

TEST_F(FrameRateMonitorTest, FrameTimeSettlesNearEachTarget) {
    for (int option = 1; option <= 6; ++option) {
        const float fps = FrameRateMonitor::kFrameRates[static_cast<std::size_t>(option - 1)];
        SCOPED_TRACE(fps);
        // Each rate has to find its own count instead of starting from the one before.
        FrameRateMonitor::set_SpinCount(0);
        FrameRateMonitor::get_Option().SetValue(static_cast<float>(option), false);
        Frame(0.0);
        float worst = 0.0f;
        for (int frame = 0; frame < 400; ++frame) {
            Frame(0.004);
            // The first 300 frames are left for settling. The error is relative: 0.030 s at 30 fps
            // gives 0.9 - 1, an error of 0.1.
            if (frame >= 300) worst = std::max(worst, std::abs(monitor->get_LastFrameTime() * fps - 1.0f));
        }
        EXPECT_LT(worst, 0.12f);
        EXPECT_GT(FrameRateMonitor::get_SpinCount(), 0);
    }
}

TEST_F(FrameRateMonitorTest, AnOptionSelectingNoRateFailsAfterTakingTheTime) {
    FrameRateMonitor::get_Option().SetValue(0.5f, false);
    FrameRateMonitor::set_SpinCount(7);
    now = 20.0;
    EXPECT_THROW(monitor->Update(), engine::IndexOutOfRangeException);
    // The time is stored before the rate lookup throws, while the spin count is left at 7.
    EXPECT_NEAR(monitor->get_LastRealTime(), 20.0f, 1e-3f);
    EXPECT_EQ(FrameRateMonitor::get_SpinCount(), 7);
}
