#pragma once

#include <atomic>
#include <functional>

#include "content/ManualResetEvent.h"

namespace game {

// One unit of work, run once by a dispatcher or a pool worker, abortable before
// it runs and waitable from any thread. Tasks are shared (std::shared_ptr)
// between the queue that holds them and whoever waits for them.
//
// A work operation that throws still ends the task (its waiters wake) and
// counts as failed; the error then leaves Run for the caller to report.
class WorkTask {
public:
    WorkTask() = default;
    virtual ~WorkTask() = default;
    WorkTask(const WorkTask&) = delete;
    WorkTask& operator=(const WorkTask&) = delete;

    // control
    // A task aborted before its turn is skipped; a running task is not interrupted.
    void Abort() { abortEvent.Set(); }
    void Wait() { endedEvent.Wait(); }
    // Whether the task ended within the time.
    [[nodiscard]] bool WaitForSeconds(float seconds);
    void AbortWait();
    [[nodiscard]] bool AbortWaitForSeconds(float seconds);

    // queries (non-blocking)
    [[nodiscard]] bool IsAborted() const { return abortEvent.IsSet(); }
    [[nodiscard]] bool HasEnded() const { return endedEvent.IsSet(); }
    [[nodiscard]] bool IsStarted() const { return started.load(); }
    // The work operation threw.
    [[nodiscard]] bool IsFaulted() const { return faulted.load(); }
    [[nodiscard]] bool IsSucceeded() const { return HasEnded() && !IsAborted() && !IsFaulted(); }
    [[nodiscard]] bool IsFailed() const { return HasEnded() && (IsAborted() || IsFaulted()); }

    // running (dispatchers only)
    void Run();
    // Waits for a started task to end; a task that never started is aborted and
    // ended, so nothing waits for it for ever.
    void Dispose();

protected:
    virtual void Work() = 0;

private:
    ManualResetEvent abortEvent;
    ManualResetEvent endedEvent;
    std::atomic<bool> started{false};
    std::atomic<bool> faulted{false};
};

// A task that invokes one action.
class ActionTask final : public WorkTask {
public:
    explicit ActionTask(std::function<void()> action_) : action(std::move(action_)) {}

protected:
    void Work() override {
        if (action) action();
    }

private:
    std::function<void()> action;
};

}  // namespace game
