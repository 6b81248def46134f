/*
 * Checks a shared host component that exists while something uses it. Acquire creates it or
 * returns the existing one and raises a use count; the release that brings the count to zero
 * clears the current host at once, and its object is gone after the next step. Handles wrap one
 * use each, and detached coroutines take a use when they start and give it back when they end. The
 * count and the current host are static state, so tests that outlive a host watch it through a
 * Ref.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "common/LevelAssetsFixture.h"
#include "common/LogCapture.h"
#include "common/TempDataFolder.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "services/DetachedCoroutine.h"
#include "services/ServiceHost.h"

namespace {

using engine::GameObject;
using engine::Ref;
using game::DetachedCoroutine;
using game::ServiceHost;
using game::ServiceHostHandle;

// Searches the scene itself instead of asking for the current host, so a second host left behind
// would be counted. Roots that are no longer alive are left out.
std::vector<GameObject*> HostObjects() {
    std::vector<GameObject*> found;
    for (GameObject* root : engine::Engine::Current()->GetRootGameObjects())
        if (root->get_name() == ServiceHost::kObjectName && root->IsAlive()) found.push_back(root);
    return found;
}

// Counts frames until it has run `frames` of them, noting that it finished.
engine::IEnumerator CountFrames(int frames, int& ran, bool& finished) {
    // Each co_yield nullptr waits one frame. Both results are references to the test's locals, and
    // finished stays false if the routine is stopped early.
    for (ran = 0; ran < frames; ++ran) co_yield nullptr;
    finished = true;
}

using ServiceHostTest = LevelAssetsFixture;

TEST_F(ServiceHostTest, AcquireMakesOneDisabledPersistentHostAndCountsEveryUse) {
    ServiceHost* host = ServiceHost::Acquire();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(ServiceHost::Acquire(), host);
    EXPECT_EQ(ServiceHost::get_UseCount(), 2);
    EXPECT_EQ(ServiceHost::get_Current(), host);
    EXPECT_EQ(HostObjects().size(), 1u);
    EXPECT_FALSE(host->get_enabled());
    EXPECT_EQ(host->get_State(), ServiceHost::Initialised);
    const int identifier = std::stoi(host->get_Identifier());
    EXPECT_GE(identifier, 10);
    EXPECT_LE(identifier, 99);
    EXPECT_EQ(host->get_Identifier().size(), 2u);
}

TEST_F(ServiceHostTest, TheLastReleaseDestroysTheHostAndTheNextAcquireMakesAnother) {
    Ref<ServiceHost> first = ServiceHost::Acquire();
    (void)ServiceHost::Acquire();
    // One of two uses is given back, so the host must outlive the step that follows.
    first->Release();
    Step();
    ASSERT_TRUE(first);
    first->Release();
    EXPECT_EQ(ServiceHost::get_Current(), nullptr);
    // The object is still there until the next step, so its state can be read here.
    EXPECT_EQ(first->get_State(), ServiceHost::Released);
    Step();
    EXPECT_FALSE(first);
    EXPECT_TRUE(HostObjects().empty());

    ServiceHost* second = ServiceHost::Acquire();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(ServiceHost::get_UseCount(), 1);
    EXPECT_EQ(HostObjects().size(), 1u);
}

TEST_F(ServiceHostTest, HandlesReleaseOnceAndTheCountNeverGoesNegative) {
    // The kept handle holds the count above zero. If releasing the other handle twice gave back
    // two uses, the count would be 0 instead of 1.
    std::shared_ptr<ServiceHostHandle> kept = ServiceHostHandle::AcquireHandle();
    std::shared_ptr<ServiceHostHandle> handle = ServiceHostHandle::AcquireHandle();
    ServiceHost* host = handle->GetHost();
    ASSERT_NE(host, nullptr);
    handle->Release();
    handle->Release();
    EXPECT_EQ(handle->GetHost(), nullptr);
    EXPECT_EQ(ServiceHost::get_UseCount(), 1);
    EXPECT_EQ(kept->GetHost(), host);

    kept->Release();
    host->Release();  // no use left to give back
    EXPECT_EQ(ServiceHost::get_UseCount(), 0);
}

TEST_F(ServiceHostTest, ReleasingAHostThatIsNotCurrentChangesNothing) {
    GameObject* stray = GameObject::Create("Stray");
    // Added directly and not through Acquire, so it is neither the current host nor counted as a
    // use.
    ServiceHost* notCurrent = stray->AddComponent<ServiceHost>();
    ServiceHost* host = ServiceHost::Acquire();
    notCurrent->Release();
    EXPECT_EQ(ServiceHost::get_Current(), host);
    EXPECT_EQ(ServiceHost::get_UseCount(), 1);
}

TEST_F(ServiceHostTest, TwoDetachedRoutinesShareOneHostThatGoesWhenBothHaveEnded) {
    int ranShort = 0, ranLong = 0;
    bool shortDone = false, longDone = false;
    DetachedCoroutine shortOne(CountFrames(2, ranShort, shortDone));
    DetachedCoroutine longOne(CountFrames(5, ranLong, longDone));
    EXPECT_TRUE(shortOne.Start());
    EXPECT_TRUE(longOne.Start());
    EXPECT_EQ(HostObjects().size(), 1u);
    EXPECT_EQ(ServiceHost::get_UseCount(), 2);

    // Three steps are enough for the routine of 2 frames but not for the one of 5, which ends
    // within the 3 + 4 = 7 steps in all.
    Step(3);
    EXPECT_TRUE(shortDone);
    EXPECT_FALSE(longDone);
    EXPECT_EQ(ServiceHost::get_UseCount(), 1);
    EXPECT_EQ(HostObjects().size(), 1u);

    Step(4);
    EXPECT_TRUE(longDone);
    EXPECT_EQ(ranLong, 5);
    EXPECT_EQ(ServiceHost::get_UseCount(), 0);
    EXPECT_TRUE(HostObjects().empty());
}

TEST_F(ServiceHostTest, TheHostAndItsRoutineSurviveALevelLoad) {
    engine::SceneManager::LoadLevel("Menu");
    int ran = 0;
    bool done = false;
    DetachedCoroutine routine(CountFrames(4, ran, done));
    ASSERT_TRUE(routine.Start());
    Ref<ServiceHost> host = ServiceHost::get_Current();
    Step();
    engine::SceneManager::LoadLevel("Range");
    ASSERT_EQ(GameObject::Find("MenuRoot"), nullptr);  // the load did replace the scene
    EXPECT_TRUE(host);
    Step(5);
    EXPECT_TRUE(done);
    EXPECT_EQ(ran, 4);
}

TEST_F(ServiceHostTest, AHostDestroyedFromOutsideIsReplacedOnTheNextAcquire) {
    int ran = 0;
    bool done = false;
    DetachedCoroutine routine(CountFrames(10, ran, done));
    ASSERT_TRUE(routine.Start());
    Ref<ServiceHost> first = ServiceHost::get_Current();
    Step();
    engine::Object::DestroyImmediate(first->get_gameObject());
    EXPECT_EQ(ServiceHost::get_Current(), nullptr);
    // The routine had not reached its end, yet the count must drop to 0 with the host, or the next
    // Acquire would make it 2.
    EXPECT_EQ(ServiceHost::get_UseCount(), 0);

    ServiceHost* second = ServiceHost::Acquire();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(first);
    EXPECT_EQ(ServiceHost::get_UseCount(), 1);
    // Twelve steps exceed the 10 frames the routine needs, so a false flag means it was stopped,
    // not that it is still under way.
    Step(12);
    EXPECT_FALSE(done);  // the routine ended with its host
}

TEST_F(ServiceHostTest, ADetachedRoutineStartsOnlyOnce) {
    int ran = 0;
    bool done = false;
    DetachedCoroutine routine(CountFrames(1, ran, done));
    EXPECT_TRUE(routine.Start());
    EXPECT_FALSE(routine.Start());
    // The refused start must not take a second use.
    EXPECT_EQ(ServiceHost::get_UseCount(), 1);
}

// The quitting flag lasts for the process, so this runs in a child process.
TEST(ServiceHostQuit, NoHostIsMadeAfterTheApplicationQuitMessage) {
    // The threadsafe style re-runs the test binary for the child instead of only forking. The
    // child reports through its exit code, which is 0 only if both Acquire and Start refuse after
    // the quit message; std::_Exit then leaves without running destructors.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            TempDataFolder folder;
            engine::Engine world;
            ServiceHost* host = ServiceHost::Acquire();
            engine::Application::Quit();
            world.Step();  // sends the quit message
            host->Release();
            world.Step();
            int ran = 0;
            bool done = false;
            DetachedCoroutine routine(CountFrames(1, ran, done));
            const bool refused = ServiceHost::Acquire() == nullptr && !routine.Start();
            std::_Exit(refused ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
