/*
 * Runs, ends and waits for a task, with the ended event as the one signal that wakes its waiters.
 */
#include "content/WorkTask.h"

#include <chrono>

namespace game {

namespace {
// Negative values and NaN fail the comparison and give a zero span; 0.5 gives 500,000,000 ns.
std::chrono::nanoseconds ToSpan(float seconds) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::duration<double>(seconds > 0.0f ? seconds : 0.0f));
}
}  // namespace

bool WorkTask::WaitForSeconds(float seconds) { return endedEvent.WaitFor(ToSpan(seconds)); }

void WorkTask::AbortWait() {
    Abort();
    Wait();
}

bool WorkTask::AbortWaitForSeconds(float seconds) {
    Abort();
    return WaitForSeconds(seconds);
}

void WorkTask::Run() {
    started.store(true);
    if (!abortEvent.IsSet()) {
        try {
            Work();
        } catch (...) {
            // Set before the ended event, so a woken waiter already sees the failure.
            faulted.store(true);
            endedEvent.Set();
            throw;
        }
    }
    endedEvent.Set();
}

void WorkTask::Dispose() {
    if (started.load()) {
        endedEvent.Wait();
        return;
    }
    // Abort comes first, otherwise the task could briefly look succeeded.
    abortEvent.Set();
    endedEvent.Set();
}

}  // namespace game
