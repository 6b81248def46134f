#include "analytics/InterstitialAdController.h"

#include <gtest/gtest.h>

#include "core/ILogger.h"

namespace {

TEST(InterstitialAdController, EveryInstanceResolvesTheOneClassLoggerByItsName) {
    const game::InterstitialAdController first;
    const auto logger = game::InterstitialAdController::Logger();
    ASSERT_NE(logger, nullptr);
    EXPECT_EQ(logger->get_Name(), game::InterstitialAdController::kLoggerName);
    const game::InterstitialAdController second;
    EXPECT_EQ(game::InterstitialAdController::Logger(), logger);
}

}  // namespace
