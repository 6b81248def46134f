/*
 * Covers the entry points for device and system state: language, time zone, uptime, notifications,
 * free space, backup marks, alerts and the activity indicator. Most tests first set up the
 * platform side, through an override, a device profile or a launch call, then call the C function
 * and compare its result or the state recorded by classes such as AlertCenter and
 * LocalNotifications. These classes keep their state for the whole process, so the fixture resets
 * them before and after a test.
 */
#include <gtest/gtest.h>

#include <sys/xattr.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "Libraries/VromSys.h"
#include "common/LoggingFixture.h"
#include "engine/Application.h"
#include "platform/AlertCenter.h"
#include "platform/CustomAppController.h"
#include "platform/DeviceLocale.h"
#include "platform/DeviceProfile.h"
#include "platform/Disk.h"
#include "platform/FileAttributes.h"
#include "platform/LocalNotifications.h"

namespace fs = std::filesystem;

namespace {

// Takes ownership of a string returned by an entry point and releases it with std::free, so call
// it once per returned pointer. A null pointer gives "<null>" and nothing is freed.
std::string Take(char* text) {
    std::unique_ptr<char, void (*)(void*)> owned(text, std::free);
    return owned ? std::string(owned.get()) : std::string("<null>");
}

// The base fixture is set up first and torn down last, so its data folder and log lines can be
// used throughout. Overrides for language, free space and profile are undone in TearDown, which
// also runs after a failed ASSERT.
class VromSysDeviceTest : public LoggingFixture {
protected:
    void SetUp() override {
        LoggingFixture::SetUp();
        platform::CustomAppController::Reset();
        platform::LocalNotifications::Reset();
        platform::AlertCenter::Reset();
        Pressed().clear();
    }
    // A static list, because Record is passed as a plain function pointer and has no test object
    // to write to. SetUp clears it.
    static std::vector<int>& Pressed() {
        static std::vector<int> pressed;
        return pressed;
    }
    static void Record(int32_t index) { Pressed().push_back(index); }
    void TearDown() override {
        platform::AlertCenter::Reset();
        platform::DeviceLocale::SetPreferredLanguageOverride(std::nullopt);
        platform::CustomAppController::Reset();
        platform::LocalNotifications::Reset();
        platform::Disk::SetFixedFreeBytes(std::nullopt);
        platform::DeviceProfile::Parse("{}", "<test>").ApplyToEngine();
        LoggingFixture::TearDown();
    }
};

// Chinese is treated apart from the other languages. The language code reduces it to its script,
// so zh-HK gives zh-Hant, while the preferred language keeps the whole tag. Other tags are cut at
// '-' or '_' by both functions: en-GB gives en and pt_BR gives pt.
TEST_F(VromSysDeviceTest, LanguageEntryPointsReadTheFirstPreferredLanguage) {
    struct Case {
        const char* entry;
        const char* code;       // VromSys_GetLanguageCode
        const char* preferred;  // VromSys_GetPreferredLanguage
    };
    const Case cases[] = {
        {"zh-Hans", "zh-Hans", "zh-Hans"}, {"zh-HK", "zh-Hant", "zh-HK"}, {"zh-Hant-TW", "zh-Hant", "zh-Hant-TW"},
        {"en-GB", "en", "en"},             {"fr", "fr", "fr"},           {"pt_BR", "pt", "pt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        platform::DeviceLocale::SetPreferredLanguageOverride(c.entry);
        EXPECT_EQ(Take(VromSys_GetLanguageCode()), c.code);
        char buffer[32] = {};
        // The result is the length without the terminator, 7 for zh-Hans.
        EXPECT_EQ(VromSys_GetPreferredLanguage(sizeof buffer, buffer), static_cast<int32_t>(std::strlen(c.preferred)));
        EXPECT_STREQ(buffer, c.preferred);
    }
}

TEST_F(VromSysDeviceTest, PreferredLanguageKeepsTheBufferContract) {
    platform::DeviceLocale::SetPreferredLanguageOverride("zh-Hans");  // 7 bytes
    struct Case {
        int32_t size;
        bool withBuffer;
        int32_t result;
        const char* written;  // what the buffer holds afterwards
    };
    // Size 0 without a buffer asks for the space needed: 7 bytes and a terminator make 8. Any
    // other size without a buffer, or a negative size, gives -1. A buffer that is too small gives
    // -2 and stays empty, so 7 fails and 8 succeeds.
    const Case cases[] = {
        {0, false, 8, ""},  {-1, false, -1, ""},  {-1, true, -1, ""},       {4, false, -1, ""},
        {7, true, -2, ""},  {8, true, 7, "zh-Hans"}, {0, true, -2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        char buffer[16] = {};
        EXPECT_EQ(VromSys_GetPreferredLanguage(c.size, c.withBuffer ? buffer : nullptr), c.result);
        EXPECT_STREQ(buffer, c.written);
    }
    platform::DeviceLocale::SetPreferredLanguageOverride("");
    // With no language to report, even the size query fails instead of answering 1.
    EXPECT_EQ(VromSys_GetPreferredLanguage(0, nullptr), -1);
}

TEST_F(VromSysDeviceTest, PreferredLanguageFollowsTheDeviceProfile) {
    // No override is active, since TearDown removes it, so the profile decides. It holds the
    // language's name, which is expected back as the code "fr".
    platform::DeviceProfile::Parse(R"({"locale": {"language": "French", "country": "CA"}})", "<test>").ApplyToEngine();
    EXPECT_EQ(Take(VromSys_GetLanguageCode()), "fr");
    EXPECT_EQ(Take(VromSys_GetCountryCode()), "CA");
}

TEST_F(VromSysDeviceTest, TimeZoneNameIsCutToTheBuffer) {
    ::setenv("TZ", "Europe/Paris", 1);
    char buffer[8];
    // Filled with 'x' so that the terminator has to come from the call. Of the 12 characters in
    // Europe/Paris, 7 fit in front of it.
    std::memset(buffer, 'x', sizeof buffer);
    VromSys_GetTimeZoneName(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "Europe/");
    char wide[32] = {};
    VromSys_GetTimeZoneName(wide, sizeof wide);
    EXPECT_STREQ(wide, "Europe/Paris");
    char untouched[4] = {'a', 'b', 'c', '\0'};
    // A size of 0 leaves no room even for a terminator, so nothing may be written.
    VromSys_GetTimeZoneName(untouched, 0);
    EXPECT_STREQ(untouched, "abc");
    // There is no result to check; the call must simply return without writing through the null
    // pointer.
    VromSys_GetTimeZoneName(nullptr, 8);
    ::unsetenv("TZ");
}

TEST_F(VromSysDeviceTest, TimesSinceLaunchAndBoot) {
    // SetUp has reset the controller, so no launch time is known yet and the answer is 0.
    EXPECT_EQ(VromSys_GetNanosecondsSinceLaunch(), 0u);
    platform::CustomAppController::DidFinishLaunching({});
    EXPECT_GT(VromSys_GetNanosecondsSinceLaunch(), 0u);
    EXPECT_GT(VromSys_GetUptimeMs(), 0);
}

TEST_F(VromSysDeviceTest, LaunchNotificationMatchesTheStoredId) {
    // Without a launch notification nothing matches, not even the id 0.
    EXPECT_EQ(VromPush_IsLaunchNotification(0), 0);
    platform::CustomAppController::DidFinishLaunching({nlohmann::json{{"mi", 314}}, std::nullopt});
    EXPECT_EQ(VromPush_IsLaunchNotification(314), 1);
    EXPECT_EQ(VromPush_IsLaunchNotification(315), 0);
}

TEST_F(VromSysDeviceTest, LocalNotificationsCarryTheirFixedFields) {
    // The null sound is expected to become the default sound. The badge number and the userInfo
    // pair checked below are not arguments; the entry point supplies them.
    EXPECT_EQ(VromNotify_ScheduleLocal(60, "Come back", "Play", nullptr), 1);
    // The null action becomes an empty string, and a notification shown at once has no fire date.
    EXPECT_EQ(VromNotify_PresentLocalNow("Now", nullptr, "ding.caf"), 1);
    ASSERT_EQ(platform::LocalNotifications::get_scheduled().size(), 1u);
    const auto& scheduled = platform::LocalNotifications::get_scheduled()[0];
    EXPECT_EQ(scheduled.body, "Come back");
    EXPECT_EQ(scheduled.sound, platform::LocalNotifications::kDefaultSound);
    EXPECT_EQ(scheduled.badgeNumber, 0);
    EXPECT_EQ(scheduled.userInfo, (std::map<std::string, std::string>{{"someKey", "someValue"}}));
    ASSERT_TRUE(scheduled.fireDate.has_value());
    const auto& presented = platform::LocalNotifications::get_presented().at(0);
    EXPECT_EQ(presented.sound, "ding.caf");
    EXPECT_EQ(presented.action, "");
    EXPECT_FALSE(presented.fireDate.has_value());
    EXPECT_EQ(VromNotify_CancelAllLocal(), 1);
    EXPECT_TRUE(platform::LocalNotifications::get_scheduled().empty());
    VromSys_SetBadgeNumber(3);
    EXPECT_EQ(VromSys_GetBadgeNumber(), 3);
    // Both setters write the same badge, so the value read back changes from 3 to 5.
    VromNotify_SetBadgeNumber(5);
    EXPECT_EQ(VromSys_GetBadgeNumber(), 5);
}

TEST_F(VromSysDeviceTest, FreeSpaceAnswersZeroForPathsThatCannotBeQueried) {
    EXPECT_EQ(VromSys_GetFreeSpaceAtPath("/nonexistent/folder"), 0u);
    EXPECT_GT(VromSys_GetFreeSpaceAtPath(dataFolder->get_path().c_str()), 0u);
    // The fixed number replaces the real figure for paths that exist. A path that cannot be
    // queried still answers 0.
    platform::Disk::SetFixedFreeBytes(1048575);
    EXPECT_EQ(VromSys_GetFreeSpaceAtPath(dataFolder->get_path().c_str()), 1048575u);
    EXPECT_EQ(VromSys_GetFreeSpaceAtPath("/nonexistent/folder"), 0u);
}

TEST_F(VromSysDeviceTest, FreeDiskSpaceReadsTheDocumentsFolderAndLogsFailures) {
    // A Documents entry that leads nowhere: the folder can be neither made nor queried.
    const fs::path documents = fs::path(engine::Application::get_persistentDataPath());
    fs::remove_all(documents);
    fs::create_symlink(documents.parent_path() / "missing", documents);
    EXPECT_EQ(VromSys_GetFreeDiskSpace(), 0u);
    ASSERT_FALSE(NativeLines().empty());
    // rfind with position 0 can match only at the start of the line, so this checks the prefix.
    EXPECT_EQ(NativeLines().back().rfind("Error Obtaining System Memory Info: Domain = ", 0), 0u);
    EXPECT_NE(NativeLines().back().find(", Code = 2"), std::string::npos);
    // Only the link is removed, so there is no Documents entry when the call is repeated, and it
    // must still report free space.
    fs::remove(documents);
    EXPECT_GT(VromSys_GetFreeDiskSpace(), 0u);
}

TEST_F(VromSysDeviceTest, ExcludeFromBackupMarksTheFileOnlyOnNewEnoughSystems) {
    const fs::path file = fs::path(dataFolder->get_path()) / "keep.dat";
    std::ofstream(file) << "x";
    const unsigned char probe = 0;
    // Not every file system accepts user attributes. The probe skips the test there, since a
    // missing mark would say nothing about the function.
    if (setxattr(file.c_str(), "user.probe", &probe, 1, 0) != 0) GTEST_SKIP() << "no user attributes here";
    struct Case {
        const char* os;
        bool marked;
    };
    // 5.0.1 is the first version that sets the mark. 10.2 shows that versions are compared by
    // number: as text, "10.2" would sort before "5.0.1".
    const Case cases[] = {{"iPhone OS 5.0", false}, {"iPhone OS 5.0.1", true}, {"iPhone OS 10.2", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.os);
        // Removes the mark left by the previous case. The result is ignored because the first case
        // has none to remove.
        removexattr(file.c_str(), platform::FileAttributes::kNoBackupAttribute);
        platform::DeviceProfile::Parse(std::string(R"({"device": {"operatingSystem": ")") + c.os + "\"}}", "<test>")
            .ApplyToEngine();
        VromSys_ExcludeFromBackup(("file://" + file.string()).c_str());
        EXPECT_EQ(platform::FileAttributes::IsExcludedFromBackup(file.string()), c.marked);
    }
}

TEST_F(VromSysDeviceTest, ResidentMemoryAndProfilerCounters) {
    EXPECT_GT(VromSys_GetResidentMemory(), 0u);
    // The counters are process-wide and this fixture does not reset them, so the zeros depend on
    // tests that set them calling Reset afterwards.
    EXPECT_EQ(VromProfiler_GetCounterA(), 0u);
    VromProfiler_Enable();
    EXPECT_EQ(VromProfiler_GetCounterA(), 0u);
    EXPECT_EQ(VromProfiler_GetCounterB(), 0u);
    VromProfiler_Disable();
}

TEST_F(VromSysDeviceTest, PopUpButtonsAreIndexedAfterTheOptionalCancel) {
    struct Case {
        const char* cancel;
        std::vector<const char*> titles;
        std::vector<std::string> buttons;
    };
    // With a cancel title, that button is index 0 and the others follow from 1; without one, the
    // first title is index 0. A null title still takes its place, as an empty string, so later
    // indices do not shift.
    const Case cases[] = {
        {nullptr, {"A", "B"}, {"A", "B"}},
        {"Cancel", {"A", nullptr}, {"Cancel", "A", ""}},
        {"Cancel", {}, {"Cancel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buttons.size());
        platform::AlertCenter::Reset();
        VromUI_ShowPopUpAlert("T", "M", c.cancel, static_cast<int32_t>(c.titles.size()), c.titles.data(), Record);
        ASSERT_EQ(platform::AlertCenter::get_open().size(), 1u);
        EXPECT_EQ(platform::AlertCenter::get_open()[0].buttons, c.buttons);
    }
    // A negative count is treated as no buttons. This alert lies on top of the one left open by
    // the last case.
    VromUI_ShowPopUpAlert("T", "M", nullptr, -3, nullptr, nullptr);
    EXPECT_TRUE(platform::AlertCenter::get_open().back().buttons.empty());
    EXPECT_TRUE(platform::AlertCenter::Press(0));  // null callback: skipped
    // The first press closed the top alert, so this one reaches the alert from the loop, whose
    // callback is Record. That alert has only a Cancel button, yet 1 is passed on: Press does not
    // check the index against the buttons. The third press finds no alert and returns false.
    EXPECT_TRUE(platform::AlertCenter::Press(1));
    EXPECT_EQ(Pressed(), (std::vector<int>{1}));
    EXPECT_FALSE(platform::AlertCenter::Press(0));
}

TEST_F(VromSysDeviceTest, RateMeAlertOpensTheUrlOnlyForRate) {
    struct Case {
        int press;
        std::vector<int> calls;
        std::size_t urls;
    };
    // Button 0 is "No", which neither calls back nor opens a URL. "Rate" reports 1 and opens the
    // URL, and "Later" reports 2 alone. The buttons appear as No, Rate, Later, although the call
    // takes Rate first.
    const Case cases[] = {{0, {}, 0}, {1, {1}, 1}, {2, {2}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        platform::AlertCenter::Reset();
        Pressed().clear();
        VromUI_ShowRateMeAlert("T", "M", "Rate", "No", "Later", "https://rate.example/app", Record);
        EXPECT_EQ(platform::AlertCenter::get_open().at(0).buttons, (std::vector<std::string>{"No", "Rate", "Later"}));
        platform::AlertCenter::Press(c.press);
        EXPECT_EQ(Pressed(), c.calls);
        EXPECT_EQ(platform::AlertCenter::get_openedUrls().size(), c.urls);
    }
}

TEST_F(VromSysDeviceTest, RateMeAlertOpensItsOwnUrlBeforeCallingBack) {
    // Static, so that the lambda can use it without a capture; a lambda with captures would not
    // convert to the plain function pointer the alert takes.
    static std::vector<std::size_t> urlsAtCall;
    urlsAtCall.clear();
    const auto noteUrls = [](int32_t) { urlsAtCall.push_back(platform::AlertCenter::get_openedUrls().size()); };
    VromUI_ShowRateMeAlert("T", "M", "Rate", "No", "Later", "https://rate.example/first", noteUrls);
    // A second alert on top leaves the first one's URL and callback as they were.
    VromUI_ShowRateMeAlert("T", "M", "Rate", "No", "Later", "https://rate.example/second", nullptr);
    // Presses go to the newest alert first: this one opens the second URL and has no callback to
    // run, and the next one opens the first URL.
    ASSERT_TRUE(platform::AlertCenter::Press(1));
    ASSERT_TRUE(platform::AlertCenter::Press(1));
    EXPECT_EQ(platform::AlertCenter::get_openedUrls(),
              (std::vector<std::string>{"https://rate.example/second", "https://rate.example/first"}));
    // The callback saw two open URLs, so its own had been opened before it ran. In the opposite
    // order it would have seen one.
    EXPECT_EQ(urlsAtCall, (std::vector<std::size_t>{2}));
}

TEST_F(VromSysDeviceTest, ActivityIndicatorKeepsItsFirstPointUntilHidden) {
    // The reference device's 326 dpi is a content scale of 2.
    VromUI_ShowActivityIndicator(100.0f, 60.0f);
    // The indicator is already showing, so this point is ignored. The first one stays, divided by
    // the scale of 2: 100 and 60 become 50 and 30.
    VromUI_ShowActivityIndicator(10.0f, 10.0f);
    ASSERT_TRUE(platform::AlertCenter::get_indicator().has_value());
    EXPECT_FLOAT_EQ(platform::AlertCenter::get_indicator()->x, 50.0f);
    EXPECT_FLOAT_EQ(platform::AlertCenter::get_indicator()->y, 30.0f);
    VromUI_HideActivityIndicator();
    EXPECT_FALSE(platform::AlertCenter::get_indicator().has_value());
    VromUI_ShowActivityIndicator(10.0f, 20.0f);
    // After hiding, a new point is accepted again: 10 divided by 2 is 5.
    EXPECT_FLOAT_EQ(platform::AlertCenter::get_indicator()->x, 5.0f);
}

}  // namespace
