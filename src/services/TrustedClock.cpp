#include "services/TrustedClock.h"

#include "debug/GameSettings.h"

namespace game {

std::string TrustedClock::get_SntpHost() {
    return GameSettings::GetNotFlag87() ? kFirstSntpHost : kSecondSntpHost;
}

void TrustedClock::ReportNetworkTime(const DateTime& utc) {
    syncedTime = utc;
    synchronized = true;
}

void TrustedClock::ResetSync() {
    syncedTime = DateTime();
    synchronized = false;
}

}  // namespace game
