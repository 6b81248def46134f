/*
 * Runs the native utility calls on two simulated platforms. As the iPhone player they reach the
 * platform classes for notifications, alerts, locale and disk; as the Linux player they answer
 * fallbacks or use the engine's own figures. The platform, the cached language answers, the
 * pending pop-up callback and the platform classes' settings are all static, so the fixture resets
 * them around each test, and a test that changes more than that puts it back itself.
 */
#include "services/NativeUtilities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "common/TextReceiver.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/NativeMessageQueue.h"
#include "engine/RuntimePlatform.h"
#include "engine/Time.h"
#include "platform/AlertCenter.h"
#include "platform/CustomAppController.h"
#include "platform/DeviceLocale.h"
#include "platform/DeviceProfile.h"
#include "platform/Disk.h"
#include "platform/LocalNotifications.h"

using game::NativeUtilities;

namespace {

class NativeUtilitiesTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Resetting here as well as in TearDown keeps out static state left by tests that do not
        // use this fixture.
        Reset();
    }
    void TearDown() override {
        Reset();
        EngineFixture::TearDown();
    }
    // Leaves the platform as the iPhone player, so a test runs on the device until it calls
    // OffDevice.
    static void Reset() {
        engine::Application::set_platform(engine::RuntimePlatform::IPhonePlayer);
        NativeUtilities::ResetCache();
        NativeUtilities::OnPopUpAlertClosed(-1);  // drops any pending callback
        platform::CustomAppController::Reset();
        platform::LocalNotifications::Reset();
        platform::DeviceLocale::SetPreferredLanguageOverride(std::nullopt);
        platform::Disk::SetFixedFreeBytes(std::nullopt);
        engine::NativeMessageQueue::Clear();
        platform::AlertCenter::Reset();
    }
    static void OffDevice() { engine::Application::set_platform(engine::RuntimePlatform::LinuxPlayer); }
};

TEST_F(NativeUtilitiesTest, OffTheDeviceEveryOperationAnswersItsFallback) {
    OffDevice();
    // The launch record does hold 9, so the false answer for 9 below comes from the platform and
    // not from a missing record.
    platform::CustomAppController::DidFinishLaunching({nlohmann::json{{"mi", 9}}, std::nullopt});
    // The answer is 1 here as on the device, although nothing arrives in the lists checked next.
    // The return value therefore does not tell a caller that a notification was stored.
    EXPECT_EQ(NativeUtilities::ScheduleLocalNotification(10, "b", "a", std::nullopt), 1);
    EXPECT_EQ(NativeUtilities::PresentLocalNotificationNow("b", "a", std::nullopt), 1);
    EXPECT_EQ(NativeUtilities::CancelAllLocalNotifications(), 1);
    NativeUtilities::SetBadgeNumber(4);
    EXPECT_TRUE(platform::LocalNotifications::get_scheduled().empty());
    EXPECT_TRUE(platform::LocalNotifications::get_presented().empty());
    EXPECT_EQ(platform::LocalNotifications::get_badgeNumber(), 0);
    EXPECT_FALSE(NativeUtilities::IsLaunchNotification(9));
    // The fallback is 2^32 - 1, a very large figure and not 0, unlike the memory calls below.
    EXPECT_EQ(NativeUtilities::GetFreeSpaceAtPath("/"), 4294967295ULL);
    EXPECT_EQ(NativeUtilities::GetResidentMemory(), 0u);
    EXPECT_EQ(NativeUtilities::GetResidentMemoryMB(), 0.0f);
    // Registering a handler off the device has no effect: the warning that follows puts nothing in
    // the queue.
    NativeUtilities::SetMemoryWarningHandler("Monitor", "OnMemoryWarning");
    platform::CustomAppController::DidReceiveMemoryWarning();
    EXPECT_EQ(engine::NativeMessageQueue::get_pendingCount(), 0u);
    // Time has to move first, or two clocks both standing at 0 would compare equal.
    StepSeconds(0.5f);
    EXPECT_NEAR(NativeUtilities::GetTimeSinceLaunch().get_TotalSeconds(), engine::Time::get_realtimeSinceStartup(),
                1e-6);
}

TEST_F(NativeUtilitiesTest, OnTheDeviceOperationsReachTheNativeSide) {
    platform::CustomAppController::DidFinishLaunching({nlohmann::json{{"mi", 9}}, std::nullopt});
    EXPECT_EQ(NativeUtilities::ScheduleLocalNotification(10, "b", "a", std::nullopt), 1);
    NativeUtilities::SetBadgeNumber(4);
    EXPECT_EQ(platform::LocalNotifications::get_scheduled().size(), 1u);
    EXPECT_EQ(platform::LocalNotifications::get_badgeNumber(), 4);
    EXPECT_TRUE(NativeUtilities::IsLaunchNotification(9));
    EXPECT_FALSE(NativeUtilities::IsLaunchNotification(8));
    EXPECT_GT(NativeUtilities::GetResidentMemory(), 0u);
    EXPECT_GT(NativeUtilities::GetTimeSinceLaunch().ticks, 0);
}

TEST_F(NativeUtilitiesTest, FreeDiskSpaceIsInWholeMegabytesOnAndOffTheDevice) {
    std::filesystem::create_directories(engine::Application::get_persistentDataPath());
    // A megabyte is 1048576 bytes and the rest is dropped: 1048575 gives 0, and 5 * 1048576 + 1 =
    // 5242881 gives 5.
    const struct {
        std::uint64_t bytes;
        std::uint64_t megabytes;
    } cases[] = {{1048575, 0}, {1048576, 1}, {5 * 1048576 + 1, 5}};
    // The device comes first because OffDevice changes the platform for the remainder of the test.
    for (const bool onDevice : {true, false}) {
        if (!onDevice) OffDevice();
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.bytes) + (onDevice ? " on the device" : " off the device"));
            platform::Disk::SetFixedFreeBytes(c.bytes);
            EXPECT_EQ(NativeUtilities::GetFreeDiskSpace(), c.megabytes);
        }
    }
}

// Off the device a profile that names no figure answers the data folder's own disk, not 0.
TEST_F(NativeUtilitiesTest, OffTheDeviceTheFreeDiskSpaceIsTheDataFoldersDisk) {
    OffDevice();
    const std::string folder = engine::Application::get_persistentDataPath();
    // The real figure is read before and after the call, in the same whole megabytes, so the
    // answer can be held between the two.
    const std::uint64_t before = platform::Disk::GetRealFreeBytes(folder) / 1048576ULL;
    ASSERT_GT(before, 0u) << "the test machine's disk has space";
    const std::uint64_t answered = NativeUtilities::GetFreeDiskSpace();
    const std::uint64_t after = platform::Disk::GetRealFreeBytes(folder) / 1048576ULL;
    // Other writers may move the figure a little between the readings.
    EXPECT_GE(answered + 64, std::min(before, after));
    // Here and above the 64 MB of slack is added to the side expected to be smaller. Taking it
    // from an unsigned figure below 64 would wrap round to a huge number.
    EXPECT_LE(answered, std::max(before, after) + 64);
}

TEST_F(NativeUtilitiesTest, MemoryWarningsReachTheRegisteredObject) {
    // The handler is registered by object name and method name, so the object has to be called
    // Monitor for the message to find it.
    TextReceiver& receiver = *engine::GameObject::Create("Monitor")->AddComponent<TextReceiver>();
    NativeUtilities::SetMemoryWarningHandler("Monitor", "OnMemoryWarning");
    platform::CustomAppController::DidReceiveMemoryWarning();
    // The warning only queues a message; the receiver sees nothing until the queue is drained.
    engine::NativeMessageQueue::Drain();
    ASSERT_EQ(receiver.received.size(), 1u);
    EXPECT_EQ(receiver.received[0].method, "OnMemoryWarning");
}

TEST_F(NativeUtilitiesTest, LanguageNamesComeFromTheCodeTable) {
    struct Case {
        const char* code;
        const char* name;
    };
    // A code outside the table, such as nl, gives English, and so does a null code.
    const Case cases[] = {
        {"de", "German"}, {"fr", "French"}, {"ja", "Japanese"}, {"th", "Thai"}, {"en", "English"},
        {"zh-Hans", "ChineseSimplified"}, {"zh-Hant", "ChineseTraditional"}, {"nl", "English"}, {nullptr, "English"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code != nullptr ? c.code : "<null>");
        EXPECT_EQ(NativeUtilities::LanguageNameFromCode(c.code), c.name);
    }
}

TEST_F(NativeUtilitiesTest, LanguageNameAndCountryAreComputedOnce) {
    platform::DeviceLocale::SetPreferredLanguageOverride("zh-HK");
    EXPECT_EQ(NativeUtilities::GetLanguageName(), "ChineseTraditional");
    // The first answer is kept, so this change goes unnoticed until ResetCache, after which fr-FR
    // gives French.
    platform::DeviceLocale::SetPreferredLanguageOverride("fr-FR");
    EXPECT_EQ(NativeUtilities::GetLanguageName(), "ChineseTraditional");
    EXPECT_EQ(NativeUtilities::GetCountryCode(), platform::DeviceProfile::Current().get_country());
    NativeUtilities::ResetCache();
    EXPECT_EQ(NativeUtilities::GetLanguageName(), "French");
    OffDevice();
    NativeUtilities::ResetCache();
    // Off the device the engine's system language is the source; the fr-FR override is still in
    // place and has no say.
    engine::Application::set_systemLanguage(engine::SystemLanguage::Korean);
    EXPECT_EQ(NativeUtilities::GetLanguageName(), "Korean");
    // Reset does not touch the engine's language, so it is put back by hand.
    engine::Application::set_systemLanguage(engine::SystemLanguage::English);
}

TEST_F(NativeUtilitiesTest, TheLanguageCodeIsTheNativeOneOnTheDeviceAndTheEnginesElsewhere) {
    // The engine says French, the device's preferred language is Traditional Chinese.
    engine::Application::set_systemLanguage(engine::SystemLanguage::French);
    platform::DeviceLocale::SetPreferredLanguageOverride("zh-HK");
    EXPECT_EQ(NativeUtilities::GetLanguageCode(), "zh-Hant");
    platform::DeviceLocale::SetPreferredLanguageOverride("de-DE");
    EXPECT_EQ(NativeUtilities::GetLanguageCode(), "zh-Hant");  // kept
    NativeUtilities::ResetCache();
    // The region is cut off, de-DE to de, while zh-HK above turns into the script form zh-Hant.
    EXPECT_EQ(NativeUtilities::GetLanguageCode(), "de");
    OffDevice();
    NativeUtilities::ResetCache();
    // The de-DE override still stands, so fr can only come from the engine's French.
    EXPECT_EQ(NativeUtilities::GetLanguageCode(), "fr");
    engine::Application::set_systemLanguage(engine::SystemLanguage::English);
}

TEST_F(NativeUtilitiesTest, PopUpCallbacksFollowThePlatform) {
    std::vector<int> calls;
    OffDevice();
    NativeUtilities::ShowPopUpAlert("t", "m", std::nullopt, nullptr, [&](int index) { calls.push_back(index); });
    EXPECT_EQ(calls, (std::vector<int>{0}));  // at once, before returning

    engine::Application::set_platform(engine::RuntimePlatform::IPhonePlayer);
    calls.clear();
    std::vector<int> second;
    const std::vector<std::string> buttons = {"A", "B"};
    NativeUtilities::ShowPopUpAlert("t", "m", std::nullopt, &buttons, [&](int index) { calls.push_back(index); });
    NativeUtilities::ShowPopUpAlert("t", "m", "Cancel", &buttons, [&](int index) { second.push_back(index); });
    ASSERT_EQ(platform::AlertCenter::get_open().size(), 2u);
    // The cancel text goes in front of the given buttons, so Cancel is index 0, A is 1 and B is 2.
    EXPECT_EQ(platform::AlertCenter::get_open()[1].buttons, (std::vector<std::string>{"Cancel", "A", "B"}));
    EXPECT_TRUE(calls.empty());
    // The first close calls the latest callback; the second close finds none pending.
    EXPECT_TRUE(platform::AlertCenter::Press(1));
    EXPECT_TRUE(platform::AlertCenter::Press(2));
    EXPECT_TRUE(calls.empty());
    // There is one callback slot for all alerts. Showing the second alert replaced the first one's
    // callback, which is never called, and Press(1) used up the second. No callback is left
    // holding these local vectors by reference when the test returns.
    EXPECT_EQ(second, (std::vector<int>{1}));
}

TEST_F(NativeUtilitiesTest, AudioAndIndicatorFollowThePlatform) {
    platform::DeviceProfile::Parse(R"({"services": {"audio": {"otherAudioPlaying": true, "outputVolume": 0.25}}})",
                                   "<test>")
        .ApplyToEngine();
    EXPECT_TRUE(NativeUtilities::IsOtherAudioPlaying());
    EXPECT_FLOAT_EQ(NativeUtilities::GetOutputVolume(), 0.25f);
    NativeUtilities::ShowActivityIndicator(100.0f, 50.0f);
    EXPECT_TRUE(platform::AlertCenter::get_indicator().has_value());
    // Hidden again so that the empty indicator checked below proves that showing it off the device
    // did nothing.
    NativeUtilities::HideActivityIndicator();
    OffDevice();
    EXPECT_FALSE(NativeUtilities::IsOtherAudioPlaying());
    // The profile still says 0.25, so 1.0 is the fallback and not a reading.
    EXPECT_FLOAT_EQ(NativeUtilities::GetOutputVolume(), 1.0f);
    NativeUtilities::ShowActivityIndicator(100.0f, 50.0f);
    EXPECT_FALSE(platform::AlertCenter::get_indicator().has_value());
    // Reset applies no profile, so an empty one is applied here to keep these audio settings from
    // reaching later tests.
    platform::DeviceProfile::Parse("{}", "<test>").ApplyToEngine();
}

}  // namespace
