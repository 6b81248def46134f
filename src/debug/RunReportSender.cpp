/*
 * Hands queued passes to one thread that the first Queue starts; a single condition variable
 * serves both sides, waking the worker for work or a stop and the waiters when a pass ends.
 */
#include "debug/RunReportSender.h"

namespace game {

RunReportSender::~RunReportSender() { Stop(); }

void RunReportSender::Queue(std::function<void()> pass) {
    {
        std::lock_guard<std::mutex> guard(lock);
        if (stopping) return;
        passes.push_back(std::move(pass));
        if (!worker.joinable()) worker = std::thread([this] { Run(); });
    }
    changed.notify_all();
}

void RunReportSender::WaitIdle() {
    std::unique_lock<std::mutex> guard(lock);
    changed.wait(guard, [this] { return passes.empty() && !running; });
}

void RunReportSender::Stop() {
    {
        std::lock_guard<std::mutex> guard(lock);
        stopping = true;
    }
    changed.notify_all();
    // Joined outside the lock, which Run needs to drain the queue.
    if (worker.joinable()) worker.join();
}

bool RunReportSender::get_IsIdle() const {
    std::lock_guard<std::mutex> guard(lock);
    return passes.empty() && !running;
}

void RunReportSender::Run() {
    std::unique_lock<std::mutex> guard(lock);
    for (;;) {
        changed.wait(guard, [this] { return !passes.empty() || stopping; });
        if (passes.empty()) return;  // stopping with nothing left
        std::function<void()> pass = std::move(passes.front());
        passes.pop_front();
        running = true;
        // The pass runs unlocked, so a slow one does not block Queue; running tells waiters about
        // it once the queue is empty.
        guard.unlock();
        pass();
        guard.lock();
        running = false;
        changed.notify_all();
    }
}

}  // namespace game
