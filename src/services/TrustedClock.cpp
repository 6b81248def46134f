#include "services/TrustedClock.h"

#include "debug/GameSettings.h"

namespace game {

std::string TrustedClock::get_SntpHost() {
    return GameSettings::GetNotFlag87() ? kFirstSntpHost : kSecondSntpHost;
}

namespace {
std::chrono::steady_clock::time_point MonotonicNow(const TrustedClock::MonotonicSource& source) {
    return source ? source() : std::chrono::steady_clock::now();
}
}  // namespace

void TrustedClock::ReportNetworkTime(const DateTime& utc) {
    syncedTime = utc;
    syncedAt = MonotonicNow(monotonic);
    synchronized = true;
}

DateTime TrustedClock::get_Now() {
    if (!synchronized) return DateTime::MinValue();
    const auto elapsed = MonotonicNow(monotonic) - syncedAt;
    return syncedTime.Add(TimeSpan{std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count() / 100});
}

void TrustedClock::SetMonotonicSource(MonotonicSource source) { monotonic = std::move(source); }

void TrustedClock::ResetSync() {
    syncedTime = DateTime();
    synchronized = false;
}

}  // namespace game
