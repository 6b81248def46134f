#pragma once

#include <functional>
#include <string>

#include "core/PersistentMonoSingleton.h"
#include "storage/DateTime.h"
#include "storage/TimeSpan.h"

namespace game {

class DebugOptionBool;

// The one place for facts about the device and the process: the trusted time,
// whether the application is quitting, the device identifier and OS version,
// the screen width on a 1024-unit height, and process-wide flags. Dated
// features ask here for the time, never the device clock. The component (a
// persistent singleton) also hosts the service start-up and lifecycle hooks.
class DeviceInfo : public PersistentMonoSingleton<DeviceInfo> {
public:
    static constexpr float kReferenceHeight = 1024.0f;
    // Removed from the operating-system description before its version is read.
    static constexpr const char* kOsPrefix = "iPhone OS ";
    static constexpr const char* kDebugOptionName = "Device info report";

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
    [[nodiscard]] static bool get_IsQuitting() { return isQuitting; }
    static void set_IsQuitting(bool value) { isQuitting = value; }
    [[nodiscard]] static bool get_ServicesStarted() { return servicesStarted; }
    static void set_ServicesStarted(bool value) { servicesStarted = value; }
    [[nodiscard]] static bool get_IgnoreNextPause() { return ignoreNextPause; }
    static void set_IgnoreNextPause(bool value) { ignoreNextPause = value; }
    [[nodiscard]] static bool get_FlagA() { return flagA; }
    static void set_FlagA(bool value) { flagA = value; }
    [[nodiscard]] static bool get_FlagB() { return flagB; }
    static void set_FlagB(bool value) { flagB = value; }
    // A store purchase runs (the store sets it when it starts one and clears it at its end).
    [[nodiscard]] static bool get_PurchaseInProgress() { return purchaseInProgress; }
    static void set_PurchaseInProgress(bool value) { purchaseInProgress = value; }
    [[nodiscard]] static bool get_IsPlaying() { return isPlaying; }
    static void set_IsPlaying(bool value) { isPlaying = value; }

    // The debug option that logs the device report when switched on.
    [[nodiscard]] static DebugOptionBool& get_DebugOption();

    // instance state of the lifecycle hooks
    [[nodiscard]] int get_UnreadSupportCount() const { return unreadSupportCount; }
    void set_UnreadSupportCount(int value) { unreadSupportCount = value; }
    void ClearUnreadSupportCount() { unreadSupportCount = 0; }

    void Awake() override;
    // Starts the analytics services once.
    void Start() override;
    // Analytics keeps track of pauses (resumes are reported on the device only).
    void OnApplicationPause(bool paused) override;
    // Calls the base first.
    void OnApplicationQuit() override;

    // One line for the runner's start-up report.
    [[nodiscard]] static std::string DescribeState();

protected:
    bool started = false;
    bool signInInProgress = false;
    int unreadSupportCount = 0;
    std::function<void(bool)> pauseChanged;

private:
    static inline bool isQuitting = false;
    static inline bool servicesStarted = false;
    static inline bool flagA = false;
    static inline bool flagB = false;
    static inline bool isPlaying = false;
    static inline bool purchaseInProgress = false;
    static inline bool ignoreNextPause = false;
};

}  // namespace game
