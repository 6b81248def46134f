/*
 * Holds the state of one download and inflates its file when that file is a compressed bundle. The
 * owner attaches an HTTP request, raises the started event, and once the transfer is over calls
 * BeginDecompress and then ContinueDecompress once per frame until the inflater is done or gone.
 * Failures while inflating are written into the HTTP request's error text, so that request must
 * stay attached until RaiseCompleted drops it.
 */
#include "content/ContentRequest.h"

#include <algorithm>
#include <filesystem>

#include "core/AsciiCase.h"
#include "core/CompositeFormat.h"
#include "engine/Exceptions.h"
#include "services/CompressedFileStream.h"
#include "services/HttpRequest.h"
#include "storage/ConfigKeys.h"
#include "storage/FileLocations.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// Uses the overload that reports through an error code, so cleaning up after a failure cannot
// throw and hide the first error.
void DeleteQuietly(const std::string& path) {
    if (path.empty()) return;
    std::error_code ignored;
    fs::remove(path, ignored);
}

}  // namespace

std::string_view ContentRequestStatusName(ContentRequestStatus status) {
    switch (status) {
        case ContentRequestStatus::Ok: return "Ok";
        case ContentRequestStatus::Failed: return "Failed";
        case ContentRequestStatus::FailedMarked: return "FailedMarked";
        case ContentRequestStatus::Cancelled: return "Cancelled";
    }
    return "Unknown";
}

ContentRequest::ContentRequest(std::string key_, std::string url_, ContentRequestKind kind_, std::string localPath_,
                               std::int64_t size_, int retries_)
    : key(std::move(key_)), kind(kind_), size(size_), localPath(std::move(localPath_)), retries(retries_),
      url(std::move(url_)) {}

// Defined here because the header only forward-declares the stream and HTTP classes, and
// unique_ptr needs the complete types to delete them.
ContentRequest::~ContentRequest() = default;

// Both events draw from one counter, so a token is unique within the request; the first is 1,
// which leaves 0 to mean "not added".
int ContentRequest::Add(Listeners& listeners, Callback callback, int& lastToken) {
    if (!callback) return 0;
    listeners.emplace_back(++lastToken, std::move(callback));
    return lastToken;
}

void ContentRequest::Raise(Listeners& listeners, ContentRequest& request) {
    // Taken out first: a listener may add another, which then waits for the next raise.
    Listeners taken;
    taken.swap(listeners);
    for (const auto& [token, listener] : taken) listener(request);
}

int ContentRequest::add_Started(Callback callback) { return Add(started, std::move(callback), lastToken); }

int ContentRequest::add_Completed(Callback callback) { return Add(completed, std::move(callback), lastToken); }

void ContentRequest::remove_Started(int token) {
    std::erase_if(started, [token](const auto& listener) { return listener.first == token; });
}

void ContentRequest::remove_Completed(int token) {
    std::erase_if(completed, [token](const auto& listener) { return listener.first == token; });
}

void ContentRequest::RaiseStarted() { Raise(started, *this); }

void ContentRequest::RaiseCompleted() {
    Raise(completed, *this);
    // The listeners have run by now and could still read the HTTP request. Its last progress is
    // kept before it goes, so get_Progress goes on answering.
    if (httpRequest) progress = httpRequest->get_Progress();
    httpRequest.reset();
}

void ContentRequest::set_HttpRequest(std::unique_ptr<HttpRequest> value) { httpRequest = std::move(value); }

// Only sets the flag and aborts the transfer; the status and the completed event are left to
// whoever ends the request.
void ContentRequest::Cancel() {
    if (cancelled) return;
    cancelled = true;
    if (httpRequest) httpRequest->Cancel();
}

float ContentRequest::get_Progress() {
    if (httpRequest) progress = httpRequest->get_Progress();
    return progress;
}

bool ContentRequest::IsCompressedDownload() const {
    return EndsWithIgnoringCase(fs::path(localPath).extension().string(), FileLocations::get_BundleExtension());
}

std::int64_t ContentRequest::get_DownloadLimit() const {
    constexpr std::int64_t kFramingRoom = 64 * 1024;
    // A size of 1,600,000 allows 1,600,000 + 100,000 + 65,536 = 1,765,536 bytes.
    return size > 0 ? size + size / 16 + kFramingRoom : HttpRequest::kDefaultMaxBytes;
}

void ContentRequest::FailDecompress(const std::string& message) {
    // The inflater goes first, before the files it works on are deleted. A null inflater also
    // tells the caller's loop to stop.
    decompressor.reset();
    DeleteQuietly(temporaryPath);
    DeleteQuietly(targetPath);
    if (httpRequest) httpRequest->set_Error(message);
    stopwatch.reset();
}

void ContentRequest::BeginDecompress() {
    // Each early return leaves the inflater null, which the caller reads as nothing to inflate.
    if ((httpRequest && httpRequest->get_IsBusy()) || cancelled || status != ContentRequestStatus::Ok) return;
    try {
        std::error_code error;
        if (!fs::is_regular_file(localPath, error) || !IsCompressedDownload()) return;
        const std::string& extension = FileLocations::get_BundleExtension();
        // IsCompressedDownload has just confirmed that the path ends with this extension, so the
        // subtraction cannot go below zero.
        targetPath = localPath.substr(0, localPath.size() - extension.size());
        temporaryPath = targetPath + FileLocations::get_TempFileSuffix();
        decompressor = std::make_unique<CompressedFileStream>(localPath, temporaryPath, ConfigKeys::CopyBufferSize,
                                                              false);
        decompressor->Open();
        stopwatch = std::chrono::steady_clock::now();
    } catch (const std::exception& failure) {
        FailDecompress(failure.what());
        throw;
    }
}

void ContentRequest::ContinueDecompress() {
    if (!decompressor) return;
    try {
        const auto start = std::chrono::steady_clock::now();
        stopwatch = start;
        while (!decompressor->get_IsDone()) {
            decompressor->Step();
            // A file that inflates past its size is refused at once, before it fills the disk.
            if (size > 0 && decompressor->get_ProcessedBytes() > size) {
                const FormatArg args[] = {decompressor->get_ProcessedBytes(), size};
                throw engine::IOException(CompositeFormat::Format(kSizeExceededFormat, args));
            }
            // The clock is read after a step, so every call makes some progress, and a slice can
            // overrun its budget by the length of one step.
            if (decompressor->get_HasFailed() || std::chrono::steady_clock::now() - start > kDecompressSlice) break;
        }
        if (!decompressor->get_IsDone()) return;
        std::error_code error;
        if (!fs::is_regular_file(temporaryPath, error)) return;
        DeleteQuietly(localPath);
        DeleteQuietly(targetPath);
        const auto length = static_cast<std::int64_t>(fs::file_size(temporaryPath));
        if (length != size) {
            const FormatArg args[] = {length, size};
            throw engine::IOException(CompositeFormat::Format(kSizeMismatchFormat, args));
        }
        fs::rename(temporaryPath, targetPath);
        // From here on the request stands for the inflated file, so a later cleanup by local path
        // removes that one.
        localPath = targetPath;
        stopwatch.reset();
    } catch (const std::exception& failure) {
        FailDecompress(failure.what());
        throw;
    }
}

std::string ContentRequest::ToString() const {
    // A cancelled request with the key "a" and no HTTP request or error text reads "ContentRequest
    // 'a' Download Cancelled cancelled": first the status, then the flag.
    const FormatArg args[] = {key, kind == ContentRequestKind::Download ? "Download" : "Unknown",
                              ContentRequestStatusName(status)};
    std::string text = CompositeFormat::Format(kTextFormat, args);
    if (cancelled) text += kCancelledText;
    if (httpRequest) text += kSeparatorText + httpRequest->ToString();
    if (errorText && !errorText->empty()) text += kSeparatorText + *errorText;
    return text;
}

}  // namespace game
