/*
 * Drives the memory monitor through its single instance: its answer to a memory warning, its
 * memory sample and its collection coroutine. A warning goes from the app controller into the
 * native message queue, Drain delivers it, and the frames stepped afterwards let the unload run
 * and be counted. The queue, the app controller and the quitting flag are static state shared
 * between tests, so the fixture resets them.
 */
#include "services/MemoryMonitor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "engine/GC.h"
#include "engine/GameObject.h"
#include "engine/NativeMessageQueue.h"
#include "engine/Ref.h"
#include "engine/Texture2D.h"
#include "platform/CustomAppController.h"
#include "services/DeviceInfo.h"

using game::MemoryMonitor;

namespace {

class MemoryMonitorTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::NativeMessageQueue::Clear();
    }
    void TearDown() override {
        // The statics are put back before the base teardown. The quitting flag matters most: one
        // test leaves it true, and while it is set Create makes no monitor.
        engine::NativeMessageQueue::Clear();
        platform::CustomAppController::Reset();
        game::DeviceInfo::set_IsQuitting(false);
        EngineFixture::TearDown();
    }
    // The device warns; the runner hands the message over, the unload runs.
    void Warn() {
        platform::CustomAppController::DidReceiveMemoryWarning();
        engine::NativeMessageQueue::Drain();
        Step(3);
    }
};

TEST_F(MemoryMonitorTest, AWarningUnloadsUnusedAssetsOnlyWhenConfigured) {
    MemoryMonitor::Create();
    MemoryMonitor* monitor = MemoryMonitor::get_Instance();
    ASSERT_NE(monitor, nullptr);
    Step();
    Warn();
    EXPECT_EQ(monitor->get_UnloadCount(), 1);

    // The count adds up over the monitor's life, so an unload on the second warning would show as
    // 2.
    monitor->unloadOnMemoryWarning = false;
    Warn();
    EXPECT_EQ(monitor->get_UnloadCount(), 1);
}

TEST_F(MemoryMonitorTest, ALaterMonitorRemovesItselfAndTheFirstKeepsListening) {
    MemoryMonitor::Create();
    MemoryMonitor* first = MemoryMonitor::get_Instance();
    engine::GameObject* other = engine::GameObject::Create("SceneMonitor");
    // A Ref reads as null once its component is destroyed, where a raw pointer would dangle; that
    // is how the removal is seen.
    const engine::Ref<MemoryMonitor> second(other->AddComponent<MemoryMonitor>());
    Step();
    EXPECT_EQ(second.get(), nullptr);
    EXPECT_EQ(MemoryMonitor::get_Instance(), first);
    Warn();
    EXPECT_EQ(first->get_UnloadCount(), 1);

    MemoryMonitor::DestroyInstance();
    Step();
    EXPECT_EQ(MemoryMonitor::get_Instance(), nullptr);
    game::DeviceInfo::set_IsQuitting(true);
    MemoryMonitor::Create();
    EXPECT_EQ(MemoryMonitor::get_Instance(), nullptr) << "nothing is made while quitting";
}

TEST_F(MemoryMonitorTest, TrackingSamplesWhenSwitchedOn) {
    MemoryMonitor::Create();
    MemoryMonitor* monitor = MemoryMonitor::get_Instance();
    monitor->set_Tracking(true);
    const float sampled = monitor->get_SampledMemory();
    EXPECT_GE(sampled, 0.0f);
    // a whole number of hundredths (the float need not hold it exactly)
    EXPECT_NEAR(std::round(sampled * 100.0f), sampled * 100.0f, 1e-3f) << "two decimals";
    monitor->set_Tracking(true);
    EXPECT_TRUE(monitor->get_Tracking());

    // The process grows by 64 MB: a second switch-on keeps the first sample,
    // switching off and on again takes a new one.
    std::vector<char> grown(std::size_t{64} << 20, 1);
    monitor->set_Tracking(true);
    EXPECT_EQ(monitor->get_SampledMemory(), sampled) << "already on: not sampled again";
    monitor->set_Tracking(false);
    EXPECT_EQ(monitor->get_SampledMemory(), sampled) << "switching off keeps the sample";
    monitor->set_Tracking(true);
    // The vector is filled with ones, so its pages are really written and count as used memory.
    // Asking for half of the 64 MB leaves room for memory given back meanwhile, and reading an
    // element in the message keeps the vector needed up to here.
    EXPECT_GT(monitor->get_SampledMemory(), sampled + 32.0f) << "grown by " << static_cast<int>(grown[grown.size() / 2]) * 64 << " MB";
}

TEST_F(MemoryMonitorTest, TheCollectionRoutineWaitsOneFrameThenCollectsItsGeneration) {
    MemoryMonitor::Create();
    MemoryMonitor* monitor = MemoryMonitor::get_Instance();
    const int youngBefore = engine::GC::CollectionCount(0);
    const int oldBefore = engine::GC::CollectionCount(engine::GC::MaxGeneration);
    monitor->StartCoroutine(MemoryMonitor::CollectionRoutine(0));
    EXPECT_EQ(engine::GC::CollectionCount(0), youngBefore) << "nothing is collected before the next frame";
    Step();
    EXPECT_EQ(engine::GC::CollectionCount(0), youngBefore + 1);
    EXPECT_EQ(engine::GC::CollectionCount(engine::GC::MaxGeneration), oldBefore) << "only generation 0";
    // Two more frames would show a routine that loops instead of ending.
    Step(2);
    EXPECT_EQ(engine::GC::CollectionCount(0), youngBefore + 1) << "once";

    LogCapture log;
    // The exception is raised inside the coroutine and is looked for in the log, so the capture
    // has to exist before the start.
    monitor->StartCoroutine(MemoryMonitor::CollectionRoutine(-1));
    Step(2);
    EXPECT_TRUE(log.Contains(engine::LogType::Exception, "ArgumentOutOfRangeException")) << log.Dump();
    EXPECT_EQ(engine::GC::CollectionCount(0), youngBefore + 1) << "a negative generation collects nothing";
}

}  // namespace
