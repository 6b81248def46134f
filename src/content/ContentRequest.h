#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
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

    // events (each raised once; an empty callback is not added)
    void add_Started(Callback callback);
    void add_Completed(Callback callback);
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
    [[nodiscard]] ContentRequestStatus get_Status() const { return status; }
    void set_Status(ContentRequestStatus value) { status = value; }
    [[nodiscard]] const std::optional<std::string>& get_ErrorText() const { return errorText; }
    void set_ErrorText(std::optional<std::string> value) { errorText = std::move(value); }
    [[nodiscard]] ContentRequestKind get_Kind() const { return kind; }
    [[nodiscard]] HttpRequest* get_HttpRequest() const { return httpRequest.get(); }
    void set_HttpRequest(std::unique_ptr<HttpRequest> value);
    [[nodiscard]] std::int64_t get_Size() const { return size; }
    // The most bytes the download may bring: the expected size with room for a
    // compressed file's framing, or the HTTP request's default without a size.
    [[nodiscard]] std::int64_t get_DownloadLimit() const;
    [[nodiscard]] const std::string& get_LocalPath() const { return localPath; }
    void set_LocalPath(std::string value) { localPath = std::move(value); }
    [[nodiscard]] bool get_Cancelled() const { return cancelled; }
    [[nodiscard]] CompressedFileStream* get_Decompressor() const { return decompressor.get(); }
    [[nodiscard]] int get_Retries() const { return retries; }
    [[nodiscard]] const std::string& get_TargetPath() const { return targetPath; }
    [[nodiscard]] const std::string& get_TemporaryPath() const { return temporaryPath; }
    [[nodiscard]] const std::string& get_Url() const { return url; }

private:
    // Deletes the temporary and target files, stores the failure's text as the error text.
    void FailDecompress(const std::string& message);

    std::optional<std::chrono::steady_clock::time_point> stopwatch;
    float progress = 0.0f;
    std::vector<Callback> started;
    std::vector<Callback> completed;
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
