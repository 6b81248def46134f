#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// The device's background downloads by URL text, as the download plug-in
// reaches them: on iOS 7 and later (by the device profile's operating system)
// through the background VromDownloadSession, before that through
// VromDownloadConnection; the choice is made anew on every call. Every call is
// recorded. A URL text that is not an absolute http, https or file URL starts
// nothing.
class BackgroundDownloads {
public:
    struct Call {
        std::string operation;  // "Start", "GetProgress", "GetSize", "GetState", "GetError", "Suspend", "Resume", "Cancel"
        std::string url;
        std::string destination;  // Start only
    };

    [[nodiscard]] static bool UsesSession();

    // operations
    static void Start(const std::string& url, const std::string& destination);
    [[nodiscard]] static std::int64_t GetProgress(const std::string& url);
    [[nodiscard]] static std::int64_t GetSize(const std::string& url);
    [[nodiscard]] static std::int32_t GetState(const std::string& url);
    // Borrowed: valid until the next error query; null when there is no error.
    [[nodiscard]] static const char* GetError(const std::string& url);
    static void Suspend(const std::string& url);
    static void Resume(const std::string& url);
    static void Cancel(const std::string& url);

    // The app delegate's background-session event: the handler is called once
    // on the main thread when the session has delivered all its events.
    static void HandleEventsForBackgroundURLSession(const std::string& identifier, std::function<void()> completionHandler);

    // record
    [[nodiscard]] static std::vector<Call> get_calls();
    static void ClearCalls();

    // Waits for every download in flight to end (tests; a suspended one must be
    // resumed or cancelled first).
    static void WaitForAll();
    // Ends both mechanisms as the end of the process does, and forgets the calls (tests).
    static void Shutdown();

    BackgroundDownloads() = delete;
};

}  // namespace platform
