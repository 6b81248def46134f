/*
 * Drives a texture tweener on an engine object with stepped frames and reads the results back from
 * the transform's scale and the widget's UV rectangle. Scale and UV are separate channels, each
 * with its own settings, source and target keyframe, while the tweener's rest state covers both.
 * The cases start a run, step time or jump to the end, then compare the shown values with the two
 * keyframes set up by the fixture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Transform.h"
#include "vromi/VromiTextureTweener.h"
#include "vromi/VromiWidget.h"

namespace {

using game::VromiTextureTweener;

class VromiTextureTweenerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto* object = engine::GameObject::Create("Glow");
        object->AddComponent<engine::MeshFilter>();
        object->AddComponent<engine::MeshRenderer>();
        widget = object->AddComponent<game::VromiWidget>();
        tweener = object->AddComponent<VromiTextureTweener>();
        tweener->scaleEnabled = true;
        tweener->uvEnabled = true;
        // The keyframes make interpolation easy to read: scale x goes from 1 to 3 and UV x from 0
        // to 0.5, so halfway is 2 and 0.25.
        tweener->keyframes[0] = {{1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}};
        tweener->keyframes[1] = {{3.0f, 3.0f, 1.0f}, {0.5f, 0.0f, 0.5f, 1.0f}};
        Step();
    }
    [[nodiscard]] float ScaleX() const { return tweener->get_transform()->get_localScale().x; }
    [[nodiscard]] float UvX() const { return widget->get_UVRect().x; }

    game::VromiWidget* widget = nullptr;
    VromiTextureTweener* tweener = nullptr;
};

TEST_F(VromiTextureTweenerTest, AForwardRunThenABackwardRunPassThroughTheKeyframes) {
    ASSERT_TRUE(tweener->PlayForward());
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    StepSeconds(0.5f);
    EXPECT_NEAR(ScaleX(), 2.0f, 1e-3f);
    EXPECT_NEAR(UvX(), 0.25f, 1e-3f);
    EXPECT_FALSE(tweener->IsAtRest());
    // Together with the first half second this makes 1.1 s, past the one-second run, so the values
    // are exactly those of keyframe 1.
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(ScaleX(), 3.0f);
    EXPECT_FLOAT_EQ(UvX(), 0.5f);
    EXPECT_EQ(tweener->get_ScaleSource(), 1);
    EXPECT_EQ(tweener->get_UVSource(), 1);
    EXPECT_FALSE(tweener->PlayForward()) << "both channels already rest at keyframe 1";

    ASSERT_TRUE(tweener->PlayBackward());
    // A quarter of the way back from 3 to 1 is 3 - 0.25 * 2 = 2.5.
    StepSeconds(0.25f);
    EXPECT_NEAR(ScaleX(), 2.5f, 1e-3f);
    tweener->JumpToEnd();
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(UvX(), 0.0f);
    EXPECT_TRUE(tweener->IsScaleAtZero());
    EXPECT_TRUE(tweener->IsUVAtZero());
    EXPECT_FALSE(tweener->PlayBackward());
}

TEST_F(VromiTextureTweenerTest, PingPongAlternatesAndRestartJumpsBack) {
    tweener->scaleSettings = {1.0f, true, 1};
    tweener->uvSettings = {1.0f, true, 0};
    tweener->PlayScale(1);
    tweener->PlayUV(1);
    StepSeconds(1.0f);
    // One more frame carries both channels over their turn. The checks below therefore allow for
    // the little that a frame has already moved them.
    Step();
    // ping-pong heads back to keyframe 0; restart shows keyframe 0's rectangle again
    EXPECT_EQ(tweener->get_ScaleTarget(), 0);
    EXPECT_NEAR(ScaleX(), 3.0f, 0.05f);
    EXPECT_NEAR(UvX(), 0.0f, 0.02f);
    StepSeconds(0.5f);
    EXPECT_NEAR(ScaleX(), 2.0f, 0.05f);
    EXPECT_NEAR(UvX(), 0.25f, 0.02f);
    StepSeconds(0.5f);
    Step();
    EXPECT_EQ(tweener->get_ScaleTarget(), 1);
    EXPECT_NEAR(ScaleX(), 1.0f, 0.05f);
    EXPECT_FALSE(tweener->IsAtRest());
}

TEST_F(VromiTextureTweenerTest, ADisabledChannelLeavesItsOutputButFollowsThePlays) {
    tweener->uvEnabled = false;
    widget->set_UVRect(engine::Rect(0.1f, 0.2f, 0.3f, 0.4f));
    tweener->ToggleUV();
    tweener->ToggleScale();
    tweener->JumpToEnd();
    EXPECT_FLOAT_EQ(UvX(), 0.1f);
    EXPECT_FLOAT_EQ(ScaleX(), 3.0f);
    // The toggle still moved the disabled channel to keyframe 1, although the widget keeps the
    // rectangle written above.
    EXPECT_FALSE(tweener->IsUVAtZero());
}

TEST_F(VromiTextureTweenerTest, AtRestUntilAChannelRunsOrLoops) {
    auto* fresh = engine::GameObject::Create("Fresh")->AddComponent<VromiTextureTweener>();
    EXPECT_TRUE(fresh->IsAtRest());
    fresh->uvSettings.loop = true;
    EXPECT_FALSE(fresh->IsAtRest());
    fresh->uvSettings.loop = false;
    fresh->scaleEnabled = true;
    fresh->PlayScale(1);
    fresh->Step(0.1f);
    EXPECT_FALSE(fresh->IsAtRest());
}

TEST_F(VromiTextureTweenerTest, ALoopingChannelWithoutDurationFlipsBetweenItsKeyframesEachFrame) {
    for (const float duration : {0.0f, -1.0f}) {
        SCOPED_TRACE(duration);
        tweener->uvEnabled = false;
        // With no positive duration, each frame completes a run and turns round, so four frames
        // starting at 3 show 1, 3, 1, 3.
        tweener->scaleSettings = {duration, true, 1};
        tweener->PlayScale(1);
        EXPECT_FLOAT_EQ(ScaleX(), 3.0f) << "a run without duration is at its end at once";
        std::vector<float> shown;
        for (int frame = 0; frame < 4; ++frame) {
            Step();
            shown.push_back(ScaleX());
        }
        EXPECT_EQ(shown, (std::vector<float>{1.0f, 3.0f, 1.0f, 3.0f}));
    }
}

TEST_F(VromiTextureTweenerTest, AKeyframeIndexOutsideTheKeyframesIsAnError) {
    EXPECT_THROW(tweener->PlayScale(4), engine::IndexOutOfRangeException);
}

}  // namespace
