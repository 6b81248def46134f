/*
 * Tests how the logging framework sets itself up from an XML document, or from defaults when there
 * is none, and how such a document is read and written. Most tests write a document, put the
 * engine in play if they need a log file, and then make a first manager call, which does the
 * set-up. That order matters, because the settings and the engine's state are read at that moment.
 * The outcome is then judged by the manager's values, the root's appenders, the text of the log
 * file and the console lines.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/LoggingFixture.h"
#include "common/ProjectPaths.h"
#include "common/RecordingAppender.h"
#include "core/EngineConsoleAppender.h"
#include "core/LogFileAppender.h"
#include "core/LogManager.h"
#include "core/LoggingConfiguration.h"
#include "core/LoggingConfigurationException.h"
#include "engine/Application.h"
#include "engine/Exceptions.h"

using game::LoggerEntry;
using game::LoggingConfiguration;
using game::LogLevel;
using game::LogManager;

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // For an empty file this sets the stream's fail state, yet the result is still an empty
    // string. A missing file gives the same, so a test that cares has to check for existence too.
    text << in.rdbuf();
    return text.str();
}

// Counts by dynamic type, so an appender of a class derived from A is counted as well.
template <class A>
int CountAppenders(const std::shared_ptr<game::ILogger>& logger) {
    int count = 0;
    for (int i = 0; i < logger->get_AppenderCount(); ++i)
        if (std::dynamic_pointer_cast<A>(logger->GetAppender(i)) != nullptr) ++count;
    return count;
}

using LoggingConfigurationTest = LoggingFixture;

TEST_F(LoggingConfigurationTest, WithoutAnAssetTheDefaultsAttachConsoleAndLogFile) {
    // Puts the engine in play before the first manager call; without it the defaults would attach
    // the console only, as the next test shows.
    StartEngine();
    const auto root = LogManager::GetLogger("");
    EXPECT_EQ(LogManager::get_Threshold(), 0);
    EXPECT_EQ(root->get_Level(), LogLevel::Warn);
    EXPECT_EQ(CountAppenders<game::EngineConsoleAppender>(root), 1);
    EXPECT_EQ(CountAppenders<game::LogFileAppender>(root), 1);

    const std::string path = LogManager::get_LogFilePath();
    EXPECT_EQ(fs::path(path).parent_path(), fs::path(engine::Application::get_temporaryCachePath()));
    EXPECT_TRUE(fs::path(path).filename().string().starts_with("Log_"));
    LogManager::GetLogger("Storage")->Error("disk {0} full", "A");
    // The file is read while the framework still has it open, so a line must have reached it by
    // the time Error returns.
    EXPECT_EQ(ReadFile(path), "[ERROR] Storage: disk A full\n");
    EXPECT_EQ(NativeLines(), std::vector<std::string>{"[ERROR] Storage: disk A full"});
}

TEST_F(LoggingConfigurationTest, OutsidePlayNoLogFileIsOpened) {
    (void)LogManager::GetLogger("");
    EXPECT_EQ(LogManager::get_LogFilePath(), "");
    EXPECT_EQ(CountAppenders<game::LogFileAppender>(LogManager::GetLogger("")), 0);
}

TEST_F(LoggingConfigurationTest, DocumentOfOnlyTheRootReadsEverythingAsOff) {
    WriteConfiguration(R"(<?xml version="1.0"?><Logging Version="1"/>)");
    StartEngine();
    // An element missing from a document counts as off, whereas a missing document brings the
    // defaults with console and file on. The root therefore ends up without appenders even though
    // the engine is in play.
    EXPECT_EQ(LogManager::GetLogger("")->get_AppenderCount(), 0);
    EXPECT_EQ(LogManager::get_Threshold(), 0);
    EXPECT_EQ(LogManager::get_LogFilePath(), "");
    EXPECT_FALSE(LogManager::get_Configuration()->get_ConsoleOutput());
}

TEST_F(LoggingConfigurationTest, EntriesApplyInOrderAndLevelZeroInherits) {
    // Net is listed twice, and the later entry wins: 10 with additivity on, then 40 with it off.
    // The configuration still keeps both, which is why it counts three entries.
    WriteConfiguration(R"(<Logging Version="1">
        <Loggers>
          <Logger><Name>Net</Name><Level>10</Level><Additivity>true</Additivity></Logger>
          <Logger><Name>Net</Name><Level>40</Level><Additivity>false</Additivity></Logger>
          <Logger><Name>Net.Http</Name><Level>0</Level><Additivity>true</Additivity></Logger>
        </Loggers>
        <Level>15</Level><ConsoleOutput>true</ConsoleOutput>
      </Logging>)");
    const auto net = LogManager::GetLogger("Net");
    EXPECT_EQ(net->get_Level(), LogLevel::Error);
    EXPECT_FALSE(net->get_Additivity());
    // Level 0 leaves Net.Http without a level of its own, so it takes 40, Error, from Net.
    EXPECT_EQ(LogManager::GetLogger("Net.Http")->get_EffectiveLevel(), LogLevel::Error);
    // The Level outside the Loggers element is the manager's threshold, not the level of the root
    // logger.
    EXPECT_EQ(LogManager::get_Threshold(), 15);
    EXPECT_EQ(LogManager::get_Configuration()->get_LoggerCount(), 3);
}

TEST_F(LoggingConfigurationTest, OtherVersionFailsEveryInitialisation) {
    WriteConfiguration(R"(<Logging Version="2"><Level>0</Level></Logging>)");
    // A foreign version is refused with an exception that reaches the caller, while a malformed
    // document only leads back to the defaults.
    EXPECT_THROW((void)LogManager::GetLogger("Save"), game::LoggingConfigurationException);
    // The failed start leaves no half-made manager behind, so the next call tries again from the
    // beginning and fails in the same way.
    EXPECT_FALSE(LogManager::get_IsInitialized());
    try {
        (void)LogManager::GetLogger("Save");
        FAIL() << "the second initialisation succeeded";
    } catch (const game::LoggingConfigurationException& error) {
        EXPECT_NE(std::string(error.what()).find("version 2"), std::string::npos) << error.what();
    }
}

TEST_F(LoggingConfigurationTest, MalformedDocumentsLeaveTheDefaultsAndSaySo) {
    struct Case {
        const char* name;
        const char* xml;
    };
    // The first text is not well-formed XML. The others are, but have the wrong root element or a
    // value that does not parse, such as "yes" for a boolean.
    const Case cases[] = {
        {"unclosed element", R"(<Logging Version="1"><Level>10</Logging>)"},
        {"other root", R"(<Settings Version="1"/>)"},
        {"not a number", R"(<Logging Version="1"><Level>high</Level></Logging>)"},
        {"not a boolean", R"(<Logging Version="1"><FileOutput>yes</FileOutput></Logging>)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The document is read at a start, so each case needs a new one. The console is cleared as
        // well, or the error found below could come from the case before.
        LogManager::ShutdownIfInitialized();
        console->Clear();
        WriteConfiguration(c.xml);
        const auto root = LogManager::GetLogger("");
        EXPECT_EQ(LogManager::get_Threshold(), 0);
        EXPECT_EQ(CountAppenders<game::EngineConsoleAppender>(root), 1);
        // The engine is not in play here, so no log file is opened; the setting itself has to show
        // that the defaults hold.
        EXPECT_TRUE(LogManager::get_Configuration()->get_FileOutput());
        EXPECT_TRUE(console->Contains(engine::LogType::Error, "the default logging settings apply")) << console->Dump();
    }
}

TEST_F(LoggingConfigurationTest, LogFileThatCannotBeCreatedIsReportedAndLeftOut) {
    StartEngine();
    // A folder where the log file would go makes its creation fail.
    const fs::path cache = engine::Application::get_temporaryCachePath();
    // The cache folder gives way to a plain file of the same name, so nothing can be created
    // beneath that path.
    fs::remove_all(cache);
    std::ofstream(cache.string()) << "a file, not a folder";

    const auto root = LogManager::GetLogger("");
    EXPECT_EQ(LogManager::get_LogFilePath(), "");
    EXPECT_EQ(CountAppenders<game::LogFileAppender>(root), 0);
    EXPECT_EQ(CountAppenders<game::EngineConsoleAppender>(root), 1);
    EXPECT_TRUE(console->Contains(engine::LogType::Error, "logging goes on without a log file")) << console->Dump();
    EXPECT_NO_THROW(root->Error("still logging"));
    // The root's name is an empty string, and the line shows "root" in its place. This message
    // comes after the report of the failure, so it is the last line.
    EXPECT_EQ(NativeLines().back(), "[ERROR] root: still logging");
}

TEST_F(LoggingConfigurationTest, SavedXmlReadsBackTheSameConfiguration) {
    LoggingConfiguration original;
    original.AddLogger({"Storage", 10, true});
    original.AddLogger({"Net.Http", 0, false});
    original.set_Level(25);
    // The defaults have file output on, so the value false survives only if it is both written and
    // read back.
    original.set_FileOutput(false);
    original.set_CaptureEngineLog(true);
    const std::string xml = original.SaveToXml();
    EXPECT_NE(xml.find("<Logging Version=\"1\">"), std::string::npos) << xml;
    // A child element goes on a line of its own, two spaces further in than its parent.
    EXPECT_NE(xml.find("\n  <Loggers>"), std::string::npos) << xml;

    LoggingConfiguration copy;
    copy.LoadFromXml(xml);
    ASSERT_EQ(copy.get_LoggerCount(), 2);
    EXPECT_EQ(copy.GetLogger(0), (LoggerEntry{"Storage", 10, true}));
    EXPECT_EQ(copy.GetLogger(1), (LoggerEntry{"Net.Http", 0, false}));
    EXPECT_EQ(copy.get_Level(), 25);
    EXPECT_TRUE(copy.get_ConsoleOutput());
    EXPECT_FALSE(copy.get_FileOutput());
    EXPECT_TRUE(copy.get_CaptureEngineLog());
}

TEST_F(LoggingConfigurationTest, FailedLoadChangesNothing) {
    LoggingConfiguration configuration;
    configuration.AddLogger({"Kept", 20, true});
    // A load works completely or not at all: the entry added above must survive both failures.
    EXPECT_THROW(configuration.LoadFromXml(R"(<Logging Version="3"/>)"), game::LoggingConfigurationException);
    // Broken XML ends in a different exception type than a foreign version, so a caller can tell
    // the two apart.
    EXPECT_THROW(configuration.LoadFromXml("<Logging"), engine::FormatException);
    EXPECT_EQ(configuration.get_LoggerCount(), 1);
    EXPECT_TRUE(configuration.get_ConsoleOutput());
    // With one entry, 0 is the last index in range.
    EXPECT_THROW((void)configuration.GetLogger(1), engine::ArgumentOutOfRangeException);
    configuration.RemoveLoggerAt(0);
    EXPECT_EQ(configuration.get_LoggerCount(), 0);
}

TEST_F(LoggingConfigurationTest, ShippedConfigurationsAreValid) {
    for (const char* name : {LogManager::kDevelopmentAssetName, LogManager::kReleaseAssetName}) {
        SCOPED_TRACE(name);
        const std::string file = std::string(ShippedAssetsDir()) + "/Resources/" + name + ".xml";
        LoggingConfiguration configuration;
        // Loading throws on a malformed document or a foreign version, which would fail the test
        // before the two settings are looked at.
        configuration.LoadFromXml(ReadFile(file), file);
        EXPECT_TRUE(configuration.get_ConsoleOutput());
        EXPECT_TRUE(configuration.get_FileOutput());
    }
}

TEST_F(LoggingConfigurationTest, AssetNameFollowsTheBuildType) {
    // The build type is shared by the whole test program, so the value found here is put back at
    // the end.
    const bool debugBuild = engine::Debug::get_isDebugBuild();
    engine::Debug::SetDebugBuild(true);
    EXPECT_EQ(LogManager::ConfigurationAssetName(), LogManager::kDevelopmentAssetName);
    EXPECT_EQ(LogManager::ConfigurationAssetPath(), "assets/Resources/Logging/LoggingDevelopment.xml");
    engine::Debug::SetDebugBuild(false);
    EXPECT_EQ(LogManager::ConfigurationAssetName(), LogManager::kReleaseAssetName);
    // A failed EXPECT above does not leave the test, so this line still restores the build type.
    engine::Debug::SetDebugBuild(debugBuild);
}

}  // namespace

namespace {

TEST_F(LoggingConfigurationTest, TheLogFileIsOpenedAtTheStartAndEachStartGetsItsOwn) {
    StartEngine();
    (void)LogManager::GetLogger("");
    const std::string first = LogManager::get_LogFilePath();
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(fs::exists(first)) << "the file is made when the framework starts";
    // Starting the framework writes nothing into the file by itself, so whatever is found there
    // later was logged.
    EXPECT_EQ(ReadFile(first), "");
    LogManager::GetLogger("Save")->Error("one");

    // A start within the same second finds its name taken and writes a file of its own.
    LogManager::Shutdown();
    (void)LogManager::GetLogger("");
    const std::string second = LogManager::get_LogFilePath();
    EXPECT_NE(second, first);
    EXPECT_TRUE(fs::exists(second));
    LogManager::GetLogger("Save")->Error("two");
    // The first file still holds exactly its own line, so the second start neither emptied it nor
    // wrote into it.
    EXPECT_EQ(ReadFile(first), "[ERROR] Save: one\n");
    EXPECT_EQ(ReadFile(second), "[ERROR] Save: two\n");
}

TEST_F(LoggingConfigurationTest, TheLogFileEndsWithItsDataFolderAndTheNextFolderGetsItsOwn) {
    StartEngine();
    LogManager::GetLogger("Save")->Error("one");
    const std::string first = LogManager::get_LogFilePath();
    ASSERT_TRUE(fs::exists(first));

    // The next test's data folder: the framework starts again there, not in the removed folder.
    dataFolder.reset();
    // The log file lies below the data folder and goes when the folder is removed.
    EXPECT_FALSE(fs::exists(first));
    dataFolder = std::make_unique<TempDataFolder>(get_assetsFolder());
    // A log file is opened only in play, so the flag is set for the new folder before the next
    // message.
    engine::Application::SetPlaying(true);
    // The test makes no Shutdown call of its own; this message has to arrive in a file below the
    // new folder all the same.
    LogManager::GetLogger("Save")->Error("two");
    const std::string second = LogManager::get_LogFilePath();
    // Searching backwards from position 0 can match only at the very beginning, so this checks
    // that the path starts with the new folder.
    EXPECT_EQ(second.rfind(dataFolder->get_path(), 0), 0u) << second;
    EXPECT_EQ(ReadFile(second), "[ERROR] Save: two\n");
    EXPECT_FALSE(console->Contains(engine::LogType::Error, "failed")) << console->Dump();
}

TEST_F(LoggingConfigurationTest, TheCommandLineThresholdHoldsForTheConsoleAndTheFileOverLoggerLevels) {
    WriteConfiguration(R"(<Logging Version="1">
        <Loggers><Logger><Name>Net</Name><Level>40</Level><Additivity>true</Additivity></Logger></Loggers>
        <Level>0</Level><ConsoleOutput>true</ConsoleOutput><FileOutput>true</FileOutput>
      </Logging>)");
    // A threshold of 0 lets Debug pass, and the override also outranks the logger levels: Net's
    // own 40 and the Warn that Other inherits would both have refused the messages below.
    LogManager::SetThresholdOverride(0);
    StartEngine();
    LogManager::GetLogger("Net")->Debug("{0}", "asked");
    LogManager::GetLogger("Other")->Debug("{0}", "told");
    const std::string path = LogManager::get_LogFilePath();
    // Taken back before the checks, since an override outlives a shutdown.
    LogManager::SetThresholdOverride(std::nullopt);
    EXPECT_EQ(ReadFile(path), "[DEBUG] Net: asked\n[DEBUG] Other: told\n");
    EXPECT_EQ(NativeLines(), (std::vector<std::string>{"[DEBUG] Net: asked", "[DEBUG] Other: told"}));

    LogManager::Shutdown();
    LogManager::SetThresholdOverride(LogLevel::Info);  // "warning": Info and below are off
    (void)LogManager::GetLogger("");
    LogManager::GetLogger("Net")->Info("{0}", "hidden");
    // Net's own level of 40 would refuse a Warn, yet the line is expected in the file. The
    // override thus stands in for the logger levels and is not just a further limit beside them.
    LogManager::GetLogger("Net")->Warn("{0}", "shown");
    LogManager::SetThresholdOverride(std::nullopt);
    // The new start opened a file of its own, so the two Debug lines from before are not in it.
    EXPECT_EQ(ReadFile(LogManager::get_LogFilePath()), "[WARN] Net: shown\n");
}

}  // namespace
