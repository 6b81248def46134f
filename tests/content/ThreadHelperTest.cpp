/*
 * Covers the helper that ties a main dispatcher, a worker pool and a list of created threads to
 * the engine's update loop. Work sent to the main thread from elsewhere waits in the dispatcher
 * until Step runs an update, while work sent from the main thread runs in place.
 * EnsureInstanceStarted must come first for this; one test leaves it out to show what happens
 * then. Waits on other threads go through WaitUntil or a task's timed wait, so a hang shows up as
 * a failure.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/WaitUntil.h"
#include "content/ThreadDispatcher.h"
#include "content/ThreadHelper.h"
#include "content/WorkerPool.h"
#include "engine/Exceptions.h"

namespace {

using game::ThreadDispatcher;
using game::ThreadHelper;
using game::WorkerPool;

class ThreadHelperTest : public EngineFixture {};

TEST_F(ThreadHelperTest, StartingMakesTheMainDispatcherAndAOneWorkerPool) {
    ThreadHelper::EnsureInstanceStarted();
    ASSERT_NE(ThreadHelper::get_Dispatcher(), nullptr);
    EXPECT_EQ(&ThreadDispatcher::Main(), ThreadHelper::get_Dispatcher());
    EXPECT_TRUE(ThreadDispatcher::IsMainThread());
    ASSERT_NE(ThreadHelper::get_Pool(), nullptr);
    EXPECT_EQ(ThreadHelper::get_Pool()->get_WorkerCount(), 1);
    EXPECT_EQ(ThreadHelper::get_MainThreadId(), std::this_thread::get_id());
}

TEST_F(ThreadHelperTest, RunOnMainThreadFromTheMainThreadRunsAtOnce) {
    ThreadHelper::EnsureInstanceStarted();
    int ran = 0;
    ThreadHelper::RunOnMainThread([&] { ++ran; });
    EXPECT_EQ(ran, 1);
    // The action ran directly inside the call and did not pass through the queue.
    EXPECT_EQ(ThreadHelper::get_Dispatcher()->TaskCount(), 0);
    // An empty action must be accepted without a throw.
    ThreadHelper::RunOnMainThread(nullptr);
}

TEST_F(ThreadHelperTest, WorkFromAWorkerRunsOnTheMainThreadAtTheNextUpdateInOrder) {
    ThreadHelper::EnsureInstanceStarted();
    std::vector<int> order;
    std::vector<std::thread::id> ranOn;
    auto worker = ThreadHelper::CreateThread([&] {
        for (int i = 0; i < 40; ++i)
            ThreadHelper::RunOnMainThread([&, i] {
                order.push_back(i);
                ranOn.push_back(std::this_thread::get_id());
            });
    });
    ASSERT_TRUE(WaitUntil([&] { return !worker->IsAlive(); }));
    // The worker has finished and its 40 actions are queued, yet none may run before the next
    // update.
    EXPECT_TRUE(order.empty());
    Step();
    ASSERT_EQ(order.size(), 40u);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
    for (const auto& id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(ThreadHelperTest, PoolWorkHandsItsResultBackThroughTheMainThread) {
    ThreadHelper::EnsureInstanceStarted();
    std::vector<std::string> log;
    auto task = ThreadHelper::get_Pool()->Dispatch([&] {
        const int computed = 6 * 7;
        // The result is copied into the inner lambda because the local it comes from is gone by
        // the time the main thread runs it.
        ThreadHelper::RunOnMainThread([&log, result = computed] { log.push_back("result " + std::to_string(result)); });
    });
    ASSERT_TRUE(task->WaitForSeconds(5.0f));
    EXPECT_TRUE(log.empty());
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"result 42"}));
}

TEST_F(ThreadHelperTest, ThreadsLeaveTheListOnceEndedOrNeverStartedAndTheirErrorsAreDropped) {
    LogCapture capture;
    auto ended = ThreadHelper::CreateThread([] { throw engine::IOException("lost"); });
    // The false leaves the thread unstarted. It is counted in the list all the same until the next
    // update.
    auto idle = ThreadHelper::CreateThread([] {}, false);
    game::ManualResetEvent release;
    auto busy = ThreadHelper::CreateThread([&] { release.Wait(); });
    ThreadHelper* helper = ThreadHelper::get_Instance();
    EXPECT_EQ(helper->get_ThreadCount(), 3);
    ASSERT_TRUE(WaitUntil([&] { return !ended->IsAlive(); }));
    Step();
    // One update removes both the thread that ended with an exception and the one never started.
    // The busy one stays, as it is still blocked on the event.
    EXPECT_EQ(helper->get_ThreadCount(), 1);
    EXPECT_FALSE(idle->HasThread());
    // Without this the busy thread would never end, and it has to end while the event it waits on
    // still exists.
    release.Set();
    ASSERT_TRUE(WaitUntil([&] { return !busy->IsAlive(); }));
    Step();
    EXPECT_EQ(helper->get_ThreadCount(), 0);
    EXPECT_EQ(capture.Count(engine::LogType::Exception), 0) << capture.Dump();
}

TEST_F(ThreadHelperTest, WithoutAHelperWorkFromAnotherThreadIsDroppedUnlessNoDispatcherExists) {
    int ran = 0;
    std::thread::id ranOn;
    std::thread free([&] {
        ThreadHelper::RunOnMainThread([&] {
            ++ran;
            ranOn = std::this_thread::get_id();
        });
    });
    // The id is read before the join, since a joined std::thread reports an empty one.
    const std::thread::id freeId = free.get_id();
    free.join();
    // With no dispatcher anywhere, any thread counts as the main one, so the action runs at once
    // on the calling thread.
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(ranOn, freeId);

    ThreadDispatcher main;
    std::thread other([&] { ThreadHelper::RunOnMainThread([&] { ++ran; }); });
    other.join();
    main.ProcessTasks();
    // Now a main dispatcher exists but no helper does. The action is dropped and not queued, so
    // processing finds nothing and the count stays at 1.
    EXPECT_EQ(ran, 1);
}

TEST_F(ThreadHelperTest, DestroyingTheHelperEndsTheMainDispatcherAndPool) {
    ThreadHelper::EnsureInstanceStarted();
    auto worker = ThreadHelper::CreateThread([](game::WorkerThread& self) {
        while (!self.ShouldStop()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    ShutDown();
    EXPECT_THROW((void)ThreadDispatcher::Main(), engine::InvalidOperationException);
    EXPECT_THROW((void)WorkerPool::Main(), engine::InvalidOperationException);
    // The worker loops until it is told to stop, so its end shows that shutting down both asked it
    // to stop and waited for it.
    EXPECT_FALSE(worker->IsAlive());
    EXPECT_FALSE(ThreadHelper::get_Exists());
}

}  // namespace
