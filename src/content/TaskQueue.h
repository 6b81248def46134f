#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "content/ManualResetEvent.h"
#include "content/WorkTask.h"

namespace game {

// A first-in-first-out queue of tasks under one re-entrant lock, with a
// manual-reset data event: set after tasks are added (outside the lock), reset
// only under the lock that found the queue empty, so an addition can never be
// left queued with the event reset. Base of ThreadDispatcher and WorkerPool.
// A disposed queue takes no more tasks: one added later is disposed at once
// (it ends as failed) instead of waiting for ever.
class TaskQueue {
public:
    using TaskPtr = std::shared_ptr<WorkTask>;

    TaskQueue() = default;
    virtual ~TaskQueue() = default;
    TaskQueue(const TaskQueue&) = delete;
    TaskQueue& operator=(const TaskQueue&) = delete;

    // adding
    // CheckAccess, then the action wrapped in a new task and added.
    std::shared_ptr<ActionTask> Dispatch(std::function<void()> action);
    void AddTask(TaskPtr task);
    // Sets the data event afterwards even for no tasks.
    void AddTasks(const std::vector<TaskPtr>& tasks);

    // taking
    // Up to `count` tasks from the front (0: all queued now).
    [[nodiscard]] std::vector<TaskPtr> Take(int count);
    // Take of TaskCount / divisor tasks (divisor 0 counts as 2; a quotient of 0 takes all).
    [[nodiscard]] std::vector<TaskPtr> Split(int divisor);
    [[nodiscard]] int TaskCount() const;
    [[nodiscard]] ManualResetEvent& get_DataEvent() { return dataEvent; }

    // Disposes every queued task (outside the lock) and closes the queue.
    virtual void Dispose();

protected:
    // Called at the start of every Dispatch; refuses callers that may not add.
    virtual void CheckAccess() {}
    // Removes and disposes the queued tasks one by one, each outside the lock.
    void DisposeQueued();
    void Close();

    mutable std::recursive_mutex lock;
    std::deque<TaskPtr> queue;
    ManualResetEvent dataEvent;
    bool closed = false;
};

}  // namespace game
