/*
 * Fetches one URL on a worker thread and hands the result to a completion. Resume starts the
 * thread, and Run first offers the URL to the in-process host and turns to libcurl only if that
 * has no answer. During a transfer libcurl calls OnData and OnProgress on the same thread, so the
 * body needs no lock. The cancelled flag is atomic because the destructor sets it from another
 * thread.
 */
#include "platform/UrlDataTask.h"

#include <curl/curl.h>

#include "engine/LocalWebHost.h"

namespace platform {

UrlDataTask::UrlDataTask(std::string url, int timeoutMs, Completion completion)
    : url(std::move(url)), timeoutMs(timeoutMs), completion(std::move(completion)) {}

UrlDataTask::~UrlDataTask() {
    // Set before the join, so that a running transfer gives up early. The join also waits for a
    // completion in progress.
    cancelled = true;
    if (worker.joinable()) worker.join();
}

void UrlDataTask::Resume() {
    std::call_once(started, [this] { worker = std::thread([this] { Run(); }); });
}

std::size_t UrlDataTask::OnData(char* data, std::size_t size, std::size_t count, void* self) {
    auto* task = static_cast<UrlDataTask*>(self);
    if (task->cancelled.load()) return 0;
    // The body never exceeds the limit, so the subtraction cannot wrap. With 1,048,000 bytes held,
    // 576 more are accepted and 577 stop the transfer.
    if (size * count > kMaxBodyBytes - task->body.size()) {
        task->overLimit = true;
        // Taking fewer bytes than were offered makes libcurl abort with a write error.
        return 0;
    }
    task->body.append(data, size * count);
    return size * count;
}

// Nonzero aborts the transfer. This notices a cancellation even while no data arrives, when OnData
// is not called.
int UrlDataTask::OnProgress(void* self, long long, long long, long long, long long) {
    return static_cast<UrlDataTask*>(self)->cancelled.load() ? 1 : 0;
}

// A host answered in-process: its answer, held to the same limit as one over the network.
bool UrlDataTask::RunLocal(Result& result) const {
    std::optional<engine::LocalWebAnswer> answer = engine::LocalWebHost::Answer(url, "GET");
    if (!answer) return false;
    result.status = answer->status;
    if (cancelled.load()) {
        result.failed = true;
        result.error = kCancelledText;
    } else if (answer->body.size() > kMaxBodyBytes) {
        result.failed = true;
        result.error = "The answer is longer than " + std::to_string(kMaxBodyBytes) + " bytes.";
    } else {
        result.body.assign(answer->body.begin(), answer->body.end());
    }
    return true;
}

void UrlDataTask::Run() {
    Result result;
    if (RunLocal(result)) {
        if (completion) completion(result);
        return;
    }
    // Initialised once for the process, by whichever task gets here first. If that fails, later
    // network tasks fail as well.
    static const bool initialised = (curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK);
    CURL* handle = initialised ? curl_easy_init() : nullptr;
    if (handle == nullptr) {
        result.failed = true;
        result.error = "The request could not be set up.";
    } else {
        char errorText[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
        curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
        // Redirects have a protocol list of their own, so both are set to keep a redirect within
        // http and https.
        curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs));
        // Keeps libcurl from using signals for time-outs, which is needed when transfers run on
        // several threads.
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &UrlDataTask::OnData);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
        // Progress calls are off by default, and without this OnProgress would not run.
        curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &UrlDataTask::OnProgress);
        curl_easy_setopt(handle, CURLOPT_XFERINFODATA, this);
        const CURLcode code = curl_easy_perform(handle);
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &result.status);
        result.body = std::move(body);
        // A cancellation and an overlong body also end in a libcurl error code, so they are tested
        // first to give their own text.
        if (cancelled.load()) {
            result.failed = true;
            result.error = kCancelledText;
        } else if (overLimit) {
            result.failed = true;
            result.body.clear();
            result.error = "The answer is longer than " + std::to_string(kMaxBodyBytes) + " bytes.";
        } else if (code != CURLE_OK) {
            result.failed = true;
            result.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
        }
        curl_easy_cleanup(handle);
    }
    if (completion) completion(result);
}

}  // namespace platform
