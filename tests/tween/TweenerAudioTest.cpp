/*
 * Checks the audio tweens: fading volume and pitch to or from given values, playing a clip once,
 * and moving a source a single step. A call queues a tween that finds its source and begins on a
 * later frame, so tests step the engine before they look at the result. The probe's log shows
 * whether a completion callback ran, and the tween counts show that nothing is left behind.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TweenFixture.h"
#include "common/AssetBytes.h"
#include "common/LogCapture.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"

using game::Tweener;

namespace {

class TweenerAudio : public TweenFixture {
protected:
    void SetUp() override {
        TweenFixture::SetUp();
        // One channel at 1000 samples per second with 3000 samples gives the three seconds that
        // the one-shot timings below are built on.
        const std::string wave = WaveBytes(1, 1000, 3000);  // 3 s
        clip = engine::AudioClip::FromFileBytes("Blip", std::vector<std::uint8_t>(wave.begin(), wave.end()));
        ASSERT_NEAR(clip->get_length(), 3.0f, 1e-4f);
    }
    static game::TweenArgs Args(std::vector<std::any> items) { return Tweener::MakeArgs(std::move(items)); }
    // Builds the alternating keys and values of a one-shot, with `extra` appended as further
    // pairs. The table holds a plain pointer to the clip, so the fixture's shared_ptr has to keep
    // it alive.
    std::vector<std::any> OneShot(std::vector<std::any> extra) const {
        std::vector<std::any> items{std::string("audioclip"), clip.get(), std::string("oncomplete"),
                                    std::string("Completed")};
        items.insert(items.end(), extra.begin(), extra.end());
        return items;
    }

    std::shared_ptr<engine::AudioClip> clip;
};

}  // namespace

TEST_F(TweenerAudio, ToEndsOnTheExactVolumeAndPitch) {
    auto* source = object->AddComponent<engine::AudioSource>();
    Tweener::AudioTo(object, 0.25f, 1.5f, 1.0f);
    // The first step starts the tween and the other 30 make half a second at 60 fps. Volume is
    // then halfway from 1 to 0.25, which is 0.625, and pitch halfway from 1 to 1.5.
    Step(31);
    EXPECT_NEAR(source->get_volume(), 0.625f, 1e-4f);  // linear by default
    EXPECT_NEAR(source->get_pitch(), 1.25f, 1e-4f);
    Step(40);
    // Compared exactly: the end must set the target values themselves and not the last
    // interpolated ones.
    EXPECT_EQ(source->get_volume(), 0.25f);
    EXPECT_EQ(source->get_pitch(), 1.5f);
}

TEST_F(TweenerAudio, FromNeedsASourceAndReturnsToItsValues) {
    // Without a source there are no values to return to, so the call must leave no tween, no
    // stored arguments and no newly added source.
    Tweener::AudioFrom(object, 0.0f, 2.0f, 0.5f);
    EXPECT_EQ(Tweener::CountAll(), 0);
    EXPECT_TRUE(Tweener::get_activeArgs().empty());
    EXPECT_EQ(object->GetComponent<engine::AudioSource>(), nullptr);

    auto* source = object->AddComponent<engine::AudioSource>();
    Tweener::AudioFrom(object, Args({std::string("volume"), 0.0f, std::string("time"), 0.5f}));
    // The start value is applied during the call, before any frame. The tween then leads back to
    // the volume of 1 the source had, while the pitch, not named in the table, stays as it was.
    EXPECT_EQ(source->get_volume(), 0.0f);
    EXPECT_EQ(source->get_pitch(), 1.0f);
    Step(40);
    EXPECT_EQ(source->get_volume(), 1.0f);
    EXPECT_EQ(source->get_pitch(), 1.0f);

    // An audio tween on an object without a source removes itself when it starts.
    engine::GameObject* silent = engine::GameObject::Create("Silent");
    Tweener::AudioTo(silent, 0.5f, 1.0f, 0.5f);
    Step(2);
    EXPECT_EQ(Tweener::CountAll(), 0);
}

TEST_F(TweenerAudio, AOneShotLastsTheClipAtItsPitchOnANewQuietSource) {
    Tweener::PlayClipOnce(object, Args(OneShot({std::string("pitch"), 2.0f, std::string("time"), 10.0f})));
    Step(1);
    auto* source = object->GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->get_playOnAwake());
    EXPECT_EQ(source->get_oneShotCount(), 1);
    EXPECT_EQ(source->get_lastOneShot(), clip.get());
    auto* tween = object->GetComponent<Tweener>();
    ASSERT_NE(tween, nullptr);
    // The clip's length divided by the pitch, 3 / 2 = 1.5 seconds, replaces the 10 seconds asked
    // for.
    EXPECT_NEAR(tween->duration, 1.5f, 1e-4f);
    StepSeconds(1.4f);
    EXPECT_TRUE(probe->calls.empty());
    StepSeconds(0.2f);
    EXPECT_EQ(probe->calls, std::vector<std::string>{"complete"});
}

// Dividing the length by a pitch of zero would give no usable duration, so the clip's plain three
// seconds count: nothing at 2.9 seconds, complete by 3.1.
TEST_F(TweenerAudio, AOneShotAtPitchZeroLastsTheClipsLength) {
    auto* source = object->AddComponent<engine::AudioSource>();
    Tweener::PlayClipOnce(object, Args(OneShot({std::string("pitch"), 0.0f})));
    StepSeconds(2.9f);
    EXPECT_TRUE(probe->calls.empty());
    StepSeconds(0.2f);
    EXPECT_EQ(probe->calls, std::vector<std::string>{"complete"});
    EXPECT_EQ(source->get_oneShotCount(), 1);
    EXPECT_EQ(Tweener::CountAll(), 0);
}

// A missing clip is reported once as an error, not as an exception, and the tween goes away
// without calling oncomplete.
TEST_F(TweenerAudio, AOneShotWithoutAClipLogsAndEnds) {
    LogCapture log;
    auto* source = object->AddComponent<engine::AudioSource>();
    Tweener::PlayClipOnce(object, Args({std::string("oncomplete"), std::string("Completed")}));
    StepSeconds(2.0f);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1) << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0) << log.Dump();
    EXPECT_EQ(Tweener::CountAll(), 0);
    EXPECT_TRUE(probe->calls.empty());
    EXPECT_EQ(source->get_oneShotCount(), 0);
}

TEST_F(TweenerAudio, UpdateStepsTowardTheValuesWithoutATween) {
    Step(1);
    auto* source = object->AddComponent<engine::AudioSource>();
    Tweener::AudioUpdate(object, 0.0f, 2.0f, 1.0f);
    EXPECT_LT(source->get_volume(), 1.0f);
    EXPECT_GT(source->get_volume(), 0.0f);
    EXPECT_GT(source->get_pitch(), 1.0f);
    EXPECT_EQ(Tweener::CountAll(), 0);
}

TEST_F(TweenerAudio, AnIdenticalTweenOnTheSameSourceLeavesTheRunningOne) {
    engine::GameObject* speaker = engine::GameObject::Create("Speaker");
    auto* source = speaker->AddComponent<engine::AudioSource>();
    // Builds a new table each time, so the two tweens are alike in content and do not share one
    // table.
    const auto table = [source] {
        return Args({std::string("audiosource"), source, std::string("volume"), 0.0f, std::string("time"), 1.0f});
    };
    Tweener::AudioTo(object, table());
    StepSeconds(0.5f);
    Tweener::AudioTo(object, table());
    Step(1);
    Step(1);  // the dropped one goes at the end of its first frame
    ASSERT_EQ(Tweener::CountTweens(object), 1);
    // More than half a second shows that the first tween survived; a replacement would have run
    // for only a frame or two.
    EXPECT_GT(object->GetComponent<Tweener>()->runningTime, 0.5f);
    EXPECT_EQ(Tweener::CountAll(), 1);
}

TEST_F(TweenerAudio, AGoneSourceInTheTableIsNoSource) {
    LogCapture log;
    engine::GameObject* speaker = engine::GameObject::Create("Speaker");
    auto* source = speaker->AddComponent<engine::AudioSource>();
    Tweener::AudioTo(object, Args({std::string("audiosource"), source, std::string("volume"), 0.0f,
                                   std::string("time"), 1.0f}));
    // Sets the volume to 0.5 at once, which is the value the check after the destruction expects
    // to find untouched.
    Tweener::AudioFrom(object, Args({std::string("audiosource"), source, std::string("volume"), 0.5f}));
    Tweener::PlayClipOnce(object, Args(OneShot({std::string("audiosource"), source})));
    ASSERT_EQ(Tweener::CountAll(), 3);
    engine::Object::DestroyImmediate(source);  // its memory lasts to the end of the frame
    Tweener::AudioUpdate(object, Args({std::string("audiosource"), source, std::string("volume"), 0.0f}));
    Tweener::AudioFrom(object, Args({std::string("audiosource"), source, std::string("volume"), 0.0f}));
    EXPECT_EQ(source->get_volume(), 0.5f);  // neither touched the gone source
    EXPECT_EQ(Tweener::CountAll(), 3);
    Step(1);  // the tweens start on a gone source and remove themselves; the sound is not moved elsewhere
    EXPECT_EQ(Tweener::CountAll(), 0);
    EXPECT_EQ(object->GetComponent<engine::AudioSource>(), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1) << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0) << log.Dump();
    // Longer than the three-second clip, so a completion still pending from the one-shot would
    // have shown up by now.
    StepSeconds(3.5f);
    EXPECT_TRUE(probe->calls.empty());
    // A null clip or source is a null value, which no table takes.
    EXPECT_THROW(Tweener::PlayClipOnce(object, nullptr, 0.0f), engine::ArgumentException);
    // The cast gives the null the type of a source pointer, so the table is refused for a null of
    // the right type and not for an unknown one.
    EXPECT_THROW(Tweener::AudioTo(object, Args({std::string("audiosource"), static_cast<engine::AudioSource*>(nullptr)})),
                 engine::ArgumentException);
    EXPECT_EQ(Tweener::CountAll(), 0);
}

TEST_F(TweenerAudio, AOneShotLikeOneStillPlayingPlaysItsSoundAndLeavesTheFirstToComplete) {
    auto* source = object->AddComponent<engine::AudioSource>();
    Tweener::PlayClipOnce(object, Args(OneShot({})));
    StepSeconds(1.0f);
    Tweener::PlayClipOnce(object, Args(OneShot({})));
    Step(2);
    EXPECT_EQ(source->get_oneShotCount(), 2);
    EXPECT_EQ(Tweener::CountAll(), 1);
    ASSERT_EQ(Tweener::CountTweens(object), 1);
    // The remaining tween is the first one. The second played its sound and was then dropped, so
    // completion comes once, three seconds after the first start and not after the second.
    EXPECT_GT(object->GetComponent<Tweener>()->runningTime, 1.0f);
    StepSeconds(2.1f);  // the first one's three seconds are over
    EXPECT_EQ(probe->calls, std::vector<std::string>{"complete"});
    EXPECT_EQ(Tweener::CountAll(), 0);
}
