#include "core/Vector3Curve.h"

#include <vector>

#include <gtest/gtest.h>

#include "common/MathAssertions.h"
#include "engine/Exceptions.h"

using engine::AnimationCurve;
using engine::Vector3;
using game::Vector3Curve;
using testing_math::Near;

namespace {

const std::vector<Vector3> kSquare{{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f},
                                   {0.0f, 0.0f, 0.0f}};

}  // namespace

TEST(Vector3Curve, SetPointsKeysEachPointAtTheDistanceTravelled) {
    Vector3Curve curve;
    const std::vector<Vector3> points{{0.0f, 0.0f, 0.0f}, {3.0f, 4.0f, 0.0f}, {3.0f, 4.0f, 12.0f}};
    ASSERT_TRUE(curve.SetPoints(points));
    ASSERT_EQ(curve.get_KeyCount(), 3);
    EXPECT_FLOAT_EQ(curve.GetKeyTime(0), 0.0f);
    EXPECT_FLOAT_EQ(curve.GetKeyTime(1), 5.0f);
    EXPECT_FLOAT_EQ(curve.GetKeyTime(2), 17.0f);
    EXPECT_FLOAT_EQ(curve.length, 17.0f);
    EXPECT_TRUE(Near(curve.GetKeyValue(1), points[1]));
    EXPECT_TRUE(Near(curve.Evaluate(5.0f), {3.0f, 4.0f, 0.0f}));
    EXPECT_TRUE(Near(curve.Evaluate(17.0f), {3.0f, 4.0f, 12.0f}));
    EXPECT_TRUE(Near(curve.Evaluate(40.0f), {3.0f, 4.0f, 12.0f}));
}

TEST(Vector3Curve, EvenlySpacedPointsOnALineEvaluateAtTheirDistance) {
    Vector3Curve curve;
    ASSERT_TRUE(curve.SetPoints(std::vector<Vector3>{{0, 1, 0}, {2, 1, 0}, {4, 1, 0}, {6, 1, 0}}));
    for (float d : {0.5f, 3.0f, 5.25f}) {
        SCOPED_TRACE(d);
        EXPECT_TRUE(Near(curve.Evaluate(d), {d, 1.0f, 0.0f}, 1e-4f));
    }
}

TEST(Vector3Curve, ASinglePointHoldsAtEveryTime) {
    Vector3Curve curve;
    const Vector3 point(2.0f, -1.0f, 7.0f);
    ASSERT_TRUE(curve.SetPoints(std::vector<Vector3>{point}));
    EXPECT_EQ(curve.get_KeyCount(), 1);
    EXPECT_EQ(curve.GetKeyTime(0), 0.0f);
    EXPECT_EQ(curve.length, 0.0f);
    for (float t : {-3.0f, 0.0f, 10.0f}) EXPECT_TRUE(Near(curve.Evaluate(t), point));
}

TEST(Vector3Curve, NoPointsGiveFalseAndAnEmptyCurve) {
    Vector3Curve curve;
    ASSERT_TRUE(curve.SetPoints(kSquare));
    EXPECT_FALSE(curve.SetPoints(std::vector<Vector3>{}));
    EXPECT_EQ(curve.get_KeyCount(), 0);
    EXPECT_EQ(curve.y.get_length(), 0);
    EXPECT_EQ(curve.length, 0.0f);
    EXPECT_TRUE(Near(curve.Evaluate(1.0f), Vector3::zero));
}

TEST(Vector3Curve, ClearEmptiesTheCurves) {
    Vector3Curve curve;
    ASSERT_TRUE(curve.SetPoints(kSquare));
    curve.Clear();
    EXPECT_EQ(curve.get_KeyCount(), 0);
    EXPECT_EQ(curve.z.get_length(), 0);
    EXPECT_EQ(curve.length, 0.0f);
}

TEST(Vector3Curve, RepeatedPointAddsNoKey) {
    Vector3Curve curve;
    ASSERT_TRUE(curve.SetPoints(std::vector<Vector3>{{0, 0, 0}, {0, 0, 0}, {1, 0, 0}}));
    EXPECT_EQ(curve.get_KeyCount(), 2);
    EXPECT_FLOAT_EQ(curve.length, 1.0f);
}

TEST(Vector3Curve, AClosedPathLeavesItsStartAsItsEndArrives) {
    Vector3Curve curve;
    ASSERT_TRUE(curve.SetPoints(kSquare));
    const AnimationCurve* curves[] = {&curve.x, &curve.y, &curve.z};
    for (const AnimationCurve* axis : curves) {
        const auto& keys = axis->get_keys();
        EXPECT_EQ(keys.front().outTangent, keys.back().inTangent);
    }
    // The smoothed start of x rises at slope 1 and of z at 0; the joined starts leave as the
    // ends arrive (x flat, z falling) while keeping their in tangents.
    EXPECT_FLOAT_EQ(curve.x.get_keys().front().inTangent, 1.0f);
    EXPECT_FLOAT_EQ(curve.x.get_keys().front().outTangent, 0.0f);
    EXPECT_FLOAT_EQ(curve.z.get_keys().front().inTangent, 0.0f);
    EXPECT_FLOAT_EQ(curve.z.get_keys().front().outTangent, -1.0f);
}

TEST(Vector3Curve, PathsWhoseEndsMissBy0_01OnAnyAxisStayOpen) {
    struct Case {
        const char* name;
        Vector3 end;
        bool closed;
    };
    const Case cases[] = {
        {"x off by 0.01", {0.01f, 0.0f, 0.0f}, false},
        {"y off by 0.01", {0.0f, 0.01f, 0.0f}, false},
        {"z off by 0.01", {0.0f, 0.0f, -0.01f}, false},
        {"x off by 0.009", {0.009f, 0.0f, 0.0f}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vector3> points = kSquare;
        points.back() = c.end;
        Vector3Curve curve;
        ASSERT_TRUE(curve.SetPoints(points));
        const auto& first = curve.x.get_keys().front();
        // Smoothing alone leaves an end key's two tangents equal (1 on x); a join changes the out one.
        EXPECT_FLOAT_EQ(first.inTangent, 1.0f);
        EXPECT_EQ(first.outTangent == first.inTangent, !c.closed);
        EXPECT_EQ(first.outTangent == curve.x.get_keys().back().inTangent, c.closed);
    }
}

TEST(Vector3Curve, KeyQueriesOutOfRangeGiveZero) {
    Vector3Curve curve;
    ASSERT_TRUE(curve.SetPoints(kSquare));
    EXPECT_EQ(curve.GetKeyTime(-1), 0.0f);
    EXPECT_EQ(curve.GetKeyTime(curve.get_KeyCount()), 0.0f);
    EXPECT_FLOAT_EQ(curve.GetKeyTime(curve.get_KeyCount() - 1), 4.0f);
    EXPECT_TRUE(Near(curve.GetKeyValue(-1), Vector3::zero));
    EXPECT_TRUE(Near(curve.GetKeyValue(curve.get_KeyCount()), Vector3::zero));
}

TEST(Vector3Curve, KeysAddedByHandThenMeasured) {
    Vector3Curve curve;
    curve.AddKey(0.0f, {0.0f, 0.0f, 0.0f});
    curve.AddKey(2.0f, {3.0f, 4.0f, 0.0f});
    curve.AddKey(9.0f, {3.0f, 4.0f, 12.0f});
    EXPECT_EQ(curve.length, 0.0f);
    curve.RecomputeLength();
    EXPECT_FLOAT_EQ(curve.length, 17.0f);
    curve.SmoothTangents();
    EXPECT_TRUE(Near(curve.Evaluate(2.0f), {3.0f, 4.0f, 0.0f}));
    EXPECT_EQ(curve.y.get_length(), 3);
}

TEST(Vector3Curve, SmoothingAnEmptyCurveDoesNothing) {
    Vector3Curve curve;
    EXPECT_NO_THROW(curve.SmoothTangents());
    EXPECT_EQ(curve.get_KeyCount(), 0);
}

TEST(Vector3Curve, AShorterYCurveMakesGetKeyValueThrow) {
    Vector3Curve curve;
    ASSERT_TRUE(curve.SetPoints(kSquare));
    curve.y = AnimationCurve{{0.0f, 1.0f}};
    EXPECT_NO_THROW((void)curve.GetKeyValue(0));
    EXPECT_THROW((void)curve.GetKeyValue(1), engine::IndexOutOfRangeException);
}
