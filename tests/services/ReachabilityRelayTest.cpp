/*
 * Checks how reachability texts become a status on the relay and how that status is passed on to
 * the registered game objects. Some tests hand a text straight to the relay; others take the full
 * path, in which the device profile sets the network, the host watcher queues a message, and
 * draining the queue delivers it. The watcher, the queue and the profile are reached through
 * static calls, so the fixture resets them around each test. On the full path the order is fixed:
 * wait for the watcher, drain the queue, then look at the status.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "engine/GameObject.h"
#include "engine/NativeMessageQueue.h"
#include "engine/Object.h"
#include "engine/TypeRegistry.h"
#include "platform/DeviceProfile.h"
#include "platform/HostReachability.h"
#include "services/ReachabilityRelay.h"

using game::ReachabilityRelay;
using game::ReachabilityStatus;

namespace {

// Records the statuses the relay forwards.
class ReachabilityListener : public engine::MonoBehaviour {
public:
    void OnReachabilityChanged(ReachabilityStatus status) { heard.push_back(status); }
    std::vector<ReachabilityStatus> heard;
};

// The relay calls its listeners by method name, so the component must be in the type registry
// under that name first. Initialising this constant runs the registration before any test body
// starts.
const bool registered = [] {
    engine::TypeRegistry::Register<ReachabilityListener, engine::MonoBehaviour>("Tests.ReachabilityListener")
        .Method(ReachabilityRelay::kListenerMethod, &ReachabilityListener::OnReachabilityChanged);
    return true;
}();

class ReachabilityRelayTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The handler is reset before the queue is cleared, so a message it had already posted is
        // dropped too.
        platform::ReachabilityHandler::Reset();
        engine::NativeMessageQueue::Clear();
    }
    void TearDown() override {
        platform::ReachabilityHandler::Reset();
        engine::NativeMessageQueue::Clear();
        // An empty profile puts the defaults back, because a profile applied by one test would
        // otherwise decide the network of the next.
        platform::DeviceProfile::Parse("{}", "<default>").ApplyToEngine();
        EngineFixture::TearDown();
    }
    static ReachabilityListener& MakeListener(const std::string& name) {
        return *engine::GameObject::Create(name)->AddComponent<ReachabilityListener>();
    }
    static ReachabilityRelay& Relay() {
        // Asking for the instance also starts the host watcher, so a test that needs its own
        // profile applies it before this call.
        ReachabilityRelay* relay = ReachabilityRelay::get_Instance();
        EXPECT_NE(relay, nullptr);
        return *relay;
    }
};

TEST_F(ReachabilityRelayTest, StatusTextsSetTheStatusAndUnknownTextsReadAsUndetermined) {
    struct Case {
        const char* text;
        ReachabilityStatus status;
        bool reachable;
    };
    // The match is exact, letter case included: "reachableviawifi" reads as Undetermined, and so
    // does an empty text.
    const Case cases[] = {
        {"ReachableViaWiFi", ReachabilityStatus::ReachableViaWiFi, true},
        {"ReachableViaWWAN", ReachabilityStatus::ReachableViaWWAN, true},
        {"NotReachable", ReachabilityStatus::NotReachable, false},
        {"reachableviawifi", ReachabilityStatus::Undetermined, false},
        {"", ReachabilityStatus::Undetermined, false},
        {"Undetermined", ReachabilityStatus::Undetermined, false},
    };
    ReachabilityRelay& relay = Relay();
    EXPECT_TRUE(relay.IsUndetermined());
    EXPECT_FALSE(relay.IsReachable());
    ReachabilityListener& listener = MakeListener("Store");
    relay.AddListener(listener.get_gameObject());
    std::vector<ReachabilityStatus> told;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        relay.OnReachabilityStatus(c.text);
        told.push_back(c.status);
        EXPECT_EQ(relay.get_Status(), c.status);
        EXPECT_EQ(relay.IsReachable(), c.reachable);
        EXPECT_EQ(relay.IsUndetermined(), c.status == ReachabilityStatus::Undetermined);
    }
    // Each of the six texts gives one call, even though the last three all leave the status at
    // Undetermined; repeats are not filtered out.
    EXPECT_EQ(listener.heard, told);
}

TEST_F(ReachabilityRelayTest, ListenersHearInOrderOncePerRegistration) {
    ReachabilityRelay& relay = Relay();
    ReachabilityListener& first = MakeListener("First");
    ReachabilityListener& second = MakeListener("Second");
    relay.AddListener(first.get_gameObject());
    relay.AddListener(second.get_gameObject());
    // A second registration of the same object is kept, so one status reaches it twice.
    relay.AddListener(first.get_gameObject());
    relay.OnReachabilityStatus("NotReachable");
    EXPECT_EQ(first.heard.size(), 2u);
    EXPECT_EQ(second.heard.size(), 1u);

    // Removal takes away one registration, not both: 3 - 1 leaves 2, and the next status brings
    // first to 2 + 1 = 3 calls and second to 1 + 1 = 2.
    relay.RemoveListener(first.get_gameObject());
    EXPECT_EQ(relay.get_ListenerCount(), 2);
    relay.OnReachabilityStatus("ReachableViaWWAN");
    EXPECT_EQ(first.heard.size(), 3u);
    EXPECT_EQ(second.heard.size(), 2u);
    EXPECT_EQ(first.heard.back(), ReachabilityStatus::ReachableViaWWAN);
}

TEST_F(ReachabilityRelayTest, DestroyedListenersArePrunedAndListenersWithoutTheMethodAreAnError) {
    ReachabilityRelay& relay = Relay();
    ReachabilityListener& gone = MakeListener("Gone");
    engine::GameObject* mute = engine::GameObject::Create("Mute");
    relay.AddListener(gone.get_gameObject());
    relay.AddListener(mute);
    engine::Object::DestroyImmediate(gone.get_gameObject());
    LogCapture log;
    relay.OnReachabilityStatus("ReachableViaWiFi");
    // Only the destroyed object leaves the list. The mute one stays registered although sending to
    // it logs an error.
    EXPECT_EQ(relay.get_ListenerCount(), 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, ReachabilityRelay::kListenerMethod)) << log.Dump();
}

TEST_F(ReachabilityRelayTest, AwakeStartsTheHostWatcherThatReportsToTheRelay) {
    platform::DeviceProfile::Parse(R"({"network": {"reachability": "ReachableViaWWAN"}})", "<test>").ApplyToEngine();
    ReachabilityRelay& relay = Relay();
    EXPECT_TRUE(platform::ReachabilityHandler::get_isStarted());
    // The watcher runs, but its report has not been delivered yet, so the relay still answers
    // false.
    EXPECT_FALSE(relay.IsReachable());
    platform::ReachabilityHandler::Wait();
    engine::NativeMessageQueue::Drain();
    EXPECT_EQ(relay.get_Status(), ReachabilityStatus::ReachableViaWWAN);
    EXPECT_TRUE(relay.IsReachable());
}

TEST_F(ReachabilityRelayTest, AChangeOfNetworkReachesTheRelayAndItsListeners) {
    ReachabilityRelay& relay = Relay();
    ReachabilityListener& listener = MakeListener("Listener");
    relay.AddListener(listener.get_gameObject());
    platform::ReachabilityHandler::Wait();
    engine::NativeMessageQueue::Drain();
    ASSERT_EQ(relay.get_Status(), ReachabilityStatus::ReachableViaWiFi);

    platform::DeviceProfile::Parse(R"({"network": {"reachability": "NotReachable"}})", "<test>").ApplyToEngine();
    platform::ReachabilityHandler::Wait();
    engine::NativeMessageQueue::Drain();
    EXPECT_EQ(relay.get_Status(), ReachabilityStatus::NotReachable);
    EXPECT_FALSE(relay.IsReachable());
    // The listener was added before the first drain, so it hears the initial status as well as the
    // change.
    EXPECT_EQ(listener.heard, (std::vector<ReachabilityStatus>{ReachabilityStatus::ReachableViaWiFi,
                                                               ReachabilityStatus::NotReachable}));
}

TEST(ReachabilityRelayHost, LocalNamesResolveAndAnEmptyNameDoesNot) {
    EXPECT_TRUE(ReachabilityRelay::CanResolveHost("localhost"));
    EXPECT_TRUE(ReachabilityRelay::CanResolveHost("127.0.0.1"));
    EXPECT_FALSE(ReachabilityRelay::CanResolveHost(""));
    EXPECT_FALSE(ReachabilityRelay::get_Host().empty());
}

}  // namespace
