#pragma once

#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "content/BackgroundThread.h"
#include "content/ThreadDispatcher.h"
#include "content/WorkerPool.h"
#include "core/PersistentMonoSingleton.h"

namespace game {

// The main thread's end of the worker machinery, a persistent component: owns
// the main thread's dispatcher, which its Update drains once a frame, a pool of
// one worker, and the worker threads made through it. RunOnMainThread is the
// one road from any thread back to the main thread.
class ThreadHelper : public PersistentMonoSingleton<ThreadHelper> {
public:
    // start-up (main thread)
    // Creates what is missing: the dispatcher (made current, so the main one) and
    // the pool (one worker, started); records the calling thread as the main thread.
    void EnsureStarted();
    // EnsureStarted on the instance, created on demand; nothing while quitting.
    static void EnsureInstanceStarted();

    // access (the instance created on demand; null while quitting)
    [[nodiscard]] static ThreadDispatcher* get_Dispatcher();
    [[nodiscard]] static WorkerPool* get_Pool();
    [[nodiscard]] static std::thread::id get_MainThreadId();
    static void set_MainThreadId(std::thread::id id);

    // threads
    // A worker thread on the action, whose errors are caught and dropped; kept in
    // the thread list until it has ended (one never started is dropped by the
    // next Update).
    static std::shared_ptr<WorkerThread> CreateThread(std::function<void(WorkerThread&)> action, bool autoStart = true);
    static std::shared_ptr<WorkerThread> CreateThread(std::function<void()> action, bool autoStart = true);
    [[nodiscard]] int get_ThreadCount() const { return static_cast<int>(threads.size()); }

    // From the main thread (or before any dispatcher exists) the action runs at
    // once; from another thread it is queued for the next Update, or dropped when
    // no ThreadHelper is running. Actions run in order of arrival.
    static void RunOnMainThread(std::function<void()> action);

    // messages
    void Update() override;
    // Disposes the threads, the dispatcher and the pool (each thread gets a second).
    void OnDestroy() override;

private:
    std::shared_ptr<ThreadDispatcher> dispatcher;
    std::unique_ptr<WorkerPool> pool;
    std::vector<std::shared_ptr<BackgroundThread>> threads;
};

}  // namespace game
