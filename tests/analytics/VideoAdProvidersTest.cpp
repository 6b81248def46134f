/*
 * Tests the registry that serves one video provider out of several, the manager that plays videos
 * through the platform's client, and the ticker that spaces out retries. Providers come from the
 * factories given to Initialize; the registry activates the first available one, passes its
 * started, reward and finished events on while it is current, and deactivates it when another
 * takes over. The client's callbacks travel through the native message queue, while the scripted
 * providers raise their events directly. Registry, manager configuration and client are shared by
 * the whole process, so the fixture resets them around each test.
 */
#include "analytics/VideoAdProviders.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/VideoAdManager.h"
#include "analytics/VideoAdRetryTicker.h"
#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "engine/GameObject.h"
#include "engine/NativeMessageQueue.h"
#include "platform/DeviceProfile.h"
#include "platform/VideoAdClient.h"

namespace {

using game::VideoAdManager;
using game::VideoAdProviders;
using game::VideoAdSettings;
using platform::VideoAdClient;

// A provider whose availability and reward a test sets; it notes what the registry asks of it.
class ScriptedProvider : public game::IVideoAdProvider {
public:
    explicit ScriptedProvider(std::string name) : name(std::move(name)) {}
    game::MulticastEvent<>& VideoStarted() override { return started; }
    game::MulticastEvent<>& VideoFinished() override { return finished; }
    game::MulticastEvent<std::int32_t>& Reward() override { return reward; }
    void Activate() override { calls.push_back("Activate"); }
    void Deactivate() override { calls.push_back("Deactivate"); }
    // Only notes the call. It raises no event, so the test decides when a video starts and ends,
    // or whether it does at all.
    void Show() override { calls.push_back("Show"); }
    bool IsAvailable() override { return available; }
    std::int32_t GetRewardAmount() override { return amount; }
    std::string GetName() const override { return name; }

    std::string name;
    bool available = false;
    std::int32_t amount = 0;
    std::vector<std::string> calls;
    game::MulticastEvent<> started;
    game::MulticastEvent<> finished;
    game::MulticastEvent<std::int32_t> reward;
};

// Hands the registry a provider the test keeps a view of.
class ScriptedFactory : public game::IVideoAdProviderFactory {
public:
    explicit ScriptedFactory(std::string name) : name(std::move(name)) {}
    std::unique_ptr<game::IVideoAdProvider> CreateProvider() const override {
        auto provider = std::make_unique<ScriptedProvider>(name);
        // Kept before ownership passes to the caller. The pointer is good only while the registry
        // keeps the provider, and a second call overwrites it.
        made = provider.get();
        return provider;
    }
    std::string name;
    // Mutable because CreateProvider is const in the factory interface and still has to note what
    // it made.
    mutable ScriptedProvider* made = nullptr;
};

class VideoAdProvidersTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        VideoAdProviders::Reset();
        VideoAdManager::ResetConfigured();
        VideoAdClient::get_Instance().Reset();
        (void)VideoAdProviders::VideoStarted().Add([this] { events.push_back("started"); });
        (void)VideoAdProviders::VideoFinished().Add([this] { events.push_back("finished"); });
        (void)VideoAdProviders::Reward().Add([this](std::int32_t amount) { events.push_back("reward " + std::to_string(amount)); });
    }
    void TearDown() override {
        // The handlers added in SetUp capture this fixture, so the registry must not raise events
        // to them after the test.
        VideoAdProviders::Reset();
        VideoAdManager::ResetConfigured();
        VideoAdClient::get_Instance().Reset();
        // A default device profile replaces the zones that UseZones applied; otherwise they would
        // still be there for the next test.
        platform::DeviceProfile().ApplyToEngine();
        engine::NativeMessageQueue::Clear();
        EngineFixture::TearDown();
    }
    // Splices the text into a JSON document under services, videoAds, zones, so the argument has
    // to be a complete JSON object itself.
    static void UseZones(const std::string& zones) {
        platform::DeviceProfile::Parse(R"({"services": {"videoAds": {"zones": )" + zones + "}}}", "videos")
            .ApplyToEngine();
    }

    LogCapture log;
    std::vector<std::string> events;
};

TEST_F(VideoAdProvidersTest, BeforeInitializeNothingIsAvailableAndNothingShows) {
    EXPECT_FALSE(VideoAdProviders::IsVideoAvailable());
    EXPECT_EQ(VideoAdProviders::GetRewardAmount(), 0);
    // Showing too early logs an error and creates no state, so the current state stays null.
    VideoAdProviders::Show();
    EXPECT_EQ(VideoAdProviders::get_CurrentState(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "before Initialize")) << log.Dump();
    EXPECT_TRUE(VideoAdProviders::get_CustomId().empty());
    EXPECT_TRUE(VideoAdProviders::get_Description().empty());
}

TEST_F(VideoAdProvidersTest, TheFirstAvailableProviderServesAndStaysWhileItsVideoShows) {
    const ScriptedFactory first("first");
    const ScriptedFactory second("second");
    const game::IVideoAdProviderFactory* factories[] = {&first, &second};
    VideoAdProviders::Initialize(factories, "player-7");
    // A separator follows each name, the last one too, hence the trailing semicolon and space.
    EXPECT_EQ(VideoAdProviders::get_Description(), "first; second; ");
    EXPECT_EQ(VideoAdProviders::get_CustomId(), "player-7");
    ScriptedProvider& a = *first.made;
    ScriptedProvider& b = *second.made;

    b.available = true;
    b.amount = 10;
    // The question itself makes the choice: the first provider has no video, so the second becomes
    // current and is activated.
    EXPECT_TRUE(VideoAdProviders::IsVideoAvailable());
    EXPECT_EQ(VideoAdProviders::GetRewardAmount(), 10);
    VideoAdProviders::Show();
    EXPECT_EQ(b.calls, (std::vector<std::string>{"Activate", "Show"}));
    EXPECT_TRUE(a.calls.empty());

    // Its play never started: the state counts as showing and stays current.
    a.available = true;
    // The flags are now the reverse of those that chose the second provider. Only the show in
    // progress keeps it, so the answer is true although the provider itself says false.
    b.available = false;
    EXPECT_TRUE(VideoAdProviders::IsVideoAvailable());
    EXPECT_EQ(b.calls.size(), 2u);
    b.started.Invoke();
    b.reward.Invoke(10);
    b.available = true;
    // The finish ends the showing state; from here on the provider's own availability counts
    // again.
    b.finished.Invoke();
    EXPECT_EQ(events, (std::vector<std::string>{"started", "reward 10", "finished"}));
    // Still available after its video: kept over the first.
    EXPECT_TRUE(VideoAdProviders::IsVideoAvailable());
    EXPECT_TRUE(a.calls.empty());
    b.available = false;
    // The current provider has nothing left, so this call deactivates it and activates the first
    // one, which has been available for some time.
    EXPECT_TRUE(VideoAdProviders::IsVideoAvailable());
    EXPECT_EQ(a.calls, std::vector<std::string>{"Activate"});
    EXPECT_EQ(b.calls.back(), "Deactivate");
    // The old state's handlers are gone.
    b.finished.Invoke();
    EXPECT_EQ(events.size(), 3u);

    // A later Initialize only replaces the custom id.
    VideoAdProviders::Initialize({}, std::nullopt);
    EXPECT_FALSE(VideoAdProviders::get_HasCustomId());
    // The empty factory list is ignored: the two providers of the first call are still registered.
    EXPECT_EQ(VideoAdProviders::get_Description(), "first; second; ");
}

TEST_F(VideoAdProvidersTest, WithoutAnAvailableProviderTheNoVideoStateIsEnteredOnce) {
    const ScriptedFactory only("only");
    const game::IVideoAdProviderFactory* factories[] = {&only};
    VideoAdProviders::Initialize(factories);
    game::IVideoAdState* none = VideoAdProviders::get_CurrentState();
    ASSERT_NE(dynamic_cast<game::NoVideoAdState*>(none), nullptr);
    // An amount on an unavailable provider must not come through; the no-video state answers 0
    // instead.
    only.made->amount = 5;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(VideoAdProviders::IsVideoAvailable());
        EXPECT_EQ(VideoAdProviders::GetRewardAmount(), 0);
        VideoAdProviders::Show();
    }
    // The same pointer after three rounds shows that the state was not replaced by being asked
    // again.
    EXPECT_EQ(VideoAdProviders::get_CurrentState(), none);
    EXPECT_TRUE(only.made->calls.empty());

    // A second Initialize would keep the old providers, so the registry is reset before it is
    // tried with none.
    VideoAdProviders::Reset();
    VideoAdProviders::Initialize({});
    EXPECT_FALSE(VideoAdProviders::IsVideoAvailable());
    EXPECT_EQ(VideoAdProviders::get_Description(), "");
}

TEST_F(VideoAdProvidersTest, TheManagerPlaysTheClientsRewardedVideoAndPassesOnlySuccessfulRewards) {
    const struct {
        const char* result;
        std::vector<std::string> events;
    } cases[] = {
        {"success", {"started", "reward 10", "finished"}},
        {"failure", {"started", "finished"}},
        {"none", {"started", "finished"}},
    };
    // Both the main and the extra zone are handed to the client, in the order zone-extra,
    // zone-main, while the description names only the main one.
    const VideoAdSettings settings("2.1", "app-9", "zone-main", std::nullopt, std::vector<std::string>{"zone-extra"});
    const game::IVideoAdProviderFactory* factories[] = {&settings};
    VideoAdProviders::Initialize(factories);
    EXPECT_EQ(VideoAdClient::get_Instance().get_calls().front(), "Configure 2.1 app-9 [zone-extra,zone-main]");
    EXPECT_EQ(VideoAdManager::get_Description(), "AdColony v2.1, app app-9, zone zone-main");
    EXPECT_EQ(VideoAdProviders::get_Description(), "AdColony; ");
    EXPECT_FALSE(VideoAdProviders::IsVideoAvailable()) << "no video for the zone";
    // The zone differs between the cases only in its result. Started and finished come every time;
    // the reward event comes for success alone, although the amount on offer is 10 in all three.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        UseZones(std::string(R"({"zone-main": {"rewarded": true, "amount": 10, "result": ")") + c.result + R"("}})");
        events.clear();
        ASSERT_TRUE(VideoAdProviders::IsVideoAvailable());
        EXPECT_EQ(VideoAdProviders::GetRewardAmount(), 10);
        VideoAdProviders::Show();
        EXPECT_EQ(VideoAdClient::get_Instance().get_calls().back(), "ShowV4VC zone-main");
        EXPECT_TRUE(events.empty()) << "the callbacks arrive later";
        // One drain delivers all callbacks of the show, including the finish, so the next case
        // starts with no video showing.
        engine::NativeMessageQueue::Drain();
        EXPECT_EQ(events, c.events);
    }
    // A zone whose reward is 0 has no video to offer.
    UseZones(R"({"zone-main": {"rewarded": true, "amount": 0}})");
    EXPECT_FALSE(VideoAdProviders::IsVideoAvailable());
}

TEST_F(VideoAdProvidersTest, OnlyTheFirstManagerConfiguresTheClientAndAnEmptyCustomIdIsStillHandedOver) {
    // The custom id is present but empty. It is handed over before Configure, and the expected
    // call ends right after its space.
    const VideoAdManager first("1.0", "app-1", "zone-1", std::string());
    const VideoAdManager second("2.0", "app-2", "zone-2", std::string("other"));
    const std::vector<std::string> expected{"SetCustomId ", "Configure 1.0 app-1 [zone-1]"};
    // The whole call list is compared, so a custom id or a Configure from the second manager would
    // fail here.
    EXPECT_EQ(VideoAdClient::get_Instance().get_calls(), expected);
    EXPECT_EQ(VideoAdManager::get_Description(), "AdColony v1.0, app app-1, zone zone-1, custom id ");
    EXPECT_EQ(VideoAdManager::get_DefaultZoneId(), "zone-1");
}

TEST_F(VideoAdProvidersTest, TheRetryTickerFiresAtGrowingIntervalsFromEachBegin) {
    engine::GameObject* object = engine::GameObject::Create("Retry");
    auto* ticker = object->AddComponent<game::VideoAdRetryTicker>();
    std::vector<int> fired;
    // The handler captures this counter by reference, so each entry in fired is the number of the
    // step during which the event came.
    int frame = 0;
    (void)ticker->Fired.Add([&] { fired.push_back(frame); });
    Step(3);
    EXPECT_TRUE(fired.empty()) << "idle before Begin";
    ticker->Begin();
    for (frame = 1; frame <= 6200; ++frame) Step();
    // The gaps are 200, 2600 and 3399 steps. The fourth firing falls on the very last step of the
    // loop, so a shorter loop would miss it.
    EXPECT_EQ(fired, (std::vector<int>{1, 201, 2801, 6200}));
    EXPECT_EQ(ticker->get_Interval(), 3800u);
    ticker->End();
    fired.clear();
    Step(10);
    EXPECT_TRUE(fired.empty());
    // Begin starts the schedule afresh: the first step fires, as it did the first time, without
    // waiting out the interval reached before End.
    ticker->Begin();
    frame = 1;
    Step();
    EXPECT_EQ(fired, std::vector<int>{1});
}

}  // namespace
