#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/MulticastEvent.h"
#include "core/PersistentMonoSingleton.h"
#include "engine/Coroutine.h"
#include "engine/Engine.h"
#include "storage/DateTime.h"
#include "storage/TimeSpan.h"

namespace game {

class DebugOptionBool;

// The one place for facts about the device and the process: the trusted time,
// whether the application is quitting, the device identifier and OS version,
// the screen width on a 1024-unit height, and process-wide flags. Dated
// features ask here for the time, never the device clock.
//
// The component (a persistent singleton) is also where the platform services
// start (StartServices, once, from the application root's awake step) and
// where the process's pause, resume and quit reach them; it signs the player
// in to the game centre, glues the offer wall and the support desk to the
// game, and publishes the real time to the shaders each frame.
class DeviceInfo : public PersistentMonoSingleton<DeviceInfo> {
public:
    static constexpr float kReferenceHeight = 1024.0f;
    // Removed from the operating-system description before its version is read.
    static constexpr const char* kOsPrefix = "iPhone OS ";
    static constexpr const char* kDebugOptionName = "Device info report";
    // The global shader float that carries the real time since start-up.
    static constexpr const char* kRealTimeGlobal = "_RealTime";
    // The popup title for offer-wall coins; {0} is the amount.
    static constexpr const char* kTextTable = "Main";
    static constexpr const char* kOfferWallCoinsKey = "offerwall.coins_received";
    // Wallet reason of offer-wall coins.
    static constexpr int kOfferWallCoinsReason = 6;
    // Content placements asked for on resume (with the profile's flag) and when the offer wall closes.
    static constexpr std::int32_t kResumePlacement = 34;
    static constexpr std::int32_t kOfferWallClosedPlacement = 7;

    // platform
    // True on the phone player (RuntimePlatform 8).
    [[nodiscard]] static bool IsDevicePlatform();
    [[nodiscard]] static std::string get_UniqueIdentifier();
    // The leading number of the OS version after kOsPrefix ("10.3" is 10); 0
    // when it does not start with a digit.
    [[nodiscard]] static float GetOsMajorVersion();
    [[nodiscard]] static float get_ReferenceHeight() { return kReferenceHeight; }
    [[nodiscard]] static float get_ScaledScreenWidth();

    // time
    // The trusted UTC time, or DateTime::MinValue() when there is none.
    [[nodiscard]] static DateTime get_TrustedNow();
    // Asks the clock afresh (which may run its drift check).
    [[nodiscard]] static bool get_HasTrustedTime();
    // The time left until the UTC `target` from the trusted time (the device
    // clock when there is none); never negative.
    [[nodiscard]] static TimeSpan TimeUntil(const DateTime& target);

    // process flags
    // Set by the quit message; a new engine run starts without it.
    [[nodiscard]] static bool get_IsQuitting() {
        return quittingRun != 0 && quittingRun == engine::Engine::get_runNumber();
    }
    static void set_IsQuitting(bool value) { quittingRun = value ? engine::Engine::get_runNumber() : 0; }
    [[nodiscard]] static bool get_ServicesStarted() { return servicesStarted; }
    static void set_ServicesStarted(bool value) { servicesStarted = value; }
    [[nodiscard]] static bool get_IgnoreNextPause() { return ignoreNextPause; }
    static void set_IgnoreNextPause(bool value) { ignoreNextPause = value; }
    [[nodiscard]] static bool get_FlagA() { return flagA; }
    static void set_FlagA(bool value) { flagA = value; }
    [[nodiscard]] static bool get_FlagB() { return flagB; }
    static void set_FlagB(bool value) { flagB = value; }
    // A store purchase runs: the store sets it when it hands a purchase to the
    // platform; the next resume clears it.
    [[nodiscard]] static bool get_PurchaseInProgress() { return purchaseInProgress; }
    static void set_PurchaseInProgress(bool value) { purchaseInProgress = value; }
    [[nodiscard]] static bool get_IsPlaying() { return isPlaying; }
    static void set_IsPlaying(bool value) { isPlaying = value; }

    // The debug option that logs the device report when switched on.
    [[nodiscard]] static DebugOptionBool& get_DebugOption();

    // service start-up
    // Once per component: registers for remote notifications and runs StartupRoutine.
    void StartServices();
    [[nodiscard]] bool get_Started() const { return started; }
    // Starts the services, all in its first step (among them the full-screen
    // ad client and the receiver of opened URLs).
    engine::IEnumerator StartupRoutine();

    // game centre
    // Nothing while a sign-in runs or without a local user; an authenticated
    // user has the achievements loaded and the sign-in reported.
    void SignInGameCenter();
    [[nodiscard]] bool get_SignInInProgress() const { return signInInProgress; }

    // offer wall and support desk
    // Starts the offer wall (when configured) and subscribes to its close and coins.
    void InitOfferWall();
    // Opens the offer wall and pauses the music.
    static void ShowOfferWall();
    static void ShowSupportFaqs();
    // The support desk's unread count (its event sets it).
    [[nodiscard]] int get_UnreadSupportCount() const { return unreadSupportCount; }
    void set_UnreadSupportCount(int value) { unreadSupportCount = value; }
    void ClearUnreadSupportCount() { unreadSupportCount = 0; }
    // The offer wall's handlers: the music back and a placement; coins into the
    // wallet with a popup.
    void OnOfferWallClosed();
    void OnOfferWallCoins(std::uint32_t amount);

    // Raised last by the pause handler, with the paused flag.
    [[nodiscard]] MulticastEvent<bool>& get_PauseChanged() { return pauseChanged; }

    // engine messages
    void Awake() override;
    void Update() override;
    // Background: the profile's suspend report, the analytics pause and the
    // reminders (all skipped once after ignore-next-pause was set). Foreground:
    // pending placements; on the device also the sign-in, the analytics resume,
    // the profile's resume report, the notifications cleared and the culture reset.
    void OnApplicationPause(bool paused) override;
    // The quitting flag, placements shut down, analytics stopped, the reminders,
    // then the base step.
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // One line for the runner's start-up report.
    [[nodiscard]] static std::string DescribeState();

protected:
    bool started = false;
    bool signInInProgress = false;
    int unreadSupportCount = 0;
    MulticastEvent<bool> pauseChanged;

private:
    void OnSignedIn();
    void Unsubscribe();

    std::optional<MulticastEvent<std::int32_t>::HandlerId> supportCountHandler;
    std::optional<MulticastEvent<>::HandlerId> wallClosedHandler;
    std::optional<MulticastEvent<std::uint32_t>::HandlerId> wallCoinsHandler;

    static inline std::uint64_t quittingRun = 0;
    static inline bool servicesStarted = false;
    static inline bool flagA = false;
    static inline bool flagB = false;
    static inline bool isPlaying = false;
    static inline bool purchaseInProgress = false;
    static inline bool ignoreNextPause = false;
};

}  // namespace game
