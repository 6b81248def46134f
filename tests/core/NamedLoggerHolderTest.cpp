/*
 * Checks that the class logger is the one the log manager keeps under the fixed name, and that it
 * is fetched anew after a shutdown.
 */
#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "core/LogManager.h"
#include "core/NamedLoggerHolder.h"

namespace {

using game::LogManager;
using game::NamedLoggerHolder;

class NamedLoggerHolderTest : public EngineFixture {
protected:
    // The manager's state is static, so it is shut down here to keep loggers from reaching the
    // next test.
    void TearDown() override {
        LogManager::Shutdown();
        EngineFixture::TearDown();
    }
};

TEST_F(NamedLoggerHolderTest, ConstructionBindsTheClassLoggerToItsFixedName) {
    const NamedLoggerHolder holder;
    const auto logger = NamedLoggerHolder::Logger();
    ASSERT_NE(logger, nullptr);
    EXPECT_EQ(logger->get_Name(), NamedLoggerHolder::kLoggerName);
    EXPECT_EQ(logger, LogManager::GetLogger(NamedLoggerHolder::kLoggerName));

    // After a shutdown the next access brings back a logger of the same name.
    LogManager::Shutdown();
    const auto restored = NamedLoggerHolder::Logger();
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->get_Name(), NamedLoggerHolder::kLoggerName);
}

}  // namespace
