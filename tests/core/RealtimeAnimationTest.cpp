/*
 * Plays animation clips through a coroutine that advances them on real time, with the game clock
 * stopped. The fixture fixes the frame length and sets the time scale to zero, so a clip's
 * position can be computed from the number of steps. The tests check that position, and whether
 * and when the completion callback comes.
 */
#include "core/RealtimeAnimation.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/EngineFixture.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationState.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

using engine::WrapMode;

namespace {

// Frames of 1/64 s with the game paused: only real time passes.
class RealtimeAnimationTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // 1/64 is exact in binary, so the sums of frame times carry no rounding: 16 frames are
        // exactly 0.25 s.
        GetEngine().set_frameStep(1.0f / 64.0f);
        animation = engine::GameObject::Create("Thermal")->AddComponent<engine::Animation>();
        animation->AddClip(engine::AnimationClip::Create("glow", 0.5f), "glow");
        animation->AddClip(engine::AnimationClip::Create("pulse", 0.25f, WrapMode::Loop), "pulse");
        engine::Time::set_timeScale(0.0f);
    }
    void TearDown() override {
        // The time scale is static, and a zero left behind would pause the tests that follow.
        engine::Time::set_timeScale(1.0f);
        EngineFixture::TearDown();
    }
    engine::Animation* animation = nullptr;
};

}  // namespace

TEST_F(RealtimeAnimationTest, AClipAdvancesOnRealTimeWhilePausedAndReportsOnceAfterItsEnd) {
    int doneAtFrame = -1;
    // Declared outside the loop because the callback captures it by reference and copies the
    // current frame number when it fires.
    int frame = 0;
    (void)animation->StartCoroutine(
        game::RealtimeAnimation::PlayRealtime(animation, "glow", false, [&] { doneAtFrame = frame; }));
    const float gameTime = engine::Time::get_time();
    std::vector<float> times;
    for (frame = 1; frame <= 40; ++frame) {
        Step();
        times.push_back(animation->GetState("glow")->get_normalizedTime());
    }
    EXPECT_EQ(engine::Time::get_time(), gameTime) << "the game clock stood still";
    EXPECT_FLOAT_EQ(times[15], 0.5f);  // 16 frames of 1/64 s of a 0.5 s clip
    EXPECT_FLOAT_EQ(times[31], 1.0f);
    EXPECT_FLOAT_EQ(times[39], 1.0f) << "a clamped clip stays at its end";
    // The clip is used up at frame 32 (32/64 = 0.5 s). The callback may come one or two frames
    // later, but not in frame 32 itself.
    EXPECT_GT(doneAtFrame, 32) << "not before the end";
    EXPECT_LE(doneAtFrame, 34);
}

TEST_F(RealtimeAnimationTest, ALoopingClipStartsOverAndNeverReports) {
    bool done = false;
    (void)animation->StartCoroutine(game::RealtimeAnimation::PlayRealtime(animation, "pulse", false, [&] { done = true; }));
    Step(16);
    // 16 frames are 0.25 s, exactly one length of the clip. At that point the loop still reads 1,
    // not 0.
    EXPECT_FLOAT_EQ(animation->GetState("pulse")->get_normalizedTime(), 1.0f);
    Step(8);
    // 24 frames in all are 0.375 s, or 1.5 lengths, which wraps to 0.5.
    EXPECT_FLOAT_EQ(animation->GetState("pulse")->get_normalizedTime(), 0.5f);
    Step(100);
    EXPECT_FALSE(done);
}

TEST_F(RealtimeAnimationTest, ImmediateOrMissingClipsEndAtOnce) {
    int calls = 0;
    (void)animation->StartCoroutine(game::RealtimeAnimation::PlayRealtime(animation, "glow", true, [&] { ++calls; }));
    EXPECT_TRUE(animation->IsPlaying("glow"));
    Step(40);
    EXPECT_EQ(calls, 0) << "an immediate clip has no callback";
    EXPECT_FLOAT_EQ(animation->GetState("glow")->get_normalizedTime(), 0.0f) << "paused: the game clock moves it";

    (void)animation->StartCoroutine(game::RealtimeAnimation::PlayRealtime(animation, "none", false, [&] { ++calls; }));
    // Checked without a Step: for a missing clip the callback already runs inside StartCoroutine.
    EXPECT_EQ(calls, 1);
}
