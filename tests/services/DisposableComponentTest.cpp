/*
 * Follows a component's disposal through three routes: directly on the main thread, during
 * quitting, and from a worker thread. Clean-up runs once in each, while destruction of the game
 * object waits for a frame step and is left out when quitting. A counting subclass records the
 * clean-ups, and a Ref held beside the raw pointer shows whether the object still exists.
 */
#include "services/DisposableComponent.h"

#include <gtest/gtest.h>

#include <thread>

#include "common/EngineFixture.h"
#include "content/ThreadHelper.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "services/DeviceInfo.h"

namespace {

// Records where and how often its clean-up ran.
class CountingDisposable : public game::DisposableComponent {
public:
    void OnDispose(bool disposing) override {
        ++cleanups;
        thread = std::this_thread::get_id();
        DisposableComponent::OnDispose(disposing);
    }
    int cleanups = 0;
    std::thread::id thread;
};

class DisposableComponentTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A worker's disposal is queued for the main thread, so the helper is started before any
        // test needs it.
        game::ThreadHelper::EnsureInstanceStarted();
    }
    void TearDown() override {
        // The quitting flag is static; left set, it would stop later disposals from destroying
        // their objects.
        game::DeviceInfo::set_IsQuitting(false);
        EngineFixture::TearDown();
    }
};

TEST_F(DisposableComponentTest, DisposingTwiceCleansUpAndDestroysOnce) {
    engine::GameObject* object = engine::GameObject::Create("Disposable");
    auto* component = object->AddComponent<CountingDisposable>();
    const engine::Ref<engine::GameObject> handle(object);
    component->Dispose();
    component->Dispose();
    // The component can still be read here because its object lives until the step below.
    EXPECT_EQ(component->cleanups, 1);
    EXPECT_TRUE(component->get_Disposed());
    Step();
    EXPECT_EQ(handle.get(), nullptr) << "destroyed at the end of the frame";
}

TEST_F(DisposableComponentTest, WhileQuittingNothingIsDestroyed) {
    engine::GameObject* object = engine::GameObject::Create("Disposable");
    auto* component = object->AddComponent<CountingDisposable>();
    const engine::Ref<engine::GameObject> handle(object);
    game::DeviceInfo::set_IsQuitting(true);
    component->Dispose();
    Step();
    EXPECT_EQ(component->cleanups, 1);
    EXPECT_NE(handle.get(), nullptr);
}

TEST_F(DisposableComponentTest, ADisposalFromAWorkerThreadCleansUpOnTheMainThread) {
    engine::GameObject* object = engine::GameObject::Create("Disposable");
    auto* component = object->AddComponent<CountingDisposable>();
    const engine::Ref<engine::GameObject> handle(object);
    // Joining first makes it safe to read the plain int counter from this thread.
    std::thread([component] { component->Dispose(); }).join();
    EXPECT_EQ(component->cleanups, 0) << "queued, not run on the worker";
    Step(2);
    EXPECT_EQ(component->cleanups, 1);
    EXPECT_EQ(component->thread, std::this_thread::get_id());
    EXPECT_EQ(handle.get(), nullptr);
}

}  // namespace
