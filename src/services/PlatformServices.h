#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/MulticastEvent.h"

namespace game {

// The game's face of the native reachability watcher and background downloads,
// and a line to the device log. Calls the native entry points on every
// platform. The first use of any member registers the reachability callback
// with the native side (once per process); from then on every change raises
// ReachabilityChanged on the main thread.
class PlatformServices {
public:
    // reachability status codes (as the native watcher numbers them)
    static constexpr std::int32_t kNotDetermined = 0;
    static constexpr std::int32_t kNotReachable = 1;
    static constexpr std::int32_t kReachableViaWWAN = 2;
    static constexpr std::int32_t kReachableViaWiFi = 3;

    using ReachabilityEvent = MulticastEvent<std::int32_t>;

    // device log
    static void Log(const std::string& text);

    // reachability
    // The event starts with one no-op handler, so raising it never finds it empty.
    static ReachabilityEvent::HandlerId add_ReachabilityChanged(ReachabilityEvent::Handler handler);
    static void remove_ReachabilityChanged(ReachabilityEvent::HandlerId id);
    [[nodiscard]] static ReachabilityEvent& get_ReachabilityChanged();
    [[nodiscard]] static std::int32_t GetReachabilityStatus();
    // The native side's change report: raises the event with the current status.
    static void OnReachabilityChanged(std::int32_t status);

    // background downloads by URL (states, sizes and errors as the native side gives them)
    static void StartDownload(const std::string& url, const std::string& destinationPath);
    [[nodiscard]] static std::int64_t GetDownloadProgress(const std::string& url);
    [[nodiscard]] static std::int64_t GetDownloadSize(const std::string& url);
    [[nodiscard]] static std::int32_t GetDownloadState(const std::string& url);
    // A copy of the native error text; none when the download has no error.
    [[nodiscard]] static std::optional<std::string> GetDownloadError(const std::string& url);
    static void SuspendDownload(const std::string& url);
    static void ResumeDownload(const std::string& url);
    static void CancelDownload(const std::string& url);

    PlatformServices() = delete;

private:
    static void EnsureInitialized();
};

}  // namespace game
