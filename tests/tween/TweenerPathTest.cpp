/*
 * Checks movement along curves, first through the static path functions of Tweener and then
 * through MoveTo and MoveFrom calls given a "path". Points or transforms become a control array
 * with one extra point at each end, and a spline over that array turns a fraction into a position.
 * Most move tests launch through MoveAlong, advance frames with Step, and read the Tweener
 * component or the object's position. Frame counts matter: the first step applies progress 0, so
 * step 31 of a one-second move is half way. Refused paths are judged by the captured log and by
 * the object staying put.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "TweenFixture.h"
#include "common/LogCapture.h"
#include "engine/Exceptions.h"
#include "engine/Transform.h"

using game::Tweener;
using game::TweenEaseKind;
using V = engine::Vector3;

namespace {

class TweenerPath : public TweenFixture {
protected:
    V Position() const { return object->get_transform()->get_position(); }
    // The caller's key and value pairs follow a one-second duration and the easing. With the
    // linear default the path fraction equals the elapsed share of time, which the half-way checks
    // rely on.
    void MoveAlong(std::vector<std::any> extra, TweenEaseKind easing = TweenEaseKind::Linear) {
        std::vector<std::any> items{std::string("time"), 1.0f, std::string("easing"), easing};
        items.insert(items.end(), extra.begin(), extra.end());
        Tweener::MoveTo(object, Tweener::MakeArgs(items));
    }
};

// Failures are reported at these lines and not at the caller, so the looped tests name their case
// with SCOPED_TRACE.
void ExpectNear(const V& actual, const V& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

TEST_F(TweenerPath, ControlPointsPointsAndLengths) {
    // The added end points continue the end segments: 0 - (10 - 0) = -10 in front and 10 + (10 -
    // 0) = 20 behind.
    EXPECT_EQ(Tweener::BuildPathControlPoints({{0, 0, 0}, {10, 0, 0}}),
              (std::vector<V>{{-10, 0, 0}, {0, 0, 0}, {10, 0, 0}, {20, 0, 0}}));
    // A last point equal to the first makes a closed loop, so the added points wrap round: the
    // last but one, (1, 0, 1), goes in front and the second, (1, 0, 0), behind.
    EXPECT_EQ(Tweener::BuildPathControlPoints({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 0}}),
              (std::vector<V>{{1, 0, 1}, {0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 0}, {1, 0, 0}}));
    const std::vector<V> line{{0, 0, 0}, {10, 0, 0}};
    // The line's four control points are evenly spaced, so its curve is x = 10 t even outside 0 to
    // 1: 1.5 gives 15 and -0.5 gives -5. With three points each of the two segments takes half of
    // the fraction, however long it is, so 0.5 falls on the middle point.
    const struct {
        const char* name;
        std::vector<V> points;
        float t;
        V expected;
    } cases[] = {
        {"a quarter of a line", line, 0.25f, {2.5f, 0, 0}},
        {"the end", line, 1.0f, {10, 0, 0}},
        {"past the end: the last cubic goes on", line, 1.5f, {15, 0, 0}},
        {"before the start: the first cubic goes on", line, -0.5f, {-5, 0, 0}},
        {"the middle point whatever the lengths", {{0, 0, 0}, {1, 0, 0}, {9, 4, 0}}, 0.5f, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(Tweener::PathPoint(c.points, c.t), c.expected);
    }
    EXPECT_NEAR(Tweener::MeasurePath(line), 10.0f, 1e-4f);

    engine::GameObject* mover = engine::GameObject::Create("Mover");
    engine::GameObject* a = engine::GameObject::Create("A");
    engine::GameObject* b = engine::GameObject::Create("B");
    b->get_transform()->set_position({0, 4, 0});
    const std::vector<engine::Transform*> marks{a->get_transform(), b->get_transform()};
    Tweener::PlaceOnPath(mover, marks, 0.5f);
    ExpectNear(mover->get_transform()->get_position(), {0, 2, 0});
    EXPECT_NEAR(Tweener::MeasurePath(marks), 4.0f, 1e-4f);

}

TEST_F(TweenerPath, AShortOrBrokenPathIsRefusedWithAnError) {
    engine::GameObject* a = engine::GameObject::Create("A");
    engine::GameObject* gone = engine::GameObject::Create("Gone");
    a->get_transform()->set_position({3, 0, 0});
    // Both transform pointers are taken while their objects live. Destroying Gone afterwards does
    // not null the entry in the vector; it leaves a pointer to a destroyed object.
    const std::vector<engine::Transform*> broken{a->get_transform(), gone->get_transform()};
    engine::Object::DestroyImmediate(gone);
    const struct {
        const char* name;
        // Wrapping each call in a function delays it until the loop's log capture exists. Lengths
        // are packed into the x of a vector so that all cases share one expected type.
        std::function<V()> answer;
        V expected;
    } cases[] = {
        {"one point answers itself", [] { return Tweener::PathPoint(std::vector<V>{{1, 2, 3}}, 0.5f); }, {1, 2, 3}},
        {"no point: the zero vector", [] { return Tweener::PathPoint(std::vector<V>{}, 0.5f); }, V::zero},
        {"a short control array", [] { return Tweener::InterpolatePath({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 0.5f); },
         {1, 0, 0}},
        {"an empty control array", [] { return Tweener::InterpolatePath({}, 0.5f); }, V::zero},
        {"a missing transform", [&] { return Tweener::PathPoint(broken, 0.5f); }, V::zero},
        {"no length", [] { return V(Tweener::MeasurePath(std::vector<V>{{1, 0, 0}}), 0, 0); }, V::zero},
        {"no length through a missing transform", [&] { return V(Tweener::MeasurePath(broken), 0, 0); }, V::zero},
        {"one point's own curve",
         [] { return Tweener::InterpolatePath(Tweener::BuildPathControlPoints({{4, 0, 0}}), 0.3f); },
         {4, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_EQ(c.answer(), c.expected);
        EXPECT_GE(log.Count(engine::LogType::Error), 1);
    }
    LogCapture log;
    engine::GameObject* mover = engine::GameObject::Create("Mover");
    mover->get_transform()->set_position({7, 7, 7});
    // Placing is stricter than asking for a point: PathPoint answers a single point with that
    // point, whereas PlaceOnPath logs an error and leaves the mover at (7, 7, 7).
    Tweener::PlaceOnPath(mover, std::vector<V>{{1, 0, 0}}, 0.5f);
    Tweener::PlaceOnPath(mover, broken, 0.5f);
    EXPECT_EQ(mover->get_transform()->get_position(), V(7, 7, 7));
    EXPECT_EQ(log.Count(engine::LogType::Error), 2);
}

TEST_F(TweenerPath, ANegativeFractionContinuesTheFirstSegment) {
    const std::vector<V> bend{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
    // Three points make two sections, so -0.1 of the path is -0.2 of the first section, about 10 *
    // -0.2 = -2 along x. The curve bends toward the corner, hence the wide tolerance.
    const game::TweenPathSpline spline(Tweener::BuildPathControlPoints(bend));
    const V before = spline.Interpolate(-0.1f);
    EXPECT_NEAR(before.x, -2.0f, 0.5f);
    EXPECT_EQ(before, Tweener::PathPoint(bend, -0.1f));
    // Two sections: the middle of the spline is its middle point.
    EXPECT_EQ(spline.Interpolate(0.5f), V(10, 0, 0));
}

TEST_F(TweenerPath, ASplineKeepsItsOwnCopyOfTheControlPoints) {
    std::vector<V> controls = Tweener::BuildPathControlPoints({{0, 0, 0}, {10, 0, 0}});
    const game::TweenPathSpline spline(controls);
    // Overwrites the vector in place without resizing it, so a spline that merely referred to it
    // would now read 99s.
    controls.assign(controls.size(), V(99, 99, 99));
    EXPECT_EQ(spline.pts, Tweener::BuildPathControlPoints({{0, 0, 0}, {10, 0, 0}}));
    EXPECT_EQ(spline.Interpolate(0.25f), V(2.5f, 0, 0));
}

TEST_F(TweenerPath, AMoveAlongABrokenTransformPathDoesNotMove) {
    LogCapture log;
    engine::GameObject* a = engine::GameObject::Create("A");
    engine::GameObject* b = engine::GameObject::Create("B");
    b->get_transform()->set_position({0, 5, 0});
    object->get_transform()->set_position({1, 1, 1});
    // The transforms are alive at the launch and B is destroyed before the first step. The start
    // must then end in one logged error and a removed tween, not in an exception.
    MoveAlong({std::string("path"), std::vector<engine::Transform*>{a->get_transform(), b->get_transform()}});
    engine::Object::DestroyImmediate(b);  // gone before the move starts
    Step(3);
    EXPECT_EQ(Tweener::CountAll(), 0);
    EXPECT_EQ(Position(), V(1, 1, 1));
    EXPECT_EQ(log.Count(engine::LogType::Error), 1) << log.Dump();
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0) << log.Dump();
}

// By default the object's position is put in front of the path: standing at 0 with points 1 and 2,
// the curve runs 0, 1, 2 and is half way at 1. With "pathleadin" false it runs from 1 to 2, so the
// object jumps to 1 on the first step and is half way at 1.5. Index 1 of the control array is the
// curve's start in both cases.
TEST_F(TweenerPath, AMoveLeadsInFromWhereTheObjectStandsUnlessToldNot) {
    const struct {
        const char* name;
        std::vector<std::any> leadIn;
        std::vector<V> controlPoints;
        V halfWay;
    } cases[] = {
        {"lead-in by default", {}, {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {1, 0, 0}},
        {"no lead-in", {std::string("pathleadin"), false}, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {1.5f, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        object->get_transform()->set_position(V::zero);
        std::vector<std::any> extra{std::string("path"), std::vector<V>{{1, 0, 0}, {2, 0, 0}}};
        extra.insert(extra.end(), c.leadIn.begin(), c.leadIn.end());
        MoveAlong(extra);
        Step(1);  // the first step puts the object on the curve's start
        auto* tween = object->GetComponent<Tweener>();
        ASSERT_NE(tween, nullptr);
        EXPECT_EQ(tween->vectorTargets, c.controlPoints);
        ExpectNear(Position(), c.controlPoints[1]);
        Step(30);
        ExpectNear(Position(), c.halfWay);
        Step(40);
        EXPECT_EQ(Tweener::CountTweens(object), 0);
        EXPECT_EQ(Position(), V(2, 0, 0));
    }
}

TEST_F(TweenerPath, SpeedMeasuresTheWholeControlArray) {
    // The added end points count in the length: from -10 to 20 is 30 units, which takes 3 s at 10
    // units per second. The path's own 10 units would take 1 s, the same as the time MoveAlong
    // passes, so 3 also shows that speed wins over time.
    MoveAlong({std::string("path"), std::vector<V>{{0, 0, 0}, {10, 0, 0}}, std::string("speed"), 10.0f});
    Step(1);
    auto* tween = object->GetComponent<Tweener>();
    ASSERT_NE(tween, nullptr);
    EXPECT_NEAR(tween->duration, 3.0f, 1e-3f);
}

TEST_F(TweenerPath, FacingLooksAheadAndOvershootStaysOnThePath) {
    MoveAlong({std::string("path"), std::vector<V>{{0, 0, 0}, {0, 0, 10}}, std::string("facealongpath"), true},
              TweenEaseKind::BackOut);
    // Step 55 applies progress 54 / 60 = 0.9, where BackOut is already above 1. Position and look
    // target must both be held at z = 10, although PathPoint itself would go on past the end.
    Step(55);
    const game::TweenArgs& args = object->GetComponent<Tweener>()->args;
    ASSERT_TRUE(args->Contains("looktarget"));
    EXPECT_LE(std::any_cast<V>(*args->Find("looktarget")).z, 10.0f);
    // BackOut passes 1 on the way: the object is held on the path's end meanwhile.
    EXPECT_LE(Position().z, 10.0f + 1e-4f);
    Step(10);
    EXPECT_EQ(Position(), V(0, 0, 10));
}

// No end snap: the default curve reaches 1 - 2^-10 at the pass's end, and the
// object stops at the path point of that fraction; a linear move reaches the end.
TEST_F(TweenerPath, APathMoveStopsWhereItsCurveEnds) {
    // On this evenly spaced path x is 1024 times the fraction, so a curve ending 1/1024 short
    // shows as one whole unit: 1023.
    Tweener::MoveTo(object, Tweener::MakeArgs({std::string("path"), std::vector<V>{{0, 0, 0}, {1024, 0, 0}},
                                               std::string("time"), 0.5f}));
    Step(40);
    EXPECT_EQ(Tweener::CountTweens(object), 0);
    EXPECT_NEAR(Position().x, 1023.0f, 1e-3f);

    object->get_transform()->set_position(V::zero);
    Tweener::MoveTo(object, Tweener::MakeArgs({std::string("path"), std::vector<V>{{0, 0, 0}, {1024, 0, 0}},
                                               std::string("time"), 0.5f, std::string("easing"),
                                               game::TweenEaseKind::Linear}));
    Step(40);
    EXPECT_EQ(Tweener::CountTweens(object), 0);
    EXPECT_NEAR(Position().x, 1024.0f, 1e-3f);
}

TEST_F(TweenerPath, APathOfOnePointOrNoneDoesNotMove) {
    // The lead-in could join the object's position and a single point into a two-point path, but
    // the move is refused all the same and leaves no component behind.
    for (const std::vector<V>& points : {std::vector<V>{{5, 0, 0}}, std::vector<V>{}}) {
        SCOPED_TRACE(points.size());
        LogCapture log;
        object->get_transform()->set_position({1, 1, 1});
        MoveAlong({std::string("path"), points});
        Step(5);
        EXPECT_EQ(log.Count(engine::LogType::Error), 1) << log.Dump();
        EXPECT_EQ(Tweener::CountTweens(object), 0);
        EXPECT_EQ(object->GetComponent<Tweener>(), nullptr);
        EXPECT_EQ(Position(), V(1, 1, 1));
    }
}

TEST_F(TweenerPath, AMoveFromAnEmptyOrBrokenPathLaunchesNothing) {
    engine::GameObject* gone = engine::GameObject::Create("Gone");
    const std::vector<engine::Transform*> broken{gone->get_transform()};
    engine::Object::DestroyImmediate(gone);
    const struct {
        const char* name;
        std::any path;
    } cases[] = {{"empty", std::vector<V>{}}, {"a missing transform", broken}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        object->get_transform()->set_position({1, 1, 1});
        // No Step follows: MoveFrom must judge the path inside the call, before it shifts the
        // object or adds a table to the active list.
        Tweener::MoveFrom(object, Tweener::MakeArgs({std::string("path"), c.path, std::string("time"), 1.0f}));
        EXPECT_EQ(Position(), V(1, 1, 1));
        EXPECT_TRUE(Tweener::get_activeArgs().empty());
        EXPECT_EQ(log.Count(engine::LogType::Error), 1) << log.Dump();
    }
}

// The facing keys are read at every step: a value of the wrong type stops the
// move before its first step instead of failing at each frame.
TEST_F(TweenerPath, AFacingKeyOfTheWrongTypeStopsTheStart) {
    const struct {
        const char* badKey;
        std::vector<std::any> items;
    } cases[] = {
        {"facealongpath", {std::string("facealongpath"), std::string("yes")}},
        {"pathlookahead", {std::string("facealongpath"), true, std::string("pathlookahead"), std::string("far")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.badKey);
        LogCapture log;
        object->get_transform()->set_position({1, 1, 1});
        std::vector<std::any> extra{std::string("path"), std::vector<V>{{0, 0, 0}, {5, 0, 0}}};
        extra.insert(extra.end(), c.items.begin(), c.items.end());
        MoveAlong(extra);
        Step(5);
        EXPECT_EQ(Tweener::CountAll(), 0);
        EXPECT_EQ(object->GetComponent<Tweener>(), nullptr);
        EXPECT_EQ(Position(), V(1, 1, 1));
        // One message of either kind in total, and the next check wants an error that quotes the
        // key, so that single message cannot be an exception.
        EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 1) << log.Dump();
        EXPECT_TRUE(log.Contains(engine::LogType::Error, std::string("'") + c.badKey + "'")) << log.Dump();
    }
}

// The look target is the path point a little ahead of the step's progress:
// 0.05 by default, or as far as the table says.
TEST_F(TweenerPath, FacingLooksAheadByTheGivenShare) {
    const struct {
        const char* name;
        std::vector<std::any> ahead;
        float share;
    } cases[] = {{"default", {}, 0.05f}, {"given", {std::string("pathlookahead"), 0.2f}, 0.2f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        object->get_transform()->set_position(V::zero);
        std::vector<std::any> extra{std::string("path"), std::vector<V>{{0, 0, 0}, {0, 0, 10}},
                                    std::string("facealongpath"), true};
        extra.insert(extra.end(), c.ahead.begin(), c.ahead.end());
        MoveAlong(extra);
        Step(10);
        auto* tween = object->GetComponent<Tweener>();
        ASSERT_NE(tween, nullptr);
        // After ten steps this is about 10 / 60 = 0.167, so the next look target lies near z = 10
        // * (0.167 + 0.05) = 2.17 by default and 3.67 with a share of 0.2.
        const float progress = tween->percentage;  // the next step's progress
        Step(1);
        // A straight, evenly spaced path: the point at fraction f is 10 f along z.
        ExpectNear(std::any_cast<V>(*tween->args->Find("looktarget")), V(0, 0, 10.0f * (progress + c.share)), 1e-3f);
        Tweener::Stop(object);
        Step(1);
    }
}
