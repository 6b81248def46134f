/*
 * Exercises a builder that keeps clip definitions with timed events, turns them into engine clips
 * on the first play and calls methods or plays sounds as the events come due. Method events end in
 * ClipReceiver, which writes to one shared log, so tests compare the order and targets of calls as
 * strings. Sound events use the sound fixture's themes and are watched through the builder's
 * hooks. Events are fired either by hand through FireEventsInRange or by the engine as StepSeconds
 * advances a playing clip.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AnimationClipBuilder.h"
#include "core/AnimationStateHelper.h"
#include "engine/Animation.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "presentation/SoundContentFixture.h"
#include "presentation/TSoundThemeEventClip.h"

namespace {

using game::AnimationClipBuilder;
using game::AnimationEventTarget;
using Event = AnimationClipBuilder::EventDefinition;
using engine::GameObject;
using engine::WrapMode;

// The log is a function-local static so that the receiver's static methods, which have no object
// to write to, can reach it. It lives across tests, so SetUp empties it.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// What the clip events may call: registered methods, and one left out of the registry.
class ClipReceiver : public engine::MonoBehaviour {
public:
    void Hit() { Calls().push_back(get_gameObject()->get_name() + ".Hit"); }
    void Note(std::string text) { Calls().push_back(get_gameObject()->get_name() + ".Note " + text); }
    void Hidden() { Calls().push_back("hidden"); }
    static void Count() { Calls().push_back("static Count"); }
    static void CountWith(std::string text) { Calls().push_back("static " + text); }
};
// The initializer registers the type as the program loads, before a test looks it up by name.
// Events reach a method through this table, so a new receiver method needs an entry here too.
const bool kReceiverRegistered = [] {
    engine::TypeRegistry::Register<ClipReceiver, engine::MonoBehaviour>("Tests.ClipReceiver")
        .Method("Hit", &ClipReceiver::Hit)
        .Method("Note", &ClipReceiver::Note)
        .StaticMethod("Count", &ClipReceiver::Count)
        .StaticMethod("CountWith", &ClipReceiver::CountWith);
    return true;
}();

Event MethodEvent(AnimationEventTarget kind, const char* method, float time, const char* argument = "") {
    Event event;
    event.kind = kind;
    event.typeName = "Tests.ClipReceiver";
    event.methodName = method;
    event.argument = argument;
    event.time = time;
    return event;
}

// A sound event reuses the fields of a method event: typeName holds the theme and argument the
// sound, while methodName stays at its default.
Event SoundEvent(AnimationEventTarget kind, const char* theme, const char* sound, float time) {
    Event event;
    event.kind = kind;
    event.typeName = theme;
    event.argument = sound;
    event.time = time;
    return event;
}

class AnimationClipBuilderTest : public sound_fixture::SoundContentFixture {
protected:
    void SetUp() override {
        SoundContentFixture::SetUp();
        Calls().clear();
        object = GameObject::Create("Gun");
        object->AddComponent<ClipReceiver>();
        builder = object->AddComponent<AnimationClipBuilder>();
    }

    GameObject* object = nullptr;
    AnimationClipBuilder* builder = nullptr;
};

TEST_F(AnimationClipBuilderTest, DefinitionsAndTheirBounds) {
    EXPECT_TRUE(builder->AddClip("fire", WrapMode::Once, 1.0f));
    // The refused duplicate leaves the first definition alone: its length stays 1, since an event
    // at 1.01 is turned down below.
    EXPECT_FALSE(builder->AddClip("fire", WrapMode::Loop, 2.0f));
    EXPECT_EQ(builder->IndexOfClip("fire"), 0);
    EXPECT_EQ(builder->IndexOfClip("none"), -1);
    struct Case {
        float time;
        bool added;
    };
    // Both ends of the clip are valid event times: 0 and 1.0 are taken, -0.01 and 1.01 refused.
    for (const Case c : {Case{1.0f, true}, Case{0.0f, true}, Case{-0.01f, false}, Case{1.01f, false}})
        EXPECT_EQ(builder->AddEvent("fire", MethodEvent(AnimationEventTarget::Self, "Hit", c.time)), c.added)
            << c.time;
    EXPECT_FALSE(builder->AddEvent("none", MethodEvent(AnimationEventTarget::Self, "Hit", 0.0f)));
    // Events keep the order they were added in, so the first is the one at 1.0, and after its
    // removal the one at 0 moves to index 0. RemoveEvent picks the event by pointer and returns
    // false when the pointer is none of the clip's events.
    const Event* first = &builder->clips[0].events[0];
    EXPECT_TRUE(builder->RemoveEvent("fire", first));
    EXPECT_FALSE(builder->RemoveEvent("fire", first + 5));
    ASSERT_EQ(builder->clips[0].events.size(), 1u);
    EXPECT_EQ(builder->clips[0].events[0].time, 0.0f);
}

TEST_F(AnimationClipBuilderTest, FiringARangeCallsRegisteredMethodsOnly) {
    builder->AddClip("fire", WrapMode::Once, 1.0f);
    builder->AddEvent("fire", MethodEvent(AnimationEventTarget::Self, "Hit", 0.5f));
    builder->AddEvent("fire", MethodEvent(AnimationEventTarget::Self, "Note", 0.6f, "loaded"));
    builder->AddEvent("fire", MethodEvent(AnimationEventTarget::Self, "Hidden", 0.7f));  // not registered
    builder->AddEvent("fire", MethodEvent(AnimationEventTarget::Static, "Count", 0.8f));
    builder->AddEvent("fire", MethodEvent(AnimationEventTarget::Static, "CountWith", 0.9f, "once"));
    builder->AddEvent("fire", MethodEvent(AnimationEventTarget::Static, "Hit", 0.95f));  // an instance method
    builder->AddEvent("fire", MethodEvent(AnimationEventTarget::Self, "Hit", 1.0f));     // at the range's end
    Event unknownType = MethodEvent(AnimationEventTarget::Self, "Hit", 0.5f);
    unknownType.typeName = "NoSuchType";
    builder->AddEvent("fire", unknownType);
    // The range includes its start and excludes its end: 0.5 fires and 1.0 does not, so adjoining
    // ranges such as 0 to 0.5 and 0.5 to 1 fire an event at 0.5 just once. Events that resolve to
    // no method are skipped without stopping the later ones, and the result stays true; false
    // means the clip is unknown.
    EXPECT_TRUE(builder->FireEventsInRange("fire", 0.5f, 1.0f));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Gun.Hit", "Gun.Note loaded", "static Count", "static once"}));
    EXPECT_FALSE(builder->FireEventsInRange("none", 0.0f, 1.0f));
}

// A failed lookup is not cached, but a found component is. The rename shows it: the cached target
// still gets the call and logs its new name, then the reset forces a search for Deer, which no
// longer exists.
TEST_F(AnimationClipBuilderTest, NamedAndParentTargetsResolveOnceUntilReset) {
    builder->AddClip("fire", WrapMode::Once, 1.0f);
    Event named = MethodEvent(AnimationEventTarget::NamedObject, "Hit", 0.0f);
    named.objectName = "Deer";
    builder->AddEvent("fire", named);
    builder->FireEventsInRange("fire", 0.0f, 1.0f);
    EXPECT_TRUE(Calls().empty());  // no such object yet: resolved again next time
    GameObject* deer = GameObject::Create("Deer");
    deer->AddComponent<ClipReceiver>();
    builder->FireEventsInRange("fire", 0.0f, 1.0f);
    deer->set_name("Elk");  // the cached component still answers
    builder->FireEventsInRange("fire", 0.0f, 1.0f);
    builder->ResetEventTargets();
    builder->FireEventsInRange("fire", 0.0f, 1.0f);  // by name again: nothing of that name now
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Deer.Hit", "Elk.Hit"}));

    Calls().clear();
    GameObject* rig = GameObject::Create("Rig");
    rig->AddComponent<ClipReceiver>();
    object->get_transform()->SetParent(rig->get_transform(), false);
    builder->AddClip("parent", WrapMode::Once, 1.0f);
    // Gun has a receiver of its own, so Rig.Hit as the sole entry shows that the parent was called
    // and not the object itself.
    builder->AddEvent("parent", MethodEvent(AnimationEventTarget::Parent, "Hit", 0.0f));
    builder->FireEventsInRange("parent", 0.0f, 1.0f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Rig.Hit"}));
}

TEST_F(AnimationClipBuilderTest, PlayingBuildsClipsOnceAndTheEngineFiresTheirEventsByIndex) {
    builder->AddClip("cycle", WrapMode::Loop, 0.5f);
    // Added out of time order: the event at 0.3 has index 0 and the one at 0.1 index 1. The engine
    // fires them by time, while intParameter carries the index that leads back to the definition,
    // hence 1 for the event logged first.
    builder->AddEvent("cycle", MethodEvent(AnimationEventTarget::Self, "Note", 0.3f, "second"));
    builder->AddEvent("cycle", MethodEvent(AnimationEventTarget::Self, "Note", 0.1f, "first"));
    // The object has no Animation yet; Play adds one and builds the defined clips into it.
    builder->Play("cycle", 1.0f, WrapMode::Loop);
    auto* animation = object->GetComponent<engine::Animation>();
    ASSERT_NE(animation, nullptr);
    ASSERT_NE(builder->currentState, nullptr);
    EXPECT_FLOAT_EQ(builder->currentState->get_length(), 0.5f);  // the placeholder curve's length
    StepSeconds(1.0f);  // two cycles
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Gun.Note first", "Gun.Note second", "Gun.Note first",
                                                 "Gun.Note second"}));
    ASSERT_TRUE(builder->clips[0].events[1].get_SourceEvent().has_value());
    EXPECT_EQ(builder->clips[0].events[1].get_SourceEvent()->intParameter, 1);
    EXPECT_EQ(builder->clips[0].events[1].get_SourceEvent()->animationState, builder->currentState);

    // Times outside 0 to 1 are clamped, so 1.7 lands on the end of the looping clip and not at 0.7
    // of its next cycle.
    builder->SetNormalizedTime(1.7f);
    EXPECT_FLOAT_EQ(builder->currentState->get_normalizedTime(), 1.0f);
    builder->SetNormalizedTime(-0.2f);
    EXPECT_FLOAT_EQ(builder->currentState->get_normalizedTime(), 0.0f);

    // An empty name stops the clip and plays nothing; later definitions build nothing more.
    builder->AddClip("late", WrapMode::Once, 1.0f);
    builder->Play("", 1.0f, WrapMode::Once);
    EXPECT_EQ(builder->currentState, nullptr);
    EXPECT_FALSE(animation->get_isPlaying());
    // This clip was defined after the first Play had built the others, so it has no engine clip
    // and cannot start. Clips have to be defined before the first Play.
    builder->Play("late", 1.0f, WrapMode::Once);
    EXPECT_EQ(builder->currentState, nullptr);
    EXPECT_EQ(animation->GetClipCount(), 1);
}

TEST_F(AnimationClipBuilderTest, AnObjectWithItsOwnAnimationIsNeverGivenBuiltClips) {
    GameObject* other = GameObject::Create("Other");
    auto* own = other->AddComponent<engine::Animation>();
    own->AddClip(engine::AnimationClip::Create("idle", 1.0f), "idle");
    auto* otherBuilder = other->AddComponent<AnimationClipBuilder>();
    otherBuilder->AddClip("fire", WrapMode::Once, 1.0f);
    // The builder uses the Animation it finds and adds nothing to it. Play still works by name on
    // the clips already there, so idle runs at speed 2, while the builder's own fire never becomes
    // a state.
    otherBuilder->Play("idle", 2.0f, WrapMode::Loop);
    ASSERT_NE(otherBuilder->currentState, nullptr);
    EXPECT_TRUE(own->IsPlaying("idle"));
    EXPECT_FLOAT_EQ(otherBuilder->currentState->get_speed(), 2.0f);
    EXPECT_EQ(own->GetState("fire"), nullptr);
}

TEST_F(AnimationClipBuilderTest, TheClipRequestHookChoosesASetsClipOrElseTheOneAskedFor) {
    for (const char* name : {"fire", "quiet/fire", "reload"}) builder->AddClip(name, WrapMode::Once, 1.0f);
    std::vector<std::string> asked;
    // The request is passed by reference, and the builder uses both fields after the call. With
    // the set quiet it tries quiet/fire first, then the plain name: there is no quiet/reload, so
    // reload plays. The name is logged before the rewrite, so fire_scoped appears in asked though
    // fire is what gets looked up.
    builder->ClipRequested = [&asked](AnimationClipBuilder::ClipRequest& request) {
        asked.push_back(request.clipName);
        request.setName = "quiet";
        if (request.clipName == "fire_scoped") request.clipName = "fire";
    };
    struct Case {
        const char* play;
        const char* plays;
    };
    const Case cases[] = {
        {"fire", "quiet/fire"},
        {"fire_scoped", "quiet/fire"},  // rewritten to a clip the set has
        {"reload", "reload"},            // the set lacks it: the clip asked for
        {"missing", ""},
    };
    for (const Case& c : cases) {
        builder->Play(c.play, 1.0f, WrapMode::Once);
        // A name found neither in the set nor on its own leaves currentState null, which the table
        // writes as an empty string.
        EXPECT_EQ(builder->currentState != nullptr ? builder->currentState->get_name() : std::string(), c.plays)
            << c.play;
    }
    builder->Play("", 1.0f, WrapMode::Once);  // nothing to ask about
    EXPECT_EQ(asked, (std::vector<std::string>{"fire", "fire_scoped", "reload", "missing"}));
}

TEST_F(AnimationClipBuilderTest, SoundsPlayTheEventsOwnNamesAndStopWithTheirState) {
    std::vector<std::string> started;
    std::vector<bool> played;
    builder->SoundEventStarting = [&started](AnimationClipBuilder::SoundEventInfo& info) {
        started.push_back(info.themeName + "/" + info.eventName);
        info.eventName = "Old";  // the hook's copy: what plays is still the event's sound
    };
    builder->SoundEventPlayed = [&played](const Event*, const std::shared_ptr<game::TSoundThemeEventClip>& sound) {
        played.push_back(sound != nullptr);
    };
    builder->AddClip("reload", WrapMode::Once, 0.5f);
    builder->AddEvent("reload", SoundEvent(AnimationEventTarget::SoundBoundToState, "Base", "Voice", 0.1f));
    builder->Play("reload", 1.0f, WrapMode::Once);
    // 0.2 s passes the event at 0.1 but not the clip's end at 0.5, so the sound must still be
    // running here.
    StepSeconds(0.2f);
    EXPECT_EQ(started, (std::vector<std::string>{"Base/Voice"}));
    EXPECT_EQ(played, (std::vector<bool>{true}));  // "Old" is no event of the theme: "Voice" played
    auto* player = object->GetComponent<game::TSoundThemePlayer>();
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->get_Instances().size(), 1u);
    // The shared pointer keeps the instance alive for the check after the stop, even if the player
    // lets go of it.
    const std::shared_ptr<game::TSoundThemeEventClip> voice = player->get_Instances()[0];
    EXPECT_TRUE(voice->get_IsPlaying());
    StepSeconds(0.6f);  // the state ends at 0.5 s; the 3 s sound with it
    EXPECT_FALSE(voice->get_IsPlaying());

    // Fired outside the engine, a state-bound sound plays unbound.
    builder->clips[0].events[0].sourceEvent.reset();
    builder->FireEventsInRange("reload", 0.0f, 0.5f);
    ASSERT_FALSE(player->get_Instances().empty());
    const std::shared_ptr<game::TSoundThemeEventClip> unbound = player->get_Instances().back();
    StepSeconds(0.6f);
    EXPECT_TRUE(unbound->get_IsPlaying());
}

TEST_F(AnimationClipBuilderTest, DirectSoundsAndPreloading) {
    std::vector<const Event*> reported;
    builder->SoundEventPlayed = [&reported](const Event* event, const std::shared_ptr<game::TSoundThemeEventClip>&) {
        reported.push_back(event);
    };
    // A direct sound belongs to no event, so the watcher gets a null event pointer, and it is
    // called even when no sound started. Events name a theme by the short Base, but PlaySound
    // needs the full path Sounds.Base.
    EXPECT_NE(builder->PlaySound("Shot", "Sounds.Base"), nullptr);
    EXPECT_EQ(builder->PlaySound("Shot", "Base"), nullptr);  // the path is taken as it is
    EXPECT_EQ(reported, (std::vector<const Event*>{nullptr, nullptr}));

    // The theme is dropped first, as finding it after the preload would otherwise prove nothing.
    manager->ReleaseTheme(game::ContentPath("Sounds.Other"));
    ASSERT_EQ(manager->get_Themes().count("Other"), 0u);
    builder->AddClip("idle", WrapMode::Loop, 1.0f);
    builder->AddEvent("idle", SoundEvent(AnimationEventTarget::Sound, "Other", "Shot", 0.0f));
    builder->AddEvent("idle", MethodEvent(AnimationEventTarget::Self, "Hit", 0.0f));  // its type is no theme
    builder->PreloadReferencedAssets();
    EXPECT_EQ(manager->get_Themes().count("Other"), 1u);
}

TEST_F(AnimationClipBuilderTest, TheOwnersSoundHookHearsEachSoundAfterTheWatchers) {
    std::vector<std::string> heard;
    builder->SoundEventPlayed = [&heard](const Event* event, const std::shared_ptr<game::TSoundThemeEventClip>&) {
        heard.push_back(std::string("watcher ") + (event != nullptr ? event->argument : "direct"));
    };
    // The owner's hook follows SoundEventPlayed for the same sound, not after all sounds are
    // through, so the log alternates between the two. Both check the event for null, as a direct
    // sound has none.
    builder->SoundHook = [&heard](const Event* event, const std::shared_ptr<game::TSoundThemeEventClip>& sound) {
        heard.push_back(std::string("owner ") + (event != nullptr ? event->argument : "direct") +
                        (sound != nullptr ? " played" : " silent"));
    };
    builder->AddClip("fire", WrapMode::ClampForever, 1.0f);
    builder->AddEvent("fire", SoundEvent(AnimationEventTarget::Sound, "Base", "Shot", 0.0f));
    ASSERT_TRUE(builder->FireEventsInRange("fire", 0.0f, 0.5f));
    (void)builder->PlaySound("Pick", "Sounds.Base");
    EXPECT_EQ(heard, (std::vector<std::string>{"watcher Shot", "owner Shot played", "watcher direct",
                                               "owner direct played"}));
}

// The legacy animation wrapper mirrors its plays and speeds to the clip builder of a child.
TEST_F(AnimationClipBuilderTest, TheAnimationWrapperMirrorsItsPlaysToTheClipBuilder) {
    builder->AddClip("fire", WrapMode::ClampForever, 0.4f);
    builder->AddEvent("fire", MethodEvent(AnimationEventTarget::Self, "Note", 0.0f, "shot"));
    GameObject* rig = GameObject::Create("Rig");
    // The helper sits on Rig and finds the builder on a child, so Gun is hung below Rig before the
    // lookup.
    object->get_transform()->SetParent(rig->get_transform(), false);
    auto* helper = rig->AddComponent<game::AnimationStateHelper>();
    ASSERT_EQ(helper->get_ClipBuilder(), builder);

    helper->Play("fire", WrapMode::ClampForever, 0.05f);  // the rig has no animation of its own
    EXPECT_EQ(helper->get_CurrentName(), "fire");
    // Without an Animation of its own the helper has nothing to wait for, so it reports done at
    // once although the builder's clip has just started.
    EXPECT_TRUE(helper->get_IsDone());
    ASSERT_NE(builder->currentState, nullptr);
    EXPECT_EQ(builder->currentState->get_name(), "fire");
    StepSeconds(0.1f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Gun.Note shot"}));

    // A clip the builder lacks stops its clip; the event fires again on the next play.
    helper->Play("idle");
    EXPECT_EQ(builder->currentState, nullptr);
    helper->PlayImmediate("fire");
    StepSeconds(0.1f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Gun.Note shot", "Gun.Note shot"}));
}

}  // namespace
