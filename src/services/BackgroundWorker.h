#pragma once

#include <any>
#include <atomic>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace game {

// Runs one work handler on a thread of its own, with progress and completion
// notifications and cooperative cancellation. Notifications are raised on the
// worker's thread, never the caller's: handlers must be safe to call from there.
// Destroying a running worker asks it to cancel (when it supports that) and
// waits for it to end.
class BackgroundWorker {
public:
    struct DoWorkEventArgs {
        std::any argument;
        // Set by the work handler when it stopped because of a pending cancellation.
        bool cancel = false;
        std::any result;
    };
    struct RunWorkerCompletedEventArgs {
        bool cancelled = false;
        // What escaped the work handler, when anything did.
        std::exception_ptr error;
        std::any result;
    };
    using WorkHandler = std::function<void(BackgroundWorker& worker, DoWorkEventArgs& args)>;
    using ProgressHandler = std::function<void(int percentage)>;
    using CompletedHandler = std::function<void(const RunWorkerCompletedEventArgs& args)>;

    BackgroundWorker() = default;
    ~BackgroundWorker();
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    // set-up (before RunWorkerAsync)
    void set_DoWork(WorkHandler handler) { work = std::move(handler); }
    void AddProgressChanged(ProgressHandler handler) { progressHandlers.push_back(std::move(handler)); }
    void AddRunWorkerCompleted(CompletedHandler handler) { completedHandlers.push_back(std::move(handler)); }
    [[nodiscard]] bool get_WorkerReportsProgress() const { return reportsProgress; }
    void set_WorkerReportsProgress(bool value) { reportsProgress = value; }
    [[nodiscard]] bool get_WorkerSupportsCancellation() const { return supportsCancellation; }
    void set_WorkerSupportsCancellation(bool value) { supportsCancellation = value; }

    // running
    // engine::InvalidOperationException while busy.
    void RunWorkerAsync(std::any argument = {});
    // engine::InvalidOperationException when cancellation is not supported.
    void CancelAsync();
    [[nodiscard]] bool get_CancellationPending() const { return cancellationPending.load(); }
    [[nodiscard]] bool get_IsBusy() const { return busy.load(); }
    // Raises the progress notification on the calling (worker) thread;
    // engine::InvalidOperationException when progress reporting is off.
    void ReportProgress(int percentage);
    // Waits until the thread of the last run has ended (at once when none ran).
    void Join();

private:
    WorkHandler work;
    std::vector<ProgressHandler> progressHandlers;
    std::vector<CompletedHandler> completedHandlers;
    bool reportsProgress = false;
    bool supportsCancellation = false;
    std::atomic<bool> cancellationPending{false};
    std::atomic<bool> busy{false};
    std::mutex threadMutex;
    std::thread thread;
};

}  // namespace game
