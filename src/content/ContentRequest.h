#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

class CompressedFileStream;
class HttpRequest;

// How a content request ended; Ok also while it runs.
enum class ContentRequestStatus : std::int32_t { Ok = 0, Failed = 1, FailedMarked = 2, Cancelled = 3 };
enum class ContentRequestKind : std::int32_t { Download = 1 };

[[nodiscard]] std::string_view ContentRequestStatusName(ContentRequestStatus status);

// One download of a URL into a local file under a key, run by
// ContentRequestManager. A compressed bundle download (a local path whose
// extension ends with the bundle extension) is inflated afterwards, a slice
// per frame, into the target path, which then becomes the local path.
class ContentRequest {
public:
    using Callback = std::function<void(ContentRequest&)>;

    // Literals of the request's texts.
    static constexpr const char* kFailureMarker = "(403)";
    static constexpr const char* kSizeMismatchFormat = "The inflated file has {0} bytes where {1} were expected";
    static constexpr const char* kSizeExceededFormat = "The inflated file passes {0} bytes where {1} were expected";
    static constexpr const char* kTextFormat = "ContentRequest '{0}' {1} {2}";
    static constexpr const char* kCancelledText = " cancelled";
    static constexpr const char* kSeparatorText = " | ";
    // Wall-clock budget of one frame's decompression steps.
    static constexpr std::chrono::milliseconds kDecompressSlice{49};

    ContentRequest(std::string key, std::string url, ContentRequestKind kind, std::string localPath,
                   std::int64_t size, int retries);
    ~ContentRequest();
    ContentRequest(const ContentRequest&) = delete;
    ContentRequest& operator=(const ContentRequest&) = delete;

    // events (each raised once; an empty callback is not added and gets token 0)
    // The token of the added listener, for remove_Started / remove_Completed.
    int add_Started(Callback callback);
    int add_Completed(Callback callback);
    // Takes a listener out before the event is raised; unknown tokens do nothing.
    void remove_Started(int token);
    void remove_Completed(int token);
    void RaiseStarted();
    // Calls the completion listeners, then drops the HTTP request.
    void RaiseCompleted();

    // operations
    // Marks the request cancelled (once) and aborts its running download.
    void Cancel();
    // The HTTP request's progress while there is one (kept), else the last kept.
    [[nodiscard]] float get_Progress();
    [[nodiscard]] bool IsCompressedDownload() const;
    // Opens the inflater from the downloaded file into the temporary path. A
    // failure deletes the temporary and target files, becomes the HTTP
    // request's error text and is raised again.
    void BeginDecompress();
    // Inflates for at most one slice; once done, checks the size and moves the
    // temporary file to the target path. Inflating past the expected size (when
    // one is known) fails at once. Failures as BeginDecompress.
    void ContinueDecompress();
    [[nodiscard]] std::string ToString() const;

    // plain accessors
    [[nodiscard]] const std::string& get_Key() const { return key; }
    void set_Key(std::string value) { key = std::move(value); }
    [[nodiscard]] ContentRequestStatus get_Status() const { return status; }
    void set_Status(ContentRequestStatus value) { status = value; }
    [[nodiscard]] const std::optional<std::string>& get_ErrorText() const { return errorText; }
    void set_ErrorText(std::optional<std::string> value) { errorText = std::move(value); }
    [[nodiscard]] ContentRequestKind get_Kind() const { return kind; }
    void set_Kind(ContentRequestKind value) { kind = value; }
    void set_Progress(float value) { progress = value; }
    [[nodiscard]] HttpRequest* get_HttpRequest() const { return httpRequest.get(); }
    void set_HttpRequest(std::unique_ptr<HttpRequest> value);
    [[nodiscard]] std::int64_t get_Size() const { return size; }
    void set_Size(std::int64_t value) { size = value; }
    // The most bytes the download may bring: the expected size with room for a
    // compressed file's framing, or the HTTP request's default without a size.
    [[nodiscard]] std::int64_t get_DownloadLimit() const;
    [[nodiscard]] const std::string& get_LocalPath() const { return localPath; }
    void set_LocalPath(std::string value) { localPath = std::move(value); }
    [[nodiscard]] bool get_Cancelled() const { return cancelled; }
    void set_Cancelled(bool value) { cancelled = value; }
    [[nodiscard]] CompressedFileStream* get_Decompressor() const { return decompressor.get(); }
    [[nodiscard]] int get_Retries() const { return retries; }
    void set_Retries(int value) { retries = value; }
    [[nodiscard]] const std::string& get_TargetPath() const { return targetPath; }
    void set_TargetPath(std::string value) { targetPath = std::move(value); }
    [[nodiscard]] const std::string& get_TemporaryPath() const { return temporaryPath; }
    void set_TemporaryPath(std::string value) { temporaryPath = std::move(value); }
    [[nodiscard]] const std::string& get_Url() const { return url; }
    void set_Url(std::string value) { url = std::move(value); }

private:
    // Deletes the temporary and target files, stores the failure's text as the error text.
    void FailDecompress(const std::string& message);

    std::optional<std::chrono::steady_clock::time_point> stopwatch;
    float progress = 0.0f;
    using Listeners = std::vector<std::pair<int, Callback>>;
    static int Add(Listeners& listeners, Callback callback, int& lastToken);
    static void Raise(Listeners& listeners, ContentRequest& request);

    Listeners started;
    Listeners completed;
    int lastToken = 0;
    std::string key;
    ContentRequestStatus status = ContentRequestStatus::Ok;
    std::optional<std::string> errorText;
    ContentRequestKind kind = ContentRequestKind::Download;
    std::unique_ptr<HttpRequest> httpRequest;
    std::int64_t size = 0;
    std::string localPath;
    bool cancelled = false;
    std::unique_ptr<CompressedFileStream> decompressor;
    int retries = 0;
    std::string targetPath;
    std::string temporaryPath;
    std::string url;
};

}  // namespace game
