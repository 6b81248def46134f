#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

// A repeating timer of the main run loop: every interval its action is
// queued to the main thread (the engine's native message queue), until the
// timer is invalidated or destroyed.
class RepeatingTimer {
public:
    RepeatingTimer(double intervalSeconds, std::function<void()> action);
    ~RepeatingTimer();
    RepeatingTimer(const RepeatingTimer&) = delete;
    RepeatingTimer& operator=(const RepeatingTimer&) = delete;

    void Invalidate();

private:
    std::mutex lock;
    std::condition_variable wake;
    bool stopped = false;
    std::thread worker;
};

}  // namespace platform
