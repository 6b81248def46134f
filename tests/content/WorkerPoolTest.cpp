/*
 * Checks the pool's workers and the background threads beneath them. A pool needs a current
 * dispatcher on the creating thread, registers itself as the main pool and shares its queue among
 * its workers. Tasks flow from the test thread to a worker, and results can flow back through the
 * dispatcher, which runs them when the test thread processes it. Stopping is a request that the
 * running action has to honour.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "common/LogCapture.h"
#include "common/WaitUntil.h"
#include "content/BackgroundThread.h"
#include "content/ThreadDispatcher.h"
#include "content/WorkerPool.h"
#include "engine/Exceptions.h"

namespace {

using game::ThreadDispatcher;
using game::WorkerPool;
using game::WorkerThread;

TEST(WorkerPool, HasAtLeastOneWorkerAndNeedsACurrentDispatcher) {
    // No dispatcher exists on this thread yet, so the constructor must throw. The order matters:
    // after the next line it would succeed.
    EXPECT_THROW(WorkerPool pool(1, false), engine::InvalidOperationException);
    ThreadDispatcher main;
    // Requests below one are raised to one, so 0 and -3 both give a single worker.
    const std::pair<int, int> cases[] = {{0, 1}, {-3, 1}, {1, 1}, {3, 3}};
    for (const auto& [requested, expected] : cases) {
        SCOPED_TRACE(requested);
        WorkerPool pool(requested, false);
        EXPECT_EQ(pool.get_WorkerCount(), expected);
        // The false keeps the workers from starting, so they are counted but not alive.
        EXPECT_EQ(pool.get_AliveWorkerCount(), 0);
        EXPECT_EQ(&WorkerPool::Main(), &pool);
    }
    // The last pool of the loop is destroyed, and with it the registration as main.
    EXPECT_THROW((void)WorkerPool::Main(), engine::InvalidOperationException);
}

TEST(WorkerPool, RunsQueuedAndLaterTasksOnItsWorkerThreads) {
    ThreadDispatcher main;
    WorkerPool pool(2, false);
    std::mutex lock;
    std::set<std::thread::id> threads;
    std::atomic<int> ran{0};
    std::vector<std::shared_ptr<game::ActionTask>> tasks;
    const auto work = [&] {
        // Several workers may be in here at once and std::set is not thread-safe, so the insert
        // needs the lock.
        std::lock_guard guard(lock);
        threads.insert(std::this_thread::get_id());
        ++ran;
    };
    // These five wait in the queue until StartWorkers; the twenty after it meet running workers.
    // Together they make the 25 counted below.
    for (int i = 0; i < 5; ++i) tasks.push_back(pool.Dispatch(work));
    pool.StartWorkers();
    for (int i = 0; i < 20; ++i) tasks.push_back(pool.Dispatch(work));
    for (const auto& task : tasks) ASSERT_TRUE(task->WaitForSeconds(5.0f));
    EXPECT_EQ(ran.load(), 25);
    EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
    EXPECT_EQ(pool.get_AliveWorkerCount(), 2);
    pool.Dispose();
    EXPECT_EQ(pool.get_WorkerCount(), 0);
    EXPECT_FALSE(WorkerPool::HasMain());
}

TEST(WorkerPool, AWorkerMayNotDispatchToItsPoolAndSurvivesAThrowingTask) {
    ThreadDispatcher main;
    LogCapture log;
    WorkerPool pool;
    bool refused = false;
    auto inner = pool.Dispatch([&] {
        // The refusal is caught inside the task. If it escaped, the task would end as faulted and
        // the check that inner succeeded would fail.
        try {
            (void)pool.Dispatch([] {});
        } catch (const engine::InvalidOperationException&) {
            refused = true;
        }
    });
    auto throwing = pool.Dispatch([] { throw engine::IOException("disk gone"); });
    auto after = pool.Dispatch([] {});
    ASSERT_TRUE(after->WaitForSeconds(5.0f));
    EXPECT_TRUE(inner->IsSucceeded());
    EXPECT_TRUE(refused);
    EXPECT_TRUE(throwing->IsFaulted());
    EXPECT_TRUE(after->IsSucceeded());
    // Polled because the log entry may be written after the task has already ended.
    EXPECT_TRUE(WaitUntil([&] { return log.Contains(engine::LogType::Exception, "disk gone"); }));
}

TEST(WorkerPool, WorkSentBackToTheCreatingThreadRunsWhenItProcesses) {
    ThreadDispatcher main;
    WorkerPool pool;
    std::thread::id ranOn;
    auto task = pool.Dispatch([&] { (void)main.Dispatch([&] { ranOn = std::this_thread::get_id(); }); });
    ASSERT_TRUE(task->WaitForSeconds(5.0f));
    ASSERT_TRUE(WaitUntil([&] { return main.TaskCount() == 1; }));
    // The inner action has waited in the main queue until now, so it records the test thread's id
    // and not the worker's.
    main.ProcessTasks();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(BackgroundThread, AWorkerThreadRunsItsActionOnceWithItselfAsCurrent) {
    ThreadDispatcher main;
    const WorkerThread* seen = nullptr;
    int runs = 0;
    WorkerThread thread([&](WorkerThread& self) {
        seen = &self;
        ++runs;
        EXPECT_EQ(game::BackgroundThread::CurrentThread(), &self);
    });
    ASSERT_TRUE(WaitUntil([&] { return !thread.IsAlive(); }));
    thread.Stop();
    EXPECT_EQ(seen, &thread);
    EXPECT_EQ(runs, 1);
    // The current thread is kept per thread: the test thread is no BackgroundThread, so it sees
    // null.
    EXPECT_EQ(game::BackgroundThread::CurrentThread(), nullptr);
    // No dispatcher was passed in, so the thread took the one current on its creating thread.
    EXPECT_EQ(&thread.get_TargetDispatcher(), &main);
}

TEST(BackgroundThread, StopIsCooperativeAndATimedStopOfABusyThreadCannotAbortIt) {
    ThreadDispatcher main;
    WorkerThread polite([](WorkerThread& self) {
        while (!self.ShouldStop()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    EXPECT_TRUE(polite.IsAlive());
    polite.StopWaitForSeconds(1.0f);
    EXPECT_FALSE(polite.IsAlive());

    game::ManualResetEvent release;
    WorkerThread stubborn([&](WorkerThread&) { release.Wait(); });
    // This action never looks at ShouldStop. When the 50 ms run out the call throws and leaves the
    // thread running, as it has no way to end it by force.
    EXPECT_THROW(stubborn.StopWaitForSeconds(0.05f), engine::NotSupportedException);
    EXPECT_TRUE(stubborn.IsAlive());
    // Must come before Stop, which waits for the thread to end and would otherwise block forever.
    release.Set();
    stubborn.Stop();
    EXPECT_FALSE(stubborn.IsAlive());
}

TEST(BackgroundThread, DispatchAndWaitRunsOnTheTargetDispatcher) {
    ThreadDispatcher main;
    bool ran = false;
    bool waited = false;
    WorkerThread thread([&](WorkerThread& self) { waited = self.DispatchAndWaitForSeconds([&] { ran = true; }, 5.0f); });
    ASSERT_TRUE(WaitUntil([&] { return main.TaskCount() == 1; }));
    // The worker is blocked until its action has run here. Calling Stop first would leave both
    // threads waiting for each other until the worker's 5 seconds ran out.
    main.ProcessTasks();
    thread.Stop();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(waited);
}

}  // namespace
