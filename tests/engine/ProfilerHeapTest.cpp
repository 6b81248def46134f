/*
 * Compares the profiler's heap figures before, during and after one large allocation, using
 * differences because the rest of the process uses the heap too.
 */
#include "engine/Profiler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

TEST(ProfilerHeap, UsedBytesFollowAnAllocationAndStayWithinTheHeap) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator keeps the C library's heap figures at zero";
#endif
    const std::int64_t usedBefore = engine::Profiler::GetMonoUsedSize();
    // 8 MiB, or 8388608 bytes, is large enough to stand out from small allocations made in
    // between.
    constexpr std::size_t kBlock = 8 * 1024 * 1024;
    auto block = std::make_unique<char[]>(kBlock);
    std::memset(block.get(), 1, kBlock);
    // The block escapes, so the compiler cannot drop an allocation nobody reads.
    asm volatile("" : : "r"(block.get()) : "memory");
    const std::int64_t usedDuring = engine::Profiler::GetMonoUsedSize();
    const std::int64_t heapDuring = engine::Profiler::GetMonoHeapSize();
    block.reset();
    const std::int64_t usedAfter = engine::Profiler::GetMonoUsedSize();

    EXPECT_GE(usedDuring - usedBefore, static_cast<std::int64_t>(kBlock));
    EXPECT_GE(heapDuring, usedDuring);
    // Only half the block, 4194304 bytes, has to show as released, which leaves room for other
    // heap activity.
    EXPECT_LT(usedAfter, usedDuring - static_cast<std::int64_t>(kBlock) / 2);
}
