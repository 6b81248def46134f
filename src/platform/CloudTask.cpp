/*
 * Runs queued continuations on one worker thread, passing each outcome to the next through last.
 * One condition variable serves both directions: it wakes the worker for new work and WaitIdle for
 * finished work.
 */
#include "platform/CloudTask.h"

namespace platform {

CloudTaskChain::CloudTaskChain() : worker([this] { Run(); }) {}

CloudTaskChain::~CloudTaskChain() {
    {
        std::lock_guard guard(lock);
        stopping = true;
    }
    changed.notify_all();
    worker.join();
}

void CloudTaskChain::Append(Continuation continuation) {
    {
        std::lock_guard guard(lock);
        queue.push_back(std::move(continuation));
    }
    changed.notify_all();
}

void CloudTaskChain::WaitIdle() {
    std::unique_lock guard(lock);
    // The queue is already empty while the last continuation runs, hence the check of running. A
    // continuation must not call this: it would wait for itself.
    changed.wait(guard, [this] { return queue.empty() && !running; });
}

void CloudTaskChain::Run() {
    std::unique_lock guard(lock);
    for (;;) {
        changed.wait(guard, [this] { return stopping || !queue.empty(); });
        // An empty queue here means stopping is set, so queued work is finished first.
        if (queue.empty()) return;
        Continuation next = std::move(queue.front());
        queue.pop_front();
        running = true;
        const CloudTaskResult previous = last;
        // Unlocked during the step so that Append, even from the continuation itself, does not
        // block.
        guard.unlock();
        CloudTaskResult outcome;
        try {
            outcome = next(previous);
        } catch (const std::exception& error) {
            outcome = CloudTaskResult::Failure("InternalError", error.what());
        }
        guard.lock();
        last = std::move(outcome);
        running = false;
        changed.notify_all();
    }
}

}  // namespace platform
