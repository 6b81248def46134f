/*
 * Plays the operating system's part towards CustomAppController: launches, opened URLs,
 * notifications, memory warnings, signals and changes of activity. Most effects travel as messages
 * through NativeMessageQueue to a named game object, so the tests create a receiver under that
 * name, trigger the event and call Drain before they look at what arrived. Controller and queue
 * keep static state, which the fixture clears on both sides of each test.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include "common/EngineFixture.h"
#include "common/MessageRecorder.h"
#include "common/TextReceiver.h"
#include "engine/AppControllerClass.h"
#include "engine/GameObject.h"
#include "engine/NativeMessageQueue.h"
#include "platform/CustomAppController.h"

using platform::CustomAppController;

namespace {

class CustomAppControllerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Also done in TearDown, because launch time, message id, handler and suspension would
        // otherwise carry over into the next test.
        CustomAppController::Reset();
        engine::NativeMessageQueue::Clear();
    }
    void TearDown() override {
        engine::NativeMessageQueue::Clear();
        CustomAppController::Reset();
        EngineFixture::TearDown();
    }
    // The object's name is the address messages are sent to. The component belongs to its game
    // object, so the reference must not outlive the engine fixture.
    static TextReceiver& MakeReceiver(const std::string& name) {
        return *engine::GameObject::Create(name)->AddComponent<TextReceiver>();
    }
};

// A plain TEST without the fixture, so that no Reset or engine set-up stands between the class's
// load and this check.
TEST(CustomAppControllerClass, ItsLoadNamesItAsTheApplicationDelegateBeforeMainRuns) {
    // Set by the class's load, before any test (or the game's process entry) ran.
    EXPECT_EQ(engine::AppControllerClass::get_Name(), "CustomAppController");
}

TEST_F(CustomAppControllerTest, OpenedUrlReachesCustomUrlOnTheMainThreadWhenDrained) {
    TextReceiver& receiver = MakeReceiver("CustomURL");
    const std::string url = "marksman://open/store?item=rifle&x=1";
    // The URL is opened on another thread and joined before any check, so the empty receiver
    // proves that the message waits for Drain. Its recorded thread must then be the one that
    // drained.
    std::thread([&] { EXPECT_TRUE(CustomAppController::OpenURL(url.c_str())); }).join();

    EXPECT_TRUE(receiver.received.empty());
    EXPECT_EQ(engine::NativeMessageQueue::Drain(), 1u);
    ASSERT_EQ(receiver.received.size(), 1u);
    EXPECT_EQ(receiver.received[0].method, "OpenURL");
    EXPECT_EQ(receiver.received[0].text, url);
    EXPECT_EQ(receiver.received[0].thread, std::this_thread::get_id());
}

TEST_F(CustomAppControllerTest, NullUrlIsHandledWithoutAMessage) {
    // True means the URL was handled, even though there was nothing to send on.
    EXPECT_TRUE(CustomAppController::OpenURL(nullptr));
    EXPECT_EQ(engine::NativeMessageQueue::get_pendingCount(), 0u);
}

TEST_F(CustomAppControllerTest, LaunchUrlIsOpenedAndMessagesToMissingObjectsAreDropped) {
    CustomAppController::DidFinishLaunching({std::nullopt, std::string("marksman://a")});
    EXPECT_TRUE(CustomAppController::get_hasLaunched());
    // Drain counts delivered messages, so a dropped one adds nothing. The pending count of 0 shows
    // that it was removed and is not kept for an object created later.
    EXPECT_EQ(engine::NativeMessageQueue::Drain(), 0u);  // no "CustomURL" object yet
    EXPECT_EQ(engine::NativeMessageQueue::get_pendingCount(), 0u);
}

TEST_F(CustomAppControllerTest, MessageIdFollowsTheNotificationRules) {
    using State = CustomAppController::ApplicationState;
    struct Case {
        const char* name;
        nlohmann::json launch;  // null: no launching notification
        nlohmann::json later;   // null: no later notification
        State laterState;
        std::optional<std::int64_t> expected;
    };
    // A later notification replaces the id when it arrives in the Inactive state and carries a
    // number: 1 becomes 7. In the Active or Background state, or with the string "7", the earlier
    // 1 stays.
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
        // The id outlives a single row, so without this a row that expects none would see the
        // previous one's.
        CustomAppController::Reset();
        CustomAppController::LaunchOptions options;
        if (!c.launch.is_null()) options.remoteNotification = c.launch;
        CustomAppController::DidFinishLaunching(options);
        if (!c.later.is_null()) CustomAppController::DidReceiveRemoteNotification(&c.later, c.laterState);
        EXPECT_EQ(CustomAppController::GetLaunchOrResumeMessageId(), c.expected);
    }
    // Has no expectation of its own: a null notification simply has to be tolerated.
    CustomAppController::DidReceiveRemoteNotification(nullptr, State::Inactive);
}

TEST_F(CustomAppControllerTest, TimeSinceLaunchIsZeroBeforeLaunchAndGrowsAfter) {
    EXPECT_EQ(CustomAppController::GetNanoSecondsSinceLaunch(), 0u);
    CustomAppController::DidFinishLaunching({});
    const std::uint64_t first = CustomAppController::GetNanoSecondsSinceLaunch();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // The sleep lasts at least 2 ms, or 2,000,000 ns, so just a lower bound can be tested; a busy
    // machine may take much longer.
    EXPECT_GE(CustomAppController::GetNanoSecondsSinceLaunch(), first + 2'000'000);
}

TEST_F(CustomAppControllerTest, MemoryWarningsGoToTheLatestHandlerOnly) {
    TextReceiver& first = MakeReceiver("First");
    TextReceiver& second = MakeReceiver("Second");
    CustomAppController::DidReceiveMemoryWarning();  // no handler yet
    CustomAppController::SetMemoryWarningHandler("First", "OnMemoryWarning");
    CustomAppController::DidReceiveMemoryWarning();
    CustomAppController::SetMemoryWarningHandler("Second", "OnMemoryWarning");
    CustomAppController::DidReceiveMemoryWarning();
    engine::NativeMessageQueue::Drain();
    // Of three warnings the first finds no handler and is lost, the second goes to First and the
    // third to Second. Setting a handler replaces the one before it.
    ASSERT_EQ(first.received.size(), 1u);
    EXPECT_EQ(first.received[0].text, "");
    EXPECT_EQ(second.received.size(), 1u);
}

TEST_F(CustomAppControllerTest, SignalsBecomeMemoryWarningsAndSuspendToggles) {
    TextReceiver& receiver = MakeReceiver("Monitor");
    engine::GameObject::Create("Recorder")->AddComponent<MessageRecorder>();
    CustomAppController::SetMemoryWarningHandler("Monitor", "OnMemoryWarning");
    CustomAppController::InstallSignalHandlers();
    std::raise(SIGUSR1);
    std::raise(SIGUSR2);
    // The raised signals take effect here and not in the signal handler. One poll handles both
    // kinds: SIGUSR1 becomes a memory warning and SIGUSR2 switches the suspension on; the next
    // SIGUSR2 switches it off.
    CustomAppController::PollSignals();
    EXPECT_TRUE(CustomAppController::get_isSuspended());
    std::raise(SIGUSR2);
    CustomAppController::PollSignals();
    EXPECT_FALSE(CustomAppController::get_isSuspended());
    engine::NativeMessageQueue::Drain();
    // A single warning despite two polls, so a signal is used up by the poll that handles it.
    EXPECT_EQ(receiver.received.size(), 1u);
    EXPECT_EQ(MessageRecorder::Entries("OnApplicationPause(true)").size(), 1u);
    EXPECT_EQ(MessageRecorder::Entries("OnApplicationPause(false)").size(), 1u);
}

TEST_F(CustomAppControllerTest, SuspendTwiceQueuesOnePause) {
    CustomAppController::WillResignActive();
    CustomAppController::WillResignActive();
    CustomAppController::DidBecomeActive();
    CustomAppController::DidBecomeActive();
    // Four calls leave two messages, one for the pause and one for the return; repeating the
    // current state adds nothing.
    EXPECT_EQ(engine::NativeMessageQueue::get_pendingCount(), 2u);
}

// Order matters to receivers, for example when two URLs are opened in a row and the later one
// should win.
TEST_F(CustomAppControllerTest, MessagesAreDeliveredInPostingOrder) {
    TextReceiver& receiver = MakeReceiver("CustomURL");
    engine::NativeMessageQueue::Post("CustomURL", "OpenURL", "a");
    engine::NativeMessageQueue::Post("CustomURL", "OpenURL", "b");
    EXPECT_EQ(engine::NativeMessageQueue::Drain(), 2u);
    ASSERT_EQ(receiver.received.size(), 2u);
    EXPECT_EQ(receiver.received[0].text, "a");
    EXPECT_EQ(receiver.received[1].text, "b");
}

}  // namespace
