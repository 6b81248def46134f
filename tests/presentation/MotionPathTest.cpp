/*
 * Checks the 2D paths that MotionPath and MotionPathCurve compute, from the easing functions up to
 * a curve loaded from a scene. StartForward or StartBackward begins a run, Advance returns the
 * point for the current frame, and the run ends exactly on its target point. The path hands back
 * points and scales for the caller to use, so the tests need one Advance after each engine step.
 * Points and ranges are set before the start, because that is when reference points are taken over
 * and control points are drawn.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/EngineFixture.h"
#include "common/MathAssertions.h"
#include "engine/GameObject.h"
#include "engine/SceneBuilder.h"
#include "engine/SceneDocument.h"
#include "engine/Time.h"
#include "presentation/MotionPath.h"
#include "presentation/MotionPathCurve.h"

namespace {

using engine::Vector2;
using game::MotionPath;
using game::MotionPathCurve;
using testing_math::Near;

class MotionPathTest : public EngineFixture {
protected:
    // The type parameter lets the curve tests use the same end points and durations as the
    // straight ones.
    template <class T = MotionPath>
    T* MakePath(float duration) {
        auto* path = engine::GameObject::Create("Path")->AddComponent<T>();
        path->set_ForwardDuration(duration);
        path->set_BackwardDuration(duration);
        path->SetPoint(0, 100.0f, 50.0f);
        path->SetPoint(1, 300.0f, 250.0f);
        return path;
    }
    // Steps `frames` frames, advancing the path in each; the last point.
    Vector2 AdvanceFrames(MotionPath& path, int frames) {
        Vector2 point;
        for (int i = 0; i < frames; ++i) {
            // The frame comes first so that time has moved on when Advance reads it. With a
            // duration of 1 s, 30 rounds reach the halfway point.
            Step();
            point = path.Advance();
        }
        return point;
    }
};

// The easings are static functions, so this test needs neither an engine nor the fixture.
TEST(MotionPathEasing, TheThreeEasingsAtHalfway) {
    EXPECT_FLOAT_EQ(MotionPath::SmoothStep(0.0f, 1.0f, 0.5f), 0.5f);
    EXPECT_NEAR(MotionPath::EaseIn(0.0f, 1.0f, 0.5f), 1.0f - std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(MotionPath::EaseIn(0.0f, 1.0f, 0.5f), 0.293f, 1e-3f);
    // The two one-sided easings mirror each other at halfway: 0.293 and 0.707 add up to 1.
    EXPECT_NEAR(MotionPath::EaseOut(0.0f, 1.0f, 0.5f), 0.707f, 1e-3f);
    EXPECT_FLOAT_EQ(MotionPath::EaseOut(10.0f, 20.0f, 1.0f), 20.0f);
    // The weight is 3 * 0.25^2 - 2 * 0.25^3 = 0.1875 - 0.03125 = 0.15625, which gives 11.5625
    // between 10 and 20.
    EXPECT_FLOAT_EQ(MotionPath::SmoothStep(10.0f, 20.0f, 0.25f), 10.0f + 10.0f * 0.15625f);
}

TEST_F(MotionPathTest, ADurationOfZeroEndsTheRunOnTheFirstAdvance) {
    MotionPath* path = MakePath(0.0f);
    // Before any start the result is (0, 0) and not the path's first point, so a caller should
    // look at get_IsMoving before using it.
    EXPECT_EQ(path->Advance(), Vector2(0.0f, 0.0f)) << "not moving yet";
    path->StartForward();
    Step();
    // With no duration to divide by, the run goes straight to its end point and stops in the same
    // call.
    EXPECT_EQ(path->Advance(), Vector2(300.0f, 250.0f));
    EXPECT_FALSE(path->get_IsMoving());
    path->StartBackward();
    Step();
    EXPECT_EQ(path->Advance(), Vector2(100.0f, 50.0f)) << "a backward run ends on the first point";
}

TEST_F(MotionPathTest, AStraightRunEasesFromItsFirstToItsSecondPoint) {
    struct Case {
        int easing;
        float progress;  // at half the duration
    };
    // Ease-in at 0.29289 puts the point at 100 + 200 * 0.29289 = 158.58 and 50 + 58.58 = 108.58.
    // Smooth step equals linear at halfway, so this test cannot tell those two apart; the quarter
    // value in the easing test does.
    for (const Case c : {Case{MotionPath::kLinear, 0.5f}, Case{MotionPath::kEaseIn, 0.29289f},
                         Case{MotionPath::kEaseOut, 0.70711f}, Case{MotionPath::kSmoothStep, 0.5f}}) {
        SCOPED_TRACE(c.easing);
        MotionPath* path = MakePath(1.0f);
        path->set_Easing(c.easing);
        path->StartForward();
        const Vector2 halfway = AdvanceFrames(*path, 30);
        EXPECT_TRUE(Near(halfway, Vector2(100.0f, 50.0f) + Vector2(200.0f, 200.0f) * c.progress, 0.05f));
        EXPECT_TRUE(path->get_IsMoving());
    }
}

TEST_F(MotionPathTest, TheScalePulsePeaksHalfway) {
    MotionPath* path = MakePath(1.0f);
    // The range holds the scale at both ends of the run and the scale at its middle, so a full run
    // goes 1, 2, 1.
    path->set_ScaleRange(Vector2(1.0f, 2.0f));
    EXPECT_FLOAT_EQ(path->GetScale(), 1.0f) << "not moving";
    path->StartForward();
    EXPECT_FLOAT_EQ(path->GetScale(), 1.0f) << "at the start";
    AdvanceFrames(*path, 30);
    EXPECT_NEAR(path->GetScale(), 2.0f, 1e-4f);
    AdvanceFrames(*path, 30);
    EXPECT_NEAR(path->GetScale(), 1.0f, 1e-3f) << "at the end";

    // With equal ends the pulse is flat and the scale is 1.5 at any moment of the run.
    path->set_ScaleRange(Vector2(1.5f, 1.5f));
    path->StartForward();
    AdvanceFrames(*path, 10);
    EXPECT_FLOAT_EQ(path->GetScale(), 1.5f);
}

TEST_F(MotionPathTest, AFixedPointTakesItsScreenPointOtherModesKeepTheirs) {
    MotionPath* path = MakePath(1.0f);
    // In mode 3, used by the scene test below, the start copies the reference into the point. Mode
    // 1 must leave the point as it was set, which is why the reference differs from it.
    path->get_Points().first.mode = 1;
    path->get_Points().first.reference = Vector2(7.0f, 7.0f);
    path->StartForward();
    EXPECT_EQ(path->get_Points().first.point, Vector2(100.0f, 50.0f));
    path->SetPoint(0, 7.0f, 8.0f);
    EXPECT_EQ(path->get_Points().first.point, Vector2(7.0f, 8.0f));
}

TEST_F(MotionPathTest, ACurvedRunLeavesTheLineAndEndsOnItsPoint) {
    for (int kind : {0, MotionPathCurve::kCubic}) {
        SCOPED_TRACE(kind);
        auto* path = MakePath<MotionPathCurve>(1.0f);
        path->set_CurveKind(kind);
        path->set_SideMode(MotionPathCurve::kLeft);
        path->StartForward();
        // The first control point lies 0.2 to 0.4 along the line, 0.25 to 0.5 of its length to the left.
        const Vector2 line(200.0f, 200.0f);
        const Vector2 control = path->get_FirstControl() - Vector2(100.0f, 50.0f);
        // Both values are fractions of the line's length: the dot product with the line, or with
        // its left normal (-200, 200), over the squared length of 80000. An offset of (0, 120)
        // gives 24000 / 80000 = 0.3 for both. The control point is drawn at random, so just the
        // bounds can be checked.
        const float along = (control.x * line.x + control.y * line.y) / (line.x * line.x + line.y * line.y);
        const float aside = (control.x * -line.y + control.y * line.x) / (line.x * line.x + line.y * line.y);
        EXPECT_GE(along, 0.2f - 1e-4f);
        EXPECT_LE(along, 0.4f + 1e-4f);
        EXPECT_GE(aside, 0.25f - 1e-4f);
        EXPECT_LE(aside, 0.5f + 1e-4f);

        const Vector2 halfway = AdvanceFrames(*path, 30);
        const Vector2 fromStart = halfway - Vector2(100.0f, 50.0f);
        EXPECT_GT(fromStart.x * -line.y + fromStart.y * line.x, 1.0f) << "bent to the left of the line";
        Vector2 end;
        // About 30 frames remain and 40 are allowed. The loop stops with the run, so the variable
        // keeps the last point of the run itself.
        for (int frame = 0; frame < 40 && path->get_IsMoving(); ++frame) end = AdvanceFrames(*path, 1);
        EXPECT_EQ(end, Vector2(300.0f, 250.0f));
        EXPECT_FALSE(path->get_IsMoving());
    }
}

TEST_F(MotionPathTest, AScenePrefabSetsThePointsAndTheControlRanges) {
    // Fixed points from the scene; both control points drawn from ranges of one value each.
    constexpr const char* kScene = R"({"objects": [{"id": 1, "name": "Arc", "components": [
      {"id": 2, "type": "MotionPathCurve", "fields": {"forwardDuration": 2.0, "curveKind": 1, "sideMode": 0,
        "points": {"first": {"reference": [10, 20], "mode": 3}, "second": {"reference": [110, 20], "mode": 3}},
        "firstRange": {"position": [0.5, 0.5], "offset": [0, 0]},
        "secondRange": {"position": [0.75, 0.75], "offset": [0.5, 0.5]}}}]}]})";
    ASSERT_EQ(engine::SceneBuilder::Build(engine::SceneDocument::Parse(kScene, "arc scene")).size(), 1u);
    auto* path = engine::GameObject::Find("Arc")->GetComponent<MotionPathCurve>();
    ASSERT_NE(path, nullptr);
    // The reference points from the scene reach the path's points at the start of a run, so they
    // are read after this call.
    path->StartForward();
    EXPECT_EQ(path->get_Points().first.point, Vector2(10.0f, 20.0f));
    EXPECT_EQ(path->get_Points().second.point, Vector2(110.0f, 20.0f));
    // The line is 100 long and runs along +x. Halfway with no offset gives 10 + 50 = 60 at y = 20;
    // the second point lies at 10 + 75 = 85, raised by 0.5 * 100 to y = 70.
    EXPECT_TRUE(Near(path->get_FirstControl(), Vector2(60.0f, 20.0f), 1e-3f));
    // Three quarters along, half the line's length to the left of its direction.
    EXPECT_TRUE(Near(path->get_SecondControl(), Vector2(85.0f, 70.0f), 1e-3f));
}

}  // namespace
