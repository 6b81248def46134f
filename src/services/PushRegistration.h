#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/LoggedObject.h"
#include "engine/Coroutine.h"
#include "services/NotificationTypes.h"

namespace game {

class NotificationManager;

// The loggers of the push service's three parts, each under a fixed name and
// bound when its part first runs: the waiting registration routine, the device
// registration request and the text requests.
class PushRegistrationLog : public LoggedObject<PushRegistrationLog> {
public:
    static constexpr const char* kLoggerName = "Services.PushRegistration";
    PushRegistrationLog() { InitLogger(kLoggerName); }
};
class PushDeviceRequestLog : public LoggedObject<PushDeviceRequestLog> {
public:
    static constexpr const char* kLoggerName = "Services.PushDeviceRequest";
    PushDeviceRequestLog() { InitLogger(kLoggerName); }
};
class PushTextRequestLog : public LoggedObject<PushTextRequestLog> {
public:
    static constexpr const char* kLoggerName = "Services.PushTextRequest";
    PushTextRequestLog() { InitLogger(kLoggerName); }
};

// What a text request reports: the answer's text, or kErrorText.
struct TextRequestEventArgs {
    std::string text;
};
// Called on the request's own thread, never the main one: it must not touch
// engine objects.
using TextRequestHandler = std::function<void(const TextRequestEventArgs& args)>;

// What a registration sends besides the token, taken from the manager on the
// main thread before the request thread starts.
struct PushRegistrationValues {
    std::string userName;
    std::string password;
    std::optional<std::string> firstValue;
    std::optional<std::string> secondValue;
    std::optional<std::vector<std::string>> tags;

    [[nodiscard]] static PushRegistrationValues From(const NotificationManager& manager);
};

// Announces the device to the push service once the platform has handed out
// a device token: one authenticated PUT of the token with the registration's
// tags, its two values and the machine's time-zone name. Also runs the
// fire-and-forget text requests of the push service. Network work runs on
// background threads of its own; failures are logged and not retried.
class PushRegistration {
public:
    // the registration prefix entry (the key pair is ConfigKeys' push service pair); none
    // is shipped, so a build without them skips registration
    static constexpr const char* kRegistrationUrlEntry = "Push.RegistrationUrl";

    static constexpr const char* kMethod = "PUT";
    static constexpr const char* kContentType = "application/json";
    static constexpr const char* kErrorText = "ERROR";
    static constexpr float kTokenPollSeconds = 5.0f;

    // set-up
    // Makes RegisterForRemoteNotifications start the device registration.
    static void Install();
    // The game's registration: for badges, sounds and alerts, with the
    // configured credentials; without them only the kinds are registered and
    // one line is logged.
    static void RegisterWithConfiguredCredentials(NotificationManager& manager);

    // registration
    // Polls for the token every kTokenPollSeconds until one or an error
    // arrives; with a token and no error starts RegisterDevice on its own thread.
    [[nodiscard]] static engine::IEnumerator RegistrationRoutine(NotificationManager& manager);
    // Sends the registration of `token` on the calling thread; a failure is
    // logged as an error. True when the service accepted it.
    static bool RegisterDevice(const std::string& token, const PushRegistrationValues& values);
    // The body for the tags and values; sets contentType when the values part
    // is written (both values present and a time-zone name). Every text is
    // JSON-escaped.
    [[nodiscard]] static std::string BuildBody(const PushRegistrationValues& values, const std::string& timeZoneName,
                                               std::string& contentType);
    // The registration URL for a token: the configured prefix and the escaped token.
    [[nodiscard]] static std::optional<std::string> RegistrationUrl(const std::string& token);

    // text requests
    // One GET of url on a thread of its own; the handler, when given, gets the
    // answer's text or kErrorText. A URL that is not http or https is dropped
    // unheard: no request, no call of the handler.
    static void StartTextRequest(const std::string& url, TextRequestHandler handler);

    // Waits until no request thread runs (tests and shutdown); false on time-out.
    static bool WaitForIdle(std::chrono::milliseconds timeout);
    [[nodiscard]] static int get_SentRegistrations();

    PushRegistration() = delete;
};

}  // namespace game
