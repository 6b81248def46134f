/*
 * Runs a subclass's Work on its own thread and stops it by request. Start launches Body, which
 * wraps Work and keeps its errors inside the thread. Exit only sets an event that Work has to poll
 * through ShouldStop; Stop and StopWaitForSeconds then wait for the end. Dispatch goes the other
 * way and hands actions to the target dispatcher.
 */
#include "content/BackgroundThread.h"

#include <chrono>

#include "content/ThreadDispatcher.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"

namespace game {

namespace {
thread_local BackgroundThread* currentThread = nullptr;
}  // namespace

BackgroundThread::BackgroundThread() : BackgroundThread(ThreadDispatcher::Current()) {}

BackgroundThread::BackgroundThread(ThreadDispatcher& target_) : target(&target_) {}

BackgroundThread::~BackgroundThread() { Stop(); }

BackgroundThread* BackgroundThread::CurrentThread() { return currentThread; }

void BackgroundThread::Start() {
    // Also needed after a run that ended by itself: assigning to a std::thread that is still
    // joinable terminates the program.
    if (thread.joinable()) Stop();
    // Reset only after the old thread is joined, which might otherwise miss its stop request, and
    // before the new one starts, which would otherwise see it.
    exitEvent.Reset();
    finished = std::make_shared<ManualResetEvent>();
    thread = std::thread([this, done = finished] {
        Body();
        done->Set();
    });
}

void BackgroundThread::Body() {
    currentThread = this;
    try {
        Work();
    } catch (const std::exception& error) {
        engine::Debug::LogException(error);
    } catch (...) {
        engine::Debug::LogError("A background thread ended with an unknown error.");
    }
    currentThread = nullptr;
}

void BackgroundThread::Exit() {
    if (thread.joinable()) exitEvent.Set();
}

// A thread stays joinable after its work has ended, so the finished event is needed to tell.
bool BackgroundThread::IsAlive() const { return thread.joinable() && !finished->IsSet(); }

void BackgroundThread::Stop() {
    Exit();
    if (thread.joinable()) thread.join();
}

void BackgroundThread::StopWaitForSeconds(float seconds) {
    Exit();
    if (!thread.joinable()) return;
    const auto limit = std::chrono::milliseconds(static_cast<int>(seconds * 1000.0f));
    // std::thread has no timed join, so the event is awaited first; the join after it is then
    // brief.
    if (finished->WaitFor(limit)) {
        thread.join();
        return;
    }
    throw engine::NotSupportedException(
        "A background thread did not stop in time and cannot be aborted; it runs on until it sees the exit request.");
}

void BackgroundThread::Dispose() { StopWaitForSeconds(1.0f); }

std::shared_ptr<ActionTask> BackgroundThread::Dispatch(std::function<void()> action) {
    return target->Dispatch(std::move(action));
}

void BackgroundThread::DispatchAndWait(std::function<void()> action) { Dispatch(std::move(action))->Wait(); }

bool BackgroundThread::DispatchAndWaitForSeconds(std::function<void()> action, float seconds) {
    return Dispatch(std::move(action))->WaitForSeconds(seconds);
}

WorkerThread::WorkerThread(Action action_, bool autoStart) : action(std::move(action_)) {
    if (autoStart) Start();
}

// Joins while the action and the Work override still exist; the base destructor would run too late
// for that.
WorkerThread::~WorkerThread() { Stop(); }

void WorkerThread::Work() {
    if (action) action(*this);
}

}  // namespace game
