#pragma once

#include <atomic>
#include <chrono>

#include "services/TrustedClock.h"
#include "storage/DateTime.h"
#include "storage/TimeSpan.h"

// Installs a trusted clock that moves only when the test moves it; the trusted
// time is unknown until Sync. Restores the default clock on destruction.
class ManualTrustedClock {
public:
    ManualTrustedClock() {
        game::TrustedClock::SetMonotonicSource(
            [this] { return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(ticks.load())); });
        game::TrustedClock::ResetSync();
    }
    ~ManualTrustedClock() {
        game::TrustedClock::ResetSync();
        game::TrustedClock::SetMonotonicSource({});
    }
    ManualTrustedClock(const ManualTrustedClock&) = delete;
    ManualTrustedClock& operator=(const ManualTrustedClock&) = delete;

    // Makes the trusted time known as `utc` (also to set it back or forward at once).
    void Sync(const game::DateTime& utc) { game::TrustedClock::ReportNetworkTime(utc); }
    // Lets trusted time pass.
    void AdvanceMinutes(double minutes) {
        ticks += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                     std::chrono::duration<double, std::ratio<60>>(minutes))
                     .count();
    }
    void AdvanceSeconds(double seconds) { AdvanceMinutes(seconds / 60.0); }
    [[nodiscard]] static game::DateTime Now() { return game::TrustedClock::get_UtcNow(); }

    // A fixed UTC date to start from.
    [[nodiscard]] static game::DateTime Noon() {
        return game::DateTime::FromCivil(2026, 3, 14, 12, 0, 0, game::DateTimeKind::Utc);
    }

private:
    // Read by the trusted clock's query thread as well.
    std::atomic<std::chrono::steady_clock::rep> ticks{
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::hours(1)).count()};
};
