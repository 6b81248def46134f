/*
 * Checks turning an object: rotate to, from, by and add, the look calls that derive angles from a
 * point, and the update calls that smooth a single step. Launched tweens work out their targets on
 * the first step, so tests step once before reading vectorTargets or duration from the component.
 * The from calls act at once and launch a turn back to the old angles. Update calls launch nothing
 * and are compared with SmoothDampAngle for the same frame time. Angles are world angles unless a
 * test asks for local ones.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TweenFixture.h"
#include "common/LogCapture.h"
#include "common/MathAssertions.h"
#include "engine/Mathf.h"
#include "engine/Rigidbody.h"
#include "engine/Time.h"
#include "engine/Transform.h"

using game::TweenEaseKind;
using game::Tweener;
using game::TweenLoopKind;
using testing_math::Near;
using V = engine::Vector3;

namespace {

class TweenerRotate : public TweenFixture {
protected:
    engine::Transform& Transform() const { return *object->get_transform(); }
    V Angles() const { return Transform().get_eulerAngles(); }
    // The signed heading, -180..180, so that small turns either way compare.
    float Heading() const {
        // Turns 350 into -10, so a heading that rounding leaves just below 360 compares as close
        // to 0.
        const float y = Angles().y;
        return y > 180.0f ? y - 360.0f : y;
    }
    static game::TweenArgs Args(std::vector<std::any> items) { return Tweener::MakeArgs(std::move(items)); }
};

}  // namespace

TEST_F(TweenerRotate, ToTurnsTheShorterWay) {
    // The target is kept unwrapped so that plain interpolation goes the right way: 350 to 10
    // becomes 370, a turn of +20, and 10 to 350 becomes -10, a turn of -20. A half turn keeps the
    // sign it was given, and 600 comes down by 360 to 240.
    const struct {
        float start;
        float end;
        float expected;
    } cases[] = {{350, 10, 370}, {10, 350, -10}, {0, 180, 180}, {0, -180, -180}, {10, 600, 240}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " to " + std::to_string(c.end));
        Transform().set_eulerAngles({0, c.start, 0});
        Tweener::RotateTo(object, V(0, c.end, 0), 1.0f);
        Step(1);
        auto* tween = object->GetComponent<Tweener>();
        ASSERT_NE(tween, nullptr);
        EXPECT_NEAR(tween->vectorTargets[1].y, c.expected, 1e-3f);
        Tweener::Stop(object);
        Step(1);
    }
}

TEST_F(TweenerRotate, FromTurnsAtOnceAndBackAndATransformGivesItsWorldAngles) {
    Transform().set_eulerAngles({0, 20, 0});
    Tweener::RotateFrom(object, V(0, 90, 0), 0.5f);
    EXPECT_TRUE(Near(Angles(), V(0, 90, 0), 1e-3f));
    // The launched table holds the angles from before the call, 20, as its goal; the 90 passed in
    // has already been applied to the object.
    EXPECT_TRUE(Near(std::any_cast<V>(*Tweener::get_activeArgs().front()->Find("rotation")), V(0, 20, 0), 1e-3f));
    Step(40);
    EXPECT_TRUE(Near(Angles(), V(0, 20, 0), 1e-3f));

    engine::GameObject* parent = engine::GameObject::Create("Parent");
    parent->get_transform()->set_eulerAngles({0, 45, 0});
    Transform().SetParent(parent->get_transform());
    engine::GameObject* mark = engine::GameObject::Create("Mark");
    mark->get_transform()->set_eulerAngles({0, 60, 0});
    mark->get_transform()->set_localScale({2, 2, 2});
    // A transform given as the rotation also supplies its scale to the table, which the check on
    // the launched table shows.
    Tweener::RotateTo(object, Args({std::string("rotation"), mark->get_transform(), std::string("localspace"), true,
                                    std::string("time"), 0.5f}));
    const game::TweenArgs& launched = Tweener::get_activeArgs().front();
    EXPECT_EQ(std::any_cast<V>(*launched->Find("scale")), V(2, 2, 2));
    Step(40);
    // The world angles of the mark, written as local angles under the turned parent.
    EXPECT_NEAR(Transform().get_localEulerAngles().y, 60.0f, 1e-3f);
}

// Add and by have no end snap: under the default curve (1 - 2^-10 of the way at
// t = 1) they turn 1/1024 of the amount short; a linear turn is whole.
TEST_F(TweenerRotate, AddAndByTurnAsFarAsTheirCurveGoes) {
    // By counts in full turns, so 0.5 is 180 degrees, and add counts in degrees. The shortfalls,
    // 180 / 1024 = 0.176 and 90 / 1024 = 0.088, are far above the tolerance of 1e-3, so a snap to
    // the full amount would fail here.
    const struct {
        const char* name;
        void (*launch)(engine::GameObject*);
        float start;
        float end;
    } cases[] = {
        {"by half a turn", [](engine::GameObject* o) { Tweener::RotateBy(o, V(0, 0.5f, 0), 0.5f); }, 30,
         30 + 180 * (1 - 1 / 1024.0f)},
        {"add 90 degrees", [](engine::GameObject* o) { Tweener::RotateAdd(o, V(0, 90, 0), 0.5f); }, 0,
         90 * (1 - 1 / 1024.0f)},
        {"add 90 degrees, linear",
         [](engine::GameObject* o) {
             Tweener::RotateAdd(o, Tweener::MakeArgs({std::string("amount"), V(0, 90, 0), std::string("time"), 0.5f,
                                                      std::string("easing"), TweenEaseKind::Linear}));
         },
         0, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Transform().set_eulerAngles({0, c.start, 0});
        c.launch(object);
        Step(40);
        EXPECT_EQ(Tweener::CountTweens(object), 0);
        EXPECT_NEAR(Angles().y, c.end, 1e-3f);
    }
}

TEST_F(TweenerRotate, RelativeTurnsRepeatFromTheStartOrTurnBack) {
    // Step 76 stands at 75 / 60 = 1.25 passes. A loop restarts from the first angle, giving 0.25 *
    // 90 = 22.5 and not a running total of 112.5; a ping-pong is on its way back at 0.75 * 90 =
    // 67.5. At 1.5 degrees per frame the tolerance of 4.5 allows three frames.
    const struct {
        TweenLoopKind loop;
        float afterOneAndAQuarterPasses;
    } cases[] = {{TweenLoopKind::Loop, 22.5f}, {TweenLoopKind::PingPong, 67.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.loop));
        Transform().set_eulerAngles(V::zero);
        Tweener::RotateAdd(object, Args({std::string("amount"), V(0, 90, 0), std::string("time"), 1.0f,
                                         std::string("easing"), TweenEaseKind::Linear, std::string("loop"), c.loop}));
        Step(76);
        EXPECT_NEAR(Heading(), c.afterOneAndAQuarterPasses, 4.5f);  // a turn costs a frame or two
        Tweener::Stop(object);
        Step(1);
    }
}

TEST_F(TweenerRotate, ABodyIsTurnedThroughThePhysicsStep) {
    AddKinematicBody();
    Tweener::RotateTo(object, Args({std::string("rotation"), V(0, 90, 0), std::string("time"), 0.5f,
                                    std::string("easing"), TweenEaseKind::Linear}));
    // A fatal failure inside the helper ends the helper alone; this wrapper makes it end the test
    // too, before the final angle is read.
    ASSERT_NO_FATAL_FAILURE(RunPhysicsTweenToItsEnd());
    EXPECT_NEAR(Angles().y, 90.0f, 1e-3f);
}

TEST_F(TweenerRotate, UpdateSmoothsTowardTheAnglesOrTowardZero) {
    Step(1);  // a frame time for the smoothing
    const float dt = engine::Time::get_deltaTime();
    const struct {
        const char* name;
        std::vector<std::any> items;
        float start;
        float end;
        float smoothTime;
    } cases[] = {
        {"time 2 smooths over 0.1 s", {std::string("rotation"), V(0, 90, 0), std::string("time"), 2.0f}, 0, 90, 0.1f},
        {"no time: 0.05 s", {std::string("rotation"), V(0, 90, 0)}, 0, 90, 0.05f},
        {"no angles: toward zero", {std::string("time"), 2.0f}, 60, 0, 0.1f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Transform().set_eulerAngles({0, c.start, 0});
        Tweener::RotateUpdate(object, Args(c.items));
        // Each expectation starts from zero velocity, though the case before has just turned the
        // same object, so the update must not carry speed from one call to the next. No Step runs
        // in between, which keeps dt valid for all cases.
        float velocity = 0.0f;
        const float expected =
            engine::Mathf::SmoothDampAngle(c.start, c.end, velocity, c.smoothTime, engine::Mathf::Infinity, dt);
        EXPECT_NEAR(Angles().y, expected, 1e-3f);
        EXPECT_NE(Angles().y, c.start);
    }
    EXPECT_EQ(Tweener::CountAll(), 0);
}

// ---- look

TEST_F(TweenerRotate, LookToTurnsToFaceThePoint) {
    Tweener::LookTo(object, Args({std::string("looktarget"), V(10, 0, 0), std::string("time"), 1.0f,
                                  std::string("easing"), TweenEaseKind::Linear}));
    // The point on the x axis is a 90-degree turn from facing along z, and step 31 of a one-second
    // turn is half way: 45.
    Step(31);
    EXPECT_NEAR(Angles().y, 45.0f, 1e-2f);
    Step(40);
    EXPECT_EQ(Tweener::CountTweens(object), 0);
    EXPECT_TRUE(Near(Angles(), V(0, 90, 0), 1e-3f));

    // The default curve turns the shorter way and, with no end snap, stops where
    // the curve ends: 1/1024 of the 20-degree turn short of the facing.
    Transform().set_eulerAngles({0, 350, 0});
    // Places the point at heading 10, so from 350 the shorter turn crosses zero and its target
    // reads 370.
    const float tenDegrees = 10.0f * engine::Mathf::Deg2Rad;
    Tweener::LookTo(object, V(10 * std::sin(tenDegrees), 0, 10 * std::cos(tenDegrees)), 0.5f);
    Step(1);
    auto* tween = object->GetComponent<Tweener>();
    ASSERT_NE(tween, nullptr);
    EXPECT_NEAR(tween->vectorTargets[1].y, 370.0f, 1e-2f);
    Step(40);
    EXPECT_EQ(Tweener::CountTweens(object), 0);
    EXPECT_NEAR(Angles().y, 10.0f - 20.0f / 1024.0f, 2e-3f);
}

TEST_F(TweenerRotate, LookToOneAxisTurnsOnlyThatAngle) {
    // The point is as high as it is far, so facing it fully would also pitch the object by 45
    // degrees; limited to y, the turn leaves the pitch at 0.
    Tweener::LookTo(object, Args({std::string("looktarget"), V(10, 10, 0), std::string("axis"), std::string("y"),
                                  std::string("time"), 0.25f, std::string("easing"), TweenEaseKind::Linear}));
    Step(30);
    EXPECT_TRUE(Near(Angles(), V(0, 90, 0), 1e-3f));
}

TEST_F(TweenerRotate, LookToWithoutATargetDiscardsItself) {
    Transform().set_eulerAngles({0, 30, 0});
    Tweener::LookTo(object, Args({std::string("time"), 0.25f}));
    Step(2);
    EXPECT_EQ(Tweener::CountAll(), 0);
    EXPECT_TRUE(Near(Angles(), V(0, 30, 0), 1e-3f));
}

TEST_F(TweenerRotate, LookSpeedIsDegreesPerSecond) {
    // A quarter turn of 90 degrees at 30 degrees per second takes 3 s.
    Tweener::LookTo(object, Args({std::string("looktarget"), V(10, 0, 0), std::string("speed"), 30.0f}));
    Step(1);
    auto* tween = object->GetComponent<Tweener>();
    ASSERT_NE(tween, nullptr);
    EXPECT_NEAR(tween->duration, 3.0f, 1e-3f);
}

TEST_F(TweenerRotate, LookFromFacesAtOnceAndTurnsBack) {
    Tweener::LookFrom(object, V(10, 0, 0), 0.5f);
    EXPECT_NEAR(Angles().y, 90.0f, 1e-3f);
    ASSERT_FALSE(Tweener::get_activeArgs().empty());
    // A look-from is launched as a plain rotate-to whose goal is the old facing. The table is read
    // before any step, while the tween is still in the active list.
    const game::TweenArgs& launched = Tweener::get_activeArgs().front();
    EXPECT_EQ(launched->GetText("kind"), "rotate");
    EXPECT_EQ(launched->GetText("method"), "to");
    EXPECT_EQ(std::any_cast<V>(*launched->Find("rotation")), V::zero);
    Step(40);
    EXPECT_NEAR(Heading(), 0.0f, 1e-3f);

    // A missing target throws from the call itself here, because the facing is needed at once;
    // LookTo without a target just drops its tween after launch.
    EXPECT_THROW(Tweener::LookFrom(object, Args({std::string("time"), 1.0f})), engine::ArgumentException);
}

TEST_F(TweenerRotate, LookUpdateSmoothingTimes) {
    Step(1);
    const float dt = engine::Time::get_deltaTime();
    const struct {
        const char* name;
        std::vector<std::any> items;
        float smoothTime;
    } cases[] = {
        {"time 1: 0.0075 s", {std::string("looktarget"), V(10, 0, 0), std::string("time"), 1.0f}, 0.0075f},
        {"look smooth time 1: 0.05 s",
         {std::string("looktarget"), V(10, 0, 0), std::string("looksmoothtime"), 1.0f, std::string("time"), 1.0f},
         0.05f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Transform().set_eulerAngles(V::zero);
        Tweener::LookUpdate(object, Args(c.items));
        float velocity = 0.0f;
        EXPECT_NEAR(Angles().y,
                    engine::Mathf::SmoothDampAngle(0.0f, 90.0f, velocity, c.smoothTime, engine::Mathf::Infinity, dt),
                    1e-3f);
    }
    Transform().set_eulerAngles(V::zero);
    // Without a target there is nothing to face: the call leaves the angles alone and does not
    // throw.
    Tweener::LookUpdate(object, Args({std::string("axis"), std::string("y")}));
    EXPECT_EQ(Angles(), V::zero);
}

TEST_F(TweenerRotate, AMoveFollowingADestroyedTargetGoesOnWithoutTurning) {
    LogCapture log;
    engine::GameObject* mark = engine::GameObject::Create("Mark");
    mark->get_transform()->set_position({0, 0, 10});
    Tweener::MoveTo(object,
                    Args({std::string("position"), V(10, 0, 0), std::string("time"), 1.0f, std::string("easing"),
                          TweenEaseKind::Linear, std::string("looktarget"), mark->get_transform()}));
    Step(20);
    const float turned = Angles().y;
    // Makes sure the move was really following the mark, since the later check of an unchanged
    // facing would also pass for an object that had not turned.
    EXPECT_GT(std::abs(turned), 1e-2f);
    engine::Object::Destroy(mark);
    Step(2);  // the mark is gone for good
    const V facing = Angles();
    const float x = Transform().get_position().x;
    Step(10);
    EXPECT_GT(Transform().get_position().x, x);
    EXPECT_TRUE(Near(Angles(), facing, 1e-3f));
    Step(40);
    EXPECT_EQ(Tweener::CountTweens(object), 0);
    EXPECT_EQ(Transform().get_position(), V(10, 0, 0));
    EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0) << log.Dump();
}
