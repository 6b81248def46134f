#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/BackgroundWorker.h"

namespace game {

// Fetches files and file metadata from the content server over HTTP (libcurl),
// one operation at a time per object: an entity-tag query (HEAD) or a download
// into a local file. The work runs on a background worker; the caller polls
// get_IsBusy() every frame and then reads the error text (empty = success), the
// entity tag and the content length. Transient network failures are retried up
// to get_Retries() (negative: without limit); at most two attempts of all
// objects are in flight at once. A URL of an in-process host
// (engine::LocalWebHost) is answered by it, and the operation has ended when the
// call that started it returns.
//
// Entity-tag queries are signed (S3 REST authentication, signature version 2)
// when an access key identifier is set; the key and secret come from
// configuration (UseConfiguredCredentials) and never appear in texts or logs.
//
// A download succeeds only when the response declared its length and every
// declared byte reached the file; otherwise the operation fails and the
// partial file is removed. A body cut off before its declared length counts as
// a closed connection, so it is retried like the other transient failures. A
// declared length above get_MaxBytes() fails the download before anything is
// written, and is not retried.
class HttpRequest {
public:
    // What an operation works on; a copy is the worker's argument.
    struct RequestState {
        std::string url;
        std::string destinationPath;
        // Negative: kDefaultTimeoutMs.
        int timeoutMs = -1;
    };
    // A request ready to send: what CreateSignedRequest prepares.
    struct PreparedRequest {
        std::string url;
        std::string method = "GET";
        std::vector<std::pair<std::string, std::string>> headers;
        std::int64_t contentLength = -1;
        std::string contentType;
        int timeoutMs = kDefaultTimeoutMs;
        // Sent as the request body when not empty.
        std::string body;
    };
    using HeaderTable = std::vector<std::pair<std::string, std::string>>;
    using ProgressHandler = BackgroundWorker::ProgressHandler;
    using CompletedHandler = BackgroundWorker::CompletedHandler;

    static constexpr int kDefaultTimeoutMs = 15000;
    // The largest download of a request that sets no limit of its own.
    static constexpr std::int64_t kDefaultMaxBytes = std::int64_t{256} << 20;
    // The largest answer SendText reads.
    static constexpr std::size_t kMaxTextBytes = std::size_t{1} << 20;
    // The server-identification header every answer must carry, and its value.
    static constexpr const char* kServerHeader = "Server";
    static constexpr const char* kExpectedServer = "AmazonS3";
    static constexpr const char* kBusyMessage = "HttpRequest is busy with another operation.";
    // Marks a URL that already carries a cache-busting number.
    static constexpr const char* kCacheBusterMarker = "__cb=";
    // Configuration entries of the content server's signing credentials.
    static constexpr const char* kAccessKeyIdEntry = "ContentServer.AccessKeyId";
    static constexpr const char* kSecretEntry = "ContentServer.Secret";

    HttpRequest();
    // Cancels a running operation and waits for its worker to end.
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // operations (an empty URL starts nothing; while busy only the error text changes).
    // Each answers whether it started the operation.
    bool QueryEntityTag(const std::string& url, int timeoutMs);
    bool Download(const std::string& url, const std::string& destinationPath);
    bool Download(const std::string& url, const std::string& destinationPath, int timeoutMs);
    // The extra handlers run on the worker's thread, after the object's own.
    bool Download(const std::string& url, const std::string& destinationPath, CompletedHandler onCompleted,
                  ProgressHandler onProgress, int timeoutMs);
    // When busy, asks the worker to cancel (it ends without an error text); progress reads 0.
    void Cancel();

    // results of the last operation
    [[nodiscard]] bool get_IsBusy() const { return busy.load(); }
    [[nodiscard]] bool get_Busy() const { return busy.load(); }
    void set_Busy(bool value) { busy = value; }
    [[nodiscard]] std::string get_Error() const;
    // Callers may overwrite it (a downloaded file that failed to unpack).
    void set_Error(const std::string& value);
    [[nodiscard]] float get_Progress() const { return progress.load(); }
    void set_Progress(float value) { progress = value; }
    // The last download's declared length; -1 when none was declared.
    [[nodiscard]] std::int64_t get_ContentLength() const { return contentLength.load(); }
    // Empty when the response had none.
    [[nodiscard]] std::string get_EntityTag() const;

    // settings of the next operation
    [[nodiscard]] int get_Retries() const { return retries.load(); }
    void set_Retries(int value) { retries = value; }
    [[nodiscard]] std::int64_t get_MaxBytes() const { return maxBytes.load(); }
    void set_MaxBytes(std::int64_t value) { maxBytes = value; }
    [[nodiscard]] const std::string& get_AccessKeyId() const { return accessKeyId; }
    void set_AccessKeyId(const std::string& value) { accessKeyId = value; }
    [[nodiscard]] const std::string& get_Secret() const { return secret; }
    void set_Secret(const std::string& value) { secret = value; }
    // Takes the access key identifier and secret from the configuration entries
    // (empty, so unsigned, when absent). True when both are set.
    bool UseConfiguredCredentials();

    // plain accessors
    [[nodiscard]] RequestState get_RequestState() const;
    void set_RequestState(const RequestState& value);
    [[nodiscard]] std::shared_ptr<BackgroundWorker> get_Worker() const { return worker; }
    // Clearing a running worker cancels it and waits for it.
    void set_Worker(std::shared_ptr<BackgroundWorker> value) { worker = std::move(value); }
    [[nodiscard]] std::shared_ptr<std::mt19937> get_Random() const { return random; }
    void set_Random(std::shared_ptr<std::mt19937> value) { random = std::move(value); }

    // Heading, then URL and path when set, progress while busy, error when set.
    [[nodiscard]] std::string ToString() const;

    // helpers
    // The URL when it is a well-formed URI text (absolute or relative), else
    // the URL with every character outside the URI character set %-escaped.
    [[nodiscard]] static std::string NormalizeUrl(const std::string& url);
    // Empty -> empty; a URL with the marker is kept; any other gets the marker
    // and a fresh non-negative number from the object's generator.
    [[nodiscard]] std::string AddCacheBuster(const std::string& url);
    // True only for the transient web failures: name resolution, connect,
    // connection closed, time-out and proxy name resolution.
    [[nodiscard]] static bool IsRetryable(const std::exception& exception);
    // Base64 of the HMAC-SHA1 of `text`, keyed with the secret.
    [[nodiscard]] std::string Sign(const std::string& text) const;
    // The request for `url` with the date header, the table's headers and,
    // when an access key identifier is set, the authorization header.
    [[nodiscard]] PreparedRequest CreateSignedRequest(const std::string& url, const std::string& method,
                                                      const std::string& contentType, const HeaderTable& headers,
                                                      const std::string& resourceKey, std::int64_t contentLength,
                                                      int timeoutMs) const;
    // One exchange on the calling thread, any server: the answer's body as
    // text. WebException for a failed exchange or an answer outside 2xx.
    // Without a content type a body is sent with none.
    [[nodiscard]] static std::string SendText(const PreparedRequest& request);
    // RFC 3986 percent-encoding of everything but the unreserved characters:
    // for one path segment or query value.
    [[nodiscard]] static std::string EscapeDataString(std::string_view text);
    // "Basic " and the Base64 of "user:password".
    [[nodiscard]] static std::string BasicAuthorization(const std::string& user, const std::string& password);

    // "Sat, 14 Mar 2026 12:00:00 GMT": the trusted time when there is one, else the device's UTC time.
    [[nodiscard]] static std::string HttpDate();

private:
    bool Start(const std::string& url, const std::string& destinationPath, int timeoutMs, bool download,
               CompletedHandler onCompleted, ProgressHandler onProgress);
    void RunWithRetries(BackgroundWorker& worker, BackgroundWorker::DoWorkEventArgs& args,
                        const std::function<bool()>& body, const char* name, const std::string& url);
    bool QueryBody(BackgroundWorker& worker, const RequestState& state);
    bool DownloadBody(BackgroundWorker& worker, const RequestState& state);
    void SetEntityTag(std::string value);

    std::shared_ptr<BackgroundWorker> worker;
    std::atomic<bool> busy{false};
    std::string accessKeyId;
    std::string secret;
    mutable std::mutex textMutex;  // guards error, entityTag and requestState
    std::string error;
    std::atomic<int> retries{0};
    std::atomic<std::int64_t> maxBytes{kDefaultMaxBytes};
    std::atomic<float> progress{0.0f};
    std::atomic<std::int64_t> contentLength{-1};
    std::string entityTag;
    RequestState requestState;
    std::shared_ptr<std::mt19937> random;
};

}  // namespace game
