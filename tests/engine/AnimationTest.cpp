/*
 * Tests the Animation component by moving its states on with Advance, or with the frame loop, and
 * reading back time, weight and the clip events that were called. MakeAnimation builds an object
 * with two clips and a probe, which an event reaches by its registered method name. Play comes
 * before Advance, and a test sets wrap mode and speed on the state in between.
 */
#include "engine/Animation.h"

#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

namespace {

using engine::Animation;
using engine::AnimationClip;
using engine::WrapMode;

// Counts the clip events sent to its object.
class EventProbe : public engine::MonoBehaviour {
public:
    // The float is the event's floatParameter, so last shows that the argument arrived along with
    // the call.
    void OnStep(float value) {
        ++calls;
        last = value;
    }
    int calls = 0;
    float last = 0.0f;

private:
    static const bool registered;
};

// Runs during static initialization, before the first test, since an event finds OnStep by the
// name registered here. The bool just gives that call a place to happen.
const bool EventProbe::registered = [] {
    engine::TypeRegistry::Register<EventProbe, engine::MonoBehaviour>("Tests.AnimationEventProbe")
        .Method("OnStep", &EventProbe::OnStep);
    return true;
}();

class AnimationTest : public EngineFixture {
protected:
    // Walk lasts 1 s, so its seconds and its normalized time are the same number; jump lasts 0.5
    // s. Each call replaces both fixture pointers, so a test that calls this in a loop destroys
    // the old object itself.
    Animation* MakeAnimation() {
        object = engine::GameObject::Create("Animated");
        probe = object->AddComponent<EventProbe>();
        auto* animation = object->AddComponent<Animation>();
        auto walk = AnimationClip::Create("walk", 1.0f);
        walk->AddEvent({.time = 0.5f, .functionName = "OnStep", .floatParameter = 2.0f, .intParameter = 0, .stringParameter = {}, .animationState = nullptr});
        animation->AddClip(walk, "walk");
        animation->AddClip(AnimationClip::Create("jump", 0.5f), "jump");
        return animation;
    }

    engine::GameObject* object = nullptr;
    EventProbe* probe = nullptr;
};

TEST_F(AnimationTest, StatesAdvanceByTheirSpeedAndWrapByTheirMode) {
    struct Case {
        WrapMode wrap;
        float speed, advance;
        bool playing;
        float normalizedTime;
    };
    const Case cases[] = {
        {WrapMode::Once, 1.0f, 1.5f, false, 1.0f},
        {WrapMode::Loop, 1.0f, 2.25f, true, 2.25f},
        {WrapMode::ClampForever, 2.0f, 1.0f, true, 2.0f},
        {WrapMode::Once, 0.5f, 1.0f, true, 0.5f},
    };
    Animation* animation = MakeAnimation();
    for (const Case& c : cases) {
        // Play goes back to time 0 even while the state is running: the Loop case leaves it at
        // 2.25, and the next must end at 1 s * speed 2 = 2. Once stops at its end, at 1, while the
        // looping and clamped states count on past it.
        ASSERT_TRUE(animation->Play("walk"));
        engine::AnimationState* state = animation->GetState("walk");
        state->set_wrapMode(c.wrap);
        state->set_speed(c.speed);
        animation->Advance(c.advance);
        EXPECT_EQ(animation->IsPlaying("walk"), c.playing) << c.advance;
        EXPECT_FLOAT_EQ(state->get_normalizedTime(), c.normalizedTime) << c.advance;
    }
    EXPECT_FALSE(animation->Play("missing"));
    EXPECT_EQ(animation->GetState("missing"), nullptr);
}

TEST_F(AnimationTest, ClipEventsCallTheirMethodOncePerPassByName) {
    Animation* animation = MakeAnimation();
    ASSERT_TRUE(animation->Play("walk"));
    animation->GetState("walk")->set_wrapMode(WrapMode::Loop);
    // The state's time goes 0.4, 0.6, 2.6. One Advance may cover several passes and must call the
    // event for each, so the last one adds two calls.
    animation->Advance(0.4f);
    EXPECT_EQ(probe->calls, 0);
    animation->Advance(0.2f);
    EXPECT_EQ(probe->calls, 1);
    EXPECT_FLOAT_EQ(probe->last, 2.0f);
    animation->Advance(2.0f);  // passes 1.5 and 2.5
    EXPECT_EQ(probe->calls, 3);
}

TEST_F(AnimationTest, AnEventAtTimeZeroFiresAsTheStateStartsWhateverItsWrapAndAgainAtEachLoop) {
    struct Case {
        WrapMode wrap;
        int afterFirstStep, afterTwoSeconds;
    };
    const Case cases[] = {
        {WrapMode::Once, 1, 1},
        {WrapMode::ClampForever, 1, 1},
        {WrapMode::Loop, 1, 3},  // the start, then the wraps at 1 and 2
    };
    for (const Case& c : cases) {
        // A new object per case lets the probe count from 0.
        Animation* animation = MakeAnimation();
        auto fire = AnimationClip::Create("fire", 1.0f);
        fire->AddEvent({.time = 0.0f, .functionName = "OnStep", .floatParameter = 1.0f, .intParameter = 0, .stringParameter = {}, .animationState = nullptr});
        animation->AddClip(fire, "fire");
        ASSERT_TRUE(animation->Play("fire"));
        animation->GetState("fire")->set_wrapMode(c.wrap);
        // The event lies exactly on the starting point, so this step must count its own start as
        // passed, while the next, from 0.1 to 0.5, must not.
        animation->Advance(0.1f);
        EXPECT_EQ(probe->calls, c.afterFirstStep) << static_cast<int>(c.wrap);
        animation->Advance(0.4f);
        EXPECT_EQ(probe->calls, c.afterFirstStep) << "no second call within the first cycle";
        // Brings the total to 2 s, and the wrap reached just there counts too. Without looping
        // there is no wrap and no further call.
        animation->Advance(1.5f);
        EXPECT_EQ(probe->calls, c.afterTwoSeconds) << static_cast<int>(c.wrap);
        // Played again from the start: the time-0 event comes once more.
        ASSERT_TRUE(animation->Play("fire"));
        animation->GetState("fire")->set_wrapMode(c.wrap);
        animation->Advance(0.1f);
        EXPECT_EQ(probe->calls, c.afterTwoSeconds + 1) << static_cast<int>(c.wrap);
        engine::Object::DestroyImmediate(object);
    }
}

TEST_F(AnimationTest, ACrossFadeBlendsTheNewStateInAndStopsTheOld) {
    Animation* animation = MakeAnimation();
    ASSERT_TRUE(animation->Play("walk"));
    // Walk loops, so it can stop through the fade alone and not by reaching its end.
    animation->GetState("walk")->set_wrapMode(WrapMode::Loop);
    animation->CrossFade("jump", 0.2f);
    animation->Advance(0.1f);
    EXPECT_NEAR(animation->GetState("jump")->get_weight(), 0.5f, 1e-5f);
    EXPECT_TRUE(animation->IsPlaying("walk"));
    animation->Advance(0.1f);
    EXPECT_FALSE(animation->IsPlaying("walk"));
    EXPECT_FLOAT_EQ(animation->GetState("jump")->get_weight(), 1.0f);
}

TEST_F(AnimationTest, TheFrameLoopAdvancesPlayingStates) {
    Animation* animation = MakeAnimation();
    ASSERT_TRUE(animation->Play("jump"));
    StepSeconds(0.25f);
    // The tolerance is a little more than one frame of 1/60 s.
    EXPECT_NEAR(animation->GetState("jump")->get_time(), 0.25f, 0.02f);
    StepSeconds(0.5f);
    EXPECT_FALSE(animation->get_isPlaying());
}

// A state outlives no clip change and no destruction of its animation: what
// tracks it reads it as gone at once, as a destroyed object reads as null.
TEST_F(AnimationTest, AStatesTrackerExpiresWhenItsClipIsReplacedOrItsAnimationDestroyed) {
    Animation* animation = MakeAnimation();
    const std::weak_ptr<engine::AnimationState> walk = animation->GetState("walk")->get_Tracker();
    const std::weak_ptr<engine::AnimationState> jump = animation->GetState("jump")->get_Tracker();
    // The locked pointer is a temporary that is gone after this line; kept longer, it would hold
    // the state alive and the expired checks below would fail.
    ASSERT_EQ(walk.lock().get(), animation->GetState("walk"));
    // A clip added under a name in use replaces that state instead of adding a second one.
    animation->AddClip(AnimationClip::Create("walk", 2.0f), "walk");
    EXPECT_TRUE(walk.expired()) << "the replaced state";
    EXPECT_FALSE(jump.expired());
    engine::Object::DestroyImmediate(object);
    EXPECT_TRUE(jump.expired()) << "before the frame ends";
}

}  // namespace
