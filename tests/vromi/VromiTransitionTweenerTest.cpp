/*
 * Exercises a tweener that moves an object between the two states of a transition and tints the
 * widgets registered with it. A request gives a direction, the trigger mode turns it into a
 * transition and a sense of play, and frames then drive the pose and colours until the finished
 * event and the state's action are raised. The fixture records those events and actions, so the
 * cases can check both the visible pose and what was reported. Tinting works from snapshotted base
 * colours, which is why several cases change colours and snapshots in a fixed order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/Transform.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiTransitionTweener.h"
#include "vromi/VromiWidget.h"

namespace {

using engine::Color;
using game::VromiTransitionTweener;

// A widget with a list of colours that may grow after it was registered.
class MultiColorWidget : public game::VromiWidget {
public:
    // The alpha of 0.8 differs from 1 on purpose of the arithmetic: a tint of 0.5 gives 0.4, which
    // cannot be mistaken for the tint written directly.
    std::vector<Color> colors{Color(1, 0, 0, 0.8f)};
    [[nodiscard]] std::vector<Color> GetColors() const override { return colors; }
    void SetColors(const std::vector<Color>& value) override { colors = value; }
};

class VromiTransitionTweenerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The handler is global and captures this fixture, so it has to be removed again in
        // TearDown before the fixture's members are gone.
        game::VromiActionDispatch::set_GlobalHandler([this](const std::string& action, engine::GameObject*,
                                                            const std::any&) {
            actions.push_back(action);
            return true;
        });
        tweener = engine::GameObject::Create("Panel")->AddComponent<VromiTransitionTweener>();
        tweener->transition1.duration = 0.5f;
        // State 1 is 4 units up and state 0 is at the origin, so local y divided by 4 is the share
        // of the way covered.
        tweener->transition1.states[1].position = engine::Vector3(0.0f, 4.0f, 0.0f);
        tweener->actionAtState1 = "shown";
        tweener->actionAtState0 = "hidden";
        // The event passes the state that was reached, which lets the cases check the order of
        // ends as a list of numbers.
        tweener->finished.Add([this](int state) { reached.push_back(state); });
    }
    void TearDown() override {
        game::VromiActionDispatch::set_GlobalHandler({});
        EngineFixture::TearDown();
    }

    VromiTransitionTweener* tweener = nullptr;
    std::vector<std::string> actions;
    std::vector<int> reached;
};

TEST_F(VromiTransitionTweenerTest, TriggerModesTurnDirectionsIntoTransitions) {
    struct Case {
        int mode;
        int direction;
        int kind;
        bool forward;
    };
    // Each row is mode, direction, expected kind, expected forward. Kind 0 stands for no
    // transition, and 1 and 2 pick transition1 and transition2. For direction 0, mode 2 plays the
    // first transition backwards while mode 3 plays the second one forwards. Direction 5 is
    // neither of the two and gives kind 0.
    const Case cases[] = {
        {0, 1, 1, true}, {0, 0, 0, true}, {1, 1, 0, true}, {1, 0, 1, true}, {2, 1, 1, true},
        {2, 0, 1, false}, {3, 1, 1, true}, {3, 0, 2, true}, {4, 1, 0, true}, {2, 5, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.direction));
        tweener->triggerMode = c.mode;
        const auto reaction = tweener->GetReaction(c.direction);
        EXPECT_EQ(reaction.kind, c.kind);
        EXPECT_EQ(reaction.forward, c.forward);
    }
}

TEST_F(VromiTransitionTweenerTest, AShowThenAToggleRunBetweenTheTwoPosesWithEventsAndActions) {
    ASSERT_TRUE(tweener->PlayForward());
    // During a run the current state is still the one being left; it changes to the target when
    // the run ends.
    EXPECT_EQ(tweener->get_CurrentState(), 0);
    EXPECT_EQ(tweener->get_TargetState(), 1);
    StepSeconds(0.6f);
    EXPECT_TRUE(tweener->get_IsIdle());
    EXPECT_EQ(tweener->get_CurrentState(), 1);
    EXPECT_FLOAT_EQ(tweener->get_transform()->get_localPosition().y, 4.0f);

    ASSERT_TRUE(tweener->Toggle());
    // Jumping to the end counts as a regular finish: it sets the pose and raises the event and the
    // action, so 0 and "hidden" are recorded as they would be after stepping.
    tweener->JumpToEnd();
    EXPECT_FLOAT_EQ(tweener->get_transform()->get_localPosition().y, 0.0f);
    EXPECT_EQ(reached, (std::vector<int>{1, 0}));
    EXPECT_EQ(actions, (std::vector<std::string>{"shown", "hidden"}));
}

TEST_F(VromiTransitionTweenerTest, ARequestWithoutTransitionOnlyRecordsTheDirection) {
    tweener->triggerMode = 0;
    EXPECT_FALSE(tweener->PlayBackward());
    EXPECT_EQ(tweener->get_CurrentState(), 0);
    // Mode 1 has no transition for direction 1, so the request returns false. The state still
    // becomes 1, but no finished event is raised because nothing ran.
    tweener->triggerMode = 1;
    EXPECT_FALSE(tweener->PlayForward());
    EXPECT_EQ(tweener->get_CurrentState(), 1);
    EXPECT_TRUE(reached.empty());
}

TEST_F(VromiTransitionTweenerTest, TheCurveRunsAtItsKeyCountsSpeedAndHoldsItsEndUntilTheRunEnds) {
    struct Case {
        const char* name;
        engine::AnimationCurve curve;
        // the pose's share of the way at a quarter, half and three quarters of the run
        float quarter;
        float half;
        float threeQuarters;
    };
    // Curve time is the share of the run times the number of keys, held at the curve's end. With
    // two keys a quarter of the run reads the curve at 0.25 * 2 = 0.5, giving y = 2; with three
    // keys it reads 0.75, giving y = 3. At half the run both have reached 1, so y stays at 4 for
    // the rest.
    const Case cases[] = {
        // Two keys: through in the first half of the run, then held.
        {"two keys", engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f), 0.5f, 1.0f, 1.0f},
        // Three keys: through in the first third.
        {"three keys",
         engine::AnimationCurve({engine::Keyframe(0.0f, 0.0f, 1.0f, 1.0f), engine::Keyframe(0.5f, 0.5f, 1.0f, 1.0f),
                                 engine::Keyframe(1.0f, 1.0f, 1.0f, 1.0f)}),
         0.75f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reached.clear();
        // The rounds share one tweener, so the position and the recorded events are cleared before
        // the next curve is tried.
        tweener->get_transform()->set_localPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
        tweener->transition1.curve = c.curve;
        tweener->transition1.duration = 2.0f;
        ASSERT_TRUE(tweener->PlayForward());
        EXPECT_FLOAT_EQ(tweener->get_transform()->get_localPosition().y, 0.0f);
        StepSeconds(0.5f);
        EXPECT_NEAR(tweener->get_transform()->get_localPosition().y, 4.0f * c.quarter, 1e-3f);
        StepSeconds(0.5f);
        EXPECT_NEAR(tweener->get_transform()->get_localPosition().y, 4.0f * c.half, 1e-3f);
        StepSeconds(0.5f);
        EXPECT_NEAR(tweener->get_transform()->get_localPosition().y, 4.0f * c.threeQuarters, 1e-3f);
        EXPECT_TRUE(reached.empty()) << "the end event waits for the whole duration";
        StepSeconds(0.5f);
        // The four half seconds add up to exactly the 2 s duration; the extra frame makes sure the
        // end is processed.
        Step();
        EXPECT_FLOAT_EQ(tweener->get_transform()->get_localPosition().y, 4.0f);
        EXPECT_EQ(reached, (std::vector<int>{1})) << "the finished event is raised once";
        ASSERT_TRUE(tweener->PlayBackward());
        // Returning to state 0 lets the next round start from the same side. The event it raises
        // is cleared at the top of the loop.
        tweener->JumpToEnd();
    }
}

TEST_F(VromiTransitionTweenerTest, TintMultipliesTheColoursSnapshottedAtRegistration) {
    auto* panel = tweener->get_gameObject();
    panel->AddComponent<engine::MeshFilter>();
    panel->AddComponent<engine::MeshRenderer>();
    auto* frame = panel->AddComponent<MultiColorWidget>();
    auto* child = engine::GameObject::Create("Label");
    child->get_transform()->SetParent(panel->get_transform(), false);
    child->AddComponent<engine::MeshFilter>();
    child->AddComponent<engine::MeshRenderer>();
    auto* label = child->AddComponent<MultiColorWidget>();
    label->colors = {Color(0.5f, 0.5f, 0.5f, 1.0f)};
    child->SetActive(false);  // inactive widgets are tinted too
    // State 0 is fully transparent and state 1 leaves colours as they are, so running forward
    // fades the widgets in to their own base alpha.
    tweener->transition1.states[0].color = Color(1, 1, 1, 0);
    tweener->transition1.states[1].color = Color(1, 1, 1, 1);

    ASSERT_TRUE(tweener->PlayForward());
    Step();
    EXPECT_EQ(tweener->GetTintedWidgets().size(), 2u);
    ASSERT_EQ(tweener->GetBaseColours(frame).size(), 1u);
    // The base holds the alpha from before the tint, although the widget's own colour has already
    // been changed by the run.
    EXPECT_FLOAT_EQ(tweener->GetBaseColours(frame)[0].a, 0.8f);
    EXPECT_FLOAT_EQ(frame->colors[0].r, 1.0f) << "colour mode 1 leaves the colour channels";
    // One frame into the half-second run the alpha lies strictly between 0 and the base of 0.8.
    EXPECT_GT(frame->colors[0].a, 0.0f);
    EXPECT_LT(frame->colors[0].a, 0.8f);
    StepSeconds(0.5f);
    // At state 1 the factor is 1, so each widget is back at its own base: 0.8 for the frame and 1
    // for the label.
    EXPECT_FLOAT_EQ(frame->colors[0].a, 0.8f);
    EXPECT_FLOAT_EQ(label->colors[0].a, 1.0f);

    // The list grew: the new entry's base is its colour when first tinted.
    frame->colors.push_back(Color(0, 1, 0, 0.5f));
    ASSERT_TRUE(tweener->PlayBackward());
    tweener->JumpToEnd();
    Step();
    ASSERT_EQ(frame->colors.size(), 2u);
    EXPECT_FLOAT_EQ(frame->colors[0].a, 0.0f);
    EXPECT_FLOAT_EQ(frame->colors[1].a, 0.0f);
    // Only the alpha of the added entry is faded; its green channel keeps the value it was added
    // with.
    EXPECT_FLOAT_EQ(frame->colors[1].g, 1.0f);
    EXPECT_FLOAT_EQ(label->colors[0].a, 0.0f);

    // Snapshotting again with force makes the present colours the base.
    tweener->SnapshotColours(true);
    // The fade had left alpha at 0, and the forced snapshot replaces the earlier base of 0.8 with
    // it. From here on multiplying cannot bring the widget back, so forcing a snapshot is for
    // moments when the shown colours are the wanted ones.
    EXPECT_FLOAT_EQ(tweener->GetBaseColours(frame)[0].a, 0.0f);
}

TEST_F(VromiTransitionTweenerTest, ColourModesAndAbsoluteColour) {
    struct Case {
        int mode;
        bool absolute;
        Color expected;
    };
    const Color base(0.5f, 0.5f, 0.5f, 0.5f);
    // Mode 1 affects alpha, mode 2 the colour channels, mode 3 both and mode 0 neither. Without
    // absolute the tint multiplies the base: red is 0.5 * 0.2 = 0.1 and alpha 0.5 * 0.5 = 0.25.
    // With absolute the tint's own value replaces it, so red is 0.2.
    const Case cases[] = {
        {1, false, Color(0.5f, 0.5f, 0.5f, 0.25f)}, {1, true, Color(0.5f, 0.5f, 0.5f, 0.5f)},
        {2, false, Color(0.1f, 0.25f, 0.5f, 0.5f)}, {2, true, Color(0.2f, 0.5f, 1.0f, 0.5f)},
        {3, false, Color(0.1f, 0.25f, 0.5f, 0.25f)}, {3, true, Color(0.2f, 0.5f, 1.0f, 0.5f)},
        {0, false, base},
    };
    auto* panel = tweener->get_gameObject();
    panel->AddComponent<engine::MeshFilter>();
    panel->AddComponent<engine::MeshRenderer>();
    auto* widget = panel->AddComponent<MultiColorWidget>();
    tweener->transition1.states[1].color = Color(0.2f, 0.5f, 1.0f, 0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.absolute ? " absolute" : ""));
        // The colours are restored before the forced snapshot; in the other order the previous
        // round's tint would become the new base.
        widget->colors = {base};
        tweener->SnapshotColours(true);
        tweener->colorMode = c.mode;
        tweener->absoluteColor = c.absolute;
        ASSERT_TRUE(tweener->PlayForward());
        tweener->JumpToEnd();
        Step();
        EXPECT_FLOAT_EQ(widget->colors[0].r, c.expected.r);
        EXPECT_FLOAT_EQ(widget->colors[0].g, c.expected.g);
        EXPECT_FLOAT_EQ(widget->colors[0].b, c.expected.b);
        EXPECT_FLOAT_EQ(widget->colors[0].a, c.expected.a);
        ASSERT_TRUE(tweener->PlayBackward());
        // With mode 0 the way back does not touch colours and serves just to return to state 0 for
        // the next case.
        tweener->colorMode = 0;
        tweener->JumpToEnd();
        Step();
    }
}

TEST_F(VromiTransitionTweenerTest, AWidgetAddedWhileIdleTakesTheCurrentStatesTint) {
    tweener->transition1.states[1].color = Color(1, 1, 1, 0.5f);
    ASSERT_TRUE(tweener->PlayForward());
    tweener->JumpToEnd();
    auto* badge = engine::GameObject::Create("Badge");
    badge->AddComponent<engine::MeshFilter>();
    badge->AddComponent<engine::MeshRenderer>();
    auto* widget = badge->AddComponent<MultiColorWidget>();
    tweener->AddTintTargets(badge, false);
    // Adding the same object twice must not register or tint the widget twice. The alpha is 0.8 *
    // 0.5 = 0.4 and not 0.2, and the base remains the untinted 0.8.
    tweener->AddTintTargets(badge, false);
    EXPECT_EQ(tweener->GetTintedWidgets().size(), 1u);
    EXPECT_FLOAT_EQ(widget->colors[0].a, 0.4f);
    EXPECT_FLOAT_EQ(tweener->GetBaseColours(widget)[0].a, 0.8f);
}

TEST_F(VromiTransitionTweenerTest, ADelayHoldsTheStartingPoseAndAZeroDurationEndsInOneFrame) {
    // A y of 9 belongs to neither state, so reading 0 right after the play shows that the start
    // pose is written before the delay runs.
    tweener->get_transform()->set_localPosition(engine::Vector3(0.0f, 9.0f, 0.0f));
    tweener->transition1.delay = 0.5f;
    ASSERT_TRUE(tweener->PlayForward());
    EXPECT_FLOAT_EQ(tweener->get_transform()->get_localPosition().y, 0.0f) << "the start pose at once";
    StepSeconds(0.45f);
    EXPECT_FLOAT_EQ(tweener->get_transform()->get_localPosition().y, 0.0f);
    // This is 0.75 s after the play: 0.5 s of delay and 0.25 s of the half-second run.
    StepSeconds(0.3f);
    EXPECT_GT(tweener->get_transform()->get_localPosition().y, 0.0f);

    tweener->transition1.delay = 0.0f;
    tweener->transition1.duration = 0.0f;
    ASSERT_TRUE(tweener->PlayBackward());
    // Even without a duration the run ends in the next frame and not inside the call, so the
    // tweener is briefly busy.
    EXPECT_FALSE(tweener->get_IsIdle());
    Step();
    EXPECT_TRUE(tweener->get_IsIdle());
    EXPECT_FLOAT_EQ(tweener->get_transform()->get_localPosition().y, 0.0f);
    // The forward run was cut short by the backward one, so its end at state 1 was not reported.
    EXPECT_EQ(reached, std::vector<int>{0});
}

TEST_F(VromiTransitionTweenerTest, APlayWithoutDelayDuringAnotherPlaysWaitStartsAtOnce) {
    tweener->triggerMode = 3;  // direction 0 plays kind 2 forward
    tweener->transition1.delay = 2.0f;
    tweener->transition2.duration = 0.5f;
    tweener->transition2.states[1].position = engine::Vector3(0.0f, -6.0f, 0.0f);
    ASSERT_TRUE(tweener->PlayForward());
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(tweener->get_transform()->get_localPosition().y, 0.0f) << "still waiting";
    // Replaces a play that is 0.2 s into its 2 s wait. Were the old wait kept, the object would
    // still be at 0 after the next 0.3 s.
    ASSERT_TRUE(tweener->PlayBackward());
    StepSeconds(0.3f);
    EXPECT_LT(tweener->get_transform()->get_localPosition().y, 0.0f) << "the second play runs without the first's wait";
    StepSeconds(0.3f);
    EXPECT_TRUE(tweener->get_IsIdle());
    EXPECT_FLOAT_EQ(tweener->get_transform()->get_localPosition().y, -6.0f);
    // The direction asked for was 0, yet the event reports 1, because the second transition is
    // played forward and ends at its own state 1. The first play adds no entry.
    EXPECT_EQ(reached, std::vector<int>{1});
}

}  // namespace
