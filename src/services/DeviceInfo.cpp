#include "services/DeviceInfo.h"

#include "services/TrustedClock.h"

namespace game {

DateTime DeviceInfo::get_TrustedNow() { return TrustedClock::get_Now(); }

bool DeviceInfo::get_HasTrustedTime() { return get_TrustedNow() != DateTime::MinValue(); }

}  // namespace game
