/*
 * Checks the path of a task from being queued to having ended. A TaskQueue holds the tasks and an
 * event that tells a waiting thread there is work, and a ThreadDispatcher processes them on
 * whichever thread calls it. A dispatcher built with false is not tied to the calling thread, so
 * one thread can both dispatch to it and process it. A bound one stays registered as current and
 * main until it is destroyed, so the tests keep theirs in local scope and leave nothing behind for
 * the next test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "content/TaskQueue.h"
#include "content/ThreadDispatcher.h"
#include "engine/Exceptions.h"

namespace {

using game::ActionTask;
using game::TaskQueue;
using game::ThreadDispatcher;

// Task i appends i to the log when it runs, so the log shows which tasks ran and in what order.
// The tasks hold a reference to the log, which must outlive any run of them.
std::vector<TaskQueue::TaskPtr> Numbered(std::vector<int>& log, int count) {
    std::vector<TaskQueue::TaskPtr> tasks;
    for (int i = 0; i < count; ++i) tasks.push_back(std::make_shared<ActionTask>([&log, i] { log.push_back(i); }));
    return tasks;
}

// What a thread without a dispatcher of its own sees, run on a fresh thread.
template <class Body>
void OnFreshThread(Body body) {
    // The join comes before the return, so a body may capture the caller's locals by reference and
    // the caller can read what it wrote without a lock.
    std::thread thread(body);
    thread.join();
}

TEST(TaskQueue, TakeRemovesFromTheFrontAndResetsTheEventOnlyWhenEmpty) {
    struct Case {
        int queued;
        int count;
        int expectedTaken;
        bool eventAfter;
    };
    // A count of 0 means everything, and a count beyond the queue is cut to what is there. With 5
    // queued, taking 2 leaves 3 and the event stays set; taking 9 yields 5 and resets it.
    const Case cases[] = {{5, 0, 5, false}, {5, 2, 2, true}, {5, 9, 5, false}, {0, 0, 0, false}, {3, 3, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.queued) + " queued, take " + std::to_string(c.count));
        TaskQueue queue;
        std::vector<int> log;
        const auto tasks = Numbered(log, c.queued);
        queue.AddTasks(tasks);
        // This holds for the case with nothing queued too: adding an empty batch still sets the
        // event, and the Take that finds nothing resets it.
        EXPECT_TRUE(queue.get_DataEvent().IsSet());
        const auto taken = queue.Take(c.count);
        ASSERT_EQ(static_cast<int>(taken.size()), c.expectedTaken);
        // Compares pointers, so the very same task objects must come out, in the order they went
        // in.
        for (int i = 0; i < c.expectedTaken; ++i) EXPECT_EQ(taken[static_cast<std::size_t>(i)], tasks[static_cast<std::size_t>(i)]);
        EXPECT_EQ(queue.TaskCount(), c.queued - c.expectedTaken);
        EXPECT_EQ(queue.get_DataEvent().IsSet(), c.eventAfter);
    }
}

TEST(TaskQueue, SplitTakesTheIntegerShareOrEverythingWhenTheShareIsZero) {
    struct Case {
        int queued;
        int divisor;
        int expectedTaken;
    };
    // A divisor of 0 acts as 2, so 7 queued gives 3. A share that rounds down to zero takes the
    // whole queue: 3 / 4 is 0, so all 3 go, and 1 / 2 hands over the single task.
    const Case cases[] = {{7, 0, 3}, {3, 4, 3}, {8, 4, 2}, {9, 1, 9}, {1, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.queued) + " / " + std::to_string(c.divisor));
        TaskQueue queue;
        std::vector<int> log;
        queue.AddTasks(Numbered(log, c.queued));
        EXPECT_EQ(static_cast<int>(queue.Split(c.divisor).size()), c.expectedTaken);
    }
}

TEST(TaskQueue, ADisposedQueueEndsQueuedAndLaterTasksAsFailedWithoutRunningThem) {
    TaskQueue queue;
    std::vector<int> log;
    const auto queued = Numbered(log, 2);
    queue.AddTasks(queued);
    queue.Dispose();
    const auto late = std::make_shared<ActionTask>([&log] { log.push_back(99); });
    queue.AddTask(late);
    // The late task is converted to TaskPtr because a braced list needs one element type. Ending
    // the tasks as failed matters to waiters, who would otherwise wait for work that can no longer
    // run.
    for (const auto& task : {queued[0], queued[1], TaskQueue::TaskPtr(late)}) {
        EXPECT_TRUE(task->HasEnded());
        EXPECT_TRUE(task->IsFailed());
    }
    EXPECT_EQ(queue.TaskCount(), 0);
    EXPECT_TRUE(log.empty());
}

TEST(WorkTask, AnAbortedTaskIsSkippedAndAThrowingOneEndsFailedLeavingTheRestQueued) {
    ThreadDispatcher dispatcher(false);
    std::vector<std::string> log;
    auto skipped = dispatcher.Dispatch([&] { log.push_back("skipped"); });
    auto throwing = dispatcher.Dispatch([&] {
        log.push_back("throwing");
        throw std::runtime_error("task failed");
    });
    auto later = dispatcher.Dispatch([&] { log.push_back("later"); });
    skipped->Abort();

    // The exception leaves ProcessTasks after the faulty task has been marked as ended, which
    // breaks off the pass before the third task.
    EXPECT_THROW(dispatcher.ProcessTasks(), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"throwing"}));
    // An aborted task counts as ended and failed although its action never ran. Ended therefore
    // does not mean that the work was done.
    EXPECT_TRUE(skipped->HasEnded() && skipped->IsFailed() && !skipped->IsSucceeded());
    EXPECT_TRUE(throwing->HasEnded() && throwing->IsFaulted() && throwing->IsFailed());
    EXPECT_FALSE(later->IsStarted());
    // One task is still queued, so the event has to stay set; a thread waiting on it would
    // otherwise miss the remaining work.
    EXPECT_TRUE(dispatcher.get_DataEvent().IsSet());

    dispatcher.ProcessTasks();
    EXPECT_EQ(log, (std::vector<std::string>{"throwing", "later"}));
    EXPECT_TRUE(later->IsSucceeded());
    EXPECT_FALSE(dispatcher.get_DataEvent().IsSet());
}

TEST(WorkTask, WaitForSecondsOnATaskThatNeverRunsTimesOut) {
    ThreadDispatcher dispatcher(false);
    auto task = dispatcher.Dispatch([] {});
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(task->WaitForSeconds(0.1f));
    // The bound lies 10 ms under the requested 100 ms, so a slightly early wake-up does not fail
    // the test.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(90));
    // Running out of time ends the wait, not the task, which stays pending.
    EXPECT_FALSE(task->HasEnded());
}

TEST(WorkTask, AWaiterOnAnotherThreadWakesWhenTheTaskRuns) {
    ThreadDispatcher dispatcher(false);
    auto task = dispatcher.Dispatch([] {});
    bool ended = false;
    std::thread waiter([&] { ended = task->WaitForSeconds(5.0f); });
    // The pause makes it likely, though not certain, that the waiter is already blocked when the
    // task runs. The flag it writes is read after the join.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    dispatcher.ProcessTasks();
    waiter.join();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(task->IsSucceeded());
}

TEST(ThreadDispatcher, OneCurrentDispatcherPerThreadAndNoDispatchToItself) {
    ThreadDispatcher current;
    EXPECT_EQ(&ThreadDispatcher::Current(), &current);
    EXPECT_EQ(&ThreadDispatcher::Main(), &current);
    EXPECT_TRUE(ThreadDispatcher::IsMainThread());
    EXPECT_THROW(ThreadDispatcher second(true), engine::InvalidOperationException);
    ThreadDispatcher unbound(false);
    EXPECT_EQ(&ThreadDispatcher::Current(), &current);
    // The bound dispatcher refuses work from its own thread, while the unbound one accepts it from
    // the same thread.
    EXPECT_THROW((void)current.Dispatch([] {}), engine::InvalidOperationException);
    EXPECT_NO_THROW((void)unbound.Dispatch([] {}));

    bool otherIsMain = true;
    bool otherDispatched = false;
    OnFreshThread([&] {
        otherIsMain = ThreadDispatcher::IsMainThread();
        otherDispatched = current.Dispatch([] {}) != nullptr;
    });
    EXPECT_FALSE(otherIsMain);
    EXPECT_TRUE(otherDispatched);
    // The one task is from the other thread: the refused dispatch left nothing in the queue.
    EXPECT_EQ(current.TaskCount(), 1);
}

TEST(ThreadDispatcher, MissingStateIsReportedAsInvalidOperation) {
    // No dispatcher exists anywhere here: every thread counts as the main one.
    EXPECT_TRUE(ThreadDispatcher::IsMainThread());
    OnFreshThread([] {
        EXPECT_THROW((void)ThreadDispatcher::Current(), engine::InvalidOperationException);
        EXPECT_THROW((void)ThreadDispatcher::CurrentTask(), engine::InvalidOperationException);
        EXPECT_THROW((void)ThreadDispatcher::Main(), engine::InvalidOperationException);
        EXPECT_TRUE(ThreadDispatcher::IsMainThread());
    });
    {
        // Going out of scope must clear both registrations, main and current, which the checks
        // after the block rely on.
        ThreadDispatcher main;
    }
    EXPECT_FALSE(ThreadDispatcher::HasMain());
    EXPECT_FALSE(ThreadDispatcher::HasCurrent());
}

TEST(ThreadDispatcher, TheRunningTaskIsCurrentAndTasksAddedMeanwhileRunInTheSamePass) {
    ThreadDispatcher dispatcher(false);
    std::vector<int> log;
    std::shared_ptr<ActionTask> first;
    bool sawItself = false;
    // The lambda reads first by reference. That works because Dispatch merely queues the task, so
    // the assignment is finished before ProcessTasks runs it.
    first = dispatcher.Dispatch([&] {
        sawItself = &ThreadDispatcher::CurrentTask() == first.get();
        log.push_back(1);
        dispatcher.AddTask(std::make_shared<ActionTask>([&] { log.push_back(2); }));
    });
    dispatcher.ProcessTasks();
    EXPECT_TRUE(sawItself);
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    // The current task is unset again once the pass is over, so asking for it outside a task
    // throws.
    EXPECT_THROW((void)ThreadDispatcher::CurrentTask(), engine::InvalidOperationException);
}

TEST(ThreadDispatcher, WorkFromOtherThreadsRunsOnTheOwnerInArrivalOrder) {
    ThreadDispatcher main;
    // Neither vector needs a lock, because the senders just queue lambdas and the test thread
    // alone runs them.
    std::vector<std::pair<int, int>> log;  // (sender, sequence number)
    std::vector<std::thread::id> ranOn;
    std::vector<std::thread> senders;
    for (int sender = 0; sender < 3; ++sender)
        senders.emplace_back([&, sender] {
            for (int i = 0; i < 50; ++i)
                (void)main.Dispatch([&, sender, i] {
                    log.emplace_back(sender, i);
                    ranOn.push_back(std::this_thread::get_id());
                });
        });
    for (std::thread& sender : senders) sender.join();
    EXPECT_EQ(main.TaskCount(), 150);
    main.ProcessTasks();
    ASSERT_EQ(log.size(), 150u);
    // How the three senders interleave is left open. What must hold is that each sender's own
    // numbers arrive as 0, 1, 2 and so on, so one counter per sender is compared and advanced.
    int next[3] = {0, 0, 0};
    for (const auto& [sender, i] : log) EXPECT_EQ(i, next[sender]++);
    for (const std::thread::id& id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(ThreadDispatcher, ProcessingWithAnExitEventStopsWhenExitWins) {
    ThreadDispatcher dispatcher(false);
    game::ManualResetEvent exit;
    std::thread setter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        exit.Set();
    });
    // Nothing is queued yet, so false reports that exit ended the call and not a task.
    EXPECT_FALSE(dispatcher.ProcessTasks(exit));
    setter.join();
    // Exit stays set until it is reset, and the calls below are meant to find tasks with no exit
    // pending.
    exit.Reset();
    int ran = 0;
    (void)dispatcher.Dispatch([&] { ++ran; });
    (void)dispatcher.Dispatch([&] { ++ran; });
    // Runs exactly one of the two queued tasks; the ProcessTasks call after it runs the other.
    // True means that work was done.
    EXPECT_TRUE(dispatcher.ProcessNextTask(exit));
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(dispatcher.ProcessTasks(exit));
    EXPECT_EQ(ran, 2);
    EXPECT_FALSE(dispatcher.ProcessNextTask());
}

}  // namespace
