#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "analytics/AnalyticsEventSender.h"
#include "app/GameSingletons.h"
#include "analytics/InterstitialAdController.h"
#include "analytics/UrlActionReceiver.h"
#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/ManualTrustedClock.h"
#include "common/TempAssets.h"
#include "common/NotificationStandIns.h"
#include "content/ContentLoader.h"
#include "content/ContentStore.h"
#include "content/ContentStringTables.h"
#include "core/Singleton.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/NativeMessageQueue.h"
#include "engine/Shader.h"
#include "engine/Social.h"
#include "engine/Time.h"
#include "platform/AttributionClient.h"
#include "platform/ContentPlacementClient.h"
#include "platform/DeviceProfile.h"
#include "platform/LocalNotifications.h"
#include "platform/RemoteNotifications.h"
#include "platform/SupportDeskClient.h"
#include "profile/PlayerProfile.h"
#include "screens/PopupStack.h"
#include "services/ContentPlacementManager.h"
#include "services/CultureInfo.h"
#include "services/DeviceInfo.h"
#include "services/NativeUtilities.h"
#include "services/OfferWallManager.h"
#include "services/SupportManager.h"
#include "services/TextLocale.h"
#include "services/TrustedClock.h"
#include "storage/ConfigKeys.h"

namespace {

using game::DeviceInfo;
using platform::LocalNotifications;

std::string Entry(const std::string& name, const std::string& text) {
    return "<Entry name=\"" + name + "\">" + text + "</Entry>";
}

// The device information component on the phone, with the services configured,
// the reminder and popup texts, a player who allows reminders and a trusted
// clock that moves only when told.
class DeviceInfoServicesTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        game::ResetGameSingletons();
        // The resources are read from here; the engine starts over on its data folder.
        world.reset();
        assets = std::make_unique<TempAssets>();
        world = std::make_unique<engine::Engine>();
        assets->WriteResource("Text/en", "<Strings><Table name=\"Main\">" +
                                             Entry("notification.reminder_1", "Come back!") +
                                             Entry("notification.reminder_2", "We miss you") +
                                             Entry(DeviceInfo::kOfferWallCoinsKey, "You earned {0} coins") +
                                             "</Table></Strings>");
        ResetStandIns();
        UseDevice("English", "US");
        game::ContentStore::InitializeWith(
            {{"Services", "<Configuration>" + Entry("OfferWall.AppId", "wall-app") +
                              Entry("OfferWall.SecurityToken", "wall-token") +
                              Entry("OfferWall.CurrencyId", "coins") + Entry("Support.ApiKey", "desk-key") +
                              Entry("Support.Domain", "desk.example.com") + Entry("Support.AppId", "desk-app") +
                              Entry("Attribution.AppToken", "attr-token") + "</Configuration>"}});
        game::ConfigKeys::Reset();
        game::ContentStringTables::Reset();
        game::TextLocale::ClearCache();
        game::ContentStringTables::set_Language("en");
        game::ContentLoader::Initialize();
        profile.set_NotificationsEnabled(true);
        game::PlayerProfile::SetInstance(&profile);
        clock.Sync(ManualTrustedClock::Noon());
        info = DeviceInfo::EnsureInstance();
        ASSERT_NE(info, nullptr);
    }
    void TearDown() override {
        game::PlayerProfile::SetInstance(nullptr);
        DeviceInfo::set_IgnoreNextPause(false);
        DeviceInfo::set_PurchaseInProgress(false);
        DeviceInfo::set_ServicesStarted(false);
        ResetStandIns();
        game::ContentLoader::Reset();
        game::ContentStore::Shutdown();
        game::ConfigKeys::Reset();
        game::ContentStringTables::Reset();
        game::TextLocale::ClearCache();
        game::TextLocale::ResetCulture();
        platform::DeviceProfile().ApplyToEngine();
        game::NativeUtilities::ResetCache();
        EngineFixture::TearDown();
        assets.reset();
    }
    static void ResetStandIns() {
        ResetNotificationStandIns();
        game::OfferWallManager::Reset();
        game::SupportManager::Reset();
        platform::SupportDeskClient::GetSharedInstance()->Reset();
        platform::AttributionClient::get_calls().clear();
        engine::Social::Reset();
        engine::NativeMessageQueue::Clear();
        game::PopupStack::ClearInstance();
        game::Singleton<game::AnalyticsEventSender>::get_Instance().MarkStopped();
    }
    static void UseDevice(const std::string& language, const std::string& country,
                          const std::string& platformName = "IPhonePlayer") {
        platform::DeviceProfile::Parse(R"({"device": {"platform": ")" + platformName + R"("}, "locale": {"language": ")" +
                                           language + R"(", "country": ")" + country + R"("}})",
                                       "device test")
            .ApplyToEngine();
        game::NativeUtilities::ResetCache();
    }
    static std::vector<std::string> Reminders() { return {"Come back!", "We miss you"}; }
    static std::vector<std::string> ScheduledBodies() {
        std::vector<std::string> bodies;
        for (const auto& n : LocalNotifications::get_scheduled()) bodies.push_back(n.body);
        return bodies;
    }
    static void ScheduleStale() {
        LocalNotifications::Notification stale;
        stale.body = "stale";
        (void)LocalNotifications::Schedule(stale);
    }

    std::unique_ptr<TempAssets> assets;
    LogCapture log;
    ManualTrustedClock clock;
    game::PlayerProfile profile;
    DeviceInfo* info = nullptr;
};

TEST_F(DeviceInfoServicesTest, ServicesStartOnceInTheStartCallItself) {
    ASSERT_FALSE(DeviceInfo::get_ServicesStarted());
    info->StartServices();
    // The routine's one step ran inside the call.
    EXPECT_TRUE(DeviceInfo::get_ServicesStarted());
    EXPECT_TRUE(info->get_Started());
    EXPECT_EQ(platform::RemoteNotifications::get_enabledTypes(), 7);
    EXPECT_NE(engine::GameObject::Find(game::UrlActionReceiver::kObjectName), nullptr);
    EXPECT_NE(game::InterstitialAdController::get_AdClient(), nullptr);
    EXPECT_FALSE(game::Singleton<game::AnalyticsEventSender>::get_Instance().get_PendingStart());
    EXPECT_TRUE(game::TrustedClock::get_IsInitialized());
    EXPECT_TRUE(game::SupportManager::get_IsInstalled());
    ASSERT_NE(engine::Object::FindObjectOfType<platform::AttributionClient>(), nullptr);
    EXPECT_EQ(engine::Object::FindObjectOfType<platform::AttributionClient>()->get_AppToken(), "attr-token");
    EXPECT_EQ(platform::AttributionClient::get_calls(), std::vector<std::string>{"Start production"});

    // A second start changes nothing; the support desk's count reaches the instance.
    platform::RemoteNotifications::Reset();
    info->StartServices();
    EXPECT_EQ(platform::RemoteNotifications::get_enabledTypes(), 0);
    EXPECT_EQ(platform::AttributionClient::get_calls().size(), 1u);
    game::SupportManager::get_NotificationCount().Invoke(4);
    EXPECT_EQ(info->get_UnreadSupportCount(), 4);
    info->ClearUnreadSupportCount();
    EXPECT_EQ(info->get_UnreadSupportCount(), 0);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST_F(DeviceInfoServicesTest, TheStartReadsTheReceivedRemoteNotificationsThenClearsThemAndTheBadge) {
    platform::RemoteNotifications::Notification first;
    first.userInfo = {{"message", "12"}, {"unit", "3"}};
    platform::RemoteNotifications::Notification second;
    second.userInfo = {{"action", "open"}};
    platform::RemoteNotifications::Receive(first);
    platform::RemoteNotifications::Receive(second);
    LocalNotifications::set_badgeNumber(5);
    info->StartServices();
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Received remote notification 1 of 2: message=12, unit=3"))
        << log.Dump();
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Received remote notification 2 of 2: action=open")) << log.Dump();
    EXPECT_EQ(game::NotificationManager::get_Instance().GetRemoteNotificationCount(), 0);
    EXPECT_EQ(LocalNotifications::get_badgeNumber(), -1);
}

TEST_F(DeviceInfoServicesTest, PauseSchedulesRemindersUnlessTheNextPauseIsIgnored) {
    const int reportsBefore = profile.get_EquipReportCount();
    info->OnApplicationPause(true);
    EXPECT_EQ(ScheduledBodies(), Reminders());
    EXPECT_EQ(profile.get_EquipReportCount(), reportsBefore + 1);

    // A purchase prompt's pause neither reschedules nor reports; the resume clears the flag.
    LocalNotifications::Reset();
    ScheduleStale();
    DeviceInfo::set_IgnoreNextPause(true);
    info->OnApplicationPause(true);
    EXPECT_EQ(ScheduledBodies(), std::vector<std::string>{"stale"});
    EXPECT_EQ(profile.get_EquipReportCount(), reportsBefore + 1);
    info->OnApplicationPause(false);
    EXPECT_FALSE(DeviceInfo::get_IgnoreNextPause());
    EXPECT_TRUE(LocalNotifications::get_scheduled().empty());
    info->OnApplicationPause(true);
    EXPECT_EQ(ScheduledBodies().size(), 2u);
}

TEST_F(DeviceInfoServicesTest, APurchaseInProgressLastsThroughItsPauseAndEndsAtTheResume) {
    for (const char* platformName : {"IPhonePlayer", "LinuxPlayer"}) {
        SCOPED_TRACE(platformName);
        UseDevice("English", "US", platformName);
        DeviceInfo::set_PurchaseInProgress(true);
        info->OnApplicationPause(true);
        EXPECT_TRUE(DeviceInfo::get_PurchaseInProgress()) << "the pause handlers after this one still read it";
        info->OnApplicationPause(false);
        EXPECT_FALSE(DeviceInfo::get_PurchaseInProgress());
    }
}

TEST_F(DeviceInfoServicesTest, EachResumeAsksForTheResumePlacementWhileARewrittenSaveIsUnanswered) {
    platform::ContentPlacementClient& client = platform::ContentPlacementClient::get_Instance();
    const std::string request =
        std::string("ContentRequest ") +
        game::ContentPlacementManager::GetPlacementName(static_cast<game::PlacementId>(DeviceInfo::kResumePlacement));
    const auto asked = [&client, &request] {
        return std::count(client.get_calls().begin(), client.get_calls().end(), request);
    };
    client.Reset();
    info->OnApplicationPause(false);
    EXPECT_EQ(asked(), 0) << "no rewritten save, no placement";

    profile.set_ResaveNotice(true);
    info->OnApplicationPause(false);
    info->OnApplicationPause(true);
    info->OnApplicationPause(false);
    EXPECT_EQ(asked(), 2) << "one request per return to the foreground";

    profile.set_ResaveNotice(false);
    info->OnApplicationPause(false);
    EXPECT_EQ(asked(), 2);
    client.Reset();
}

TEST_F(DeviceInfoServicesTest, ResumeOnTheDeviceSignsInClearsAndResetsTheCulture) {
    struct Case {
        const char* platformName;
        bool onDevice;
    } cases[] = {{"IPhonePlayer", true}, {"LinuxPlayer", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platformName);
        UseDevice("German", "CH", c.platformName);
        game::TextLocale::ResetCulture();
        (void)game::TextLocale::get_Culture();
        // The player moved to Italian while away.
        UseDevice("Italian", "CH", c.platformName);
        engine::Social::SetLocalUser(true);
        ScheduleStale();
        DeviceInfo::set_IgnoreNextPause(true);
        std::vector<bool> raised;
        auto connection = info->get_PauseChanged().Connect([&raised](bool paused) { raised.push_back(paused); });
        info->OnApplicationPause(false);
        EXPECT_EQ(engine::Social::get_localUser()->authenticateCalls, c.onDevice ? 1 : 0);
        EXPECT_EQ(LocalNotifications::get_scheduled().empty(), c.onDevice);
        EXPECT_EQ(DeviceInfo::get_IgnoreNextPause(), !c.onDevice);
        EXPECT_EQ(game::TextLocale::get_Culture().name,
                  c.onDevice ? "it-CH" : game::TextLocale::kDefaultCultureName);
        EXPECT_EQ(raised, std::vector<bool>{false});
        LocalNotifications::Reset();
        DeviceInfo::set_IgnoreNextPause(false);
    }
}

TEST_F(DeviceInfoServicesTest, QuitReschedulesLikeThePauseUnlessRemindersAreOff) {
    for (const bool remindersOn : {false, true}) {
        SCOPED_TRACE(remindersOn);
        LocalNotifications::Reset();
        ScheduleStale();
        profile.set_NotificationsEnabled(remindersOn);
        DeviceInfo* device = DeviceInfo::EnsureInstance();
        ASSERT_NE(device, nullptr);
        device->OnApplicationQuit();
        EXPECT_TRUE(DeviceInfo::get_IsQuitting());
        const std::vector<std::string> expected =
            remindersOn ? Reminders() : std::vector<std::string>{"stale"};
        EXPECT_EQ(ScheduledBodies(), expected);
        // A new run starts without the quit.
        ResetStandIns();
        world.reset();
        world = std::make_unique<engine::Engine>();
        EXPECT_FALSE(DeviceInfo::get_IsQuitting());
    }
}

TEST_F(DeviceInfoServicesTest, OfferWallCoinsReachTheWalletWithAPopupAndZeroDoesNothing) {
    info->InitOfferWall();
    ASSERT_TRUE(game::OfferWallManager::get_IsStarted());
    game::OfferWallManager::get_CoinsReceived().Invoke(0);
    EXPECT_EQ(profile.get_Wallet().GetBalance("coins"), 0);
    EXPECT_FALSE(game::PopupStack::get_Instance().get_IsShowing());

    game::OfferWallManager::get_CoinsReceived().Invoke(25);
    EXPECT_EQ(profile.get_Wallet().GetBalance("coins"), 25);
    ASSERT_TRUE(game::PopupStack::get_Instance().get_IsShowing());
    EXPECT_EQ(game::PopupStack::get_Instance().get_Top()->message, "You earned 25 coins");

    // Without a profile nothing is credited.
    game::PlayerProfile::SetInstance(nullptr);
    game::OfferWallManager::get_CoinsReceived().Invoke(5);
    EXPECT_EQ(profile.get_Wallet().GetBalance("coins"), 25);
}

TEST_F(DeviceInfoServicesTest, TheOfferWallStartsAndHearsItsCoinsAlsoWithoutAnAppIdInTheConfiguration) {
    game::ContentStore::InitializeWith(
        {{"Services", "<Configuration>" + Entry("OfferWall.CurrencyId", "coins") + "</Configuration>"}});
    game::ConfigKeys::Reset();
    info->InitOfferWall();
    ASSERT_TRUE(game::OfferWallManager::get_IsStarted());
    EXPECT_EQ(game::OfferWallManager::get_AppId(), "");
    game::OfferWallManager::get_CoinsReceived().Invoke(7);
    EXPECT_EQ(profile.get_Wallet().GetBalance("coins"), 7);
}

TEST_F(DeviceInfoServicesTest, AGameCentreSignInRunsOnceAtATimeAndSwitchesTheBannerOn) {
    info->SignInGameCenter();  // no local user: nothing
    engine::Social::SetLocalUser(true);
    engine::Social::get_localUser()->acceptsSignIn = false;
    info->SignInGameCenter();
    EXPECT_FALSE(info->get_SignInInProgress());
    EXPECT_FALSE(engine::Social::get_showDefaultAchievementCompletionBanner());
    engine::Social::get_localUser()->acceptsSignIn = true;
    info->SignInGameCenter();
    EXPECT_EQ(engine::Social::get_localUser()->authenticateCalls, 2);
    EXPECT_TRUE(engine::Social::get_showDefaultAchievementCompletionBanner());
    EXPECT_EQ(std::count(engine::Social::get_Calls().begin(), engine::Social::get_Calls().end(), "LoadAchievements"),
              1);
    // Already signed in: no new authentication, and the achievements are not loaded again.
    engine::NativeMessageQueue::Drain();
    info->SignInGameCenter();
    engine::NativeMessageQueue::Drain();
    EXPECT_EQ(engine::Social::get_localUser()->authenticateCalls, 2);
    EXPECT_FALSE(info->get_SignInInProgress());
    EXPECT_EQ(std::count(engine::Social::get_Calls().begin(), engine::Social::get_Calls().end(), "LoadAchievements"),
              1);
}

TEST_F(DeviceInfoServicesTest, TheRealTimeReachesTheShadersEachFrame) {
    Step(3);
    EXPECT_NEAR(engine::Shader::GetGlobalFloat(DeviceInfo::kRealTimeGlobal),
                engine::Time::get_realtimeSinceStartup(), 0.05f);
    EXPECT_GT(engine::Shader::GetGlobalFloat(DeviceInfo::kRealTimeGlobal), 0.0f);
}

}  // namespace
