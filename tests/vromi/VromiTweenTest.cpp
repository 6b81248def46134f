/*
 * Checks the easing functions and the lazy sequences built on them, by comparing values with
 * formulas written out in the cases. Easings take start, change, time and duration in that order.
 * Step and time sequences yield plain numbers, while the point helpers feed an easing's result
 * into a line, a Bezier curve or a coroutine that hands out one point per frame. The time-based
 * cases run under the engine fixture, since they depend on the game clock's frame time.
 */
#include "vromi/VromiTween.h"

#include <gtest/gtest.h>

#include "common/MathAssertions.h"

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "services/GameClock.h"

using engine::Vector3;
using game::VromiTween;

namespace {

// Walks a sequence through a new enumerator and gathers its values. The cap of 1000 ends the test
// with a wrong result instead of a hang if a sequence does not finish.
template <typename T>
std::vector<T> Collect(game::VromiSequencePtr<T> sequence) {
    std::vector<T> values;
    auto walk = sequence->GetEnumerator();
    while (walk->MoveNext() && values.size() < 1000) values.push_back(walk->get_Current());
    return values;
}

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_TRUE(testing_math::Near(actual, expected, 1e-5f));
}

}  // namespace

// Kinds 0 to 21 are valid. Other numbers give a null function, so a caller has to check before
// calling it.
TEST(VromiTween, KindsOutsideTheTableGiveNoEasing) {
    EXPECT_EQ(VromiTween::GetEasing(-1), nullptr);
    EXPECT_EQ(VromiTween::GetEasing(22), nullptr);
    for (int kind = 0; kind <= 21; ++kind) EXPECT_NE(VromiTween::GetEasing(kind), nullptr) << kind;
}

TEST(VromiTween, EveryEasingStartsAtStartAndEndsAtStartPlusChange) {
    const float b = 2.0f;
    const float c = 8.0f;
    const float d = 4.0f;
    for (int kind = 0; kind <= 21; ++kind) {
        SCOPED_TRACE(kind);
        auto ease = VromiTween::GetEasing(kind);
        // The exponential kinds do not quite meet their ends, because 2 to the power -10 is 1/1024
        // and not 0. With a change of 8, kind 16 starts at 2 + 8/1024 = 2.0078, kind 17 stops
        // short of 10 by the same amount, and kind 18 misses by half of it at both ends.
        const float atStart = kind == 16 ? b + c / 1024.0f : kind == 18 ? b + c / 2048.0f : b;
        const float atEnd = kind == 17 ? b + c * (1.0f - 1.0f / 1024.0f)
                            : kind == 18 ? b + c * (1.0f - 1.0f / 2048.0f)
                                         : b + c;
        EXPECT_NEAR(ease(b, c, 0.0f, d), atStart, 1e-5f);
        EXPECT_NEAR(ease(b, c, d, d), atEnd, 1e-5f);
        // Time past the duration is clamped to it.
        EXPECT_NEAR(ease(b, c, 3.0f * d, d), atEnd, 1e-5f);
    }
}

TEST(VromiTween, EachEasingAtAnInnerPointFollowsItsFormula) {
    constexpr float pi = std::numbers::pi_v<float>;
    const float b = 1.0f;
    const float c = 10.0f;
    const float d = 2.0f;
    const float t = 0.5f;  // a quarter of the way: inside the first half of the in-out forms
    // Here p is 0.25 and q is 0.5. For kind 1 that gives 10 * 0.0625 + 1 = 1.625, and for kind 3
    // it gives 5 * 0.25 + 1 = 2.25.
    const float p = t / d;
    const float q = 2.0f * p;  // in-out forms' time over half the duration
    struct Case {
        int kind;
        float expected;
    };
    const Case cases[] = {
        {0, c * p + b},
        {1, c * p * p + b},
        {2, -c * p * (p - 2.0f) + b},
        {3, c / 2.0f * q * q + b},
        {4, c * p * p * p + b},
        {5, c * ((p - 1.0f) * (p - 1.0f) * (p - 1.0f) + 1.0f) + b},
        {6, c / 2.0f * q * q * q + b},
        {7, c * std::pow(p, 4.0f) + b},
        {8, -c * (std::pow(p - 1.0f, 4.0f) - 1.0f) + b},
        {9, c / 2.0f * std::pow(q, 4.0f) + b},
        {10, c * std::pow(p, 5.0f) + b},
        {11, c * (std::pow(p - 1.0f, 5.0f) + 1.0f) + b},
        {12, c / 2.0f * std::pow(q, 5.0f) + b},
        {13, c - c * std::cos(p * pi / 2.0f) + b},
        {14, c * std::sin(p * pi / 2.0f) + b},
        {15, -c / 2.0f * (std::cos(pi * p) - 1.0f) + b},
        {16, c * std::pow(2.0f, 10.0f * (p - 1.0f)) + b},
        {17, c * (1.0f - std::pow(2.0f, -10.0f * p)) + b},
        {18, c / 2.0f * std::pow(2.0f, 10.0f * (q - 1.0f)) + b},
        {19, -c * (std::sqrt(1.0f - p * p) - 1.0f) + b},
        {20, c * std::sqrt(1.0f - (p - 1.0f) * (p - 1.0f)) + b},
        {21, -c / 2.0f * (std::sqrt(1.0f - q * q) - 1.0f) + b},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.kind);
        EXPECT_NEAR(VromiTween::GetEasing(test.kind)(b, c, t, d), test.expected, 1e-4f);
    }
    // The second half of the in-out forms mirrors the first around the midpoint.
    for (int kind : {3, 6, 9, 12, 15, 21}) {
        SCOPED_TRACE(kind);
        auto ease = VromiTween::GetEasing(kind);
        // Points equally far from both ends add up to twice the start plus the change. For kind 3
        // the value at 0.5 is 2.25, so at 1.5 it must be 12 - 2.25 = 9.75.
        EXPECT_NEAR(ease(b, c, d - t, d), 2.0f * b + c - ease(b, c, t, d), 1e-4f);
    }
}

TEST(VromiTween, StepSequenceYieldsStepsUpToLast) {
    // The last value is included only if a step lands on it: from 0 by 2 the next value would be
    // 4, which is past 3. A start beyond the last value yields nothing.
    EXPECT_EQ(Collect(VromiTween::StepSequence(0, 3, 2)), (std::vector<float>{0.0f, 2.0f}));
    EXPECT_EQ(Collect(VromiTween::StepSequence(1, 3, 1)), (std::vector<float>{1.0f, 2.0f, 3.0f}));
    EXPECT_TRUE(Collect(VromiTween::StepSequence(4, 3, 1)).empty());
    // A step that never advances ends after its first value instead of running forever.
    EXPECT_EQ(Collect(VromiTween::StepSequence(0, 3, 0)), (std::vector<float>{0.0f}));
}

TEST(VromiTween, ASequenceCanBeWalkedTwiceButNotReset) {
    // Each enumerator keeps its own position, so a second walk starts from the beginning and Reset
    // is not needed for it.
    auto steps = VromiTween::StepSequence(0, 2, 1);
    EXPECT_EQ(Collect(steps), (std::vector<float>{0.0f, 1.0f, 2.0f}));
    EXPECT_EQ(Collect(steps), (std::vector<float>{0.0f, 1.0f, 2.0f}));
    EXPECT_THROW(steps->Reset(), engine::NotSupportedException);
}

TEST(VromiTween, EaseOverStepsWithNoStepsGivesStartAndEnd) {
    const auto points =
        Collect(VromiTween::EaseOverSteps(VromiTween::GetEasing(0), {1.0f, 2.0f, 3.0f}, {5.0f, 6.0f, 7.0f}, 0));
    // The count is for points between the ends, so 0 gives two points and 1 gives three, with the
    // middle one at half of 3.
    ASSERT_EQ(points.size(), 2u);
    ExpectNear(points[0], {1.0f, 2.0f, 3.0f});
    ExpectNear(points[1], {5.0f, 6.0f, 7.0f});

    const auto three = Collect(VromiTween::EaseOverSteps(VromiTween::GetEasing(0), {0, 0, 0}, {3.0f, 0, 0}, 1));
    ASSERT_EQ(three.size(), 3u);
    ExpectNear(three[1], {1.5f, 0, 0});
}

TEST(VromiTween, BezierWithTwoPointsIsTheStraightLineAndCatmullRomPassesItsInnerPoints) {
    std::array<Vector3, 2> line{Vector3{0, 0, 0}, Vector3{4.0f, 8.0f, 0}};
    // Time 1 of 4 with the linear easing is a quarter of the line from the origin to (4, 8, 0).
    ExpectNear(VromiTween::EaseBezier(VromiTween::GetEasing(0), line, 1.0f, 4.0f), {1.0f, 2.0f, 0});

    // Quadratic Bezier at its middle: (p0 + 2 p1 + p2) / 4.
    std::array<Vector3, 3> arc{Vector3{0, 0, 0}, Vector3{2.0f, 4.0f, 0}, Vector3{4.0f, 0, 0}};
    // For x this is (0 + 4 + 4) / 4 = 2 and for y (0 + 8 + 0) / 4 = 2, so the curve passes below
    // its middle point at y = 4.
    ExpectNear(VromiTween::EaseBezier(VromiTween::GetEasing(0), arc, 0.5f, 1.0f), {2.0f, 2.0f, 0});

    const Vector3 p0{-1, 3, 0}, p1{0, 0, 1}, p2{2, 1, 5}, p3{4, -2, 0};
    // The curve runs from p1 to p2 over the duration; p0 and p3 just shape it. Halfway, x is (1 +
    // 0 + 18 - 4) / 16 = 0.9375.
    ExpectNear(VromiTween::CatmullRom(p0, p1, p2, p3, 0.0f, 2.0f), p1);
    ExpectNear(VromiTween::CatmullRom(p0, p1, p2, p3, 2.0f, 2.0f), p2);
    // Halfway: (-p0 + 9 p1 + 9 p2 - p3) / 16.
    ExpectNear(VromiTween::CatmullRom(p0, p1, p2, p3, 1.0f, 2.0f), (-1.0f * p0 + 9.0f * p1 + 9.0f * p2 - p3) * (1.0f / 16.0f));
}

// A host for the coroutines under test.
class TweenHost : public engine::MonoBehaviour {};

class VromiTweenTimeTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The clock's state is static, so it is reset before and after each test to keep time from
        // one test out of the next.
        game::GameClock::ResetState();
    }
    void TearDown() override {
        game::GameClock::ResetState();
        EngineFixture::TearDown();
    }
};

TEST_F(VromiTweenTimeTest, TimeSequenceCountsFrameTimeAndEndsOnceItReachesTheDuration) {
    // A frame has to pass first, as the clock needs a frame time for the sequence to count with.
    // No frame passes during the walk below, so each move adds the same amount: 0, 1, 2 and 3
    // frames, where 3 is the first value past 2.5 and ends it.
    Step();
    const float frame = game::GameClock::get_DeltaTime();
    ASSERT_GT(frame, 0.0f);
    auto walk = VromiTween::TimeSequence(2.5f * frame)->GetEnumerator();
    std::vector<float> values;
    while (walk->MoveNext()) values.push_back(walk->get_Current());
    ASSERT_EQ(values.size(), 4u);
    EXPECT_FLOAT_EQ(values[0], 0.0f);
    EXPECT_FLOAT_EQ(values[1], frame);
    EXPECT_FLOAT_EQ(values[3], 3.0f * frame);  // the first value past the duration, once
    EXPECT_TRUE(Collect(VromiTween::TimeSequence(0.0f)).empty());
}

TEST_F(VromiTweenTimeTest, DriveOverTimeAppliesOneEasedPointPerFrameEndingPastTheEnd) {
    auto* object = engine::GameObject::Create("tween host");
    auto* host = object->AddComponent<TweenHost>();
    std::vector<Vector3> applied;
    // Measuring the duration in engine frames fixes the number of points: four frames give x = 0,
    // 2.5, 5, 7.5 and 10.
    const float frame = GetEngine().get_frameStep();
    host->StartCoroutine(VromiTween::DriveOverTime(VromiTween::GetEasing(0), {0, 0, 0}, {10.0f, 0, 0},
                                                   4.0f * frame,
                                                   [&](const Vector3& point) { applied.push_back(point); }));
    ASSERT_EQ(applied.size(), 1u);  // the first value is applied as the routine starts
    ExpectNear(applied[0], {0, 0, 0});
    // Ten frames are more than the run needs, so a count of five also shows that nothing is
    // applied after the end.
    Step(10);
    ASSERT_EQ(applied.size(), 5u);
    EXPECT_NEAR(applied[1].x, 2.5f, 1e-3f);
    ExpectNear(applied.back(), {10.0f, 0, 0});
}
