/*
 * Feeds settings texts and files to the service settings and checks what the getters answer. A
 * text is parsed into a record, and the getters combine that record with three debug switches that
 * can override it. Reading an existing file also hands its analytics threshold to a static in the
 * player profile, where the bucket test of each profile uses it. The switches and that threshold
 * outlive a test, so the fixture clears the former and restores the latter.
 */
#include "debug/ServiceSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/TempDataFolder.h"
#include "content/CachedDataFileSingleton.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionGroup.h"
#include "profile/PlayerProfile.h"
#include "storage/ConfigKeys.h"

namespace {

using game::ServiceServer;
using game::ServiceSettings;
using game::ServiceSettingsFile;

class ServiceSettingsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Remembered before the settings instance is fetched, so TearDown puts back the value
        // found at the start and not one set along the way.
        threshold = game::PlayerProfile::get_BucketThreshold();
        file = ServiceSettingsFile::get_Instance();
        // A fatal failure here keeps the test body from running, so the tests can use the pointer
        // without checking it.
        ASSERT_NE(file, nullptr);
    }
    void TearDown() override {
        // The options are shared by the whole program. A switch left on would override the values
        // the next test loads.
        ServiceSettingsFile::get_ForceExtraValueOption().SetValue(false, false);
        ServiceSettingsFile::get_DisableOnlineOption().SetValue(false, false);
        ServiceSettingsFile::get_DisableExtraOption().SetValue(false, false);
        game::PlayerProfile::set_BucketThreshold(threshold);
        EngineFixture::TearDown();
    }
    ServiceSettingsFile* file = nullptr;
    std::int32_t threshold = 0;
};

TEST_F(ServiceSettingsTest, FilesSetTheSwitchesAndMissingKeysSwitchTheServicesOff) {
    struct Case {
        const char* name;
        std::string text;
        bool online, extra;
        int extraValue;
        ServiceServer server;
        int threshold;
    };
    // A missing switch counts as off and a missing number as 0, except for the threshold, which
    // falls back to 100. The extra switch is reported on only while online is on. A server number
    // of 0 or no number gives Other, while an unknown one such as 5 gives Default.
    const std::vector<Case> cases = {
        {"complete", "onlineEnabled=1,extraEnabled=1,extraValue=7,serverChoice=1,analyticsThreshold=40", true, true, 7,
         ServiceServer::Staging, 40},
        {"online off takes the extra switch with it", "onlineEnabled=0,extraEnabled=1,extraValue=3,serverChoice=0", false,
         false, 3, ServiceServer::Other, 100},
        {"no keys: online off and server 0, unlike a new record", "", false, false, 0, ServiceServer::Other, 100},
        {"online key missing takes the extra switch with it", "extraEnabled=1,analyticsThreshold=20", false, false, 0,
         ServiceServer::Other, 20},
        {"unknown server", "onlineEnabled=1,serverChoice=5", true, false, 0, ServiceServer::Default, 100},
    };
    // All cases load into the same instance, so a key left out must not keep its earlier value:
    // the empty text has to give 0 right after a case that set 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        file->LoadText(c.text);
        ASSERT_NE(file->get_Settings(), nullptr);
        EXPECT_EQ(file->get_OnlineEnabled(), c.online);
        EXPECT_EQ(file->get_ExtraEnabled(), c.extra);
        EXPECT_EQ(file->get_ExtraValue(), c.extraValue);
        EXPECT_EQ(file->get_ServerChoice(), c.server);
        EXPECT_EQ(file->get_AnalyticsThreshold(), c.threshold);
    }
}

TEST_F(ServiceSettingsTest, AMalformedFileKeepsThePreviousValues) {
    file->LoadText("onlineEnabled=0,extraValue=5");
    // The open parenthesis makes the text unreadable. It is rejected as a whole, so even the
    // well-formed online key in front of it must have no effect.
    file->LoadText("onlineEnabled=1,extraValue=(9");
    EXPECT_FALSE(file->get_OnlineEnabled());
    EXPECT_EQ(file->get_ExtraValue(), 5);
}

TEST_F(ServiceSettingsTest, BeforeAnyFileTheNewRecordsValuesAnswer) {
    ASSERT_NE(file->get_Settings(), nullptr) << "the default record is made on waking, before any file";
    EXPECT_TRUE(file->get_OnlineEnabled());
    EXPECT_TRUE(ServiceSettingsFile::IsOnlineEnabled());
    // A new record differs from an empty text, which would switch online off and give server 0.
    EXPECT_EQ(file->get_ServerChoice(), ServiceServer::Default);
    EXPECT_EQ(file->get_AnalyticsThreshold(), 100);
    EXPECT_EQ(ServiceSettings().ToString(), "Online: True, Extra: False, ExtraValue: 0, Server: 9, AnalyticsThreshold: 100");
}

TEST_F(ServiceSettingsTest, DebugSwitchesOverrideTheFile) {
    file->LoadText("onlineEnabled=1,extraEnabled=1,extraValue=7");
    ServiceSettingsFile::get_ForceExtraValueOption().SetValue(true, false);
    // While the switch is on, the forced value hides the 7 from the file.
    EXPECT_EQ(file->get_ExtraValue(), ServiceSettingsFile::kForcedExtraValue);
    // This switch affects the extra service alone, so online has to stay on.
    ServiceSettingsFile::get_DisableExtraOption().SetValue(true, false);
    EXPECT_TRUE(file->get_OnlineEnabled());
    EXPECT_FALSE(file->get_ExtraEnabled());
    // Cleared first, so that the extra service going off below can only come from the online
    // switch.
    ServiceSettingsFile::get_DisableExtraOption().SetValue(false, false);
    ServiceSettingsFile::get_DisableOnlineOption().SetValue(true, false);
    EXPECT_FALSE(file->get_OnlineEnabled());
    EXPECT_FALSE(file->get_ExtraEnabled());
    // The static query must respect the switch as well, not just the value in the file.
    EXPECT_FALSE(ServiceSettingsFile::IsOnlineEnabled());
}

TEST_F(ServiceSettingsTest, TheFilesThresholdDecidesWhichSampledPlayersSendAnalytics) {
    const std::string path = (std::filesystem::path(dataFolder->get_path()) / "service_settings.txt").string();
    // The header carries the current app version, and the settings follow on their own line. The
    // temporary stream closes at the end of the statement, so the file is complete before it is
    // loaded.
    std::ofstream(path) << "<" << game::CachedDataFile::kHeaderTag << ">" << game::CachedDataFile::kVersionKey << "="
                        << game::ConfigKeys::get_AppVersion() << "\nanalyticsThreshold=60\n";
    file->LoadFile(path);
    ASSERT_EQ(file->get_AnalyticsThreshold(), 60);
    struct Case {
        int bucket;
        bool sends;
    };
    // The limit is inclusive: with a threshold of 60, bucket 59 stays out and bucket 60 sends.
    for (const Case& c : {Case{1, false}, Case{59, false}, Case{60, true}, Case{99, true}}) {
        SCOPED_TRACE(c.bucket);
        game::PlayerProfile profile;
        profile.set_RandomBucket(c.bucket);
        EXPECT_EQ(profile.PassesBucketTest(), c.sends);
    }
}

}  // namespace

// Until a settings file is read the profile's sample test uses the default
// record's threshold, which no player reaches.
TEST_F(ServiceSettingsTest, UntilAFileIsReadNoPlayerIsInTheCloudSample) {
    // The static must agree with the default record, whose threshold is 100. The highest bucket
    // tried below is 99, one short of it.
    EXPECT_EQ(game::PlayerProfile::get_BucketThreshold(), file->get_AnalyticsThreshold());
    game::PlayerProfile profile;
    for (const int bucket : {1, 50, 99}) {
        profile.set_RandomBucket(bucket);
        EXPECT_FALSE(profile.PassesBucketTest()) << bucket;
    }
}

TEST_F(ServiceSettingsTest, OnlyAFileThatWasReadSetsTheAnalyticsThreshold) {
    const std::string missing = (std::filesystem::path(dataFolder->get_path()) / "absent.txt").string();
    // Seven differs from the default of 100, so a failed load that still applied the default
    // record would be noticed.
    game::PlayerProfile::set_BucketThreshold(7);
    file->LoadFile(missing);
    EXPECT_EQ(game::PlayerProfile::get_BucketThreshold(), 7) << "no file: the default record changes nothing";

    const std::string present = (std::filesystem::path(dataFolder->get_path()) / "settings.txt").string();
    // This header names no version, and the threshold below it still has to be applied.
    std::ofstream(present) << "<header>\nanalyticsThreshold=40\n";
    file->LoadFile(present);
    EXPECT_EQ(game::PlayerProfile::get_BucketThreshold(), 40);
}

TEST(ServiceSettingsSwitchesTest, TheThreeSwitchesAreOnTheRootPageBeforeAnyoneReadsThem) {
    // Looked up by name only: asking the getters would make them.
    game::DebugOptionGroup& root = game::DebugOptionGroup::get_Default();
    // Gives null for an unknown name, so a missing option shows up in the check below and is not
    // created by the search.
    const auto named = [&root](const char* name) -> game::DebugOption* {
        for (int i = 0; i < root.get_Count(); ++i)
            if (root.GetOption(i).get_Name() == name) return &root.GetOption(i);
        return nullptr;
    };
    for (const char* name : {ServiceSettingsFile::kForceExtraValueName, ServiceSettingsFile::kDisableOnlineName,
                             ServiceSettingsFile::kDisableExtraName}) {
        const game::DebugOption* option = named(name);
        ASSERT_NE(option, nullptr) << name;
        // The option must be a switch, not just carry the right name.
        EXPECT_NE(dynamic_cast<const game::DebugOptionBool*>(option), nullptr) << name;
    }
    // The getter is called last on purpose. It has to return the very object already on the page,
    // not a second one with the same name.
    EXPECT_EQ(named(ServiceSettingsFile::kDisableOnlineName), &ServiceSettingsFile::get_DisableOnlineOption());
}
