/*
 * Starts the game's services, passes pause, resume and quit on to them, and answers questions
 * about the device and the time. StartServices runs StartupRoutine, which sets up the clients from
 * ConfigKeys values and raises ServicesStarted as its last step. The support and offer-wall
 * subscriptions capture this object, so their ids are kept and Unsubscribe removes them on
 * destruction. Coins from the offer wall pass through the wallet, a profile save, a report and a
 * popup, in that order.
 */
#include "services/DeviceInfo.h"

#include <sstream>

#include "analytics/AnalyticsEventSender.h"
#include "analytics/AnalyticsReporter.h"
#include "analytics/InterstitialAdController.h"
#include "analytics/UrlActionReceiver.h"
#include "analytics/LeaderboardReporter.h"
#include "core/AchievementReporter.h"
#include "core/CompositeFormat.h"
#include "core/FeatureAvailability.h"
#include "core/LogUploader.h"
#include "core/NotificationShortcuts.h"
#include "debug/DebugOptionBool.h"
#include "engine/Application.h"
#include "engine/Color.h"
#include "engine/Debug.h"
#include "engine/Ref.h"
#include "engine/Screen.h"
#include "engine/Shader.h"
#include "engine/Social.h"
#include "engine/SystemInfo.h"
#include "engine/Time.h"
#include "platform/AttributionClient.h"
#include "presentation/MusicManager.h"
#include "profile/PlayerProfile.h"
#include "screens/PopupStack.h"
#include "services/ContentPlacementManager.h"
#include "services/LocalNotificationScheduler.h"
#include "services/OfferWallManager.h"
#include "services/SupportManager.h"
#include "services/TextLocale.h"
#include "services/TrustedClock.h"
#include "storage/ConfigKeys.h"

namespace game {

bool DeviceInfo::IsDevicePlatform() {
    return engine::Application::get_platform() == engine::RuntimePlatform::IPhonePlayer;
}

std::string DeviceInfo::get_UniqueIdentifier() { return engine::SystemInfo::get_deviceUniqueIdentifier(); }

// Removes each occurrence of the prefix, then reads the digits at the very start of what is left.
// The result is 0 when the text does not begin with a digit, so callers have to take 0 as unknown.
// The limit of six digits keeps the value exact in a float.
float DeviceInfo::GetOsMajorVersion() {
    std::string rest = engine::SystemInfo::get_operatingSystem();
    const std::string prefix = kOsPrefix;
    for (std::size_t at = rest.find(prefix); at != std::string::npos; at = rest.find(prefix)) rest.erase(at, prefix.size());
    // The whole leading number: "10.3" is 10, not 1.
    float major = 0.0f;
    for (std::size_t i = 0; i < rest.size() && rest[i] >= '0' && rest[i] <= '9' && i < 6; ++i)
        major = major * 10.0f + static_cast<float>(rest[i] - '0');
    return major;
}

float DeviceInfo::get_ScaledScreenWidth() {
    // Both sides are cast before dividing, since an integer division would drop the fraction: 1920
    // by 1080 gives about 1.78 times the reference height, not 1 times.
    return static_cast<float>(engine::Screen::get_width()) / static_cast<float>(engine::Screen::get_height()) *
           kReferenceHeight;
}

DateTime DeviceInfo::get_TrustedNow() { return TrustedClock::get_UtcNow(); }

// Zero ticks is how the trusted clock says it has no time yet; TimeUntil tests for the same value.
bool DeviceInfo::get_HasTrustedTime() { return TrustedClock::get_UtcNow().get_Ticks() != 0; }

// Falls back to the device's UTC time while there is no trusted time, so the result can jump once
// the trusted clock is set. A target already passed gives zero: five minutes ago is a zero span,
// not minus five minutes.
TimeSpan DeviceInfo::TimeUntil(const DateTime& target) {
    const DateTime trusted = get_TrustedNow();
    const DateTime now = trusted.get_Ticks() != 0 ? trusted : DateTime::get_UtcNow();
    const TimeSpan span = target - now;
    return span.ticks < 0 ? TimeSpan{} : span;
}

DebugOptionBool& DeviceInfo::get_DebugOption() {
    // Built on the first call and kept for the life of the process; Awake makes that call so the
    // option exists from then on.
    static DebugOptionBool option(
        kDebugOptionName, false,
        [](bool value, DebugOptionBool&) {
            if (value) engine::Debug::Log(DescribeState());
        },
        false, {}, std::nullopt, engine::Color::cyan);
    return option;
}

void DeviceInfo::Awake() {
    PersistentMonoSingleton::Awake();
    (void)get_DebugOption();
}

std::string DeviceInfo::DescribeState() {
    std::ostringstream text;
    text << "Device: " << engine::SystemInfo::get_deviceModel() << ", OS major " << GetOsMajorVersion()
         << ", scaled width " << get_ScaledScreenWidth() << "; " << TrustedClock::DescribeState();
    return text.str();
}

// ---------------------------------------------------------------------------
// service start-up

void DeviceInfo::StartServices() {
    // The flag is set before anything is started, so a repeated call cannot register or run the
    // start-up routine twice.
    if (started) return;
    started = true;
    NotificationShortcuts::RegisterForNotifications();
    NotificationShortcuts::ClearReceivedNotifications();
    // The full-screen ad controller keeps class-level state only: it has no host
    // object to make here (its client starts in StartupRoutine).
    set_IsPlaying(engine::Application::get_isPlaying());
    StartCoroutine(StartupRoutine());
}

engine::IEnumerator DeviceInfo::StartupRoutine() {
    Singleton<AnalyticsEventSender>::get_Instance().StartIfPending();
    (void)UrlActionReceiver::EnsureCreated();
    if (ConfigKeys::get_CrossPromoEnabled()) {
        const auto token = ConfigKeys::get_CrossPromoToken();
        const auto secret = ConfigKeys::get_CrossPromoSecret();
        // Both values are needed; with either one absent the client is not initialised.
        if (token && secret) ContentPlacementManager::Initialise(*token, *secret);
    }
    if (const auto appToken = ConfigKeys::get_AttributionAppToken(); appToken && !appToken->empty())
        (void)platform::AttributionClient::Start(*appToken, !ConfigKeys::get_BuildFlag());
    FeatureAvailability::Initialize();
    TrustedClock::Initialize(true);
    const auto apiKey = ConfigKeys::get_SupportApiKey();
    const auto domain = ConfigKeys::get_SupportDomain();
    const auto appId = ConfigKeys::get_SupportAppId();
    // All three settings must be present, and the user identifier is set only after Init.
    if (apiKey && domain && appId) {
        SupportManager::Init(*apiKey, *domain, *appId);
        SupportManager::SetUserIdentifier(get_UniqueIdentifier());
    }
    // The stored id guards against a second subscription, which would leave the first one with no
    // id to remove it by.
    if (!supportCountHandler)
        supportCountHandler = SupportManager::get_NotificationCount().Add([this](std::int32_t count) {
            set_UnreadSupportCount(count);
        });
    // The event reports only later changes, so the current count is read once here, after
    // subscribing, to leave no gap between the two.
    set_UnreadSupportCount(SupportManager::GetNotificationCount());
    InterstitialAdController::Initialize();
    set_ServicesStarted(true);
    co_return;
}

// ---------------------------------------------------------------------------
// lifecycle

void DeviceInfo::Update() {
    engine::Shader::SetGlobalFloat(kRealTimeGlobal, engine::Time::get_realtimeSinceStartup());
}

void DeviceInfo::OnApplicationPause(bool paused) {
    AnalyticsEventSender& sender = Singleton<AnalyticsEventSender>::get_Instance();
    PlayerProfile* profile = PlayerProfile::get_Instance();
    if (paused) {
        // A pause flagged to be ignored skips the weapon report, the sender's pause and the
        // rescheduling, but pauseChanged below is still invoked.
        if (!ignoreNextPause) {
            if (profile != nullptr) profile->ReportEquippedWeaponsAlt();
            sender.OnPause();
            // Skipped inside when the player has switched reminders off.
            LocalNotificationScheduler::Reschedule();
        }
    } else {
        // The purchase's sheet has closed; the pause it caused has been seen by then.
        purchaseInProgress = false;
        if (profile != nullptr) {
            profile->RequestPendingPlacements();
            if (profile->get_ResaveNotice())
                ContentPlacementManager::RequestPlacement(static_cast<PlacementId>(kResumePlacement));
        }
        // Placement requests above run on any platform; the sign-in, the analytics resume and the
        // clearing of scheduled reminders are for the device only.
        if (IsDevicePlatform()) {
            SignInGameCenter();
            sender.OnResume();
            if (profile != nullptr) profile->ReportEquippedWeapons();
            LocalNotificationScheduler::ClearAll();
            InterstitialAdController::OnApplicationPause(false);
            // The player may have changed the device's region while away.
            TextLocale::ResetCulture();
            ignoreNextPause = false;
        }
    }
    // Listeners are told last, after this object's own pause or resume work is done.
    pauseChanged.Invoke(paused);
}

void DeviceInfo::OnApplicationQuit() {
    // Raised before the shutdown steps, so whatever they call can already see that the application
    // is quitting.
    set_IsQuitting(true);
    ContentPlacementManager::Shutdown();
    Singleton<AnalyticsEventSender>::get_Instance().MarkStopped();
    LocalNotificationScheduler::Reschedule();
    // The captured log is written out before anything else of the process goes.
    if (LogUploader::get_Exists())
        if (LogUploader* uploader = LogUploader::get_Instance()) uploader->Flush();
    PersistentMonoSingleton::OnApplicationQuit();
}

void DeviceInfo::OnDestroy() {
    // Has to come before the object goes: the handlers hold a raw this pointer, and the events
    // they sit on belong to other classes.
    Unsubscribe();
    PersistentMonoSingleton::OnDestroy();
}

void DeviceInfo::Unsubscribe() {
    if (supportCountHandler) (void)SupportManager::get_NotificationCount().Remove(*supportCountHandler);
    if (wallClosedHandler) (void)OfferWallManager::get_Closed().Remove(*wallClosedHandler);
    if (wallCoinsHandler) (void)OfferWallManager::get_CoinsReceived().Remove(*wallCoinsHandler);
    // Clearing the ids makes a second call harmless and lets the start-up code and InitOfferWall
    // subscribe again.
    supportCountHandler.reset();
    wallClosedHandler.reset();
    wallCoinsHandler.reset();
}

// ---------------------------------------------------------------------------
// game centre

void DeviceInfo::SignInGameCenter() {
    engine::LocalUser* user = engine::Social::get_localUser();
    // Only one sign-in runs at a time: a resume that arrives while an answer is outstanding does
    // nothing.
    if (signInInProgress || user == nullptr) return;
    if (user->get_authenticated()) {
        OnSignedIn();
        return;
    }
    // Set before Authenticate, because a callback made during that call would clear the flag first
    // and a later assignment would then block further sign-ins.
    signInInProgress = true;
    engine::Ref<DeviceInfo> self(this);
    user->Authenticate([self](bool success) {
        // The answer can arrive after this object is gone, so it is reached through the reference
        // and checked rather than through a captured this.
        DeviceInfo* info = self.get();
        if (info == nullptr) return;
        // Cleared before the result is looked at, so a failed sign-in can be tried again on the
        // next resume.
        info->signInInProgress = false;
        if (!success) return;
        engine::Social::set_showDefaultAchievementCompletionBanner(true);
        info->OnSignedIn();
    });
}

// Reached after a new sign-in and also on a resume with a user already authenticated, so pending
// scores get another chance each time. Without a profile nothing is loaded, sent or reported.
void DeviceInfo::OnSignedIn() {
    if (PlayerProfile::get_Instance() == nullptr) return;
    // The platform's percentages bring the profile in line, then what it lacks is sent.
    AchievementReporter::LoadOnce(true);
    LeaderboardReporter::ResubmitPendingScores(PlayerProfile::get_Instance());
    AnalyticsReporter::ReportGameCenterSignIn();
}

// ---------------------------------------------------------------------------
// offer wall and support desk

void DeviceInfo::InitOfferWall() {
    // A configuration without the wall's ids starts the client with empty ones.
    OfferWallManager::Init(ConfigKeys::get_OfferWallAppId().value_or(""), std::nullopt,
                           ConfigKeys::get_OfferWallSecurityToken().value_or(""), false);
    // Checking each id lets InitOfferWall run again without subscribing twice, which would credit
    // the same coins twice.
    if (!wallClosedHandler) wallClosedHandler = OfferWallManager::get_Closed().Add([this] { OnOfferWallClosed(); });
    if (!wallCoinsHandler)
        wallCoinsHandler =
            OfferWallManager::get_CoinsReceived().Add([this](std::uint32_t amount) { OnOfferWallCoins(amount); });
}

void DeviceInfo::ShowOfferWall() {
    OfferWallManager::Show();
    // The music stays paused until OnOfferWallClosed runs, which depends on InitOfferWall having
    // subscribed to the closed event.
    if (MusicManager* music = MusicManager::get_Instance()) music->SetPaused(true);
}

void DeviceInfo::ShowSupportFaqs() { SupportManager::ShowFAQs(); }

void DeviceInfo::OnOfferWallClosed() {
    if (MusicManager* music = MusicManager::get_Instance()) music->SetPaused(false);
    ContentPlacementManager::RequestPlacement(static_cast<PlacementId>(kOfferWallClosedPlacement));
}

void DeviceInfo::OnOfferWallCoins(std::uint32_t amount) {
    PlayerProfile* profile = PlayerProfile::get_Instance();
    if (profile == nullptr || amount == 0) return;
    const std::optional<std::string> currency = ConfigKeys::get_OfferWallCurrencyId();
    // Without a currency the method stops before the wallet, so there is no report and no popup
    // for coins the player did not get.
    if (!currency || currency->empty()) {
        engine::Debug::LogError("DeviceInfo: no offer-wall currency is configured; " + std::to_string(amount) +
                                " coins are not credited.");
        return;
    }
    profile->get_Wallet().AddWithReason(*currency, amount, kOfferWallCoinsReason, nullptr);
    // The dirty mark is cleared only when the save succeeded; after a failure the credited coins
    // remain marked as unsaved.
    if (profile->Save()) profile->set_IsDirty(false);
    // An amount beyond the signed range reads negative: the largest tier.
    AnalyticsReporter::LogRewardCredited(static_cast<std::int32_t>(amount));
    // Widened to 64 bits so the popup shows the true amount: 3000000000 stays positive here, while
    // the int32 cast above turns it into -1294967296.
    const FormatArg args[] = {FormatArg(static_cast<std::int64_t>(amount))};
    const std::string title = CompositeFormat::Format(TextLocale::GetText(kTextTable, kOfferWallCoinsKey), args);
    PopupStack::get_Instance().Push(title, PopupKind::Single);
}

}  // namespace game
