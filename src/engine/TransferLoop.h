#pragma once

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>

namespace engine {

// Runs one libcurl easy handle to its end on the calling thread, through a
// multi handle of its own so that another thread can wake the wait at once.
// The run ends early when the abort flag is set, when nothing has moved for
// the stall time-out (no connection made, no header, body or upload byte), or
// when the whole transfer has run for its time-out, where it has one.
class TransferLoop {
public:
    enum class Outcome { Finished, Aborted, Stalled, TimedOut };

    static constexpr std::chrono::milliseconds kDefaultStallTimeout{30000};

    // A time-out of zero or less sets no limit on the whole transfer.
    explicit TransferLoop(std::chrono::milliseconds stallTimeout,
                          std::chrono::milliseconds timeout = std::chrono::milliseconds::zero())
        : stallTimeout(stallTimeout), timeout(timeout) {}
    TransferLoop(const TransferLoop&) = delete;
    TransferLoop& operator=(const TransferLoop&) = delete;

    // `result` receives libcurl's result of a finished transfer (CURLE_OK otherwise).
    Outcome Run(CURL* easy, const std::atomic<bool>& abort, CURLcode& result);
    // From any thread: the running wait returns to look at the abort flag.
    void Wake();
    // Starts the stall clock afresh (from a handler, after a pause made on purpose).
    void Restart() { restart = true; }

    // The failure texts of a stalled transfer and of one out of time.
    [[nodiscard]] std::string StallText() const;
    [[nodiscard]] std::string TimeOutText() const;

private:
    std::chrono::milliseconds stallTimeout;
    std::chrono::milliseconds timeout;
    bool restart = false;
    std::mutex multiLock;  // guards `multi` for Wake
    CURLM* multi = nullptr;
};

}  // namespace engine
