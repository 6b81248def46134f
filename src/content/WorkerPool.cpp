/*
 * Drains a task queue with its own worker threads and lets one pool act as the process-wide one.
 * StartWorkers hands a share of the queue to a worker before its thread starts, and FillTasks
 * moves further tasks over one at a time. workersLock guards the worker list, while the main pool
 * is an atomic pointer read without that lock.
 */
#include "content/WorkerPool.h"

#include <algorithm>
#include <atomic>

#include "content/PoolWorker.h"
#include "content/ThreadDispatcher.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"

namespace game {

namespace {
std::atomic<WorkerPool*> mainPool{nullptr};
}  // namespace

WorkerPool::WorkerPool(int count, bool autoStart) {
    (void)ThreadDispatcher::Current();  // the workers' target must exist
    {
        std::lock_guard guard(workersLock);
        // The default constructor passes 0, which becomes one worker here.
        const int size = std::max(count, 1);
        for (int i = 0; i < size; ++i) workers.push_back(std::make_unique<PoolWorker>(*this));
    }
    WorkerPool* none = nullptr;
    // Only an empty slot is filled, so a second pool leaves the first one as main.
    mainPool.compare_exchange_strong(none, this);
    if (autoStart) StartWorkers();
}

WorkerPool::~WorkerPool() { Dispose(); }

void WorkerPool::Dispose() {
    DisposeQueued();
    {
        std::lock_guard guard(workersLock);
        for (const auto& worker : workers) {
            try {
                worker->Dispose();
            } catch (const engine::Exception& error) {
                engine::Debug::LogException(error);
            }
        }
        // A worker that did not stop in time is joined here: its thread uses the pool.
        workers.clear();
    }
    Close();
    // Catches tasks queued between the first clearing and Close.
    DisposeQueued();
    // A failed exchange overwrites its first argument, so a local copy is passed. Disposing a pool
    // that is not main leaves main as it is.
    WorkerPool* self = this;
    mainPool.compare_exchange_strong(self, nullptr);
}

WorkerPool& WorkerPool::Main() {
    WorkerPool* pool = mainPool.load();
    if (pool == nullptr) throw engine::InvalidOperationException("There is no worker pool.");
    return *pool;
}

bool WorkerPool::HasMain() { return mainPool.load() != nullptr; }

void WorkerPool::StartWorkers() {
    std::lock_guard guard(workersLock);
    for (const auto& worker : workers) {
        if (worker->IsAlive()) continue;
        worker->get_OwnDispatcher().AddTasks(Split(static_cast<int>(workers.size())));
        worker->Start();
    }
}

int WorkerPool::get_WorkerCount() const {
    std::lock_guard guard(workersLock);
    return static_cast<int>(workers.size());
}

int WorkerPool::get_AliveWorkerCount() const {
    std::lock_guard guard(workersLock);
    return static_cast<int>(std::count_if(workers.begin(), workers.end(), [](const auto& w) { return w->IsAlive(); }));
}

void WorkerPool::FillTasks(ThreadDispatcher& target) { target.AddTasks(Take(1)); }

void WorkerPool::CheckAccess() {
    // Other threads, and workers of other pools, pass. A lone worker calling RunAndWait on its own
    // pool would wait for a job that only it could run.
    const auto* worker = dynamic_cast<const PoolWorker*>(BackgroundThread::CurrentThread());
    if (worker != nullptr && &worker->get_Pool() == this)
        throw engine::InvalidOperationException("A pool worker may not dispatch to its own pool.");
}

}  // namespace game
