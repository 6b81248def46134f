/*
 * Checks that the pool hands out strings as reusable buffers in the order they were released,
 * emptied but with their capacity kept.
 */
#include "storage/StringBuilderPool.h"

#include <gtest/gtest.h>

#include <string>

using game::StringBuilderPool;

namespace {

// Read before any test borrows from the pool.
const std::size_t countAtStart = StringBuilderPool::get_Count();

}  // namespace

TEST(StringBuilderPool, StartsWithTenReadyBuilders) {
    EXPECT_EQ(countAtStart, StringBuilderPool::kPoolSize);
    EXPECT_EQ(countAtStart, 10u);
}

TEST(StringBuilderPool, HandsBackTheBuilderReleasedLongestAgoEmptied) {
    // Drain whatever earlier tests left queued.
    while (StringBuilderPool::get_Count() > 0) (void)StringBuilderPool::Acquire();
    std::string fresh = StringBuilderPool::Acquire();
    EXPECT_GE(fresh.capacity(), 1024u);

    // The sizes act as labels. Contents are cleared on reuse, so capacity alone tells the buffers
    // apart: under 5000 means the first one released came back first, as from a queue and not a
    // stack.
    std::string first(3000, 'a');
    std::string second(5000, 'b');
    StringBuilderPool::Release(std::move(first));
    StringBuilderPool::Release(std::move(second));
    EXPECT_EQ(2u, StringBuilderPool::get_Count());

    std::string taken = StringBuilderPool::Acquire();
    EXPECT_TRUE(taken.empty());
    EXPECT_GE(taken.capacity(), 3000u);
    EXPECT_LT(taken.capacity(), 5000u);
    std::string next = StringBuilderPool::Acquire();
    EXPECT_GE(next.capacity(), 5000u);
    EXPECT_EQ(0u, StringBuilderPool::get_Count());
}
