/*
 * Walks spline and Bezier point sequences and compares the points with values worked out by hand
 * or by the tween formula. A sequence hands out an enumerator, MoveNext computes the next point
 * and get_Current reads it. A first walk uses the sequence itself and later ones a copy, which
 * matters where disposal is checked on the original object. Looping sequences have no end of their
 * own, so they are read up to a limit or disposed.
 */
#include "vromi/VromiCurveSequences.h"

#include <gtest/gtest.h>

#include "common/MathAssertions.h"

#include <vector>

#include "common/EngineFixture.h"
#include "engine/GameObject.h"

using engine::Vector3;
using game::VromiTween;

namespace {

// Collects points until the walk ends or the limit is reached. The limit is tested before
// MoveNext, so a looping sequence is not advanced past the last point kept.
std::vector<Vector3> Take(game::VromiSequencePtr<Vector3> sequence, std::size_t limit) {
    std::vector<Vector3> points;
    auto walk = sequence->GetEnumerator();
    while (points.size() < limit && walk->MoveNext()) points.push_back(walk->get_Current());
    return points;
}

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_TRUE(testing_math::Near(actual, expected, 1e-4f));
}

}  // namespace

TEST(VromiCurveSequences, CatmullRomGivesTheFirstNodeThenEachSlicePointOfASegment) {
    const std::vector<Vector3> nodes{{0, 0, 0}, {4, 0, 0}};
    // Three slices cut the one segment into four steps, which with the first node makes 1 + 4 = 5
    // points.
    auto spline = std::make_shared<game::VromiCatmullRomSequence<Vector3>>(nodes, game::PointNodePoint, 3, false);
    const auto points = Take(spline, 100);
    ASSERT_EQ(points.size(), 5u);
    ExpectNear(points[0], nodes[0]);
    for (int step = 1; step <= 4; ++step) {
        SCOPED_TRACE(step);
        // The segment has no neighbours on either side, so its own end nodes stand in as the outer
        // control points. Step 2 of 4, for example, is the curve at one half.
        ExpectNear(points[static_cast<std::size_t>(step)],
                   VromiTween::CatmullRom(nodes[0], nodes[0], nodes[1], nodes[1], static_cast<float>(step), 4.0f));
    }
    ExpectNear(points[4], nodes[1]);
    // A second walk works on a copy and gives the same points.
    const auto again = Take(spline, 100);
    // A shorter second walk stops the test here, before the loop could index past its end.
    ASSERT_EQ(again.size(), points.size());
    for (std::size_t i = 0; i < again.size(); ++i) ExpectNear(again[i], points[i]);
}

TEST(VromiCurveSequences, ALoopingSplinePassesEveryNodeAndStartsOver) {
    const std::vector<Vector3> nodes{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
    auto spline = std::make_shared<game::VromiCatmullRomSequence<Vector3>>(nodes, game::PointNodePoint, 1, true);
    // One slice gives two points per segment and three nodes give three segments per round, so two
    // rounds after the first node make 1 + 2 * 3 * 2 = 13 points.
    const auto points = Take(spline, 1 + 2 * 3 * 2);
    ASSERT_EQ(points.size(), 13u);
    // Each segment ends on its end node: 1, 2, then back at 0, then round again.
    ExpectNear(points[2], nodes[1]);
    ExpectNear(points[4], nodes[2]);
    ExpectNear(points[6], nodes[0]);
    ExpectNear(points[8], nodes[1]);
    ExpectNear(points[12], nodes[0]);
    // One node makes no segment, so the walk is empty even with looping on.
    EXPECT_TRUE(Take(std::make_shared<game::VromiCatmullRomSequence<Vector3>>(
                         std::vector<Vector3>{{1, 1, 1}}, game::PointNodePoint, 3, true),
                     10)
                    .empty());
}

using VromiCurveSequencesTest = EngineFixture;

// The nodes are transforms, not fixed points, so moving one in the middle of a walk has to show in
// the points that follow.
TEST_F(VromiCurveSequencesTest, BezierGivesOnePointPerStepFromTheNodesCurrentPlaces) {
    std::vector<engine::Ref<engine::Transform>> nodes;
    for (const Vector3 at : {Vector3(0, 0, 0), Vector3(2, 4, 0), Vector3(4, 0, 0)}) {
        engine::GameObject* object = engine::GameObject::Create("Node");
        object->get_transform()->set_position(at);
        nodes.emplace_back(object->get_transform());
    }
    // Steps 0 to 4 over a duration of 4 put the points at 0, 1/4, 1/2, 3/4 and 1 of the curve, and
    // easing 0 leaves these fractions as they are.
    auto curve = std::make_shared<game::VromiBezierSequence<engine::Ref<engine::Transform>>>(
        VromiTween::GetEasing(0), nodes, game::TransformNodePoint, VromiTween::StepSequence(0, 4, 1), 4.0f);
    auto walk = curve->GetEnumerator();
    std::vector<Vector3> points;
    while (walk->MoveNext()) {
        points.push_back(walk->get_Current());
        // Two points are out by now, so the move first shows in the third: x = (0 + 2 * 2 + 8) / 4
        // = 3, where the old place would have given 2.
        if (points.size() == 2) nodes[2]->set_position({8, 0, 0});  // read afresh for the next point
    }
    ASSERT_EQ(points.size(), 5u);
    ExpectNear(points[0], {0, 0, 0});
    ExpectNear(points[1], {1.0f, 1.5f, 0.0f});  // (9 p0 + 6 p1 + p2) / 16 at a quarter
    ExpectNear(points[2], {3.0f, 2.0f, 0.0f});  // (p0 + 2 p1 + p2) / 4 with p2 moved to 8
    ExpectNear(points[4], {8, 0, 0});
}

namespace {

// Counts 0, 1, 2, ... without end and records whether it was disposed.
class EndlessSteps final : public game::VromiSequence<float> {
public:
    bool MoveNext() override {
        // Disposal is the one thing that ends this count, so a curve fed by it cannot stop for
        // lack of steps.
        if (get_IsDisposed()) return false;
        current = static_cast<float>(next++);
        return true;
    }

protected:
    // A restarted walk is a new object with its own count and its own disposed state.
    game::VromiSequencePtr<float> Restart() const override { return std::make_shared<EndlessSteps>(); }

private:
    int next = 0;
};

}  // namespace

TEST(VromiCurveSequences, ADisposedSequenceEndsAndABezierEndsTheStepsItWalks) {
    const std::vector<Vector3> nodes{{0, 0, 0}, {4, 0, 0}, {8, 0, 0}};
    auto spline = std::make_shared<game::VromiCatmullRomSequence<Vector3>>(nodes, game::PointNodePoint, 2, true);
    auto walk = spline->GetEnumerator();
    ASSERT_TRUE(walk->MoveNext());
    ASSERT_TRUE(walk->MoveNext());
    walk->Dispose();
    EXPECT_FALSE(walk->MoveNext()) << "a looping spline ends once disposed";

    auto steps = std::make_shared<EndlessSteps>();
    auto curve = std::make_shared<game::VromiBezierSequence<Vector3>>(VromiTween::GetEasing(0), nodes,
                                                                       game::PointNodePoint, steps, 4.0f);
    auto points = curve->GetEnumerator();
    ASSERT_TRUE(points->MoveNext());
    ASSERT_TRUE(points->MoveNext());
    points->Dispose();
    EXPECT_FALSE(points->MoveNext());
    // This asks the very object passed to the curve, which works because the curve's first walk
    // consumes it directly and not a restarted copy.
    EXPECT_TRUE(steps->get_IsDisposed()) << "the suspended walk's steps are disposed with it";
}
