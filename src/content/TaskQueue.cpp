/*
 * Moves shared tasks into and out of a locked deque and ends those that will never run. Changes to
 * the deque happen under the lock, while tasks are disposed after it is released, because
 * disposing a started task blocks until that task ends.
 */
#include "content/TaskQueue.h"

namespace game {

std::shared_ptr<ActionTask> TaskQueue::Dispatch(std::function<void()> action) {
    CheckAccess();
    auto task = std::make_shared<ActionTask>(std::move(action));
    AddTask(task);
    return task;
}

void TaskQueue::AddTask(TaskPtr task) {
    if (!task) return;
    {
        std::lock_guard guard(lock);
        if (!closed) {
            queue.push_back(std::move(task));
            task = nullptr;
        }
    }
    // Still non-null only when the closed queue refused the task; an accepted one was moved into
    // the deque.
    if (task) {
        task->Dispose();
        return;
    }
    dataEvent.Set();
}

void TaskQueue::AddTasks(const std::vector<TaskPtr>& tasks) {
    bool refused = false;
    {
        std::lock_guard guard(lock);
        refused = closed;
        if (!closed)
            for (const TaskPtr& task : tasks)
                if (task) queue.push_back(task);
    }
    if (refused) {
        for (const TaskPtr& task : tasks)
            if (task) task->Dispose();
        return;
    }
    dataEvent.Set();
}

std::vector<TaskQueue::TaskPtr> TaskQueue::Take(int count) {
    std::vector<TaskPtr> taken;
    std::lock_guard guard(lock);
    while (!queue.empty() && (count <= 0 || static_cast<int>(taken.size()) < count)) {
        taken.push_back(std::move(queue.front()));
        queue.pop_front();
    }
    if (queue.empty()) dataEvent.Reset();
    return taken;
}

std::vector<TaskQueue::TaskPtr> TaskQueue::Split(int divisor) {
    std::lock_guard guard(lock);
    // The re-entrant lock lets TaskCount and Take lock again, so counting and removing are one
    // step for other threads. Five tasks with divisor 2 give 5 / 2 = 2 taken; a single task gives
    // 1 / 2 = 0, which Take reads as no limit, so it is taken.
    return Take(TaskCount() / (divisor == 0 ? 2 : divisor));
}

int TaskQueue::TaskCount() const {
    std::lock_guard guard(lock);
    return static_cast<int>(queue.size());
}

void TaskQueue::DisposeQueued() {
    for (;;) {
        TaskPtr task;
        {
            std::lock_guard guard(lock);
            if (queue.empty()) return;
            task = std::move(queue.front());
            queue.pop_front();
        }
        task->Dispose();
    }
}

void TaskQueue::Close() {
    {
        std::lock_guard guard(lock);
        closed = true;
    }
    dataEvent.Reset();
}

void TaskQueue::Dispose() {
    DisposeQueued();
    Close();
    // Anything added between the sweep and the close.
    DisposeQueued();
}

}  // namespace game
