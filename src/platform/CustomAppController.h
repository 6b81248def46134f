#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// The application delegate of the process: launch time, the message id of the
// remote notification that launched or resumed the application, opened URLs,
// memory warnings and suspend/resume. Everything it tells the game goes through
// engine::NativeMessageQueue, so it reaches engine objects on the main thread.
class CustomAppController {
public:
    // The application's state when a remote notification arrives.
    enum class ApplicationState { Active = 0, Inactive = 1, Background = 2 };

    struct LaunchOptions {
        // The payload of the launching remote notification, if any.
        std::optional<nlohmann::json> remoteNotification;
        // A URL the application was launched to open.
        std::optional<std::string> url;
    };

    // The name under which the process entry creates this delegate; set as the
    // engine's delegate class name when this class is loaded, before main runs.
    static constexpr const char* kClassName = "CustomAppController";
    static constexpr const char* kUrlObject = "CustomURL";
    static constexpr const char* kUrlMethod = "OpenURL";
    static constexpr const char* kMessageIdKey = "mi";

    // launch and notifications
    // Records the launch time and the launching notification's message id; a
    // launch URL is then opened as by OpenURL.
    static void DidFinishLaunching(const LaunchOptions& options);
    // Only a notification opened from the background (state Inactive) replaces
    // the message id; a payload whose "mi" is missing or not a number changes nothing.
    static void DidReceiveRemoteNotification(const nlohmann::json* payload, ApplicationState state);
    [[nodiscard]] static std::optional<std::int64_t> GetLaunchOrResumeMessageId();
    // (now − launch) in nanoseconds by the host timebase; 0 before the launch or
    // when the timebase's denominator is 0.
    [[nodiscard]] static std::uint64_t GetNanoSecondsSinceLaunch();
    [[nodiscard]] static bool get_hasLaunched();

    // URLs: posts the URL text to "CustomURL"/"OpenURL"; a null URL posts nothing.
    // Always true (the URL is handled).
    static bool OpenURL(const char* url);

    // memory warnings: from the registration on, each warning posts (object,
    // method, ""); a new registration replaces the previous one.
    static void SetMemoryWarningHandler(const std::string& objectName, const std::string& methodName);
    static void DidReceiveMemoryWarning();

    // suspend and resume: queued as application pause messages.
    static void WillResignActive();
    static void DidBecomeActive();
    [[nodiscard]] static bool get_isSuspended();

    // background downloads: the system's event for the background download
    // session (also when it launched the process for it); the handler is called
    // once, on the main thread, when the session has delivered all its events.
    static void HandleEventsForBackgroundURLSession(const std::string& identifier,
                                                    std::function<void()> completionHandler);

    // Process signals: SIGUSR1 is a memory warning, SIGUSR2 toggles suspend and
    // resume. The handler only notes the signal; PollSignals, called by the main
    // loop each frame, acts on it.
    static void InstallSignalHandlers();
    // True when a signal was acted on.
    static bool PollSignals();

    // Forgets the launch, the message id, the handler and the suspension (tests).
    static void Reset();

    CustomAppController() = delete;
};

}  // namespace platform
