#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace game {

// An event that stays signalled from Set until Reset, waking every waiter.
// WaitAny waits on two events at once. Each event's own lock is held only
// briefly and never while another lock is taken.
class ManualResetEvent {
public:
    explicit ManualResetEvent(bool initiallySet = false) : set(initiallySet) {}
    ManualResetEvent(const ManualResetEvent&) = delete;
    ManualResetEvent& operator=(const ManualResetEvent&) = delete;

    // signalling
    void Set();
    void Reset();
    // Tested without waiting.
    [[nodiscard]] bool IsSet() const;

    // waiting
    void Wait();
    // False when the time ran out first.
    [[nodiscard]] bool WaitFor(std::chrono::nanoseconds timeout);
    // Waits until either is set; 0 when `first` is (it wins a tie), else 1.
    static int WaitAny(ManualResetEvent& first, ManualResetEvent& second);

private:
    struct Waiter {
        std::mutex mutex;
        std::condition_variable wake;
        bool notified = false;
    };
    void Attach(const std::shared_ptr<Waiter>& waiter);
    void Detach(const std::shared_ptr<Waiter>& waiter);

    mutable std::mutex mutex;
    std::condition_variable changed;
    bool set;
    // Shared, so that a Set that copied the list may notify a waiter that has left.
    std::vector<std::shared_ptr<Waiter>> waiters;
};

}  // namespace game
