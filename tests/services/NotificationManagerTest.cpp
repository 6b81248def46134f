/*
 * Checks the notification manager against the platform's local and remote notification lists,
 * along with the conversion of notification types and the text form of device tokens. A device
 * profile decides how a registration turns out; the tests then act through the manager and look at
 * the platform lists, or fill those lists and read them through the manager. The last test
 * replaces the text requests in a subclass and calls them through the base type.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/NotificationStandIns.h"
#include "engine/Exceptions.h"
#include "platform/DeviceProfile.h"
#include "platform/LocalNotifications.h"
#include "platform/RemoteNotifications.h"
#include "services/NotificationManager.h"
#include "services/NotificationTypes.h"

namespace {

using game::NotificationManager;
using game::NotificationTypes;

class NotificationManagerTest : public NotificationStandInTest {
protected:
    // The section is pasted into the JSON as the value of remoteNotifications, so it must be a
    // complete JSON value itself. The profile takes effect at once, and the next registration goes
    // by it.
    static void UseProfile(const std::string& section) {
        platform::DeviceProfile::Parse(R"({"services": {"remoteNotifications": )" + section + "}}", "test")
            .ApplyToEngine();
    }
    // This is the shared manager and not a new one per test, so a registration replaces what an
    // earlier one stored.
    NotificationManager& manager = NotificationManager::get_Instance();
};

TEST(NotificationTypesConversion, MapsBitForBitBothWaysAndDropsOtherBits) {
    struct Case {
        std::int32_t game;
        std::int32_t device;
    };
    // The same three bits sit in another order: 1 becomes 4, 2 becomes 1 and 4 becomes 2. So 3,
    // which is 1 | 2, becomes 4 | 1 = 5, and 6, which is 2 | 4, becomes 1 | 2 = 3.
    const Case cases[] = {{0, 0}, {1, 4}, {2, 1}, {4, 2}, {7, 7}, {3, 5}, {6, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        EXPECT_EQ(game::ToDeviceNotificationTypes(static_cast<NotificationTypes>(c.game)), c.device);
        EXPECT_EQ(static_cast<std::int32_t>(game::FromDeviceNotificationTypes(c.device)), c.game);
    }
    // Bit 8 has no partner and falls away, leaving 1, which maps to 4. On the way back 16 falls
    // away and device bit 2 becomes Sound.
    EXPECT_EQ(game::ToDeviceNotificationTypes(static_cast<NotificationTypes>(8 | 1)), 4);
    EXPECT_EQ(game::FromDeviceNotificationTypes(16 | 2), NotificationTypes::Sound);
}

TEST(NotificationDeviceToken, BytesBecomeUpperCaseHexHighNibbleFirst) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* text;
    };
    // Each byte gives two digits and leading zeros stay, so 0x00 is written as 00; no bytes give
    // an empty text.
    const Case cases[] = {{{0x0A, 0xFF}, "0AFF"}, {{}, ""}, {{0x00, 0x10, 0xC3}, "0010C3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NotificationManager::FormatDeviceToken(c.bytes), c.text);
    }
}

TEST_F(NotificationManagerTest, DeviceTokenComesFromRegistrationAndIsNoneWithoutOne) {
    UseProfile(R"({"deviceToken": "0aff"})");
    // A token in the profile is not enough: it can be read only after a registration.
    EXPECT_FALSE(manager.GetDeviceToken().has_value());
    manager.RegisterForRemoteNotifications(NotificationTypes::All, std::nullopt, std::nullopt, std::nullopt,
                                           std::nullopt, nullptr);
    // The lower-case text of the profile comes back in upper case, the form FormatDeviceToken
    // writes.
    EXPECT_EQ(manager.GetDeviceToken(), "0AFF");
    EXPECT_EQ(manager.GetEnabledRemoteTypes(), NotificationTypes::All);
    EXPECT_EQ(platform::RemoteNotifications::get_enabledTypes(), 7);

    UseProfile(R"({"registrationError": "no entitlement"})");
    manager.RegisterForRemoteNotifications(NotificationTypes::Alert, std::nullopt, std::nullopt, std::nullopt,
                                           std::nullopt, nullptr);
    // A failed registration also takes away the token of the earlier successful one.
    EXPECT_FALSE(manager.GetDeviceToken().has_value());
    EXPECT_EQ(manager.GetRegistrationError(), "no entitlement");
    // The enabled types follow the latest request even though its registration failed.
    EXPECT_EQ(platform::RemoteNotifications::get_enabledTypes(), platform::RemoteNotifications::kAlert);
}

TEST_F(NotificationManagerTest, RegistrationStoresValuesAndStartsDeviceRegistrationOnlyWithBothCredentials) {
    struct Case {
        const char* name;
        std::optional<std::string> user;
        std::optional<std::string> password;
        bool starts;
    };
    // Presence decides, not content: an empty text starts the registration, a missing one does
    // not. The values are stored in all four cases.
    const Case cases[] = {{"both", "user", "secret", true},
                          {"empty texts count as present", "", "", true},
                          {"no password", "user", std::nullopt, false},
                          {"no user", std::nullopt, "secret", false}};
    // Outlives the loop: the starter stays installed for the last registration too.
    int started = 0;
    NotificationManager::set_RegistrationStarter([&](NotificationManager&) { ++started; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        started = 0;
        std::vector<std::string> tags{"a", "b"};
        manager.RegisterForRemoteNotifications(NotificationTypes::All, c.user, c.password, "first", std::nullopt,
                                               &tags);
        // The manager has to hold its own copy of the tags; this late addition must not show up in
        // get_Tags.
        tags.push_back("changed later");
        EXPECT_EQ(started, c.starts ? 1 : 0);
        EXPECT_EQ(manager.get_UserName(), c.user);
        EXPECT_EQ(manager.get_Password(), c.password);
        EXPECT_EQ(manager.get_FirstValue(), "first");
        EXPECT_FALSE(manager.get_SecondValue().has_value());
        ASSERT_TRUE(manager.get_Tags().has_value());
        EXPECT_EQ(*manager.get_Tags(), (std::vector<std::string>{"a", "b"}));
    }
    // A null list clears the tags stored by the last case. Both credentials are given, so the
    // starter runs once more and still writes to the counter.
    manager.RegisterForRemoteNotifications(NotificationTypes::All, "u", "p", std::nullopt, std::nullopt, nullptr);
    EXPECT_FALSE(manager.get_Tags().has_value());
}

TEST_F(NotificationManagerTest, ScheduledNotificationsAreNoneWhenEmptyAndCancelOneByItsRecord) {
    // With nothing scheduled the answer is no list at all, not an empty one, so a caller must test
    // it before reading.
    EXPECT_FALSE(manager.GetScheduledLocalNotifications().has_value());

    game::LocalNotificationInfo first = manager.CreateLocalNotification();
    first.set_AlertBody("first");
    first.set_ApplicationIconBadgeNumber(1);
    first.set_UserInfo({{"k", "v"}});
    const game::DateTime fire = game::DateTime::FromCivil(2030, 1, 2, 3, 4, 5, game::DateTimeKind::Utc);
    first.set_FireDate(fire);
    game::LocalNotificationInfo second = manager.CreateLocalNotification();
    second.set_AlertBody("second");
    manager.ScheduleLocalNotification(first);
    manager.ScheduleLocalNotification(second);

    const auto scheduled = manager.GetScheduledLocalNotifications();
    ASSERT_TRUE(scheduled.has_value());
    ASSERT_EQ(scheduled->size(), 2u);
    EXPECT_EQ((*scheduled)[0].get_AlertBody(), "first");
    EXPECT_EQ((*scheduled)[0].get_ApplicationIconBadgeNumber(), 1);
    EXPECT_EQ((*scheduled)[0].get_UserInfo().at("k"), "v");
    // Converted to UTC before comparing, so the check does not depend on the kind of time the
    // record answers in.
    EXPECT_EQ((*scheduled)[0].get_FireDate().ToUniversalTime(), fire);

    // The ids have to differ, or cancelling one record could not single out its notification.
    EXPECT_NE((*scheduled)[0].get_Native()->id, (*scheduled)[1].get_Native()->id);
    // The record comes from the list just read, not from the object that was scheduled, so a
    // caller need not keep the original.
    manager.CancelLocalNotification((*scheduled)[0]);
    ASSERT_EQ(platform::LocalNotifications::get_scheduled().size(), 1u);
    EXPECT_EQ(platform::LocalNotifications::get_scheduled()[0].body, "second");
    manager.CancelAllLocalNotifications();
    EXPECT_FALSE(manager.GetScheduledLocalNotifications().has_value());
}

TEST_F(NotificationManagerTest, ReceivedNotificationsAreReadByIndexAndCleared) {
    platform::LocalNotifications::Notification local;
    local.body = "refilled";
    platform::LocalNotifications::Receive(local);
    platform::RemoteNotifications::Notification remote;
    remote.alertBody = "hello";
    remote.badgeNumber = 3;
    remote.userInfo = {{"mi", "12"}};
    platform::RemoteNotifications::Receive(remote);

    ASSERT_EQ(manager.GetLocalNotificationCount(), 1);
    EXPECT_EQ(manager.GetLocalNotification(0).get_AlertBody(), "refilled");
    // Valid indices run from 0 to count - 1. With one notification 1 is already outside, and so is
    // -1 below; both throw instead of answering an empty record.
    EXPECT_THROW((void)manager.GetLocalNotification(1), engine::ArgumentOutOfRangeException);
    ASSERT_EQ(manager.GetRemoteNotificationCount(), 1);
    const game::RemoteNotificationInfo info = manager.GetRemoteNotification(0);
    EXPECT_EQ(info.get_AlertBody(), "hello");
    EXPECT_EQ(info.get_ApplicationIconBadgeNumber(), 3);
    EXPECT_EQ(info.get_UserInfo().at("mi"), "12");
    EXPECT_THROW((void)manager.GetRemoteNotification(-1), engine::ArgumentOutOfRangeException);

    manager.ClearLocalNotifications();
    manager.ClearRemoteNotifications();
    EXPECT_EQ(manager.GetLocalNotificationCount(), 0);
    EXPECT_EQ(manager.GetRemoteNotificationCount(), 0);
}

TEST_F(NotificationManagerTest, BadgeGoesThroughTheNativeBadge) {
    // A negative badge is passed on unchanged, without being raised to 0.
    manager.SetBadgeNumber(-1);
    EXPECT_EQ(platform::LocalNotifications::get_badgeNumber(), -1);
    // Set on the platform side and read through the manager, which shows that the manager answers
    // from the platform and not from a copy of its own.
    platform::LocalNotifications::set_badgeNumber(5);
    EXPECT_EQ(manager.GetBadgeNumber(), 5);
}

// A platform's manager replaces the text requests as it does every other operation.
class RecordingManager final : public NotificationManager {
public:
    void RequestWithPath(const std::string& baseUrl, const std::optional<std::string>& first,
                         const std::optional<std::string>&, const std::optional<std::string>&,
                         game::TextRequestHandler) override {
        calls.push_back("path " + baseUrl + " " + first.value_or(""));
    }
    // A null list is recorded as 0 items, the same as an empty one.
    void RequestWithList(const std::string& baseUrl, const std::vector<std::string>* items, bool,
                         game::TextRequestHandler) override {
        calls.push_back("list " + baseUrl + " " + std::to_string(items != nullptr ? items->size() : 0));
    }
    std::vector<std::string> calls;
};

TEST(NotificationManagerOperations, TheTextRequestsAreOperationsAPlatformManagerReplaces) {
    RecordingManager recording;
    // Calling through the base type reaches the recording versions only because the operations are
    // virtual.
    NotificationManager& manager = recording;
    const std::vector<std::string> items{"a", "b"};
    manager.RequestWithPath("http://push", std::string("x"), std::string("y"), std::string("z"), nullptr);
    manager.RequestWithList("http://push", &items, true, nullptr);
    EXPECT_EQ(recording.calls, (std::vector<std::string>{"path http://push x", "list http://push 2"}));
}

}  // namespace
