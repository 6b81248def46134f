/*
 * Runs move tweens, and a few look, scale and rotate calls, on the fixture's object and checks
 * where it ends up. Launched tweens need Step or StepSeconds to advance them, and a test then
 * reads the transform, the count of live tweens or the argument table. The immediate calls,
 * MoveUpdate and LookUpdate, act within the call and leave no tween behind, but they smooth by the
 * current frame time, so a step must come first. Table-driven tests reuse one object across their
 * cases, so a case sets the pose it depends on and runs its tween out before the next one starts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TweenFixture.h"
#include "common/LogCapture.h"
#include "common/MathAssertions.h"
#include "engine/Exceptions.h"
#include "engine/Mathf.h"
#include "engine/Rigidbody.h"
#include "engine/Time.h"
#include "engine/Transform.h"

using game::Tweener;
using game::TweenEaseKind;

namespace {

class TweenerMove : public TweenFixture {
protected:
    // Reads the transform afresh on each call, so a test that needs an earlier place must copy the
    // result before it steps on.
    engine::Vector3 Position() const { return object->get_transform()->get_position(); }
};

}  // namespace

// A to-move lands on its end point; add and by have no end snap, so under the
// default curve (1 - 2^-10 of the way at t = 1) they fall 1/1024 of the amount short.
TEST_F(TweenerMove, ToMovesLandOnTheirEndAndRelativeMovesFollowTheCurve) {
    const struct {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; the object is
        // handed in at the call.
        void (*launch)(engine::GameObject*);
        engine::Vector3 end;
    } cases[] = {
        {"to, default easing",
         [](engine::GameObject* o) { Tweener::MoveTo(o, engine::Vector3(1024, 0, 0), 0.5f); },
         {1024, 0, 0}},
        {"by, default easing", [](engine::GameObject* o) { Tweener::MoveBy(o, engine::Vector3(1024, 0, 0), 0.5f); },
         {1023, 0, 0}},
        {"add, default easing",
         [](engine::GameObject* o) { Tweener::MoveAdd(o, engine::Vector3(0, 0, 1024), 0.5f); },
         {0, 0, 1023}},
        {"by, linear",
         [](engine::GameObject* o) {
             // Arguments are alternating keys and values held as std::any. Keys are wrapped in
             // std::string because a bare literal would be stored as a const char pointer, which a
             // cast to std::string does not match.
             Tweener::MoveBy(o, Tweener::MakeArgs({std::string("amount"), engine::Vector3(0, 1024, 0),
                                                   std::string("time"), 0.5f, std::string("easing"),
                                                   TweenEaseKind::Linear}));
         },
         {0, 1024, 0}},
        {"to, one axis",
         [](engine::GameObject* o) {
             // Only y is given, as an int rather than a float, so this row covers number
             // conversion too; x and z must keep their starting zeros.
             Tweener::MoveTo(o, Tweener::MakeArgs({std::string("y"), 2, std::string("time"), 0.25f}));
         },
         {0, 2, 0}},
        {"to, a point before an axis",
         [](engine::GameObject* o) {
             // With both keys present the whole point wins and the 7 for x is ignored, hence an
             // end of (0, 0, 4) and not (7, 0, 4).
             Tweener::MoveTo(o, Tweener::MakeArgs({std::string("position"), engine::Vector3(0, 0, 4), std::string("x"),
                                                   7, std::string("time"), 0.25f}));
         },
         {0, 0, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The relative rows add to wherever the object stands, so without this reset a row would
        // start from the end of the one before.
        object->get_transform()->set_position(engine::Vector3::zero);
        c.launch(object);
        // Frames last 1/60 s, so 40 steps cover about 0.67 s, enough for the longest row of 0.5 s.
        // The count of zero below shows that the tween has finished and the position is its final
        // one.
        Step(40);
        EXPECT_EQ(Tweener::CountTweens(object), 0);
        EXPECT_FLOAT_EQ(Position().x, c.end.x);
        EXPECT_FLOAT_EQ(Position().y, c.end.y);
        EXPECT_FLOAT_EQ(Position().z, c.end.z);
    }
}

TEST_F(TweenerMove, LinearMoveIsHalfWayAtHalfTime) {
    Tweener::MoveTo(object, Tweener::MakeArgs({std::string("position"), engine::Vector3(10, 0, 0),
                                               std::string("time"), 1, std::string("easing"),
                                               TweenEaseKind::Linear}));
    Step(31);  // the 31st step applies the value reached after 30 frames
    EXPECT_NEAR(Position().x, 5.0f, 1e-4f);
}

TEST_F(TweenerMove, SpeedSetsTheDuration) {
    // Speed takes precedence over time: 10 units at 5 units per second give 2 s, and the 0.1 s
    // passed along with it is not used.
    Tweener::MoveTo(object, Tweener::MakeArgs({std::string("position"), engine::Vector3(10, 0, 0),
                                               std::string("speed"), 5, std::string("time"), 0.1f}));
    Step(2);
    EXPECT_FLOAT_EQ(object->GetComponent<Tweener>()->duration, 2.0f);
}

TEST_F(TweenerMove, FromJumpsThereAndReturns) {
    Tweener::MoveFrom(object, engine::Vector3(0, 5, 0), 0.25f);
    // No step has run yet, so the jump to the given point happens inside the launching call.
    EXPECT_FLOAT_EQ(Position().y, 5.0f);
    // The table is read before stepping, while the tween is live. Its position is the place the
    // object stood, not the point passed in: the two ends have been swapped, and the rest is an
    // ordinary move to (0, 0, 0).
    const game::TweenArgs& table = Tweener::get_activeArgs().front();
    EXPECT_EQ(std::any_cast<engine::Vector3>(*table->Find("position")), engine::Vector3::zero);
    Step(30);
    EXPECT_FLOAT_EQ(Position().y, 0.0f);
}

TEST_F(TweenerMove, RelativeMovesFollowTheirSpace) {
    const struct {
        const char* name;
        engine::Space space;
        engine::Vector3 end;
    } cases[] = {{"self", engine::Space::Self, {0, 0, -1}}, {"world", engine::Space::World, {1, 0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        object->get_transform()->set_position(engine::Vector3::zero);
        // A yaw of 90 degrees turns the object's own x axis onto world -z. The same amount (1, 0,
        // 0) therefore ends at (0, 0, -1) in self space and at (1, 0, 0) in world space.
        object->get_transform()->set_eulerAngles(engine::Vector3(0, 90, 0));
        Tweener::MoveBy(object, Tweener::MakeArgs({std::string("amount"), engine::Vector3(1, 0, 0),
                                                   std::string("time"), 0.2f, std::string("space"), c.space,
                                                   std::string("easing"), TweenEaseKind::Linear}));
        Step(20);
        EXPECT_NEAR(Position().x, c.end.x, 1e-4f);
        EXPECT_NEAR(Position().y, c.end.y, 1e-4f);
        EXPECT_NEAR(Position().z, c.end.z, 1e-4f);
    }
}

TEST_F(TweenerMove, FacingAlongTheWayWritesTheLookTarget) {
    object->get_transform()->set_position(engine::Vector3(1, 0, 0));
    Tweener::MoveBy(object, Tweener::MakeArgs({std::string("amount"), engine::Vector3(0, 0, 4),
                                               std::string("facealongpath"), true}));
    Step();
    // The caller gave no look target. It is worked out from the start plus the amount, (1, 0, 0) +
    // (0, 0, 4) = (1, 0, 4), and written into the running tween's own table.
    const game::TweenArgs& table = object->GetComponent<Tweener>()->args;
    EXPECT_EQ(std::any_cast<engine::Vector3>(*table->Find("looktarget")), engine::Vector3(1, 0, 4));
}

TEST_F(TweenerMove, ImmediateUpdatesStepPartOfTheWay) {
    Step();  // a frame time for the smoothing
    Tweener::MoveUpdate(object, engine::Vector3(10, 0, 0), 2.0f);  // smoothing time 0.1 s
    const float first = Position().x;
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 10.0f);
    // A target equal to the current position leaves nothing to smooth, so the object must not
    // drift.
    Tweener::MoveUpdate(object, Position(), 1.0f);
    EXPECT_FLOAT_EQ(Position().x, first);
    EXPECT_EQ(Tweener::CountAll(), 0);

    const engine::Vector3 facing = object->get_transform()->get_eulerAngles();
    // With an axis but nothing to look at, the call must leave the rotation as it was.
    Tweener::LookUpdate(object, Tweener::MakeArgs({std::string("axis"), std::string("y")}));
    EXPECT_EQ(object->get_transform()->get_eulerAngles(), facing);
    // The object stands on the x axis short of 10, so facing (10, 0, 0) means a yaw of 90 degrees.
    // Smoothing only approaches that, hence 60 rounds of step and call, and a tolerance of half a
    // degree.
    for (int i = 0; i < 60; ++i) {
        Step();
        Tweener::LookUpdate(object, engine::Vector3(10, 0, 0), 1.0f);
    }
    EXPECT_NEAR(object->get_transform()->get_eulerAngles().y, 90.0f, 0.5f);
}

TEST_F(TweenerMove, PausingARunningMoveHoldsItWhereItStood) {
    Tweener::MoveTo(object, Tweener::MakeArgs({std::string("position"), engine::Vector3(10, 0, 0),
                                               std::string("time"), 1, std::string("delay"), 0.5f,
                                               std::string("easing"), std::string("linear")}));
    // The 0.5 s delay uses up half of this second, so the pause falls about half way through the
    // move, near x = 5.
    StepSeconds(1.0f);
    Tweener::PauseTweens(object);
    const float held = Position().x;
    // Two seconds is far more than the half second left to run, so a tween that went on counting
    // while paused would show up here or jump on resuming.
    StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(Position().x, held);
    Tweener::ResumeTweens(object);
    StepSeconds(0.25f);
    // At 10 units per second, 0.25 s adds 2.5 units. One frame is worth about 0.17 units, so the
    // tolerance of 0.2 allows for being a single frame off.
    EXPECT_NEAR(Position().x, held + 2.5f, 0.2f);
}

// A from-move along a path starts on the path's first point and travels it all
// back to where the object stood; a path that already ends there is kept as given.
TEST_F(TweenerMove, FromAlongAPathEndsWhereTheObjectStood) {
    const struct {
        const char* name;
        engine::Vector3 start;
        std::vector<engine::Vector3> given;
        // The path expected in the table after launch: the start is appended as a last point in
        // the first case, and not repeated in the second, where the given path already ends on it.
        std::vector<engine::Vector3> launched;
    } cases[] = {
        {"extended", {0, 0, 0}, {{5, 0, 0}, {5, 5, 0}}, {{5, 0, 0}, {5, 5, 0}, {0, 0, 0}}},
        {"ending where the object stands", {5, 5, 0}, {{5, 0, 0}, {5, 5, 0}}, {{5, 0, 0}, {5, 5, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        object->get_transform()->set_position(c.start);
        Tweener::MoveFrom(object, Tweener::MakeArgs({std::string("path"), c.given, std::string("time"), 0.25f,
                                                     std::string("easing"), TweenEaseKind::Linear}));
        // Checked before any step: the launch itself puts the object on the first path point.
        EXPECT_EQ(Position(), engine::Vector3(5, 0, 0));
        const game::TweenArgs& table = Tweener::get_activeArgs().front();
        EXPECT_EQ(std::any_cast<std::vector<engine::Vector3>>(*table->Find("path")), c.launched);
        Step(30);
        EXPECT_EQ(Tweener::CountTweens(object), 0);
        EXPECT_TRUE(testing_math::Near(Position(), c.start, 1e-4f));
    }
}

// Aimed at a transform, the to-operations launch with its position, angles and
// scale in the table, and the move lands on that position.
TEST_F(TweenerMove, ToOperationsAimedAtATransformCarryItsPoseInTheTable) {
    engine::GameObject* mark = engine::GameObject::Create("Mark");
    mark->get_transform()->set_position({3, 4, 5});
    mark->get_transform()->set_eulerAngles({0, 30, 0});
    mark->get_transform()->set_localScale({2, 2, 2});
    using Launch = void (*)(engine::GameObject*, game::TweenArgs);
    const struct {
        const char* key;
        // MoveTo is overloaded, and this member's type is what selects the version taking an
        // argument table when the address is taken.
        Launch launch;
    } cases[] = {{"position", &Tweener::MoveTo}, {"scale", &Tweener::ScaleTo}, {"rotation", &Tweener::RotateTo}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        c.launch(object, Tweener::MakeArgs({std::string(c.key), mark->get_transform(), std::string("time"), 0.25f}));
        // The previous case has run to its end, so the front entry belongs to this launch. All
        // three values are expected whichever key carried the transform.
        const game::TweenArgs& table = Tweener::get_activeArgs().front();
        EXPECT_EQ(std::any_cast<engine::Vector3>(*table->Find("position")), engine::Vector3(3, 4, 5));
        // Angles are compared with a tolerance because they may pass through a rotation and back,
        // unlike position and scale, which must match exactly.
        EXPECT_TRUE(testing_math::Near(std::any_cast<engine::Vector3>(*table->Find("rotation")), engine::Vector3(0, 30, 0), 1e-3f));
        EXPECT_EQ(std::any_cast<engine::Vector3>(*table->Find("scale")), engine::Vector3(2, 2, 2));
        Step(30);
    }
    // Checked after all three operations, so this also shows that the later scale and rotation
    // left the moved position alone.
    EXPECT_EQ(Position(), engine::Vector3(3, 4, 5));
    EXPECT_EQ(object->get_transform()->get_localScale(), engine::Vector3(2, 2, 2));
    EXPECT_NEAR(object->get_transform()->get_eulerAngles().y, 30.0f, 1e-3f);
}

// One call is one smoothing step over a twentieth of the time given (0.05 s
// without one); the keys are read as the caller wrote them.
TEST_F(TweenerMove, ImmediateUpdatesSmoothOverAShareOfTheTime) {
    Step();  // a frame time for the smoothing
    // Computes the expected x on its own: one SmoothDamp step from 0 towards 10, starting at zero
    // velocity. No step may come between this and the MoveUpdate calls, since both must see the
    // same frame time.
    const auto smoothed = [](float smoothTime) {
        float velocity = 0.0f;
        return engine::Mathf::SmoothDamp(0.0f, 10.0f, velocity, smoothTime, engine::Mathf::Infinity,
                                         engine::Time::get_deltaTime());
    };
    const struct {
        const char* name;
        std::vector<std::any> items;
        float x;
    } cases[] = {
        {"no time", {std::string("position"), engine::Vector3(10, 0, 0)}, smoothed(0.05f)},
        {"two whole seconds", {std::string("position"), engine::Vector3(10, 0, 0), std::string("time"), 2}, smoothed(0.1f)},
        {"a key in capitals", {std::string("Position"), engine::Vector3(10, 0, 0)}, 0.0f},
    };
    // Guards the test itself: if both smoothing times gave the same x, the rows could not tell
    // them apart.
    EXPECT_NE(cases[0].x, cases[1].x);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        object->get_transform()->set_position(engine::Vector3::zero);
        Tweener::MoveUpdate(object, Tweener::MakeArgs(c.items));
        EXPECT_FLOAT_EQ(Position().x, c.x);
    }
}

// A body is moved through the physics step, by a tween and by an immediate update.
TEST_F(TweenerMove, ABodyIsMovedThroughThePhysicsStep) {
    auto* body = AddKinematicBody();
    Tweener::MoveTo(object, Tweener::MakeArgs({std::string("position"), engine::Vector3(0, 0, 6), std::string("time"),
                                               0.5f, std::string("easing"), TweenEaseKind::Linear}));
    // A fatal failure inside the helper only returns from the helper; this wrapper ends the test
    // as well, so the checks below do not run on an unfinished move.
    ASSERT_NO_FATAL_FAILURE(RunPhysicsTweenToItsEnd());
    EXPECT_TRUE(testing_math::Near(Position(), engine::Vector3(0, 0, 6), 1e-4f));
    // The transform and the body are checked separately, as both must have arrived.
    EXPECT_TRUE(testing_math::Near(body->get_position(), engine::Vector3(0, 0, 6), 1e-4f));

    Tweener::MoveUpdate(object, engine::Vector3(0, 0, 0), 1.0f);
    EXPECT_LT(Position().z, 6.0f);
    EXPECT_GT(Position().z, 0.0f);
}

// Facing its way turns the object; the offset still follows the axes it had
// when the move was built.
TEST_F(TweenerMove, ARelativeMoveThatTurnsKeepsItsFirstAxes) {
    object->get_transform()->set_eulerAngles(engine::Vector3(0, 90, 0));  // own z is world x
    // The own z axis points along world x at launch, so an amount of (0, 0, 2) ends at (2, 0, 0).
    // If the offset were turned again with the object on the way, the end point would be
    // elsewhere.
    Tweener::MoveBy(object, Tweener::MakeArgs({std::string("amount"), engine::Vector3(0, 0, 2), std::string("time"),
                                               0.5f, std::string("easing"), TweenEaseKind::Linear,
                                               std::string("facealongpath"), true}));
    Step(45);
    EXPECT_EQ(Tweener::CountTweens(object), 0);
    // The look target, start + amount along world axes, has turned it well away from world x.
    EXPECT_GT(std::abs(engine::Mathf::DeltaAngle(object->get_transform()->get_eulerAngles().y, 90.0f)), 30.0f);
    EXPECT_TRUE(testing_math::Near(Position(), engine::Vector3(2, 0, 0), 1e-3f));
}

// A move from a point that cannot be read raises its error before the object moves.
TEST_F(TweenerMove, AFromMoveThatCannotBeReadMovesNothing) {
    const struct {
        const char* name;
        std::vector<std::any> items;
    } cases[] = {
        {"an axis that is not a number", {std::string("y"), std::string("up")}},
        {"a local-space flag that is not a boolean", {std::string("position"), engine::Vector3(0, 5, 0),
                                                      std::string("localspace"), 1.0f}},
        {"a path that is not a list of points", {std::string("path"), 5.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        object->get_transform()->set_position({1, 1, 1});
        EXPECT_THROW(Tweener::MoveFrom(object, Tweener::MakeArgs(c.items)), engine::InvalidCastException);
        EXPECT_EQ(Position(), engine::Vector3(1, 1, 1));
        // The failed launch must not leave a table behind either, or later launches would find a
        // stale entry in the list.
        EXPECT_TRUE(Tweener::get_activeArgs().empty());
    }
}

// A position that is neither a point nor a transform is no error: the move
// runs its time where the object stands.
TEST_F(TweenerMove, AnUnusablePositionRunsItsTimeInPlace) {
    LogCapture log;
    object->get_transform()->set_position({1, 2, 3});
    engine::GameObject* other = engine::GameObject::Create("Other");
    other->get_transform()->set_position({9, 9, 9});
    // The value is a game object, not its transform, and its place at (9, 9, 9) must not be picked
    // up as the target.
    Tweener::MoveTo(object, Tweener::MakeArgs({std::string("position"), other, std::string("time"), 0.25f}));
    Step(5);
    // Five frames are about 0.08 s of the 0.25 s, so the tween must still be live rather than
    // dropped at launch. The 20 steps that follow bring the total to about 0.42 s, past its end.
    EXPECT_EQ(Tweener::CountTweens(object), 1);
    Step(20);
    EXPECT_EQ(Tweener::CountTweens(object), 0);
    EXPECT_EQ(Position(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0) << log.Dump();
}
