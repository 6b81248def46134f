/*
 * Drives the reachability watcher through its C calls and its static methods: a test sets the
 * simulated network, drains the native message queue, and compares the polled status with what a
 * callback recorded. The status is 0 before a reading, 1 for not reachable, 2 for WWAN and 3 for
 * WiFi. Readings caused by a start or a change of network wait in the queue for a drain, while
 * FlagsChanged and Refresh report within the call. Watcher, queue, network setting and recorded
 * reports outlive a test, so the fixture resets them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Libraries/VromNet.h"
#include "common/EngineFixture.h"
#include "engine/NativeMessageQueue.h"
#include "platform/DeviceProfile.h"
#include "platform/HostReachability.h"
#include "platform/NetworkReachabilityWatcher.h"
#include "platform/NotificationCenter.h"

using platform::VromNetworkingReachability;
namespace F = platform::ReachabilityFlags;

namespace {

// The callback receives the status alone and cannot reach the fixture, so what it hears goes into
// a static list that SetUp must empty.
std::vector<int>& FirstReports() {
    static std::vector<int> reports;
    return reports;
}
std::vector<int>& SecondReports() {
    static std::vector<int> reports;
    return reports;
}
void First(int32_t status) { FirstReports().push_back(status); }
void Second(int32_t status) { SecondReports().push_back(status); }

// Splices the name unescaped into the JSON, so it must hold no quotes: NotReachable gives
// {"network": {"reachability": "NotReachable"}}. Where the value differs from the one in force, a
// running watcher hears of it at the next drain.
void UseNetwork(const std::string& reachability) {
    platform::DeviceProfile::Parse(R"({"network": {"reachability": ")" + reachability + R"("}})", "<test>")
        .ApplyToEngine();
}

class NetworkReachabilityWatcherTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A watcher left running would keep its old status, and setting a callback would then
        // queue no first reading.
        VromNetworkingReachability::Reset();
        engine::NativeMessageQueue::Clear();
        FirstReports().clear();
        SecondReports().clear();
    }
    void TearDown() override {
        VromNetworkingReachability::Reset();
        engine::NativeMessageQueue::Clear();
        // Tests that never choose a network expect 3 as their first status, so WiFi has to be put
        // back. After Reset no watcher observes this change.
        UseNetwork("ReachableViaWiFi");
        EngineFixture::TearDown();
    }
};

TEST(VromNetworkingReachability, FlagsClassifyAsTheWatcherNumbersThem) {
    struct Case {
        std::uint32_t flags;
        std::int32_t status;
    };
    // Reachable is needed for anything above 1, ConnectionRequired then overrules it, and only
    // after that does IsWWAN choose 2 over 3. So Reachable with IsWWAN gives 2, the same pair with
    // ConnectionRequired gives 1, and IsWWAN alone gives 1.
    const Case cases[] = {
        {0, 1},
        {F::Reachable, 3},
        {F::Reachable | F::IsWWAN, 2},
        {F::Reachable | F::IsDirect | F::IsLocalAddress, 3},
        // A link that must be set up first, on demand or not, is not reachable.
        {F::Reachable | F::ConnectionRequired, 1},
        {F::Reachable | F::ConnectionRequired | F::ConnectionOnDemand, 1},
        {F::Reachable | F::ConnectionRequired | F::ConnectionOnTraffic | F::IsWWAN, 1},
        {F::IsWWAN, 1},
        {F::ConnectionRequired, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(VromNetworkingReachability::StatusForFlags(c.flags), c.status);
    }
}

TEST_F(NetworkReachabilityWatcherTest, StatusIsZeroUntilTheFirstReadingReachesTheMainThread) {
    struct Case {
        const char* network;
        std::int32_t status;
    };
    const Case cases[] = {{"NotReachable", 1}, {"ReachableViaWWAN", 2}, {"ReachableViaWiFi", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.network);
        // Each case needs a fresh start, since only starting a watcher queues the first reading.
        VromNetworkingReachability::Reset();
        FirstReports().clear();
        UseNetwork(c.network);
        // The network is already set here, but nothing has read it: the status stays 0 through the
        // start as well, until the drain.
        EXPECT_EQ(VromNet_GetReachabilityStatus(), 0);
        VromNet_SetReachabilityCallback(&First);
        EXPECT_EQ(VromNet_GetReachabilityStatus(), 0);
        engine::NativeMessageQueue::Drain();
        EXPECT_EQ(VromNet_GetReachabilityStatus(), c.status);
        EXPECT_EQ(FirstReports(), std::vector<int>{c.status});
    }
}

TEST_F(NetworkReachabilityWatcherTest, ASecondCallbackReplacesTheFirstAndNoneStopsTheReports) {
    VromNet_SetReachabilityCallback(&First);
    engine::NativeMessageQueue::Drain();
    VromNet_SetReachabilityCallback(&Second);
    // No second first reading: the watcher was started once.
    EXPECT_EQ(engine::NativeMessageQueue::Drain(), 0u);
    // Second hears this 2 inside the call; with a queued report, removing the callback on the next
    // line would lose it.
    VromNetworkingReachability::FlagsChanged(F::Reachable | F::IsWWAN);
    VromNet_SetReachabilityCallback(nullptr);
    VromNetworkingReachability::FlagsChanged(F::Reachable | F::ConnectionRequired);
    EXPECT_EQ(FirstReports(), std::vector<int>{3});
    EXPECT_EQ(SecondReports(), std::vector<int>{2});
    // Without a callback the status still follows the network.
    EXPECT_EQ(VromNet_GetReachabilityStatus(), 1);
}

TEST_F(NetworkReachabilityWatcherTest, RefreshReportsTheNetworkAfterAChange) {
    VromNet_SetReachabilityCallback(&First);
    engine::NativeMessageQueue::Drain();
    // Nothing is drained after the first reading, so the 1 and the 2 come from Refresh itself. It
    // reads the setting in force at the call, which is why one is needed between the two changes.
    UseNetwork("NotReachable");
    VromNetworkingReachability::Refresh();
    UseNetwork("ReachableViaWWAN");
    VromNetworkingReachability::Refresh();
    EXPECT_EQ(FirstReports(), (std::vector<int>{3, 1, 2}));
}

TEST_F(NetworkReachabilityWatcherTest, AChangeOfNetworkIsReportedOnTheMainThreadAtTheNextDrain) {
    VromNet_SetReachabilityCallback(&First);
    engine::NativeMessageQueue::Drain();
    EXPECT_EQ(platform::NotificationCenter::ObserverCount(platform::NotificationCenter::kNetworkChanged), 1);

    UseNetwork("NotReachable");
    EXPECT_EQ(FirstReports(), std::vector<int>{3});  // not before the drain
    engine::NativeMessageQueue::Drain();
    EXPECT_EQ(VromNet_GetReachabilityStatus(), 1);
    // The same setting again is no change.
    UseNetwork("NotReachable");
    UseNetwork("ReachableViaWWAN");
    engine::NativeMessageQueue::Drain();
    EXPECT_EQ(FirstReports(), (std::vector<int>{3, 1, 2}));

    // A stopped watcher hears no more changes, also none still queued.
    UseNetwork("ReachableViaWiFi");
    VromNetworkingReachability::Reset();
    EXPECT_EQ(platform::NotificationCenter::ObserverCount(platform::NotificationCenter::kNetworkChanged), 0);
    engine::NativeMessageQueue::Drain();
    EXPECT_EQ(FirstReports(), (std::vector<int>{3, 1, 2}));
}

TEST_F(NetworkReachabilityWatcherTest, ReadingQueuedForAStoppedWatcherIsDropped) {
    VromNet_SetReachabilityCallback(&First);
    // The first watcher's reading is still queued when it is stopped. The drain then meets two
    // readings but applies only the new watcher's: Second hears one 3, not two.
    VromNetworkingReachability::Reset();
    VromNet_SetReachabilityCallback(&Second);
    engine::NativeMessageQueue::Drain();
    EXPECT_TRUE(FirstReports().empty());
    EXPECT_EQ(SecondReports(), std::vector<int>{3});
}

}  // namespace

TEST_F(NetworkReachabilityWatcherTest, StoppingSetsTheStatusToZeroAndStartingAgainReadsTheNetwork) {
    EXPECT_FALSE(VromNetworkingReachability::startWatching()) << "no watcher yet";
    // Makes the watcher without starting it: it exists, but queues no reading and ignores the
    // flags passed below.
    VromNetworkingReachability::reachabilityForEmptyAddress();
    EXPECT_TRUE(VromNetworkingReachability::get_exists());
    EXPECT_EQ(engine::NativeMessageQueue::Drain(), 0u) << "made, not watching";
    VromNetworkingReachability::FlagsChanged(F::Reachable);
    EXPECT_EQ(VromNet_GetReachabilityStatus(), 0);

    ASSERT_TRUE(VromNetworkingReachability::startWatching());
    engine::NativeMessageQueue::Drain();
    EXPECT_EQ(VromNet_GetReachabilityStatus(), 3);
    EXPECT_EQ(platform::NotificationCenter::ObserverCount(platform::NotificationCenter::kNetworkChanged), 1);

    VromNetworkingReachability::stopWatching();
    EXPECT_EQ(VromNet_GetReachabilityStatus(), 0);
    EXPECT_EQ(platform::NotificationCenter::ObserverCount(platform::NotificationCenter::kNetworkChanged), 0);
    VromNetworkingReachability::FlagsChanged(F::Reachable | F::IsWWAN);
    EXPECT_EQ(VromNet_GetReachabilityStatus(), 0);

    // Changed while stopped, so that the 2 below can only come from a new reading; a remembered
    // status would be 3.
    UseNetwork("ReachableViaWWAN");
    ASSERT_TRUE(VromNetworkingReachability::startWatching());
    engine::NativeMessageQueue::Drain();
    EXPECT_EQ(VromNet_GetReachabilityStatus(), 2);
}
