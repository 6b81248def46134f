/*
 * Checks the bridge that carries engine log messages into the logging framework under the logger
 * name Engine. CaptureEngine switches the capture on and records at the root logger, so a test
 * sees engine messages and framework records side by side. Traffic runs both ways, since the
 * framework also prints to the engine's console, and its own lines must not come back as engine
 * messages. Begin and end calls keep a depth for such writes, counted separately in each thread.
 */
#include <gtest/gtest.h>

#include <thread>

#include "common/LoggingFixture.h"
#include "common/RecordingAppender.h"
#include "core/EngineLogBridge.h"
#include "core/PatternLayout.h"
#include "engine/Application.h"
#include "engine/Debug.h"

using game::EngineLogBridge;
using game::LogManager;

namespace {

class EngineLogBridgeTest : public LoggingFixture {
protected:
    // Capture on, the engine's messages from Info up, recorded on the root.
    std::shared_ptr<RecordingAppender> CaptureEngine() {
        // Additivity passes records from the Engine logger up to the root, where the recorder
        // sits.
        WriteConfiguration(R"(<Logging Version="1">
            <Loggers><Logger><Name>Engine</Name><Level>20</Level><Additivity>true</Additivity></Logger></Loggers>
            <ConsoleOutput>true</ConsoleOutput><CaptureEngineLog>true</CaptureEngineLog></Logging>)");
        auto recorder = std::make_shared<RecordingAppender>();
        // Puts the logger name first, then the level, then the message.
        recorder->set_Layout(std::make_shared<game::PatternLayout>("{2}|{1}|{0}"));
        LogManager::GetLogger("")->AddAppender(recorder);
        return recorder;
    }
};

TEST_F(EngineLogBridgeTest, EngineMessagesArriveAtTheirLevels) {
    const auto recorder = CaptureEngine();
    // The braces must come through untouched: captured text is a finished message, not a format.
    engine::Debug::Log("scene loaded {not a placeholder}");
    engine::Debug::LogWarning("slow frame");
    engine::Debug::LogError("missing texture");
    engine::Debug::LogException(std::runtime_error("bad"));
    EXPECT_EQ(recorder->Lines(), (std::vector<std::string>{
                                     "Engine|INFO|scene loaded {not a placeholder}",
                                     "Engine|WARN|slow frame",
                                     "Engine|ERROR|missing texture",
                                     "Engine|CRITICAL|std::runtime_error: bad",
                                 }));
}

TEST_F(EngineLogBridgeTest, FrameworkConsoleLinesAreNotTakenBackIn) {
    const auto recorder = CaptureEngine();
    engine::Application::set_platform(engine::RuntimePlatform::LinuxPlayer);
    LogManager::GetLogger("Ui")->Error("button missing");
    // Had the console line been taken back in, a second record from Engine would follow this one.
    EXPECT_EQ(recorder->Lines(), std::vector<std::string>{"Ui|ERROR|button missing"});
    // One level tag on the console line: the engine's.
    ASSERT_EQ(console->Count(engine::LogType::Error), 1) << console->Dump();
    EXPECT_EQ(engine::Debug::FormatConsoleLine(console->Messages().back()), "[ERROR] Ui: button missing");
    // The engine's own messages are on its console already.
    engine::Debug::LogWarning("engine warning");
    // Console output is on, so a captured warning that was printed again would make this 2.
    EXPECT_EQ(console->Count(engine::LogType::Warning), 1);
    EXPECT_EQ(EngineLogBridge::get_depth(), 0);
}

TEST_F(EngineLogBridgeTest, MessagesFromAnotherThreadArrive) {
    const auto recorder = CaptureEngine();
    std::thread worker([] {
        // Logs while the main thread writes framework lines. With a depth shared between threads,
        // some of these messages could pass for the framework's own and be lost.
        for (int i = 0; i < 50; ++i) engine::Debug::LogWarning("worker " + std::to_string(i));
    });
    for (int i = 0; i < 50; ++i) LogManager::GetLogger("Main")->Error("main {0}", i);
    worker.join();
    int fromWorker = 0;
    for (const auto& record : recorder->Records()) fromWorker += record.loggerName == "Engine" ? 1 : 0;
    EXPECT_EQ(fromWorker, 50);
    // 50 from each thread. A higher total would mean that lines of the main thread had come back
    // through the engine.
    EXPECT_EQ(recorder->Count(), 100);
}

TEST_F(EngineLogBridgeTest, InTheEditorTheCaptureIsNotRegistered) {
    struct Case {
        bool editor;
        int captured;
    };
    for (const Case c : {Case{true, 0}, Case{false, 1}}) {
        SCOPED_TRACE(c.editor);
        // Forces a new setup in each round, because the editor flag counts at the time the capture
        // is registered.
        LogManager::Shutdown();
        engine::Application::set_isEditor(c.editor);
        const auto recorder = CaptureEngine();
        // Put back before the message is logged, which shows that the choice was made during setup
        // and not per message.
        engine::Application::set_isEditor(false);
        engine::Debug::LogWarning("engine warning");
        int fromEngine = 0;
        for (const auto& record : recorder->Records()) fromEngine += record.loggerName == "Engine" ? 1 : 0;
        EXPECT_EQ(fromEngine, c.captured);
    }
}

TEST_F(EngineLogBridgeTest, ShutdownUnregistersTheCapture) {
    (void)CaptureEngine();
    LogManager::Shutdown();
    WriteConfiguration(R"(<Logging Version="1"><CaptureEngineLog>false</CaptureEngineLog></Logging>)");
    auto recorder = std::make_shared<RecordingAppender>();
    // Attached after the restart, so a registration that had survived the shutdown would deliver
    // the error here.
    LogManager::GetLogger("")->AddAppender(recorder);
    engine::Debug::LogError("after the restart");
    EXPECT_EQ(recorder->Count(), 0);
}

TEST(EngineLogBridgeDepth, EndNeverGoesBelowZero) {
    EngineLogBridge::ResetDepth();
    // If this took the depth to -1, the two begins and one end below would give 0 instead of 1.
    EngineLogBridge::EndEngineWrite();
    EXPECT_EQ(EngineLogBridge::get_depth(), 0);
    EngineLogBridge::BeginEngineWrite();
    EngineLogBridge::BeginEngineWrite();
    EngineLogBridge::EndEngineWrite();
    EXPECT_EQ(EngineLogBridge::get_depth(), 1);
    int otherThread = -1;
    // The new thread reads its own depth, which is 0 while this thread stands at 1.
    std::thread([&] { otherThread = EngineLogBridge::get_depth(); }).join();
    EXPECT_EQ(otherThread, 0);
    // Brings this thread back to zero for the tests that run after it.
    EngineLogBridge::ResetDepth();
}

}  // namespace
