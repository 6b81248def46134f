/*
 * Checks that a component finds the animation on its object's child and starts the clip after a
 * delay of one to two seconds. Each test builds the hierarchy with Make(), then moves time on with
 * StepSeconds() and looks at the animation or the log.
 */
#include "profile/DelayedChildAnimation.h"

#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "common/LogCapture.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace {

using game::DelayedChildAnimation;

class DelayedChildAnimationTest : public EngineFixture {
protected:
    // A parent with the component and, when asked, a child with the clip.
    DelayedChildAnimation* Make(bool withChild) {
        engine::GameObject* parent = engine::GameObject::Create("Prop");
        if (withChild) {
            engine::GameObject* child = engine::GameObject::Create("Model");
            // The child is attached and has its clip before the component is added, so it can be
            // found from the start.
            child->get_transform()->SetParent(parent->get_transform(), false);
            animation = child->AddComponent<engine::Animation>();
            animation->AddClip(engine::AnimationClip::Create(DelayedChildAnimation::kClipName, 5.0f),
                               DelayedChildAnimation::kClipName);
        }
        return parent->AddComponent<DelayedChildAnimation>();
    }

    // Set only by Make(true); Make(false) leaves it as it was.
    engine::Animation* animation = nullptr;
    LogCapture log;
};

TEST_F(DelayedChildAnimationTest, TheFirstChildsClipStartsWithinOneToTwoSeconds) {
    DelayedChildAnimation* prop = Make(true);
    EXPECT_EQ(prop->get_ChildAnimation(), animation);
    StepSeconds(0.95f);
    EXPECT_FALSE(animation->IsPlaying(DelayedChildAnimation::kClipName));
    // Brings the total to 2.15 seconds, past the latest start. The clip has then run for at most
    // 1.15 of its 5 seconds, so it cannot have ended yet.
    StepSeconds(1.2f);
    EXPECT_TRUE(animation->IsPlaying(DelayedChildAnimation::kClipName));
}

TEST_F(DelayedChildAnimationTest, NoChildOrAChildDestroyedMeanwhilePlaysNothing) {
    DelayedChildAnimation* lone = Make(false);
    EXPECT_EQ(lone->get_ChildAnimation(), nullptr);
    DelayedChildAnimation* prop = Make(true);
    ASSERT_NE(prop->get_ChildAnimation(), nullptr);
    StepSeconds(0.5f);
    engine::Object::Destroy(animation->get_gameObject());
    // Three seconds in total, so the delayed start falls due after the child is gone and must pass
    // without an error.
    StepSeconds(2.5f);
    EXPECT_EQ(prop->get_ChildAnimation(), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0) << log.Dump();
}

}  // namespace
