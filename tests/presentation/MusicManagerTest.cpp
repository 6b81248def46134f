/*
 * Drives the music manager through stingers, cross-fades, pauses and stops, and reads the outcome
 * from its three channels. An event names its channel: channel 0 carries the main music, channel 1
 * a stinger that plays once and holds channel 0 meanwhile, and channel 2 a second layer. Fades run
 * as coroutines on the manager, so a test makes a request, steps frames and then looks at levels,
 * flags and sources. A cross-fade puts a new channel object in the old one's place, so channels
 * are looked up afresh and old objects are watched through Ref.
 */
#include "presentation/MusicManager.h"

#include <gtest/gtest.h>

#include "common/LogCapture.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Object.h"
#include "platform/DeviceProfile.h"
#include "presentation/AudioVolumeSettings.h"
#include "presentation/SoundContentFixture.h"

namespace {

using game::MusicChannel;
using game::MusicManager;

class MusicManagerTest : public sound_fixture::SoundContentFixture {
protected:
    // The base fixture goes first, since the manager and its content depend on what it sets up.
    void SetUp() override {
        SoundContentFixture::SetUp();
        music = MusicManager::get_Instance();
        ASSERT_NE(music, nullptr);
    }
    // The device profile is applied to the engine as a whole. An empty one takes back what
    // OtherAudio has set before the base fixture shuts down.
    void TearDown() override {
        platform::DeviceProfile::Parse("{}", "<test>").ApplyToEngine();
        SoundContentFixture::TearDown();
    }
    // Tells the engine, through a parsed device profile, whether another app's audio is playing.
    static void OtherAudio(bool playing) {
        platform::DeviceProfile::Parse(std::string(R"({"services": {"audio": {"otherAudioPlaying": )") +
                                           (playing ? "true" : "false") + "}}}",
                                       "<test>")
            .ApplyToEngine();
    }
    // The reference is to the channel that holds this index now. After a cross-fade it has to be
    // fetched again, because another channel may have taken the place.
    [[nodiscard]] MusicChannel& Channel(int index) const { return *music->GetChannel(index); }

    MusicManager* music = nullptr;
    LogCapture log;
};

TEST_F(MusicManagerTest, AStingerFadesTheMusicOutPlaysOnceAndGivesItBack) {
    music->PlayPath("Music.mission");
    StepSeconds(1.0f);
    ASSERT_TRUE(Channel(0).IsPlaying());
    EXPECT_FLOAT_EQ(Channel(0).get_FadeLevel(), 1.0f);
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "Music: event 'Music.mission'"));
    // Asking for the event that is already playing must not start a fade, so the manager stays
    // idle.
    music->PlayPath("Music.mission");
    EXPECT_TRUE(music->get_IsIdle()) << "the event playing already changes nothing";

    music->PlayPath("Music.sting");
    StepSeconds(0.5f);
    // The fade-out lasts 1 s, so half a second in, the level is 0.5. The stinger does not start
    // until the music has faded out and been paused.
    EXPECT_NEAR(Channel(0).get_FadeLevel(), 0.5f, 0.05f) << "the music fades out over the stinger's fade-out";
    EXPECT_TRUE(Channel(1).IsStopped());
    StepSeconds(0.6f);
    EXPECT_TRUE(Channel(0).IsPaused());
    ASSERT_TRUE(Channel(1).IsPlaying());
    // The stinger comes in at full level, without a fade-in of its own.
    EXPECT_FLOAT_EQ(Channel(1).get_FadeLevel(), 1.0f);
    EXPECT_FALSE(Channel(1).get_Source()->get_loop()) << "channel 1 plays once";

    // A second stinger while the first plays is ignored; a channel-0 event waits under it.
    music->PlayPath("Music.sting2");
    EXPECT_EQ(Channel(1).get_Schema()->Key.ToString(), "Music.sting");
    // The new event takes over channel 0 at once but stays paused, and it is what will be heard
    // when the stinger ends.
    music->PlayPath("Music.menu");
    EXPECT_EQ(Channel(0).get_Schema()->Key.ToString(), "Music.menu");
    EXPECT_TRUE(Channel(0).IsPaused()) << "held while the stinger plays";

    // By now the stinger has run out. Its end, not a further request, is what releases channel 0.
    StepSeconds(2.1f);
    EXPECT_TRUE(Channel(1).IsStopped());
    ASSERT_TRUE(Channel(0).IsPlaying());
    EXPECT_FALSE(Channel(0).IsPaused());
    EXPECT_LT(Channel(0).get_FadeLevel(), 1.0f) << "fading back in";
    StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(Channel(0).get_FadeLevel(), 1.0f);
}

TEST_F(MusicManagerTest, TheStingerResumesTheMusicWhereItWasKept) {
    music->PlayPath("Music.mission");
    StepSeconds(2.0f);
    music->PlayPath("Music.sting");
    StepSeconds(1.1f);
    ASSERT_TRUE(Channel(0).IsPaused());
    const float kept = Channel(0).get_PausedTime();
    // The music keeps running during the fade-out, so it is held at about 2 + 1 = 3 s and not at
    // the 2 s of the request.
    EXPECT_GT(kept, 2.5f);
    StepSeconds(2.05f);
    ASSERT_TRUE(Channel(0).IsPlaying());
    // Resumed where it was kept, not from the start: the frames since the
    // stinger's end are all it has moved on.
    EXPECT_GE(Channel(0).get_Source()->get_time(), kept);
    EXPECT_LT(Channel(0).get_Source()->get_time(), kept + 0.25f);
}

TEST_F(MusicManagerTest, TheDeviceMusicHoldIsReleasedOnReturnToTheForeground) {
    // The device's music is already playing when the event is requested, so the channel gets the
    // event but is suspended from the start.
    OtherAudio(true);
    music->PlayPath("Music.mission");
    EXPECT_TRUE(Channel(0).IsSuspended()) << "loaded but held for the device's music";
    EXPECT_TRUE(music->get_MusicHeldForOtherAudio());
    OtherAudio(false);
    // A pause value of false marks the return to the foreground. The device's music has stopped by
    // then, so the channel is released.
    music->OnApplicationPause(false);
    EXPECT_FALSE(Channel(0).IsSuspended());
    Step();
    EXPECT_FLOAT_EQ(Channel(0).get_FadeLevel(), 1.0f) << "at full level";
    EXPECT_FALSE(music->get_MusicHeldForOtherAudio()) << "the hold ends when channel 0 resumes";

    // The game's pause reaches the music again.
    music->SuspendMusic();
    EXPECT_TRUE(Channel(0).IsSuspended());
    music->ResumeMusic();
    EXPECT_FALSE(Channel(0).IsSuspended());
}

TEST_F(MusicManagerTest, CrossFadingTheSecondLayerAndStoppingChannels) {
    music->PlayPath("Music.layer");
    StepSeconds(1.1f);
    // A Ref reads as null once its object is destroyed, so it can be checked after the channel has
    // let the object go.
    const engine::Ref<engine::GameObject> oldObject(Channel(2).get_GameObject());
    ASSERT_TRUE(Channel(2).IsPlaying());
    music->PlayPath("Music.layer2");
    Step();
    // The outgoing layer is kept in the temporary list while its fade runs, and channel 2 already
    // has a new object for the new layer.
    ASSERT_EQ(music->get_TemporaryChannels().size(), 1u) << "the old layer stays audible while it fades";
    EXPECT_NE(Channel(2).get_GameObject(), oldObject.get());
    StepSeconds(1.2f);
    EXPECT_TRUE(music->get_TemporaryChannels().empty());
    EXPECT_EQ(oldObject.get(), nullptr) << "its object is removed afterwards";

    // Channel 1 ignores the music volume; channel 0 follows it.
    game::AudioVolumeSettings::SetMusicVolume(0.0f);
    Step();
    EXPECT_GT(Channel(2).get_Source()->get_volume(), 0.0f);
    EXPECT_EQ(Channel(0).get_Source()->get_volume(), 0.0f);

    // The indices run from 0 to 2. A request outside that range is ignored and not recorded as the
    // last stopped channel.
    music->StopChannel(3);
    EXPECT_EQ(music->get_LastStoppedChannel(), -1) << "channel 3 does not exist";
    music->StopChannel(2);
    // A channel with an event fades out before it stops, so the stop is checked after the fade's
    // second has passed.
    StepSeconds(1.1f);
    EXPECT_TRUE(Channel(2).IsStopped());
}

TEST_F(MusicManagerTest, TwoHoldsKeepTheFirstTimeAndOneResumeClearsBoth) {
    music->PlayPath("Music.mission");
    StepSeconds(1.0f);
    // Keeping a reference is fine in this test, as nothing here cross-fades and replaces the
    // channel.
    MusicChannel& channel = Channel(0);
    channel.Pause();
    const float kept = channel.get_PausedTime();
    StepSeconds(0.5f);
    // The second hold adds its flag but must not take the time again, otherwise the place kept by
    // the first would be lost.
    channel.Suspend();
    EXPECT_EQ(channel.get_PausedTime(), kept);
    EXPECT_TRUE(channel.IsPaused());
    EXPECT_TRUE(channel.IsSuspended());
    // Holds are flags and not a count, so a single Resume ends both and puts the source back to
    // the kept time.
    channel.Resume();
    EXPECT_FALSE(channel.HasAny(MusicChannel::kPaused | MusicChannel::kSuspended));
    EXPECT_NEAR(channel.get_Source()->get_time(), kept, 0.001f);
}

// A fade that starts at its own end leaves no fade flag behind: the music is
// idle again once a game pause has held and released it.
TEST_F(MusicManagerTest, AFadeThatStartsAtItsEndLeavesTheMusicIdle) {
    music->PlayPath("Music.mission");
    StepSeconds(1.0f);
    ASSERT_FLOAT_EQ(Channel(0).get_FadeLevel(), 1.0f);
    ASSERT_TRUE(music->get_IsIdle());
    // The channel is at full level when it is held, so the fade-in after the release has nothing
    // left to do. If its flag stayed set, the manager would never report idle again.
    music->SuspendMusic();
    music->ResumeMusic();
    Step(2);
    EXPECT_TRUE(Channel(0).IsPlaying());
    EXPECT_FALSE(Channel(0).IsFadingIn());
    EXPECT_TRUE(music->get_IsIdle());

    // A fade-out of a silent channel ends at once and still reports its end.
    const auto silent = std::make_shared<MusicChannel>(1, music->get_transform());
    ASSERT_FLOAT_EQ(silent->get_FadeLevel(), 0.0f);
    int told = 0;
    // The callback writes to a local variable by reference, so the fade has to finish before the
    // test returns. One frame is enough here because the level is already 0.
    music->StartCoroutine(music->FadeOut(silent, [&told](const auto&) { ++told; }, 1.0f));
    Step();
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(silent->IsFadingOut());
    engine::Object::DestroyImmediate(silent->get_GameObject());
}

TEST_F(MusicManagerTest, EachChannelIsASilentTaggedObjectUnderTheManager) {
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        MusicChannel& channel = Channel(index);
        engine::GameObject* object = channel.get_GameObject();
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->get_name(), MusicChannel::kObjectName);
        EXPECT_EQ(object->get_tag(), MusicChannel::kTag);
        EXPECT_EQ(object->get_transform()->get_parent(), music->get_transform());
        EXPECT_EQ(object->get_transform()->get_localPosition(), engine::Vector3(0.0f, 0.0f, 0.0f));
        EXPECT_EQ(channel.get_Index(), index);
        EXPECT_TRUE(channel.IsStopped());
        ASSERT_NE(channel.get_Source(), nullptr);
        // The source starts at volume 0, so a channel that has played nothing cannot be heard.
        EXPECT_EQ(channel.get_Source()->get_volume(), 0.0f);
    }
}

TEST_F(MusicManagerTest, AMusicPlayerPlaysOnItsTrigger) {
    engine::GameObject* object = engine::GameObject::Create("Music");
    auto* once = object->AddComponent<game::MusicPlayer>();
    once->Schema = game::ContentPath(std::string("Music.mission"));
    // The player removes itself after playing, so the raw pointer must not be used afterwards. The
    // Ref tells whether the component is still there.
    const engine::Ref<game::MusicPlayer> onceRef(once);
    Step();
    EXPECT_EQ(music->get_LastRequestedPath(), "Music.mission");
    Step();
    EXPECT_EQ(onceRef.get(), nullptr) << "trigger 0 removes the component after playing";

    auto* onDisable = engine::GameObject::Create("Menu")->AddComponent<game::MusicPlayer>();
    onDisable->Trigger = 3;
    onDisable->Schema = game::ContentPath(std::string("Music.menu"));
    // Being enabled for a frame must not make this player ask for its music; trigger 3 answers to
    // the component being disabled.
    Step();
    EXPECT_EQ(music->get_LastRequestedPath(), "Music.mission");
    onDisable->set_enabled(false);
    // The request is made within set_enabled, so no frame is needed before the check.
    EXPECT_EQ(music->get_LastRequestedPath(), "Music.menu");
}

// Fades step on real time: a 2-second fade-in takes about 120 frames; a fade
// whose flag someone else clears stops at its level and still reports its end.
TEST_F(MusicManagerTest, AFadeRunsItsSecondsAndStopsWhereItsFlagIsCleared) {
    const auto rising = std::make_shared<MusicChannel>(1, music->get_transform());
    music->StartCoroutine(music->FadeIn(rising, 2.0f));
    int frames = 0;
    // The bound of 600 frames turns a fade that does not end into a failed check instead of an
    // endless loop.
    while (rising->IsFadingIn() && frames < 600) {
        Step();
        ++frames;
    }
    EXPECT_NEAR(frames, 120, 2);
    EXPECT_FLOAT_EQ(rising->get_FadeLevel(), 1.0f);

    int told = 0;
    music->StartCoroutine(music->FadeOut(rising, [&told](const auto&) { ++told; }, 2.0f));
    StepSeconds(0.5f);
    ASSERT_TRUE(rising->IsFadingOut());
    EXPECT_EQ(told, 0);
    // After 0.5 s of a 2 s fade the level is 1 - 0.5 / 2 = 0.75. The coroutine notices the cleared
    // flag on the next frame, leaves the level there and calls back once.
    rising->SetFadingOut(false);
    Step();
    const float held = rising->get_FadeLevel();
    EXPECT_NEAR(held, 0.75f, 0.02f);
    EXPECT_EQ(told, 1);
    // More time passes to show that the fade is really over: the level does not move and the
    // callback is not called again.
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(rising->get_FadeLevel(), held);
    EXPECT_EQ(told, 1);
    engine::Object::DestroyImmediate(rising->get_GameObject());
}

TEST_F(MusicManagerTest, AnEventWithoutAClipLeavesTheChannelAsItWas) {
    music->PlayPath("Music.mission");
    StepSeconds(0.5f);
    ASSERT_TRUE(Channel(0).IsPlaying());
    // A copy of the shared pointer, so the check below compares the very same event object and not
    // just an equal key.
    const std::shared_ptr<game::TMusicEventSchema> before = Channel(0).get_Schema();
    auto silent = std::make_shared<game::TMusicEventSchema>();
    silent->Key = game::ContentPath(std::string("Music.silent"));
    // The event has a key but no clip. Play must turn it down before it touches the channel, or
    // the music would stop with nothing to replace it.
    Channel(0).Play(silent);
    EXPECT_TRUE(Channel(0).IsPlaying());
    EXPECT_EQ(Channel(0).get_Schema(), before);
}

// A cross-faded stinger over the music: the music moves to a new channel 0
// that holds only its clip, paused at the time the fade-out will have
// reached; the clip outlives the old channel, and the new channel plays on
// after the stinger with no event of its own.
TEST_F(MusicManagerTest, ACrossFadedStingerKeepsTheMusicClipOnAChannelWithoutAnEvent) {
    music->PlayPath("Music.mission");
    StepSeconds(2.0f);
    ASSERT_TRUE(Channel(0).IsPlaying());
    const engine::Ref<engine::GameObject> oldObject(Channel(0).get_GameObject());
    // Watches the clip without going through the old channel, which is destroyed halfway through
    // the test.
    const engine::Ref<engine::AudioClip> musicClip(Channel(0).get_Source()->get_clip());
    const float before = Channel(0).get_Source()->get_time();

    auto sting = std::make_shared<game::TMusicEventSchema>();
    sting->Key = game::ContentPath(std::string("Music.crossSting"));
    sting->Clip = "Audio/Sting";
    sting->Channel = 1;
    // With mode 1 the stinger starts at once and overlaps the outgoing music, where the stinger
    // from the content waited for the fade-out.
    sting->Mode = 1;
    sting->FadeOut = 0.5f;
    sting->FadeIn = 0.5f;
    music->Play(sting);

    // No frame is stepped after Play, so the exchange of channels has to happen within the call.
    ASSERT_NE(Channel(0).get_GameObject(), oldObject.get()) << "a new channel 0 in the old one's place";
    EXPECT_EQ(Channel(0).get_Schema(), nullptr) << "the new channel takes the clip, not the event";
    EXPECT_TRUE(Channel(0).IsPaused());
    EXPECT_EQ(Channel(0).get_Source()->get_clip(), musicClip.get());
    EXPECT_TRUE(Channel(0).get_Source()->get_loop());
    // The old channel plays on for its 0.5 s fade-out. The new one is therefore paused 0.5 s
    // ahead, so the music later goes on from where it fell silent.
    EXPECT_NEAR(Channel(0).get_PausedTime(), before + 0.5f, 0.02f);
    ASSERT_TRUE(Channel(1).IsPlaying());

    // 0.7 s covers the 0.5 s fade and the removal of the old channel. The clip must survive that
    // removal, because the paused channel still needs it.
    StepSeconds(0.7f);
    EXPECT_EQ(oldObject.get(), nullptr) << "the old channel has faded out and gone";
    EXPECT_EQ(Channel(0).get_Source()->get_clip(), musicClip.get()) << "its own use keeps the clip loaded";

    StepSeconds(2.0f);
    EXPECT_TRUE(Channel(1).IsStopped());
    ASSERT_TRUE(Channel(0).IsPlaying()) << "resumed when the stinger ended";
    EXPECT_FALSE(Channel(0).IsPaused());

    // Without an event the channel stops at once, and the same event plays anew.
    music->StopChannel(0);
    EXPECT_TRUE(Channel(0).IsStopped());
    music->PlayPath("Music.mission");
    StepSeconds(0.6f);
    ASSERT_NE(Channel(0).get_Schema(), nullptr);
    EXPECT_EQ(Channel(0).get_Schema()->Key.ToString(), "Music.mission");
    EXPECT_TRUE(Channel(0).IsPlaying());
}

}  // namespace
