/*
 * Checks how a target's flags become a status of 0, 1 or 2, how host names and addresses get their
 * flags under a simulated device network, and how the handler passes a status on to a game object.
 * The handler tests share one path: Start, Refresh or a notification makes the handler queue a
 * message, Wait lets that work finish, and Drain delivers the queue to the receivers. The network
 * setting, the handler, the message queue and the notification observers are all process-wide, so
 * tests put back what they change.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <any>
#include <optional>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/TextReceiver.h"
#include "engine/GameObject.h"
#include "engine/NativeMessageQueue.h"
#include "platform/DeviceProfile.h"
#include "platform/HostReachability.h"
#include "platform/NotificationCenter.h"

using platform::VromWReachability;
using platform::ReachabilityHandler;
namespace F = platform::ReachabilityFlags;

namespace {

// Applies a device profile whose only entry is the network state, as if the device had just moved
// to that network. The text is pasted into the JSON unescaped, so it must hold no quotes or
// backslashes. While a handler is started this also acts as a change of network and can make it
// send.
void UseNetwork(const std::string& reachability) {
    platform::DeviceProfile::Parse(R"({"network": {"reachability": ")" + reachability + R"("}})", "<test>")
        .ApplyToEngine();
}

TEST(VromWReachability, NetworkStatusFollowsTheFlagRules) {
    struct Case {
        std::uint32_t flags;
        int status;
    };
    // Without Reachable the status is 0 whatever else is set. IsWWAN gives 2 even with
    // ConnectionRequired. ConnectionRequired otherwise turns 1 into 0, unless the connection comes
    // up on traffic or on demand without intervention. InterventionRequired therefore counts only
    // beside ConnectionRequired: with it the on-demand case gives 0, without it 1.
    const Case cases[] = {
        {0, 0},
        {F::Reachable, 1},
        {F::Reachable | F::IsWWAN, 2},
        {F::Reachable | F::IsWWAN | F::ConnectionRequired, 2},
        {F::Reachable | F::ConnectionRequired, 0},
        {F::Reachable | F::ConnectionRequired | F::ConnectionOnTraffic, 1},
        {F::Reachable | F::ConnectionRequired | F::ConnectionOnDemand, 1},
        {F::Reachable | F::ConnectionRequired | F::ConnectionOnDemand | F::InterventionRequired, 0},
        {F::Reachable | F::ConnectionOnDemand | F::InterventionRequired, 1},
        {F::IsWWAN | F::ConnectionOnTraffic, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(VromWReachability::NetworkStatusForFlags(c.flags), c.status);
    }
}

TEST(VromWReachability, LocalWiFiNeedsReachableAndDirect) {
    // Both flags together give 1; either one alone gives 0. This rule differs from the one for
    // other targets, where Reachable by itself is already 1.
    EXPECT_EQ(VromWReachability::LocalWiFiStatusForFlags(F::Reachable | F::IsDirect), 1);
    EXPECT_EQ(VromWReachability::LocalWiFiStatusForFlags(F::Reachable), 0);
    EXPECT_EQ(VromWReachability::LocalWiFiStatusForFlags(F::IsDirect), 0);
}

TEST(VromWReachability, StatusTextsNameTheThreeStates) {
    EXPECT_EQ(VromWReachability::StatusText(0), "NotReachable");
    EXPECT_EQ(VromWReachability::StatusText(1), "ReachableViaWiFi");
    EXPECT_EQ(VromWReachability::StatusText(2), "ReachableViaWWAN");
    // A number outside 0 to 2 has no text, so the result is nullopt and not an empty string.
    EXPECT_EQ(VromWReachability::StatusText(3), std::nullopt);
}

TEST(VromWReachability, TargetsFollowTheDeviceNetworkSetting) {
    struct Case {
        const char* network;
        int internet;
        int localWiFi;
    };
    // The carrier network separates the two targets: the internet route is reached with status 2,
    // while local Wi-Fi is not there at all and gives 0.
    const Case cases[] = {
        {"NotReachable", 0, 0},
        {"ReachableViaWiFi", 1, 1},
        {"ReachableViaWWAN", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.network);
        UseNetwork(c.network);
        EXPECT_EQ(VromWReachability::ForInternetConnection().CurrentStatus(), c.internet);
        EXPECT_EQ(VromWReachability::ForLocalWiFi().CurrentStatus(), c.localWiFi);
        // A loopback host is there without any network.
        EXPECT_EQ(VromWReachability::ForHostName("127.0.0.1")->CurrentStatus(), 1);
        EXPECT_FALSE(VromWReachability::ForHostName("127.0.0.1")->ConnectionRequired());
    }
    // The setting outlives the test, and later tests such as the one on each change of network
    // count on starting under Wi-Fi.
    UseNetwork("ReachableViaWiFi");
}

TEST(VromWReachability, NamesAreJudgedWithoutAskingTheResolver) {
    struct Case {
        const char* host;
        std::uint32_t flags;
    };
    // Under a carrier network: loopback names are local, other names are remote
    // hosts reached as the network allows, names under "invalid" never resolve.
    const Case cases[] = {
        {"localhost", F::Reachable | F::IsDirect | F::IsLocalAddress},
        {"game.localhost", F::Reachable | F::IsDirect | F::IsLocalAddress},
        {"::1", F::Reachable | F::IsDirect | F::IsLocalAddress},
        {"content.example.com", F::Reachable | F::IsWWAN},
        {"invalid", 0},
        {"cdn.example.invalid", 0},
    };
    // The carrier network makes the kinds of name tell apart: a remote host carries IsWWAN, while
    // a loopback name must not, although the network is the same.
    UseNetwork("ReachableViaWWAN");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        // The flags are compared whole, so an extra flag fails as surely as a missing one.
        EXPECT_EQ(VromWReachability::ForHostName(c.host)->ReadFlags(), c.flags);
    }
    UseNetwork("ReachableViaWiFi");
}

// Builds an IPv4 socket address from dotted text, with the port left at zero. inet_pton returns 1
// only for valid text, so a mistyped address in a table fails the test and does not pass quietly
// as 0.0.0.0.
sockaddr_in Ipv4(const char* text) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    EXPECT_EQ(inet_pton(AF_INET, text, &address.sin_addr), 1) << text;
    return address;
}

TEST(VromWReachability, AddressTargetsFollowTheirKindOfAddress) {
    struct Case {
        const char* network;
        const char* address;
        std::uint32_t flags;
        int status;
    };
    // A loopback address is local whatever the network; the link-local network
    // is there only over Wi-Fi; other addresses are reached as the network allows.
    const Case cases[] = {
        {"NotReachable", "127.0.0.1", F::Reachable | F::IsDirect | F::IsLocalAddress, 1},
        {"NotReachable", "203.0.113.7", 0, 0},
        {"NotReachable", "169.254.10.1", 0, 0},
        {"ReachableViaWiFi", "203.0.113.7", F::Reachable, 1},
        {"ReachableViaWiFi", "169.254.10.1", F::Reachable | F::IsDirect, 1},
        {"ReachableViaWWAN", "203.0.113.7", F::Reachable | F::IsWWAN, 2},
        {"ReachableViaWWAN", "169.254.10.1", 0, 0},
        {"ReachableViaWWAN", "0.0.0.0", F::Reachable | F::IsWWAN, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.network) + " " + c.address);
        UseNetwork(c.network);
        const std::optional<VromWReachability> target = VromWReachability::ForAddress(Ipv4(c.address));
        // Stops here when no target was made, since the lines below dereference it.
        ASSERT_TRUE(target.has_value());
        EXPECT_EQ(target->ReadFlags(), c.flags);
        EXPECT_EQ(target->CurrentStatus(), c.status);
    }
    UseNetwork("ReachableViaWiFi");
}

TEST(VromWReachability, OnlyAnIpv4AddressCanBeWatched) {
    // The structure is the IPv4 one either way; the family field alone decides that no target is
    // made.
    sockaddr_in other{};
    other.sin_family = AF_INET6;
    EXPECT_FALSE(VromWReachability::ForAddress(other).has_value());
}

TEST(VromWReachability, EmptyHostCannotBeWatchedAndUnresolvedHostIsNotReachable) {
    EXPECT_FALSE(VromWReachability::ForHostName("").has_value());
    // A name that cannot be resolved still makes a target, one whose status is 0. Only the empty
    // name makes none, so callers have to tell the two results apart.
    EXPECT_EQ(VromWReachability::ForHostName("no-such-host.invalid")->CurrentStatus(), 0);
}

// Gives each handler test a handler that has not been started and an empty queue. Both are static,
// so a start or a message left by one test would otherwise show up in the next.
class ReachabilityHandlerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ReachabilityHandler::Reset();
        engine::NativeMessageQueue::Clear();
    }
    void TearDown() override {
        // The handler is reset before the network goes back to Wi-Fi, so that change finds nobody
        // listening and leaves no message in the cleared queue.
        ReachabilityHandler::Reset();
        engine::NativeMessageQueue::Clear();
        UseNetwork("ReachableViaWiFi");
        EngineFixture::TearDown();
    }
    // Joins method and text of each received message in order of arrival, so one comparison covers
    // the number, the order and the content, for example OnStatus:NotReachable.
    static std::vector<std::string> Texts(const TextReceiver& receiver) {
        std::vector<std::string> texts;
        for (const auto& entry : receiver.received) texts.push_back(entry.method + ":" + entry.text);
        return texts;
    }
};

TEST_F(ReachabilityHandlerTest, StartPostsTheHostStatusAndRefreshPostsAgain) {
    TextReceiver& receiver = *engine::GameObject::Create("Relay")->AddComponent<TextReceiver>();
    EXPECT_TRUE(ReachabilityHandler::Start("127.0.0.1", "Relay", "OnStatus"));
    // The status is not ready when Start returns. Wait lets the handler finish queueing it, and
    // only Drain hands it to the receiver; draining without waiting could find the queue still
    // empty.
    ReachabilityHandler::Wait();
    engine::NativeMessageQueue::Drain();
    ReachabilityHandler::Refresh();
    ReachabilityHandler::Wait();
    engine::NativeMessageQueue::Drain();
    EXPECT_EQ(Texts(receiver), (std::vector<std::string>{"OnStatus:ReachableViaWiFi", "OnStatus:ReachableViaWiFi"}));
    // Delivery happens on the thread that calls Drain, whichever thread worked out the status.
    EXPECT_EQ(receiver.received.back().thread, std::this_thread::get_id());
}

TEST_F(ReachabilityHandlerTest, SecondStartChangesNothing) {
    // With no network the two hosts give different answers: the unresolved name is NotReachable,
    // while the loopback host would be ReachableViaWiFi. A second start that replaced the host
    // would therefore show in the texts, and one that replaced the receiver would show in the
    // second object.
    UseNetwork("NotReachable");
    TextReceiver& first = *engine::GameObject::Create("First")->AddComponent<TextReceiver>();
    TextReceiver& second = *engine::GameObject::Create("Second")->AddComponent<TextReceiver>();
    EXPECT_TRUE(ReachabilityHandler::Start("no-such-host.invalid", "First", "OnStatus"));
    EXPECT_FALSE(ReachabilityHandler::Start("127.0.0.1", "Second", "OnStatus"));
    ReachabilityHandler::Wait();
    // Refresh after the refused start shows that the first host and receiver are still the ones in
    // use.
    ReachabilityHandler::Refresh();
    ReachabilityHandler::Wait();
    engine::NativeMessageQueue::Drain();
    EXPECT_EQ(Texts(first), (std::vector<std::string>{"OnStatus:NotReachable", "OnStatus:NotReachable"}));
    EXPECT_TRUE(second.received.empty());
}

TEST_F(ReachabilityHandlerTest, TheReceiverCanBeRenamedAfterTheStart) {
    TextReceiver& first = *engine::GameObject::Create("Relay")->AddComponent<TextReceiver>();
    TextReceiver& second = *engine::GameObject::Create("Other")->AddComponent<TextReceiver>();
    ASSERT_TRUE(ReachabilityHandler::Start("127.0.0.1", "Relay", "OnStatus"));
    EXPECT_EQ(ReachabilityHandler::get_unityGameObjectToWarn(), "Relay");
    EXPECT_EQ(ReachabilityHandler::get_unityFunctionInGameObject(), "OnStatus");
    // Waiting here queues the first status under the old names. It still reaches Relay although
    // the queue is drained after the renaming, so a message keeps the receiver and method it was
    // queued with, and new names count from the next status on.
    ReachabilityHandler::Wait();
    ReachabilityHandler::set_unityGameObjectToWarn("Other");
    ReachabilityHandler::set_unityFunctionInGameObject("OnMemoryWarning");
    ReachabilityHandler::Refresh();
    ReachabilityHandler::Wait();
    engine::NativeMessageQueue::Drain();
    EXPECT_EQ(Texts(first), (std::vector<std::string>{"OnStatus:ReachableViaWiFi"}));
    EXPECT_EQ(Texts(second), (std::vector<std::string>{"OnMemoryWarning:ReachableViaWiFi"}));
}

TEST_F(ReachabilityHandlerTest, EachChangeOfNetworkSendsTheHostStatusAgain) {
    TextReceiver& receiver = *engine::GameObject::Create("Relay")->AddComponent<TextReceiver>();
    ASSERT_TRUE(ReachabilityHandler::Start("content.example.com", "Relay", "OnStatus"));
    ReachabilityHandler::Wait();
    // Each change is settled before the next one is made, so its status is read under its own
    // network and the four texts keep their order. The first of the four comes from Start, under
    // Wi-Fi.
    for (const char* network : {"ReachableViaWWAN", "NotReachable", "ReachableViaWiFi"}) {
        UseNetwork(network);
        ReachabilityHandler::Wait();
    }
    engine::NativeMessageQueue::Drain();
    EXPECT_EQ(Texts(receiver), (std::vector<std::string>{"OnStatus:ReachableViaWiFi", "OnStatus:ReachableViaWWAN",
                                                         "OnStatus:NotReachable", "OnStatus:ReachableViaWiFi"}));
}

TEST_F(ReachabilityHandlerTest, ChangesOfNetworkAreNotHeardOnceTheHandlerIsGone) {
    // Counts are compared with what was there before, as other parts of the process may listen to
    // the same notification.
    const int before = platform::NotificationCenter::ObserverCount(platform::NotificationCenter::kNetworkChanged);
    ASSERT_TRUE(ReachabilityHandler::Start("content.example.com", "Relay", "OnStatus"));
    EXPECT_EQ(platform::NotificationCenter::ObserverCount(platform::NotificationCenter::kNetworkChanged), before + 1);
    ReachabilityHandler::Reset();
    // Drops whatever Start may have queued, so the count below speaks only of the change made
    // after the reset.
    engine::NativeMessageQueue::Clear();
    UseNetwork("NotReachable");
    ReachabilityHandler::Wait();
    EXPECT_EQ(engine::NativeMessageQueue::get_pendingCount(), 0u);
    EXPECT_EQ(platform::NotificationCenter::ObserverCount(platform::NotificationCenter::kNetworkChanged), before);
    EXPECT_EQ(platform::NotificationCenter::ObserverCount("kNetworkReachabilityChangedNotification"), 0);
}

TEST(VromWReachability, ANotifyingTargetPostsTheChangeNotificationOnEachChangeOfNetwork) {
    using platform::NotificationCenter;
    // Counts change notifications. The listener holds this variable by reference, which is why it
    // is removed at the end of the test.
    int heard = 0;
    const NotificationCenter::ObserverId listener =
        NotificationCenter::AddObserver("kNetworkReachabilityChangedNotification", [&heard] { ++heard; });
    {
        std::optional<VromWReachability> target = VromWReachability::ForHostName("content.example.com");
        ASSERT_TRUE(target.has_value());
        // Creating a target is not enough to make it listen: until startNotifier is called, a
        // network report passes it by.
        NotificationCenter::Post(NotificationCenter::kNetworkChanged);
        EXPECT_EQ(heard, 0) << "no notifier runs yet";
        EXPECT_TRUE(target->startNotifier());
        // A notifier that is already running refuses a second start. The single count after the
        // next post shows that it was not registered twice and that the copy did not join in.
        EXPECT_FALSE(target->startNotifier());
        const VromWReachability copy = *target;  // watches the same host, hears nothing itself
        EXPECT_FALSE(copy.get_isNotifying());
        NotificationCenter::Post(NotificationCenter::kNetworkChanged);
        EXPECT_EQ(heard, 1);
        target->stopNotifier();
        NotificationCenter::Post(NotificationCenter::kNetworkChanged);
        EXPECT_EQ(heard, 1);
        // After a stop the notifier can be started again. It is left running on purpose, so that
        // the end of the scope is what has to stop it.
        EXPECT_TRUE(target->startNotifier());
    }
    // The target ended with its notifier running: it stopped with it.
    NotificationCenter::Post(NotificationCenter::kNetworkChanged);
    EXPECT_EQ(heard, 1);
    NotificationCenter::RemoveObserver(listener);
}

TEST_F(ReachabilityHandlerTest, AChangeNotificationSendsTheStatusOfItsSender) {
    UseNetwork("ReachableViaWWAN");
    TextReceiver& receiver = *engine::GameObject::Create("Relay")->AddComponent<TextReceiver>();
    // The loopback host is reachable whatever the network; the default route goes over the carrier.
    ASSERT_TRUE(ReachabilityHandler::Start("127.0.0.1", "Relay", "OnStatus"));
    ReachabilityHandler::Wait();
    // The notification carries a target of its own, and the handler sends that target's status,
    // not that of the host it was started with. Here that makes ReachableViaWWAN follow
    // ReachableViaWiFi.
    platform::NotificationCenter::Post("kNetworkReachabilityChangedNotification",
                                       std::any(VromWReachability::ForInternetConnection()));
    ReachabilityHandler::Wait();
    engine::NativeMessageQueue::Drain();
    EXPECT_EQ(Texts(receiver), (std::vector<std::string>{"OnStatus:ReachableViaWiFi", "OnStatus:ReachableViaWWAN"}));
}

TEST_F(ReachabilityHandlerTest, AChangeNotificationWithoutATargetIsLoggedAndSendsNothing) {
    struct Case {
        const char* name;
        std::any object;
        const char* type;
    };
    // An empty any is logged with the type (null), one holding 42 with the type int; neither holds
    // a target whose status could be read.
    const Case cases[] = {{"no object", std::any(), "(null)"}, {"another object", std::any(42), "int"}};
    ASSERT_TRUE(ReachabilityHandler::Start("127.0.0.1", "Relay", "OnStatus"));
    ReachabilityHandler::Wait();
    // Discards the status sent by Start, so a pending count of zero in each case means the
    // notification itself queued nothing.
    engine::NativeMessageQueue::Clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps a line logged for the first from satisfying the
        // second.
        LogCapture log;
        platform::NotificationCenter::Post("kNetworkReachabilityChangedNotification", c.object);
        ReachabilityHandler::Wait();
        EXPECT_EQ(engine::NativeMessageQueue::get_pendingCount(), 0u);
        EXPECT_TRUE(log.Contains(engine::LogType::Log,
                                 std::string("class passed to reachability handler doesn't have a "
                                             "currentReachabilityStatus method and its type is: ") + c.type))
            << log.Dump();
    }
}

TEST_F(ReachabilityHandlerTest, AHostThatCannotBeWatchedHearsNoChangeOfNetwork) {
    using platform::NotificationCenter;
    // Both counts are taken before Start, so the checks show exactly which observers it adds.
    const int platformReports = NotificationCenter::ObserverCount(NotificationCenter::kNetworkChanged);
    const int changes = NotificationCenter::ObserverCount("kNetworkReachabilityChangedNotification");
    // An empty host gives no target, so nothing listens to the platform's network reports. The
    // handler still listens for change notifications, and that count rises by one.
    ASSERT_TRUE(ReachabilityHandler::Start("", "Relay", "OnStatus"));
    EXPECT_EQ(NotificationCenter::ObserverCount(NotificationCenter::kNetworkChanged), platformReports);
    EXPECT_EQ(NotificationCenter::ObserverCount("kNetworkReachabilityChangedNotification"), changes + 1);
    UseNetwork("NotReachable");
    ReachabilityHandler::Wait();
    EXPECT_EQ(engine::NativeMessageQueue::get_pendingCount(), 0u);
}

TEST_F(ReachabilityHandlerTest, EmptyHostNeverSends) {
    // Start reports success even though there is nothing to watch; the return value tells whether
    // this was the first start, not whether the host can be reached.
    EXPECT_TRUE(ReachabilityHandler::Start("", "Relay", "OnStatus"));
    ReachabilityHandler::Refresh();
    ReachabilityHandler::Wait();
    // Looks at the queue before any drain, so zero means that no message was made, not that one
    // went undelivered.
    EXPECT_EQ(engine::NativeMessageQueue::get_pendingCount(), 0u);
}

}  // namespace
