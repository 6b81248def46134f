/*
 * Checks the performance log from file naming to file content. Device names are cleaned before
 * they go into the path, samples gather in memory while the fixture steps time, and the text
 * reaches the disk at a periodic flush, on switching off or at shutdown. The tests drive the
 * singleton log and read its file back through ReadLines and Fields. A test copies the path while
 * the log is open and uses that copy to look at the file later, also after the log has closed.
 */
#include "debug/PerformanceLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "debug/PerformanceStats.h"
#include "engine/Application.h"
#include "engine/SystemInfo.h"
#include "storage/ConfigKeys.h"

using game::PerformanceLog;

namespace {

class PerformanceLogTest : public EngineFixture {
protected:
    // The base fixture goes down first, so anything it still runs sees the device name and model
    // the test configured; the reset then keeps them out of the next test.
    void TearDown() override {
        EngineFixture::TearDown();
        engine::SystemInfo::Reset();
    }

    // getline drops the newline, which is why the tests append "\n" before comparing a line with
    // kHeader. A file that cannot be opened gives an empty list, just like an empty file.
    static std::vector<std::string> ReadLines(const std::string& path) {
        std::ifstream file(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        return lines;
    }

    static std::vector<std::string> Fields(const std::string& line) {
        std::vector<std::string> fields;
        std::stringstream stream(line);
        for (std::string field; std::getline(stream, field, '\t');) fields.push_back(field);
        // getline gives no field after a closing tab, so "a\tb\t" would split into two; the added
        // empty field makes it three and keeps the column count true. An empty line gives no
        // fields.
        if (!line.empty() && line.back() == '\t') fields.emplace_back();
        return fields;
    }
};

}  // namespace

TEST(PerformanceLogNames, DeviceNamesLoseEverythingThatCouldMoveTheFile) {
    struct Case {
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"iPhone", "iPhone"},
        {"Anna's iPhone", "Anna's iPhone"},
        {"my.phone", "my.phone"},
        {"Jos\xc3\xa9", "Jos\xc3\xa9"},
        {"../../etc/passwd", "etcpasswd"},
        {"a/b\\c", "abc"},
        {"x..y", "xy"},
        {"line\nbreak\ttab\x7f", "linebreaktab"},
        {"..", PerformanceLog::kFallbackDeviceName},
        {"", PerformanceLog::kFallbackDeviceName},
        {" / . \\ ", PerformanceLog::kFallbackDeviceName},
        {"\x01\x02", PerformanceLog::kFallbackDeviceName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PerformanceLog::SafeFileNamePart(c.name), c.expected);
    }
}

TEST_F(PerformanceLogTest, LogPathIsInTheLogFolderWhateverTheDeviceIsCalled) {
    const char* names[] = {"../../../outside", "/absolute/name", "..", "Test Phone"};
    const std::filesystem::path folder =
        std::filesystem::path(engine::Application::get_persistentDataPath()) / PerformanceLog::kFolderName;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        engine::SystemInfoSettings settings;
        settings.deviceName = name;
        // The comma in the model must come out as an underscore, which the "_iPad4_1_" search
        // below relies on.
        settings.deviceModel = "iPad4,1";
        engine::SystemInfo::Configure(settings);
        const std::filesystem::path path(PerformanceLog::BuildLogPath());
        // Paths compare element by element without resolving "..", so a separator left in the
        // device name would add a folder level and fail here.
        EXPECT_EQ(path.parent_path(), folder);
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        const std::string file = path.filename().string();
        EXPECT_EQ(file.find(".."), std::string::npos);
        std::string appName = game::ConfigKeys::get_AppName();
        // toupper is undefined for negative values, so each char passes through unsigned char
        // first.
        for (char& ch : appName) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(file.rfind(appName + "_", 0), 0u) << file;
        EXPECT_NE(file.find("_iPad4_1_" + game::ConfigKeys::get_AppVersion() + "_"), std::string::npos) << file;
        EXPECT_EQ(path.extension(), ".txt");
    }
}

TEST_F(PerformanceLogTest, LinesCollectInMemoryAndReachTheFileEveryFifteenSeconds) {
    PerformanceLog* log = PerformanceLog::get_Instance();
    log->set_Enabled(true);
    ASSERT_TRUE(log->get_IsOpen());
    const std::string path = log->get_Path();
    EXPECT_TRUE(std::filesystem::exists(path));

    StepSeconds(14.0f);
    // The file exists but holds zero bytes, so even the header waits in memory until the first
    // flush.
    EXPECT_EQ(std::filesystem::file_size(path), 0u) << "nothing is written before the first flush";
    EXPECT_EQ(ReadLines(path).size(), 0u);

    // The total is now 15.1 seconds: past the flush at 15, but before the next sample near 15.5,
    // so the pending text can be empty below.
    StepSeconds(1.1f);
    const std::vector<std::string> lines = ReadLines(path);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0] + "\n", PerformanceLog::kHeader);
    // One sample every half second: 30 in fifteen seconds (one either way for the frame grid).
    EXPECT_NEAR(static_cast<int>(lines.size()) - 1, 30, 1);
    EXPECT_TRUE(log->get_PendingText().empty());
}

TEST_F(PerformanceLogTest, EachLineCarriesTimeLabelAndTheStatistics) {
    game::PerformanceStats* stats = game::PerformanceStats::get_Instance();
    stats->set_Label("swamp");
    // Profiling is separate from the log and has to be on as well, or the lines would carry
    // unsampled figures.
    stats->SetProfiling(true);
    PerformanceLog* log = PerformanceLog::get_Instance();
    log->set_Enabled(true);
    const std::string path = log->get_Path();
    StepSeconds(2.0f);
    log->set_Enabled(false);

    const std::vector<std::string> lines = ReadLines(path);
    // Two seconds at one sample per half second give three or four samples depending on the frame
    // grid, so with the header at least four lines.
    ASSERT_GE(lines.size(), 4u);
    const std::size_t columns = Fields(lines[0]).size();
    EXPECT_EQ(columns, 11u);
    const std::vector<std::string> last = Fields(lines.back());
    ASSERT_EQ(last.size(), columns);
    EXPECT_EQ(last[0].size(), std::string("HH:mm:ss.fff").size()) << last[0];
    EXPECT_EQ(last[0][2], ':');
    EXPECT_EQ(last[1], "swamp");
    // stoi and stof throw when a field does not start with a number, so an empty or textual column
    // fails the test too.
    EXPECT_NEAR(std::stoi(last[2]), 60, 1);
    EXPECT_GT(std::stof(last[3]), 1.0f) << "resident memory of the process";
    EXPECT_EQ(last[5], "0") << "no heap figures in the shipped configuration";
}

TEST_F(PerformanceLogTest, SwitchingOnTwiceOpensOnceAndSwitchingOffWritesThePendingLines) {
    PerformanceLog* log = PerformanceLog::get_Instance();
    log->set_Enabled(true);
    log->set_Enabled(true);
    const std::string path = log->get_Path();
    // The extra tenth of a second clears the frame grid, so the samples near 0.5, 1.0, 1.5 and 2.0
    // have all been taken: exactly four.
    StepSeconds(2.1f);
    EXPECT_EQ(std::filesystem::file_size(path), 0u);

    log->set_Enabled(false);
    EXPECT_FALSE(log->get_IsOpen());
    const std::vector<std::string> lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 5u) << "one header and four samples";
    EXPECT_EQ(lines[0] + "\n", PerformanceLog::kHeader);
    // A second header directly below the first would mean that the repeated switch-on had opened
    // the log again.
    EXPECT_NE(lines[1] + "\n", PerformanceLog::kHeader);

    // Off: no sampling, nothing written.
    StepSeconds(16.0f);
    // Sixteen seconds is longer than the flush interval, so a log that was still sampling would
    // have made the file grow by now.
    EXPECT_EQ(ReadLines(path).size(), 5u);
    EXPECT_TRUE(log->get_PendingText().empty());
}

TEST_F(PerformanceLogTest, StartingContinuesAnExistingFileOfTheSamePath) {
    PerformanceLog* log = PerformanceLog::get_Instance();
    // The path carries the time to the second; try again if a second boundary falls in between.
    std::string path;
    // The test and StartLog each work out the path for themselves. The empty path forces the first
    // pass, and further passes run only while the two differ, three in all at most. StopLog closes
    // the log of the previous pass before a new file is prepared.
    for (int attempt = 0; attempt < 3 && (path.empty() || log->get_Path() != path); ++attempt) {
        log->StopLog();
        path = PerformanceLog::BuildLogPath();
        // The temporary stream closes at the end of the statement, so the line is on disk before
        // StartLog opens the file.
        std::ofstream(path, std::ios::trunc) << "earlier line\n";
        log->StartLog();
    }
    ASSERT_EQ(log->get_Path(), path);
    // Sampling by direct call needs no frames to pass and adds exactly one line, which StopLog
    // then writes.
    log->Sample();
    log->StopLog();
    const std::vector<std::string> lines = ReadLines(path);
    ASSERT_EQ(lines.size(), 3u) << "the earlier line, the header, one sample";
    EXPECT_EQ(lines[0], "earlier line");
    EXPECT_EQ(lines[1] + "\n", PerformanceLog::kHeader);
}

TEST_F(PerformanceLogTest, ShuttingDownWithTheLogOnWritesWhatIsPending) {
    PerformanceLog* log = PerformanceLog::get_Instance();
    log->set_Enabled(true);
    const std::string path = log->get_Path();
    StepSeconds(1.1f);
    // Shutting down inside the test, not in TearDown, leaves room to read the file afterwards. The
    // samples near 0.5 and 1.0 seconds were still pending.
    ShutDown();
    EXPECT_EQ(ReadLines(path).size(), 3u) << "header and two samples";
}
