/*
 * Drives coroutines and cross-thread work through the engine's frame loop and checks when, where
 * and in what order they run. The tests advance time with Step; a worker thread hands work to a
 * queue, and the queue's pump, itself a coroutine on a host, runs it during a later step on the
 * main thread. Each worker is joined before the main thread steps or reads results, so the shared
 * vectors need no lock.
 */
#include "vromi/VromiCoroutineRunner.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "common/LevelAssetsFixture.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"

namespace {

using game::VromiCoroutineRunner;

// Writes to the caller's variable, which must outlive the routine. The bound of 100 lies far above
// the six frames stepped below, so the routine cannot finish by itself before IsRunning is
// checked.
engine::IEnumerator CountFrames(int& frames) {
    for (frames = 0; frames < 100; ++frames) co_yield nullptr;
}

using VromiCoroutineRunnerTest = LevelAssetsFixture;

}  // namespace

TEST_F(VromiCoroutineRunnerTest, ARoutineOnTheHiddenHostRunsOnAcrossALevelLoad) {
    engine::SceneManager::LoadLevel("Menu");
    int frames = 0;
    const engine::Coroutine routine = VromiCoroutineRunner::StartRoutine(CountFrames(frames));
    game::VromiCoroutineHost* host = VromiCoroutineRunner::GetHost();
    EXPECT_EQ(VromiCoroutineRunner::GetHost(), host);  // made once
    // The host component is disabled, yet the routine has to advance on it all the same.
    EXPECT_FALSE(host->get_enabled());
    EXPECT_EQ(host->get_gameObject()->get_name(), VromiCoroutineRunner::kHostName);
    Step(3);
    engine::SceneManager::LoadLevel("Range");
    ASSERT_NE(engine::GameObject::Find("RangeRoot"), nullptr);
    EXPECT_TRUE(routine.IsRunning());
    // Taken after the load, so the later growth cannot come from frames counted before it.
    const int before = frames;
    Step(3);
    EXPECT_GT(frames, before);

    // With its object destroyed, GetHost must make a new host instead of handing back the dead
    // one.
    engine::Object::DestroyImmediate(host->get_gameObject());
    game::VromiCoroutineHost* second = VromiCoroutineRunner::GetHost();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(engine::GameObject::Find(VromiCoroutineRunner::kHostName), nullptr);
}

TEST_F(VromiCoroutineRunnerTest, WorkFromAWorkerRunsOnTheMainThreadNextFrameInOrder) {
    game::VromiMainThreadQueue queue(VromiCoroutineRunner::AsHost());
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::string> ran;
    std::vector<std::thread::id> threads;
    std::thread worker([&] {
        queue.Run([&] {
            ran.push_back("first");
            threads.push_back(std::this_thread::get_id());
        });
        // Work that throws must not take the rest of the queue with it: "second" is queued behind
        // both throwing items and still has to run in the same step.
        queue.Run([] { throw std::runtime_error("broken work"); });
        queue.Run([] { throw 42; });  // not a standard exception either
        queue.Run([&] {
            ran.push_back("second");
            threads.push_back(std::this_thread::get_id());
        });
        queue.Run(nullptr);
    });
    worker.join();
    // The worker has finished, so an empty list shows that Run from another thread stores the work
    // and does not run it in place.
    EXPECT_TRUE(ran.empty());
    Step(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    for (const auto& id : threads) EXPECT_EQ(id, main);

    bool now = false;
    queue.Run([&] { now = true; });
    EXPECT_TRUE(now);  // from the main thread: before Run returns
}

namespace {

// Starts routines on the shared runner and counts them.
class CountingHost final : public game::IVromiCoroutineHost {
public:
    int started = 0;
    engine::Coroutine StartRoutine(engine::IEnumerator routine) override {
        ++started;
        return VromiCoroutineRunner::StartRoutine(std::move(routine));
    }
};

}  // namespace

TEST_F(VromiCoroutineRunnerTest, TheQueuePumpsOnItsHostAndEndsWithTheQueue) {
    CountingHost host;
    std::vector<int> ran;
    auto queue = std::make_unique<game::VromiMainThreadQueue>(host);
    // Building the queue starts exactly one routine on the host it was given, and that routine is
    // the pump.
    EXPECT_EQ(host.started, 1);
    ASSERT_TRUE(queue->get_Pump().IsRunning());
    // The inner thread is joined inside item 1, so 3 is certainly queued before the pass reaches
    // 2. Were the pump to hold a lock that Run needs while it runs work, this join would hang.
    std::thread([&] {
        queue->Run([&] {
            ran.push_back(1);
            // Queued while the pump runs: not in this pass.
            std::thread([&] { queue->Run([&] { ran.push_back(3); }); }).join();
        });
        queue->Run([&] { ran.push_back(2); });
    }).join();
    Step(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    Step(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));

    // Work still queued when the queue goes is dropped, and its pump ends.
    std::thread([&] { queue->Run([&] { ran.push_back(4); }); }).join();
    // The handle is copied out first because the queue can no longer be asked for it after the
    // reset.
    const engine::Coroutine pump = queue->get_Pump();
    queue.reset();
    Step(2);
    EXPECT_EQ(ran.size(), 3u);
    EXPECT_FALSE(pump.IsRunning());
}
