/*
 * Tests a static manager that starts an offer wall client, opens its wall and turns its payouts
 * into whole coins. The client answers through engine messages, so the manager's events stay
 * silent until NativeMessageQueue::Drain runs, and opening the wall a second time also needs a
 * frame from Step. Most tests therefore call Init, then Show or RequestCoins, then Drain, and read
 * the client's calls back as text from a static log. The last test stands apart and covers the
 * logger holder.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "core/LogManager.h"
#include "engine/GameObject.h"
#include "engine/NativeMessageQueue.h"
#include "platform/DeviceProfile.h"
#include "platform/OfferWallClient.h"
#include "services/OfferWallManager.h"
#include "services/PlatformSystemEvents.h"
#include "vromi/VromiCoroutineRunner.h"

namespace {

using game::OfferWallManager;
using platform::OfferWallClient;

// The offer wall with a device whose client pays `coins` per request and
// closes the wall at once; coins and closings are recorded.
class OfferWall : public EngineFixture {
protected:
    // The call log and the message queue are static and outlive a test, so both are emptied before
    // anything is recorded. The default device pays 12.7 per request, which the tests expect to
    // see as 12 coins.
    void SetUp() override {
        EngineFixture::SetUp();
        OfferWallManager::Reset();
        OfferWallClient::get_calls().clear();
        engine::NativeMessageQueue::Clear();
        UseDevice(12.7);
        coinsConnection = OfferWallManager::get_CoinsReceived().Connect([this](std::uint32_t c) { coins.push_back(c); });
        closedConnection = OfferWallManager::get_Closed().Connect([this] { ++closings; });
    }
    // Applying a default profile takes back whatever UseDevice set, so that no payout amount leaks
    // into later tests. The base fixture is torn down last, in reverse of SetUp.
    void TearDown() override {
        OfferWallManager::Reset();
        engine::NativeMessageQueue::Clear();
        platform::DeviceProfile().ApplyToEngine();
        EngineFixture::TearDown();
    }
    // Applies a whole new profile, so a test can change the payout between two requests. The flag
    // is spelled out because std::to_string would turn a bool into 1 or 0 and not a JSON boolean.
    static void UseDevice(double coinsPerRequest, bool available = true) {
        platform::DeviceProfile::Parse(R"({"services": {"offerWall": {"available": )" +
                                           std::string(available ? "true" : "false") +
                                           R"(, "coinsPerRequest": )" + std::to_string(coinsPerRequest) + "}}}",
                                       "test")
            .ApplyToEngine();
    }
    // rfind from position 0 can match only at the very start, which makes it a prefix test. The
    // calls keep the order in which they were recorded.
    static std::vector<std::string> Calls(const std::string& prefix) {
        std::vector<std::string> matching;
        for (const auto& call : OfferWallClient::get_calls())
            if (call.rfind(prefix, 0) == 0) matching.push_back(call);
        return matching;
    }

    std::vector<std::uint32_t> coins;
    int closings = 0;
    // The handlers write to `coins` and `closings` through the captured `this`, so they must not
    // be raised once the fixture is gone.
    game::MulticastEvent<std::uint32_t>::Connection coinsConnection;
    game::MulticastEvent<>::Connection closedConnection;
};

TEST(OfferWallCoins, DeltasBecomeWholeCoinsClampedToTheUnsignedRange) {
    struct Case {
        double amount;
        std::uint32_t coins;
    };
    // 12.7 loses its fraction and gives 12, -3.5 is held at 0 and 5e12 at 4294967295. The last
    // amount lies just above the largest value but truncates to it. Converting a double that is
    // out of range straight to an unsigned type is undefined in C++, hence the clamp.
    const Case cases[] = {{0.9, 0}, {12.7, 12}, {1.0, 1}, {-3.5, 0}, {0.0, 0}, {5e12, 4294967295u}, {4294967295.9, 4294967295u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(OfferWallManager::ToCoins(c.amount), c.coins);
    }
}

TEST_F(OfferWall, NothingHappensBeforeInit) {
    // Calling these too early is allowed: both return without leaving an entry in the client's
    // log.
    OfferWallManager::Show();
    OfferWallManager::RequestCoins();
    EXPECT_TRUE(OfferWallClient::get_calls().empty());
    EXPECT_EQ(OfferWallManager::get_AppId(), "");
}

TEST_F(OfferWall, InitStartsTheClientOnceWithoutItsOwnPayoutNotice) {
    OfferWallManager::Init("app-1", std::nullopt, "token-1", false);
    // The second call differs in every argument, so any effect of it would show in the id, the
    // start line, the notice setting or the token below.
    OfferWallManager::Init("app-2", "user", "token-2", true);
    EXPECT_EQ(OfferWallManager::get_AppId(), "app-1");
    EXPECT_EQ(Calls("Start"), (std::vector<std::string>{"Start app-1 "}));
    EXPECT_EQ(Calls("SetShowPayoffNotification"), (std::vector<std::string>{"SetShowPayoffNotification false"}));
    engine::GameObject* host = engine::GameObject::Find(OfferWallManager::kObjectName);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->GetComponent<OfferWallClient>()->get_securityToken(), "token-1");
    // Both tokens contain the word "token", so this search covers either one: the component holds
    // the token, but the call log must not show it.
    for (const auto& call : OfferWallClient::get_calls()) EXPECT_EQ(call.find("token"), std::string::npos);
}

TEST_F(OfferWall, CoinsArriveOnTheMainThreadAndOnEveryReturnToTheForeground) {
    OfferWallManager::Init("app", "user", "token", false);
    OfferWallManager::RequestCoins();
    EXPECT_TRUE(coins.empty());  // the answer is an engine message
    engine::NativeMessageQueue::Drain();
    EXPECT_EQ(coins, (std::vector<std::uint32_t>{12}));

    UseDevice(0.9);
    OfferWallManager::RequestCoins();
    engine::NativeMessageQueue::Drain();
    EXPECT_EQ(coins.size(), 1u);  // 0 after truncation is not reported

    UseDevice(3.0);
    // Going into suspension asks for nothing; only the return, reported as false, sends a request,
    // which pays the 3 coins.
    game::PlatformSystemEvents::OnSuspendResume(true);
    engine::NativeMessageQueue::Drain();
    EXPECT_EQ(coins.size(), 1u);
    game::PlatformSystemEvents::OnSuspendResume(false);
    engine::NativeMessageQueue::Drain();
    EXPECT_EQ(coins, (std::vector<std::uint32_t>{12, 3}));
    // Three requests in all: two direct ones, including the one whose 0.9 came to nothing, and one
    // from the resume.
    EXPECT_EQ(Calls("RequestNewCoins"), (std::vector<std::string>(3, "RequestNewCoins - - -")));
}

TEST_F(OfferWall, SuppressedCurrencyIsNeitherAskedForNorReported) {
    OfferWallManager::Init("app", "user", "token", true);
    OfferWallManager::RequestCoins();
    game::PlatformSystemEvents::OnSuspendResume(false);
    // Delivers a payout that was never requested, so the reporting side is checked by itself: the
    // 40 coins are dropped although the message arrives.
    engine::NativeMessageQueue::Post(OfferWallManager::kObjectName, OfferWallClient::kCoinsMethod, "40");
    engine::NativeMessageQueue::Drain();
    EXPECT_TRUE(Calls("RequestNewCoins").empty());
    EXPECT_TRUE(coins.empty());
}

TEST_F(OfferWall, TheReArmingRunsOnTheFrameworksHiddenCoroutineHost) {
    OfferWallManager::Init("app", "user", "token", false);
    OfferWallManager::Show();
    // The host must not exist yet, so that finding it afterwards can be put down to the closing
    // message handled by Drain.
    ASSERT_EQ(engine::GameObject::Find(game::VromiCoroutineRunner::kHostName), nullptr);
    engine::NativeMessageQueue::Drain();  // the wall reports it closed
    engine::GameObject* host = engine::GameObject::Find(game::VromiCoroutineRunner::kHostName);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->GetComponent<game::VromiCoroutineHost>(), game::VromiCoroutineRunner::GetHost());
    Step();
    EXPECT_TRUE(OfferWallManager::get_IsShowArmed());
}

TEST_F(OfferWall, TheWallOpensOnceUntilAFrameAfterItClosed) {
    OfferWallManager::Init("app", "user", "token", false);
    OfferWallManager::Show();
    // The first call disarmed Show, so this one is ignored and the log keeps a single launch.
    OfferWallManager::Show();
    EXPECT_EQ(Calls("LaunchOfferWall").size(), 1u);
    EXPECT_FALSE(OfferWallManager::get_IsShowArmed());

    engine::NativeMessageQueue::Drain();  // the wall reports it closed
    EXPECT_EQ(closings, 1);
    // The closing has been reported, but arming waits for the next frame, so this call does
    // nothing.
    OfferWallManager::Show();
    EXPECT_EQ(Calls("LaunchOfferWall").size(), 1u);  // not in the same frame
    Step();
    EXPECT_TRUE(OfferWallManager::get_IsShowArmed());
    OfferWallManager::Show();
    EXPECT_EQ(Calls("LaunchOfferWall").size(), 2u);
}

TEST_F(OfferWall, ADeviceWithoutTheServiceStartsNothing) {
    // This replaces the fixture's device before Init runs, because the start is attempted there.
    UseDevice(1.0, false);
    OfferWallManager::Init("app", "user", "token", false);
    OfferWallManager::Show();
    EXPECT_FALSE(OfferWallManager::get_IsStarted());
    EXPECT_TRUE(OfferWallClient::get_calls().empty());
    EXPECT_EQ(OfferWallManager::get_AppId(), "app") << "the id given is kept, started or not";
}

}  // namespace

namespace {

TEST(OfferWallLogger, ConstructionBindsTheClassLoggerToItsFixedName) {
    // The object itself is not used again; it is built for what its constructor does, and the
    // logger is then read through the static accessor.
    const game::OfferWallLog holder;
    const auto logger = game::OfferWallLog::Logger();
    ASSERT_NE(logger, nullptr);
    EXPECT_EQ(logger->get_Name(), game::OfferWallLog::kLoggerName);
    EXPECT_EQ(logger, game::LogManager::GetLogger(game::OfferWallLog::kLoggerName));
    // No fixture cleans up after this test, so it shuts the log manager down itself.
    game::LogManager::Shutdown();
}

}  // namespace
