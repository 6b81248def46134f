#pragma once

#include <memory>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "content/TaskQueue.h"
#include "content/WorkerJob.h"

namespace game {

class PoolWorker;
class ThreadDispatcher;

// A task queue drained by a fixed set of worker threads (at least one). The
// first pool constructed is the process's main pool until it is disposed.
// The constructing thread needs a current dispatcher: it is the workers'
// target. Lock order: the workers array, then a queue.
class WorkerPool : public TaskQueue {
public:
    // lifecycle
    WorkerPool() : WorkerPool(0, true) {}
    explicit WorkerPool(int count) : WorkerPool(count, true) {}
    WorkerPool(int count, bool autoStart);
    ~WorkerPool() override;
    // Disposes the queued tasks, then every worker (each gets a second to stop),
    // then closes the queue; the main pool no more.
    void Dispose() override;

    [[nodiscard]] static WorkerPool& Main();  // InvalidOperationException when none
    [[nodiscard]] static bool HasMain();

    // workers
    // Starts every worker whose thread is not alive, first moving its share of
    // the queued tasks (Split by the worker count) into its own dispatcher.
    void StartWorkers();
    [[nodiscard]] int get_WorkerCount() const;
    [[nodiscard]] int get_AliveWorkerCount() const;
    // Moves at most one queued task into the target.
    void FillTasks(ThreadDispatcher& target);

    // jobs
    using TaskQueue::Dispatch;
    // Makes a TJob of the argument and queues it (CheckAccess first).
    template <typename TJob, typename Argument>
    std::shared_ptr<TJob> Dispatch(Argument&& argument) {
        CheckAccess();
        auto job = std::make_shared<TJob>(std::forward<Argument>(argument));
        AddTask(job);
        return job;
    }
    // Dispatches the function and waits for its result without a limit.
    template <typename T>
    T RunAndWait(std::function<T()> function) {
        return Dispatch<WorkerJob<T>>(std::move(function))->get_Result();
    }
    // As above, waiting at most `seconds`; `fallback` when the job has not ended by
    // then, or ended aborted or failed. A late job still runs, its result unread.
    template <typename T>
    T RunAndWait(std::function<T()> function, float seconds, T fallback) {
        const std::shared_ptr<WorkerJob<T>> job = Dispatch<WorkerJob<T>>(std::move(function));
        if (!job->WaitForSeconds(seconds) || !job->IsSucceeded()) return fallback;
        return job->get_Result();
    }

protected:
    // InvalidOperationException when called from one of this pool's workers.
    void CheckAccess() override;

private:
    mutable std::mutex workersLock;
    std::vector<std::unique_ptr<PoolWorker>> workers;
};

}  // namespace game
