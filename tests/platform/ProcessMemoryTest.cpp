/*
 * Checks resident memory, as parsed from a Linux statm line and as read for this process, and the
 * host clocks. Live readings depend on the machine, so they get loose bounds only.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/HostClock.h"
#include "platform/ProcessMemory.h"

using platform::HostClock;
using platform::ProcessMemory;

namespace {

TEST(ProcessMemory, ResidentBytesAreTheSecondStatmFieldInPages) {
    struct Case {
        const char* line;
        std::uint64_t bytes;
    };
    // The second field times the page size: 250 * 4096 = 1024000. A missing or unreadable field
    // gives 0 rather than an error.
    const Case cases[] = {
        {"1000 250 40 10 0 300 0", 250 * 4096},
        {"7 0 0", 0},
        {"12", 0},
        {"", 0},
        {"x y", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ProcessMemory::ResidentBytesFromStatm(c.line, 4096), c.bytes);
    }
}

TEST(ProcessMemory, ThisProcessHasResidentMemory) {
    EXPECT_GT(ProcessMemory::GetResidentBytes(), 1024u * 1024u);
}

TEST(HostClock, BootTimeIsBeforeNowAndTicksAdvance) {
    const auto boot = HostClock::GetBootTime();
    ASSERT_TRUE(boot.has_value());
    const HostClock::TimeValue now = HostClock::GetWallClock();
    EXPECT_LT(boot->seconds, now.seconds);
    EXPECT_GE(boot->microseconds, 0);
    EXPECT_LT(boot->microseconds, 1'000'000);
    const std::uint64_t before = HostClock::GetTicks();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // One millisecond is 1,000,000 ticks, so ticks are nanoseconds. A sleep may overrun, hence no
    // upper bound.
    EXPECT_GE(HostClock::GetTicks() - before, 1'000'000u);
}

}  // namespace
