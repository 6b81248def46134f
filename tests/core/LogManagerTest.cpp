/*
 * Tests the process-wide logger registry through its static calls: the name tree, level
 * inheritance, the threshold, additivity, filters, failing appenders, threads and shutdown. Most
 * tests hang a recorder on the root with RecordRoot, log through a named logger and compare the
 * lines that travelled up to the root. Loggers come into being when they are first asked for and
 * live until Shutdown, so the exact logger counts hold only if a test begins without loggers left
 * over from another one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "common/LoggingFixture.h"
#include "common/RecordingAppender.h"
#include "core/LogManager.h"
#include "core/Logger.h"
#include "core/LoggerNameFilter.h"
#include "core/PatternLayout.h"

using game::ILogger;
using game::LogLevel;
using game::LogManager;

namespace {

class LogManagerTest : public LoggingFixture {
protected:
    // A recorder on the root with a bare "{2}|{1}|{0}" layout.
    std::shared_ptr<RecordingAppender> RecordRoot() {
        auto recorder = std::make_shared<RecordingAppender>();
        // Placeholder 2 is the logger's name, 1 the level and 0 the message, so an Error with the
        // text "kept" on Net is recorded as Net|ERROR|kept.
        recorder->set_Layout(std::make_shared<game::PatternLayout>("{2}|{1}|{0}"));
        // The recorder joins the appenders the root already has and replaces none of them; the
        // failing-appender test counts the console appender beside it.
        LogManager::GetLogger("")->AddAppender(recorder);
        return recorder;
    }
};

TEST_F(LogManagerTest, DottedNameCreatesItsAncestorsUnderTheRoot) {
    // The deepest name is asked for first, so that Storage and Storage.Files have to come into
    // being as a by-product of this call.
    const auto leaf = LogManager::GetLogger("Storage.Files.Cache");
    const auto middle = LogManager::GetLogger("Storage.Files");
    const auto top = LogManager::GetLogger("Storage");

    EXPECT_EQ(leaf->get_Parent(), middle);
    EXPECT_EQ(middle->get_Parent(), top);
    EXPECT_EQ(top->get_Parent(), LogManager::GetLogger(""));
    EXPECT_EQ(LogManager::GetLogger("Storage.Files.Cache"), leaf);

    const auto all = LogManager::GetAllLoggers();
    // Root, Storage, Storage.Files and Storage.Files.Cache make four; the repeated lookups above
    // added nothing.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0], LogManager::GetLogger(""));
    EXPECT_EQ(all[1]->get_Name(), "Storage");  // ancestors are listed before the logger that made them
    EXPECT_EQ(all[3]->get_Name(), "Storage.Files.Cache");
}

TEST_F(LogManagerTest, EmptyNameIsTheRootAndALeadingDotHangsFromTheRoot) {
    const auto root = LogManager::GetLogger("");
    EXPECT_EQ(root->get_Name(), "");
    EXPECT_EQ(root->get_Parent(), nullptr);
    // The part before the dot is empty, and the empty name is the root's own, so no logger stands
    // between .Hidden and the root.
    EXPECT_EQ(LogManager::GetLogger(".Hidden")->get_Parent(), root);
}

TEST_F(LogManagerTest, UnsetLevelsInheritTheNearestSetAncestor) {
    const auto leaf = LogManager::GetLogger("A.B.C");
    // Neither the leaf nor A.B nor A has a level yet, so the search goes up to the root and finds
    // Warn there.
    EXPECT_EQ(leaf->get_EffectiveLevel(), LogLevel::Warn);
    EXPECT_FALSE(leaf->IsEnabled(LogLevel::Info));
    EXPECT_TRUE(leaf->IsEnabled(LogLevel::Warn));

    // The level is set two steps above the leaf and the leaf must see it at once, so an effective
    // level may not be remembered past a change higher up.
    LogManager::GetLogger("A")->set_Level(LogLevel::Debug);
    EXPECT_EQ(leaf->get_EffectiveLevel(), LogLevel::Debug);
    // The nearest level wins even when it is the stricter one: Error on A.B hides Debug on A.
    LogManager::GetLogger("A.B")->set_Level(LogLevel::Error);
    EXPECT_EQ(leaf->get_EffectiveLevel(), LogLevel::Error);
    // Inheriting does not write the result back; the leaf's own level stays unset.
    EXPECT_EQ(leaf->get_Level(), LogLevel::NotSet);
}

TEST_F(LogManagerTest, ThresholdSuppressesItsOwnLevelEverywhere) {
    const auto recorder = RecordRoot();
    const auto logger = LogManager::GetLogger("Net");
    logger->set_Level(LogLevel::Debug);
    // The threshold shuts out the level it names, unlike a logger's level, which lets its own
    // level through. With Warn here, a Warn event is dropped although the logger itself is open
    // down to Debug.
    LogManager::set_Threshold(LogLevel::Warn);

    logger->Warn("dropped");
    logger->Error("kept");
    // 31 lies above Warn and so passes the threshold; as no level has that number, the layout
    // prints the number in place of a name.
    logger->Log(31, "odd level {0}", 31);

    EXPECT_EQ(recorder->Lines(), (std::vector<std::string>{"Net|ERROR|kept", "Net|31|odd level 31"}));
}

TEST_F(LogManagerTest, AdditiveEventsReachAncestorAppendersWhateverTheirLevel) {
    const auto rootRecorder = RecordRoot();
    const auto parent = LogManager::GetLogger("Game");
    const auto child = LogManager::GetLogger("Game.Missions");
    auto parentRecorder = std::make_shared<RecordingAppender>();
    parent->AddAppender(parentRecorder);
    // Critical would refuse an Info logged on the parent itself. An event from the child is
    // measured against the child's level, and the levels of the loggers it passes on its way up
    // are not asked, so both recorders get it.
    parent->set_Level(LogLevel::Critical);
    child->set_Level(LogLevel::Debug);

    child->Info("started {0}", "m1");
    EXPECT_EQ(parentRecorder->Count(), 1);
    EXPECT_EQ(rootRecorder->Lines(), std::vector<std::string>{"Game.Missions|INFO|started m1"});

    // The event now stops at the child, which has no appender of its own, so both counts stay at
    // 1.
    child->set_Additivity(false);
    child->Info("again");
    EXPECT_EQ(parentRecorder->Count(), 1);
    EXPECT_EQ(rootRecorder->Count(), 1);
}

TEST_F(LogManagerTest, AppenderThresholdAndLoggerFiltersDropEvents) {
    const auto recorder = RecordRoot();
    // An appender's threshold lets its own level through, so Error passes and Warn does not. The
    // logger would take both, as it inherits Warn from the root.
    recorder->set_Threshold(LogLevel::Error);
    const auto logger = LogManager::GetLogger("Ui");
    logger->Warn("below the appender's threshold");
    logger->Error("taken");
    EXPECT_EQ(recorder->Lines(), std::vector<std::string>{"Ui|ERROR|taken"});

    // The filter takes Storage and what lies below it. Ui is neither, so the event is dropped at
    // the logger, although the root's recorder would take an Error.
    logger->AddFilter(std::make_shared<game::LoggerNameFilter>(std::vector<std::string>{"Storage"}));
    logger->Error("filtered out");
    EXPECT_EQ(recorder->Count(), 1);
}

TEST_F(LogManagerTest, ShutdownGivesFreshLoggersAndClosesAppenders) {
    const auto before = LogManager::GetLogger("Profile");
    before->set_Level(LogLevel::Debug);
    auto recorder = std::make_shared<RecordingAppender>();
    before->AddAppender(recorder);

    // The pointer held in "before" keeps the old logger alive, so the test can see what a shutdown
    // leaves of it: no appenders and no parent. Code that holds on to such a logger has to ask for
    // it again to reach an appender.
    LogManager::Shutdown();
    EXPECT_FALSE(LogManager::get_IsInitialized());
    EXPECT_TRUE(recorder->IsClosed());
    EXPECT_EQ(before->get_AppenderCount(), 0);
    EXPECT_EQ(before->get_Parent(), nullptr);

    const auto after = LogManager::GetLogger("Profile");
    // The old logger is still alive and keeps its address, so the pointers differ exactly when a
    // new object was made.
    EXPECT_NE(after, before);
    EXPECT_EQ(after->get_Level(), LogLevel::NotSet);
    EXPECT_EQ(after->get_EffectiveLevel(), LogLevel::Warn);
}

TEST_F(LogManagerTest, ResetCallbacksRunOncePerListingAtShutdown) {
    int runs = 0;
    const std::function<void()> callback = [&] { ++runs; };
    LogManager::RegisterResetCallback(callback);
    // Listing the same function again does not merge with the first listing, so one shutdown runs
    // it twice; the null one after it adds nothing to the count.
    LogManager::RegisterResetCallback(callback);
    LogManager::RegisterResetCallback(nullptr);
    LogManager::Shutdown();
    EXPECT_EQ(runs, 2);
    (void)LogManager::GetLogger("");
    // The list goes with its manager. This second shutdown finds no callbacks, so code that wants
    // to hear of a later one must register again.
    LogManager::Shutdown();
    EXPECT_EQ(runs, 2);
    // Like every manager operation, even a null callback initialises a fresh manager first.
    LogManager::RegisterResetCallback(nullptr);
    EXPECT_TRUE(LogManager::get_IsInitialized());
}

TEST_F(LogManagerTest, FailingAppenderIsReportedOnceAndDetachedWhileOthersGoOn) {
    const auto recorder = RecordRoot();
    auto failing = std::make_shared<FailingAppender>();
    const auto root = LogManager::GetLogger("");
    const auto child = LogManager::GetLogger("Save");
    root->AddAppender(failing);
    // One appender now hangs on two loggers that a single event passes. The one attempt expected
    // below means that its first failure keeps it from being tried again, both for the rest of
    // that event and for the second message.
    child->AddAppender(failing);

    EXPECT_NO_THROW(child->Error("first"));
    EXPECT_NO_THROW(child->Error("second"));

    EXPECT_EQ(failing->Attempts(), 1);
    EXPECT_TRUE(failing->IsClosed());
    EXPECT_EQ(root->get_AppenderCount(), 2);  // the console appender and the recorder
    EXPECT_EQ(child->get_AppenderCount(), 0);
    EXPECT_EQ(recorder->Lines(), (std::vector<std::string>{"Save|ERROR|first", "Save|ERROR|second"}));
    // Two messages and two attachments still give a single report, which names the appender and
    // the cause.
    EXPECT_EQ(console->Count(engine::LogType::Error), 1) << console->Dump();
    EXPECT_TRUE(console->Contains(engine::LogType::Error, "FailingAppender failed"));
    EXPECT_TRUE(console->Contains(engine::LogType::Error, "the device is full"));
}

TEST_F(LogManagerTest, MessagesFromManyThreadsAllArrive) {
    const auto recorder = RecordRoot();
    constexpr int kThreads = 8;
    constexpr int kMessages = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            // t % 3 spreads eight threads over three names, so several of them ask for the same
            // new logger and its parent Worker at once. A duplicate made in such a race would push
            // the logger count below past five.
            const auto logger = LogManager::GetLogger("Worker." + std::to_string(t % 3));
            for (int i = 0; i < kMessages; ++i) logger->Error("message {0} of {1}", i, t);
        });
    }
    // The total is settled only after the joins: 8 * 200 = 1600 events, with Error passing the
    // Warn inherited from the root.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(recorder->Count(), kThreads * kMessages);
    EXPECT_EQ(LogManager::GetAllLoggers().size(), 5u);  // root, Worker, Worker.0..2
}

// Info lies below the root's Warn, so the level has to be checked before the text is formatted.
TEST_F(LogManagerTest, DisabledLevelsDoNotFormatTheirArguments) {
    const auto recorder = RecordRoot();
    // A malformed format text would throw if it were formatted.
    EXPECT_NO_THROW(LogManager::Info("{oops", 1));
    EXPECT_EQ(recorder->Count(), 0);
}

TEST_F(LogManagerTest, CommandLineThresholdOverridesTheConfigurationAtEveryStart) {
    WriteConfiguration(R"(<Logging Version="1"><Level>0</Level></Logging>)");
    LogManager::SetThresholdOverride(LogLevel::Error);
    EXPECT_EQ(LogManager::get_Threshold(), LogLevel::Error);
    // The override outlives the manager and applies to the next start as well, so it has to be
    // taken back explicitly, as below.
    LogManager::Shutdown();
    EXPECT_EQ(LogManager::get_Threshold(), LogLevel::Error);
    LogManager::SetThresholdOverride(std::nullopt);
    // The next call starts a fresh manager, which reads the document again; with no override left,
    // its level 0 becomes the threshold.
    LogManager::Shutdown();
    EXPECT_EQ(LogManager::get_Threshold(), 0);
}

}  // namespace
