#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "common/LogCapture.h"
#include "common/ProjectPaths.h"
#include "common/TempDataFolder.h"
#include "engine/Application.h"
#include "engine/Exceptions.h"
#include "engine/Screen.h"
#include "engine/NativeMessageQueue.h"
#include "engine/Social.h"
#include "engine/SystemInfo.h"
#include "engine/iPhone.h"
#include "platform/DeviceIdentifiers.h"
#include "platform/DeviceProfile.h"
#include "platform/Disk.h"
#include "platform/PaymentQueue.h"

namespace {

namespace fs = std::filesystem;
using engine::Application;
using engine::Screen;
using engine::SystemInfo;
using platform::DeviceProfile;

// Brings every device-driven engine value back to the reference device.
void RestoreReferenceDevice() {
    Application::Reset();
    DeviceProfile().ApplyToEngine();
}

class DeviceProfiles : public ::testing::Test {
protected:
    void TearDown() override { RestoreReferenceDevice(); }
};

std::string DefaultProfilePath() {
    return DeviceProfile::DefaultPath(ShippedAssetsDir());
}

TEST_F(DeviceProfiles, TheShippedDefaultIsAnIPhone6AndMatchesTheBuiltInDefaults) {
    LogCapture log;
    const DeviceProfile shipped = DeviceProfile::Load(DefaultProfilePath());
    EXPECT_EQ(log.Messages().size(), 0u) << log.Dump();
    shipped.ApplyToEngine();

    EXPECT_EQ(Screen::get_width(), 1334);
    EXPECT_EQ(Screen::get_height(), 750);
    EXPECT_EQ(Screen::get_dpi(), 326.0f);
    EXPECT_EQ(Screen::get_orientation(), engine::ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(SystemInfo::get_deviceModel(), "iPhone7,2");
    EXPECT_EQ(SystemInfo::get_operatingSystem(), "iPhone OS 8.1");
    EXPECT_EQ(SystemInfo::get_deviceType(), engine::DeviceType::Handheld);
    EXPECT_EQ(engine::iPhone::get_generation(), engine::iPhoneGeneration::iPhone6);
    EXPECT_EQ(Application::get_platform(), engine::RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(Application::get_internetReachability(), engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Application::get_systemLanguage(), engine::SystemLanguage::English);
    EXPECT_EQ(shipped.get_country(), "US");
    EXPECT_FALSE(shipped.get_freeDiskBytes().has_value());
    EXPECT_FALSE(platform::Disk::GetFixedFreeBytes().has_value());
    EXPECT_EQ(DeviceProfile::Current().get_source(), DefaultProfilePath());

    // An empty profile and the engine's own defaults are the same device.
    const DeviceProfile empty = DeviceProfile::Parse("{}", "empty.json");
    EXPECT_EQ(empty.get_screenWidth(), shipped.get_screenWidth());
    EXPECT_EQ(empty.get_screenHeight(), shipped.get_screenHeight());
    EXPECT_EQ(empty.get_iPhone().vendorIdentifier, shipped.get_iPhone().vendorIdentifier);
    EXPECT_EQ(empty.get_iPhone().advertisingIdentifier, shipped.get_iPhone().advertisingIdentifier);
    EXPECT_EQ(empty.get_systemInfo().deviceUniqueIdentifier, shipped.get_systemInfo().deviceUniqueIdentifier);
    EXPECT_EQ(empty.get_systemInfo().graphicsDeviceName, shipped.get_systemInfo().graphicsDeviceName);
    EXPECT_EQ(empty.get_systemInfo().systemMemorySize, shipped.get_systemInfo().systemMemorySize);
    Screen::Reset();
    EXPECT_EQ(Screen::get_width(), 1334);
    EXPECT_EQ(Screen::get_height(), 750);
}

TEST_F(DeviceProfiles, EachFieldOverridesItsDefault) {
    struct Case {
        const char* json;
        std::function<void(const DeviceProfile&)> check;
    };
    const Case cases[] = {
        {R"({"screen": {"width": 1536, "height": 2048}})",
         [](const DeviceProfile&) {
             EXPECT_EQ(Screen::get_width(), 2048);
             EXPECT_EQ(Screen::get_height(), 1536);
         }},
        {R"({"screen": {"dpi": 264.5}})", [](const DeviceProfile&) { EXPECT_EQ(Screen::get_dpi(), 264.5f); }},
        {R"({"screen": {"orientation": "Portrait"}})",
         [](const DeviceProfile&) {
             EXPECT_EQ(Screen::get_orientation(), engine::ScreenOrientation::Portrait);
             EXPECT_EQ(Screen::get_width(), 750);
         }},
        {R"({"device": {"model": "iPad2,5"}})",
         [](const DeviceProfile&) {
             EXPECT_EQ(SystemInfo::get_deviceModel(), "iPad2,5");
             EXPECT_EQ(engine::iPhone::get_generation(), engine::iPhoneGeneration::iPadMini1Gen);
         }},
        {R"({"device": {"model": "iPad2,5", "generation": "iPodTouch4Gen"}})",
         [](const DeviceProfile&) {
             EXPECT_EQ(engine::iPhone::get_generation(), engine::iPhoneGeneration::iPodTouch4Gen);
         }},
        {R"({"device": {"name": "Test Phone"}})",
         [](const DeviceProfile&) { EXPECT_EQ(SystemInfo::get_deviceName(), "Test Phone"); }},
        {R"({"device": {"uniqueIdentifier": "abc"}})",
         [](const DeviceProfile&) { EXPECT_EQ(SystemInfo::get_deviceUniqueIdentifier(), "abc"); }},
        {R"({"device": {"type": "Desktop"}})",
         [](const DeviceProfile&) { EXPECT_EQ(SystemInfo::get_deviceType(), engine::DeviceType::Desktop); }},
        {R"({"device": {"platform": "LinuxPlayer"}})",
         [](const DeviceProfile&) { EXPECT_EQ(Application::get_platform(), engine::RuntimePlatform::LinuxPlayer); }},
        {R"({"device": {"operatingSystem": "iPhone OS 7.1.2"}})",
         [](const DeviceProfile&) { EXPECT_EQ(SystemInfo::get_operatingSystem(), "iPhone OS 7.1.2"); }},
        {R"({"device": {"processorType": "Apple A7", "processorCount": 4, "memoryMB": 512}})",
         [](const DeviceProfile&) {
             EXPECT_EQ(SystemInfo::get_processorType(), "Apple A7");
             EXPECT_EQ(SystemInfo::get_processorCount(), 4);
             EXPECT_EQ(SystemInfo::get_systemMemorySize(), 512);
         }},
        {R"({"device": {"gpu": {"name": "PowerVR SGX 543", "vendor": "Imagination", "memoryMB": 128, "shaderLevel": 20}}})",
         [](const DeviceProfile&) {
             EXPECT_EQ(SystemInfo::get_graphicsDeviceName(), "PowerVR SGX 543");
             EXPECT_EQ(SystemInfo::get_graphicsDeviceVendor(), "Imagination");
             EXPECT_EQ(SystemInfo::get_graphicsMemorySize(), 128);
             EXPECT_EQ(SystemInfo::get_graphicsShaderLevel(), 20);
         }},
        {R"({"device": {"supports": {"gyroscope": false, "renderTextures": false}}})",
         [](const DeviceProfile&) {
             EXPECT_FALSE(SystemInfo::get_supportsGyroscope());
             EXPECT_FALSE(SystemInfo::get_supportsRenderTextures());
             EXPECT_TRUE(SystemInfo::get_supportsAccelerometer());
         }},
        {R"({"locale": {"language": "German", "country": "AT"}})",
         [](const DeviceProfile& profile) {
             EXPECT_EQ(Application::get_systemLanguage(), engine::SystemLanguage::German);
             EXPECT_EQ(profile.get_country(), "AT");
         }},
        {R"({"disk": {"free": 104857600}})",
         [](const DeviceProfile&) { EXPECT_EQ(platform::Disk::GetFreeBytes("/"), 104857600u); }},
        {R"({"network": {"reachability": "NotReachable"}})",
         [](const DeviceProfile&) {
             EXPECT_EQ(Application::get_internetReachability(), engine::NetworkReachability::NotReachable);
         }},
        {R"({"network": {"reachability": "ReachableViaWWAN"}})",
         [](const DeviceProfile&) {
             EXPECT_EQ(Application::get_internetReachability(),
                       engine::NetworkReachability::ReachableViaCarrierDataNetwork);
         }},
        {R"({"identifiers": {"vendor": "V-1", "advertising": "A-1", "trackingEnabled": false}})",
         [](const DeviceProfile&) {
             EXPECT_EQ(engine::iPhone::get_vendorIdentifier(), "V-1");
             EXPECT_EQ(engine::iPhone::get_advertisingIdentifier(), "A-1");
             EXPECT_FALSE(engine::iPhone::get_advertisingTrackingEnabled());
         }},
        {R"({"services": {"store": {"products": [{"id": "coins_100", "price": "0.99"}]}}})",
         [](const DeviceProfile& profile) {
             EXPECT_EQ(profile.get_Section("store")["products"][0]["id"], "coins_100");
             EXPECT_TRUE(profile.get_Section("ads").is_object());
             EXPECT_TRUE(profile.get_Section("ads").empty());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        RestoreReferenceDevice();
        LogCapture log;
        const DeviceProfile profile = DeviceProfile::Parse(c.json, "override.json");
        profile.ApplyToEngine();
        c.check(profile);
        EXPECT_EQ(log.Messages().size(), 0u) << log.Dump();
    }
}

TEST_F(DeviceProfiles, BadValuesThrowFormatExceptionNamingTheFileAndField) {
    struct Case {
        const char* json;
        const char* field;
    };
    const Case cases[] = {
        {R"({"screen": {"width": 0}})", "screen.width"},
        {R"({"screen": {"height": "tall"}})", "screen.height"},
        {R"({"screen": {"dpi": -3}})", "screen.dpi"},
        {R"({"screen": {"orientation": "Sideways"}})", "screen.orientation"},
        {R"({"screen": []})", "screen"},
        {R"({"device": {"type": "Phablet"}})", "device.type"},
        {R"({"device": {"generation": "iPhone9000"}})", "device.generation"},
        {R"({"device": {"generation": 21}})", "device.generation"},
        {R"({"device": {"platform": "Amiga"}})", "device.platform"},
        {R"({"device": {"processorCount": 0}})", "device.processorCount"},
        {R"({"device": {"gpu": {"shaderLevel": 2.5}}})", "device.gpu.shaderLevel"},
        {R"({"device": {"supports": {"gyroscope": "yes"}}})", "device.supports.gyroscope"},
        {R"({"locale": {"language": "Klingon"}})", "locale.language"},
        {R"({"locale": {"country": 1}})", "locale.country"},
        {R"({"disk": {"free": "plenty"}})", "disk.free"},
        {R"({"disk": {"free": -1}})", "disk.free"},
        {R"({"network": {"reachability": "ReachableViaLocalAreaNetwork"}})", "network.reachability"},
        {R"({"identifiers": {"trackingEnabled": 1}})", "identifiers.trackingEnabled"},
        {R"({"services": {"store": 3}})", "services.store"},
        {R"([1, 2])", "the document"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            (void)DeviceProfile::Parse(c.json, "phone.json");
            ADD_FAILURE() << "no exception";
        } catch (const engine::FormatException& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("phone.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.field), std::string::npos) << message;
        }
    }
}

TEST_F(DeviceProfiles, MalformedJsonThrowsFormatExceptionWithThePosition) {
    // A syntax error, and a number no double holds.
    for (const char* text : {"{\"screen\": {\"width\": 750,", "{\"screen\": {\"width\": 1e999}}"}) {
        try {
            (void)DeviceProfile::Parse(text, "broken.json");
            ADD_FAILURE() << "no exception for " << text;
        } catch (const engine::FormatException& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("broken.json"), std::string::npos) << message;
            EXPECT_NE(message.find("not valid JSON"), std::string::npos) << message;
        }
    }
}

TEST_F(DeviceProfiles, AnUnreadableFileThrowsIOExceptionNamingTheFileAndTheProfile) {
    TempDataFolder data;
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"missing", data.get_path() + "/no-such-device.json"},
        {"a folder", data.get_path()},
        {"a file whose read fails", "/proc/self/mem"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            (void)DeviceProfile::Load(c.path);
            ADD_FAILURE() << "no exception";
        } catch (const engine::IOException& error) {
            EXPECT_NE(std::string(error.what()).find("device profile '" + c.path + "'"), std::string::npos)
                << error.what();
        }
    }
}

TEST_F(DeviceProfiles, UnknownFieldsAreWarnedAboutAndIgnored) {
    LogCapture log;
    const DeviceProfile profile = DeviceProfile::Parse(R"({"screen": {"widht": 100}, "weather": "rain"})", "typo.json");
    EXPECT_EQ(profile.get_screenWidth(), 750);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2) << log.Dump();
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "'screen.widht'"));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "'weather'"));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "typo.json"));
}

TEST_F(DeviceProfiles, EnumeratorNamesIgnoreCase) {
    const DeviceProfile profile =
        DeviceProfile::Parse(R"({"device": {"generation": "ipadair2"}, "locale": {"language": "french"}})", "x");
    EXPECT_EQ(profile.get_iPhone().generation, engine::iPhoneGeneration::iPadAir2);
    EXPECT_EQ(profile.get_language(), engine::SystemLanguage::French);
}

}  // namespace

namespace {

TEST_F(DeviceProfiles, AGameCentreSectionGivesTheLocalPlayerAndThePlatformsPercentages) {
    engine::Social::Reset();
    LogCapture log;
    const DeviceProfile profile = DeviceProfile::Parse(
        R"({"services": {"gameCentre": {"signsIn": false, "reportResult": "failure",
            "achievements": {"goal_a": 40, "goal_b": "bad"}}}})",
        "centre.json");
    profile.ApplyToEngine();
    ASSERT_NE(engine::Social::get_localUser(), nullptr);
    EXPECT_FALSE(engine::Social::get_localUser()->acceptsSignIn);
    EXPECT_EQ(engine::Social::get_AcceptedPercents(), (std::map<std::string, double>{{"goal_a", 40.0}}));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "'goal_b' needs a percentage")) << log.Dump();
    engine::Social::get_localUser()->set_authenticated(true);
    bool answered = false, succeeded = true;
    engine::Social::ReportProgress("goal_a", 60.0, [&](bool success) {
        answered = true;
        succeeded = success;
    });
    EXPECT_FALSE(answered) << "answers come through the message queue";
    engine::NativeMessageQueue::Drain();
    EXPECT_TRUE(answered);
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(engine::Social::get_AcceptedPercents().at("goal_a"), 40.0);

    // Without the section nothing changes; the default profile has none.
    engine::Social::Reset();
    DeviceProfile().ApplyToEngine();
    EXPECT_EQ(engine::Social::get_localUser(), nullptr);
}

}  // namespace

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(DeviceProfiles, IdentifiersTheProfileDoesNotNameAreTheInstallationsAndLastAcrossRuns) {
    using platform::DeviceIdentifiers;
    TempDataFolder data;
    const std::string file = (fs::path(data.get_path()) / DeviceIdentifiers::kFileName).string();
    const DeviceIdentifiers::Values first = DeviceIdentifiers::LoadOrCreate(data.get_path());
    EXPECT_TRUE(DeviceIdentifiers::IsUuid(first.vendor)) << first.vendor;
    EXPECT_TRUE(DeviceIdentifiers::IsUuid(first.advertising)) << first.advertising;
    EXPECT_NE(first.vendor, first.advertising);
    EXPECT_EQ(first.vendor[14], '4');
    ASSERT_TRUE(fs::exists(file));
    const std::string written = ReadFile(file);

    // The next launch of the same installation reads them back unchanged.
    const DeviceIdentifiers::Values again = DeviceIdentifiers::LoadOrCreate(data.get_path());
    EXPECT_EQ(again.vendor, first.vendor);
    EXPECT_EQ(again.advertising, first.advertising);
    EXPECT_EQ(ReadFile(file), written);

    // The shipped profile names neither; a profile that names one keeps it.
    const DeviceProfile shipped = DeviceProfile::Load(DefaultProfilePath());
    EXPECT_FALSE(shipped.get_namesVendorIdentifier());
    shipped.ApplyToEngine();
    DeviceIdentifiers::ApplyInstallation(shipped, data.get_path());
    EXPECT_EQ(engine::iPhone::get_vendorIdentifier(), first.vendor);
    EXPECT_EQ(engine::iPhone::get_advertisingIdentifier(), first.advertising);
    EXPECT_TRUE(engine::iPhone::get_advertisingTrackingEnabled());

    const DeviceProfile named =
        DeviceProfile::Parse(R"({"identifiers": {"vendor": "V-1", "trackingEnabled": false}})", "named.json");
    named.ApplyToEngine();
    DeviceIdentifiers::ApplyInstallation(named, data.get_path());
    EXPECT_EQ(engine::iPhone::get_vendorIdentifier(), "V-1");
    EXPECT_EQ(engine::iPhone::get_advertisingIdentifier(), first.advertising);
    EXPECT_FALSE(engine::iPhone::get_advertisingTrackingEnabled());
}

TEST_F(DeviceProfiles, AnUnreadableIdentifierFileIsLoggedAndItsBadEntriesMadeAnew) {
    using platform::DeviceIdentifiers;
    const std::string good = "0A1B2C3D-4E5F-4071-8293-A4B5C6D7E8F9";
    struct Case {
        std::string content;
        bool keepsVendor;
    };
    const Case cases[] = {
        {"not json", false},
        {"[1, 2]", false},
        {R"({"vendor": 5, "advertising": ")" + good + R"("})", false},
        {R"({"vendor": ")" + good + R"(", "advertising": "0a1b2c3d-4e5f-4071-8293-a4b5c6d7e8f9"})", true},
        {R"({"vendor": ")" + good + R"(", "advertising": "0A1B2C3D-4E5F-4071-8293-A4B5C6D7E8F"})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        TempDataFolder data;
        const std::string file = (fs::path(data.get_path()) / DeviceIdentifiers::kFileName).string();
        std::ofstream(file) << c.content;
        LogCapture log;
        const DeviceIdentifiers::Values values = DeviceIdentifiers::LoadOrCreate(data.get_path());
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, DeviceIdentifiers::kFileName)) << log.Dump();
        EXPECT_TRUE(DeviceIdentifiers::IsUuid(values.vendor));
        EXPECT_TRUE(DeviceIdentifiers::IsUuid(values.advertising));
        EXPECT_EQ(values.vendor == good, c.keepsVendor);
        // The repaired file is read back without a complaint.
        LogCapture after;
        const DeviceIdentifiers::Values reread = DeviceIdentifiers::LoadOrCreate(data.get_path());
        EXPECT_EQ(reread.vendor, values.vendor);
        EXPECT_EQ(reread.advertising, values.advertising);
        EXPECT_EQ(after.Messages().size(), 0u) << after.Dump();
    }
}

}  // namespace

namespace {

TEST_F(DeviceProfiles, DamagedValuesAreWarnedAboutWithTheValueUsedInstead) {
    struct Case {
        const char* json;
        const char* key;
        const char* found;
        const char* instead;
        std::function<void(const DeviceProfile&)> check;
    };
    const Case cases[] = {
        {R"({"services": {"timeServer": {"host": "127.0.0.1", "port": 70000}}})", "services.timeServer.port", "70000",
         "the default time server",
         [](const DeviceProfile& p) { EXPECT_FALSE(p.get_Section("timeServer").contains("port")); }},
        {R"({"services": {"timeServer": {"host": 7, "port": 4123}}})", "services.timeServer.host", "7",
         "the default time server",
         [](const DeviceProfile& p) { EXPECT_FALSE(p.get_Section("timeServer").contains("host")); }},
        {R"({"services": {"store": {"products": [{"id": "coins", "price": "NaN"}]}}})",
         "services.store.products[0].price", "\"NaN\"", "0.0",
         [](const DeviceProfile& p) { EXPECT_EQ(p.get_Section("store")["products"][0]["price"], 0.0); }},
        {R"({"services": {"store": {"products": [{"id": "coins", "price": -1}]}}})",
         "services.store.products[0].price", "-1", "0.0",
         [](const DeviceProfile& p) { EXPECT_EQ(p.get_Section("store")["products"][0]["price"], 0.0); }},
        {R"({"services": {"store": {"products": [5, {"id": "coins"}]}}})", "services.store.products[0]", "5",
         "nothing",
         [](const DeviceProfile& p) { EXPECT_EQ(p.get_Section("store")["products"], nlohmann::json::parse(R"([{"id": "coins"}])")); }},
        {R"({"services": {"videoAds": {"zones": {"z1": {"rewarded": true, "amount": 1e308}}}}})",
         "services.videoAds.zones.z1.amount", "1e+308", "0",
         [](const DeviceProfile& p) { EXPECT_EQ(p.get_Section("videoAds")["zones"]["z1"]["amount"], 0); }},
        {R"({"services": {"videoAds": {"zones": {"z1": {"amount": 2.5}}}}})", "services.videoAds.zones.z1.amount",
         "2.5", "0", [](const DeviceProfile& p) { EXPECT_EQ(p.get_Section("videoAds")["zones"]["z1"]["amount"], 0); }},
        {R"({"services": {"videoAds": {"zones": 3}}})", "services.videoAds.zones", "3", "none",
         [](const DeviceProfile& p) { EXPECT_FALSE(p.get_Section("videoAds").contains("zones")); }},
        {R"({"services": {"interstitialAds": {"units": {"u1": "sometimes"}}}})", "services.interstitialAds.units.u1",
         "\"sometimes\"", "\"fail\"",
         [](const DeviceProfile& p) { EXPECT_EQ(p.get_Section("interstitialAds")["units"]["u1"], "fail"); }},
        {R"({"services": {"supportDesk": {"notificationCount": "3"}}})", "services.supportDesk.notificationCount",
         "\"3\"", "0",
         [](const DeviceProfile& p) { EXPECT_EQ(p.get_Section("supportDesk")["notificationCount"], 0); }},
        {R"({"services": {"offerWall": {"available": "yes"}}})", "services.offerWall.available", "\"yes\"", "true",
         [](const DeviceProfile& p) { EXPECT_EQ(p.get_Section("offerWall")["available"], true); }},
        {R"({"services": {"audio": {"outputVolume": 1.5}}})", "services.audio.outputVolume", "1.5", "1.0",
         [](const DeviceProfile& p) { EXPECT_EQ(p.get_Section("audio")["outputVolume"], 1.0); }},
        {R"({"services": {"twitter": {"httpStatus": 42}}})", "services.twitter.httpStatus", "42", "200",
         [](const DeviceProfile& p) { EXPECT_EQ(p.get_Section("twitter")["httpStatus"], 200); }},
        {R"({"device": {"operatingSystem": "iPhone OS eight"}})", "device.operatingSystem", "\"iPhone OS eight\"",
         "\"iPhone OS 8.1\"",
         [](const DeviceProfile& p) { EXPECT_EQ(p.get_systemInfo().operatingSystem, "iPhone OS 8.1"); }},
        {R"({"device": {"operatingSystem": "iPhone OS 99999999999"}})", "device.operatingSystem",
         "\"iPhone OS 99999999999\"", "\"iPhone OS 8.1\"",
         [](const DeviceProfile& p) { EXPECT_EQ(p.get_systemInfo().operatingSystem, "iPhone OS 8.1"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        LogCapture log;
        const DeviceProfile profile = DeviceProfile::Parse(c.json, "damaged.json");
        c.check(profile);
        ASSERT_EQ(log.Count(engine::LogType::Warning), 1) << log.Dump();
        const std::string message = log.Messages().at(0).message;
        EXPECT_NE(message.find("'damaged.json'"), std::string::npos) << message;
        EXPECT_NE(message.find(std::string(c.key) + " " + c.found + " is not"), std::string::npos) << message;
        EXPECT_NE(message.find(std::string("; ") + c.instead + " is used instead"), std::string::npos) << message;
    }
}

TEST_F(DeviceProfiles, UnknownServicesAndServiceKeysAreWarnedAboutAndIgnored) {
    LogCapture log;
    const DeviceProfile profile = DeviceProfile::Parse(
        R"({"services": {"weather": {"rain": true}, "timeServer": {"hots": "127.0.0.1"},
            "videoAds": {"zones": {"z1": {"amout": 3}}}, "store": {"products": [{"id": "a", "prise": 1}]}}})",
        "typo.json");
    EXPECT_EQ(log.Count(engine::LogType::Warning), 4) << log.Dump();
    for (const char* key : {"'services.weather'", "'services.timeServer.hots'", "'services.videoAds.zones.z1.amout'",
                            "'services.store.products[0].prise'"})
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, std::string("unknown field ") + key)) << key << log.Dump();
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "typo.json"));
    EXPECT_EQ(profile.get_Section("store")["products"][0]["id"], "a");
}

TEST_F(DeviceProfiles, EveryServiceKeyGivenWellLoadsWithoutAWord) {
    const char* text = R"({"device": {"operatingSystem": "iPhone OS 7.1.2"}, "services": {
        "audio": {"otherAudioPlaying": true, "outputVolume": 0.25},
        "cloud": {"account": true, "containers": ["iCloud.sample.container"]},
        "cloudAnalytics": {"identityId": "id-1", "identityFails": false, "expiredToken": false,
                           "submitFailures": 1, "submitDelayMs": 200},
        "contentPlacement": {"available": true, "notificationValues": {"more_games": "4"}},
        "contentServer": {"root": "http://127.0.0.1:8080/content/"},
        "gameCentre": {"localUser": true, "signsIn": true, "reportResult": "failure", "achievements": {"goal": 50}},
        "interstitialAds": {"units": {"a": "fill", "b": "fail", "c": "never"}},
        "keychain": {"key": "4d6b736d2e6b636861696e2e76319e27"},
        "offerWall": {"available": true, "coinsPerRequest": 12.5, "closeOnLaunch": false},
        "reachability": {"lookUpHosts": true},
        "remoteNotifications": {"deviceToken": "0aff", "registrationError": "no entitlement"},
        "store": {"canMakePayments": true, "requestError": "offline",
                  "products": [{"id": "coins", "title": "Coins", "description": "100 coins", "price": "0.99",
                                "currencyCode": "USD", "currencySymbol": "$", "locale": "en_US", "country": "US",
                                "outcome": "deferred", "errorCode": 5, "errorMessage": "no", "restorable": true}]},
        "supportDesk": {"available": true, "notificationCount": -2},
        "timeServer": {"host": "127.0.0.1", "port": 123},
        "twitter": {"canTweet": true, "composerResult": "cancelled", "accountAccess": true, "hasAccount": true,
                    "userName": "player", "httpStatus": 403},
        "videoAds": {"zones": {"z1": {"video": true, "rewarded": true, "amount": 5.0, "rewardName": "coins",
                                      "result": "none"}}}}})";
    LogCapture log;
    const DeviceProfile profile = DeviceProfile::Parse(text, "full.json");
    EXPECT_EQ(log.Messages().size(), 0u) << log.Dump();
    // A price as text and a whole number written with a point are taken as the numbers they are.
    EXPECT_EQ(profile.get_Section("store")["products"][0]["price"], 0.99);
    EXPECT_TRUE(profile.get_Section("videoAds")["zones"]["z1"]["amount"].is_number_integer());
    EXPECT_EQ(profile.get_Section("videoAds")["zones"]["z1"]["amount"], 5);
    EXPECT_EQ(profile.get_systemInfo().operatingSystem, "iPhone OS 7.1.2");
    // Off the phone the operating system is the host's and is left as given.
    const DeviceProfile desktop = DeviceProfile::Load((fs::path(ShippedAssetsDir()) / "Devices" / "desktop.json").string());
    EXPECT_EQ(desktop.get_systemInfo().operatingSystem, "Linux");
    EXPECT_EQ(log.Messages().size(), 0u) << log.Dump();
}

TEST_F(DeviceProfiles, TheStoreOffersAPriceGivenAsTextAndNoneForADamagedOne) {
    TempDataFolder data;
    LogCapture log;
    DeviceProfile::Parse(R"({"services": {"store": {"products": [{"id": "a", "price": "0.99"}, {"id": "b", "price": "NaN"}]}}})",
                         "store.json")
        .ApplyToEngine();
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1) << log.Dump();
    std::vector<platform::PaymentQueue::Product> offered;
    platform::PaymentQueue::Default().RequestProducts(
        {"a", "b"}, [&](const std::vector<platform::PaymentQueue::Product>& products) { offered = products; }, {});
    engine::NativeMessageQueue::Drain();
    platform::PaymentQueue::Reset();
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_FLOAT_EQ(offered[0].price, 0.99f);
    EXPECT_EQ(offered[1].price, 0.0f);
}

// The shipped phone's store knows every product the shipped game data sells, at
// its authored price: a product the store does not answer could never be bought.
TEST_F(DeviceProfiles, TheShippedStoreAnswersEveryShippedProductAtItsAuthoredPrice) {
    TempDataFolder data;
    pugi::xml_document products;
    const fs::path file = fs::path(ShippedAssetsDir()) / "Resources" / "GameData" / "Products.xml";
    ASSERT_TRUE(products.load_file(file.c_str())) << file;
    std::map<std::string, float> authored;
    for (const pugi::xml_node record : products.child("ProductDefinition").children("Record"))
        authored[record.child_value("productId")] = record.child("price").text().as_float();
    ASSERT_FALSE(authored.empty());

    DeviceProfile::Load(DefaultProfilePath()).ApplyToEngine();
    std::vector<std::string> ids;
    for (const auto& [id, price] : authored) ids.push_back(id);
    std::vector<platform::PaymentQueue::Product> offered;
    bool failed = false;
    platform::PaymentQueue::Default().RequestProducts(
        ids, [&](const std::vector<platform::PaymentQueue::Product>& answer) { offered = answer; },
        [&](const std::string&, std::int32_t) { failed = true; });
    engine::NativeMessageQueue::Drain();
    EXPECT_TRUE(platform::PaymentQueue::Default().CanMakePayments());
    platform::PaymentQueue::Reset();

    ASSERT_FALSE(failed);
    std::map<std::string, float> answered;
    for (const platform::PaymentQueue::Product& product : offered) {
        answered[product.id] = product.price;
        EXPECT_FALSE(product.title.empty()) << product.id;
        EXPECT_EQ(product.currencyCode, "USD") << product.id;
    }
    EXPECT_EQ(answered, authored);
}

}  // namespace
