/*
 * Checks the two effects that leave an object where it was: shakes, which draw random offsets
 * inside a shrinking bound, and punches, which follow a fading swing. Tests sample the object in
 * mid-flight to prove that it moved, then run past the end and expect the start state. The last
 * test feeds values of the wrong type and expects the tween to drop itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TweenFixture.h"
#include "common/LogCapture.h"
#include "common/MathAssertions.h"
#include "engine/Random.h"
#include "engine/Space.h"
#include "engine/Transform.h"

using game::TweenEaseKind;
using game::Tweener;
using testing_math::Near;
using V = engine::Vector3;

namespace {

class TweenerShakePunch : public TweenFixture {
protected:
    engine::Transform& Transform() const { return *object->get_transform(); }
    V Position() const { return Transform().get_position(); }
};

}  // namespace

TEST_F(TweenerShakePunch, AShakeStaysWithinItsShrinkingBoundAlongItsOwnAxis) {
    Transform().set_position({1, 2, 3});
    Transform().set_eulerAngles({0, 90, 0});  // own x is world -z
    Tweener::ShakePosition(object, V(1, 0, 0), 1.0f);
    Step(1);
    auto* tween = object->GetComponent<Tweener>();
    ASSERT_NE(tween, nullptr);
    bool moved = false;
    // With the first step this makes 59, short of the 61 a one-second tween needs, so the raw
    // tween pointer is still valid on each pass.
    for (int frame = 0; frame < 58; ++frame) {
        // Read before the step because that step applies this value: at 0.5 the offset may be at
        // most 1 - 0.5 = 0.5. The moved flag is needed since an object at rest would satisfy every
        // bound.
        const float applied = tween->percentage;
        Step(1);
        const V offset = Position() - V(1, 2, 3);
        EXPECT_NEAR(offset.x, 0.0f, 1e-4f);
        EXPECT_NEAR(offset.y, 0.0f, 1e-4f);
        EXPECT_LE(std::abs(offset.z), 1.0f - applied + 1e-4f);
        moved = moved || std::abs(offset.z) > 1e-3f;
    }
    EXPECT_TRUE(moved);
    Step(5);
    EXPECT_EQ(Tweener::CountTweens(object), 0);
    EXPECT_EQ(Position(), V(1, 2, 3));
}

TEST_F(TweenerShakePunch, ANegativeAmountDrawsTheMirroredOffset) {
    const int seed = engine::Random::get_seed();
    const auto offsetAfterFrames = [this](const V& amount) {
        Transform().set_position(V::zero);
        // The same seed before both launches gives both shakes the same draws, so the sign of the
        // amount is the one difference between them.
        engine::Random::InitState(11);
        Tweener::ShakePosition(object, Tweener::MakeArgs({std::string("amount"), amount, std::string("time"), 1.0f,
                                                          std::string("space"), engine::Space::World}));
        Step(4);
        const V offset = Position();
        Tweener::StopTweens(object);
        Step(1);
        return offset;
    };
    const V forward = offsetAfterFrames(V(1, 0, 0));
    const V mirrored = offsetAfterFrames(V(-1, 0, 0));
    // The generator is shared, so its seed is put back before the first ASSERT, which could leave
    // the test early.
    engine::Random::InitState(seed);
    // A zero offset would equal its own mirror image and prove nothing.
    ASSERT_GT(std::abs(forward.x), 1e-3f);
    EXPECT_NEAR(mirrored.x, -forward.x, 1e-5f);
    EXPECT_EQ(forward.y, 0.0f);
    EXPECT_EQ(mirrored.z, 0.0f);
}

TEST_F(TweenerShakePunch, AScaleShakeAndARotationShakeEndInTheirStartState) {
    Transform().set_localScale({2, 2, 2});
    Transform().set_eulerAngles({0, 30, 0});
    Tweener::ShakeScale(object, V(0.5f, 0.5f, 0.5f), 0.5f);
    Tweener::ShakeRotation(object, V(0, 20, 0), 0.5f);
    Step(10);
    EXPECT_NE(Transform().get_localScale(), V(2, 2, 2));
    Step(30);
    EXPECT_EQ(Tweener::CountTweens(object), 0);
    EXPECT_EQ(Transform().get_localScale(), V(2, 2, 2));
    EXPECT_TRUE(Near(Transform().get_eulerAngles(), V(0, 30, 0), 1e-3f));
}

TEST_F(TweenerShakePunch, APunchFollowsThePunchCurveAndEndsWhereItStarted) {
    // 2 s at 60 fps: the step after frame k applies percentage k / 120.
    Tweener::PunchPosition(object, Tweener::MakeArgs({std::string("amount"), V(0, 2, 0), std::string("time"), 2.0f,
                                                      std::string("easing"), TweenEaseKind::Linear}));
    // The heights fit 2 * 2^(-10 p) * sin(2 pi p / 0.3). Step 10 applies p = 9 / 120 = 0.075, a
    // full sine: 2 * 0.595 = 1.189. Step 19 has p = 0.15, where the sine crosses zero, and step 28
    // has p = 0.225 on the opposite swing: -0.420. Frames must ascend, as each sample steps on by
    // the difference.
    const struct {
        int frames;
        float height;
        float tolerance;
    } samples[] = {{10, 1.189f, 0.01f}, {19, 0.0f, 1e-3f}, {28, -0.420f, 0.01f}};
    int stepped = 0;
    for (const auto& sample : samples) {
        SCOPED_TRACE(sample.frames);
        Step(sample.frames - stepped);
        stepped = sample.frames;
        EXPECT_NEAR(Position().y, sample.height, sample.tolerance);
        EXPECT_EQ(Position().x, 0.0f);
    }
    Step(100);
    EXPECT_EQ(Tweener::CountTweens(object), 0);
    EXPECT_NEAR(Position().y, 0.0f, 1e-5f);
}

TEST_F(TweenerShakePunch, APunchKeepsOtherMotion) {
    Tweener::PunchPosition(object, V(2, 0, 0), 0.5f);
    for (int frame = 0; frame < 40; ++frame) {
        // Something else moves the object by 0.25 on each of 40 frames, 10 in all. The punch must
        // add just its own change per step; writing positions worked out from the start would wipe
        // this motion out.
        Transform().Translate(V(0, 0, 0.25f), engine::Space::World);
        Step(1);
    }
    EXPECT_EQ(Tweener::CountTweens(object), 0);
    EXPECT_TRUE(Near(Position(), V(0, 0, 10), 1e-4f));
}

TEST_F(TweenerShakePunch, RotationAndScalePunchesReturnToTheStart) {
    Transform().set_localScale({1, 1, 1});
    Tweener::PunchRotation(object, V(0, 45, 0), 0.5f);
    Tweener::PunchScale(object, V(1, 1, 1), 0.5f);
    Step(5);
    EXPECT_NE(Transform().get_localScale(), V(1, 1, 1));
    Step(40);
    EXPECT_EQ(Tweener::CountTweens(object), 0);
    EXPECT_EQ(Transform().get_localScale(), V(1, 1, 1));
    EXPECT_TRUE(Near(Transform().get_eulerAngles(), V::zero, 1e-3f));
}

TEST_F(TweenerShakePunch, AWrongTypedAmountDiscardsWithOneError) {
    using Launch = void (*)(engine::GameObject*, game::TweenArgs);
    const struct {
        const char* name;
        // The pointer type selects the overload that takes a table, since these names also accept
        // a vector and a time.
        Launch launch;
        std::vector<std::any> items;
    } cases[] = {
        {"shake amount as text", &Tweener::ShakePosition, {std::string("amount"), std::string("1")}},
        {"punch axis as a vector", &Tweener::PunchScale, {std::string("y"), V(1, 1, 1)}},
        {"rotate amount as a number", &Tweener::RotateAdd, {std::string("amount"), 90.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        c.launch(object, Tweener::MakeArgs(c.items));
        // The launch itself accepts the table; after a few steps the tween and its component must
        // be gone, with one error and no exception.
        Step(3);
        EXPECT_EQ(Tweener::CountAll(), 0);
        EXPECT_EQ(object->GetComponent<Tweener>(), nullptr);
        EXPECT_EQ(log.Count(engine::LogType::Error), 1) << log.Dump();
        EXPECT_EQ(log.Count(engine::LogType::Exception), 0) << log.Dump();
    }
}
