#pragma once

#include <memory>

#include "content/BackgroundThread.h"
#include "content/ThreadDispatcher.h"

namespace game {

class WorkerPool;

// One worker thread of a WorkerPool: takes the pool's tasks one at a time into
// a dispatcher of its own (bound to no thread) and runs them, waiting on the
// pool's data event while there is nothing to do. A task that throws is
// logged and the worker goes on with the next.
class PoolWorker final : public BackgroundThread {
public:
    // Not started; the pool starts it.
    explicit PoolWorker(WorkerPool& pool);
    ~PoolWorker() override;

    [[nodiscard]] WorkerPool& get_Pool() const { return pool; }
    [[nodiscard]] ThreadDispatcher& get_OwnDispatcher() const { return *own; }
    // StopWaitForSeconds(1), then the own dispatcher is disposed.
    void Dispose() override;

protected:
    void Work() override;

private:
    WorkerPool& pool;
    std::unique_ptr<ThreadDispatcher> own;
};

}  // namespace game
