#include "services/BackgroundWorker.h"

#include "engine/Exceptions.h"

namespace game {

BackgroundWorker::~BackgroundWorker() {
    if (supportsCancellation) cancellationPending = true;
    std::lock_guard lock(threadMutex);
    if (!thread.joinable()) return;
    // A completion handler that drops the last owner runs on this very thread:
    // it cannot wait for itself, and the thread touches no member after the handlers.
    if (thread.get_id() == std::this_thread::get_id()) thread.detach();
    else thread.join();
}

void BackgroundWorker::RunWorkerAsync(std::any argument) {
    if (busy.exchange(true)) throw engine::InvalidOperationException("BackgroundWorker is busy; wait for it to complete.");
    std::lock_guard lock(threadMutex);
    if (thread.joinable()) {
        // Run again from its own completion handler: that thread is about to end.
        if (thread.get_id() == std::this_thread::get_id()) thread.detach();
        else thread.join();
    }
    cancellationPending = false;
    thread = std::thread([this, argument = std::move(argument)]() mutable {
        DoWorkEventArgs args;
        args.argument = std::move(argument);
        RunWorkerCompletedEventArgs completed;
        try {
            if (work) work(*this, args);
            completed.cancelled = args.cancel;
            completed.result = std::move(args.result);
        } catch (...) {
            completed.error = std::current_exception();
        }
        const std::vector<CompletedHandler> handlers = completedHandlers;
        busy = false;
        for (const CompletedHandler& handler : handlers)
            if (handler) handler(completed);
    });
}

void BackgroundWorker::CancelAsync() {
    if (!supportsCancellation)
        throw engine::InvalidOperationException("BackgroundWorker does not support cancellation.");
    cancellationPending = true;
}

void BackgroundWorker::ReportProgress(int percentage) {
    if (!reportsProgress) throw engine::InvalidOperationException("BackgroundWorker does not report progress.");
    for (const ProgressHandler& handler : progressHandlers)
        if (handler) handler(percentage);
}

void BackgroundWorker::Join() {
    std::lock_guard lock(threadMutex);
    if (thread.joinable() && thread.get_id() != std::this_thread::get_id()) thread.join();
}

}  // namespace game
