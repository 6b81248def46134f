/*
 * Checks jobs that carry a return value, first run by hand and then through a pool. A job stores
 * what its function returns, and a job that never ran keeps the default value of its type.
 * RunAndWait wraps dispatch, wait and read in one call and gives a fallback if the job is late or
 * fails.
 */
#include "content/WorkerJob.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "common/LogCapture.h"
#include "common/WaitUntil.h"
#include "content/ManualResetEvent.h"
#include "content/ThreadDispatcher.h"
#include "content/WorkerPool.h"
#include "engine/Exceptions.h"

namespace {

using game::ManualResetEvent;
using game::ThreadDispatcher;
using game::WorkerJob;
using game::WorkerPool;

TEST(WorkerJob, StoresTheFunctionsResultWhenItRuns) {
    WorkerJob<int> job([] { return 42; });
    EXPECT_FALSE(job.HasEnded());
    EXPECT_FALSE(job.IsAborted());
    job.Run();
    EXPECT_TRUE(job.IsSucceeded());
    EXPECT_EQ(job.get_Result(), 42);
}

TEST(WorkerJob, AnAbortedJobKeepsTheDefaultResult) {
    std::atomic<int> calls{0};
    WorkerJob<std::string> job([&] {
        ++calls;
        return std::string("ran");
    });
    job.Abort();
    // Run on an aborted job returns without calling the function.
    job.Run();
    EXPECT_EQ(calls.load(), 0);
    EXPECT_EQ(job.get_Result(), "");
}

TEST(WorkerJob, PoolRunAndWaitReturnsTheResultFromAWorkerThread) {
    ThreadDispatcher main;
    WorkerPool pool(2);
    const std::thread::id caller = std::this_thread::get_id();
    const bool onWorker = pool.RunAndWait<bool>([caller] { return std::this_thread::get_id() != caller; });
    EXPECT_TRUE(onWorker);
    auto job = pool.Dispatch<WorkerJob<int>>([] { return 7; });
    // No wait comes before this, so get_Result itself has to hold the caller until the worker has
    // stored the 7.
    EXPECT_EQ(job->get_Result(), 7);
    EXPECT_EQ(pool.RunAndWait<int>([] { return 5; }, 5.0f, -1), 5);
    pool.Dispose();
}

TEST(WorkerJob, PoolRunAndWaitGivesTheFallbackOnTimeoutOrFailure) {
    ThreadDispatcher main;
    LogCapture log;
    WorkerPool pool(1);
    ManualResetEvent release;
    const auto started = std::chrono::steady_clock::now();
    // The function blocks on the event well past the 0.2 second limit, so the caller gets -1 while
    // the job still occupies the worker.
    EXPECT_EQ(pool.RunAndWait<int>(
                  [&] {
                      release.Wait();
                      return 3;
                  },
                  0.2f, -1),
              -1);
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(150));
    // The pool has a single worker, so the next job could not start until this one is let go.
    release.Set();
    EXPECT_EQ(pool.RunAndWait<int>([]() -> int { throw engine::IOException("disk gone"); }, 5.0f, -2), -2);
    EXPECT_TRUE(WaitUntil([&] { return log.Contains(engine::LogType::Exception, "disk gone"); }));
    pool.Dispose();
}

}  // namespace
