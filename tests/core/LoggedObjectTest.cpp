/*
 * Tests the base class that gives a class one logger, shared by its instances and reached through
 * static calls. A derived class names its logger by calling InitLogger in its constructor, so the
 * base learns the name only when an instance is made. A shutdown discards the loggers, and the
 * next static call then builds one more instance to have the name registered again.
 */
#include <gtest/gtest.h>

#include "common/LoggingFixture.h"
#include "common/RecordingAppender.h"
#include "core/LoggedObject.h"
#include "core/PatternLayout.h"

using game::LogLevel;
using game::LogManager;

namespace {

class SaveService : public game::LoggedObject<SaveService> {
public:
    SaveService() {
        ++constructed;
        InitLogger("Storage.Save");
    }
    static inline int constructed = 0;
};

class CloudService : public game::LoggedObject<CloudService> {
public:
    CloudService() { InitLogger("Storage.Cloud"); }
};

// Its constructor names no logger.
class QuietService : public game::LoggedObject<QuietService> {};

class LoggedObjectTest : public LoggingFixture {
protected:
    void SetUp() override {
        LoggingFixture::SetUp();
        // The counter is static and outlives a test; without the reset the exact counts of 3 and 4
        // would depend on what ran before.
        SaveService::constructed = 0;
    }
    // To be called after a shutdown, not before it, since a shutdown closes and detaches the
    // recorder with the other appenders.
    std::shared_ptr<RecordingAppender> RecordRoot() {
        auto recorder = std::make_shared<RecordingAppender>();
        recorder->set_Layout(std::make_shared<game::PatternLayout>("{2}|{1}|{0}"));
        LogManager::GetLogger("")->AddAppender(recorder);
        return recorder;
    }
};

TEST_F(LoggedObjectTest, EachClassHasOneLoggerSharedByItsInstances) {
    SaveService first;
    // The second constructor names the same logger again, which must neither fail nor make another
    // one.
    SaveService second;
    CloudService cloud;
    EXPECT_EQ(SaveService::Logger(), LogManager::GetLogger("Storage.Save"));
    EXPECT_NE(SaveService::Logger(), CloudService::Logger());
    EXPECT_EQ(SaveService::Logger()->get_Parent(), LogManager::GetLogger("Storage"));
}

TEST_F(LoggedObjectTest, LoggerComesBackAfterShutdownThroughOneNewInstance) {
    { SaveService a, b, c; }
    EXPECT_EQ(SaveService::constructed, 3);
    // Holding the old logger keeps its address in use, so the inequality below really tells of a
    // new object.
    const auto before = SaveService::Logger();
    int runs = 0;
    LogManager::RegisterResetCallback([&] { ++runs; });
    LogManager::Shutdown();
    EXPECT_EQ(runs, 1);

    const auto recorder = RecordRoot();
    // There is no logger at this point, so the call builds an instance whose constructor names it,
    // and then logs: the count goes from 3 to 4 and the message is not lost.
    SaveService::Warn("slot {0} is stale", 2);
    EXPECT_EQ(SaveService::constructed, 4);
    EXPECT_NE(SaveService::Logger(), before);
    EXPECT_EQ(SaveService::Logger()->get_Name(), "Storage.Save");
    EXPECT_EQ(recorder->Lines(), std::vector<std::string>{"Storage.Save|WARN|slot 2 is stale"});
}

TEST_F(LoggedObjectTest, ClassWithoutALoggerNameIsNamedAfterItsType) {
    const auto recorder = RecordRoot();
    // Building an instance brings no name here, so the bare type name is used, without its
    // namespace.
    QuietService::Error("no name given");
    EXPECT_EQ(QuietService::Logger()->get_Name(), "QuietService");
    EXPECT_EQ(recorder->Lines(), std::vector<std::string>{"QuietService|ERROR|no name given"});
}

TEST_F(LoggedObjectTest, ClassOperationsReachTheClassLogger) {
    const auto recorder = RecordRoot();
    SaveService::SetLevel(LogLevel::Debug);
    EXPECT_EQ(SaveService::GetLevel(), LogLevel::Debug);
    EXPECT_TRUE(SaveService::IsEnabled(LogLevel::Debug));
    // CloudService inherits Warn from the root; Debug set on its sibling under Storage does not
    // reach it.
    EXPECT_FALSE(CloudService::IsEnabled(LogLevel::Info));
    SaveService::Debug("detail");
    CloudService::Info("dropped");
    // From here on events stop at the class's own logger, which has no appender, so even the
    // Critical one leaves the recorder at one line.
    SaveService::SetAdditivity(false);
    EXPECT_FALSE(SaveService::GetAdditivity());
    SaveService::Critical("not reaching the root");
    EXPECT_EQ(recorder->Lines(), std::vector<std::string>{"Storage.Save|DEBUG|detail"});
    EXPECT_EQ(SaveService::GetEffectiveLevel(), LogLevel::Debug);
}

}  // namespace
