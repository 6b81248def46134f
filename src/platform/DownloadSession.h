#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/DownloadTransfer.h"

namespace platform {

// The background download session: downloads by URL text that outlive the
// process. Each running download has one user-defaults entry (URL text ->
// destination file URL), written at start and removed when the task
// completes; while it is there the URL is busy and a new start does nothing.
// The session's own list of outstanding tasks is kept in the data folder, so
// that a relaunched process reconnects to them: they are fetched again and
// delivered to the destination that the user defaults hold.
//
// A task whose file is not the announced length completes with an error and
// leaves the destination alone. The temporary files that an ended process
// left behind are removed when the session is made.
//
// The transfers run on workers (the session's delegate queue); the task
// table is guarded by one lock.
class VromDownloadSession {
public:
    // task states
    static constexpr std::int32_t kNoTask = -1;
    static constexpr std::int32_t kRunning = 0;
    static constexpr std::int32_t kSuspended = 1;
    static constexpr std::int32_t kCancelling = 2;
    static constexpr std::int32_t kCompleted = 3;

    // The one session of the process, created on first use; creating it
    // re-registers the outstanding tasks of an earlier run.
    [[nodiscard]] static VromDownloadSession& sharedInstance();

    // The identifier the session is created with (the same on every launch).
    static constexpr const char* kSessionIdentifier = "com.vromgames.marksman.BackgroundDownloader";
    // The prefix of the temporary files' names.
    static constexpr const char* kTemporaryPrefix = "BackgroundDownload";

    // downloads (url: the URL's text; destination: a file path)
    void DownloadFileFromURL(const std::string& url, const std::string& destination);
    void Suspend(const std::string& url);
    void Resume(const std::string& url);
    void Cancel(const std::string& url);

    // polling: -1 when no task is known
    [[nodiscard]] std::int64_t GetProgress(const std::string& url);
    // -1 also while the server has given no size
    [[nodiscard]] std::int64_t GetSize(const std::string& url);
    [[nodiscard]] std::int32_t GetState(const std::string& url);
    // The task's error, if any; the text stays valid until the next call for any URL.
    [[nodiscard]] const char* GetError(const std::string& url);

    // background session events
    // Keeps the system's completion handler; it is posted to the main thread
    // once, when no task runs any more.
    void HandleEventsForBackgroundSession(std::function<void()> completionHandler);

    // Waits until no task runs (tests).
    void WaitForAll();
    // Cancels every task and forgets the session, as the end of the process
    // does (tests: the next sharedInstance is a relaunch).
    static void Shutdown();

    ~VromDownloadSession();
    VromDownloadSession(const VromDownloadSession&) = delete;
    VromDownloadSession& operator=(const VromDownloadSession&) = delete;

private:
    struct Task {
        std::uint64_t id = 0;
        std::string url;
        std::int32_t state = kRunning;
        std::int64_t received = 0;
        std::int64_t expected = -1;
        std::optional<std::string> error;
        std::string temporaryPath;
        std::unique_ptr<DownloadTransfer> transfer;
    };

    VromDownloadSession();
    // Called with the lock held.
    void StartTask(const std::string& url);
    void SaveOutstanding();
    [[nodiscard]] static std::string OutstandingPath();
    [[nodiscard]] Task* Find(const std::string& url);
    // Worker side.
    void Finished(std::uint64_t id, const DownloadTransfer::Result& result);
    void DeliverHandlerIfIdle();

    std::mutex lock;
    std::map<std::string, std::shared_ptr<Task>> downloadTasks;
    std::vector<std::shared_ptr<Task>> retired;
    std::function<void()> backgroundSessionCompletionHandler;
    std::uint64_t nextId = 0;
    std::string errorText;
};

}  // namespace platform
