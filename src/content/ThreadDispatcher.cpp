/*
 * Ties a task queue to a thread and runs its tasks there. Two thread-local pointers hold the
 * thread's dispatcher and its running task, and one process-wide atomic holds the main dispatcher.
 * Other threads add tasks through the base queue, which sets the data event; the owning thread
 * then drains the queue with ProcessTasks or ProcessNextTask. Tasks run under the re-entrant lock,
 * so a running task can still call AddTask on the same queue.
 */
#include "content/ThreadDispatcher.h"

#include <atomic>

#include "engine/Exceptions.h"

namespace game {

namespace {

thread_local ThreadDispatcher* currentDispatcher = nullptr;
thread_local WorkTask* currentTask = nullptr;
std::atomic<ThreadDispatcher*> mainDispatcher{nullptr};

// Restores the thread's current task however the run ends.
class CurrentTaskScope {
public:
    // Remembers the outer task, so runs may nest: while task A runs task B, CurrentTask gives B,
    // and afterwards A again.
    explicit CurrentTaskScope(WorkTask* task) : previous(currentTask) { currentTask = task; }
    ~CurrentTaskScope() { currentTask = previous; }
    CurrentTaskScope(const CurrentTaskScope&) = delete;
    CurrentTaskScope& operator=(const CurrentTaskScope&) = delete;

private:
    WorkTask* previous;
};

}  // namespace

ThreadDispatcher::ThreadDispatcher(bool setCurrent) {
    if (!setCurrent) return;
    if (currentDispatcher != nullptr)
        throw engine::InvalidOperationException("Only one dispatcher may be made current on a thread.");
    currentDispatcher = this;
    ThreadDispatcher* none = nullptr;
    // The exchange succeeds only while the slot is empty, so a later dispatcher on another thread
    // leaves the main one in place.
    mainDispatcher.compare_exchange_strong(none, this);
}

// The base destructor disposes nothing, so tasks still queued are ended here and their waiters
// wake. An override in a derived class is not reached from this call.
ThreadDispatcher::~ThreadDispatcher() { Dispose(); }

// Does its own sweep instead of starting with DisposeQueued, because each task has to be the
// current one while it is disposed. The second sweep, after Close, catches tasks added between the
// two.
void ThreadDispatcher::Dispose() {
    for (;;) {
        TaskPtr task;
        {
            std::lock_guard guard(lock);
            if (queue.empty()) break;
            task = std::move(queue.front());
            queue.pop_front();
        }
        CurrentTaskScope scope(task.get());
        task->Dispose();
    }
    Close();
    DisposeQueued();
    if (currentDispatcher == this) currentDispatcher = nullptr;
    ThreadDispatcher* self = this;
    // Empties the main slot only if it names this dispatcher; disposing another one leaves the
    // main dispatcher bound.
    mainDispatcher.compare_exchange_strong(self, nullptr);
}

ThreadDispatcher& ThreadDispatcher::Current() {
    if (currentDispatcher == nullptr) throw engine::InvalidOperationException("This thread has no dispatcher.");
    return *currentDispatcher;
}

void ThreadDispatcher::SetCurrent(ThreadDispatcher* dispatcher) {
    ThreadDispatcher* previous = currentDispatcher;
    // Binding the dispatcher that is already current must not dispose it, hence the second test.
    // The main slot is not filled here; only the constructor does that.
    if (previous != nullptr && previous != dispatcher) previous->Dispose();
    currentDispatcher = dispatcher;
}

bool ThreadDispatcher::HasCurrent() { return currentDispatcher != nullptr; }

WorkTask& ThreadDispatcher::CurrentTask() {
    if (currentTask == nullptr) throw engine::InvalidOperationException("No task is running on this thread.");
    return *currentTask;
}

ThreadDispatcher& ThreadDispatcher::Main() {
    ThreadDispatcher* main = mainDispatcher.load();
    if (main == nullptr) throw engine::InvalidOperationException("There is no main dispatcher.");
    return *main;
}

bool ThreadDispatcher::HasMain() { return mainDispatcher.load() != nullptr; }

bool ThreadDispatcher::IsMainThread() { return mainDispatcher.load() == currentDispatcher; }

void ThreadDispatcher::CheckAccess() {
    if (currentDispatcher == this)
        throw engine::InvalidOperationException(
            "A thread may not dispatch to its own dispatcher; run the work directly instead.");
}

void ThreadDispatcher::RunTask(WorkTask& task) {
    CurrentTaskScope scope(&task);
    task.Run();
}

void ThreadDispatcher::RunAll() {
    // A task that throws leaves through here with the lock released; the tasks
    // behind it stay queued with the data event set for the next pass.
    std::lock_guard guard(lock);
    while (!queue.empty()) {
        TaskPtr task = std::move(queue.front());
        queue.pop_front();
        RunTask(*task);
    }
    // Still under the lock, so no task can have been queued since the loop found the queue empty.
    // A reset after unlocking could wipe out the signal of a new task.
    dataEvent.Reset();
}

void ThreadDispatcher::ProcessTasks() {
    if (dataEvent.IsSet()) RunAll();
}

bool ThreadDispatcher::ProcessTasks(ManualResetEvent& exit) {
    if (ManualResetEvent::WaitAny(exit, dataEvent) == 0) return false;
    RunAll();
    return true;
}

bool ThreadDispatcher::ProcessNextTask() {
    std::lock_guard guard(lock);
    if (queue.empty()) return false;
    TaskPtr task = std::move(queue.front());
    queue.pop_front();
    // Comes before the task runs: if the task adds another, the event is set again and stays set.
    // A reset after the run could hide that addition.
    if (queue.empty()) dataEvent.Reset();
    RunTask(*task);
    return true;
}

bool ThreadDispatcher::ProcessNextTask(ManualResetEvent& exit) {
    if (ManualResetEvent::WaitAny(exit, dataEvent) == 0) return false;
    (void)ProcessNextTask();
    // True even when another thread emptied the queue after the wait; the result only says that
    // exit did not win.
    return true;
}

}  // namespace game
