/*
 * Plays clips through an AnimationStateHelper on a gun object whose Animation sits on a child, and
 * compares the helper's answers with the engine's own AnimationState. The playing clip's speed is
 * a product of two parts: a multiplier that belongs to the current play and a scale that outlives
 * it. Most tests start a clip, change one of the two or the time, and read the result at once,
 * without running a frame. The rest cover where the helper gets its Animation and what it answers
 * when there is no Animation, no clip or no state left.
 */
#include "core/AnimationStateHelper.h"

#include <gtest/gtest.h>

#include <string>

#include "common/EngineFixture.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/AnimationState.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/SceneBuilder.h"
#include "engine/SceneDocument.h"
#include "engine/Transform.h"

using engine::WrapMode;
using game::AnimationStateHelper;

namespace {

// A gun object with its legacy animation on a child: "fire" lasts 1 s, "idle" 0.5 s.
class AnimationStateHelperTest : public EngineFixture {
protected:
    // The child, its Animation and its clips are in place before the helper is added, because the
    // helper looks for an Animation in its Awake.
    void SetUp() override {
        EngineFixture::SetUp();
        // 1/64 is exact in binary, and one such frame is far shorter than the shortest fade used
        // below (0.25 s), so a fading clip is caught well before it reaches full weight.
        GetEngine().set_frameStep(1.0f / 64.0f);
        gun = engine::GameObject::Create("Gun");
        engine::GameObject* model = engine::GameObject::Create("Model");
        model->get_transform()->SetParent(gun->get_transform(), false);
        animation = model->AddComponent<engine::Animation>();
        animation->AddClip(engine::AnimationClip::Create("fire", 1.0f), "fire");
        animation->AddClip(engine::AnimationClip::Create("idle", 0.5f, WrapMode::Loop), "idle");
        helper = gun->AddComponent<AnimationStateHelper>();
    }
    // Plain pointers to objects made through the engine. The fixture deletes none of them, and
    // animation must not be used once a test has destroyed it.
    engine::GameObject* gun = nullptr;
    engine::Animation* animation = nullptr;
    AnimationStateHelper* helper = nullptr;
};

}  // namespace

TEST_F(AnimationStateHelperTest, AwakeTakesTheAnimationOfAChildWhenTheObjectHasNone) {
    EXPECT_EQ(helper->GetAnimation(), animation);
    EXPECT_TRUE(helper->HasState("fire"));
    EXPECT_FALSE(helper->HasState(""));
    EXPECT_FALSE(helper->HasState("reload"));
    EXPECT_FLOAT_EQ(helper->GetStateLength("idle"), 0.5f);
    // A missing clip has length 0 rather than raising an error, so a caller that must tell it from
    // a very short clip asks HasState first.
    EXPECT_FLOAT_EQ(helper->GetStateLength("reload"), 0.0f);
}

// Speed answers 1 while the times and the length answer 0. IsDone answers true, so code that waits
// for the end of a clip does not wait forever when nothing plays.
TEST_F(AnimationStateHelperTest, WithoutACurrentStateEveryAccessorAnswersANeutralValue) {
    EXPECT_EQ(helper->get_CurrentState(), nullptr);
    EXPECT_FLOAT_EQ(helper->get_Speed(), 1.0f);
    EXPECT_FLOAT_EQ(helper->get_Time(), 0.0f);
    EXPECT_FLOAT_EQ(helper->get_NormalizedTime(), 0.0f);
    EXPECT_FLOAT_EQ(helper->get_Length(), 0.0f);
    EXPECT_TRUE(helper->get_IsDone());

    // A clip the animation lacks is recorded by name and leaves no state.
    EXPECT_EQ(helper->Play("reload"), nullptr);
    EXPECT_EQ(helper->get_CurrentName(), "reload");
    EXPECT_EQ(helper->get_CurrentState(), nullptr);
    EXPECT_TRUE(helper->get_IsDone());
}

// The cross-fade is measured by the weight the clip gains in one frame.
TEST_F(AnimationStateHelperTest, TheSpeedScaleShortensTheCrossFadeAndBecomesTheClipsSpeed) {
    struct Case {
        const char* name;
        float scale;
        float fade;
        float expectedFade;  // the scale divides the fade only when it is positive
        float expectedSpeed;
    };
    const Case cases[] = {
        {"scale 2", 2.0f, 0.5f, 0.25f, 2.0f},
        {"scale 1", 1.0f, 0.5f, 0.5f, 1.0f},
        {"scale 0", 0.0f, 0.5f, 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stopping first lets each case fade in from weight 0. Otherwise the weight left by the
        // case before would be added to the gain measured below.
        animation->Stop();
        // The scale must be set before Play, which uses it to work out the fade.
        helper->SetSpeedScale(c.scale);
        engine::AnimationState* state = helper->Play("fire", WrapMode::Once, c.fade);
        ASSERT_EQ(state, animation->GetState("fire"));
        EXPECT_EQ(state->get_wrapMode(), WrapMode::Once);
        EXPECT_FLOAT_EQ(state->get_speed(), c.expectedSpeed);
        EXPECT_FLOAT_EQ(helper->get_Speed(), c.expectedSpeed);
        Step(1);
        // One frame gains step / fade. At scale 2 the fade is 0.5 / 2 = 0.25 s, so the weight is
        // 0.015625 / 0.25 = 0.0625. At scales 1 and 0 the fade stays 0.5 s and the weight is
        // 0.03125.
        EXPECT_NEAR(state->get_weight(), (1.0f / 64.0f) / c.expectedFade, 1e-4f);
    }
}

TEST_F(AnimationStateHelperTest, AScaleChangeAppliesToThePlayingClipOnTopOfItsMultiplier) {
    engine::AnimationState* state = helper->PlayImmediate("fire");
    ASSERT_NE(state, nullptr);
    EXPECT_FLOAT_EQ(state->get_weight(), 1.0f);  // no cross-fade
    helper->SetSpeed(0.5f);
    EXPECT_FLOAT_EQ(state->get_speed(), 0.5f);
    helper->SetSpeedScale(4.0f);
    // Multiplier 0.5 times scale 4 gives 2, written to the state that is already playing.
    EXPECT_FLOAT_EQ(state->get_speed(), 2.0f);
    EXPECT_FLOAT_EQ(helper->get_SpeedScale(), 4.0f);

    // A new play starts again from multiplier 1.
    (void)helper->Play("idle");
    // The scale of 4 survives the new play and the multiplier of 0.5 does not. Had both survived,
    // this would read 2.
    EXPECT_FLOAT_EQ(helper->get_Speed(), 4.0f);
}

// The fitted multiplier is clip length / seconds: 1 s over 2 s gives 0.5. With scale 2 on top the
// speed is 0.5 * 2 = 1. A duration of zero must not be divided by, so it leaves the multiplier at
// 1 and the speed equal to the scale.
TEST_F(AnimationStateHelperTest, FitToDurationMakesTheCurrentClipLastThatLong) {
    struct Case {
        const char* name;
        float scale;
        float seconds;
        float expectedSpeed;  // the scale applies on top of the fitted speed
    };
    const Case cases[] = {
        {"two seconds", 1.0f, 2.0f, 0.5f},
        {"two seconds in slow motion", 2.0f, 2.0f, 1.0f},
        {"zero seconds changes nothing", 1.0f, 0.0f, 1.0f},
        {"slow motion, zero seconds", 2.0f, 0.0f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The PlayImmediate that follows resets the multiplier, so the cases do not depend on each
        // other. Without it the third case would still carry the 0.5 fitted in the second.
        helper->SetSpeedScale(c.scale);
        (void)helper->PlayImmediate("fire");
        helper->FitToDuration(c.seconds);
        EXPECT_FLOAT_EQ(helper->get_Speed(), c.expectedSpeed);
    }
}

TEST_F(AnimationStateHelperTest, TimesAreClampedRewoundAndADisabledStateIsDone) {
    engine::AnimationState* state = helper->PlayImmediate("fire");
    ASSERT_NE(state, nullptr);
    EXPECT_FALSE(helper->get_IsDone());
    // 1.5 is clamped to 1, and reaching the end counts as done at once, before any frame has run.
    helper->SetNormalizedTime(1.5f);
    EXPECT_FLOAT_EQ(helper->get_NormalizedTime(), 1.0f);
    EXPECT_TRUE(helper->get_IsDone());
    helper->SetNormalizedTime(0.25f);
    // The clip lasts 1 s, so normalized time 0.25 is also 0.25 seconds.
    EXPECT_FLOAT_EQ(helper->get_Time(), 0.25f);
    EXPECT_FLOAT_EQ(helper->get_Length(), 1.0f);
    helper->Rewind();
    EXPECT_FLOAT_EQ(helper->get_Time(), 0.0f);
    EXPECT_FALSE(helper->get_IsDone());
    // The time is back at 0 here, so the answer below can come only from the disabled state and
    // not from the clip's end.
    state->set_enabled(false);
    EXPECT_TRUE(helper->get_IsDone());
}

TEST_F(AnimationStateHelperTest, ADefaultAnimationLoopsFromTheStart) {
    engine::GameObject* other = engine::GameObject::Create("Other");
    auto* own = other->AddComponent<engine::Animation>();
    own->AddClip(engine::AnimationClip::Create("sway", 1.0f), "sway");
    auto* looping = other->AddComponent<AnimationStateHelper>();
    // The name is set after AddComponent, too late for Awake to see it. The frame run below gives
    // the helper its chance to start the clip.
    looping->set_DefaultAnimation("sway");
    EXPECT_EQ(looping->GetAnimation(), own);
    Step(1);
    ASSERT_NE(looping->get_CurrentState(), nullptr);
    EXPECT_EQ(looping->get_CurrentName(), "sway");
    EXPECT_EQ(looping->get_CurrentState()->get_wrapMode(), WrapMode::Loop);
}

TEST_F(AnimationStateHelperTest, AStateGoneWithItsAnimationReadsAsNone) {
    ASSERT_NE(helper->PlayImmediate("fire"), nullptr);
    // The state goes away together with its Animation, so the helper must notice this instead of
    // handing out the pointer it got from the play above.
    engine::Object::DestroyImmediate(animation);
    EXPECT_EQ(helper->get_CurrentState(), nullptr);
    EXPECT_TRUE(helper->get_IsDone());
    // The name is kept, so a name that is not empty does not prove that a state exists.
    EXPECT_EQ(helper->get_CurrentName(), "fire");
}

TEST_F(AnimationStateHelperTest, SceneDataSetsTheAnimationTheClipBuilderAndTheDefaultClip) {
    // The helper refers to components 4 and 5, which come later in the text and on a child object,
    // so the references can be filled in only once those components exist.
    const auto document = engine::SceneDocument::Parse(R"({"objects": [{"id": 1, "name": "Scoped",
        "components": [{"id": 2, "type": "AnimationStateHelper", "fields": {
            "animation": {"ref": 4}, "clipBuilder": {"ref": 5}, "defaultAnimation": "sway"}}],
        "children": [{"id": 3, "name": "Parts", "components": [{"id": 4, "type": "engine.Animation"},
                                                               {"id": 5, "type": "AnimationClipBuilder"}]}]}]})",
                                                       "scoped scene");
    const auto roots = engine::SceneBuilder::Build(document);
    ASSERT_EQ(roots.size(), 1u);
    auto* scoped = roots[0]->GetComponent<AnimationStateHelper>();
    ASSERT_NE(scoped, nullptr);
    engine::GameObject* parts = roots[0]->get_transform()->GetChild(0)->get_gameObject();
    EXPECT_EQ(scoped->GetAnimation(), parts->GetComponent<engine::Animation>());
    EXPECT_EQ(scoped->get_ClipBuilder(), parts->GetComponent<game::AnimationClipBuilder>());
    EXPECT_EQ(scoped->get_DefaultAnimation(), "sway");
}

// A clip builder adds the object's Animation when it first builds its clips, after the helper's Awake.
TEST_F(AnimationStateHelperTest, AnAnimationAddedAfterAwakeIsTheOnePlayed) {
    engine::GameObject* bare = engine::GameObject::Create("BareGun");
    auto* late = bare->AddComponent<AnimationStateHelper>();
    EXPECT_EQ(late->GetAnimation(), nullptr);
    EXPECT_EQ(late->Play("fire"), nullptr);

    auto* added = bare->AddComponent<engine::Animation>();
    added->AddClip(engine::AnimationClip::Create("fire", 1.0f), "fire");
    // Finding nothing in Awake is not final: the helper looks again when asked. A null remembered
    // for good would leave the gun without animation after its clips are built.
    EXPECT_EQ(late->GetAnimation(), added);
    EXPECT_TRUE(late->HasState("fire"));
    ASSERT_NE(late->Play("fire"), nullptr);
    EXPECT_EQ(late->get_CurrentState(), added->GetState("fire"));
    EXPECT_FALSE(late->get_IsDone());
}
