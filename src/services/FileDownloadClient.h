#pragma once

#include <any>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace platform {
class DownloadTransfer;
}

namespace game {

// Downloads one address into one file in the background (libcurl on a worker
// thread) and keeps the latest progress and the outcome where any thread can
// read them: each field is read and written under the client's lock, one at a
// time. The file appears only whole: the bytes go to a temporary file beside it
// that replaces the file on success and is removed otherwise.
class FileDownloadClient {
public:
    static constexpr const char* kTemporarySuffix = ".part";
    static constexpr const char* kCancelledText = "(cancelled)";
    static constexpr const char* kLineSeparator = "\n";

    // `userToken` is the token the download was started with (empty when none was set).
    using ProgressHandler =
        std::function<void(std::int64_t received, std::int64_t total, int percent, const std::any& userToken)>;
    using CompletedHandler =
        std::function<void(bool cancelled, const std::optional<std::string>& error, const std::any& userToken)>;

    FileDownloadClient();
    FileDownloadClient(std::string address, std::string fileName);
    // Cancels a download under way and waits for its worker.
    virtual ~FileDownloadClient();
    FileDownloadClient(const FileDownloadClient&) = delete;
    FileDownloadClient& operator=(const FileDownloadClient&) = delete;

    // Starts the download of the address into the file name, handing it the user
    // token as it stands; InvalidOperationException while one runs.
    void StartDownload();
    void CancelAsync();
    [[nodiscard]] bool get_IsBusy() const;
    // Waits for the download under way to finish.
    void Wait();

    // outcome (each read under the lock)
    [[nodiscard]] float get_Progress() const;
    [[nodiscard]] std::int64_t get_BytesReceived() const;
    // -1 while the server gave no length.
    [[nodiscard]] std::int64_t get_TotalBytes() const;
    [[nodiscard]] bool get_Cancelled() const;
    [[nodiscard]] std::optional<std::string> get_Error() const;
    [[nodiscard]] bool get_Complete() const;

    // settings
    [[nodiscard]] const std::string& get_Address() const { return address; }
    void set_Address(std::string value) { address = std::move(value); }
    [[nodiscard]] const std::string& get_FileName() const { return fileName; }
    void set_FileName(std::string value) { fileName = std::move(value); }
    [[nodiscard]] const std::any& get_UserToken() const { return userToken; }
    void set_UserToken(std::any value) { userToken = std::move(value); }

    // events, raised on the worker thread after the fields are updated
    ProgressHandler DownloadProgressChanged;
    CompletedHandler DownloadFileCompleted;

    [[nodiscard]] std::string ToString() const;

protected:
    // Called on the worker thread.
    virtual void OnDownloadProgressChanged(std::int64_t received, std::int64_t total, int percent);
    virtual void OnDownloadFileCompleted(bool cancelled, const std::optional<std::string>& error);

private:
    void OnData(const char* data, std::size_t size);
    void OnFinished(bool succeeded, bool cancelled, const std::string& error);

    mutable std::mutex lock;
    std::int64_t bytesReceived = 0;
    std::int64_t totalBytes = 0;
    float progress = 0.0f;
    bool cancelled = false;
    bool complete = false;
    std::optional<std::string> error;
    std::string address;
    std::string fileName;
    std::any userToken;
    // worker side
    std::ofstream output;
    bool writeFailed = false;
    std::any downloadToken;
    std::unique_ptr<platform::DownloadTransfer> transfer;
};

}  // namespace game
