#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "storage/DateTime.h"

namespace game {

// The trusted clock's network-time state as the rest of the game asks it: has
// a network time been obtained, which time server to ask, and forgetting the
// obtained time when the server choice changes. The network query itself is
// not part of this class yet: whatever obtains a time reports it here. Main
// thread only.
class TrustedClock {
public:
    // The two time servers; GameSettings chooses between them.
    static constexpr const char* kFirstSntpHost = "time.apple.com";
    static constexpr const char* kSecondSntpHost = "pool.ntp.org";

    // True once a network time has been obtained (and not forgotten since).
    [[nodiscard]] static bool get_IsSynchronized() { return synchronized; }
    // The UTC network time obtained; the empty date when none.
    [[nodiscard]] static DateTime get_SyncedTime() { return syncedTime; }
    // The trusted current time: the network time obtained, advanced by the
    // monotonic time since; DateTime::MinValue() while not synchronised.
    [[nodiscard]] static DateTime get_Now();
    // The first host while GameSettings::get_NotFlag87 is true, else the second.
    [[nodiscard]] static std::string get_SntpHost();

    // Records a network time obtained from the server.
    static void ReportNetworkTime(const DateTime& utc);
    // Forgets the obtained network time (back to the empty date).
    static void ResetSync();

    // The monotonic clock get_Now advances by (steady_clock by default); tests
    // install a clock they move by hand. An empty function restores the default.
    using MonotonicSource = std::function<std::chrono::steady_clock::time_point()>;
    static void SetMonotonicSource(MonotonicSource source);

    TrustedClock() = delete;

private:
    static inline bool synchronized = false;
    static inline DateTime syncedTime{};
    static inline std::chrono::steady_clock::time_point syncedAt{};
    static inline MonotonicSource monotonic;
};

}  // namespace game
