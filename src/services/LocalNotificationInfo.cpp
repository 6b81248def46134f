/*
 * Converts fire dates between the game's local DateTime and the device's optional count of
 * seconds, with MinValue standing for an empty optional.
 */
#include "services/LocalNotificationInfo.h"

namespace game {

// The device keeps fire dates as UTC seconds after the epoch.
DateTime LocalNotificationInfo::get_FireDate() const {
    if (!native->fireDate) return DateTime::MinValue();
    const std::int64_t ticks = DateTime::kUnixEpochTicks + *native->fireDate * DateTime::kTicksPerSecond;
    return DateTime(ticks, DateTimeKind::Utc).ToLocalTime();
}

void LocalNotificationInfo::set_FireDate(const DateTime& value) {
    if (value == DateTime::MinValue()) {
        native->fireDate.reset();
        return;
    }
    const DateTime utc = value.get_Kind() == DateTimeKind::Utc ? value : value.ToUniversalTime();
    // Integer division drops fractions of a second: 10.7 seconds after the epoch is stored as 10.
    native->fireDate = (utc.get_Ticks() - DateTime::kUnixEpochTicks) / DateTime::kTicksPerSecond;
}

}  // namespace game
