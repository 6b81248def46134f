#pragma once

#include <gtest/gtest.h>

#include "platform/DeviceProfile.h"
#include "platform/LocalNotifications.h"
#include "platform/RemoteNotifications.h"
#include "services/NotificationManager.h"

// Empties the local and remote notification stand-ins and removes the push
// registration starter, for tests of the notification service.
inline void ResetNotificationStandIns() {
    platform::LocalNotifications::Reset();
    platform::RemoteNotifications::Reset();
    game::NotificationManager::set_RegistrationStarter({});
}

// A test that starts and ends with empty notification stand-ins and the reference device.
class NotificationStandInTest : public ::testing::Test {
protected:
    void SetUp() override { ResetNotificationStandIns(); }
    void TearDown() override {
        ResetNotificationStandIns();
        platform::DeviceProfile().ApplyToEngine();
    }
};
