/*
 * Walks the stack with both values of the flag under one log capture and expects no message.
 */
#include <gtest/gtest.h>

#include "common/LogCapture.h"
#include "core/DebugTrace.h"

namespace {

TEST(DebugTrace, WalkStackVisitsTheStackAndWritesNothing) {
    LogCapture log;
    game::DebugTrace::WalkStack(false);
    game::DebugTrace::WalkStack(true);
    EXPECT_TRUE(log.Messages().empty()) << log.Dump();
}

}  // namespace
