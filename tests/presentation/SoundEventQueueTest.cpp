/*
 * Checks the queue that plays sound requests one after another: the gap between sounds, delays and
 * wait limits, suppressed names, mission-only requests and players that go ahead of named
 * requests. Tests put requests in, step the engine and look at what is current and what is still
 * pending. A request that is dropped or refused uses up its frame but leaves no gap, whereas a
 * sound that played does.
 */
#include "presentation/SoundEventQueue.h"

#include <gtest/gtest.h>

#include "common/LogCapture.h"
#include "engine/GameObject.h"
#include "presentation/SoundContentFixture.h"
#include "presentation/TSoundThemeEventClip.h"
#include "presentation/TSoundThemePlayer.h"

namespace {

using game::SoundEventQueue;

class SoundEventQueueTest : public sound_fixture::SoundContentFixture {
protected:
    // The base SetUp comes first because the queue plays from the content it builds.
    void SetUp() override {
        SoundContentFixture::SetUp();
        queue = engine::GameObject::Create("Queue")->AddComponent<SoundEventQueue>();
    }
    // Owned by its engine object, which the engine fixture cleans up.
    SoundEventQueue* queue = nullptr;
    // As a member it exists before SetUp runs, so messages logged during setup are captured as
    // well.
    LogCapture log;
};

TEST_F(SoundEventQueueTest, OneSoundAtATimeWithAGapBetween) {
    queue->Enqueue("Shot", false, std::string("Sounds.Base"), 0.0f);  // 0.5 s
    queue->Enqueue("Pick", false, std::string("Sounds.Base"), 0.0f);
    Step();
    ASSERT_NE(queue->get_Current(), nullptr);
    EXPECT_EQ(queue->get_Pending().size(), 1u);
    // Shot lasts 0.5 s, so at 0.55 s it is over and Pick is still held back. At about 0.91 s Pick
    // must have started. The test therefore accepts a gap between roughly 0.05 and 0.4 s.
    StepSeconds(0.55f);
    EXPECT_EQ(queue->get_Current(), nullptr) << "the first has ended";
    EXPECT_EQ(queue->get_Pending().size(), 1u) << "the gap holds the second back";
    StepSeconds(0.36f);
    EXPECT_NE(queue->get_Current(), nullptr);
    EXPECT_TRUE(queue->get_Pending().empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Sound: 'Shot'"));
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Sound: 'Pick'"));
}

TEST_F(SoundEventQueueTest, ALongHeadDelayHoldsTheOthersUntilTheyExpire) {
    // This request stands at the head with a 3 s delay. The one behind it has no delay, yet it may
    // not overtake.
    queue->Enqueue("Voice", false, std::string("Sounds.Base"), 3.0f);  // no wait limit
    queue->Enqueue("Shot", false, std::string("Sounds.Base"), 0.0f);   // waits at most 1 s
    StepSeconds(0.9f);
    EXPECT_EQ(queue->get_Pending().size(), 2u);
    // 1.2 s have passed in all, beyond Shot's limit of 1 s but well short of Voice's delay.
    StepSeconds(0.3f);
    ASSERT_EQ(queue->get_Pending().size(), 1u) << "the one behind expired";
    EXPECT_EQ(queue->get_Pending().front().EventName, "Voice");
    // At 3.2 s the 3 s delay is over, and Voice plays although it waited far longer than Shot was
    // allowed to.
    StepSeconds(2.0f);
    EXPECT_NE(queue->get_Current(), nullptr) << "MaxWait 0 waits without limit";
}

TEST_F(SoundEventQueueTest, SuppressionMissionOnlyAndPlayersFirst) {
    // The name is suppressed before it is requested. The first request uses the suppression up, so
    // the second one is accepted.
    queue->Suppress("Shot");
    queue->Enqueue("Shot", false, std::string("Sounds.Base"), 0.0f);
    EXPECT_TRUE(queue->get_Pending().empty()) << "a suppressed name is dropped once";
    queue->Enqueue("Shot", false, std::string("Sounds.Base"), 0.0f);
    EXPECT_EQ(queue->get_Pending().size(), 1u);
    queue->Enqueue("", false, std::string("Sounds.Base"), 0.0f);
    // "Sounds" has a single part and so names no theme within it.
    queue->Enqueue("Shot", false, std::string("Sounds"), 0.0f);
    EXPECT_EQ(queue->get_Pending().size(), 1u) << "an empty name or a theme without a name is refused";

    auto* first = engine::GameObject::Create("First")->AddComponent<game::TSoundThemePlayer>();
    auto* second = engine::GameObject::Create("Second")->AddComponent<game::TSoundThemePlayer>();
    // Players go in front of the waiting Shot but keep their own order, which gives first, second,
    // Shot.
    queue->EnqueuePlayer(first);
    queue->EnqueuePlayer(second);
    ASSERT_EQ(queue->get_Pending().size(), 3u);
    EXPECT_EQ(queue->get_Pending()[0].Player.get(), first);
    EXPECT_EQ(queue->get_Pending()[1].Player.get(), second);
    EXPECT_EQ(queue->get_Pending()[2].EventName, "Shot");

    // A mission-only request whose turn comes outside a mission is dropped.
    SoundEventQueue* other = engine::GameObject::Create("Other")->AddComponent<SoundEventQueue>();
    other->Enqueue("Shot", true, std::string("Sounds.Base"), 0.0f);
    other->Enqueue("Pick", false, std::string("Sounds.Base"), 0.0f);
    // This frame goes to dropping the mission-only request. Pick stays pending until the next one.
    Step();
    EXPECT_EQ(other->get_Current(), nullptr);
    ASSERT_EQ(other->get_Pending().size(), 1u);
    Step();
    EXPECT_NE(other->get_Current(), nullptr) << "the next request plays in the next frame";
}

TEST_F(SoundEventQueueTest, NoThemeMeansTheDefaultAndARefusedRequestLetsTheNextPlayInTheNextFrame) {
    queue->Enqueue("Shot", false, game::ContentPath::Null(), 0.0f);
    ASSERT_EQ(queue->get_Pending().size(), 1u);
    EXPECT_EQ(queue->get_Pending().front().Theme.ToString(), SoundEventQueue::kDefaultPath);
    // Suppression works on the event name, so it also catches a request that names no theme. The
    // pending count stays at 1.
    queue->Suppress("Shot");
    queue->Enqueue("Shot", false, game::ContentPath::Null(), 0.0f);
    ASSERT_EQ(queue->get_Pending().size(), 1u);

    // The default theme is not in this content: the player refuses, and the request is gone.
    Step();
    EXPECT_EQ(queue->get_Current(), nullptr);
    EXPECT_TRUE(queue->get_Pending().empty());

    // The theme exists this time and the event does not, a different refusal from the missing
    // theme above.
    queue->Enqueue("NoSuchEvent", false, std::string("Sounds.Base"), 0.0f);
    queue->Enqueue("Pick", false, std::string("Sounds.Base"), 0.0f);
    Step();
    EXPECT_EQ(queue->get_Current(), nullptr) << "the theme has no such event";
    ASSERT_EQ(queue->get_Pending().size(), 1u);
    // One frame is enough here, unlike after a sound that played, where the gap would hold Pick
    // back.
    Step();
    EXPECT_NE(queue->get_Current(), nullptr) << "no gap after a refusal";
    EXPECT_TRUE(queue->get_Pending().empty());
}

}  // namespace
