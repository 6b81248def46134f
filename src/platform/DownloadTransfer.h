#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {
class TransferLoop;
}

namespace platform {

// One download of an http(s) or file URL through libcurl on a worker thread of
// its own. The handlers run on that thread, in order: response (once, before
// the first data or at the end), data (per chunk), finished (exactly once).
// Redirects are followed; an HTTP status of 400 or more is a failure and its
// body is not handed on; a body shorter than its announced length is a failure,
// and so is a transfer that receives nothing for the stall time-out (time
// spent suspended does not count), or one whose body passes the byte limit
// (declared or as it arrives; nothing more is handed on).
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

    // temporary files: "<data>/tmp/<prefix>-<id>-<stamp>.tmp", one per transfer
    // A fresh path for the transfer `id`; the folder is made when missing.
    [[nodiscard]] static std::string TemporaryPath(const std::string& prefix, std::uint64_t id);
    // Removes every temporary file of the prefix (those of transfers that no longer run).
    static void RemoveTemporaryFiles(const std::string& prefix);
    // Why the finished file is not the announced length; nothing when it is
    // (or when no length was announced, expected < 0).
    [[nodiscard]] static std::optional<std::string> LengthMismatch(const std::string& path, std::int64_t expected);

    // How long a transfer may receive nothing before it fails; read when a transfer starts.
    static void SetStallTimeout(std::chrono::milliseconds value);
    [[nodiscard]] static std::chrono::milliseconds GetStallTimeout();

    // The most body bytes of one transfer; read when a transfer starts.
    static constexpr std::int64_t kDefaultMaxBytes = std::int64_t{256} << 20;
    static void SetMaxBytes(std::int64_t value);
    [[nodiscard]] static std::int64_t GetMaxBytes();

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
    std::int64_t maxBytes = kDefaultMaxBytes;
    std::int64_t received = 0;
    bool overLimit = false;
    std::mutex lock;
    std::condition_variable changed;
    bool suspended = false;
    std::atomic<bool> cancelled{false};
    std::atomic<bool> done{false};
    std::unique_ptr<engine::TransferLoop> loop;
    std::thread worker;
};

}  // namespace platform
