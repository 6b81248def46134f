/*
 * Drives the engine's logging calls and checks what arrives at three kinds of receiver: the
 * callbacks registered on Application, the listeners registered on Debug, and the console, which
 * writes to stderr. LogCapture records messages and keeps the console quiet while it is in scope,
 * so tests of printed log lines either do without it or switch the console on again after creating
 * it. Level, on/off switch and path shortening affect the console alone. This state outlives a
 * single test, so the fixture resets it after each one.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "common/LogCapture.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "engine/Object.h"

namespace {

using engine::Debug;
using engine::LogMessage;
using engine::LogType;

// Restores the console and the application's callbacks after each test.
class DebugLog : public ::testing::Test {
protected:
    // Callbacks here capture locals of the test body by reference, and those locals are gone by
    // the time this runs, so nothing may log between the end of a body and these resets.
    void TearDown() override {
        Debug::Reset();
        engine::Application::Reset();
    }
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops the final newline, so "a\nb\n" gives two lines and empty output gives no lines
    // at all, as the switched-off case needs.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(DebugLog, EachCallReachesTheCallbackWithItsType) {
    struct Case {
        const char* name;
        std::function<void()> log;
        LogType type;
        std::string condition;
    };
    // An exception's condition is its type name, a colon and its message; an engine type is named
    // without its namespace, while a standard one keeps std::.
    const std::vector<Case> cases = {
        {"Log", [] { Debug::Log("plain"); }, LogType::Log, "plain"},
        {"LogWarning", [] { Debug::LogWarning("careful"); }, LogType::Warning, "careful"},
        {"LogError", [] { Debug::LogError("broken"); }, LogType::Error, "broken"},
        {"engine exception", [] { Debug::LogException(engine::ArgumentNullException("weapon is null")); },
         LogType::Exception, "ArgumentNullException: weapon is null"},
        {"standard exception", [] { Debug::LogException(std::out_of_range("index 7")); }, LogType::Exception,
         "std::out_of_range: index 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<std::string, LogType>> received;
        engine::Application::RegisterLogCallback([&](const std::string& condition, const std::string&, LogType type) {
            received.emplace_back(condition, type);
        });
        LogCapture capture;
        c.log();
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].first, c.condition);
        EXPECT_EQ(received[0].second, c.type);
        ASSERT_EQ(capture.Messages().size(), 1u);
        EXPECT_EQ(capture.Messages()[0].type, c.type);
        EXPECT_EQ(capture.Messages()[0].message, c.condition);
    }
}

TEST_F(DebugLog, ConsoleLineCarriesTheLevelTagAndTheContextName) {
    struct Case {
        LogMessage message;
        const char* line;
    };
    // An assert shares the error tag, and only an exception is tagged critical. The last flag, not
    // the name, decides whether the suffix appears: the final row has an empty name and still
    // prints (context: '').
    const Case cases[] = {
        {{LogType::Log, "ready", "", "", false}, "[INFO] ready"},
        {{LogType::Warning, "slow frame", "", "Camera", true}, "[WARN] slow frame (context: 'Camera')"},
        {{LogType::Error, "missing prefab", "", "crate_03", true}, "[ERROR] missing prefab (context: 'crate_03')"},
        {{LogType::Assert, "x > 0", "", "", false}, "[ERROR] x > 0"},
        {{LogType::Exception, "FormatException: bad", "", "", true}, "[CRITICAL] FormatException: bad (context: '')"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Debug::FormatConsoleLine(c.message), c.line);
    }
}

TEST_F(DebugLog, TheContextObjectIsNamedInTheConsoleAndToListeners) {
    engine::Object crate;
    crate.set_name("crate_03");
    std::vector<LogMessage> heard;
    const int listener = Debug::AddListener([&](const LogMessage& message) { heard.push_back(message); });
    ::testing::internal::CaptureStderr();
    Debug::LogWarning("no prefab; the slot is skipped", &crate);
    Debug::LogWarning("no context");
    const std::vector<std::string> lines = Lines(::testing::internal::GetCapturedStderr());
    Debug::RemoveListener(listener);

    EXPECT_EQ(lines, (std::vector<std::string>{"[WARN] no prefab; the slot is skipped (context: 'crate_03')",
                                               "[WARN] no context"}));
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_TRUE(heard[0].hasContext);
    EXPECT_EQ(heard[0].contextName, "crate_03");
    EXPECT_FALSE(heard[1].hasContext);
}

TEST_F(DebugLog, ConsolePrintsOneLinePerMessageAtOrAboveItsLevel) {
    struct Case {
        const char* name;
        LogType threshold;
        bool enabled;
        std::vector<std::string> lines;
    };
    // The four calls below are the same for every row, so a row's list is what remains of a, b, c
    // and d after filtering; with a Warning threshold only a drops out.
    const std::vector<Case> cases = {
        {"everything", LogType::Log, true, {"[INFO] a", "[WARN] b", "[ERROR] c", "[CRITICAL] Exception: d"}},
        {"warnings and up", LogType::Warning, true, {"[WARN] b", "[ERROR] c", "[CRITICAL] Exception: d"}},
        {"errors only", LogType::Error, true, {"[ERROR] c", "[CRITICAL] Exception: d"}},
        {"switched off", LogType::Log, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both settings are written for each row, because the row before leaves its own behind.
        Debug::SetConsoleLevel(c.threshold);
        Debug::SetConsoleEnabled(c.enabled);
        ::testing::internal::CaptureStderr();
        Debug::Log("a");
        Debug::LogWarning("b");
        Debug::LogError("c");
        Debug::LogException(engine::Exception("d"));
        EXPECT_EQ(Lines(::testing::internal::GetCapturedStderr()), c.lines);
    }
}

TEST_F(DebugLog, TheConsoleNamesFilesBelowTheDataAndAssetsFoldersRelativeToThem) {
    // One folder is given without a trailing slash and one with it, and the second lies inside the
    // first, so both spellings and the choice between nested folders are covered.
    engine::Application::Configure({"/srv/play/data", "/srv/play/data/assets/", {}, {}, {}});
    struct Case {
        const char* text;
        const char* printed;
    };
    const Case cases[] = {
        {"'/srv/play/data/Documents/save.dat' is refused", "'Documents/save.dat' is refused"},
        {"OUTPUT = /srv/play/data/assets/Bundle/Spinner.txt", "OUTPUT = Bundle/Spinner.txt"},  // the deeper folder
        {"/srv/play/data/Library/Caches/a.txt and (/srv/play/data/assets/Scenes/Boot.json)",
         "Library/Caches/a.txt and (Scenes/Boot.json)"},
        {"file:///srv/play/data/Documents/a.bin", "file:///srv/play/data/Documents/a.bin"},
        {"/srv/play/database/x and /srv/play/data", "/srv/play/database/x and /srv/play/data"},
        {"/srv/play/data/", "/srv/play/data/"},
        {"/elsewhere/data/Documents/x", "/elsewhere/data/Documents/x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Debug::RelativePaths(c.text), c.printed);
    }

    std::vector<std::string> heard;
    const int listener = Debug::AddListener([&](const LogMessage& message) { heard.push_back(message.message); });
    ::testing::internal::CaptureStderr();
    Debug::LogError("cannot write '/srv/play/data/Documents/save.dat'");
    const std::vector<std::string> lines = Lines(::testing::internal::GetCapturedStderr());
    Debug::RemoveListener(listener);
    EXPECT_EQ(lines, std::vector<std::string>{"[ERROR] cannot write 'Documents/save.dat'"});
    // Listeners get the full path; only the printed line is shortened.
    EXPECT_EQ(heard, std::vector<std::string>{"cannot write '/srv/play/data/Documents/save.dat'"});
}

TEST_F(DebugLog, ConsoleFilteringDoesNotHoldBackCallbacksOrListeners) {
    Debug::SetConsoleEnabled(false);
    int callbacks = 0;
    engine::Application::RegisterLogCallback([&](const std::string&, const std::string&, LogType) { ++callbacks; });
    LogCapture capture;
    Debug::Log("quiet");
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(capture.Contains(LogType::Log, "quiet"));
}

TEST_F(DebugLog, ACallbackMayLogAgainWithoutDeadlock) {
    std::vector<std::string> received;
    engine::Application::RegisterLogCallback([&](const std::string& condition, const std::string&, LogType) {
        received.push_back(condition);
        // Logging from inside the callback would hang if the logger held a non-recursive lock
        // while calling out. The condition test ends the recursion: "inner" is received but logs
        // nothing more.
        if (condition == "outer") Debug::Log("inner");
    });
    LogCapture capture;
    Debug::Log("outer");
    EXPECT_EQ(received, (std::vector<std::string>{"outer", "inner"}));
    EXPECT_EQ(capture.Count(LogType::Log), 2);
}

TEST_F(DebugLog, AThrowingSinkDoesNotFailTheCallerOrStopOtherSinks) {
    const int failing = Debug::AddListener([](const LogMessage&) { throw std::runtime_error("sink down"); });
    LogCapture capture;
    ::testing::internal::CaptureStderr();
    EXPECT_NO_THROW(Debug::LogWarning("still delivered"));
    const std::string console = ::testing::internal::GetCapturedStderr();
    Debug::RemoveListener(failing);
    EXPECT_TRUE(capture.Contains(LogType::Warning, "still delivered"));
    // LogCapture has silenced ordinary console lines, yet the sink's own error text must still
    // reach stderr.
    EXPECT_NE(console.find("sink down"), std::string::npos);
}

TEST_F(DebugLog, MessagesFromManyThreadsArriveWholeAndCounted) {
    constexpr int kThreads = 8;
    constexpr int kMessages = 200;
    std::atomic<int> threaded{0};
    engine::Application::RegisterLogCallbackThreaded(
        [&](const std::string&, const std::string&, LogType) { threaded.fetch_add(1); });
    LogCapture capture;
    // This must come after LogCapture, whose creation silences the console; in the other order
    // there would be no printed lines to count.
    Debug::SetConsoleEnabled(true);
    ::testing::internal::CaptureStderr();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kMessages; ++i)
                Debug::Log("thread " + std::to_string(t) + " message " + std::to_string(i));
        });
    // Every thread must finish before stderr is read, or late lines would be missing from the 8 *
    // 200 = 1600 expected.
    for (std::thread& thread : threads) thread.join();
    const std::vector<std::string> lines = Lines(::testing::internal::GetCapturedStderr());

    EXPECT_EQ(capture.Count(LogType::Log), kThreads * kMessages);
    EXPECT_EQ(threaded.load(), kThreads * kMessages);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kMessages));
    // rfind at position 0 is a starts-with test; together with the line count it catches messages
    // whose characters were mixed on output.
    for (const std::string& line : lines) ASSERT_EQ(line.rfind("[INFO] thread ", 0), 0u) << line;
}

TEST_F(DebugLog, LogCaptureSilencesTheConsoleAndRestoresIt) {
    ::testing::internal::CaptureStderr();
    {
        // The inner scope matters: the end of the capture's lifetime is what turns the console
        // back on before the next error.
        LogCapture capture;
        Debug::LogError("captured");
        EXPECT_EQ(capture.Count(LogType::Error), 1);
        EXPECT_EQ(capture.Count(LogType::Warning), 0);
    }
    Debug::LogError("printed");
    EXPECT_EQ(Lines(::testing::internal::GetCapturedStderr()), std::vector<std::string>{"[ERROR] printed"});
}

TEST_F(DebugLog, DebugBuildFlagIsSettableAndResetToTheBuildsOwn) {
#ifdef NDEBUG
    const bool build = false;
#else
    const bool build = true;
#endif
    EXPECT_EQ(Debug::get_isDebugBuild(), build);
    // Flipping the build's own value makes the change visible in debug and release builds alike,
    // and gives Reset something to undo.
    Debug::SetDebugBuild(!build);
    EXPECT_EQ(Debug::get_isDebugBuild(), !build);
    Debug::Reset();
    EXPECT_EQ(Debug::get_isDebugBuild(), build);
}

}  // namespace
