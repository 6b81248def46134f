/*
 * Calls the profiler entry points and reads back the state they leave in platform::FrameProfiler:
 * the switch, the call counts, the timebase, the marker and two counters. That state is static and
 * there is no fixture, so each test calls Reset at its start and again once it has switched the
 * profiler.
 */
#include "platform/FrameProfiler.h"

#include <gtest/gtest.h>

#include <string>

#include "Libraries/VromSys.h"
#include "engine/Profiler.h"

TEST(VromProfiler, EntryPointsSwitchTheStandInAndReadItsCounters) {
    platform::FrameProfiler::Reset();
    platform::FrameProfiler::SetCounters(41, 7);
    EXPECT_EQ(VromProfiler_GetCounterA(), 41u);
    EXPECT_EQ(VromProfiler_GetCounterB(), 7u);

    // The timebase is empty until the first Enable, which takes it from the host clock.
    EXPECT_FALSE(platform::FrameProfiler::get_Timebase().has_value());
    VromProfiler_Enable();
    EXPECT_TRUE(platform::FrameProfiler::get_Enabled());
    const platform::HostClock::Timebase host = platform::HostClock::GetTimebase();
    ASSERT_TRUE(platform::FrameProfiler::get_Timebase().has_value());
    EXPECT_EQ(platform::FrameProfiler::get_Timebase()->numerator, host.numerator);
    EXPECT_EQ(platform::FrameProfiler::get_Timebase()->denominator, host.denominator);
    VromProfiler_Enable();
    VromProfiler_Disable();
    EXPECT_FALSE(platform::FrameProfiler::get_Enabled());
    // Calls are counted even when the profiler is already on, but they do not nest: two Enables
    // are undone by one Disable.
    EXPECT_EQ(platform::FrameProfiler::get_EnableCount(), 2);
    EXPECT_EQ(platform::FrameProfiler::get_DisableCount(), 1);
    EXPECT_TRUE(platform::FrameProfiler::get_Timebase().has_value()) << "kept when switched off";

    platform::FrameProfiler::Reset();
    EXPECT_EQ(platform::FrameProfiler::get_EnableCount(), 0);
    // Reset also clears the 41 set at the start.
    EXPECT_EQ(VromProfiler_GetCounterA(), 0u);
    EXPECT_FALSE(platform::FrameProfiler::get_Timebase().has_value());
}

TEST(VromProfiler, EnablingAsksTheEngineForItsMarkerOnceAndDisablingHandsItBack) {
    platform::FrameProfiler::Reset();
    // Counts by name instead of checking for presence, so a second marker of the same name would
    // show up as 2.
    const auto live = [] {
        std::size_t count = 0;
        for (const std::string& name : engine::Profiler::get_LiveMarkers()) count += name == "iOS.MSAAResolve" ? 1 : 0;
        return count;
    };
    EXPECT_EQ(live(), 0u);
    VromProfiler_Enable();
    // ASSERT, because the next line dereferences the pointer.
    ASSERT_NE(platform::FrameProfiler::get_Marker(), nullptr);
    EXPECT_EQ(platform::FrameProfiler::get_Marker()->name, "iOS.MSAAResolve");
    VromProfiler_Enable();
    EXPECT_EQ(live(), 1u) << "a held marker is not asked for again";
    VromProfiler_Disable();
    EXPECT_EQ(platform::FrameProfiler::get_Marker(), nullptr);
    EXPECT_EQ(live(), 0u);
    EXPECT_EQ(VromProfiler_GetCounterA(), 0u);
    EXPECT_EQ(VromProfiler_GetCounterB(), 0u);
    platform::FrameProfiler::Reset();
}

TEST(VromProfiler, SwitchingPrintsItsStateToStandardOutput) {
    platform::FrameProfiler::Reset();
    testing::internal::CaptureStdout();
    VromProfiler_Enable();
    VromProfiler_Disable();
    // This call also ends the capture, and the exact comparison rules out any further output.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Profiler enabled\nProfiler disabled\n");
    platform::FrameProfiler::Reset();
}
