#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "storage/TimeSpan.h"

namespace game {

// The game's face of the native system utilities. On the device (the engine's
// platform is the iPhone player) each operation calls its native entry point;
// elsewhere it returns a fixed fallback without touching native code.
class NativeUtilities {
public:
    // The device's language code ("en", "fr", the Chinese variants script-
    // qualified as "zh-Hans" and "zh-Hant"): on the device the native
    // preferred-language code, elsewhere (or when that is empty) the code of
    // the engine's system language; "en" when it has no code. Computed once
    // and cached.
    [[nodiscard]] static const std::string& GetLanguageCode();
    // Forgets the cached code, language name and country (a restart, for tests).
    static void ResetCache();

    // true on the device
    [[nodiscard]] static bool IsOnDevice();

    // notifications and badge (off the device: 1, nothing scheduled)
    static int ScheduleLocalNotification(int delaySeconds, const std::string& body, const std::string& action,
                                         const std::optional<std::string>& sound);
    static int CancelAllLocalNotifications();
    static int PresentLocalNotificationNow(const std::string& body, const std::string& action,
                                           const std::optional<std::string>& sound);
    static void SetBadgeNumber(int number);
    // Off the device: false.
    [[nodiscard]] static bool IsLaunchNotification(int messageId);

    // storage and memory
    // Off the device: 4294967295.
    [[nodiscard]] static std::uint64_t GetFreeSpaceAtPath(const std::string& path);
    // Free megabytes (bytes ÷ 1048576, rounded down) of the data folder's disk; off the
    // device the machine's own (or the device profile's fixed figure).
    [[nodiscard]] static std::uint64_t GetFreeDiskSpace();
    static void ExcludeFromBackup(const std::string& fileUrl);
    // Off the device: 0.
    [[nodiscard]] static std::uint64_t GetResidentMemory();
    // Resident megabytes as a float truncated to two decimals; off the device: 0.
    [[nodiscard]] static float GetResidentMemoryMB();
    static void SetMemoryWarningHandler(const std::string& objectName, const std::string& methodName);

    // network
    static void StartReachabilityHandler(const std::string& host, const std::string& objectName,
                                         const std::string& methodName);

    // time: on the device the native nanoseconds ÷ 100 as ticks; off it the
    // engine's real time since start-up.
    [[nodiscard]] static TimeSpan GetTimeSinceLaunch();

    // alerts: off the device the callback is called with 0 at once (when set).
    static void ShowPopUpAlert(const std::string& title, const std::string& message,
                               const std::optional<std::string>& cancelTitle,
                               const std::vector<std::string>* buttonTitles, std::function<void(int)> onClosed);
    // Off the device nothing is shown and the callback is not called.
    static void ShowRateMeAlert(const std::string& title, const std::string& message, const std::string& rateTitle,
                                const std::string& cancelTitle, const std::string& laterTitle,
                                const std::string& rateUrl, void (*callback)(std::int32_t));
    // Off the device: nothing.
    static void ShowActivityIndicator(float x, float y);
    static void HideActivityIndicator();

    // audio (off the device: false, nothing, 1.0)
    [[nodiscard]] static bool IsOtherAudioPlaying();
    static void PauseMusicPlayer(bool pause);
    [[nodiscard]] static float GetOutputVolume();

    // The native pop-up's close: calls and clears the pending callback; none pending is ignored.
    static void OnPopUpAlertClosed(int buttonIndex);

    // locale (cached once computed)
    // The engine's language name ("English", "French", "ChineseSimplified").
    // The text locale, the content language and the data-file reload compare
    // language codes and read GetLanguageCode instead.
    [[nodiscard]] static const std::string& GetLanguageName();
    [[nodiscard]] static std::string LanguageNameFromCode(const char* code);
    [[nodiscard]] static const std::string& GetCountryCode();

    NativeUtilities() = delete;
};

}  // namespace game
