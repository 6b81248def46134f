/*
 * Runs a table of assertion calls and compares the lines each one logs. A case passes when nothing
 * is thrown, each message has the plain Log type and the texts match in order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/LogCapture.h"
#include "core/DebugAssert.h"

namespace {

using game::DebugAssert;

TEST(DebugAssert, AFailedCheckLogsOneInformationLineAndCarriesOn) {
    const struct {
        const char* name;
        std::function<void()> check;
        // Empty when nothing may be logged. A null text still gives the colon and space after
        // "Assertion failed", while a call without a message gives neither.
        std::vector<std::string> expected;
    } cases[] = {
        {"true without message", [] { DebugAssert::Assert(true); }, {}},
        {"true with message", [] { DebugAssert::Assert(true, std::string("unused")); }, {}},
        {"false without message", [] { DebugAssert::Assert(false); }, {"Assertion failed"}},
        {"false with message", [] { DebugAssert::Assert(false, std::string("slot 3 is empty")); },
         {"Assertion failed: slot 3 is empty"}},
        {"false with text", [] { DebugAssert::Assert(false, "bad state"); }, {"Assertion failed: bad state"}},
        {"false with null text", [] { DebugAssert::Assert(false, static_cast<const char*>(nullptr)); },
         {"Assertion failed: "}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Created anew for each case, so lines from one cannot count in the next.
        LogCapture log;
        EXPECT_NO_THROW(test.check());
        std::vector<std::string> lines;
        for (const auto& message : log.Messages()) {
            EXPECT_EQ(message.type, engine::LogType::Log);
            lines.push_back(message.message);
        }
        EXPECT_EQ(lines, test.expected);
    }
}

}  // namespace
