/*
 * Checks a frame rate counter that is sampled by calling GetFps once per frame and publishes a new
 * rate when its window closes. Each test steps the engine, samples, and reads the count, the
 * accumulated time or the rate. The window's length follows game time, while the rate comes from
 * real frame time with long frames capped.
 */
#include "debug/FpsCounter.h"

#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "engine/Time.h"

using game::FpsCounter;

using FpsCounterTest = EngineFixture;

TEST_F(FpsCounterTest, SteadyFramesReportTheirRateOnceAWindowHasPassed) {
    struct Case {
        const char* name;
        float frameStep;
        float expectedFps;
    };
    const Case cases[] = {{"60 Hz", 1.0f / 60.0f, 60.0f}, {"30 Hz", 1.0f / 30.0f, 30.0f}, {"20 Hz", 0.05f, 20.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GetEngine().set_frameStep(c.frameStep);
        FpsCounter counter;
        Step();
        EXPECT_EQ(counter.GetFps(), 0.0f) << "no window has passed yet";
        // The first window holds the start frame, which had no real step; later ones are exact.
        for (int i = 0; i < static_cast<int>(3.0f / c.frameStep); ++i) {
            Step();
            (void)counter.GetFps();
        }
        // By now about three seconds have been sampled, so the window with the start frame has
        // been replaced by later ones.
        EXPECT_NEAR(counter.get_Fps(), c.expectedFps, c.expectedFps * 0.01f);
    }
}

TEST_F(FpsCounterTest, SecondCallInTheSameFrameCountsNothing) {
    FpsCounter once;
    FpsCounter twice;
    for (int i = 0; i < 20; ++i) {
        Step();
        (void)once.GetFps();
        // Were the repeated call counted, this counter would reach 40 instead of 20. Twenty frames
        // also stay inside the first window of about 30, so the count has not yet gone back to
        // zero.
        const float first = twice.GetFps();
        EXPECT_EQ(twice.GetFps(), first);
    }
    EXPECT_EQ(twice.get_FrameCount(), once.get_FrameCount());
    EXPECT_EQ(twice.get_FrameCount(), 20);
    EXPECT_FLOAT_EQ(twice.get_AccumulatedTime(), once.get_AccumulatedTime());
}

TEST_F(FpsCounterTest, StalledFrameAddsAtMostATenthOfASecond) {
    FpsCounter counter;
    Step();
    (void)counter.GetFps();
    for (int i = 0; i < 3; ++i) {
        Step();
        (void)counter.GetFps();
    }
    const float before = counter.get_AccumulatedTime();
    // Four samples give three steps of time, because the start frame adds none.
    EXPECT_NEAR(before, 3.0f / 60.0f, 1e-5f);

    GetEngine().set_frameStep(2.0f);  // two seconds of real time in one frame
    Step();
    (void)counter.GetFps();
    EXPECT_NEAR(counter.get_AccumulatedTime() - before, FpsCounter::kMaxFrameSeconds, 1e-5f);

    GetEngine().set_frameStep(1.0f / 60.0f);
    int frames = 0;
    // The count returns to zero when the window closes; the limit keeps a window that never closes
    // from hanging the test.
    while (counter.get_FrameCount() != 0 && frames < 100) {
        Step();
        (void)counter.GetFps();
        ++frames;
    }
    ASSERT_LT(frames, 100) << "the window never closed";
    // Counted at its true length the stall would put the window near 5 frames a second.
    EXPECT_GT(counter.get_Fps(), 40.0f);
}

TEST_F(FpsCounterTest, WindowRunsOnGameTimeSoSlowMotionStretchesIt) {
    struct Case {
        const char* name;
        float timeScale;
        int framesPerWindow;
    };
    // The window is half a second of game time. At half speed a frame of 1/60 second advances the
    // game by 1/120, so 60 frames are needed.
    const Case cases[] = {{"normal speed", 1.0f, 30}, {"half speed", 0.5f, 60}, {"quarter speed", 0.25f, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Time::set_timeScale(c.timeScale);
        FpsCounter counter;
        Step();
        (void)counter.GetFps();
        // The sample above is already frame one; without it the count would be zero and the loop
        // would end at once.
        int frames = 1;
        while (counter.get_FrameCount() != 0 && frames < 1000) {
            Step();
            (void)counter.GetFps();
            ++frames;
        }
        EXPECT_NEAR(frames, c.framesPerWindow, 1);
        // The rate itself stays real-time: 60 frames a second whatever the scale.
        EXPECT_NEAR(counter.get_Fps(), 60.0f, 2.5f);
    }
    engine::Time::set_timeScale(1.0f);
}
