/*
 * Tests a component that turns clip events into theme sounds and relays other events up to parent
 * objects. A parameter such as Base,Shot is split into theme and event, checked against what the
 * frame has already seen and handed to a player on the same object, which the first sound adds; a
 * started sound is then reported to the listeners. Step moves to the next frame, so where it is
 * called decides whether a repeat is heard.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <typeindex>
#include <vector>

#include "core/AnimationSoundEvents.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/TypeRegistry.h"
#include "presentation/SoundContentFixture.h"
#include "presentation/TSoundThemeEventClip.h"
#include "presentation/TSoundThemePlayer.h"

namespace {

using engine::GameObject;
using game::AnimationSoundEvents;
using game::TSoundThemeEventClip;
using game::TSoundThemePlayer;

// Counts the relayed events that reach it, with their arguments.
class RelayReceiver : public engine::MonoBehaviour {
public:
    // The argument is kept as std::any, so a test must read it back with the type that was sent;
    // std::any_cast throws on another type.
    void OnRelayedAnimationEvent(std::any argument) { arguments.push_back(std::move(argument)); }
    std::vector<std::any> arguments;
    static const bool registered;
};
// Relays are delivered by method name, so the receiver has to be registered under kRelayMessage
// before it can hear one.
const bool RelayReceiver::registered = [] {
    engine::TypeRegistry::Register<RelayReceiver, engine::MonoBehaviour>("AnimationSoundEventsTest.RelayReceiver")
        .Method(AnimationSoundEvents::kRelayMessage, &RelayReceiver::OnRelayedAnimationEvent);
    return true;
}();

// The fixture's themes sit in folder "Sounds": "Base,Shot" plays Base's shot.
class AnimationSoundEventsTest : public sound_fixture::SoundContentFixture {
protected:
    void SetUp() override {
        SoundContentFixture::SetUp();
        object = GameObject::Create("Deer");
        events = object->AddComponent<AnimationSoundEvents>();
        // The listener stores plain pointers; the tests just count them or compare addresses, and
        // the player keeps the sounds.
        events->add_SoundPlayed([this](GameObject* source, TSoundThemeEventClip& sound) {
            EXPECT_EQ(source, object);
            heard.push_back(&sound);
        });
    }
    std::size_t Sounding() const {
        const auto* player = object->GetComponent<TSoundThemePlayer>();
        return player != nullptr ? player->get_Instances().size() : 0;
    }

    GameObject* object = nullptr;
    AnimationSoundEvents* events = nullptr;
    std::vector<TSoundThemeEventClip*> heard;
};

TEST_F(AnimationSoundEventsTest, OnlyATwoPartParameterPlaysTheEventOfItsTheme) {
    EXPECT_EQ(object->GetComponent<TSoundThemePlayer>(), nullptr);
    // Exactly two non-empty parts are needed. The other shapes are dropped before a player is
    // added, which the check after the loop confirms.
    for (const char* ignored : {"Base", "Base,Shot,Extra", ",Shot", "Base,", ","}) {
        events->OnSoundEvent(ignored);
        EXPECT_EQ(Sounding(), 0u) << ignored;
    }
    EXPECT_EQ(object->GetComponent<TSoundThemePlayer>(), nullptr);
    events->OnSoundEvent("Base,Shot");
    ASSERT_NE(object->GetComponent<TSoundThemePlayer>(), nullptr);  // added on the first sound
    EXPECT_EQ(Sounding(), 1u);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], object->GetComponent<TSoundThemePlayer>()->get_Instances()[0].get());
    // An event of an unknown theme asks the player, starts nothing and tells no one.
    events->OnSoundEvent("Missing,Shot");
    EXPECT_EQ(Sounding(), 1u);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(AnimationSoundEventsTest, TheSameEventSoundsOnceAFrameWhileDifferentOnesAllSound) {
    events->OnSoundEvent("Base,Shot");
    events->OnSoundEvent("Base,Shot");  // the blended clip's copy
    EXPECT_EQ(heard.size(), 1u);
    // Theme and event together make the key: Child,Shot differs from the first sound by its theme,
    // Base,Pick by its event, so both sound in the same frame and the count goes from 1 to 3.
    events->OnSoundEvent("Child,Shot");
    events->OnSoundEvent("Base,Pick");
    EXPECT_EQ(heard.size(), 3u);
    Step();
    events->OnSoundEvent("Base,Pick");
    EXPECT_EQ(heard.size(), 4u);
}

TEST_F(AnimationSoundEventsTest, MutedEventsAreStillRememberedSoTheirCopyAfterUnmutingStaysSilent) {
    // A muted event still counts as seen in its frame. Without that, unmuting in mid-frame would
    // let the second copy of a silenced event through.
    events->Mute();
    events->OnSoundEvent("Base,Shot");
    EXPECT_FALSE(events->PlaySoundEvent({"Base", "Shot", 0}));
    EXPECT_TRUE(heard.empty());
    events->Unmute();
    events->OnSoundEvent("Base,Shot");  // same frame: the remembered copy
    EXPECT_TRUE(heard.empty());
    Step();
    events->OnSoundEvent("Base,Shot");
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(AnimationSoundEventsTest, AClipEventReachesTheReceiversByName) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->set_name("walk");
    clip->set_length(1.0f);
    engine::AnimationEvent footstep;
    footstep.time = 0.0f;
    // The engine finds the method by this name and passes it the string parameter; nothing in the
    // test calls OnSoundEvent directly.
    footstep.functionName = "OnSoundEvent";
    footstep.stringParameter = "Base,Shot";
    clip->AddEvent(footstep);
    auto* animation = object->AddComponent<engine::Animation>();
    animation->AddClip(clip, "walk");
    ASSERT_TRUE(animation->Play("walk"));
    Step(3);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(AnimationSoundEventsTest, ARelayIsSentUpwardsOnceAFrame) {
    GameObject* parent = GameObject::Create("Herd");
    auto* receiver = parent->AddComponent<RelayReceiver>();
    object->get_transform()->SetParent(parent->get_transform(), false);
    // Before the first frame the frame count equals the last relay's, 0 at start.
    events->RelayEvent(std::string("before any frame"));
    EXPECT_TRUE(receiver->arguments.empty());
    Step();
    // The limit ignores the argument: the second relay is dropped although it differs from the
    // first, where a different sound event would still play.
    events->RelayEvent(std::string("first"));
    events->RelayEvent(std::string("second"));
    ASSERT_EQ(receiver->arguments.size(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(receiver->arguments[0]), "first");
    Step();
    events->RelayEvent(3);
    ASSERT_EQ(receiver->arguments.size(), 2u);
    EXPECT_EQ(std::any_cast<int>(receiver->arguments[1]), 3);
}

// The record of a clip's event is plain data; the game data's sound-event
// records, stored as "SoundEventRecord", are another class.
TEST(AnimationSoundEventsRecordTest, TheEventRecordIsNoRegisteredClass) {
    // By C++ type the record is unknown, yet its name is taken by another class, so finding the
    // name says nothing about this type; comparing the type index settles which one it is.
    EXPECT_EQ(engine::TypeRegistry::Find<game::SoundEventRecord>(), nullptr);
    const engine::TypeInfo* stored = engine::TypeRegistry::Find("SoundEventRecord");
    ASSERT_NE(stored, nullptr);
    EXPECT_NE(stored->get_CppType(), std::type_index(typeid(game::SoundEventRecord)));
}

}  // namespace
