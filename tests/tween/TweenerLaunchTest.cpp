#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/Exceptions.h"
#include "engine/Rect.h"
#include "engine/Transform.h"

using game::Tweener;

namespace {

class TweenerLaunch : public TweenFixture {};

}  // namespace

// The launch fills in only what the table lacks, and each new component reads the
// first listed table that names its own object, which is the newest one.
TEST_F(TweenerLaunch, EachComponentReadsTheNewestTableOfItsObjectAndKeepsTheCallersIdAndTarget) {
    engine::GameObject* other = engine::GameObject::Create("Other");
    Tweener::MoveBy(object, Tweener::MakeArgs({std::string("amount"), engine::Vector3(1, 0, 0), std::string("id"),
                                               std::string("mine")}));
    Tweener::ScaleBy(object, engine::Vector3(2, 2, 2), 1.0f);
    const auto tweens = object->GetComponents<Tweener>();
    ASSERT_EQ(tweens.size(), 2u);
    const auto& listed = Tweener::get_activeArgs();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(tweens[0]->id, "mine");
    EXPECT_EQ(tweens[0]->kind, "move");
    EXPECT_EQ(tweens[0]->args, listed[1]);
    EXPECT_EQ(tweens[1]->kind, "scale");
    EXPECT_EQ(tweens[1]->args, listed[0]);
    EXPECT_EQ(tweens[1]->id.size(), 15u);
    EXPECT_NE(tweens[1]->id, tweens[0]->id);

    // A table that names another object keeps that target; the component added
    // here finds the newest table that names its own object instead.
    Tweener::RotateBy(object, Tweener::MakeArgs({std::string("amount"), engine::Vector3(0, 1, 0),
                                                 std::string("target"), other}));
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(game::TweenTable::AsGameObject(*listed[0]->Find("target")), other);
    const auto after = object->GetComponents<Tweener>();
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[2]->kind, "scale");
    EXPECT_EQ(after[2]->args, tweens[1]->args);
    EXPECT_EQ(other->GetComponent<Tweener>(), nullptr);
    Tweener::StopAll();
    Step();
}

// A table may hold a null value; normalising it is the error, so no entry point
// launches it.
TEST_F(TweenerLaunch, ANullValueIsRefusedWhenTheTableIsNormalised) {
    const game::TweenArgs args =
        Tweener::MakeArgs({std::string("position"), engine::Vector3(1, 0, 0), std::string("oncomplete"), std::any()});
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->size(), 2u);
    EXPECT_THROW((void)Tweener::NormalizeArgs(args), engine::ArgumentException);
    EXPECT_THROW(Tweener::MoveTo(object, args), engine::ArgumentException);
    EXPECT_EQ(Tweener::CountAll(), 0);
    EXPECT_EQ(object->GetComponent<Tweener>(), nullptr);
}

TEST_F(TweenerLaunch, PrepareEndsOnTheFrameAfterItStartsAndLeavesTheObjectWhereItWas) {
    const engine::Vector3 where(3, -2, 1);
    object->get_transform()->set_position(where);
    Tweener::Prepare(object);
    const Tweener* tween = object->GetComponent<Tweener>();
    ASSERT_NE(tween, nullptr);
    EXPECT_EQ(tween->kind, "move");
    EXPECT_EQ(tween->method, "by");
    EXPECT_EQ(tween->duration, 0.0f);
    Step();
    EXPECT_EQ(Tweener::CountTweens(object), 1);
    EXPECT_EQ(object->get_transform()->get_position(), where);
    Step();
    EXPECT_EQ(Tweener::CountTweens(object), 0);
    EXPECT_EQ(Tweener::CountAll(), 0);
    EXPECT_EQ(object->get_transform()->get_position(), where);
}

// One approach step moves the share speed x frame delta of the way, on every component.
TEST_F(TweenerLaunch, ApproachStepsMoveTheirShareOfTheWayByTheGameClock) {
    Step();
    const float dt = game::GameClock::get_DeltaTime();
    ASSERT_GT(dt, 0.0f);
    const float speed = 3.0f;
    EXPECT_FLOAT_EQ(Tweener::ApproachFloat(2.0f, 12.0f, speed), 2.0f + 10.0f * speed * dt);
    EXPECT_FLOAT_EQ(Tweener::ApproachFloat(5.0f, 5.0f, speed), 5.0f);
    const engine::Vector2 v2 = Tweener::ApproachVector2({0, 4}, {6, -4}, speed);
    EXPECT_FLOAT_EQ(v2.x, 6.0f * speed * dt);
    EXPECT_FLOAT_EQ(v2.y, 4.0f - 8.0f * speed * dt);
    const engine::Vector3 v3 = Tweener::ApproachVector3({1, 2, 3}, {2, 2, 0}, speed);
    EXPECT_FLOAT_EQ(v3.x, 1.0f + speed * dt);
    EXPECT_FLOAT_EQ(v3.y, 2.0f);
    EXPECT_FLOAT_EQ(v3.z, 3.0f - 3.0f * speed * dt);
    const engine::Rect r = Tweener::ApproachRect({0, 1, 2, 3}, {4, 1, 0, 9}, speed);
    EXPECT_FLOAT_EQ(r.x, 4.0f * speed * dt);
    EXPECT_FLOAT_EQ(r.y, 1.0f);
    EXPECT_FLOAT_EQ(r.width, 2.0f - 2.0f * speed * dt);
    EXPECT_FLOAT_EQ(r.height, 3.0f + 6.0f * speed * dt);
}
