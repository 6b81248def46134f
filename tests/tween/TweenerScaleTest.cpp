/*
 * Checks scale tweens: to, from, by and add through one table of cases, then timing, then the
 * one-step ScaleUpdate. Every launched case is read twice, right after the call and after enough
 * frames to finish, because the from calls change the scale at once and the others wait for a
 * step.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "common/MathAssertions.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/Transform.h"

using game::TweenEaseKind;
using game::Tweener;
using testing_math::Near;
using V = engine::Vector3;

namespace {

class TweenerScale : public TweenFixture {
protected:
    V Scale() const { return object->get_transform()->get_localScale(); }
};

}  // namespace

TEST_F(TweenerScale, ToFromAddAndByEndOnTheirScale) {
    using Launch = void (*)(engine::GameObject*, game::TweenArgs);
    // By multiplies, (2, 2, 2) by (2, 1, 0.5) giving (4, 2, 1), and an axis that is not named
    // counts as 1 there; for add it counts as 0, and for to and from it keeps the current scale. A
    // whole vector wins over a single axis beside it. Some axis values are ints on purpose: both
    // int and float must be accepted.
    const struct {
        const char* name;
        Launch launch;
        V start;
        std::vector<std::any> items;
        V atOnce;  // right after the call
        V end;
    } cases[] = {
        {"to", &Tweener::ScaleTo, {1, 1, 1}, {std::string("scale"), V(2, 2, 2)}, {1, 1, 1}, {2, 2, 2}},
        {"to ignores an axis beside the scale",
         &Tweener::ScaleTo,
         {1, 1, 1},
         {std::string("scale"), V(2, 2, 2), std::string("x"), 5.0f},
         {1, 1, 1},
         {2, 2, 2}},
        {"to one axis", &Tweener::ScaleTo, {1, 1, 1}, {std::string("y"), 3}, {1, 1, 1}, {1, 3, 1}},
        {"from one axis", &Tweener::ScaleFrom, {1, 1, 1}, {std::string("z"), 0}, {1, 1, 0}, {1, 1, 1}},
        {"from a scale", &Tweener::ScaleFrom, {1, 1, 1}, {std::string("scale"), V(3, 3, 3)}, {3, 3, 3}, {1, 1, 1}},
        {"by a product", &Tweener::ScaleBy, {2, 2, 2}, {std::string("amount"), V(2, 1, 0.5f)}, {2, 2, 2}, {4, 2, 1}},
        {"by one axis", &Tweener::ScaleBy, {2, 2, 2}, {std::string("x"), 3}, {2, 2, 2}, {6, 2, 2}},
        {"add ignores an axis beside the amount",
         &Tweener::ScaleAdd,
         {1, 1, 1},
         {std::string("amount"), V(1, 1, 1), std::string("x"), 9},
         {1, 1, 1},
         {2, 2, 2}},
        {"add one axis", &Tweener::ScaleAdd, {1, 1, 1}, {std::string("z"), 0.5f}, {1, 1, 1}, {1, 1, 1.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        object->get_transform()->set_localScale(c.start);
        std::vector<std::any> items = c.items;
        items.insert(items.end(), {std::string("time"), 0.5f});
        c.launch(object, Tweener::MakeArgs(items));
        EXPECT_EQ(Scale(), c.atOnce);
        Step(40);
        EXPECT_EQ(Tweener::CountTweens(object), 0);
        EXPECT_EQ(Scale(), c.end);  // exactly, under the default curve
    }
}

TEST_F(TweenerScale, LinearIsHalfWayAtHalfTimeAndSpeedSetsTheDuration) {
    Tweener::ScaleTo(object, Tweener::MakeArgs({std::string("scale"), V(2, 2, 2), std::string("time"), 1.0f,
                                                std::string("easing"), TweenEaseKind::Linear}));
    // The first step applies progress 0, so 31 steps are needed for half of the 60 frames.
    Step(31);
    EXPECT_TRUE(Near(Scale(), V(1.5f, 1.5f, 1.5f), 1e-4f));
    Tweener::Stop(object);
    Step(1);

    object->get_transform()->set_localScale({1, 1, 1});
    // The distance from (1, 1, 1) to (3, 1, 1) is 2, and 2 / 4 = 0.5 s; the time of 9 beside the
    // speed has no effect.
    Tweener::ScaleTo(object, Tweener::MakeArgs({std::string("scale"), V(3, 1, 1), std::string("speed"), 4.0f,
                                                std::string("time"), 9.0f}));
    Step(1);
    auto* tween = object->GetComponent<Tweener>();
    ASSERT_NE(tween, nullptr);
    EXPECT_NEAR(tween->duration, 0.5f, 1e-5f);
}

TEST_F(TweenerScale, UpdateSmoothsOneStepAndLaunchesNothing) {
    // One frame has to pass first so that there is a frame time to smooth with.
    Step(1);
    const float dt = engine::Time::get_deltaTime();
    const struct {
        const char* name;
        std::vector<std::any> items;
        float smoothTime;
    } cases[] = {
        {"no time", {std::string("scale"), V(2, 1, 1)}, 0.05f},
        {"time 1", {std::string("scale"), V(2, 1, 1), std::string("time"), 1.0f}, 0.05f},
        {"time 2", {std::string("scale"), V(2, 1, 1), std::string("time"), 2.0f}, 0.1f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        object->get_transform()->set_localScale({1, 1, 1});
        Tweener::ScaleUpdate(object, Tweener::MakeArgs(c.items));
        // Starts at zero for each case, as ScaleUpdate must too, since the case before has just
        // moved the same object. Times of 1 and none both smooth over 0.05 s, and 2 doubles that.
        float velocity = 0.0f;
        EXPECT_NEAR(Scale().x,
                    engine::Mathf::SmoothDamp(1.0f, 2.0f, velocity, c.smoothTime, engine::Mathf::Infinity, dt), 1e-5f);
        EXPECT_EQ(Scale().y, 1.0f);
    }
    Tweener::ScaleUpdate(object, Scale(), 1.0f);
    const V held = Scale();
    // Smoothing toward the scale the object already has must leave it exactly unchanged.
    Tweener::ScaleUpdate(object, held, 1.0f);
    EXPECT_EQ(Scale(), held);
    EXPECT_EQ(Tweener::CountAll(), 0);
}
