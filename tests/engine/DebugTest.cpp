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
    void TearDown() override {
        Debug::Reset();
        engine::Application::Reset();
    }
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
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
    const std::vector<Case> cases = {
        {"Log", [] { Debug::Log("plain"); }, LogType::Log, "plain"},
        {"LogWarning", [] { Debug::LogWarning("careful"); }, LogType::Warning, "careful"},
        {"LogError", [] { Debug::LogError("broken"); }, LogType::Error, "broken"},
        {"LogAssertion", [] { Debug::LogAssertion("violated"); }, LogType::Assert, "violated"},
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
    const Case cases[] = {
        {{LogType::Log, "ready", "", "", false}, "[Log] ready"},
        {{LogType::Warning, "slow frame", "", "Camera", true}, "[Warning] slow frame (context: 'Camera')"},
        {{LogType::Error, "missing prefab", "", "crate_03", true}, "[Error] missing prefab (context: 'crate_03')"},
        {{LogType::Assert, "x > 0", "", "", false}, "[Assert] x > 0"},
        {{LogType::Exception, "FormatException: bad", "", "", true}, "[Exception] FormatException: bad (context: '')"},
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

    EXPECT_EQ(lines, (std::vector<std::string>{"[Warning] no prefab; the slot is skipped (context: 'crate_03')",
                                               "[Warning] no context"}));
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
    const std::vector<Case> cases = {
        {"everything", LogType::Log, true, {"[Log] a", "[Warning] b", "[Error] c", "[Exception] Exception: d"}},
        {"warnings and up", LogType::Warning, true, {"[Warning] b", "[Error] c", "[Exception] Exception: d"}},
        {"errors only", LogType::Error, true, {"[Error] c", "[Exception] Exception: d"}},
        {"switched off", LogType::Log, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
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
    EXPECT_NE(console.find("sink down"), std::string::npos);
}

TEST_F(DebugLog, MessagesFromManyThreadsArriveWholeAndCounted) {
    constexpr int kThreads = 8;
    constexpr int kMessages = 200;
    std::atomic<int> threaded{0};
    engine::Application::RegisterLogCallbackThreaded(
        [&](const std::string&, const std::string&, LogType) { threaded.fetch_add(1); });
    LogCapture capture;
    Debug::SetConsoleEnabled(true);
    ::testing::internal::CaptureStderr();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kMessages; ++i)
                Debug::Log("thread " + std::to_string(t) + " message " + std::to_string(i));
        });
    for (std::thread& thread : threads) thread.join();
    const std::vector<std::string> lines = Lines(::testing::internal::GetCapturedStderr());

    EXPECT_EQ(capture.Count(LogType::Log), kThreads * kMessages);
    EXPECT_EQ(threaded.load(), kThreads * kMessages);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kMessages));
    for (const std::string& line : lines) ASSERT_EQ(line.rfind("[Log] thread ", 0), 0u) << line;
}

TEST_F(DebugLog, LogCaptureSilencesTheConsoleAndRestoresIt) {
    ::testing::internal::CaptureStderr();
    {
        LogCapture capture;
        Debug::LogError("captured");
        EXPECT_EQ(capture.Count(LogType::Error), 1);
        EXPECT_EQ(capture.Count(LogType::Warning), 0);
    }
    Debug::LogError("printed");
    EXPECT_EQ(Lines(::testing::internal::GetCapturedStderr()), std::vector<std::string>{"[Error] printed"});
}

TEST_F(DebugLog, DebugBuildFlagIsSettableAndResetToTheBuildsOwn) {
#ifdef NDEBUG
    const bool build = false;
#else
    const bool build = true;
#endif
    EXPECT_EQ(Debug::get_isDebugBuild(), build);
    Debug::SetDebugBuild(!build);
    EXPECT_EQ(Debug::get_isDebugBuild(), !build);
    Debug::Reset();
    EXPECT_EQ(Debug::get_isDebugBuild(), build);
}

}  // namespace
