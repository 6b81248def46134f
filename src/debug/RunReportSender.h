#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace game {

// The worker that runs the send passes of a run report, one at a time in the
// order queued, on its own thread (started with the first pass). The report
// waits for it before it drops its state, so no pass outlives the report it
// writes. Queue, WaitIdle and Stop are called from the main thread.
class RunReportSender {
public:
    RunReportSender() = default;
    // Stops: queued passes still run.
    ~RunReportSender();
    RunReportSender(const RunReportSender&) = delete;
    RunReportSender& operator=(const RunReportSender&) = delete;

    // Appends a pass; ignored once stopped.
    void Queue(std::function<void()> pass);
    // Returns once every pass queued so far has finished.
    void WaitIdle();
    // Runs what is queued, then ends the thread; later passes are ignored.
    void Stop();

    [[nodiscard]] bool get_IsIdle() const;

private:
    void Run();

    mutable std::mutex lock;
    std::condition_variable changed;
    std::deque<std::function<void()>> passes;
    bool running = false;  // a pass is executing
    bool stopping = false;
    std::thread worker;
};

}  // namespace game
