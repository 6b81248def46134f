/*
 * Checks the memory report by capturing the log while it runs, then comparing the captured lines
 * with the string the call returns.
 */
#include "services/MemoryReport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"

using game::MemoryReport;

namespace {

class MemoryReportTest : public EngineFixture {};

TEST_F(MemoryReportTest, TheFullReportLogsTheSummaryThenFourAssetTypesAndReturnsTheLast) {
    LogCapture log;
    const std::string last = MemoryReport::LogFull();
    std::vector<std::string> logged;
    for (const engine::LogMessage& message : log.Messages())
        if (message.type == engine::LogType::Log) logged.push_back(message.message);
    // An assert, because the lines below index up to logged[4] and would run past the end of a
    // shorter list.
    ASSERT_EQ(logged.size(), 5U) << log.Dump();
    // rfind from position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(logged[0].rfind("System memory ", 0), 0U) << logged[0];
    EXPECT_NE(logged[0].find(" MB, used heap "), std::string::npos) << logged[0];
    const char* types[] = {"Texture2D", "Mesh", "AnimationClip", "AudioClip"};
    // The summary holds index 0, so type i belongs to line i + 1.
    for (int i = 0; i < 4; ++i) EXPECT_NE(logged[i + 1].find(types[i]), std::string::npos) << logged[i + 1];
    EXPECT_EQ(last, logged[4]);
}

TEST_F(MemoryReportTest, TheSummaryAloneIsOneLoggedLine) {
    LogCapture log;
    const std::string summary = MemoryReport::LogSummary();
    ASSERT_EQ(log.Count(engine::LogType::Log), 1) << log.Dump();
    EXPECT_TRUE(log.Contains(engine::LogType::Log, summary));
    EXPECT_EQ(summary.rfind("System memory ", 0), 0U);
}

}  // namespace
