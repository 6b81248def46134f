/*
 * Checks how app events from the platform reach the game. URLs, memory warnings and pauses are put
 * in a message queue under the name of a game object and a method, and are delivered when the
 * queue is drained. Launch data, the suspended state and the memory handler are kept in static
 * state of the delegate, so the fixture resets both the delegate and the queue around each test.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include "common/EngineFixture.h"
#include "common/MessageRecorder.h"
#include "common/TextReceiver.h"
#include "engine/GameObject.h"
#include "engine/NativeMessageQueue.h"
#include "platform/AppDelegate.h"

using platform::AppDelegate;

namespace {

class AppDelegateTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AppDelegate::Reset();
        // A message left in the queue would be delivered or counted in the next test.
        engine::NativeMessageQueue::Clear();
    }
    void TearDown() override {
        engine::NativeMessageQueue::Clear();
        AppDelegate::Reset();
        EngineFixture::TearDown();
    }
    // Messages find their target by object name, so the name given here must match the one a
    // message is posted to. The engine object owns the returned receiver.
    static TextReceiver& MakeReceiver(const std::string& name) {
        return *engine::GameObject::Create(name)->AddComponent<TextReceiver>();
    }
};

TEST_F(AppDelegateTest, OpenedUrlReachesCustomUrlOnTheMainThreadWhenDrained) {
    TextReceiver& receiver = MakeReceiver("CustomURL");
    const std::string url = "marksman://open/store?item=rifle&x=1";
    // The URL is opened on another thread, which is joined before the checks. The receiver is
    // still empty then, so the call merely queued the message; the last check shows that it ran on
    // the thread that drained it.
    std::thread([&] { EXPECT_TRUE(AppDelegate::OpenURL(url.c_str())); }).join();

    EXPECT_TRUE(receiver.received.empty());
    EXPECT_EQ(engine::NativeMessageQueue::Drain(), 1u);
    ASSERT_EQ(receiver.received.size(), 1u);
    EXPECT_EQ(receiver.received[0].method, "OpenURL");
    EXPECT_EQ(receiver.received[0].text, url);
    EXPECT_EQ(receiver.received[0].thread, std::this_thread::get_id());
}

TEST_F(AppDelegateTest, NullUrlIsHandledWithoutAMessage) {
    // A null URL still reports true; what must not happen is a queued message.
    EXPECT_TRUE(AppDelegate::OpenURL(nullptr));
    EXPECT_EQ(engine::NativeMessageQueue::get_pendingCount(), 0u);
}

TEST_F(AppDelegateTest, LaunchUrlIsOpenedAndMessagesToMissingObjectsAreDropped) {
    AppDelegate::DidFinishLaunching({std::nullopt, std::string("marksman://a")});
    EXPECT_TRUE(AppDelegate::get_hasLaunched());
    // Drain counts delivered messages. The launch URL was queued, but without a receiver it is
    // dropped and not kept for later, so nothing is pending either.
    EXPECT_EQ(engine::NativeMessageQueue::Drain(), 0u);  // no "CustomURL" object yet
    EXPECT_EQ(engine::NativeMessageQueue::get_pendingCount(), 0u);
}

// The id is taken from "mi" when that is a number. A later notification replaces the launch one
// just in the Inactive state: 1 then 7 gives 7 there, but stays 1 in Active and Background. A
// later "7" as a string does not count, and the earlier 1 is kept.
TEST_F(AppDelegateTest, MessageIdFollowsTheNotificationRules) {
    using State = AppDelegate::ApplicationState;
    struct Case {
        const char* name;
        nlohmann::json launch;  // null: no launching notification
        nlohmann::json later;   // null: no later notification
        State laterState;
        std::optional<std::int64_t> expected;
    };
    // The json library reads {{"mi", 42}} as an object with one key, and nullptr as json null,
    // which the loop takes to mean no notification.
    const Case cases[] = {
        {"no notification", nullptr, nullptr, State::Inactive, std::nullopt},
        {"launch with number", {{"mi", 42}}, nullptr, State::Inactive, 42},
        {"launch with string", {{"mi", "42"}}, nullptr, State::Inactive, std::nullopt},
        {"launch without mi", {{"aps", 1}}, nullptr, State::Inactive, std::nullopt},
        {"resume from background replaces", {{"mi", 1}}, {{"mi", 7}}, State::Inactive, 7},
        {"while active ignored", {{"mi", 1}}, {{"mi", 7}}, State::Active, 1},
        {"in background ignored", {{"mi", 1}}, {{"mi", 7}}, State::Background, 1},
        {"later string keeps earlier", {{"mi", 1}}, {{"mi", "7"}}, State::Inactive, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppDelegate::Reset();
        AppDelegate::LaunchOptions options;
        // Left unset for a null, so the delegate sees a launch without a notification, not one
        // with an empty payload.
        if (!c.launch.is_null()) options.remoteNotification = c.launch;
        AppDelegate::DidFinishLaunching(options);
        if (!c.later.is_null()) AppDelegate::DidReceiveRemoteNotification(&c.later, c.laterState);
        EXPECT_EQ(AppDelegate::GetLaunchOrResumeMessageId(), c.expected);
    }
    AppDelegate::DidReceiveRemoteNotification(nullptr, State::Inactive);
}

TEST_F(AppDelegateTest, TimeSinceLaunchIsZeroBeforeLaunchAndGrowsAfter) {
    EXPECT_EQ(AppDelegate::GetNanoSecondsSinceLaunch(), 0u);
    AppDelegate::DidFinishLaunching({});
    const std::uint64_t first = AppDelegate::GetNanoSecondsSinceLaunch();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // The sleep lasts at least 2 ms, which is 2,000,000 ns, so the clock must have moved on by
    // that much or more.
    EXPECT_GE(AppDelegate::GetNanoSecondsSinceLaunch(), first + 2'000'000);
}

TEST_F(AppDelegateTest, MemoryWarningsGoToTheLatestHandlerOnly) {
    TextReceiver& first = MakeReceiver("First");
    TextReceiver& second = MakeReceiver("Second");
    // With no handler set this warning is lost, not held back: the first receiver gets one message
    // in the end, not two.
    AppDelegate::DidReceiveMemoryWarning();  // no handler yet
    AppDelegate::SetMemoryWarningHandler("First", "OnMemoryWarning");
    AppDelegate::DidReceiveMemoryWarning();
    AppDelegate::SetMemoryWarningHandler("Second", "OnMemoryWarning");
    AppDelegate::DidReceiveMemoryWarning();
    // Drained once at the end, yet each receiver gets exactly one: a warning is addressed to the
    // handler set at the time it is raised.
    engine::NativeMessageQueue::Drain();
    ASSERT_EQ(first.received.size(), 1u);
    EXPECT_EQ(first.received[0].text, "");
    EXPECT_EQ(second.received.size(), 1u);
}

TEST_F(AppDelegateTest, SignalsBecomeMemoryWarningsAndSuspendToggles) {
    TextReceiver& receiver = MakeReceiver("Monitor");
    engine::GameObject::Create("Recorder")->AddComponent<MessageRecorder>();
    AppDelegate::SetMemoryWarningHandler("Monitor", "OnMemoryWarning");
    AppDelegate::InstallSignalHandlers();
    std::raise(SIGUSR1);
    std::raise(SIGUSR2);
    // The raised signals take effect at this call, not inside the signal handler: SIGUSR1 becomes
    // a memory warning and SIGUSR2 flips the suspended state. Polling between the two SIGUSR2 lets
    // the test see both states.
    AppDelegate::PollSignals();
    EXPECT_TRUE(AppDelegate::get_isSuspended());
    std::raise(SIGUSR2);
    AppDelegate::PollSignals();
    EXPECT_FALSE(AppDelegate::get_isSuspended());
    engine::NativeMessageQueue::Drain();
    EXPECT_EQ(receiver.received.size(), 1u);
    EXPECT_EQ(MessageRecorder::Entries("OnApplicationPause(true)").size(), 1u);
    EXPECT_EQ(MessageRecorder::Entries("OnApplicationPause(false)").size(), 1u);
}

// Repeating a state change queues nothing, so four calls leave two messages: one pause and one
// resume.
TEST_F(AppDelegateTest, SuspendTwiceQueuesOnePause) {
    AppDelegate::WillResignActive();
    AppDelegate::WillResignActive();
    AppDelegate::DidBecomeActive();
    AppDelegate::DidBecomeActive();
    EXPECT_EQ(engine::NativeMessageQueue::get_pendingCount(), 2u);
}

TEST_F(AppDelegateTest, MessagesAreDeliveredInPostingOrder) {
    TextReceiver& receiver = MakeReceiver("CustomURL");
    engine::NativeMessageQueue::Post("CustomURL", "OpenURL", "a");
    engine::NativeMessageQueue::Post("CustomURL", "OpenURL", "b");
    // Both messages go out in a single drain, first in, first out.
    EXPECT_EQ(engine::NativeMessageQueue::Drain(), 2u);
    ASSERT_EQ(receiver.received.size(), 2u);
    EXPECT_EQ(receiver.received[0].text, "a");
    EXPECT_EQ(receiver.received[1].text, "b");
}

}  // namespace
