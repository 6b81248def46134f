/*
 * Checks which session, crash and custom events reach the Kontagent client through the bridge and
 * the native layer beneath it. NewProcess imitates a kill and relaunch by dropping the state in
 * memory and reloading the user defaults, so a later run sees what the earlier one saved. Start
 * and the posted system notifications drive the session events, while the bridge's own calls
 * become parameter maps in the client's recorded calls. The last test checks the text helpers on
 * their own, without a session.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Libraries/VromKontagent.h"
#include "analytics/KontagentBridge.h"
#include "common/TempDataFolder.h"
#include "platform/KontagentClient.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "storage/ConfigKeys.h"

namespace {

using platform::KontagentClient;
using platform::KontagentParam;

class KontagentBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { NewProcess(); }
    void TearDown() override {
        VromKontagentNative::ResetProcess();
        // The clock set by NewProcess captures the fixture, so it is replaced before the fixture
        // goes away.
        VromKontagentNative::SetClock({});
        game::KontagentBridge::Reset();
        KontagentClient::Reset();
        platform::UserDefaults::Standard().Reload();
    }
    // A process ends without a word (killed) and the next one begins.
    void NewProcess() {
        VromKontagentNative::ResetProcess();
        game::KontagentBridge::Reset();
        KontagentClient::Reset();
        // Without the reload a value still held in memory would seem to have survived the kill.
        platform::UserDefaults::Standard().Reload();
        // The clock reads the member at each call, so a test moves time by changing now.
        VromKontagentNative::SetClock([this] { return now; });
    }
    // Gives each custom event as its name, a colon and its "v" parameter. An event without a value
    // ends in the colon, as in "SESSION_START:".
    static std::vector<std::string> AppEvents() {
        std::vector<std::string> names;
        for (const auto& call : KontagentClient::Calls())
            if (call.kind == "customEvent") names.push_back(call.name + ":" + KontagentParam(call.params, "v"));
        return names;
    }

    TempDataFolder folder;
    std::int64_t now = 1'700'000'000;
};

// Each row tells how one run ends and what the launch after it reports. The number after APP_START
// is the launch count: 1 for the first start, then 2 to 5 after the four runs.
TEST_F(KontagentBridgeTest, SessionsAcrossRunsCountLaunchesAndReportCrashesOfTheRunBefore) {
    const struct {
        const char* name;
        int foregroundWarnings;
        bool backgroundAndBack;  // a stop and a new session before the end
        bool endInBackground;
        std::vector<std::string> nextLaunch;  // the custom events of the next launch
    } runs[] = {
        {"killed in the foreground", 0, false, false, {"APP_START:2", "SESSION_START:", "crashflag:"}},
        {"killed after two memory warnings", 2, false, false,
         {"APP_START:3", "SESSION_START:", "crashflag_memory_warnings:2"}},
        // The count is the process's: the session after the warnings carries them.
        {"killed after warnings of an earlier session", 2, true, false,
         {"APP_START:4", "SESSION_START:", "crashflag_memory_warnings:2"}},
        {"ended in the background, a warning there", 1, false, true, {"APP_START:5", "SESSION_START:"}},
    };
    game::KontagentBridge::Start("key-text");
    EXPECT_EQ(AppEvents(), (std::vector<std::string>{"APP_START:1", "SESSION_START:"}));
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        for (int w = 0; w < run.foregroundWarnings; ++w)
            platform::NotificationCenter::Post("UIApplicationDidReceiveMemoryWarningNotification");
        if (run.backgroundAndBack) {
            // Stops the session and starts another in the same process, which must not set the
            // count of warnings back to zero.
            platform::NotificationCenter::Post(platform::NotificationCenter::kDidEnterBackground);
            platform::NotificationCenter::Post(platform::NotificationCenter::kWillEnterForeground);
        }
        if (run.endInBackground) {
            // The session started at the old value of now, so its stop event has to carry 125.
            now += 125;
            KontagentClient::Reset();
            platform::NotificationCenter::Post(platform::NotificationCenter::kDidEnterBackground);
            EXPECT_EQ(AppEvents(), std::vector<std::string>{"SESSION_STOP:125"});
            // A warning received in the background must not turn this orderly end into a crash:
            // the next launch expects no crash event.
            platform::NotificationCenter::Post("UIApplicationDidReceiveMemoryWarningNotification");
        }
        // This also empties the recorded calls, so the list checked below belongs to the new
        // launch.
        NewProcess();
        game::KontagentBridge::Start("key-text");
        game::KontagentBridge::Start("key-text");  // a second start changes nothing
        EXPECT_EQ(AppEvents(), run.nextLaunch);
    }
    // The count lives under a fixed key: the API key is never written. Both
    // the count and the crash flag are integer defaults.
    auto& defaults = platform::UserDefaults::Standard();
    // One start before the loop and one launch for each of the four runs make 5, so the repeated
    // Start calls were not counted.
    EXPECT_EQ(defaults.IntegerForKey(VromKontagentNative::kLaunchCountKey), 5);
    EXPECT_FALSE(defaults.StringForKey(VromKontagentNative::kLaunchCountKey).has_value());
    EXPECT_FALSE(defaults.HasKey("key-text"));
    const auto savedFlag = [] {
        platform::UserDefaults::Standard().Reload();  // what the file holds
        return platform::UserDefaults::Standard().IntegerForKey(VromKontagentNative::kCrashFlagKey);
    };
    // The saved number selects what the next launch reports: -1 gives a plain crashflag, a
    // positive count gives crashflag_memory_warnings with that count, and 0, saved on entering the
    // background, gives no crash event.
    EXPECT_EQ(savedFlag(), -1);  // in a session, no warning yet
    platform::NotificationCenter::Post("UIApplicationDidReceiveMemoryWarningNotification");
    EXPECT_EQ(savedFlag(), 1);
    platform::NotificationCenter::Post(platform::NotificationCenter::kDidEnterBackground);
    EXPECT_EQ(savedFlag(), 0);
    EXPECT_FALSE(defaults.StringForKey(VromKontagentNative::kCrashFlagKey).has_value());
}

TEST_F(KontagentBridgeTest, EventsLoseTheWellKnownKeysAndGainTheVersionFields) {
    game::AnalyticsTextMap parameters;
    // This key and the next are among the well-known ones that are left out of the event's data.
    parameters.Set("app_version", "1.0.0");
    parameters.Set("st1", "x");
    game::KontagentBridge::LogCustomEvent(std::string("early"), std::string("a"), std::nullopt, std::nullopt, 1, 1,
                                          &parameters);
    EXPECT_TRUE(KontagentClient::Calls().empty());  // nothing before the start

    game::KontagentBridge::Start("key-text");
    KontagentClient::Reset();
    // The empty second subtype and the absent third one are both omitted, while a level of 0 is a
    // real value and is sent as "l". With the two well-known keys gone, the data holds the version
    // fields alone.
    game::KontagentBridge::LogCustomEvent(std::string("only"), std::string("a"), std::string(""), std::nullopt, 0,
                                          std::nullopt, &parameters);
    parameters.Set("weapon", "rifle \"A\"");
    // Now the level is absent and the value is 7, so "v" appears instead of "l". The remaining key
    // comes before the version fields, with its quotes escaped.
    game::KontagentBridge::LogCustomEvent(std::string("more"), std::string("a"), std::string("b"), std::string("c"),
                                          std::nullopt, 7, &parameters);
    const auto calls = KontagentClient::Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].params, (KontagentClient::ParamMap{
                                   {"st1", "a"},
                                   {"l", "0"},
                                   {"data", R"({"ver":"1.0.0","os_version":"ios_8.1","device_version":"iPhone7.2"})"}}));
    EXPECT_EQ(calls[1].params,
              (KontagentClient::ParamMap{
                  {"st1", "a"},
                  {"st2", "b"},
                  {"st3", "c"},
                  {"v", "7"},
                  {"data",
                   R"({"weapon":"rifle \"A\"","ver":"1.0.0","os_version":"ios_8.1","device_version":"iPhone7.2"})"}}));
    // The keys are removed from a copy or skipped while writing; the map passed in still has its
    // three entries.
    EXPECT_EQ(parameters.size(), 3u);  // the caller's map is unchanged
    EXPECT_EQ(game::KontagentBridge::GetUserId(), VromKontagentNative::SenderIdFor("3F2504E0-4F89-41D3-9A0C-0305E82C3301"));

    game::KontagentBridge::TrackRevenue(499);
    ASSERT_EQ(KontagentClient::Calls().size(), 3u);
    EXPECT_EQ(KontagentClient::Calls()[2].kind, "revenueTracking");
    EXPECT_EQ(KontagentClient::Calls()[2].name, "499");
}

TEST(KontagentTexts, MembersAreAppendedBeforeTheLastCharacterAndSenderIdsXorTheHalves) {
    // An empty object takes the member without a comma, and a filled one gets a comma first. Text
    // that is not an object, including empty text, comes back unchanged.
    const struct {
        const char* json;
        const char* expected;
    } cases[] = {{"{}", R"({"ver":"1.0"})"}, {R"({"a":"b"})", R"({"a":"b","ver":"1.0"})"}, {"x", "x"}, {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(VromKontagentNative::AppendMember(c.json, "ver", "1.0"), c.expected);
    }
    // bytes 01..08 and 00..00: the first half alone, read little-endian.
    EXPECT_EQ(VromKontagentNative::SenderIdFor("01020304-0506-0708-0000-000000000000"), "578437695752307201");
    // Both halves are the same eight bytes, so they cancel out to 0.
    EXPECT_EQ(VromKontagentNative::SenderIdFor("01000000-0000-0000-0100-000000000000"), "0");

    game::AnalyticsTextMap map;
    // A null map and an empty one give no text at all, not an empty object.
    EXPECT_FALSE(game::KontagentBridge::ToJson(nullptr).has_value());
    EXPECT_FALSE(game::KontagentBridge::ToJson(&map).has_value());
    map.Set("b", "1");
    map.Set("a", "x\ny");
    // Entries keep the order in which they were set, b before a, and the line break is written as
    // a backslash and an n.
    EXPECT_EQ(game::KontagentBridge::ToJson(&map), R"({"b":"1","a":"x\ny"})");
}

}  // namespace
