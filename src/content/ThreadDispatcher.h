#pragma once

#include "content/TaskQueue.h"

namespace game {

// A task queue drained by the one thread that owns it. A dispatcher made
// current binds itself to the constructing thread; the first such dispatcher
// is the process's main dispatcher until it is disposed. Other threads hand
// work to a thread by dispatching to its dispatcher; a thread never dispatches
// to its own (it runs the work directly instead).
//
// Tasks run while the queue's lock is held, so a thread adding work to a busy
// dispatcher waits until the running batch is done.
class ThreadDispatcher : public TaskQueue {
public:
    // lifecycle
    // Made current on the calling thread (InvalidOperationException when the
    // thread has one already); the main dispatcher when there is none.
    ThreadDispatcher() : ThreadDispatcher(true) {}
    explicit ThreadDispatcher(bool setCurrent);
    ~ThreadDispatcher() override;
    // Disposes the queued tasks (each made the current task while disposed) and
    // unbinds the dispatcher from the calling thread and from the main slot.
    void Dispose() override;

    // thread state (InvalidOperationException when absent)
    [[nodiscard]] static ThreadDispatcher& Current();
    // Disposes the thread's previous dispatcher, if any, and binds this one (may be null).
    static void SetCurrent(ThreadDispatcher* dispatcher);
    [[nodiscard]] static bool HasCurrent();
    [[nodiscard]] static WorkTask& CurrentTask();
    [[nodiscard]] static ThreadDispatcher& Main();
    [[nodiscard]] static bool HasMain();
    // The calling thread's dispatcher is the main one; also true when both are absent.
    [[nodiscard]] static bool IsMainThread();

    // running
    // Runs every queued task, those added meanwhile included, when the data event is set.
    void ProcessTasks();
    // Waits for the exit event or the data event; false when exit won, else runs every queued task.
    bool ProcessTasks(ManualResetEvent& exit);
    // Runs the first queued task; false when there was none.
    bool ProcessNextTask();
    // Waits as above; false when exit won, else runs the first queued task (if any).
    bool ProcessNextTask(ManualResetEvent& exit);

protected:
    // InvalidOperationException when the calling thread's own dispatcher is this one.
    void CheckAccess() override;

private:
    static void RunTask(WorkTask& task);
    void RunAll();
};

}  // namespace game
