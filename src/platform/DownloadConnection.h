#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/DownloadTransfer.h"

namespace platform {

// Downloads by URL text while the application runs (systems before iOS 7):
// the data goes to a temporary file of the download's own and is moved to the
// destination at the end. Each URL has a record (state, progress, size,
// error) that outlives the download until the same URL starts again.
//
// A download that fails, or whose file is not the announced length, ends in
// state 3 with its error and leaves no temporary file; the temporary files
// that an ended process left behind are removed when the shared instance is
// made. The transfers run on workers; the tables are guarded by one lock.
class VromDownloadConnection {
public:
    // record states
    static constexpr std::int32_t kNoRecord = -1;  // also: the finished file could not be moved into place
    static constexpr std::int32_t kRunning = 0;
    static constexpr std::int32_t kEnded = 3;      // moved into place, failed or cancelled (the error tells)

    // The platform's code of a failed write to the temporary file.
    static constexpr int kCannotWriteToFile = -3003;

    [[nodiscard]] static VromDownloadConnection& sharedInstance();

    // downloads (url: the URL's text; destination: a file path)
    void DownloadFileFromURL(const std::string& url, const std::string& destination);
    // Ends the running download of the URL (state 3, its error kept); nothing when none runs.
    void CancelConnection(const std::string& url);

    // polling: 0 for progress and size while the record has none
    [[nodiscard]] std::int64_t GetProgress(const std::string& url);
    [[nodiscard]] std::int64_t GetSize(const std::string& url);
    [[nodiscard]] std::int32_t GetState(const std::string& url);
    // The text stays valid until the next call for any URL.
    [[nodiscard]] const char* GetError(const std::string& url);

    // The prefix of the temporary files' names.
    static constexpr const char* kTemporaryPrefix = "ConnectionDownload";

    // Waits until no download runs (tests).
    void WaitForAll();
    // Cancels everything and forgets the records (tests).
    static void Shutdown();

    ~VromDownloadConnection();
    VromDownloadConnection(const VromDownloadConnection&) = delete;
    VromDownloadConnection& operator=(const VromDownloadConnection&) = delete;

private:
    struct Record {
        std::int32_t state = kRunning;
        std::optional<std::int64_t> progress;
        std::optional<std::int64_t> size;
        std::optional<std::string> error;
    };
    struct Connection {
        std::uint64_t id = 0;
        std::string temporaryPath;
        std::unique_ptr<DownloadTransfer> transfer;
    };

    VromDownloadConnection();
    // Worker side; each returns at once when the URL's connection is no longer `id`.
    void DidReceiveResponse(const std::string& url, std::uint64_t id, std::int64_t expected);
    bool DidReceiveData(const std::string& url, std::uint64_t id, const char* data, std::size_t size);
    void DidFinish(const std::string& url, std::uint64_t id, const DownloadTransfer::Result& result);
    // Called with the lock held.
    void EndConnection(const std::string& url);

    std::mutex lock;
    std::map<std::string, std::shared_ptr<Connection>> downloadConnections;
    std::map<std::string, std::string> destinationURLs;
    std::map<std::string, Record> connectionInfo;
    std::vector<std::shared_ptr<Connection>> ended;
    std::uint64_t nextId = 0;
    std::string errorText;
};

}  // namespace platform
