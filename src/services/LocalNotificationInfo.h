/*
 * Puts the platform's local and remote notification records behind property interfaces for the
 * game. Each wrapper holds a shared pointer to its native record and keeps no fields of its own,
 * so a value written through one local wrapper is seen by all wrappers of the same record. Local
 * notifications can be written, while remote ones are reached through a pointer to const. The fire
 * date is the one property that is converted on the way; the others pass straight through.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/LocalNotifications.h"
#include "platform/RemoteNotifications.h"
#include "storage/DateTime.h"

namespace game {

using NotificationUserInfo = std::map<std::string, std::string>;

// A local notification as the game reads and writes it.
class ILocalNotification {
public:
    virtual ~ILocalNotification() = default;
    // A local date and time; DateTime::MinValue() while unset.
    [[nodiscard]] virtual DateTime get_FireDate() const = 0;
    // DateTime::MinValue() clears the date. A value marked as UTC is taken as it is, and one of
    // another kind is converted to UTC first.
    virtual void set_FireDate(const DateTime& value) = 0;
    [[nodiscard]] virtual std::string get_TimeZone() const = 0;
    virtual void set_TimeZone(const std::string& value) = 0;
    [[nodiscard]] virtual std::string get_AlertBody() const = 0;
    virtual void set_AlertBody(const std::string& value) = 0;
    [[nodiscard]] virtual std::string get_AlertAction() const = 0;
    virtual void set_AlertAction(const std::string& value) = 0;
    [[nodiscard]] virtual bool get_HasAction() const = 0;
    virtual void set_HasAction(bool value) = 0;
    [[nodiscard]] virtual std::string get_AlertLaunchImage() const = 0;
    virtual void set_AlertLaunchImage(const std::string& value) = 0;
    [[nodiscard]] virtual std::int32_t get_ApplicationIconBadgeNumber() const = 0;
    virtual void set_ApplicationIconBadgeNumber(std::int32_t value) = 0;
    [[nodiscard]] virtual std::string get_SoundName() const = 0;
    virtual void set_SoundName(const std::string& value) = 0;
    // The table comes back by value, so changing the result does not change the notification;
    // write it back with set_UserInfo.
    [[nodiscard]] virtual NotificationUserInfo get_UserInfo() const = 0;
    virtual void set_UserInfo(const NotificationUserInfo& value) = 0;
};

// A received remote notification, read-only.
class IRemoteNotification {
public:
    virtual ~IRemoteNotification() = default;
    [[nodiscard]] virtual std::string get_AlertBody() const = 0;
    [[nodiscard]] virtual bool get_HasAction() const = 0;
    [[nodiscard]] virtual std::int32_t get_ApplicationIconBadgeNumber() const = 0;
    [[nodiscard]] virtual std::string get_SoundName() const = 0;
    [[nodiscard]] virtual NotificationUserInfo get_UserInfo() const = 0;
};

// Owns one device notification; every property reads and writes it directly.
// Records made around a scheduled notification keep its id, so cancelling
// them cancels that notification.
class LocalNotificationInfo final : public ILocalNotification {
public:
    using Native = platform::LocalNotifications::Notification;

    // A new, empty notification.
    LocalNotificationInfo() : native(std::make_shared<Native>()) {}
    // Shares the given record instead of copying it. The pointer must not be null, because the
    // properties dereference it without a check.
    explicit LocalNotificationInfo(std::shared_ptr<Native> existing) : native(std::move(existing)) {}

    [[nodiscard]] DateTime get_FireDate() const override;
    void set_FireDate(const DateTime& value) override;
    [[nodiscard]] std::string get_TimeZone() const override { return native->timeZone; }
    // The name is stored as given. The fire date's conversion does not look at it, so setting it
    // leaves the stored seconds unchanged.
    void set_TimeZone(const std::string& value) override { native->timeZone = value; }
    [[nodiscard]] std::string get_AlertBody() const override { return native->body; }
    void set_AlertBody(const std::string& value) override { native->body = value; }
    [[nodiscard]] std::string get_AlertAction() const override { return native->action; }
    void set_AlertAction(const std::string& value) override { native->action = value; }
    [[nodiscard]] bool get_HasAction() const override { return native->hasAction; }
    void set_HasAction(bool value) override { native->hasAction = value; }
    [[nodiscard]] std::string get_AlertLaunchImage() const override { return native->launchImage; }
    void set_AlertLaunchImage(const std::string& value) override { native->launchImage = value; }
    [[nodiscard]] std::int32_t get_ApplicationIconBadgeNumber() const override { return native->badgeNumber; }
    void set_ApplicationIconBadgeNumber(std::int32_t value) override { native->badgeNumber = value; }
    [[nodiscard]] std::string get_SoundName() const override { return native->sound; }
    void set_SoundName(const std::string& value) override { native->sound = value; }
    [[nodiscard]] NotificationUserInfo get_UserInfo() const override { return native->userInfo; }
    // Replaces the whole table. To add one entry, read the table, insert the entry and set the
    // result.
    void set_UserInfo(const NotificationUserInfo& value) override { native->userInfo = value; }

    // Gives out the record itself: changes made through the pointer show in this object. A copy of
    // the pointer keeps the record alive after the wrapper is gone.
    [[nodiscard]] const std::shared_ptr<Native>& get_Native() const { return native; }

private:
    // Copying the wrapper copies only this pointer, so both copies then edit the same
    // notification.
    std::shared_ptr<Native> native;
};

// A view of a received notification. It cannot change the record, but it shows changes made by a
// holder of a non-const pointer to it.
class RemoteNotificationInfo final : public IRemoteNotification {
public:
    using Native = platform::RemoteNotifications::Notification;

    // The pointer must not be null, since the getters read through it unchecked.
    explicit RemoteNotificationInfo(std::shared_ptr<const Native> existing) : native(std::move(existing)) {}

    [[nodiscard]] std::string get_AlertBody() const override { return native->alertBody; }
    [[nodiscard]] bool get_HasAction() const override { return native->hasAction; }
    [[nodiscard]] std::int32_t get_ApplicationIconBadgeNumber() const override { return native->badgeNumber; }
    [[nodiscard]] std::string get_SoundName() const override { return native->soundName; }
    [[nodiscard]] NotificationUserInfo get_UserInfo() const override { return native->userInfo; }

    // The reference is valid only as long as this object; copy the pointer to keep the record
    // longer.
    [[nodiscard]] const std::shared_ptr<const Native>& get_Native() const { return native; }

private:
    std::shared_ptr<const Native> native;
};

}  // namespace game
