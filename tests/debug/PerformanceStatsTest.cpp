/*
 * Checks how performance figures are sampled into FrameStats and how that depends on profiling and
 * on the platform. The tests set the platform and the profiler counters, step frames, and then
 * read the result from GetStats. A figure of -1 means it was not sampled, whereas 0 is a real
 * reading, and several tests depend on that difference. Platform and profiler state is static and
 * outlives a single test, so the fixture restores it.
 */
#include "debug/PerformanceStats.h"

#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "engine/Application.h"
#include "platform/FrameProfiler.h"
#include "platform/ProcessMemory.h"

using engine::RuntimePlatform;
using game::FrameStats;
using game::PerformanceStats;

namespace {

class PerformanceStatsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        platform::FrameProfiler::Reset();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // Tests that expect device behaviour do not all set the platform themselves, so it has to
        // be back on IPhonePlayer after each test.
        engine::Application::set_platform(RuntimePlatform::IPhonePlayer);
        platform::FrameProfiler::Reset();
    }
};

}  // namespace

TEST_F(PerformanceStatsTest, MegabytesAreTruncatedToHundredthsOnTheDeviceAndZeroElsewhere) {
    struct Case {
        std::int64_t bytes;
        float onDevice;
    };
    // A megabyte is 1,048,576 bytes here and the third decimal is cut off. 1,000,000 bytes are
    // 0.9536 MB and read 0.95; 1,048,575 bytes, one short of a megabyte, read 0.99 where rounding
    // would give 1.00.
    const Case cases[] = {{1'572'864, 1.5f}, {1'000'000, 0.95f}, {1'048'575, 0.99f}, {0, 0.0f}, {104'857'600, 100.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        engine::Application::set_platform(RuntimePlatform::IPhonePlayer);
        EXPECT_FLOAT_EQ(PerformanceStats::ToMegabytes(c.bytes), c.onDevice);
        engine::Application::set_platform(RuntimePlatform::LinuxPlayer);
        EXPECT_EQ(PerformanceStats::ToMegabytes(c.bytes), 0.0f);
    }
}

TEST_F(PerformanceStatsTest, NothingIsSampledUntilProfilingIsSwitchedOn) {
    PerformanceStats* stats = PerformanceStats::get_Instance();
    ASSERT_NE(stats, nullptr);
    // Counters other than -1 make a stray sample visible: it would show 5 instead of the unsampled
    // value.
    platform::FrameProfiler::SetCounters(5, 6);
    StepSeconds(1.0f);
    const FrameStats sampled = stats->GetStats();
    EXPECT_EQ(sampled.fps, -1);
    EXPECT_EQ(sampled.memoryMb, -1.0f);
    EXPECT_EQ(sampled.profilerCounterA, -1);
    EXPECT_FALSE(stats->get_Profiling());
}

TEST_F(PerformanceStatsTest, ProfilingOnTheDeviceSamplesRateProcessMemoryAndCounters) {
    PerformanceStats* stats = PerformanceStats::get_Instance();
    stats->SetProfiling(true);
    platform::FrameProfiler::SetCounters(9, 3);
    StepSeconds(0.5f);
    // The counter drops from 9 to 4 between the two stretches of frames, so the current value must
    // end at 4 while the peak keeps the 9 seen earlier.
    platform::FrameProfiler::SetCounters(4, 2);
    StepSeconds(1.0f);

    const FrameStats sampled = stats->GetStats();
    EXPECT_NEAR(sampled.fps, 60, 1);
    const float resident = PerformanceStats::ToMegabytes(
        static_cast<std::int64_t>(platform::ProcessMemory::GetResidentBytes()));
    EXPECT_GT(sampled.memoryMb, 1.0f) << "a running test process holds more than a megabyte";
    // The resident size is read again after the sample was taken and may have moved since, so 16
    // MB of difference is accepted.
    EXPECT_NEAR(sampled.memoryMb, resident, 16.0f);
    EXPECT_GE(sampled.memoryPeakMb, sampled.memoryMb);
    // The shipped configuration reports no heap figures.
    EXPECT_EQ(sampled.heapMb, 0.0f);
    EXPECT_EQ(sampled.heapPeakMb, 0.0f);
    EXPECT_EQ(sampled.heapUsedMb, 0.0f);
    EXPECT_EQ(sampled.profilerCounterA, 4);
    EXPECT_EQ(sampled.profilerCounterAPeak, 9);
    EXPECT_EQ(sampled.profilerCounterB, 2);
    EXPECT_FALSE(sampled.flag);
}

TEST_F(PerformanceStatsTest, OffTheDeviceOnlyTheMemoryFiguresMoveAndTheyReadZero) {
    engine::Application::set_platform(RuntimePlatform::LinuxPlayer);
    PerformanceStats* stats = PerformanceStats::get_Instance();
    platform::FrameProfiler::SetCounters(9, 3);
    stats->SetProfiling(true);
    StepSeconds(1.0f);

    const FrameStats sampled = stats->GetStats();
    EXPECT_NEAR(sampled.fps, 60, 1);
    // Memory figures are still sampled off the device, but the conversion yields 0 there. The
    // counters further down are not sampled at all and stay at -1, although the profiler holds 9
    // and 3.
    EXPECT_EQ(sampled.memoryMb, 0.0f);
    EXPECT_EQ(sampled.memoryPeakMb, 0.0f);
    EXPECT_EQ(sampled.heapMb, 0.0f);
    EXPECT_EQ(sampled.heapPeakMb, 0.0f);
    EXPECT_EQ(sampled.heapUsedMb, 0.0f);
    EXPECT_EQ(sampled.profilerCounterA, -1);
    EXPECT_EQ(sampled.profilerCounterAPeak, -1);
    EXPECT_EQ(sampled.profilerCounterB, -1);
}

TEST_F(PerformanceStatsTest, SwitchingProfilingReachesTheNativeProfilerOnlyOnTheDeviceAndOnlyOnChange) {
    struct Case {
        RuntimePlatform platform;
        int enables;
        int disables;
    };
    const Case cases[] = {{RuntimePlatform::IPhonePlayer, 1, 1}, {RuntimePlatform::LinuxPlayer, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        // The enable and disable counts add up over calls, so each case has to start from zero.
        platform::FrameProfiler::Reset();
        engine::Application::set_platform(c.platform);
        PerformanceStats* stats = PerformanceStats::get_Instance();
        stats->SetProfiling(false);  // already off: no call
        stats->SetProfiling(true);
        stats->SetProfiling(true);
        // The profiling flag turns on for both platforms; what differs is whether the call reaches
        // the native profiler. The repeated SetProfiling(true) must not raise the enable count to
        // 2.
        EXPECT_TRUE(stats->get_Profiling());
        EXPECT_EQ(platform::FrameProfiler::get_Enabled(), c.enables > 0);
        // Ending with profiling off also prepares the next case, whose first call then changes
        // nothing again.
        stats->SetProfiling(false);
        EXPECT_FALSE(stats->get_Profiling());
        EXPECT_FALSE(platform::FrameProfiler::get_Enabled());
        EXPECT_EQ(platform::FrameProfiler::get_EnableCount(), c.enables);
        EXPECT_EQ(platform::FrameProfiler::get_DisableCount(), c.disables);
    }
}

TEST_F(PerformanceStatsTest, PeaksSurviveSwitchingProfilingOffAndOn) {
    PerformanceStats* stats = PerformanceStats::get_Instance();
    stats->SetProfiling(true);
    platform::FrameProfiler::SetCounters(12, 0);
    // One frame is enough for the counters to be sampled.
    Step();
    stats->SetProfiling(false);
    // This value is set while profiling is off, so the last sample stays at 12. After switching on
    // again the next frame reads 3, and the peak is still 12 because switching does not clear it.
    platform::FrameProfiler::SetCounters(3, 0);
    Step();
    EXPECT_EQ(stats->GetStats().profilerCounterA, 12) << "nothing is sampled while off";
    stats->SetProfiling(true);
    Step();
    EXPECT_EQ(stats->GetStats().profilerCounterA, 3);
    EXPECT_EQ(stats->GetStats().profilerCounterAPeak, 12);
}

TEST_F(PerformanceStatsTest, LabelIsKeptAsGiven) {
    PerformanceStats* stats = PerformanceStats::get_Instance();
    EXPECT_EQ(stats->get_Label(), "");
    stats->set_Label("mission 4");
    // Fetching the instance again shows that the label lives in the shared object that other code
    // gets too.
    EXPECT_EQ(PerformanceStats::get_Instance()->get_Label(), "mission 4");
}
