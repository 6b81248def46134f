/*
 * Drives a transfer to one of four outcomes by alternating a non-blocking perform step with a
 * bounded poll. Between the two, the loop checks the abort flag, then the total limit, then
 * whether any progress counter moved. The multi handle lives for one Run and is shared with Wake
 * through `multi` under `multiLock`: it is published after creation and withdrawn before cleanup.
 */
#include "engine/TransferLoop.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// Everything that grows while a transfer moves; any change is activity.
std::array<curl_off_t, 5> Marks(CURL* easy) {
    std::array<curl_off_t, 5> marks{};
    long headerBytes = 0;
    curl_easy_getinfo(easy, CURLINFO_SIZE_DOWNLOAD_T, &marks[0]);
    curl_easy_getinfo(easy, CURLINFO_SIZE_UPLOAD_T, &marks[1]);
    curl_easy_getinfo(easy, CURLINFO_HEADER_SIZE, &headerBytes);
    curl_easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &marks[3]);
    curl_easy_getinfo(easy, CURLINFO_APPCONNECT_TIME_T, &marks[4]);
    marks[2] = headerBytes;
    return marks;
}

}  // namespace

TransferLoop::Outcome TransferLoop::Run(CURL* easy, const std::atomic<bool>& abort, CURLcode& result) {
    result = CURLE_OK;
    CURLM* handle = curl_multi_init();
    if (handle == nullptr) {
        result = CURLE_OUT_OF_MEMORY;
        return Outcome::Finished;
    }
    {
        std::lock_guard guard(multiLock);
        multi = handle;
    }
    curl_multi_add_handle(handle, easy);

    // Idle waits are short enough to notice a stall soon after it begins.
    const std::chrono::milliseconds shortest = timeout.count() > 0 ? std::min(stallTimeout, timeout) : stallTimeout;
    // An eighth of the shortest limit, held between 5 and 250 ms: a stall limit of 30000 ms gives
    // 3750 and so 250, one of 400 ms gives 50.
    const int pollMs = static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(shortest.count() / 8, 5, 250));
    Outcome outcome = Outcome::Finished;
    std::array<curl_off_t, 5> seen = Marks(easy);
    const Clock::time_point start = Clock::now();
    Clock::time_point lastActivity = start;
    int running = 1;
    while (true) {
        if (curl_multi_perform(handle, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        // Completion is tested before the limits, so a transfer that ends in this step counts as
        // Finished even if the abort flag is set or the time is up.
        if (running == 0) break;
        if (abort.load()) {
            outcome = Outcome::Aborted;
            break;
        }
        if (timeout.count() > 0 && Clock::now() - start > timeout) {
            outcome = Outcome::TimedOut;
            break;
        }
        const std::array<curl_off_t, 5> now = Marks(easy);
        if (now != seen || restart) {
            seen = now;
            restart = false;
            lastActivity = Clock::now();
        } else if (Clock::now() - lastActivity > stallTimeout) {
            outcome = Outcome::Stalled;
            break;
        }
        curl_multi_poll(handle, nullptr, 0, pollMs, nullptr);
    }
    if (outcome == Outcome::Finished && running == 0) {
        int queued = 0;
        // The transfer's own error, such as a failed connection, arrives in this message; perform
        // reports only problems of the multi handle.
        while (CURLMsg* message = curl_multi_info_read(handle, &queued))
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy) result = message->data.result;
    }
    {
        // Cleared under the lock before the cleanup below, so Wake finds either a live handle or
        // nullptr, never a freed one.
        std::lock_guard guard(multiLock);
        multi = nullptr;
    }
    curl_multi_remove_handle(handle, easy);
    curl_multi_cleanup(handle);
    return outcome;
}

void TransferLoop::Wake() {
    std::lock_guard guard(multiLock);
    if (multi != nullptr) curl_multi_wakeup(multi);
}

std::string TransferLoop::TimeOutText() const {
    return "The transfer timed out: it did not end within " + std::to_string(timeout.count()) + " ms.";
}

std::string TransferLoop::StallText() const {
    return "The transfer stalled: no data arrived for " + std::to_string(stallTimeout.count()) + " ms.";
}

}  // namespace engine
