/*
 * Plays sound events in a stepped engine and checks which clip sounds, how loud, and when its
 * object goes back to the pool. A player looks an event up in its theme, which turns to its
 * fallback for a missing name, and then sounds it on a pooled object. The effect component on that
 * object carries the event, the fade and the pause, and returns the object when the sound ends.
 * Because objects are reused, several tests finish one sound and play another on the same source
 * to show that no setting is left over. The last tests start sounds from an animation clip's event
 * and follow the random draws of a play.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/AssetBytes.h"
#include "common/EngineFixture.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationEvent.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "presentation/SceneSoundTheme.h"
#include "presentation/SoundThemeCustomEffect.h"
#include "presentation/SoundThemeManager.h"
#include "presentation/SoundThemePlayer.h"
#include "presentation/SoundTrigger.h"

namespace {

using engine::AudioSource;
using engine::GameObject;
using game::SoundTheme;
using game::SoundThemeCustomEffect;
using game::SoundThemeEvent;
using game::SoundThemeEventPtr;
using game::SoundThemePlayer;

// A scene theme with a fallback, two clips of a second and one of ten, and a template whose source sounds at 0.5.
class SceneSoundThemeTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The one-second clips can run out within a test; the ten-second one is for sounds that
        // must still be playing after the test has stepped some frames.
        for (const char* name : {"crack", "snap"}) clips.push_back(MakeClip(name, 1.0f));
        longClip = MakeClip("wind", 10.0f);
        manager = GameObject::Create("Manager")->AddComponent<game::SoundThemeManager>();
        fallback = GameObject::Create("Forest sounds")->AddComponent<SoundTheme>();
        theme = GameObject::Create("Camp sounds")->AddComponent<SoundTheme>();
        theme->set_Fallback(fallback);
        templ = GameObject::Create("Sound template");
        auto* source = templ->AddComponent<AudioSource>();
        source->set_volume(0.5f);
        templ->AddComponent<SoundThemeCustomEffect>();
        player = GameObject::Create("Hunter")->AddComponent<SoundThemePlayer>();
        player->set_Theme(theme);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // AddEvent hands out raw pointers, so these shared pointers keep the clips alive; they are
        // let go after the base teardown has run.
        clips.clear();
        longClip.reset();
    }
    static std::shared_ptr<engine::AudioClip> MakeClip(const std::string& name, float seconds) {
        // A thousand samples stand for one second, so the ten-second clip has 10000.
        const std::string bytes = WaveBytes(1, 1000, static_cast<int>(seconds * 1000.0f));
        return engine::AudioClip::FromFileBytes(name, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    }
    // Returns the same event that the theme holds, so a test can still change its limits, volume
    // or fade after adding it. The event goes straight into the theme's list with no further call,
    // and the theme has to notice the change by itself.
    SoundThemeEventPtr AddEvent(SoundTheme* to, const std::string& name, std::vector<engine::AudioClip*> sounds) {
        auto event = std::make_shared<SoundThemeEvent>();
        event->Name = name;
        for (engine::AudioClip* clip : sounds) event->Clips.emplace_back(clip);
        to->get_Events().push_back(event);
        return event;
    }
    // Counts the pooled objects kept under the plain name, the one used by the fade test, whose
    // event names no prefab.
    int PooledPlain() const { return SoundThemePlayer::get_Pool().GetPooledCount(SoundThemePlayer::kPlainSoundName); }

    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    std::shared_ptr<engine::AudioClip> longClip;
    game::SoundThemeManager* manager = nullptr;
    SoundTheme* fallback = nullptr;
    SoundTheme* theme = nullptr;
    GameObject* templ = nullptr;
    SoundThemePlayer* player = nullptr;
};

TEST_F(SceneSoundThemeTest, AMissingEventComesFromTheFallbackAndTheThemesOwnWins) {
    AddEvent(fallback, "shot", {clips[0].get()});
    const SoundThemeEventPtr own = AddEvent(theme, "step", {clips[1].get()});
    const SoundThemeEventPtr fallbackStep = AddEvent(fallback, "step", {clips[0].get()});
    EXPECT_EQ(theme->FindEvent("step"), own);
    EXPECT_NE(theme->FindEvent("shot"), nullptr);
    EXPECT_EQ(theme->FindEvent("shot")->Name, "shot");
    EXPECT_EQ(theme->FindEvent("none"), nullptr);
    AudioSource* source = player->PlayEvent("shot");
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->get_clip(), clips[0].get());
    EXPECT_TRUE(source->get_isPlaying());

    // The name "shot" was already looked up and answered by the fallback. An answer kept from then
    // would hide this event, which now has to win because it is the theme's own.
    const SoundThemeEventPtr late = AddEvent(theme, "shot", {clips[1].get()});
    EXPECT_EQ(theme->FindEvent("shot"), late) << "the lookup is rebuilt when the events change";
    EXPECT_EQ(late->Volume, 1.0f);
    (void)fallbackStep;
}

TEST_F(SceneSoundThemeTest, TwoClipsStrictlyAlternate) {
    AddEvent(theme, "step", {clips[0].get(), clips[1].get()});
    engine::AudioClip* last = nullptr;
    // The first play has nothing to compare with, which leaves 11 comparisons. A free random pick
    // between two clips would pass them by luck once in 2048 runs.
    for (int i = 0; i < 12; ++i) {
        AudioSource* source = player->PlayEvent("step");
        ASSERT_NE(source, nullptr);
        if (last != nullptr) {
            EXPECT_NE(source->get_clip(), last) << "play " << i;
        }
        last = source->get_clip();
    }
}

TEST_F(SceneSoundThemeTest, TheSkipChanceDropsRequests) {
    const SoundThemeEventPtr event = AddEvent(theme, "rustle", {clips[0].get()});
    struct Case {
        int skip;
        int played;  // of 20 requests
    };
    // The two ends of the percentage make the outcome certain, so exact counts can be expected: at
    // 100 no draw may let a request through, and at 0 no draw may drop one.
    for (const Case c : {Case{100, 0}, Case{0, 20}}) {
        SCOPED_TRACE(c.skip);
        event->SkipChance = c.skip;
        int played = 0;
        for (int i = 0; i < 20; ++i) played += player->PlayEvent("rustle") != nullptr ? 1 : 0;
        EXPECT_EQ(played, c.played);
    }
}

TEST_F(SceneSoundThemeTest, AVoiceLimitOfOneReplacesThePreviousVoice) {
    const SoundThemeEventPtr event = AddEvent(theme, "call", {longClip.get()});
    event->VoiceLimit = 1;
    // Counts on the sound objects themselves, as a check that does not rely on the event's own
    // list of voices.
    auto sounding = [&event] {
        int count = 0;
        for (SoundThemeCustomEffect* sound : engine::Object::FindObjectsOfType<SoundThemeCustomEffect>())
            if (sound->get_Event() == event && sound->get_Source()->get_isPlaying()) ++count;
        return count;
    };
    // The requests come half a second apart and the clip lasts ten, so the earlier voice is still
    // sounding whenever the next one is asked for.
    for (int request = 0; request < 3; ++request) {
        SCOPED_TRACE(request);
        AudioSource* source = player->PlayEvent("call");
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(event->Voices.size(), 1u);
        EXPECT_EQ(sounding(), 1) << "the older voice went back to the pool first";
        StepSeconds(0.5f);
        // If a reused source kept its old position, the second request would read 1.0 here instead
        // of 0.5.
        EXPECT_NEAR(source->get_time(), 0.5f, 0.05f) << "the new voice started from the beginning";
    }

    // The sign of the limit picks the policy and its size the number of voices: 1 replaced the
    // older voice, while -1 keeps it and turns the new request down. The voice of the third
    // request still fills the one place.
    event->VoiceLimit = -1;
    EXPECT_EQ(player->PlayEvent("call"), nullptr) << "a negative limit refuses while it is full";
}

// One voice at a time per player: a new voice ends the one before it, but
// never the sound that the pooled object of an ended voice now plays for
// another player.
TEST_F(SceneSoundThemeTest, ANewVoiceEndsThePlayersVoiceAndOnlyThatOne) {
    const SoundThemeEventPtr line = AddEvent(theme, "line", {longClip.get()});
    line->Voice = true;
    AudioSource* first = player->PlayEvent("line");
    ASSERT_NE(first, nullptr);
    AudioSource* second = player->PlayEvent("line");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_FALSE(first->get_isPlaying()) << "the earlier voice went back to the pool";
    EXPECT_EQ(player->get_CurrentVoice(), second->get_gameObject()->GetComponent<SoundThemeCustomEffect>());

    // The voice ends by itself; its object goes on to sound for another player.
    StepSeconds(10.1f);
    ASSERT_FALSE(second->get_isPlaying());
    AddEvent(theme, "wind", {longClip.get()});
    auto* other = GameObject::Create("Ranger")->AddComponent<SoundThemePlayer>();
    other->set_Theme(theme);
    AudioSource* wind = other->PlayEvent("wind");
    // Both objects are back in the pool by now, the first since the second voice began and the
    // second since its clip ran out. The one that came back last is handed out first.
    ASSERT_EQ(wind, second) << "the pool hands the ended voice's object out again";
    // The player's last voice sounded on the very object that now plays the wind. Ending that
    // voice without checking whether the object is still the player's would cut off the other
    // player's sound.
    ASSERT_NE(player->PlayEvent("line"), nullptr);
    EXPECT_TRUE(wind->get_isPlaying()) << "the other player's sound plays on";
}

TEST_F(SceneSoundThemeTest, ALoopingEventAskedTwiceSoundsOnce) {
    const SoundThemeEventPtr event = AddEvent(theme, "engine", {clips[0].get(), clips[1].get()});
    event->Loop = true;
    AudioSource* first = player->PlayEvent("engine");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->get_loop());
    EXPECT_EQ(first->get_transform()->get_parent(), player->get_transform()) << "a looping sound follows its player";
    // A second request gives back the source already looping. The event has two clips, so starting
    // anew could also have switched the clip.
    EXPECT_EQ(player->PlayEvent("engine"), first);
    player->StopEvent("engine");
    Step(2);
    EXPECT_FALSE(first->get_gameObject()->get_activeSelf());
}

TEST_F(SceneSoundThemeTest, ATemplateAtHalfVolumeWithAnEventAtPointEightSoundsAtPointFour) {
    const SoundThemeEventPtr quiet = AddEvent(theme, "quiet", {longClip.get()});
    quiet->Volume = 0.8f;
    quiet->Prefab = templ;
    const SoundThemeEventPtr loud = AddEvent(theme, "loud", {longClip.get()});
    loud->Volume = 1.6f;
    loud->Prefab = templ;
    // The manager's volume multiplies on top of template and event: 0.5 * 0.8 * 0.5 = 0.2 for the
    // quiet event and 0.5 * 1.6 * 0.5 = 0.4 for the loud one.
    manager->set_Volume(0.5f);

    AudioSource* source = player->PlayEvent("quiet");
    ASSERT_NE(source, nullptr);
    Step();
    EXPECT_FLOAT_EQ(source->get_volume(), 0.4f * 0.5f);
    // Finishing gives the object back at once, with no frame in between, so the next play can take
    // it.
    source->get_gameObject()->GetComponent<SoundThemeCustomEffect>()->Finish();

    AudioSource* reused = player->PlayEvent("loud");
    ASSERT_EQ(reused, source) << "the pooled object is reused";
    Step();
    EXPECT_FLOAT_EQ(reused->get_volume(), 0.8f * 0.5f);
    reused->get_gameObject()->GetComponent<SoundThemeCustomEffect>()->Finish();
    // Going back to the quiet event must give 0.2 again. Were the volume scaled from what the last
    // use left on the source rather than from the template, it would drift with each reuse.
    ASSERT_EQ(player->PlayEvent("quiet"), source);
    Step();
    EXPECT_FLOAT_EQ(source->get_volume(), 0.4f * 0.5f);
}

TEST_F(SceneSoundThemeTest, AFadeOutOfTwoSecondsEndsInThePool) {
    const SoundThemeEventPtr event = AddEvent(theme, "wind", {longClip.get()});
    event->FadeOut = 2.0f;
    AudioSource* source = player->PlayEvent("wind");
    ASSERT_NE(source, nullptr);
    auto* sound = source->get_gameObject()->GetComponent<SoundThemeCustomEffect>();
    Step();
    ASSERT_EQ(PooledPlain(), 0);
    sound->Stop();
    // A sound that is fading no longer counts as playing, although its object stays active and
    // audible until the fade is over.
    EXPECT_FALSE(sound->get_IsPlaying()) << "fading out";
    StepSeconds(1.0f);
    // One second of a two-second fade leaves half the level.
    EXPECT_NEAR(sound->get_FadeLevel(), 0.5f, 0.02f);
    EXPECT_TRUE(source->get_gameObject()->get_activeSelf());
    // Brings the fade to 2.05 seconds, just past its end, when the object is switched off and
    // pooled.
    StepSeconds(1.05f);
    EXPECT_FALSE(source->get_gameObject()->get_activeSelf());
    EXPECT_EQ(PooledPlain(), 1);
}

TEST_F(SceneSoundThemeTest, AReusedObjectStartsFromItsTemplateEachTime) {
    templ->GetComponent<AudioSource>()->set_priority(100);
    const SoundThemeEventPtr hum = AddEvent(theme, "hum", {longClip.get()});
    hum->Loop = true;
    hum->PriorityOffset = 20;
    hum->PitchRandom = 0.3f;
    hum->Prefab = templ;
    const SoundThemeEventPtr click = AddEvent(theme, "click", {clips[0].get()});
    click->PriorityOffset = 20;
    click->PitchRandom = 0.3f;
    click->Prefab = templ;

    AudioSource* source = player->PlayEvent("hum");
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->get_loop());
    source->get_gameObject()->GetComponent<SoundThemeCustomEffect>()->Finish();
    source->get_transform()->SetParent(nullptr);
    // Twelve reuses make an error that builds up visible. Added onto the source's current value,
    // the offset would give 140 on the first click after the hum, and the pitch could wander out
    // of 0.7 to 1.3, the range of 1 plus or minus 0.3.
    for (int use = 0; use < 12; ++use) {
        SCOPED_TRACE(use);
        AudioSource* again = player->PlayEvent("click");
        ASSERT_EQ(again, source);
        EXPECT_EQ(again->get_priority(), 120) << "the offset is added to the template's priority, once";
        EXPECT_GE(again->get_pitch(), 0.7f);
        EXPECT_LE(again->get_pitch(), 1.3f);
        EXPECT_FALSE(again->get_loop()) << "a one-shot after a loop";
        again->get_gameObject()->GetComponent<SoundThemeCustomEffect>()->Finish();
    }
    AudioSource* oneShot = player->PlayEvent("click");
    StepSeconds(1.2f);
    EXPECT_FALSE(oneShot->get_gameObject()->get_activeSelf()) << "the one-shot ended and went back to the pool";
}

TEST_F(SceneSoundThemeTest, PausingHoldsTheSoundUntilItIsResumed) {
    const SoundThemeEventPtr event = AddEvent(theme, "hum", {clips[0].get()});
    event->Loop = true;
    auto* sound = player->PlayEvent("hum")->get_gameObject()->GetComponent<SoundThemeCustomEffect>();
    game::SoundThemeManager::PauseLooping(true);
    EXPECT_TRUE(sound->get_Paused());
    // Pausing disables the component but the sound still counts as playing, which sets it apart
    // from one that is stopped or fading.
    EXPECT_FALSE(sound->get_enabled());
    EXPECT_TRUE(sound->get_IsPlaying());
    game::SoundThemeManager::PauseLooping(false);
    EXPECT_FALSE(sound->get_Paused());
    sound->Finish();
    // The object is already given back here, so a pause that took hold would be carried into its
    // next use.
    sound->SetPaused(true);
    EXPECT_FALSE(sound->get_Paused()) << "a finished source is not paused";

    // A loop that is fading out is ending: pausing the loops leaves it to finish.
    const SoundThemeEventPtr drone = AddEvent(theme, "drone", {clips[1].get()});
    drone->Loop = true;
    drone->FadeOut = 1.0f;
    auto* ending = player->PlayEvent("drone")->get_gameObject()->GetComponent<SoundThemeCustomEffect>();
    // Stopping starts the one-second fade and the source goes on sounding, which the next line
    // makes sure of before the loops are paused.
    ending->Stop();
    ASSERT_TRUE(ending->get_Source()->get_isPlaying());
    game::SoundThemeManager::PauseLooping(true);
    EXPECT_FALSE(ending->get_Paused());
    // The fade needs its component to keep running, so a pause here would have left the sound
    // hanging; 1.1 seconds is just past its end.
    StepSeconds(1.1f);
    EXPECT_FALSE(ending->get_Source()->get_isPlaying()) << "it faded out while the other loops were held";
}

TEST_F(SceneSoundThemeTest, AnAnimationEventWithoutAStringPlaysTheUnnamedEvent) {
    AddEvent(theme, "", {clips[0].get()});
    AudioSource* source = player->OnAnimationEvent("", nullptr);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->get_clip(), clips[0].get());
    // Empties the list in place, so the lookup has to drop the event it has just found. The
    // fallback has no events in this test and cannot step in.
    theme->get_Events().clear();
    EXPECT_EQ(player->OnAnimationEvent("", nullptr), nullptr) << "no unnamed event, no sound";
}

TEST_F(SceneSoundThemeTest, ASoundTriggerGoesAfterItsClip) {
    AudioSource* source = game::SoundTrigger::PlayClipAt(clips[0].get(), engine::Vector3(1.0f, 2.0f, 3.0f), 0.7f);
    ASSERT_NE(source, nullptr);
    // The reference turns null when the object is destroyed, so it can be asked afterwards, when a
    // raw pointer would dangle.
    const engine::Ref<GameObject> object(source->get_gameObject());
    EXPECT_FLOAT_EQ(source->get_volume(), 0.7f);
    EXPECT_TRUE(source->get_isPlaying());
    // The clip lasts one second: at 0.9 the object must still exist, and at 1.1 it must be gone.
    StepSeconds(0.9f);
    EXPECT_NE(object.get(), nullptr);
    StepSeconds(0.2f);
    EXPECT_EQ(object.get(), nullptr);
    EXPECT_EQ(game::SoundTrigger::PlayClipAt(nullptr, engine::Vector3::zero, 1.0f), nullptr);
}

TEST_F(SceneSoundThemeTest, APlayersOwnEventsComeFirst) {
    AddEvent(theme, "shot", {clips[0].get()});
    auto own = std::make_shared<SoundThemeEvent>();
    own->Name = "shot";
    own->Clips.emplace_back(clips[1].get());
    GameObject* object = GameObject::Create("Guide");
    // The object stays inactive until its theme and its own events are both set, so that both are
    // in place when it is activated.
    object->SetActive(false);
    auto* custom = object->AddComponent<SoundThemePlayer>();
    custom->set_Theme(theme);
    custom->set_CustomEvents({own});
    object->SetActive(true);
    // The player's own events get a theme of their own, with the given theme as its fallback. That
    // way they win by the same lookup as any theme, and the shared theme is not changed for other
    // players.
    ASSERT_NE(custom->get_Theme(), theme);
    EXPECT_EQ(custom->get_Theme()->get_Fallback(), theme);
    EXPECT_EQ(custom->PlayEvent("shot")->get_clip(), clips[1].get());
}

// The sound object sounding that event, wherever it stands.
SoundThemeCustomEffect* Sounding(const std::string& name) {
    // Gives the first match, or null when nothing sounds the event. Objects that hold no event are
    // passed over before the name is read.
    for (SoundThemeCustomEffect* sound : engine::Object::FindObjectsOfType<SoundThemeCustomEffect>())
        if (sound->get_Event() != nullptr && sound->get_Event()->Name == name && sound->get_Source()->get_isPlaying())
            return sound;
    return nullptr;
}

// A looping clip on the player's object whose event at 0.1 s names a sound event.
engine::Animation* PlayEventClip(GameObject* object, const std::string& eventName) {
    // The clip loops every two seconds, so its event would come again at 2.1. The tests using it
    // step less than that, and the event fires once.
    auto clip = engine::AnimationClip::Create("calls", 2.0f, engine::WrapMode::Loop);
    engine::AnimationEvent event;
    event.time = 0.1f;
    // The handler is found by this name on the animated object, so the sound player has to be a
    // component of that same object.
    event.functionName = "OnAnimationEvent";
    event.stringParameter = eventName;
    clip->AddEvent(event);
    auto* animation = object->AddComponent<engine::Animation>();
    animation->AddClip(clip, "calls");
    // An ASSERT would not compile here, since it returns without a value and this function returns
    // a pointer.
    EXPECT_TRUE(animation->Play("calls"));
    return animation;
}

TEST_F(SceneSoundThemeTest, AClipsEventSoundsTheNamedEventTiedToItsStateAndStopsWithIt) {
    AddEvent(theme, "gust", {longClip.get()});
    engine::Animation* animation = PlayEventClip(player->get_gameObject(), "gust");
    StepSeconds(0.05f);
    EXPECT_EQ(Sounding("gust"), nullptr) << "not before the event's time";
    StepSeconds(0.1f);
    SoundThemeCustomEffect* sound = Sounding("gust");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->get_Source()->get_clip(), longClip.get());
    EXPECT_EQ(sound->get_transform()->get_position(), player->get_transform()->get_position());
    StepSeconds(1.0f);
    EXPECT_EQ(Sounding("gust"), sound) << "the ten-second sound plays on while its state does";
    // Nearly nine of the ten seconds are left, so silence after this comes from the stopped state
    // and not from the clip running out.
    animation->Stop();
    StepSeconds(0.1f);
    EXPECT_FALSE(sound->get_Source()->get_isPlaying()) << "the state stopped, so did its sound";
    EXPECT_EQ(Sounding("gust"), nullptr);
}

TEST_F(SceneSoundThemeTest, ASoundTiedToAnAnimationThatIsDestroyedStopsWithIt) {
    AddEvent(theme, "gust", {longClip.get()});
    // The sound object is not the animated one's child, so it outlives it.
    GameObject* calling = GameObject::Create("Caller");
    auto* caller = calling->AddComponent<SoundThemePlayer>();
    caller->set_Theme(theme);
    caller->set_Prefab(templ);
    PlayEventClip(calling, "gust");
    StepSeconds(0.15f);
    SoundThemeCustomEffect* sound = Sounding("gust");
    ASSERT_NE(sound, nullptr);
    // Taken before the caller is destroyed, so that the source can still be asked afterwards.
    engine::AudioSource* heard = sound->get_Source();
    // Destroys the caller at once, not at the end of the frame. The sound then finds its animation
    // gone in the next frame and has to end instead of reading its state.
    engine::Object::DestroyImmediate(calling);
    StepSeconds(0.1f);
    EXPECT_FALSE(heard->get_isPlaying());
}

// Each play spends the clip draw and then the pitch draw, a single clip and a zero range included.
TEST_F(SceneSoundThemeTest, APlayDrawsItsClipIndexAndItsPitchOffset) {
    struct Case {
        const char* name;
        std::vector<engine::AudioClip*> sounds;
        float pitchRandom;
    };
    const std::vector<Case> cases = {
        {"single", {clips[0].get()}, 0.1f},
        {"pair", {clips[0].get(), clips[1].get()}, 0.1f},
        {"flat single", {clips[0].get()}, 0.0f},
        {"flat pair", {clips[0].get(), clips[1].get()}, 0.0f},
    };
    player->set_Prefab(templ);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddEvent(theme, c.name, c.sounds)->PitchRandom = c.pitchRandom;
        // The draws are checked by replay: note the state, play, rewind, make the two expected
        // draws by hand, and compare the states. An extra, missing or reordered draw would leave
        // the generator elsewhere and shift the random results that follow.
        const engine::Random::State before = engine::Random::get_state();
        ASSERT_NE(player->PlayEvent(c.name), nullptr);
        const engine::Random::State after = engine::Random::get_state();
        engine::Random::set_state(before);
        (void)engine::Random::Range(0, static_cast<int>(c.sounds.size()));
        (void)engine::Random::Range(-c.pitchRandom, c.pitchRandom);
        EXPECT_EQ(after, engine::Random::get_state());
        // Goes on from the state the play really left, so a mismatch in one case does not spill
        // into the next.
        engine::Random::set_state(after);
    }
}

}  // namespace
