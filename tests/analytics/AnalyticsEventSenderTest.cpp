/*
 * Drives the process-wide AnalyticsEventSender through start, pause and stop, and checks what
 * arrives at its two outlets: the calls that KontagentClient keeps and the records that
 * SubmittedRecords finds for the default stream. The sender, its clock, the system information and
 * the configuration are shared state, so the fixture puts them back after a test. The cloud login
 * finishes on its own time, so a test that depends on it calls WaitIdle first and drains
 * NativeMessageQueue after that, which is when the ready signal runs. Smaller tests cover the
 * object parameters, the sampling threshold and the configuration entries shipped with the game.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Libraries/VromAnalytics.h"
#include "Libraries/VromKontagent.h"
#include "analytics/AnalyticsEventSender.h"
#include "analytics/GeolocationClient.h"
#include "analytics/KontagentBridge.h"
#include "debug/DebugOption.h"
#include "debug/GameSettings.h"
#include "common/AnalyticsSpool.h"
#include "common/EngineFixture.h"
#include "common/LoopbackHttpServer.h"
#include "common/ProjectPaths.h"
#include "common/TempDataFolder.h"
#include "common/WaitUntil.h"
#include "content/ContentStore.h"
#include "engine/NativeMessageQueue.h"
#include "engine/SystemInfo.h"
#include "platform/KontagentClient.h"
#include "platform/UserDefaults.h"
#include "profile/PlayerProfile.h"
#include "storage/ConfigKeys.h"

namespace {

using game::AnalyticsEventSender;
using platform::KontagentClient;
using platform::KontagentParam;

// The sender is a singleton, so one that was started by an earlier test would change the next. The
// analytics services are therefore reset on both sides of a test, inside the lifetime of the
// engine fixture: the base SetUp runs first and the base TearDown last.
class AnalyticsEventSenderTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Forget();
    }
    void TearDown() override {
        Forget();
        game::ContentStore::Shutdown();
        game::ConfigKeys::Reset();
        // An empty clock replaces one that a test installed. The pause test's clock reads a local
        // variable by reference, so it must not stay in the sender after the test body has
        // returned.
        AnalyticsEventSender::SetClock({});
        engine::SystemInfo::Reset();
        EngineFixture::TearDown();
    }
    static void Forget() { ResetAnalyticsServices(); }
    static AnalyticsEventSender& Sender() { return game::Singleton<AnalyticsEventSender>::get_Instance(); }
    // Selects by the st1 field, not by the event's name, so one call can return several different
    // events of the same group in the order they were submitted.
    static std::vector<nlohmann::json> CloudRecords(const std::string& st1) {
        return SubmittedRecords(AnalyticsEventSender::kDefaultStreamName, st1);
    }
};

TEST_F(AnalyticsEventSenderTest, AnEventReachesKontagentAndTheCloudWithoutTheWellKnownKeys) {
    Sender().LogSimpleEvent("before", {});
    EXPECT_TRUE(KontagentClient::Calls().empty());  // not started: dropped
    // StartIfPending acts on the pending flag that a new sender has and clears it, which the
    // checks below confirm along with the cloud sink.
    Sender().StartIfPending();
    ASSERT_NE(Sender().get_CloudSink(), nullptr);
    EXPECT_FALSE(Sender().get_PendingStart());
    ASSERT_TRUE(Sender().IsCloudAnalyticsEnabled());

    // After the name come st1, st2, st3, the level and the value. The repeated "weapon" keeps its
    // first position but takes its last value, so the pairs read weapon=bow, kills=3. The
    // "app_version" pair moves to Kontagent's own "ver" key behind them and is left out of the
    // cloud's json_data.
    Sender().LogCustomEvent("shot", "combat", "hit", "", 4, 9,
                            {AnalyticsEventSender::MakeParam("app_version", "1.0.0"),
                             AnalyticsEventSender::MakeParam("weapon", "rifle"),
                             AnalyticsEventSender::MakeParam("kills", "3"),
                             AnalyticsEventSender::MakeParam("weapon", "bow")});  // the last value wins
    // A simple event uses its one text as both name and st1. It therefore shares st1 "combat" with
    // the shot above, and CloudRecords("combat") returns the two records in that order.
    Sender().LogSimpleEvent("combat", {});
    const auto shots = KontagentClient::CustomEvents("shot");
    ASSERT_EQ(shots.size(), 1u);
    // This is a comparison of plain text, so the order of the keys counts. The cloud check below
    // compares JSON objects, where it does not.
    EXPECT_EQ(KontagentParam(shots[0].params, "data"),
              R"({"weapon":"bow","kills":"3","ver":"1.0.0","os_version":"ios_8.1","device_version":"iPhone7.2"})");
    EXPECT_EQ(KontagentParam(shots[0].params, "l"), "4");
    const auto simple = KontagentClient::CustomEvents("combat");
    ASSERT_EQ(simple.size(), 1u);
    EXPECT_EQ(KontagentParam(simple[0].params, "st1"), "combat");
    // Kontagent gets no "l" or "v" key at all for an event without them, while the cloud record
    // below has both keys.
    EXPECT_FALSE(platform::HasKontagentParam(simple[0].params, "l"));
    EXPECT_FALSE(platform::HasKontagentParam(simple[0].params, "v"));

    const auto records = CloudRecords("combat");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["event_type"], "evt");
    EXPECT_EQ(records[0]["n"], "shot");
    EXPECT_EQ(records[0]["st3"], "");
    EXPECT_EQ(records[0]["l"], 4);
    EXPECT_EQ(records[0]["json_data"], (nlohmann::json{{"weapon", "bow"}, {"kills", "3"}}));
    EXPECT_EQ(records[0]["kt_v"], "1.1.2");
    // A missing level or value reaches the cloud as 0; an empty map gives no data.
    EXPECT_EQ(records[1]["l"], 0);
    EXPECT_EQ(records[1]["v"], 0);
    EXPECT_FALSE(records[1].contains("json_data"));
}

TEST_F(AnalyticsEventSenderTest, TheCloudSinkNeedsAnOsOfSixOrLater) {
    // The major version is compared as a number: "10.3" has to pass, though its first digit is
    // below 6. A text without a version, such as "Linux", gives no sink.
    const struct {
        const char* os;
        bool sink;
    } cases[] = {{"iPhone OS 5.1", false}, {"iPhone OS 6.0", true}, {"iPhone OS 10.3", true}, {"Linux", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.os);
        // Forgetting the services before a row makes sure that the sink seen below comes from this
        // row's Start and not from the row before.
        Forget();
        engine::SystemInfoSettings settings;
        settings.operatingSystem = c.os;
        engine::SystemInfo::Configure(settings);
        Sender().Start();
        EXPECT_EQ(Sender().get_CloudSink() != nullptr, c.sink);
        EXPECT_EQ(Sender().IsCloudAnalyticsEnabled(), c.sink);
        // The OS rule touches the cloud alone, so the Kontagent bridge is enabled in the rows
        // without a sink too.
        EXPECT_TRUE(game::KontagentBridge::get_Enabled());
    }
}

TEST_F(AnalyticsEventSenderTest, TheSettingsSwitchTurnsTheCloudOffUnlessTheProfilesForceOnOptionIsSet) {
    Sender().Start();
    ASSERT_NE(Sender().get_CloudSink(), nullptr);
    game::DebugOption* forceOn = game::PlayerProfile::GetDebugOption(6);
    ASSERT_NE(forceOn, nullptr);
    // The cloud is enabled when it is not switched off or when it is forced on: off=1 with
    // forced=0 is the one row that disables it. The sink exists throughout, so the switch shows in
    // IsCloudAnalyticsEnabled and not in get_CloudSink.
    const struct {
        bool off;
        bool forced;
        bool enabled;
    } cases[] = {{false, false, true}, {true, false, false}, {true, true, true}, {false, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.off) + std::to_string(c.forced));
        game::GameSettings::get_Instance()->LoadText(std::string("cloudAnalyticsOff=") + (c.off ? "1" : "0"));
        forceOn->SetValue(c.forced ? 1.0f : 0.0f, false);
        EXPECT_EQ(Sender().IsCloudAnalyticsEnabled(), c.enabled);
    }
    // The option and the settings outlive the test and the fixture's TearDown does not restore
    // them, so both go back to their neutral values here.
    forceOn->SetValue(0.0f, false);
    game::GameSettings::get_Instance()->LoadText("cloudAnalyticsOff=0");
}

TEST_F(AnalyticsEventSenderTest, ALongPauseRaisesStartedAndQuitMakesTheStartPendingAgain) {
    double now = 1000.0;
    AnalyticsEventSender::SetClock([&] { return now; });
    int started = 0;
    Sender().Started = [&] { ++started; };
    Sender().OnPause();
    Sender().OnResume();  // not started: nothing
    Sender().StartIfPending();
    EXPECT_EQ(started, 1);
    // A pause of exactly ten seconds already counts as long. The second pause runs from 1009.9 to
    // 1019.9, a difference that doubles hold as exactly 10.0; other start values could round to
    // just below the limit and fail the row.
    const struct {
        double pausedSeconds;
        int raised;
    } cases[] = {{9.9, 0}, {10.0, 1}, {60.0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pausedSeconds);
        started = 0;
        Sender().OnPause();
        now += c.pausedSeconds;
        Sender().OnResume();
        EXPECT_EQ(started, c.raised);
    }
    started = 0;
    // The resume before this one used up the recorded pause. If it were still held, the 60 seconds
    // between it and the current clock would raise Started again.
    Sender().OnResume();  // no recorded pause
    EXPECT_EQ(started, 0);
    Sender().MarkStopped();
    EXPECT_TRUE(Sender().get_PendingStart());
    Sender().StartIfPending();
    EXPECT_EQ(started, 1);
}

TEST_F(AnalyticsEventSenderTest, NoConfiguredGeolocationServiceMakesNoRequest) {
    Sender().Start();
    // The client's last id moves when a request is made, so an unchanged id shows that neither the
    // ready signal nor the direct call below made one.
    const std::int32_t before = game::GeolocationClient::get_LastId();
    // The cloud login's ready signal starts the lookup.
    VromAnalytic::get_Current()->get_Aws().WaitIdle();
    engine::NativeMessageQueue::Drain();
    Sender().StartGeolocationLookup();
    EXPECT_EQ(game::GeolocationClient::get_LastId(), before);
}

TEST_F(AnalyticsEventSenderTest, TheCloudsReadySignalLooksTheAddressUpAndTheReplyIsRecordedThoughTheRequestIsNotKept) {
    LoopbackHttpServer server;
    LoopbackHttpServer::Reply reply;
    reply.body = R"({"ip":"203.0.113.7","cc":"NZ"})";
    server.Route("/where", reply);
    server.Start();
    game::ContentStore::InitializeWith(
        {{"Services", "<Configuration><Entry name=\"Geolocation.Request\">" + server.Url("/where") +
                          "</Entry></Configuration>"}});
    // ConfigKeys is reset after the store has its new document, so the Geolocation.Request entry
    // is read from that document.
    game::ConfigKeys::Reset();
    const std::int32_t before = game::GeolocationClient::get_LastId();
    const int tableBefore = game::GeolocationClient::get_TableCount();

    Sender().Start();
    EXPECT_EQ(game::GeolocationClient::get_LastId(), before);  // not before the cloud is ready
    VromAnalytic::get_Current()->get_Aws().WaitIdle();
    engine::NativeMessageQueue::Drain();  // the login: its ready signal starts the one lookup
    EXPECT_EQ(game::GeolocationClient::get_LastId(), before + 1);
    // The id went up by one but the table has not grown: the request was made without being
    // entered there, and its reply must still end in a record.
    EXPECT_EQ(game::GeolocationClient::get_TableCount(), tableBefore);

    std::vector<nlohmann::json> lookups;
    // The reply arrives over HTTP at an unknown moment, so every round drains the queue before it
    // looks for the record.
    EXPECT_TRUE(WaitUntil([&] {
        engine::NativeMessageQueue::Drain();
        lookups = CloudRecords("IP_LOOKUP");
        return !lookups.empty();
    }));
    ASSERT_EQ(lookups.size(), 1u);
    EXPECT_EQ(lookups[0]["event_type"], "geo");
    EXPECT_EQ(lookups[0]["json_data"]["ip"], "203.0.113.7");
    EXPECT_EQ(lookups[0]["json_data"]["cc"], "NZ");
    // The two times may fall on the same tick, so equality is allowed.
    EXPECT_LE(lookups[0]["json_data"]["req_ts"].get<std::uint64_t>(),
              lookups[0]["json_data"]["resp_ts"].get<std::uint64_t>());
    EXPECT_EQ(server.RequestCount("/where"), 1);
}

TEST(AnalyticsEventSenderObjectParams, TheTextAndIntegersGoInOnlyWhenGiven) {
    using Map = game::AnalyticsObjectMap;
    const auto make = [](std::vector<std::pair<std::string, game::AnalyticsValue>> entries) {
        Map map;
        for (auto& [key, value] : entries) map.Set(key, value);
        return map;
    };
    // Empty text counts as not given, while a level of 0 and a value of -1 are real numbers and go
    // in. A missing number is nullopt and leaves its key out.
    const struct {
        const char* text;
        std::optional<std::int32_t> level, value;
        Map expected;
    } cases[] = {
        {"", std::nullopt, std::nullopt, Map()},
        {"reason", std::nullopt, std::nullopt, make({{AnalyticsEventSender::kObjectTextKey, std::string("reason")}})},
        {"", 0, std::nullopt, make({{AnalyticsEventSender::kObjectLevelKey, std::int32_t{0}}})},
        {"reason", 3, -1,
         make({{AnalyticsEventSender::kObjectTextKey, std::string("reason")},
               {AnalyticsEventSender::kObjectLevelKey, std::int32_t{3}},
               {AnalyticsEventSender::kObjectValueKey, std::int32_t{-1}}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(AnalyticsEventSender::MakeObjectParams(c.text, c.level, c.value) == c.expected);
    }
}

TEST(PlayerProfileSample, ThePlayerIsInTheCloudSampleFromTheThresholdUp) {
    // The bucket passes when it is equal to or above the threshold: with 50, bucket 49 fails and
    // 50 passes.
    const struct {
        int threshold, bucket;
        bool passes;
    } cases[] = {{50, 49, false}, {50, 50, true}, {50, 51, true}, {0, 1, true}, {100, 99, false}};
    // The threshold is static and shared by all profiles, so it is saved here and put back after
    // the loop.
    const std::int32_t saved = game::PlayerProfile::get_BucketThreshold();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bucket);
        game::PlayerProfile::set_BucketThreshold(c.threshold);
        game::PlayerProfile profile;
        profile.set_RandomBucket(c.bucket);
        EXPECT_EQ(profile.PassesBucketTest(), c.passes);
    }
    game::PlayerProfile::set_BucketThreshold(saved);
}

}  // namespace

TEST(AnalyticsShippedConfiguration, NamesEveryAccountTheSenderStarts) {
    // The data folder has to be in place before the content store initialises from it. This test
    // has no fixture, so it also resets the keys and shuts the store down itself.
    const TempDataFolder data{ShippedAssetsDir()};
    game::ConfigKeys::Reset();
    game::ContentStore::Initialize();
    const struct {
        const char* what;
        std::optional<std::string> value;
    } entries[] = {
        {"event analytics key", game::ConfigKeys::get_EventAnalyticsApiKey()},
        {"cloud account", game::ConfigKeys::GetValue(AnalyticsEventSender::kAccountIdEntry)},
        {"identity pool", game::ConfigKeys::GetValue(AnalyticsEventSender::kIdentityPoolEntry)},
        {"role", game::ConfigKeys::GetValue(AnalyticsEventSender::kRoleEntry)},
        {"stream name", game::ConfigKeys::get_CloudAnalyticsFieldA()},
        {"game name", game::ConfigKeys::get_CloudAnalyticsFieldB()},
        {"geolocation service", game::ConfigKeys::get_GeolocationRequestValue()},
    };
    // An entry that is missing and one that is present but empty are separate failures, and the
    // trace names the entry.
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.what);
        ASSERT_TRUE(entry.value.has_value());
        EXPECT_FALSE(entry.value->empty());
    }
    // The records go to the stream the tests and tools read.
    EXPECT_EQ(game::ConfigKeys::get_CloudAnalyticsFieldA(), AnalyticsEventSender::kDefaultStreamName);
    game::ContentStore::Shutdown();
    game::ConfigKeys::Reset();
}
