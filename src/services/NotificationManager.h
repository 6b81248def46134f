#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/LocalNotificationInfo.h"
#include "services/NotificationTypes.h"
#include "services/PushRegistration.h"

namespace game {

// One front for the device's notifications: local notifications (scheduled,
// presented, received), remote-notification registration and its device
// token, received remote notifications and the icon badge. Created on first
// access and kept for the process; main thread only.
class NotificationManager {
public:
    // Starts the push server's device registration once credentials are
    // stored; installed by the push registration code.
    using RegistrationStarter = std::function<void(NotificationManager&)>;

    [[nodiscard]] static NotificationManager& get_Instance();
    virtual ~NotificationManager() = default;

    // local notifications
    [[nodiscard]] virtual LocalNotificationInfo CreateLocalNotification();
    [[nodiscard]] virtual int GetLocalNotificationCount();
    // engine::ArgumentOutOfRangeException outside 0 .. count - 1.
    [[nodiscard]] virtual LocalNotificationInfo GetLocalNotification(int index);
    // One record per scheduled notification, in scheduling order; none (not an
    // empty list) when nothing is scheduled.
    [[nodiscard]] virtual std::optional<std::vector<LocalNotificationInfo>> GetScheduledLocalNotifications();
    // The record then refers to the scheduled notification (Cancel finds it).
    virtual void ScheduleLocalNotification(LocalNotificationInfo& notification);
    virtual void PresentLocalNotificationNow(LocalNotificationInfo& notification);
    virtual void CancelLocalNotification(const LocalNotificationInfo& notification);
    virtual void CancelAllLocalNotifications();
    // Forgets the received local notifications.
    virtual void ClearLocalNotifications();

    // remote notifications
    // Stores the five values (the tags copied), registers for the kinds, and
    // starts the device registration when both credentials are present (empty
    // texts count as present).
    virtual void RegisterForRemoteNotifications(NotificationTypes types, const std::optional<std::string>& userName,
                                                const std::optional<std::string>& password,
                                                const std::optional<std::string>& firstValue,
                                                const std::optional<std::string>& secondValue,
                                                const std::vector<std::string>* tags);
    virtual void UnregisterForRemoteNotifications();
    [[nodiscard]] virtual NotificationTypes GetEnabledRemoteTypes();
    // Upper-case hexadecimal, two characters per byte; none without a token.
    [[nodiscard]] virtual std::optional<std::string> GetDeviceToken();
    [[nodiscard]] virtual std::optional<std::string> GetRegistrationError();
    [[nodiscard]] virtual int GetRemoteNotificationCount();
    // engine::ArgumentOutOfRangeException outside 0 .. count - 1.
    [[nodiscard]] virtual RemoteNotificationInfo GetRemoteNotification(int index);
    virtual void ClearRemoteNotifications();

    // push service text requests (fire and forget; the handler runs on the request's thread)
    // GET baseUrl (trailing '/' removed) + "/first/second/third", each part
    // escaped (a part holding '/' or '?' must not change the path); nothing
    // when any part or the base is empty or absent.
    virtual void RequestWithPath(const std::string& baseUrl, const std::optional<std::string>& first,
                                const std::optional<std::string>& second, const std::optional<std::string>& third,
                                TextRequestHandler handler);
    // GET baseUrl (trailing '/' removed) + kListPath with the escaped items
    // joined by ',' and the flag as True or False; nothing without a device
    // token, without items or with an empty base. The token only gates it.
    virtual void RequestWithList(const std::string& baseUrl, const std::vector<std::string>* items, bool flag,
                         TextRequestHandler handler);
    static constexpr const char* kListPath = "/tags?names={0}&active={1}";

    // badge
    [[nodiscard]] virtual int GetBadgeNumber();
    virtual void SetBadgeNumber(int number);

    // registration values (kept from the last RegisterForRemoteNotifications)
    [[nodiscard]] const std::optional<std::string>& get_UserName() const { return userName; }
    [[nodiscard]] const std::optional<std::string>& get_Password() const { return password; }
    [[nodiscard]] const std::optional<std::string>& get_FirstValue() const { return firstValue; }
    [[nodiscard]] const std::optional<std::string>& get_SecondValue() const { return secondValue; }
    [[nodiscard]] const std::optional<std::vector<std::string>>& get_Tags() const { return tags; }
    static void set_RegistrationStarter(RegistrationStarter starter) { registrationStarter = std::move(starter); }

    // The token bytes as text (the rule GetDeviceToken uses).
    [[nodiscard]] static std::string FormatDeviceToken(const std::vector<std::uint8_t>& bytes);

protected:
    NotificationManager() = default;

private:
    static inline RegistrationStarter registrationStarter;

    std::optional<std::string> userName;
    std::optional<std::string> password;
    std::optional<std::string> firstValue;
    std::optional<std::string> secondValue;
    std::optional<std::vector<std::string>> tags;
};

}  // namespace game
