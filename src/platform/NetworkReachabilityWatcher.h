#pragma once

#include <cstdint>

namespace platform {

// Watches the route to any internet address (the all-zero IPv4 address) for the
// process and reports every change to one C callback. The flags come from the
// device profile's network setting (VromWReachability's internet target).
//
// One shared watcher, created and started on first use and kept for the
// process. The first reading is classified on the main thread at the next
// drain of engine::NativeMessageQueue, so the status reads 0 until then. Each
// change of network that the platform reports (NotificationCenter::
// kNetworkChanged, on any thread) is read and classified the same way, on the
// main thread at the next drain; Refresh classifies at once.
class VromNetworkingReachability {
public:
    // status codes
    static constexpr std::int32_t kNotDetermined = 0;  // also after Stop
    static constexpr std::int32_t kNotReachable = 1;
    static constexpr std::int32_t kReachableViaWWAN = 2;
    static constexpr std::int32_t kReachableViaWiFi = 3;

    using Callback = void (*)(std::int32_t status);

    // The status of a set of flags: reachable without a connection to set up
    // first is cellular or Wi-Fi by the WWAN flag; anything else is not reachable.
    [[nodiscard]] static std::int32_t StatusForFlags(std::uint32_t flags);

    // The process's start: the watcher exists and watches from then on, with no
    // callback; a watcher already there (and its callback) is kept.
    static void Load();

    // shared watcher
    // Makes the shared watcher for the all-zero address when there is none:
    // status 0, not watching yet. One already there is kept.
    static void reachabilityForEmptyAddress();
    // Starts the shared watcher: change reports from now on, and the first
    // reading at the next drain (not awaited). False without a watcher; true
    // for one already watching.
    static bool startWatching();
    // Stops the change reports of the shared watcher; the status goes back to 0.
    static void stopWatching();
    // Creates and starts the watcher when there is none (its result is not
    // examined), then replaces the callback (null: no reports).
    static void SetCallback(Callback callback);
    // 0 when there is no watcher.
    [[nodiscard]] static std::int32_t GetStatus();
    [[nodiscard]] static bool get_exists();

    // changes (main thread)
    // The platform's change report: stores the flags' status, then calls the
    // callback when one is installed. Ignored while no watcher watches.
    static void FlagsChanged(std::uint32_t flags);
    // Reads the current flags and reports them as a change.
    static void Refresh();

    // Stops watching (status 0) and forgets the watcher and its callback (tests).
    static void Reset();

    VromNetworkingReachability() = delete;
};

}  // namespace platform
