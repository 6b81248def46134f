#include "presentation/DeviceQuality.h"

#include <gtest/gtest.h>

namespace {

TEST(DeviceQuality, OnlyTheCapableGenerationAndUnknownOnesGetTheHighTier) {
    struct Case {
        int generation;
        int tier;
    };
    const Case cases[] = {{1, 1}, {12, 1}, {13, 3}, {14, 1}, {15, 1}, {16, 3}, {0, 3}, {-1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.generation);
        EXPECT_EQ(game::DeviceQuality::GetResourceTier(c.generation), c.tier);
    }
}

}  // namespace
