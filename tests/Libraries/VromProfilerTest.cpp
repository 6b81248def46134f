#include "platform/FrameProfiler.h"

#include <gtest/gtest.h>

#include "Libraries/VromSys.h"

TEST(VromProfiler, EntryPointsSwitchTheStandInAndReadItsCounters) {
    platform::FrameProfiler::Reset();
    platform::FrameProfiler::SetCounters(41, 7);
    EXPECT_EQ(VromProfiler_GetCounterA(), 41u);
    EXPECT_EQ(VromProfiler_GetCounterB(), 7u);

    VromProfiler_Enable();
    EXPECT_TRUE(platform::FrameProfiler::get_Enabled());
    VromProfiler_Enable();
    VromProfiler_Disable();
    EXPECT_FALSE(platform::FrameProfiler::get_Enabled());
    EXPECT_EQ(platform::FrameProfiler::get_EnableCount(), 2);
    EXPECT_EQ(platform::FrameProfiler::get_DisableCount(), 1);

    platform::FrameProfiler::Reset();
    EXPECT_EQ(platform::FrameProfiler::get_EnableCount(), 0);
    EXPECT_EQ(VromProfiler_GetCounterA(), 0u);
}
