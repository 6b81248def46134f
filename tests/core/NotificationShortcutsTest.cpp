/*
 * Tests the shortcuts that register for notifications, read the device token and clear what was
 * received. The shortcuts pass their work on to the notification manager and the platform's static
 * services, so the results are read there and not from the shortcuts alone.
 */
#include "core/NotificationShortcuts.h"

#include <gtest/gtest.h>

#include <string>

#include "common/NotificationStandIns.h"
#include "platform/DeviceProfile.h"
#include "platform/LocalNotifications.h"
#include "platform/RemoteNotifications.h"
#include "services/NotificationManager.h"
#include "storage/ConfigKeys.h"

using game::NotificationManager;
using game::NotificationShortcuts;

using NotificationShortcutsTest = NotificationStandInTest;

TEST_F(NotificationShortcutsTest, RegistersForAllKindsWithTheConfiguredTexts) {
    // The token comes from the parsed device profile, but it is not handed out until registration
    // has taken place.
    platform::DeviceProfile::Parse(R"({"services": {"remoteNotifications": {"deviceToken": "0aff"}}})", "test")
        .ApplyToEngine();
    EXPECT_FALSE(NotificationShortcuts::GetDeviceToken().has_value());
    NotificationShortcuts::RegisterForNotifications();
    NotificationManager& manager = NotificationManager::get_Instance();
    EXPECT_EQ(platform::RemoteNotifications::get_enabledTypes(), 7);
    EXPECT_EQ(manager.get_UserName(), game::ConfigKeys::get_PushServiceKey());
    EXPECT_EQ(manager.get_Password(), game::ConfigKeys::get_PushServiceSecret());
    // Registration passes on only the key and the secret; the optional values stay unset rather
    // than becoming empty texts.
    EXPECT_FALSE(manager.get_FirstValue().has_value());
    EXPECT_FALSE(manager.get_SecondValue().has_value());
    EXPECT_FALSE(manager.get_Tags().has_value());
    // The token is reported as upper-case hex digits: "0aff" becomes "0AFF".
    EXPECT_EQ(NotificationShortcuts::GetDeviceToken(), "0AFF");
}

TEST_F(NotificationShortcutsTest, ClearingEmptiesTheReceivedAndResetsTheBadgeToMinusOne) {
    platform::LocalNotifications::set_badgeNumber(4);
    NotificationShortcuts::ClearReceivedNotifications();
    // The badge ends at -1 and not at 0, even when nothing had been received.
    EXPECT_EQ(platform::LocalNotifications::get_badgeNumber(), -1);

    platform::RemoteNotifications::Notification remote;
    remote.alertBody = "hello";
    platform::RemoteNotifications::Receive(remote);
    // Two are received, so a clear that removed just one would leave a count of 1.
    platform::RemoteNotifications::Receive(remote);
    platform::LocalNotifications::set_badgeNumber(2);
    NotificationShortcuts::ClearReceivedNotifications();
    EXPECT_EQ(NotificationManager::get_Instance().GetRemoteNotificationCount(), 0);
    EXPECT_EQ(platform::LocalNotifications::get_badgeNumber(), -1);
}
