#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The device's remote-notification service: registration for notification
// kinds, the device token it hands out, and the remote notifications delivered
// to the running application. The device profile's "services" section
// "remoteNotifications" sets the answers:
//   {"deviceToken": "<hex bytes>", "registrationError": "<text>"}
// With no token given the device hands none out; an error given is reported
// instead of a token.
class RemoteNotifications {
public:
    // kind bits as the device counts them
    static constexpr std::int32_t kBadge = 1;
    static constexpr std::int32_t kSound = 2;
    static constexpr std::int32_t kAlert = 4;
    static constexpr const char* kProfileSection = "remoteNotifications";

    struct Notification {
        std::string alertBody;
        bool hasAction = true;
        int badgeNumber = 0;
        std::string soundName;
        std::map<std::string, std::string> userInfo;
    };

    // registration
    // Enables the kinds (only the three kind bits are kept) and takes the
    // token, or the error, from the device profile.
    static void Register(std::int32_t types);
    static void Unregister();
    [[nodiscard]] static std::int32_t get_enabledTypes();
    // Empty until registration produced one.
    [[nodiscard]] static const std::optional<std::vector<std::uint8_t>>& get_deviceToken();
    [[nodiscard]] static const std::optional<std::string>& get_registrationError();

    // delivered to the running application
    static void Receive(Notification notification);
    [[nodiscard]] static const std::vector<Notification>& get_received();
    static void ClearReceived();

    // Forgets everything (tests).
    static void Reset();

    RemoteNotifications() = delete;
};

}  // namespace platform
