/*
 * Checks how the support manager adds up purchases in cents, sorts them into tiers, describes the
 * player to the FAQ page and turns client messages into events. State sits in the manager's
 * statics, the shared client, the saved preferences, the message queue and the device clock, so
 * the fixture resets them around each test. Within a test, Reset followed by Init stands for a new
 * launch, and what survives it has come from PlayerPrefs. Events are checked after the message
 * queue has been drained.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/NativeMessageQueue.h"
#include "engine/PlayerPrefs.h"
#include "platform/DeviceProfile.h"
#include "platform/SupportDeskClient.h"
#include "services/DeviceClock.h"
#include "services/SupportManager.h"

namespace {

using game::DateTime;
using game::SupportManager;

platform::SupportDeskClient& Client() { return *platform::SupportDeskClient::GetSharedInstance(); }

class SupportDesk : public EngineFixture {
protected:
    // The base fixture is set up first and, in TearDown, taken down last, so the engine state
    // cleared here is touched only in between.
    void SetUp() override {
        EngineFixture::SetUp();
        SupportManager::Reset();
        Client().Reset();
        engine::PlayerPrefs::DeleteAll();
        engine::NativeMessageQueue::Clear();
        // The clock reads localNow at each call, so a test moves time by assigning to it. The
        // lambda holds this, which is why TearDown must replace it before the fixture is
        // destroyed.
        game::DeviceClock::SetSource([this] { return localNow; });
    }
    void TearDown() override {
        SupportManager::Reset();
        Client().Reset();
        engine::PlayerPrefs::DeleteAll();
        engine::NativeMessageQueue::Clear();
        game::DeviceClock::SetSource({});
        // A default profile undoes one that a test has applied, such as the notification count of
        // 3.
        platform::DeviceProfile().ApplyToEngine();
        EngineFixture::TearDown();
    }
    // Reads the tags out of the options last handed to the client. A missing key throws and so
    // fails the test, and the order of the tags is kept, so comparisons cover order too.
    static std::vector<std::string> FaqTags() {
        const auto options = nlohmann::ordered_json::parse(Client().get_lastFaqOptions());
        return options.at(SupportManager::kMetadataKey).at(SupportManager::kTagsKey).get<std::vector<std::string>>();
    }

    DateTime localNow = DateTime::FromCivil(2026, 6, 1, 9, 0, 0, game::DateTimeKind::Local);
};

// Init is left out on purpose: spending, user and FAQ calls must then leave no total, no client
// call and no saved key.
TEST_F(SupportDesk, SpendingAndForwardingNeedAnInstalledClient) {
    SupportManager::AddSpend(5.0);
    SupportManager::SetUserIdentifier("player-1");
    SupportManager::ShowFAQs();
    EXPECT_EQ(SupportManager::get_Spent(), 0);
    EXPECT_EQ(SupportManager::GetNotificationCount(), 0);
    EXPECT_TRUE(Client().get_calls().empty());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(SupportManager::kSpendKey));
}

TEST_F(SupportDesk, SpendIsRoundedHalfUpToCentsAndKeptAcrossLaunches) {
    SupportManager::Init("key", "support.example", "app");
    struct Case {
        double amount;
        std::int64_t total;
    };
    // The totals run on from row to row: 99, then 499.5 cents rounded up to 500 makes 599, then
    // 1599, and 0.4 cents rounds to nothing.
    const Case cases[] = {{0.99, 99}, {4.995, 599}, {10.0, 1599}, {0.004, 1599}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        SupportManager::AddSpend(c.amount);
        EXPECT_EQ(SupportManager::get_Spent(), c.total);
    }
    EXPECT_EQ(engine::PlayerPrefs::GetString(SupportManager::kSpendKey), "1599");

    // Reset clears the manager but not the preferences, so Init finds the saved 1599 again.
    SupportManager::Reset();  // a new launch
    SupportManager::Init("key", "support.example", "app");
    EXPECT_EQ(SupportManager::get_Spent(), 1599);
}

TEST_F(SupportDesk, CentsFallIntoFiveSpendTiers) {
    struct Case {
        double amount;
        int tier;
    };
    // AddSpend works in currency units; each case starts from nothing.
    const Case cases[] = {{0.0, 0}, {0.01, 1}, {49.99, 1}, {50.0, 2}, {99.99, 2}, {100.0, 3}, {499.99, 3}, {500.0, 4}};
    // Lower limits belong to the higher tier: 49.99 is still tier 1 and 50.0 is tier 2. Tier 0
    // means nothing spent at all.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        SupportManager::Reset();
        // Reset alone would not start from nothing, as Init would read the last row's spend back.
        engine::PlayerPrefs::DeleteAll();
        SupportManager::Init("key", "domain", "app");
        SupportManager::AddSpend(c.amount);
        EXPECT_EQ(SupportManager::GetSpendTier(), c.tier);
    }
}

TEST_F(SupportDesk, TheFaqMetadataCarriesSpendTierAndTheNewPlayerTagOnTheFirstDay) {
    SupportManager::Init("key", "domain", "app");
    SupportManager::AddSpend(12.5);
    SupportManager::ShowFAQs();
    const auto& metadata = SupportManager::get_Metadata();
    // The same key holds cents in the preferences but currency units here, without a trailing
    // zero: 1250 cents read "12.5".
    EXPECT_EQ(metadata.at(SupportManager::kSpendKey), "12.5");
    EXPECT_EQ(FaqTags(), (std::vector<std::string>{"ios", "spend_tier1", "new_player"}));

    // One minute past a full day since Init, so the new-player tag must be gone; 12.5 plus 100
    // also lifts the tier to 3.
    localNow = localNow.AddMinutes(24 * 60 + 1);
    SupportManager::AddSpend(100.0);
    SupportManager::ShowFAQs();
    EXPECT_EQ(SupportManager::get_Metadata().at(SupportManager::kSpendKey), "112.5");
    EXPECT_EQ(FaqTags(), (std::vector<std::string>{"ios", "spend_tier3"}));
}

TEST_F(SupportDesk, ASecondInitChangesNothingAndTheInstallDateIsNeverOverwritten) {
    SupportManager::Init("key-1", "domain", "app");
    const std::string installed = engine::PlayerPrefs::GetString(SupportManager::kInstallDateKey);
    // Three days on, an install date written again would differ from the first.
    localNow = localNow.AddMinutes(3 * 24 * 60);
    SupportManager::Init("key-2", "domain", "app");
    SupportManager::Reset();
    SupportManager::Init("key-3", "domain", "app");
    EXPECT_EQ(engine::PlayerPrefs::GetString(SupportManager::kInstallDateKey), installed);
    EXPECT_EQ(Client().get_apiKey(), "key-3");
    // All three keys begin with "key-", so one search shows that none of them got into the record
    // of calls.
    for (const auto& call : Client().get_calls()) EXPECT_EQ(call.find("key-"), std::string::npos);
}

TEST_F(SupportDesk, ClientMessagesRaiseTheEventsAndABadCountIsAFormatError) {
    // Applied before Init, so that the client already has 3 notifications to report when it is
    // installed.
    platform::DeviceProfile::Parse(R"({"services": {"supportDesk": {"notificationCount": 3}}})", "test").ApplyToEngine();
    std::vector<int> counts;
    int began = 0, ended = 0;
    // The handlers write to locals by reference; these are declared before the connections and so
    // outlive them.
    auto countConnection = SupportManager::get_NotificationCount().Connect([&](std::int32_t n) { counts.push_back(n); });
    auto beganConnection = SupportManager::get_SessionBegan().Connect([&] { ++began; });
    auto endedConnection = SupportManager::get_SessionEnded().Connect([&] { ++ended; });

    SupportManager::Init("key", "domain", "app");
    EXPECT_EQ(SupportManager::GetNotificationCount(), 3);
    engine::NativeMessageQueue::Drain();
    EXPECT_EQ(counts, (std::vector<int>{3}));
    SupportManager::ShowFAQs();
    engine::NativeMessageQueue::Drain();
    EXPECT_EQ(began, 1);
    EXPECT_EQ(ended, 1);

    engine::GameObject* host = engine::GameObject::Find(SupportManager::kObjectName);
    ASSERT_NE(host, nullptr);
    SupportManager* component = host->GetComponent<SupportManager>();
    // Empty text counts as zero, while text that is no number throws.
    component->didReceiveNotificationCount("");
    EXPECT_EQ(counts.back(), 0);
    EXPECT_THROW(component->didReceiveNotificationCount("many"), engine::FormatException);
}

TEST_F(SupportDesk, AnUnreadableInstallDateIsLoggedAndTheFaqsStillOpenWithoutTheNewPlayerTag) {
    SupportManager::Init("key", "domain", "app");
    // Overwritten after Init, which would have stored a readable date. ShowFAQs must log the key,
    // leave out the tag and keep the bad value as it is.
    engine::PlayerPrefs::SetString(SupportManager::kInstallDateKey, "le 3 juin");
    LogCapture log;
    EXPECT_NO_THROW(SupportManager::ShowFAQs());
    EXPECT_EQ(FaqTags(), (std::vector<std::string>{"ios", "spend_tier0"}));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, SupportManager::kInstallDateKey)) << log.Dump();
    EXPECT_EQ(engine::PlayerPrefs::GetString(SupportManager::kInstallDateKey), "le 3 juin");
}

}  // namespace
