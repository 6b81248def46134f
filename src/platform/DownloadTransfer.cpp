/*
 * Runs a libcurl download on its own thread and reports through handlers. The constructor starts
 * Run, which sets up the handle, drives it with the transfer loop and turns the outcome into one
 * Result. Meanwhile libcurl calls OnData and OnProgress; both pass through WaitWhileSuspended,
 * where a suspend holds the worker and a cancel makes them end the transfer. Controlling threads
 * share the suspended and cancelled flags with the worker, while the counters and response state
 * are the worker's own.
 */
#include "platform/DownloadTransfer.h"

#include <curl/curl.h>

#include <filesystem>
#include <memory>

#include "engine/Application.h"
#include "engine/TransferLoop.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

std::atomic<std::chrono::milliseconds::rep> stallTimeoutMs{engine::TransferLoop::kDefaultStallTimeout.count()};
std::atomic<std::int64_t> maxBytesAll{DownloadTransfer::kDefaultMaxBytes};

void InitCurlOnce() {
    // A function-local static is initialised once even when several threads arrive together, so
    // the global set-up is not repeated.
    static const bool initialised = (curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK);
    static_cast<void>(initialised);
}

}  // namespace

bool DownloadTransfer::IsValidUrl(const std::string& url) {
    InitCurlOnce();
    const std::unique_ptr<CURLU, void (*)(CURLU*)> parsed(curl_url(), curl_url_cleanup);
    // Without flags libcurl guesses no scheme, so a bare host and path is refused.
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return false;
    char* scheme = nullptr;
    if (curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK) return false;
    const std::string name = scheme;
    curl_free(scheme);
    return name == "http" || name == "https" || name == "file";
}

void DownloadTransfer::SetStallTimeout(std::chrono::milliseconds value) { stallTimeoutMs = value.count(); }

void DownloadTransfer::SetMaxBytes(std::int64_t value) { maxBytesAll = value; }

std::int64_t DownloadTransfer::GetMaxBytes() { return maxBytesAll.load(); }

std::chrono::milliseconds DownloadTransfer::GetStallTimeout() {
    return std::chrono::milliseconds(stallTimeoutMs.load());
}

std::string DownloadTransfer::TemporaryPath(const std::string& prefix, std::uint64_t id) {
    const fs::path folder = fs::path(engine::Application::get_dataFolder()) / "tmp";
    std::error_code error;
    fs::create_directories(folder, error);
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    // Ids start over with a new session, so the clock stamp keeps a new name apart from an earlier
    // one with the same id.
    return (folder / (prefix + "-" + std::to_string(id) + "-" + std::to_string(stamp) + ".tmp")).string();
}

void DownloadTransfer::RemoveTemporaryFiles(const std::string& prefix) {
    const fs::path folder = fs::path(engine::Application::get_dataFolder()) / "tmp";
    // The dash is part of the match, so a prefix that merely begins another prefix does not take
    // the other's files.
    const std::string start = prefix + "-";
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(start) && name.ends_with(".tmp")) {
            // Kept apart from the loop's error, so a file that cannot be removed does not end the
            // scan. A missing folder sets the loop's error and leaves nothing to do.
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

std::optional<std::string> DownloadTransfer::LengthMismatch(const std::string& path, std::int64_t expected) {
    if (expected < 0) return std::nullopt;
    std::error_code error;
    // A missing file counts as 0 bytes: it matches an announced 0, while 600 bytes against an
    // announced 1000 give the text below.
    const std::uintmax_t size = fs::exists(path, error) ? fs::file_size(path, error) : 0;
    if (error) return "The downloaded file cannot be read (" + error.message() + ").";
    if (size == static_cast<std::uintmax_t>(expected)) return std::nullopt;
    return "The downloaded file has " + std::to_string(size) + " bytes where the server announced " +
           std::to_string(expected) + ".";
}

DownloadTransfer::DownloadTransfer(std::string url_, Handlers handlers_)
    : url(std::move(url_)),
      handlers(std::move(handlers_)),
      maxBytes(GetMaxBytes()),
      loop(std::make_unique<engine::TransferLoop>(GetStallTimeout())) {
    InitCurlOnce();
    // Started last, when the members that Run reads are set. Handlers can therefore run before the
    // constructor has returned.
    worker = std::thread([this] { Run(); });
}

DownloadTransfer::~DownloadTransfer() {
    Cancel();
    // A cancel is otherwise seen at the worker's next look; here it ends at once.
    loop->Wake();
    Join();
}

void DownloadTransfer::Cancel() {
    {
        // The flag is atomic for readers without the lock, yet it is set under the lock: otherwise
        // a worker between its test and its wait could miss the notification.
        std::lock_guard guard(lock);
        cancelled = true;
    }
    changed.notify_all();
}

// Needs no notification: the worker notices the flag at its next callback and blocks there.
void DownloadTransfer::Suspend() {
    std::lock_guard guard(lock);
    suspended = true;
}

void DownloadTransfer::Resume() {
    {
        std::lock_guard guard(lock);
        suspended = false;
    }
    changed.notify_all();
}

void DownloadTransfer::Join() {
    // A thread cannot join itself, so a call from a handler returns without waiting.
    if (worker.joinable() && worker.get_id() != std::this_thread::get_id()) worker.join();
}

bool DownloadTransfer::WaitWhileSuspended() {
    std::unique_lock guard(lock);
    if (!suspended) return !cancelled.load();
    // A cancel also ends the wait, so a suspended transfer can be cancelled without a Resume.
    changed.wait(guard, [this] { return !suspended || cancelled.load(); });
    // The time spent suspended is no stall of the server's.
    loop->Restart();
    return !cancelled.load();
}

void DownloadTransfer::EnsureResponse() {
    if (responded) return;
    responded = true;
    CURL* handle = static_cast<CURL*>(curl);
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &httpStatus);
    curl_off_t length = -1;
    if (curl_easy_getinfo(handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK) length = -1;
    // A file URL has no HTTP status and leaves it at 0, which passes as a good response.
    if (httpStatus < 400 && handlers.response) handlers.response(length < 0 ? -1 : static_cast<std::int64_t>(length));
}

std::size_t DownloadTransfer::OnData(char* data, std::size_t size, std::size_t count, void* self) {
    auto* transfer = static_cast<DownloadTransfer*>(self);
    const std::size_t bytes = size * count;
    // Returning a count other than the chunk's size makes libcurl end the transfer with a write
    // error; Run finds the real cause from the flags.
    if (!transfer->WaitWhileSuspended()) return 0;
    transfer->EnsureResponse();
    // An error page is not the file: it is read to the end and dropped.
    if (transfer->httpStatus >= 400) return bytes;
    // Compares with the room left, which avoids an overflowing sum. With a limit of 100 and 90
    // received, a chunk of 10 passes and one of 11 is refused whole.
    if (static_cast<std::int64_t>(bytes) > transfer->maxBytes - transfer->received) {
        transfer->overLimit = true;
        return 0;
    }
    transfer->received += static_cast<std::int64_t>(bytes);
    if (transfer->handlers.data && !transfer->handlers.data(data, bytes)) {
        transfer->writeRefused = true;
        return 0;
    }
    return bytes;
}

// Lets a suspend or cancel take effect while no data arrives; a result other than 0 aborts the
// transfer.
int DownloadTransfer::OnProgress(void* self, std::int64_t, std::int64_t, std::int64_t, std::int64_t) {
    auto* transfer = static_cast<DownloadTransfer*>(self);
    return transfer->WaitWhileSuspended() ? 0 : 1;
}

void DownloadTransfer::Run() {
    Result result;
    CURL* handle = curl_easy_init();
    curl = handle;
    if (handle == nullptr) {
        result.error = "The download could not be set up.";
    } else {
        char errorText[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
        curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https,file");
        // Narrower than the line above: a file URL may be asked for directly but not reached
        // through a redirect.
        curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, 30L);
        // Refuses a body whose announced size is too large; OnData counts the bytes for the case
        // that no size was given.
        curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
        // Keeps libcurl from using signals for time-outs, which do not suit a process with several
        // threads.
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &DownloadTransfer::OnData);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
        // Without this libcurl does not call the progress function.
        curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &DownloadTransfer::OnProgress);
        curl_easy_setopt(handle, CURLOPT_XFERINFODATA, this);
        // Cached copies are never used: every download reloads from the source.
        curl_slist* headers = curl_slist_append(nullptr, "Cache-Control: no-cache");
        // libcurl does not copy the list, so it is freed after the loop has ended.
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);

        CURLcode code = CURLE_OK;
        const engine::TransferLoop::Outcome outcome = loop->Run(handle, cancelled, code);
        // An empty body brings no OnData call, so the status is read here. Without it an empty 404
        // answer would keep status 0 and pass as a success.
        if (outcome == engine::TransferLoop::Outcome::Finished && code == CURLE_OK) EnsureResponse();
        // The order matters: a cancel, an exceeded limit and a refused write can all surface as
        // libcurl errors, so the specific causes are tested before the general code.
        if (cancelled.load()) {
            result.cancelled = true;
            result.error = kCancelledText;
        } else if (outcome == engine::TransferLoop::Outcome::Stalled) {
            result.error = loop->StallText();
        } else if (overLimit || code == CURLE_FILESIZE_EXCEEDED) {
            result.error = "The download is larger than " + std::to_string(maxBytes) + " bytes.";
        } else if (code != CURLE_OK) {
            result.error = writeRefused ? "The file could not be written." : (errorText[0] != '\0' ? errorText : curl_easy_strerror(code));
        } else if (httpStatus >= 400) {
            result.error = "The server answered with HTTP status " + std::to_string(httpStatus) + ".";
        } else {
            result.succeeded = true;
        }
        curl_slist_free_all(headers);
        curl_easy_cleanup(handle);
        curl = nullptr;
    }
    if (handlers.finished) handlers.finished(result);
    // Set after the handler has returned, so get_isDone also means that its work is over.
    done = true;
}

}  // namespace platform
