/*
 * Calls the VromAnalytics functions as a game would and checks the JSON records that come out of
 * the "events" spool. Launch and Kill play the start and the abrupt end of a process, while user
 * defaults carry the install and session marks from one launch to the next. Posted notifications
 * stand for backgrounding, store replies and geolocation replies. Reading records first submits
 * everything saved and then returns the whole spool, so indexes keep growing within a test unless
 * it deletes the spool file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Libraries/VromAnalytics.h"
#include "Libraries/VromGeo.h"
#include "common/AnalyticsSpool.h"
#include "common/TempDataFolder.h"
#include "common/WaitUntil.h"
#include "engine/Application.h"
#include "engine/NativeMessageQueue.h"
#include "platform/CustomAppController.h"
#include "platform/DeviceProfile.h"
#include "platform/MainBundle.h"
#include "platform/InfoNotifications.h"
#include "platform/NotificationCenter.h"
#include "platform/SystemLog.h"
#include "platform/UserDefaults.h"

namespace {

// Outside the fixture because the ready callback is a plain function pointer and cannot carry a
// this pointer.
int readySignals = 0;
void OnReady() { ++readySignals; }

class VromAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::NativeMessageQueue::Clear();
        platform::UserDefaults::Standard().Reload();
        VromAWSWrapper::ResetSubmitTime();
        readySignals = 0;
        listener = platform::SystemLog::AddListener([this](const std::string& line) {
            if (line.rfind("[VA]", 0) == 0) logLines.push_back(line);
        });
    }
    void TearDown() override {
        // Runs even when a failed ASSERT ended the test early, so no test leaves analytics running
        // for the next one.
        VromAnalytics_Shutdown();
        platform::SystemLog::RemoveListener(listener);
        engine::NativeMessageQueue::Clear();
        platform::UserDefaults::Standard().Reload();
        platform::DeviceProfile::Parse("{}", "<default>").ApplyToEngine();
    }
    // One process: init, then the login on the main queue.
    static void Launch() {
        // The submit time is static and survives Kill. Resetting it lets the first put of each
        // launch submit, as it would in a new process.
        VromAWSWrapper::ResetSubmitTime();
        VromAnalytics_Init(1, "account", "pool", "role", "role", false, "events", "Marksman", "prod", nullptr,
                           &OnReady);
        // The wait must come before the drain: until the fetch has ended the login may not be in
        // the queue, and the drain would miss it.
        VromAnalytic::get_Current()->get_Aws().WaitIdle();
        engine::NativeMessageQueue::Drain();
    }
    // What reached the spool, after a submission of everything saved.
    static std::vector<nlohmann::json> Records() { return SubmittedRecords("events"); }
    // "type" or "type/st2" per record.
    static std::vector<std::string> Kinds(const std::vector<nlohmann::json>& records) {
        std::vector<std::string> kinds;
        for (const auto& record : records) {
            std::string kind = record["event_type"];
            if (record.contains("st2")) kind += "/" + record["st2"].get<std::string>();
            if (record.contains("st1") && !record.contains("st2")) kind += "/" + record["st1"].get<std::string>();
            kinds.push_back(kind);
        }
        return kinds;
    }
    // A process that ends without going to the background.
    static void Kill() {
        // No background notification is posted, so the session mark stays in the defaults. The
        // next launch takes that mark as the sign of a crash.
        VromAnalytics_Shutdown();
        platform::UserDefaults::Standard().Reload();
    }

    TempDataFolder folder;
    std::vector<std::string> logLines;
    int listener = 0;
};

TEST_F(VromAnalyticsTest, AFirstLaunchRecordsInstallStartDeviceAndSessionWithTheCommonFields) {
    Launch();
    EXPECT_EQ(readySignals, 1);
    const auto records = Records();
    // The order matters as well as the content: the install record comes before the application
    // start, and the session opens last.
    EXPECT_EQ(Kinds(records), (std::vector<std::string>{"apa", "evt/APP_START", "cpu", "evt/SESSION_START"}));
    for (const auto& record : records) {
        EXPECT_EQ(record["kt_v"], "1.1.2");
        // The bundle's short version and its build number.
        EXPECT_EQ(record["v_maj"], engine::Application::get_version());
        EXPECT_EQ(record["v_min"], platform::MainBundle::kBuildNumber);
        EXPECT_EQ(record["game_name"], "Marksman");
        EXPECT_EQ(record["env"], "prod");
        EXPECT_EQ(record["s"], "8C1D5E4A-2B7F-4C9E-A613-5D0F2E8B7A94");
        EXPECT_TRUE(record["ts"].is_number_integer());
        // The user id is left out, not written as null, until one has been set.
        EXPECT_FALSE(record.contains("uid"));
    }
    EXPECT_EQ(records[1]["l"], 0);
    EXPECT_EQ(records[1]["v"], 0);
    EXPECT_FALSE(records[1].contains("n"));
    EXPECT_EQ(records[2]["os"], "8.1");
    EXPECT_EQ(records[2]["d"], "iPhone7,2");
    // Unlike the absent "n" above, a missing carrier keeps its key and holds null.
    EXPECT_TRUE(records[2]["c"].is_null());
    EXPECT_EQ(records[2]["json_data"]["idfv"], "3F2504E0-4F89-41D3-9A0C-0305E82C3301");
    EXPECT_EQ(records[3]["json_data"]["opt_out"], "0");
    // The install mark and the session mark are integer defaults, saved at once.
    {
        // Reads the file itself, since asking UserDefaults would not show that the marks had
        // reached the disk.
        std::ifstream in(platform::UserDefaults::get_FilePath());
        const nlohmann::json saved = nlohmann::json::parse(in);
        EXPECT_EQ(saved[VromAnalytic::kAppInstalledKey], 1);
        EXPECT_TRUE(saved[VromAnalytic::kAppInstalledKey].is_number_integer());
        EXPECT_EQ(saved[VromAnalytic::kSessionActiveKey], 0);
        EXPECT_TRUE(saved[VromAnalytic::kSessionActiveKey].is_number_integer());
    }

    // Background and back: a stop and a start, no second application start.
    platform::NotificationCenter::Post(platform::NotificationCenter::kDidEnterBackground);
    platform::NotificationCenter::Post(platform::NotificationCenter::kWillEnterForeground);
    const auto later = Records();
    // The spool still holds the four launch records, so the stop and the start are at indexes 4
    // and 5. ASSERT stops the test before those are read from a shorter list.
    ASSERT_EQ(later.size(), 6u);
    EXPECT_EQ(Kinds(later)[4], "evt/SESSION_STOP");
    EXPECT_EQ(Kinds(later)[5], "evt/SESSION_START");
}

TEST_F(VromAnalyticsTest, TheDeviceRecordNamesTheCellularCarrierOrNullWithoutOne) {
    // Having no telephony section and having one without a carrier must both end as null.
    const struct {
        const char* profile;
        nlohmann::json carrier;
    } cases[] = {{"{}", nullptr},
                 {R"({"services": {"telephony": {"carrier": "Spark NZ"}}})", "Spark NZ"},
                 {R"({"services": {"telephony": {}}})", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        platform::DeviceProfile::Parse(c.profile, "carrier test").ApplyToEngine();
        // The Kill of the case before leaves its session mark, which would make this launch report
        // a crash.
        platform::UserDefaults::Standard().RemoveObjectForKey(VromAnalytic::kSessionActiveKey);
        Launch();
        std::vector<nlohmann::json> devices;
        for (const auto& record : Records())
            if (record["event_type"] == "cpu") devices.push_back(record);
        ASSERT_FALSE(devices.empty());
        // The spool is not cleared between cases, so device records of earlier launches come first
        // and the last one belongs to this launch.
        EXPECT_EQ(devices.back()["c"], c.carrier);
        Kill();
    }
}

TEST_F(VromAnalyticsTest, TheNextLaunchReportsACrashWhenTheLastOneEndedInASessionOrAfterAWarning) {
    // The mark holds the number of memory warnings, and its presence alone means a crash. Two
    // warnings in the foreground give 2, and none still gives a crash record with 0. Entering the
    // background clears the mark, hence -1, but a warning after that sets it again with the
    // running total: 1 + 1 = 2.
    const struct {
        const char* name;
        int foregroundWarnings;
        bool background;
        int backgroundWarnings;
        int expectedCrashWarnings;  // -1: no crash record
    } cases[] = {
        {"killed in the foreground", 0, false, 0, 0},
        {"killed after two memory warnings", 2, false, 0, 2},
        {"ended in the background", 0, true, 0, -1},
        {"a memory warning after entering the background", 1, true, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without a mark, because the second launch of the case before was killed
        // in its session too.
        platform::UserDefaults::Standard().RemoveObjectForKey(VromAnalytic::kSessionActiveKey);
        platform::UserDefaults::Standard().Synchronize();
        Launch();
        for (int i = 0; i < c.foregroundWarnings; ++i) platform::CustomAppController::DidReceiveMemoryWarning();
        if (c.background) platform::NotificationCenter::Post(platform::NotificationCenter::kDidEnterBackground);
        for (int i = 0; i < c.backgroundWarnings; ++i) platform::CustomAppController::DidReceiveMemoryWarning();
        (void)Records();
        Kill();
        // Everything saved was submitted just before, so deleting the spool drops all records of
        // the first launch. What is read after the next launch is then its own, and kinds[0] is
        // its first record.
        std::filesystem::remove(platform::KinesisRecorder::SpoolPath("events"));

        Launch();
        const auto records = Records();
        const auto kinds = Kinds(records);
        // Not a first launch any more: no install record.
        ASSERT_GE(kinds.size(), 1u);
        EXPECT_EQ(kinds[0], "evt/APP_START");
        const auto crash = std::find(kinds.begin(), kinds.end(), "evt/APP_CRASH");
        if (c.expectedCrashWarnings < 0) {
            EXPECT_EQ(crash, kinds.end());
        } else {
            // ASSERT, because the next line turns this iterator into an index and end() would
            // point past the records.
            ASSERT_NE(crash, kinds.end());
            EXPECT_EQ(records[crash - kinds.begin()]["json_data"]["mem_warnings"], c.expectedCrashWarnings);
        }
        Kill();
        std::filesystem::remove(platform::KinesisRecorder::SpoolPath("events"));
    }
}

TEST_F(VromAnalyticsTest, CustomEventDataHoldsTheGivenTextsAndNumbers) {
    Launch();
    (void)Records();
    std::filesystem::remove(platform::KinesisRecorder::SpoolPath("events"));
    const char* textKeys[] = {"a", "c"};
    const char* textValues[] = {"t", "0"};
    const char* numberKeys[] = {"b", "a"};
    const double numberValues[] = {5.0, 1.5};
    // With both counts at zero the record has no json_data at all, and a null st2 is left out. The
    // next call passes an empty string instead, which is kept as "".
    VromAnalytics_LogCustomEvent("kill", "progress", nullptr, nullptr, 3, 7, nullptr, nullptr, 0, nullptr, nullptr, 0);
    VromAnalytics_LogCustomEvent("kill", "progress", "", nullptr, 3, 7, textKeys, textValues, 2, nullptr, nullptr, 0);
    VromAnalytics_LogCustomEvent(nullptr, nullptr, nullptr, nullptr, 0, 0, textKeys, textValues, 2, numberKeys,
                                 numberValues, 2);
    // A text count of 1 with null arrays: the record gets json_data, but as an empty object
    // because there is no entry to read.
    VromAnalytics_LogCustomEvent("x", "y", nullptr, nullptr, 0, 0, nullptr, nullptr, 1, nullptr, nullptr, 0);
    const auto records = Records();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0]["n"], "kill");
    EXPECT_EQ(records[0]["l"], 3);
    EXPECT_EQ(records[0]["v"], 7);
    EXPECT_FALSE(records[0].contains("json_data"));
    EXPECT_FALSE(records[0].contains("st2"));
    EXPECT_EQ(records[1]["st2"], "");
    EXPECT_EQ(records[1]["json_data"], (nlohmann::json{{"a", "t"}, {"c", "0"}}));
    // A later equal number key replaces the text.
    EXPECT_EQ(records[2]["json_data"], (nlohmann::json{{"a", 1.5}, {"c", "0"}, {"b", 5.0}}));
    EXPECT_EQ(records[3]["json_data"], nlohmann::json::object());

    VromAnalytics_SetUserId("player-7");
    VromAnalytics_LogMonetisationEvent(499);
    // Null takes the user id away again, so the record that follows has no uid key.
    VromAnalytics_SetUserId(nullptr);
    VromAnalytics_LogMonetisationEvent(1);
    const auto money = Records();
    // The spool was not cleared after the custom events: four of those and two monetisation
    // records make six.
    ASSERT_EQ(money.size(), 6u);
    EXPECT_EQ(money[4]["event_type"], "mtu");
    EXPECT_EQ(money[4]["v"], 499);
    EXPECT_EQ(money[4]["uid"], "player-7");
    EXPECT_FALSE(money[5].contains("uid"));

    // The heartbeat records on the main thread at its interval.
    VromAnalytics_StartHeartbeat(1);
    // Each attempt first drains the queue, which is where the heartbeat makes its record, and then
    // submits and reads the spool. Without the drain inside the loop no "pgr" record would appear,
    // however long the wait.
    ASSERT_TRUE(WaitUntil([] {
        engine::NativeMessageQueue::Drain();
        const auto records = Records();
        return std::any_of(records.begin(), records.end(),
                           [](const nlohmann::json& record) { return record["event_type"] == "pgr"; });
    }, std::chrono::seconds(5)));
}

TEST_F(VromAnalyticsTest, LookupsBecomeGeoRecordsAndOnlyTheFirstStoreResponseCounts) {
    Launch();
    (void)Records();
    std::filesystem::remove(platform::KinesisRecorder::SpoolPath("events"));
    // An empty product list does not use up the one store response that counts. The German one
    // after it is recorded, and the French one is then ignored.
    platform::InfoNotifications::Post(VromAnalytic::kProductsNotification, {{"ResponseProducts", nlohmann::json::array()}});
    platform::InfoNotifications::Post(VromAnalytic::kProductsNotification,
                                      {{"ResponseProducts", {{{"priceLocale", {{"countryCode", "DE"}}}}}}});
    platform::InfoNotifications::Post(VromAnalytic::kProductsNotification,
                                      {{"ResponseProducts", {{{"priceLocale", {{"countryCode", "FR"}}}}}}});
    // The reply is JSON text inside a string. Its fields are merged with the two timestamps into
    // one json_data object.
    platform::InfoNotifications::Post(VromGeolocationService::kGotGeolocation,
                                      {{"ServiceReply", R"({"country":"US"})"}, {"req_ts", 10}, {"resp_ts", 12}});
    // This reply is valid JSON but an array, not an object, so it gives a log line and no record.
    platform::InfoNotifications::Post(VromGeolocationService::kGotGeolocation, {{"ServiceReply", "[1]"}});
    const auto records = Records();
    // Five notifications leave two records, one for the store and one for the address lookup.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["st1"], "STORE_LOOKUP");
    EXPECT_EQ(records[0]["json_data"], (nlohmann::json{{"cc", "DE"}}));
    EXPECT_EQ(records[1]["st1"], "IP_LOOKUP");
    EXPECT_EQ(records[1]["json_data"], (nlohmann::json{{"country", "US"}, {"req_ts", 10}, {"resp_ts", 12}}));
    // It sits on the record itself; the exact comparison above shows that it is not part of
    // json_data.
    EXPECT_TRUE(records[1].contains("client_ip"));
    EXPECT_EQ(logLines, std::vector<std::string>{"[VA] cannot process reply returned by geolocation service"});
}

}  // namespace
