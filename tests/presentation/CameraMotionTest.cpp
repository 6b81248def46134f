/*
 * These tests check a camera motion in its two forms: curves that are evaluated for an offset, a
 * duration and a speed, and an animated prefab whose pose the shooter rig follows. The curve tests
 * set the curves on the motion and read the results directly; the prefab tests write small assets
 * to a temporary folder, play them at an anchor and step time past the end of the clip. Both kinds
 * use the one motion that SetUp creates.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/EngineFixture.h"
#include "common/MathAssertions.h"
#include "common/TempAssets.h"
#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "presentation/CameraMotion.h"
#include "weapons/ShooterRig.h"

namespace {

using engine::AnimationCurve;
using engine::GameObject;
using engine::Keyframe;
using engine::Vector2;
using engine::Vector3;
using game::CameraMotion;
using testing_math::Near;

class CameraMotionTest : public EngineFixture {
protected:
    // The engine comes up first, then the asset folder, and the motion last, since its object
    // needs a running engine. Files written under Resources/ are loaded by their path below it,
    // without the extension.
    void SetUp() override {
        EngineFixture::SetUp();
        assets = std::make_unique<TempAssets>();
        // The pose child rises 2 units over the clip's second.
        assets->Write("Resources/Motions/Rise.anim.json",
                      R"({"length": 1, "curves": [{"path": "Pose", "property": "localPosition.y", "keys": [[0, 0], [1, 2]]}]})");
        // The child's name has to match the path "Pose" in the clip. The prefab after this one
        // plays the same clip but has no such child, which is the one difference between the two
        // prefab tests.
        assets->Write("Resources/Motions/Posed.prefab.json", R"({"objects": [{"id": 1, "name": "Posed", "components": [
            {"id": 2, "type": "engine.Animation", "fields": {"clips": [{"asset": "Motions/Rise"}]}}],
            "children": [{"id": 3, "name": "Pose"}]}]})");
        assets->Write("Resources/Motions/Bare.prefab.json", R"({"objects": [{"id": 1, "name": "Bare", "components": [
            {"id": 2, "type": "engine.Animation", "fields": {"clips": [{"asset": "Motions/Rise"}]}}]}]})");
        motion = GameObject::Create("Motion")->AddComponent<CameraMotion>();
    }
    // One test leaves time stopped, so the scale is put back here for whatever runs next. The
    // assets go last, after the engine has dropped the objects made from them.
    void TearDown() override {
        engine::Time::set_timeScale(1.0f);
        EngineFixture::TearDown();
        assets.reset();
    }
    game::ShooterRig* MakeRig() {
        GameObject* object = GameObject::Create("Rig");
        object->AddComponent<engine::Camera>();
        auto* rig = object->AddComponent<game::ShooterRig>();
        // One frame passes before the rig is handed out, so a test starts with a rig that has
        // already been through an update.
        Step();
        return rig;
    }

    std::unique_ptr<TempAssets> assets;
    CameraMotion* motion = nullptr;
};

TEST_F(CameraMotionTest, TheDurationIsTheLastKeyOfTheFirstThreeCurves) {
    motion->set_CurveX(AnimationCurve{Keyframe(0.0f, 0.0f), Keyframe(1.5f, 1.0f)});
    motion->set_CurveY(AnimationCurve{Keyframe(0.0f, 0.0f), Keyframe(0.5f, 1.0f)});
    motion->set_CurveC(AnimationCurve{Keyframe(0.0f, 0.0f), Keyframe(2.5f, 1.0f)});
    // The fourth curve ends last, at 9 s, so counting it would give 9 instead of the largest of
    // 1.5, 0.5 and 2.5.
    motion->set_CurveD(AnimationCurve{Keyframe(0.0f, 0.0f), Keyframe(9.0f, 1.0f)});
    motion->RecomputeDuration();
    EXPECT_FLOAT_EQ(motion->get_Duration(), 2.5f) << "curveD is not counted";
    motion->set_Times(0.0f, 4.0f, 1.0f);
    EXPECT_FLOAT_EQ(motion->get_LongestTime(), 4.0f);

    for (CameraMotion* single : {motion}) {
        single->set_CurveX(AnimationCurve{Keyframe(3.0f, 1.0f)});
        single->set_CurveY(AnimationCurve{Keyframe(7.0f, 1.0f)});
        single->set_CurveC(AnimationCurve{});
        // The motion still holds 2.5 from above, so the 0 below also shows that the old duration
        // is replaced. The single keys at 3 s and 7 s do not count, and neither does the empty
        // curve.
        single->RecomputeDuration();
        EXPECT_FLOAT_EQ(single->get_Duration(), 0.0f) << "curves of one key end at 0";
    }
}

TEST_F(CameraMotionTest, EvaluateScalesTheTwoAxes) {
    motion->set_CurveX(AnimationCurve{Keyframe(0.0f, 0.0f, 1.0f, 1.0f), Keyframe(2.0f, 2.0f, 1.0f, 1.0f)});
    motion->set_CurveY(AnimationCurve{Keyframe(0.0f, 1.0f), Keyframe(2.0f, 1.0f)});
    motion->set_Scale(2.0f, -3.0f);
    motion->set_Duration(2.0f);
    const Vector3 right(1.0f, 0.0f, 0.0f);
    const Vector3 up(0.0f, 1.0f, 0.0f);
    // At time 1 the x curve, of slope 1, gives 1 and the y curve a constant 1, so the scales make
    // it (2, -3). The argument is curve time, not a share of the duration: as a share, 1 would
    // mean the end, where x is 2 * 2 = 4.
    EXPECT_TRUE(Near(motion->Evaluate(1.0f, right, up), Vector3(2.0f, -3.0f, 0.0f), 1e-4f));
    EXPECT_TRUE(Near(motion->EvaluateEnd(right, up), Vector3(4.0f, -3.0f, 0.0f), 1e-4f));
    EXPECT_TRUE(Near(motion->Evaluate2D(1.0f), Vector2(1.0f, 1.0f), 1e-4f)) << "unscaled";
}

TEST_F(CameraMotionTest, SpeedOnAPausedFrameIsTheDistanceItself) {
    motion->set_CurveX(AnimationCurve{Keyframe(0.0f, 0.0f, 3.0f, 3.0f), Keyframe(1.0f, 3.0f, 3.0f, 3.0f)});
    motion->set_CurveY(AnimationCurve{Keyframe(0.0f, 0.0f), Keyframe(1.0f, 0.0f)});
    // The speed depends on the length of the current frame, so a frame has to pass before it is
    // asked for.
    Step();
    const float dt = engine::Time::get_deltaTime();
    ASSERT_GT(dt, 0.0f);
    EXPECT_NEAR(motion->SpeedAt(0.5f), 3.0f, 1e-2f) << "three units a second";
    engine::Time::set_timeScale(0.0f);
    // The new scale shows in the frame time only after another step.
    Step();
    ASSERT_EQ(engine::Time::get_deltaTime(), 0.0f);
    // Compared exactly: a division of 0 by 0 would give a NaN, which equals nothing and would fail
    // here.
    EXPECT_EQ(motion->SpeedAt(0.5f), 0.0f) << "no time, no distance, and no division";
}

TEST_F(CameraMotionTest, APrefabWithoutAPoseNeverMovesTheRig) {
    game::ShooterRig* rig = MakeRig();
    const Vector3 before = rig->get_transform()->get_position();
    motion->set_AnimatedPrefab(engine::Resources::Load<GameObject>("Motions/Bare"));
    GameObject* anchor = GameObject::Create("Anchor");
    anchor->get_transform()->set_position(Vector3(5.0f, 0.0f, 5.0f));
    // The returned time is 0 although the clip lasts a second: without a pose there is no move for
    // the caller to wait for.
    EXPECT_EQ(motion->PlayAnimated(anchor->get_transform()), 0.0f);
    // The reference reads as null once the object is destroyed, so it can still be asked after the
    // clip has ended. A plain pointer would be left dangling.
    const engine::Ref<GameObject> instance(GameObject::Find("Bare(Clone)"));
    ASSERT_NE(instance.get(), nullptr) << "the instance plays";
    EXPECT_TRUE(Near(instance->get_transform()->get_position(), Vector3(5.0f, 0.0f, 5.0f), 1e-5f));
    StepSeconds(1.2f);
    EXPECT_EQ(instance.get(), nullptr) << "the instance is gone after its clip";
    EXPECT_EQ(rig->get_MoveWeight(), 0.0f);
    EXPECT_TRUE(Near(rig->get_transform()->get_position(), before, 1e-5f));
    EXPECT_EQ(motion->PlayAnimated(nullptr), 0.0f);
}

TEST_F(CameraMotionTest, TheRigFollowsThePoseUntilTheInstanceGoes) {
    game::ShooterRig* rig = MakeRig();
    motion->set_AnimatedPrefab(engine::Resources::Load<GameObject>("Motions/Posed"));
    GameObject* anchor = GameObject::Create("Anchor");
    anchor->get_transform()->set_position(Vector3(5.0f, 0.0f, 5.0f));
    anchor->get_transform()->set_rotation(engine::Quaternion::Euler(Vector3(0.0f, 90.0f, 0.0f)));
    EXPECT_FLOAT_EQ(motion->PlayAnimated(anchor->get_transform()), 1.0f);
    GameObject* instance = GameObject::Find("Posed(Clone)");
    ASSERT_NE(instance, nullptr);
    EXPECT_TRUE(instance->GetComponent<engine::Animation>()->get_isPlaying());
    engine::Transform* pose = instance->get_transform()->GetChild(0);
    StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(rig->get_MoveWeight(), 1.0f);
    EXPECT_TRUE(Near(rig->get_OverridePosition(), Vector3(5.0f, 0.0f, 5.0f), 1e-4f));
    // The test moves the pose by hand. The anchor's turn about y leaves a local (0, 1.5, 0) as it
    // is, so the world position is (5, 1.5, 5), while the same turn takes forward to right.
    pose->set_localPosition(Vector3(0.0f, 1.5f, 0.0f));
    StepSeconds(0.25f);
    EXPECT_TRUE(Near(rig->get_OverridePosition(), Vector3(5.0f, 1.5f, 5.0f), 1e-4f)) << "it follows the pose";
    EXPECT_TRUE(Near(rig->get_OverrideRotation() * Vector3::forward, Vector3::right, 1e-4f));
    EXPECT_TRUE(Near(rig->get_transform()->get_position(), rig->get_OverridePosition(), 1e-4f));
    // This makes 1.3 s in all, past the clip's one second, so the instance is gone before the last
    // position is noted.
    StepSeconds(0.8f);
    const Vector3 last = rig->get_OverridePosition();
    StepSeconds(0.5f);
    EXPECT_EQ(rig->get_OverridePosition(), last) << "the instance is gone: nothing is written any more";
    EXPECT_FLOAT_EQ(rig->get_MoveWeight(), 1.0f) << "the blend back is left to the rig's owner";
}

}  // namespace
