#include "core/NotificationShortcuts.h"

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
    if (manager.GetRemoteNotificationCount() >= 1) manager.ClearRemoteNotifications();
    ResetBadge();
}

void NotificationShortcuts::ResetBadge() { NotificationManager::get_Instance().SetBadgeNumber(-1); }

std::optional<std::string> NotificationShortcuts::GetDeviceToken() {
    return NotificationManager::get_Instance().GetDeviceToken();
}

}  // namespace game
