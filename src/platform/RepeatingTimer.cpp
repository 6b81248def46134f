/*
 * A worker thread sleeps until each deadline and posts the action to the main queue instead of
 * running it itself. Stopping sets a flag under the lock, wakes the worker and joins it.
 */
#include "platform/RepeatingTimer.h"

#include <chrono>
#include <memory>

#include "engine/NativeMessageQueue.h"

namespace platform {

RepeatingTimer::RepeatingTimer(double intervalSeconds, std::function<void()> action) {
    const auto interval = std::chrono::duration<double>(intervalSeconds > 0.0 ? intervalSeconds : 0.001);
    // Posted callbacks share ownership, so one still queued after the timer is gone has a live
    // action to call.
    auto shared = std::make_shared<std::function<void()>>(std::move(action));
    worker = std::thread([this, interval, shared] {
        std::unique_lock guard(lock);
        auto next = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(interval);
        while (!wake.wait_until(guard, next, [this] { return stopped; })) {
            engine::NativeMessageQueue::PostCallback([shared] { (*shared)(); });
            // Counted from the previous deadline, not from now, so small delays do not add up.
            next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(interval);
        }
    });
}

RepeatingTimer::~RepeatingTimer() { Invalidate(); }

void RepeatingTimer::Invalidate() {
    {
        std::lock_guard guard(lock);
        stopped = true;
    }
    wake.notify_all();
    if (worker.joinable() && worker.get_id() != std::this_thread::get_id()) worker.join();
}

}  // namespace platform
