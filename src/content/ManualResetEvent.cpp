/*
 * Keeps a flag under a mutex and wakes two kinds of waiter: threads blocked in Wait or WaitFor
 * through the event's condition variable, and WaitAny calls through a record attached to both
 * events. Set raises the flag before it notifies, so a woken thread that tests again finds it
 * raised unless a Reset came between.
 */
#include "content/ManualResetEvent.h"

#include <algorithm>

namespace game {

void ManualResetEvent::Set() {
    std::vector<std::shared_ptr<Waiter>> toWake;
    {
        std::lock_guard lock(mutex);
        set = true;
        toWake = waiters;
    }
    changed.notify_all();
    for (const auto& waiter : toWake) {
        {
            std::lock_guard lock(waiter->mutex);
            waiter->notified = true;
        }
        waiter->wake.notify_all();
    }
}

void ManualResetEvent::Reset() {
    std::lock_guard lock(mutex);
    set = false;
}

bool ManualResetEvent::IsSet() const {
    std::lock_guard lock(mutex);
    return set;
}

void ManualResetEvent::Wait() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return set; });
}

bool ManualResetEvent::WaitFor(std::chrono::nanoseconds timeout) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, timeout, [this] { return set; });
}

void ManualResetEvent::Attach(const std::shared_ptr<Waiter>& waiter) {
    std::lock_guard lock(mutex);
    waiters.push_back(waiter);
}

void ManualResetEvent::Detach(const std::shared_ptr<Waiter>& waiter) {
    std::lock_guard lock(mutex);
    waiters.erase(std::remove(waiters.begin(), waiters.end(), waiter), waiters.end());
}

int ManualResetEvent::WaitAny(ManualResetEvent& first, ManualResetEvent& second) {
    auto waiter = std::make_shared<Waiter>();
    // Attached before the first test, since a Set falling between a test and the attaching would
    // notify nobody and leave this call asleep.
    first.Attach(waiter);
    second.Attach(waiter);
    int winner = -1;
    while (winner < 0) {
        // Cleared before the tests: a Set after them notifies again.
        {
            std::lock_guard lock(waiter->mutex);
            waiter->notified = false;
        }
        if (first.IsSet())
            winner = 0;
        else if (second.IsSet())
            winner = 1;
        else {
            std::unique_lock lock(waiter->mutex);
            // Waking only sends the loop back to the tests: if a Reset has lowered the flag by
            // then, the call sleeps again.
            waiter->wake.wait(lock, [&] { return waiter->notified; });
        }
    }
    first.Detach(waiter);
    second.Detach(waiter);
    return winner;
}

}  // namespace game
