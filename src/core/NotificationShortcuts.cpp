/*
 * Forwards start-up notification calls to the NotificationManager singleton and keeps no state of
 * its own. Clearing received notifications also ends in a badge reset.
 */
#include "core/NotificationShortcuts.h"

#include <string>

#include "engine/Debug.h"
#include "services/LocalNotificationInfo.h"
#include "services/NotificationManager.h"
#include "storage/ConfigKeys.h"

namespace game {

void NotificationShortcuts::RegisterForNotifications() {
    NotificationManager::get_Instance().RegisterForRemoteNotifications(
        NotificationTypes::All, ConfigKeys::get_PushServiceKey(), ConfigKeys::get_PushServiceSecret(), std::nullopt,
        std::nullopt, nullptr);
}

void NotificationShortcuts::ClearReceivedNotifications() {
    NotificationManager& manager = NotificationManager::get_Instance();
    const int count = manager.GetRemoteNotificationCount();
    if (count >= 1) {
        for (int i = 0; i < count; ++i) {
            const RemoteNotificationInfo notification = manager.GetRemoteNotification(i);
            const IRemoteNotification& received = notification;
            std::string text = "Received remote notification " + std::to_string(i + 1) + " of " + std::to_string(count);
            // A colon precedes the first pair and commas the later ones: "Received remote
            // notification 1 of 2: a=x, b=y". Without user info the text ends after the count.
            const char* separator = ": ";
            for (const auto& [key, value] : received.get_UserInfo()) {
                text += separator + key + "=" + value;
                separator = ", ";
            }
            engine::Debug::Log(text);
        }
        // Cleared only after the loop, because the loop reads by index up to the count taken
        // beforehand.
        manager.ClearRemoteNotifications();
    }
    // Outside the condition, so the badge is reset even when nothing was received.
    ResetBadge();
}

void NotificationShortcuts::ResetBadge() { NotificationManager::get_Instance().SetBadgeNumber(-1); }

std::optional<std::string> NotificationShortcuts::GetDeviceToken() {
    return NotificationManager::get_Instance().GetDeviceToken();
}

}  // namespace game
