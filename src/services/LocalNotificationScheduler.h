#pragma once

#include <functional>
#include <string>
#include <vector>

#include "storage/TimeSpan.h"

namespace game {

class ItemTimerBase;
class PlayerProfile;
class WeaponDefinition;

// The game's reminders as local notifications. The device's list of scheduled
// notifications is the only state: it is rebuilt from nothing each time the
// game goes to the background or quits, and emptied each time it returns.
// Reminders are dated by the device clock, but only scheduled while the
// trusted time is known, so no reminder carries a delay from a wrong clock.
class LocalNotificationScheduler {
public:
    // texts (table kTextTable)
    static constexpr const char* kTextTable = "Main";
    static constexpr const char* kRefillFullKey = "notification.refill_full";
    static constexpr const char* kWeaponWithCategoryKey = "notification.weapon_ready_category";
    static constexpr const char* kWeaponKey = "notification.weapon_ready";
    static constexpr const char* kFirstReminderKey = "notification.reminder_1";
    static constexpr const char* kSecondReminderKey = "notification.reminder_2";
    // Replaced in weapon names (a line break in names that wrap on cards).
    static constexpr const char* kNameBreak = "\n";
    static constexpr const char* kNameBreakReplacement = " ";
    static constexpr double kFirstReminderHours = 24.0;
    static constexpr double kSecondReminderHours = 72.0;

    // One running weapon timer as the application's weapon data holds it: the
    // timer, and the definition of its weapon (null when the item or its
    // definition is missing).
    struct WeaponTimerEntry {
        const ItemTimerBase* timer = nullptr;
        const WeaponDefinition* definition = nullptr;
    };
    using ProfileSource = std::function<PlayerProfile*()>;
    using WeaponTimerSource = std::function<std::vector<WeaponTimerEntry>()>;

    // lifecycle hooks
    // At boot and on each return from the background: forgets received
    // notifications, cancels the scheduled ones, badge to 0.
    static void ClearAll();
    // On going to the background and on quitting; skipped when the profile has
    // reminders switched off.
    static void Reschedule();

    // the reminders Reschedule sets
    static void ScheduleRefillFull();
    static void ScheduleWeaponTimers();
    static void ScheduleReminders();
    static void ScheduleReminder(TimeSpan delay, const std::string& key);

    // Where the application keeps what the reminders read. Without a profile
    // source the current profile is read; without a weapon-timer source there
    // are no weapon timers.
    static void set_ProfileSource(ProfileSource source) { profileSource = std::move(source); }
    static void set_WeaponTimerSource(WeaponTimerSource source) { weaponTimerSource = std::move(source); }

    LocalNotificationScheduler() = delete;

private:
    static void Schedule(TimeSpan delay, const std::string& body);
    [[nodiscard]] static PlayerProfile* Profile();
    [[nodiscard]] static std::string WeaponBody(const WeaponDefinition& definition);

    static inline ProfileSource profileSource;
    static inline WeaponTimerSource weaponTimerSource;
};

}  // namespace game
