/*
 * Checks theme loading and inheritance, the bus pause, and the whole life of a sound from its
 * start through delay and fade to its end. Most tests fetch a theme from the manager, change
 * fields of an event's record and then play that event through a player. The record is shared by
 * everything that uses the event, so such a change must come before the play it is meant for; it
 * does not reach other tests, since the content is built anew for each. Waits are chosen against
 * the clip lengths of 0.5 s for Shot and 3 s for Voice.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationEvent.h"
#include "engine/AudioListener.h"
#include "engine/AudioSource.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "presentation/SoundContentFixture.h"
#include "presentation/TSoundThemeEventClip.h"
#include "vromi/VromiGlobalSoundHandler.h"
#include "vromi/VromiSound.h"

namespace {

using game::ContentPath;
using game::TSoundTheme;
using game::TSoundThemeEventClip;
using game::TSoundThemePlayer;

using SoundThemeTest = sound_fixture::SoundContentFixture;

TEST_F(SoundThemeTest, ChildrenInheritAndReleaseTheirParentWithoutLeavingHandlesOpen) {
    // Child and Other both have Base as parent. Loading them loads Base, and each counts as one
    // reference to it.
    TSoundTheme* child = manager->GetTheme(ContentPath("Sounds.Child"));
    TSoundTheme* other = manager->GetTheme(ContentPath("Sounds.Other"));
    ASSERT_NE(child, nullptr);
    ASSERT_NE(other, nullptr);
    // Asking twice does not count twice: the single ReleaseTheme below is enough to let this child
    // go.
    EXPECT_EQ(manager->GetTheme(ContentPath("Sounds.Child")), child) << "cached, not initialised twice";
    TSoundTheme* base = child->get_ParentTheme();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->get_References(), 2);

    // The child's own event wins; the others are inherited.
    EXPECT_EQ(child->get_EventsByName().at("Shot")->get_Record()->Pitch, 2.0f);
    EXPECT_EQ(other->get_EventsByName().at("Shot")->get_Record()->Pitch, 1.0f);
    // An inherited event is the parent's own handle and not a copy, so the parent must stay loaded
    // for as long as a child uses it.
    EXPECT_EQ(child->get_EventsByName().at("Voice"), base->get_EventsByName().at("Voice"));

    manager->ReleaseTheme(ContentPath("Sounds.Child"));
    EXPECT_TRUE(base->get_Initialized()) << "one child still holds the parent";
    EXPECT_EQ(other->get_EventsByName().at("Voice")->get_Record()->Clips.ToString(), "VoiceClips");
    manager->ReleaseTheme(ContentPath("Sounds.Other"));
    EXPECT_FALSE(base->get_Initialized()) << "the last child unloads a parent that is not persistent";
    // The count has to return exactly to the value taken before the first theme was loaded.
    EXPECT_EQ(TSoundTheme::get_OpenHandleCount(), openAtStart) << "every handle a theme made is disposed";
}

TEST_F(SoundThemeTest, TheBusTableAndTheGameplayPause) {
    // Indices start at 1 in table order, Ambient 1 and Gameplay 2. 0 is the answer for an unknown
    // bus.
    EXPECT_EQ(manager->GetBusIndex("Gameplay"), 2);
    EXPECT_EQ(manager->GetBusIndex("Nowhere"), 0);
    // 5 is binary 101: bit 2 for Gameplay, which pauses with gameplay, and bit 0 for the index
    // given to an unknown bus. Ambient's bit 1 is clear.
    EXPECT_EQ(manager->get_PausedBusMask(), 5);

    TSoundThemePlayer* player = MakePlayer("Sounds.Base");
    const std::shared_ptr<TSoundThemeEventClip> shot = player->PlayEvent("Shot");
    ASSERT_NE(shot, nullptr);
    ASSERT_TRUE(shot->get_Source()->get_isPlaying());
    manager->SetPaused(true, 0);
    EXPECT_TRUE(shot->get_Paused());
    // Pausing twice and resuming once must leave the sound running, so the pause is a state and
    // not a counter.
    manager->SetPaused(true, 0);
    manager->SetPaused(false, 0);
    EXPECT_FALSE(shot->get_Paused()) << "a second pause is not counted";
    EXPECT_TRUE(shot->get_Source()->get_isPlaying());

    // Started while gameplay is paused, an instance waits paused and, resumed,
    // still waits out its delay.
    manager->GetTheme(ContentPath("Sounds.Base"))->get_EventsByName().at("Shot")->get_Record()->Delay = 0.5f;
    // The event now has a delay of 0.5 s, and the pause begins before the sound is requested.
    manager->SetPaused(true, 0);
    const std::shared_ptr<TSoundThemeEventClip> late = player->PlayEvent("Shot");
    ASSERT_NE(late, nullptr);
    EXPECT_TRUE(late->get_Paused());
    // Twice the delay passes while paused. If the delay ran on during the pause, the sound would
    // start at the moment of resuming.
    StepSeconds(1.0f);
    manager->SetPaused(false, 0);
    EXPECT_FALSE(late->get_Paused());
    EXPECT_FALSE(late->get_Source()->get_isPlaying()) << "the delay is not skipped";
    StepSeconds(0.55f);
    EXPECT_TRUE(late->get_Source()->get_isPlaying());
}

TEST_F(SoundThemeTest, InstancesWaitFadeStopAndFollow) {
    TSoundThemePlayer* player = MakePlayer("Sounds.Base");
    TSoundTheme* base = manager->GetTheme(ContentPath("Sounds.Base"));
    // The pointer leads to the record inside the theme, so the delay and fade set here apply to
    // the play below.
    game::TSoundThemeEvent* shot = base->get_EventsByName().at("Shot")->get_Record().get();
    shot->Delay = 0.5f;
    shot->FadeIn = 0.2f;
    std::shared_ptr<TSoundThemeEventClip> instance = player->PlayEvent("Shot");
    ASSERT_NE(instance, nullptr);
    engine::AudioSource* source = instance->get_Source();
    EXPECT_FALSE(source->get_isPlaying());
    // The instance counts as playing from its request on, although its audio source is still
    // silent.
    EXPECT_TRUE(instance->get_IsPlaying()) << "waiting out its delay counts";

    // Paused in its delay, it holds the delay; resumed, it counts on.
    StepSeconds(0.2f);
    // 0.2 s of the 0.5 s delay are used up, so 0.3 s must remain however long the pause lasts.
    instance->SetPaused(true);
    StepSeconds(1.0f);
    EXPECT_FALSE(source->get_isPlaying()) << "a paused delay must not run out";
    EXPECT_NEAR(instance->get_DelayRemaining(), 0.3f, 0.02f);
    instance->SetPaused(false);
    EXPECT_FALSE(source->get_isPlaying());
    // 0.35 s cover the remaining 0.3 s. The source has then run for about 0.05 s of its 0.2 s
    // fade-in, so the level is still below 1.
    StepSeconds(0.35f);
    EXPECT_TRUE(source->get_isPlaying());
    EXPECT_LT(instance->get_FadeLevel(), 1.0f);
    // About 0.3 s into the sound the fade-in is complete, and the 0.5 s clip has not ended yet.
    StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(instance->get_FadeLevel(), 1.0f);

    // The effects volume reaches it the next frame.
    game::AudioVolumeSettings::SetEffectsVolume(0.0f);
    Step();
    EXPECT_EQ(source->get_volume(), 0.0f);
    game::AudioVolumeSettings::SetEffectsVolume(1.0f);

    // Stop without a fade-out silences at once and ends on the next frame.
    instance->Stop();
    EXPECT_EQ(source->get_volume(), 0.0f);
    EXPECT_FALSE(instance->get_IsPlaying());
    // Stop ends the playing state at once, but it takes a frame until the instance is finished and
    // leaves the player's list.
    Step();
    EXPECT_TRUE(instance->get_IsFinished());
    EXPECT_TRUE(player->get_Instances().empty());
}

TEST_F(SoundThemeTest, AListenerPauseHoldsTheEndAndALoopEndsWithItsTarget) {
    TSoundThemePlayer* player = MakePlayer("Sounds.Base");
    const std::shared_ptr<TSoundThemeEventClip> shot = player->PlayEvent("Shot");
    ASSERT_NE(shot, nullptr);
    engine::AudioListener::set_pause(true);
    // This is twice the length of the clip, so without the listener's pause the sound would have
    // ended.
    StepSeconds(1.0f);
    EXPECT_FALSE(shot->get_IsFinished()) << "a paused listener holds the clip's end";
    engine::AudioListener::set_pause(false);
    StepSeconds(0.6f);
    EXPECT_TRUE(shot->get_IsFinished());

    TSoundTheme* base = manager->GetTheme(ContentPath("Sounds.Base"));
    // The loop flag is set on the shared record after the first sound has ended, so it affects
    // only the next play.
    base->get_EventsByName().at("Shot")->get_Record()->Loop = true;
    const std::shared_ptr<TSoundThemeEventClip> loop = player->PlayEvent("Shot");
    StepSeconds(1.0f);
    EXPECT_FALSE(loop->get_IsFinished());
    // Switching the object off is enough to end the loop; it does not have to be destroyed.
    player->get_gameObject()->SetActive(false);
    Step();
    EXPECT_TRUE(loop->get_IsFinished()) << "a looping follower ends with its target";
}

TEST_F(SoundThemeTest, OneVoiceAtATimeAndWeightedClips) {
    TSoundThemePlayer* player = MakePlayer("Sounds.Base");
    const std::shared_ptr<TSoundThemeEventClip> first = player->PlayEvent("Voice");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(player->PlayEvent("Voice"), nullptr) << "a second voice is refused while one sounds";
    // Voice lasts 3 s, so the first one is over by now and the next request is accepted.
    StepSeconds(3.2f);
    EXPECT_TRUE(first->get_IsFinished());
    EXPECT_NE(player->PlayEvent("Voice"), nullptr);

    TSoundTheme* base = manager->GetTheme(ContentPath("Sounds.Base"));
    // The list holds Pick's four rows in the order A, B, C, D, with weights 0, 2, 2, 0.
    const auto& clips = base->get_ClipsByName().at("Pick");
    // A fixed seed makes the draws repeatable, so the tolerances below cannot fail by chance from
    // run to run.
    engine::Random::InitState(7);
    int counts[4] = {0, 0, 0, 0};
    for (int i = 0; i < 2000; ++i) {
        const game::SoundClipHandle picked = TSoundThemePlayer::PickClip("Pick", base);
        for (int c = 0; c < 4; ++c)
            if (picked == clips[static_cast<std::size_t>(c)]) ++counts[c];
    }
    EXPECT_EQ(counts[0], 0) << "weight 0 never wins";
    EXPECT_EQ(counts[3], 0);
    // B and C each hold 2 of the total weight 4, so half of the 2000 draws, about 1000, should go
    // to each.
    EXPECT_NEAR(counts[1], 1000, 120);
    EXPECT_NEAR(counts[2], 1000, 120);

    // All weights 0: every clip equally often; the redirect gives the voice's clip.
    for (const auto& clip : clips) clip->get_Record()->Weight = 0.0f;
    int redirected = 0;
    const auto& voiceClips = base->get_ClipsByName().at("Voice");
    // Only A, B and C are counted here. A draw of D comes back as the voice's clip and is counted
    // in redirected.
    int equal[3] = {0, 0, 0};
    for (int i = 0; i < 2000; ++i) {
        const game::SoundClipHandle picked = TSoundThemePlayer::PickClip("Pick", base);
        if (picked == voiceClips[0]) ++redirected;
        for (int c = 0; c < 3; ++c)
            if (picked == clips[static_cast<std::size_t>(c)]) ++equal[c];
    }
    // Four rows with equal chances share 2000 draws, which makes 500 for each.
    EXPECT_NEAR(redirected, 500, 90);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(equal[c], 500, 90);
}

TEST_F(SoundThemeTest, ALoadOnDemandClipIsReleasedAfterItsLastInstance) {
    TSoundThemePlayer* player = MakePlayer("Sounds.Base");
    TSoundTheme* base = manager->GetTheme(ContentPath("Sounds.Base"));
    const game::SoundClipHandle& clip = base->get_ClipsByName().at("Demand").front();
    EXPECT_EQ(clip->get_LoadedGroups(), 0) << "not loaded before it plays";
    const std::shared_ptr<TSoundThemeEventClip> first = player->PlayEvent("Demand");
    // The two sounds overlap on purpose. The first runs from 0 to 0.5 s and the second from 0.3 to
    // 0.8 s, so the check at 0.6 s falls where only the second is left and the one at 0.9 s falls
    // after both.
    StepSeconds(0.3f);
    const std::shared_ptr<TSoundThemeEventClip> second = player->PlayEvent("Demand");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(clip->get_Record()->Clip.get(), nullptr);
    StepSeconds(0.3f);
    EXPECT_TRUE(first->get_IsFinished());
    EXPECT_NE(clip->get_LoadedGroups(), 0) << "the second instance still uses it";
    StepSeconds(0.3f);
    EXPECT_TRUE(second->get_IsFinished());
    // Once the last user has ended, the clip is unloaded and the record no longer points to it.
    EXPECT_EQ(clip->get_LoadedGroups(), 0);
    EXPECT_EQ(clip->get_Record()->Clip.get(), nullptr);
}

TEST_F(SoundThemeTest, TriggersPlayTheConfiguredEvent) {
    struct Case {
        std::int32_t trigger;
        int afterStart, afterReenable, afterQuitDisable;
    };
    // Counts of instances started: after the first frame, after a disable and
    // an enable, and after a disable while quitting.
    const Case cases[] = {{0, 1, 1, 1}, {1, 1, 2, 2}, {2, 0, 1, 1}, {3, 0, 1, 1}};
    // Trigger 0 plays in the first frame and not again. Trigger 1 plays in the first frame and
    // once more when the player is switched off and on. Triggers 2 and 3 stay silent at first and
    // play once during that off and on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trigger);
        auto* player = engine::GameObject::Create("Trigger")->AddComponent<TSoundThemePlayer>();
        player->Theme = ContentPath(std::string("Sounds.Base"));
        player->Event = ContentPath(std::string("BaseEvents.Voice"));
        player->Trigger = c.trigger;
        int started = 0;
        // Adds the sounds ended in earlier steps to those now in the player's list. Finished
        // instances have to be out of the list by the next count, or they would be counted twice.
        auto count = [&] { return started + static_cast<int>(player->get_Instances().size()); };
        Step();
        EXPECT_EQ(count(), c.afterStart);
        started += static_cast<int>(player->get_Instances().size());
        // The loop runs over a copy, because finishing an instance may change the player's own
        // list. Ending the sounds is also necessary: Voice allows one at a time, and a sound still
        // running would block the next trigger.
        for (const auto& instance : std::vector(player->get_Instances())) instance->Finish();
        player->set_enabled(false);
        player->set_enabled(true);
        EXPECT_EQ(count(), c.afterReenable);
        started += static_cast<int>(player->get_Instances().size());
        for (const auto& instance : std::vector(player->get_Instances())) instance->Finish();
        // Called directly to put the player into its quitting state. The disable that follows must
        // then start nothing, even for a trigger that reacts to it.
        player->OnApplicationQuit();
        player->set_enabled(false);
        EXPECT_EQ(count(), c.afterQuitDisable) << "quitting plays nothing";
        // Removes the player at once so that it cannot act during the next case.
        engine::Object::DestroyImmediate(player->get_gameObject());
    }
}

// A clip's events reach the player by name: "OnAnimationEvent" ties the sound
// to the playing state, "OnAnimationSound" only plays it.
TEST_F(SoundThemeTest, AClipsEventsPlayThroughThePlayerAndOneStopsWithItsState) {
    TSoundThemePlayer* player = MakePlayer("Sounds.Base");
    auto clip = engine::AnimationClip::Create("calls", 2.0f, engine::WrapMode::Loop);
    // All three events lie at 0.1 s. The third has an empty name and must start nothing, which
    // leaves two sounds.
    const std::pair<const char*, const char*> events[] = {{"OnAnimationEvent", "Voice"},
                                                          {"OnAnimationSound", "Pick"},
                                                          {"OnAnimationSound", ""}};
    for (const auto& [receiver, name] : events) {
        engine::AnimationEvent event;
        event.time = 0.1f;
        event.functionName = receiver;
        event.stringParameter = name;
        clip->AddEvent(event);
    }
    auto* animation = player->get_gameObject()->AddComponent<engine::Animation>();
    animation->AddClip(clip, "calls");
    ASSERT_TRUE(animation->Play("calls"));
    StepSeconds(0.05f);
    EXPECT_TRUE(player->get_Instances().empty()) << "not before the events' time";
    StepSeconds(0.1f);
    ASSERT_EQ(player->get_Instances().size(), 2u) << "an empty name plays nothing";
    // The tied sound is a Voice event, so it is the player's current voice. The other instance is
    // found by elimination.
    const std::shared_ptr<TSoundThemeEventClip> tied = player->get_CurrentVoice();
    ASSERT_NE(tied, nullptr);
    std::shared_ptr<TSoundThemeEventClip> free;
    for (const auto& instance : player->get_Instances())
        if (instance != tied) free = instance;
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->get_Event()->Key.get_Name(), "Pick");
    // Pick's clips are half a second or three seconds long.
    animation->Stop();
    // Only about 0.05 s of sound have passed, far less than either clip's length, so a finished
    // sound here was ended by the stopped animation.
    Step(2);
    EXPECT_TRUE(tied->get_IsFinished()) << "the state went, and its sound with it";
    EXPECT_TRUE(free->get_IsPlaying()) << "the untied sound plays on";
}

TEST_F(SoundThemeTest, AnEventGivenAsAPathIsNamedByItsText) {
    TSoundThemePlayer* player = MakePlayer("Sounds.Child");
    // Without a theme argument the event is looked up in the player's own theme, where the child's
    // pitch 2 hides the base's pitch 1. The next call names the base theme and gets 1 from the
    // same player.
    const std::shared_ptr<TSoundThemeEventClip> own = player->PlayEvent(ContentPath(std::string("Shot")));
    ASSERT_NE(own, nullptr) << "the player's own theme";
    EXPECT_EQ(own->get_Event()->Pitch, 2.0f);
    const std::shared_ptr<TSoundThemeEventClip> other =
        player->PlayEvent(ContentPath(std::string("Shot")), ContentPath(std::string("Sounds.Base")));
    ASSERT_NE(other, nullptr) << "a theme of its own";
    EXPECT_EQ(other->get_Event()->Pitch, 1.0f);
    EXPECT_EQ(player->PlayEvent(ContentPath(std::string("Nothing"))), nullptr);
}

TEST_F(SoundThemeTest, TheVoiceLimitAndTheSkipChanceAdmitRequests) {
    TSoundThemePlayer* player = MakePlayer("Sounds.Base");
    game::TSoundThemeEvent* call =
        manager->GetTheme(ContentPath("Sounds.Base"))->get_EventsByName().at("Voice")->get_Record().get();
    // With the voice flag on, the second request would be refused before the limit mattered.
    call->Voice = false;
    call->FadeOut = 0.5f;
    call->VoiceLimit = 2;
    const auto first = player->PlayEvent("Voice");
    const auto second = player->PlayEvent("Voice");
    const auto third = player->PlayEvent("Voice");
    ASSERT_NE(third, nullptr) << "a positive limit plays the newest";
    // The oldest stops counting as playing as soon as its fade-out begins. It is finished only
    // when the 0.5 s fade is over, which the 0.6 s wait below covers.
    EXPECT_FALSE(first->get_IsPlaying()) << "and fades out the oldest";
    EXPECT_TRUE(second->get_IsPlaying());
    StepSeconds(0.6f);
    EXPECT_TRUE(first->get_IsFinished());

    // The second and third sounds are still running, so the limit of 2 is already reached.
    call->VoiceLimit = -2;
    EXPECT_EQ(player->PlayEvent("Voice"), nullptr) << "a negative limit refuses the newest";
    // 0 switches the limit off, so the refusal below comes from the skip chance.
    call->VoiceLimit = 0;
    call->SkipChance = 1.0f;
    EXPECT_EQ(player->PlayEvent("Voice"), nullptr) << "skip chance 1 never plays";
}

// The state a sound is tied to goes with its animation's object: the sound
// stops as it would when the state ends, and does not read the state again.
TEST_F(SoundThemeTest, ASoundTiedToAStateStopsWhenItsAnimationIsDestroyed) {
    TSoundThemePlayer* player = MakePlayer("Sounds.Base");
    // The animation is on an object of its own, so destroying it leaves the player and its sound
    // source in place.
    engine::GameObject* animated = engine::GameObject::Create("Animated");
    auto* animation = animated->AddComponent<engine::Animation>();
    animation->AddClip(engine::AnimationClip::Create("idle", 10.0f, engine::WrapMode::Loop), "idle");
    ASSERT_TRUE(animation->Play("idle"));
    // Voice's clip is three seconds long.
    const std::shared_ptr<TSoundThemeEventClip> tied = player->OnAnimationEvent("Voice", animation->GetState("idle"));
    ASSERT_NE(tied, nullptr);
    StepSeconds(0.5f);
    ASSERT_TRUE(tied->get_IsPlaying()) << "its state still plays";
    engine::Object::DestroyImmediate(animated);
    // Only about half a second of the 3 s clip has passed, so the sound ends because its state is
    // gone and not because the clip ran out.
    Step(2);
    EXPECT_TRUE(tied->get_IsFinished());
    EXPECT_TRUE(player->get_Instances().empty());
}

// An event that a child inherits is listed by both themes once each has
// started it; its sounds still wait and fade on the frame time, once a frame.
TEST_F(SoundThemeTest, AnInheritedEventStartedThroughTwoThemesStepsOnceAFrame) {
    TSoundTheme* base = manager->GetTheme(ContentPath("Sounds.Base"));
    game::TSoundThemeEvent* call = base->get_EventsByName().at("Voice")->get_Record().get();
    // Without this the event would follow the rule of one voice at a time. Here two of its sounds
    // must run side by side.
    call->Voice = false;
    call->FadeIn = 1.0f;
    const auto throughBase = MakePlayer("Sounds.Base")->PlayEvent("Voice");
    const auto throughChild = MakePlayer("Sounds.Child")->PlayEvent("Voice");
    ASSERT_NE(throughBase, nullptr);
    ASSERT_NE(throughChild, nullptr);
    ASSERT_EQ(throughChild->get_Event(), call) << "the child plays the parent's event";
    // Half of the 1 s fade-in gives a level of 0.5. If the event were stepped once for each theme,
    // the level would be near 1, far outside the tolerance.
    StepSeconds(0.5f);
    EXPECT_NEAR(throughBase->get_FadeLevel(), 0.5f, 0.05f);
    EXPECT_NEAR(throughChild->get_FadeLevel(), 0.5f, 0.05f);
}

// Edges of a sound's life that hold in any state of the rest.
TEST_F(SoundThemeTest, APausedStopEndsAtOnceAndAOneShotOutlivesWhatItFollows) {
    TSoundThemePlayer* player = MakePlayer("Sounds.Base");
    game::TSoundThemeEvent* call =
        manager->GetTheme(ContentPath("Sounds.Base"))->get_EventsByName().at("Voice")->get_Record().get();
    call->Voice = false;
    call->FadeOut = 1.0f;
    const auto paused = player->PlayEvent("Voice");
    ASSERT_NE(paused, nullptr);
    paused->SetPaused(true);
    paused->Stop();
    // This holds without a single frame in between, although the event has a fade-out of 1 s.
    EXPECT_TRUE(paused->get_IsFinished()) << "a paused sound ends without its fade-out";

    engine::GameObject* mover = engine::GameObject::Create("Mover");
    auto* follower = mover->AddComponent<TSoundThemePlayer>();
    follower->Theme = ContentPath(std::string("Sounds.Base"));
    follower->KeepTheme = true;
    mover->get_transform()->set_position(engine::Vector3(4.0f, 0.0f, 2.0f));
    const auto oneShot = follower->PlayEvent("Voice");
    ASSERT_NE(oneShot, nullptr);
    // Lets the sound take up the position of the object it follows before that object is
    // destroyed.
    Step();
    engine::Object::DestroyImmediate(mover);
    StepSeconds(0.5f);
    EXPECT_TRUE(oneShot->get_IsPlaying()) << "a sound that does not loop plays on";
    // With its target gone, the sound stays at the last position it followed.
    EXPECT_EQ(oneShot->get_Source()->get_transform()->get_position(), engine::Vector3(4.0f, 0.0f, 2.0f));

    // A persistent theme stays cached and loaded when released.
    TSoundTheme* base = manager->GetTheme(ContentPath("Sounds.Base"));
    base->Persistent = true;
    // An ordinary theme without other users would be unloaded by this. The persistent one keeps
    // the same object, still initialised, and the sound started from it goes on.
    manager->ReleaseTheme(ContentPath("Sounds.Base"));
    EXPECT_EQ(manager->GetTheme(ContentPath("Sounds.Base")), base);
    EXPECT_TRUE(base->get_Initialized());
    EXPECT_TRUE(oneShot->get_IsPlaying());
}

TEST_F(SoundThemeTest, AGlobalSoundHandlerBringsItsPlayerAndPlaysThroughItWithThatPlayersTheme) {
    engine::GameObject* object = engine::GameObject::Create("UISound");
    // While the object is inactive the handler does not register itself, which leaves time to give
    // the player its theme.
    object->SetActive(false);
    auto* handler = object->AddComponent<game::VromiGlobalSoundHandler>();
    auto* player = object->GetComponent<TSoundThemePlayer>();
    ASSERT_NE(player, nullptr) << "adding the handler adds the player it requires";
    EXPECT_EQ(object->GetComponents<TSoundThemePlayer>().size(), 1u);
    player->Theme = ContentPath(std::string("Sounds.Base"));
    Step(3);
    EXPECT_EQ(game::VromiGlobalSoundHandler::get_Instance(), nullptr);
    // Activation registers the handler at once, without a frame in between.
    object->SetActive(true);
    ASSERT_EQ(game::VromiGlobalSoundHandler::get_Instance(), handler);
    EXPECT_EQ(handler->get_ThemePlayer(), player);
    EXPECT_TRUE(handler->PlaySound("Shot", nullptr));
    EXPECT_FALSE(handler->PlaySound("NoSuchEvent", nullptr));
    // The unknown event returned false and added no instance, so one sound came from the two
    // requests.
    EXPECT_EQ(player->get_Instances().size(), 1u);
    const std::any started = handler->PlaySoundEvent("Shot");
    ASSERT_TRUE(started.has_value());
    // The result has to be read as exactly this shared pointer type; any_cast throws for a
    // different one.
    EXPECT_EQ(std::any_cast<std::shared_ptr<TSoundThemeEventClip>>(started), player->get_Instances().back());
    // The static call reaches the registered handler and therefore the same player, which now
    // holds its third sound.
    game::VromiSound::PlaySound("Shot", nullptr);
    EXPECT_EQ(player->get_Instances().size(), 3u);
}

TEST_F(SoundThemeTest, AGlobalSoundHandlerWhosePlayerIsGoneFailsOnItsNextPlay) {
    engine::GameObject* object = engine::GameObject::Create("UISound");
    auto* handler = object->AddComponent<game::VromiGlobalSoundHandler>();
    TSoundThemePlayer* player = handler->get_ThemePlayer();
    ASSERT_NE(player, nullptr);
    player->Theme = ContentPath(std::string("Sounds.Base"));
    EXPECT_TRUE(handler->PlaySound("Shot", nullptr));
    // Only the player component is destroyed. The object and the handler live on, and the
    // handler's next play has no player to use.
    engine::Object::DestroyImmediate(player);
    // A lost player is an error and throws, unlike an unknown event, for which PlaySound just
    // returns false.
    EXPECT_THROW((void)handler->PlaySound("Shot", nullptr), engine::InvalidOperationException);
}

}  // namespace
