#include "platform/DownloadTransfer.h"

#include <curl/curl.h>

#include <memory>

namespace platform {

namespace {

void InitCurlOnce() {
    static const bool initialised = (curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK);
    static_cast<void>(initialised);
}

}  // namespace

bool DownloadTransfer::IsValidUrl(const std::string& url) {
    InitCurlOnce();
    const std::unique_ptr<CURLU, void (*)(CURLU*)> parsed(curl_url(), curl_url_cleanup);
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return false;
    char* scheme = nullptr;
    if (curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK) return false;
    const std::string name = scheme;
    curl_free(scheme);
    return name == "http" || name == "https" || name == "file";
}

DownloadTransfer::DownloadTransfer(std::string url_, Handlers handlers_)
    : url(std::move(url_)), handlers(std::move(handlers_)) {
    InitCurlOnce();
    worker = std::thread([this] { Run(); });
}

DownloadTransfer::~DownloadTransfer() {
    Cancel();
    Join();
}

void DownloadTransfer::Cancel() {
    {
        std::lock_guard guard(lock);
        cancelled = true;
    }
    changed.notify_all();
}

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
    if (worker.joinable() && worker.get_id() != std::this_thread::get_id()) worker.join();
}

bool DownloadTransfer::WaitWhileSuspended() {
    std::unique_lock guard(lock);
    changed.wait(guard, [this] { return !suspended || cancelled.load(); });
    return !cancelled.load();
}

void DownloadTransfer::EnsureResponse() {
    if (responded) return;
    responded = true;
    CURL* handle = static_cast<CURL*>(curl);
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &httpStatus);
    curl_off_t length = -1;
    if (curl_easy_getinfo(handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK) length = -1;
    if (httpStatus < 400 && handlers.response) handlers.response(length < 0 ? -1 : static_cast<std::int64_t>(length));
}

std::size_t DownloadTransfer::OnData(char* data, std::size_t size, std::size_t count, void* self) {
    auto* transfer = static_cast<DownloadTransfer*>(self);
    const std::size_t bytes = size * count;
    if (!transfer->WaitWhileSuspended()) return 0;
    transfer->EnsureResponse();
    // An error page is not the file: it is read to the end and dropped.
    if (transfer->httpStatus >= 400) return bytes;
    if (transfer->handlers.data && !transfer->handlers.data(data, bytes)) {
        transfer->writeRefused = true;
        return 0;
    }
    return bytes;
}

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
        curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, 30L);
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &DownloadTransfer::OnData);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &DownloadTransfer::OnProgress);
        curl_easy_setopt(handle, CURLOPT_XFERINFODATA, this);
        // Cached copies are never used: every download reloads from the source.
        curl_slist* headers = curl_slist_append(nullptr, "Cache-Control: no-cache");
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);

        const CURLcode code = curl_easy_perform(handle);
        if (code == CURLE_OK) EnsureResponse();
        if (cancelled.load()) {
            result.cancelled = true;
            result.error = kCancelledText;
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
    done = true;
}

}  // namespace platform
