/*
 * Turns the player's current state into device notifications. Reschedule cancels what is pending
 * and builds the set anew from the refill meter, the weapon timers and two fixed reminders, so
 * repeated calls do not pile up duplicates. Each source works out a delay and a text, and all of
 * them end in Schedule, which makes the delay a local fire date.
 */
#include "services/LocalNotificationScheduler.h"

#include <array>
#include <span>

#include "core/CompositeFormat.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/WeaponCategoryDefinition.h"
#include "gamedata/WeaponDefinition.h"
#include "gamedata/WeaponRecord.h"
#include "platform/LocalNotifications.h"
#include "profile/PlayerProfile.h"
#include "services/DeviceClock.h"
#include "services/DeviceInfo.h"
#include "services/NativeUtilities.h"
#include "services/NotificationManager.h"
#include "services/TextLocale.h"
#include "storage/ItemTimer.h"
#include "store/UiHelpers.h"

namespace game {

namespace {

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // An empty search text matches at every position, so the loop below would never end.
    if (from.empty()) return text;
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not replaced again: "a" to "aa" turns "bab" into "baab" and stops.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A text of the localisation data used as a format; a malformed one is
// logged and used as it is, so one bad text costs no other reminder.
std::string FormatText(const std::string& key, std::span<const FormatArg> args) {
    const std::string format = TextLocale::GetText(LocalNotificationScheduler::kTextTable, key);
    try {
        return CompositeFormat::Format(format, args);
    } catch (const engine::FormatException& error) {
        engine::Debug::LogWarning("Reminder text '" + key + "' is not a valid format (" + error.what() +
                                  "); it is used unformatted.");
        return format;
    }
}

}  // namespace

PlayerProfile* LocalNotificationScheduler::Profile() {
    // A source that is set decides alone: when it answers null, the shared instance is not tried.
    return profileSource ? profileSource() : PlayerProfile::get_Instance();
}

void LocalNotificationScheduler::ClearAll() {
    NotificationManager& manager = NotificationManager::get_Instance();
    manager.ClearLocalNotifications();
    manager.CancelAllLocalNotifications();
    // Notifications scheduled here carry a badge number of 1, so the icon's badge is set back as
    // well.
    NativeUtilities::SetBadgeNumber(0);
}

void LocalNotificationScheduler::Reschedule() {
    // A missing profile does not stop the run: the refill notice is then left out, while weapon
    // timers and reminders are still handled.
    if (const PlayerProfile* profile = Profile(); profile != nullptr && !profile->get_NotificationsEnabled()) return;
    NotificationManager::get_Instance().CancelAllLocalNotifications();
    // This test follows the cancelling, so without trusted time the old notifications go and no
    // new ones replace them.
    if (!DeviceInfo::get_HasTrustedTime()) return;
    ScheduleRefillFull();
    ScheduleWeaponTimers();
    ScheduleReminders();
}

void LocalNotificationScheduler::ScheduleRefillFull() {
    PlayerProfile* profile = Profile();
    if (profile == nullptr) return;
    const TimeSpan delay = profile->get_RefillMeter().GetTimeUntilFull();
    // No time left means there is nothing to wait for, and the fire date would not lie in the
    // future.
    if (delay.ticks <= 0) return;
    Schedule(delay, TextLocale::GetText(kTextTable, kRefillFullKey));
}

// Without a category the text holds only the weapon's name. With one, the name comes from the
// database's definition of the same identifier when there is one, else from the given definition,
// and the category's localised name is the second argument. Without a database or a matching
// category the result is empty.
std::string LocalNotificationScheduler::WeaponBody(const WeaponDefinition& definition) {
    if (!definition.get_HasCategory()) {
        const std::string name = ReplaceAll(definition.GetDisplayName(), kNameBreak, kNameBreakReplacement);
        const std::array<FormatArg, 1> args{FormatArg(name)};
        return FormatText(kWeaponKey, args);
    }
    const GameDatabase* database = GameDatabase::FindInstance();
    const WeaponDefinition* named = &definition;
    if (database != nullptr) {
        if (const WeaponRecord* record = database->GetWeapon(definition.get_Id());
            record != nullptr && record->get_Definition() != nullptr)
            named = record->get_Definition();
    }
    const std::string name = ReplaceAll(named->GetDisplayName(), kNameBreak, kNameBreakReplacement);
    const WeaponCategoryDefinition* category =
        database != nullptr ? database->FindWeaponCategory(definition.get_Category()) : nullptr;
    if (category == nullptr) return {};
    const std::array<FormatArg, 2> args{FormatArg(name), FormatArg(UiHelpers::Localize(category->get_NameKey()))};
    return FormatText(kWeaponWithCategoryKey, args);
}

void LocalNotificationScheduler::ScheduleWeaponTimers() {
    if (!weaponTimerSource) return;
    for (const WeaponTimerEntry& entry : weaponTimerSource()) {
        if (entry.timer == nullptr || entry.definition == nullptr) continue;
        // MinValue as the start time marks a timer that is not running.
        if (entry.timer->get_StartTime() == DateTime::MinValue()) continue;
        const TimeSpan delay = TimeSpan::FromMinutes(entry.timer->get_RemainingMinutes());
        if (delay.ticks <= 0) continue;
        Schedule(delay, WeaponBody(*entry.definition));
    }
}

void LocalNotificationScheduler::ScheduleReminders() {
    // The delay is given in minutes, so hours are multiplied by 60: 24 hours would be 1440
    // minutes.
    ScheduleReminder(TimeSpan::FromMinutes(kFirstReminderHours * 60.0), kFirstReminderKey);
    ScheduleReminder(TimeSpan::FromMinutes(kSecondReminderHours * 60.0), kSecondReminderKey);
}

void LocalNotificationScheduler::ScheduleReminder(TimeSpan delay, const std::string& key) {
    Schedule(delay, TextLocale::GetText(kTextTable, key));
}

void LocalNotificationScheduler::Schedule(TimeSpan delay, const std::string& body) {
    NotificationManager& manager = NotificationManager::get_Instance();
    LocalNotificationInfo notification = manager.CreateLocalNotification();
    notification.set_AlertBody(body);
    // set_FireDate expects local time and converts it to UTC itself. At 14:00 local time a delay
    // of 90 minutes gives 15:30.
    notification.set_FireDate(DeviceClock::get_LocalNow() + delay);
    notification.set_SoundName(platform::LocalNotifications::kDefaultSound);
    // The number is fixed, not a running count, so several delivered notifications still show 1.
    notification.set_ApplicationIconBadgeNumber(1);
    manager.ScheduleLocalNotification(notification);
}

}  // namespace game
