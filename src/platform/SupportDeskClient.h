#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform {

// The customer-support service's client (one shared instance, absent when the
// device profile says the service is missing). It answers the game by engine
// messages, through engine::NativeMessageQueue, to the object named by the
// install option kReceiverOption. The stand-in records every call (the API
// key is kept for the caller to check, never recorded or logged) and answers
// from the device profile's "services" section "supportDesk":
//   {"available": true, "notificationCount": 0}
// Installing reports the unread count; showing the FAQs begins a session and,
// the headless player closing it at once, ends it.
class SupportDeskClient {
public:
    static constexpr const char* kProfileSection = "supportDesk";
    static constexpr const char* kReceiverOption = "unityGameObject";
    static constexpr const char* kCountMessage = "didReceiveNotificationCount";
    static constexpr const char* kSessionBeganMessage = "helpshiftSessionBegan";
    static constexpr const char* kSessionEndedMessage = "helpshiftSessionEnded";

    // Null when the device has no support service.
    [[nodiscard]] static SupportDeskClient* GetSharedInstance();

    void Install(const std::string& apiKey, const std::string& domain, const std::string& appId,
                 const std::map<std::string, std::string>& options);
    // The options as the JSON text the native side receives.
    void ShowFAQs(const std::string& optionsJson);
    void SetNameAndEmail(const std::string& name, const std::string& email);
    void SetUserIdentifier(const std::string& identifier);
    void PauseDisplayOfInAppNotification(bool paused);
    // Asked synchronously.
    [[nodiscard]] int GetNotificationCount() const;

    // what the game did
    [[nodiscard]] const std::vector<std::string>& get_calls() const { return calls; }
    [[nodiscard]] const std::string& get_apiKey() const { return apiKey; }
    [[nodiscard]] const std::string& get_lastFaqOptions() const { return lastFaqOptions; }
    // Forgets calls and settings (tests).
    void Reset();

private:
    SupportDeskClient() = default;
    void Post(const char* method, const std::string& text) const;

    std::vector<std::string> calls;
    std::string apiKey;
    std::string receiver;
    std::string lastFaqOptions;
};

}  // namespace platform
