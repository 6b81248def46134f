/*
 * Checks that NativeMessageQueue carries callbacks and messages from the posting thread to the one
 * that calls Drain, in one shared order. The queue is static, so the fixture empties it before and
 * after each test. Drain returns how many entries it took, counting a callback that threw but not
 * one posted during the drain.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "common/TextReceiver.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/NativeMessageQueue.h"

using engine::NativeMessageQueue;

namespace {

class NativeMessageQueueTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        NativeMessageQueue::Clear();
    }
    void TearDown() override {
        NativeMessageQueue::Clear();
        EngineFixture::TearDown();
    }
};

TEST_F(NativeMessageQueueTest, CallbacksRunOnTheDrainingThreadInPostingOrderWithTheMessages) {
    TextReceiver& receiver = *engine::GameObject::Create("Receiver")->AddComponent<TextReceiver>();
    std::vector<std::string> order;
    std::thread::id callbackThread;
    std::thread([&] {
        NativeMessageQueue::PostCallback([&] {
            order.push_back("callback 1:" + std::to_string(receiver.received.size()));
            callbackThread = std::this_thread::get_id();
        });
        NativeMessageQueue::Post("Receiver", "OnStatus", "text");
        NativeMessageQueue::PostCallback([&] { order.push_back("callback 2:" + std::to_string(receiver.received.size())); });
        // An empty callback is not queued, so these four posts leave 3 entries pending.
        NativeMessageQueue::PostCallback({});
    }).join();
    EXPECT_EQ(NativeMessageQueue::get_pendingCount(), 3u);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(NativeMessageQueue::Drain(), 3u);
    // The sizes show the interleaving: callback 1 runs before the message arrives and sees 0,
    // callback 2 runs after it and sees 1.
    EXPECT_EQ(order, (std::vector<std::string>{"callback 1:0", "callback 2:1"}));
    EXPECT_EQ(callbackThread, std::this_thread::get_id());
}

TEST_F(NativeMessageQueueTest, FailingCallbackIsLoggedAndTheBatchGoesOn) {
    int ran = 0;
    NativeMessageQueue::PostCallback([] { throw engine::InvalidOperationException("callback broke"); });
    NativeMessageQueue::PostCallback([&] { ++ran; });
    LogCapture log;
    EXPECT_EQ(NativeMessageQueue::Drain(), 2u);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Exception, "callback broke")) << log.Dump();
}

TEST_F(NativeMessageQueueTest, CallbackPostedWhileDrainingWaitsForTheNextDrain) {
    int inner = 0;
    // Leaving the inner callback for the next drain means a callback that keeps reposting itself
    // cannot hold Drain in an endless loop.
    NativeMessageQueue::PostCallback([&] { NativeMessageQueue::PostCallback([&] { ++inner; }); });
    EXPECT_EQ(NativeMessageQueue::Drain(), 1u);
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(NativeMessageQueue::Drain(), 1u);
    EXPECT_EQ(inner, 1);
}

}  // namespace
