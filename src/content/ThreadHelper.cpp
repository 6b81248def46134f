/*
 * Keeps the main thread's dispatcher, a worker pool and a list of threads, and carries work from
 * other threads back to the main one. EnsureStarted creates the dispatcher and publishes a shared
 * pointer to it; RunOnMainThread queues through that pointer, and Update runs what was queued
 * before it removes ended threads. OnDestroy takes down the threads first, then the dispatcher,
 * then the pool. The published pointer and the main thread's id each have their own mutex.
 */
#include "content/ThreadHelper.h"

#include <mutex>

#include "engine/Debug.h"
#include "engine/Exceptions.h"

namespace game {

namespace {

// The running helper's dispatcher, as other threads reach it: a copy taken
// under this lock stays usable even if the helper is destroyed meanwhile.
std::mutex mainQueueLock;
std::shared_ptr<ThreadDispatcher> mainQueue;
std::mutex mainThreadLock;
std::thread::id mainThreadId;

void Publish(std::shared_ptr<ThreadDispatcher> dispatcher) {
    std::lock_guard guard(mainQueueLock);
    mainQueue = std::move(dispatcher);
}

std::shared_ptr<ThreadDispatcher> Published() {
    std::lock_guard guard(mainQueueLock);
    return mainQueue;
}

}  // namespace

void ThreadHelper::EnsureStarted() {
    // Dispatcher and pool are tested separately, so repeated calls create only what is missing.
    // The dispatcher's constructor throws if the thread already has a current one, and then
    // nothing is stored or published.
    if (!dispatcher) {
        dispatcher = std::make_shared<ThreadDispatcher>(true);
        Publish(dispatcher);
    }
    if (!pool) pool = std::make_unique<WorkerPool>(0, true);
    set_MainThreadId(std::this_thread::get_id());
}

void ThreadHelper::EnsureInstanceStarted() {
    if (ThreadHelper* helper = get_Instance()) helper->EnsureStarted();
}

ThreadDispatcher* ThreadHelper::get_Dispatcher() {
    ThreadHelper* helper = get_Instance();
    return helper != nullptr ? helper->dispatcher.get() : nullptr;
}

WorkerPool* ThreadHelper::get_Pool() {
    ThreadHelper* helper = get_Instance();
    return helper != nullptr ? helper->pool.get() : nullptr;
}

std::thread::id ThreadHelper::get_MainThreadId() {
    std::lock_guard guard(mainThreadLock);
    return mainThreadId;
}

void ThreadHelper::set_MainThreadId(std::thread::id id) {
    std::lock_guard guard(mainThreadLock);
    mainThreadId = id;
}

std::shared_ptr<WorkerThread> ThreadHelper::CreateThread(std::function<void(WorkerThread&)> action, bool autoStart) {
    auto guarded = [action = std::move(action)](WorkerThread& thread) {
        try {
            if (action) action(thread);
        } catch (...) {
            // Dropped by contract: the thread ends normally.
        }
    };
    ThreadHelper* helper = get_Instance();
    // With no instance the thread is still made and returned, but it is not listed, so neither
    // Update nor OnDestroy disposes it.
    if (helper != nullptr) helper->EnsureStarted();
    auto thread = std::make_shared<WorkerThread>(std::move(guarded), autoStart);
    if (helper != nullptr) helper->threads.push_back(thread);
    return thread;
}

std::shared_ptr<WorkerThread> ThreadHelper::CreateThread(std::function<void()> action, bool autoStart) {
    return CreateThread(
        std::function<void(WorkerThread&)>([action = std::move(action)](WorkerThread&) {
            if (action) action();
        }),
        autoStart);
}

void ThreadHelper::RunOnMainThread(std::function<void()> action) {
    if (!action) return;
    if (ThreadDispatcher::IsMainThread()) {
        action();
        return;
    }
    // If the dispatcher is closed after the pointer was copied, Dispatch still returns a task, but
    // one already disposed, and the action does not run.
    if (std::shared_ptr<ThreadDispatcher> queue = Published()) (void)queue->Dispatch(std::move(action));
}

void ThreadHelper::Update() {
    if (dispatcher) dispatcher->ProcessTasks();
    // The index moves on only past a living thread. With A, B and C at 0 to 2 and B ended, erasing
    // index 1 moves C there, so C is tested next instead of being skipped.
    for (std::size_t i = 0; i < threads.size();) {
        if (threads[i]->IsAlive()) {
            ++i;
            continue;
        }
        // The copy keeps the thread object alive past the erase. Erasing before Dispose means a
        // thread whose Dispose throws is not tried again in the next frame.
        std::shared_ptr<BackgroundThread> done = threads[i];
        threads.erase(threads.begin() + static_cast<std::ptrdiff_t>(i));
        try {
            done->Dispose();
        } catch (const engine::Exception& error) {
            engine::Debug::LogException(error);
        }
    }
}

void ThreadHelper::OnDestroy() {
    for (const auto& thread : threads) {
        // Caught per thread, so an engine exception from one does not keep the others from being
        // disposed.
        try {
            thread->Dispose();
        } catch (const engine::Exception& error) {
            engine::Debug::LogException(error, this);
        }
    }
    threads.clear();
    if (dispatcher) {
        // Unpublished before it is disposed, so threads that ask from now on find no dispatcher
        // and drop their action.
        Publish(nullptr);
        dispatcher->Dispose();
        dispatcher.reset();
    }
    if (pool) {
        pool->Dispose();
        pool.reset();
    }
    PersistentMonoSingleton<ThreadHelper>::OnDestroy();
}

}  // namespace game
