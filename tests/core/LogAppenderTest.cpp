#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/LoggingFixture.h"
#include "core/EngineConsoleAppender.h"
#include "core/LogEvent.h"
#include "core/LogFileAppender.h"
#include "core/LogLevel.h"
#include "core/LogManager.h"
#include "core/ObjectDisposedException.h"
#include "core/PatternLayout.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"

using game::LogEvent;
using game::LogFileAppender;
using game::LogManager;

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

using LogAppenderTest = LoggingFixture;

TEST_F(LogAppenderTest, FileAppenderWritesLinesAndRefusesWorkOnceDisposed) {
    const fs::path path = fs::path(dataFolder->get_path()) / "run.log";
    std::ofstream(path) << "old contents\n";
    auto appender = std::make_shared<LogFileAppender>(path.string(), LogFileAppender::FileMode::Create);
    appender->set_Layout(std::make_shared<game::PatternLayout>("{1} {0}"));
    appender->DoAppend(LogEvent{"A", 30, "first {0}", {1}, nullptr});
    appender->DoAppend(LogEvent{"A", 40, "second", {}, nullptr});
    EXPECT_EQ(ReadFile(path), "WARN first 1\nERROR second\n");

    appender->Close();
    appender->Close();
    EXPECT_TRUE(appender->get_IsDisposed());
    EXPECT_THROW(appender->DoAppend(LogEvent{"A", 30, "late", {}, nullptr}), game::ObjectDisposedException);
    EXPECT_THROW(appender->Flush(), game::ObjectDisposedException);
    EXPECT_THROW(appender->set_AutoFlush(false), game::ObjectDisposedException);
    try {
        appender->Flush();
    } catch (const game::ObjectDisposedException& error) {
        EXPECT_EQ(error.get_ObjectName(), LogFileAppender::kObjectName);
        EXPECT_STREQ(error.Kind(), "ObjectDisposedException");
    }

    LogFileAppender more(path.string(), LogFileAppender::FileMode::Append);
    more.set_Layout(std::make_shared<game::PatternLayout>("{0}"));
    more.DoAppend(LogEvent{"A", 30, "third", {}, nullptr});
    EXPECT_EQ(ReadFile(path), "WARN first 1\nERROR second\nthird\n");
}

TEST_F(LogAppenderTest, FileAppenderNamesFilesBelowTheDataAndAssetsFoldersAsTheConsoleDoes) {
    const std::string data = engine::Application::get_dataFolder();
    const std::string assets = engine::Application::get_dataPath();
    const fs::path path = fs::path(data) / "run.log";
    LogFileAppender appender(path.string(), LogFileAppender::FileMode::Create);
    appender.set_Layout(std::make_shared<game::PatternLayout>("{0}"));
    const std::string message = "'" + data + "/Documents/save.dat' kept as '" + data + "/Documents/save.dat.a'; '" +
                                assets + "/Scenes/Boot.json'; elsewhere /etc/hosts";
    appender.DoAppend(LogEvent{"A", 40, message, {}, nullptr});
    const std::string expected =
        "'Documents/save.dat' kept as 'Documents/save.dat.a'; 'Scenes/Boot.json'; elsewhere /etc/hosts";
    EXPECT_EQ(ReadFile(path), expected + "\n");
    EXPECT_EQ(engine::Debug::RelativePaths(message), expected);  // as the console writes it
}

TEST_F(LogAppenderTest, ANewFileAppenderOpensAtOnceAndLeavesATakenNameAlone) {
    const fs::path taken = fs::path(dataFolder->get_path()) / "Log_1.txt";
    std::ofstream(taken) << "another run\n";
    LogFileAppender appender(taken.string(), LogFileAppender::FileMode::CreateNew);
    const fs::path opened = fs::path(dataFolder->get_path()) / "Log_1_2.txt";
    EXPECT_EQ(fs::path(appender.get_Path()), opened);
    EXPECT_TRUE(fs::exists(opened)) << "opened before any line";
    appender.set_Layout(std::make_shared<game::PatternLayout>("{0}"));
    appender.DoAppend(LogEvent{"A", 40, "mine", {}, nullptr});
    EXPECT_EQ(ReadFile(taken), "another run\n");
    EXPECT_EQ(ReadFile(opened), "mine\n");
    const std::string missing = (fs::path(dataFolder->get_path()) / "no" / "run.log").string();
    EXPECT_THROW(LogFileAppender(missing, LogFileAppender::FileMode::CreateNew), engine::IOException);
}

TEST_F(LogAppenderTest, FileAppenderOnAMissingFolderThrowsIOException) {
    const std::string path = (fs::path(dataFolder->get_path()) / "no" / "such" / "run.log").string();
    EXPECT_THROW(LogFileAppender(path, LogFileAppender::FileMode::Create), engine::IOException);
}

TEST_F(LogAppenderTest, ConsoleAppenderUsesTheNativeLogOnlyOnTheIPhone) {
    (void)LogManager::GetLogger("");  // renders with the framework's default layout
    game::EngineConsoleAppender appender;
    engine::Application::set_platform(engine::RuntimePlatform::IPhonePlayer);
    appender.DoAppend(LogEvent{"Net", 40, "offline 100%", {}, nullptr});
    EXPECT_EQ(NativeLines(), std::vector<std::string>{"[ERROR] Net: offline 100%"});
    EXPECT_TRUE(console->Messages().empty());

    engine::Application::set_platform(engine::RuntimePlatform::OSXEditor);
    struct Case {
        int level;
        engine::LogType type;
    };
    const Case cases[] = {{10, engine::LogType::Log},     {29, engine::LogType::Log},   {30, engine::LogType::Warning},
                          {39, engine::LogType::Warning}, {40, engine::LogType::Error}, {50, engine::LogType::Error}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        console->Clear();
        appender.DoAppend(LogEvent{"Net", c.level, "text", {}, nullptr});
        ASSERT_EQ(console->Messages().size(), 1u);
        EXPECT_EQ(console->Messages()[0].type, c.type);
    }
    EXPECT_EQ(NativeLines().size(), 1u);
}

TEST_F(LogAppenderTest, ConsoleAppenderGivesTheSystemLogTheRenderedLineUnchanged) {
    (void)LogManager::GetLogger("");  // renders with the framework's default layout
    game::EngineConsoleAppender appender;
    const std::string file = (fs::path(dataFolder->get_path()) / "Documents" / "save.dat").string();
    const LogEvent event{"Save", 40, "cannot write '{0}'", {file}, nullptr};
    const std::string expected = "[ERROR] Save: cannot write 'Documents/save.dat'";

    // The system log gets the rendered line unchanged, full path included.
    engine::Application::set_platform(engine::RuntimePlatform::IPhonePlayer);
    appender.DoAppend(event);
    EXPECT_EQ(NativeLines(), std::vector<std::string>{"[ERROR] Save: cannot write '" + file + "'"});

    engine::Application::set_platform(engine::RuntimePlatform::LinuxPlayer);
    appender.DoAppend(event);
    ASSERT_EQ(console->Messages().size(), 1u);
    EXPECT_EQ(engine::Debug::RelativePaths(engine::Debug::FormatConsoleLine(console->Messages()[0])), expected);
}

TEST_F(LogAppenderTest, ConsoleAppenderPointsAtTheContextObject) {
    StartEngine();
    engine::Application::set_platform(engine::RuntimePlatform::LinuxPlayer);
    engine::GameObject* crate = engine::GameObject::Create("crate_03");
    LogManager::GetLogger("Spawner")->Warn(crate, "no prefab; the slot is skipped");
    ASSERT_EQ(console->Messages().size(), 1u) << console->Dump();
    EXPECT_EQ(console->Messages()[0].contextName, "crate_03");
}

TEST_F(LogAppenderTest, AppenderWithoutAnyLayoutFailsAndIsDetached) {
    auto appender = std::make_shared<game::EngineConsoleAppender>();
    const auto logger = LogManager::GetLogger("Bare");
    logger->AddAppender(appender);
    LogManager::set_DefaultLayout(nullptr);
    EXPECT_NO_THROW(logger->Error("cannot render"));
    EXPECT_EQ(logger->get_AppenderCount(), 0);
    EXPECT_TRUE(console->Contains(engine::LogType::Error, "default layout")) << console->Dump();
}

}  // namespace
