/*
 * Runs the worker on a real thread and checks how progress, results, cancellation and exceptions
 * travel from the work to the handlers. Since the timing is not fixed, the tests poll atomics
 * under a time limit and join the worker before they read the plain variables its handlers filled.
 * The last test starts no work and covers the switches that must be set first.
 */
#include "services/BackgroundWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/Exceptions.h"

namespace {

using game::BackgroundWorker;
using namespace std::chrono_literals;

// Polls once per millisecond and gives up after five seconds, returning false, so a worker that
// never finishes fails an assertion instead of hanging the run. The steady clock keeps the limit
// immune to changes of the system time.
template <class Condition>
bool WaitFor(Condition condition) {
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

TEST(BackgroundWorker, RunsTheWorkOffTheCallingThreadAndReportsOnIt) {
    BackgroundWorker worker;
    worker.set_WorkerReportsProgress(true);
    std::atomic<bool> otherThread{false};
    std::vector<int> reported;
    std::atomic<int> completions{0};
    BackgroundWorker::RunWorkerCompletedEventArgs outcome;
    const auto caller = std::this_thread::get_id();
    worker.set_DoWork([&](BackgroundWorker& self, BackgroundWorker::DoWorkEventArgs& args) {
        otherThread = std::this_thread::get_id() != caller;
        for (int p : {10, 60, 100}) self.ReportProgress(p);
        // The argument travels as std::any and must be cast to the exact type passed in: 21 goes
        // in as int, and 42 comes out in the result.
        args.result = std::any_cast<int>(args.argument) * 2;
    });
    worker.AddProgressChanged([&](int p) { reported.push_back(p); });
    worker.AddRunWorkerCompleted([&](const BackgroundWorker::RunWorkerCompletedEventArgs& args) {
        outcome = args;
        // Raised only after outcome is stored, so a test that sees 1 can rely on a complete
        // outcome.
        ++completions;
    });
    worker.RunWorkerAsync(21);
    ASSERT_TRUE(WaitFor([&] { return completions.load() == 1; }));
    worker.Join();
    EXPECT_FALSE(worker.get_IsBusy());
    EXPECT_TRUE(otherThread.load());
    EXPECT_EQ(reported, (std::vector<int>{10, 60, 100}));
    EXPECT_FALSE(outcome.cancelled);
    EXPECT_FALSE(outcome.error);
    EXPECT_EQ(std::any_cast<int>(outcome.result), 42);
}

TEST(BackgroundWorker, CancellationIsCooperativeAndFailuresReachTheCompletion) {
    struct Case {
        const char* name;
        bool cancel;
        bool fail;
    };
    for (const Case c : {Case{"cancelled", true, false}, Case{"failed", false, true}}) {
        SCOPED_TRACE(c.name);
        BackgroundWorker worker;
        worker.set_WorkerSupportsCancellation(true);
        std::atomic<bool> started{false};
        worker.set_DoWork([&](BackgroundWorker& self, BackgroundWorker::DoWorkEventArgs& args) {
            started = true;
            // An exception leaving a thread's function would end the process, so the worker has to
            // catch it and pass it on as the outcome's error.
            if (c.fail) throw std::runtime_error("work failed");
            while (!self.get_CancellationPending()) std::this_thread::sleep_for(1ms);
            // CancelAsync only raises a request. The work polls for it, leaves its loop and marks
            // itself as cancelled.
            args.cancel = true;
        });
        std::atomic<bool> done{false};
        BackgroundWorker::RunWorkerCompletedEventArgs outcome;
        worker.AddRunWorkerCompleted([&](const BackgroundWorker::RunWorkerCompletedEventArgs& args) {
            outcome = args;
            done = true;
        });
        worker.RunWorkerAsync();
        // Waiting for the start makes sure that the second RunWorkerAsync below meets a worker
        // that is still busy.
        ASSERT_TRUE(WaitFor([&] { return started.load(); }));
        if (c.cancel) {
            EXPECT_THROW(worker.RunWorkerAsync(), engine::InvalidOperationException);  // busy
            worker.CancelAsync();
        }
        ASSERT_TRUE(WaitFor([&] { return done.load(); }));
        worker.Join();
        EXPECT_EQ(outcome.cancelled, c.cancel);
        EXPECT_EQ(static_cast<bool>(outcome.error), c.fail);
    }
}

TEST(BackgroundWorker, ReportingAndCancellingMustBeSwitchedOn) {
    BackgroundWorker worker;
    EXPECT_THROW(worker.ReportProgress(5), engine::InvalidOperationException);
    EXPECT_THROW(worker.CancelAsync(), engine::InvalidOperationException);
    // The refused CancelAsync leaves no request behind.
    EXPECT_FALSE(worker.get_CancellationPending());
}

}  // namespace
