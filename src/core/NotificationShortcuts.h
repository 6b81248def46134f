#pragma once

#include <optional>
#include <string>

namespace game {

// One-call forms of the notification service's most common uses at start-up.
// Each fetches the service at the moment of the call. Main thread only.
class NotificationShortcuts {
public:
    // Registers for alerts, badges and sounds with the push service's key and
    // secret from the configuration (passed on as they are, also when absent).
    static void RegisterForNotifications();
    // Logs the user info of each received remote notification and clears them
    // (when there are any), then resets the badge.
    static void ClearReceivedNotifications();
    // The badge to -1 (the platform's "none").
    static void ResetBadge();
    // Upper-case hexadecimal, two characters a byte; none while the platform has no token.
    [[nodiscard]] static std::optional<std::string> GetDeviceToken();

    NotificationShortcuts() = delete;
};

}  // namespace game
