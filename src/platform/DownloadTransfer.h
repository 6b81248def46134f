#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

// One download of an http(s) or file URL through libcurl on a worker thread of
// its own. The handlers run on that thread, in order: response (once, before
// the first data or at the end), data (per chunk), finished (exactly once).
// Redirects are followed; an HTTP status of 400 or more is a failure and its
// body is not handed on; a body shorter than its announced length is a failure.
class DownloadTransfer {
public:
    struct Result {
        bool succeeded = false;
        bool cancelled = false;
        // The failure's description; empty on success.
        std::string error;
    };
    struct Handlers {
        // The expected length in bytes; -1 when the server gave none.
        std::function<void(std::int64_t expected)> response;
        // False ends the transfer (a write failure: the result is then a failure
        // whose text is the handler's business).
        std::function<bool(const char* data, std::size_t size)> data;
        std::function<void(const Result& result)> finished;
    };

    // The description of a cancelled transfer, as the platform words it.
    static constexpr const char* kCancelledText = "cancelled";

    // True when the text is an absolute URL that the transfer can fetch.
    [[nodiscard]] static bool IsValidUrl(const std::string& url);

    // Starts at once.
    DownloadTransfer(std::string url, Handlers handlers);
    // Cancels and waits for the worker.
    ~DownloadTransfer();
    DownloadTransfer(const DownloadTransfer&) = delete;
    DownloadTransfer& operator=(const DownloadTransfer&) = delete;

    // control, from any thread but the worker's handlers
    void Cancel();
    // The worker holds the transfer until Resume or Cancel.
    void Suspend();
    void Resume();
    // Waits for the finished handler to have returned.
    void Join();
    [[nodiscard]] bool get_isDone() const { return done.load(); }

private:
    void Run();
    // Called by libcurl on the worker.
    static std::size_t OnData(char* data, std::size_t size, std::size_t count, void* self);
    static int OnProgress(void* self, std::int64_t, std::int64_t, std::int64_t, std::int64_t);
    void EnsureResponse();
    bool WaitWhileSuspended();

    std::string url;
    Handlers handlers;
    void* curl = nullptr;
    bool responded = false;
    long httpStatus = 0;
    bool writeRefused = false;
    std::mutex lock;
    std::condition_variable changed;
    bool suspended = false;
    std::atomic<bool> cancelled{false};
    std::atomic<bool> done{false};
    std::thread worker;
};

}  // namespace platform
