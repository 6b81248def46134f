/*
 * Runs a worker's loop: empty the own dispatcher, refill it from the pool, and sleep only when the
 * refill brought nothing.
 */
#include "content/PoolWorker.h"

#include "content/WorkerPool.h"
#include "engine/Debug.h"

namespace game {

PoolWorker::PoolWorker(WorkerPool& pool_) : pool(pool_), own(std::make_unique<ThreadDispatcher>(false)) {}

PoolWorker::~PoolWorker() { Stop(); }

void PoolWorker::Dispose() {
    StopWaitForSeconds(1.0f);
    own->Dispose();
}

void PoolWorker::Work() {
    for (;;) {
        if (ShouldStop()) return;
        bool ran = false;
        try {
            ran = own->ProcessNextTask();
        } catch (const std::exception& error) {
            engine::Debug::LogException(error);
            // A failed task counts as run, so the loop tries the own dispatcher again before
            // refilling.
            ran = true;
        } catch (...) {
            engine::Debug::LogError("A pool task ended with an unknown error.");
            ran = true;
        }
        if (ran) continue;
        pool.FillTasks(*own);
        if (own->TaskCount() == 0) {
            // The exit event goes first and so wins a tie: the worker leaves even when data is
            // signalled too.
            if (ManualResetEvent::WaitAny(get_ExitEvent(), pool.get_DataEvent()) == 0) return;
            pool.FillTasks(*own);
        }
    }
}

}  // namespace game
