#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "content/ManualResetEvent.h"
#include "content/WorkTask.h"

namespace game {

class ThreadDispatcher;

// A thread running the work operation of a subclass, with a cooperative stop
// request (the exit event) and a target dispatcher to send work back to (by
// default the creating thread's current one). Subclasses start the thread from
// their own constructor when asked to, never the base (the work operation must
// not run before the subclass exists), and stop it in their destructor.
// An error that escapes the work operation is logged and ends the thread.
class BackgroundThread {
public:
    // The creating thread's current dispatcher as target
    // (InvalidOperationException when it has none).
    BackgroundThread();
    explicit BackgroundThread(ThreadDispatcher& target);
    virtual ~BackgroundThread();
    BackgroundThread(const BackgroundThread&) = delete;
    BackgroundThread& operator=(const BackgroundThread&) = delete;

    // The object whose work runs on the calling thread; null elsewhere.
    [[nodiscard]] static BackgroundThread* CurrentThread();

    // control
    // Stops a previous run first, then starts a new thread.
    void Start();
    // Asks the thread to stop as soon as it can.
    void Exit();
    [[nodiscard]] bool ShouldStop() const { return exitEvent.IsSet(); }
    [[nodiscard]] bool IsAlive() const;
    [[nodiscard]] bool HasThread() const { return thread.joinable(); }
    // Exit, then waits for the thread without limit.
    void Stop();
    // Exit, then waits at most that long. A thread still running then would need
    // a forced abort, which the platform lacks: NotSupportedException, and the
    // thread runs on until it notices the exit request.
    void StopWaitForSeconds(float seconds);
    // StopWaitForSeconds(1).
    virtual void Dispose();

    // work for the target dispatcher
    std::shared_ptr<ActionTask> Dispatch(std::function<void()> action);
    void DispatchAndWait(std::function<void()> action);
    bool DispatchAndWaitForSeconds(std::function<void()> action, float seconds);

    [[nodiscard]] ThreadDispatcher& get_TargetDispatcher() const { return *target; }
    [[nodiscard]] ManualResetEvent& get_ExitEvent() { return exitEvent; }

protected:
    virtual void Work() = 0;

private:
    void Body();

    ThreadDispatcher* target;
    std::thread thread;
    ManualResetEvent exitEvent;
    // Set when the body has returned; lets a stop wait with a time limit.
    std::shared_ptr<ManualResetEvent> finished;
};

// A thread that runs one action once, handed the WorkerThread itself.
class WorkerThread final : public BackgroundThread {
public:
    using Action = std::function<void(WorkerThread&)>;

    explicit WorkerThread(Action action_, bool autoStart = true);
    ~WorkerThread() override;

protected:
    void Work() override;

private:
    Action action;
};

}  // namespace game
