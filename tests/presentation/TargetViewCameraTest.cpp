#include <gtest/gtest.h>

#include "common/EngineFixture.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "presentation/OverviewCamera.h"
#include "presentation/TargetViewCamera.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::TargetViewCamera;

// A target view camera and a reference camera at (0, 10, -10) with a field of view of 40.
class TargetViewCameraTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* referenceObject = GameObject::Create("Reference");
        reference = referenceObject->AddComponent<engine::Camera>();
        reference->set_fieldOfView(40.0f);
        referenceObject->get_transform()->set_position(Vector3(0.0f, 10.0f, -10.0f));
        GameObject* object = GameObject::Create("TargetView");
        object->AddComponent<engine::Camera>()->set_fieldOfView(60.0f);
        camera = object->AddComponent<TargetViewCamera>();
    }

    [[nodiscard]] Vector3 Position() const { return camera->get_transform()->get_position(); }

    engine::Camera* reference = nullptr;
    TargetViewCamera* camera = nullptr;
};

TEST_F(TargetViewCameraTest, AMoveEndsAtItsPoseAfterItsDurationAndCallsBackOnce) {
    int calls = 0;
    camera->Begin(reference, Vector3(0.0f, 0.0f, 10.0f), Vector3(0.0f, 2.0f, 0.0f), 30.0f, 1.0f, [&calls] { ++calls; });
    EXPECT_EQ(Position(), Vector3(0.0f, 10.0f, -10.0f));  // takes over the reference's view
    EXPECT_FLOAT_EQ(camera->get_Camera()->get_fieldOfView(), 40.0f);
    StepSeconds(0.5f);
    EXPECT_TRUE(camera->get_IsMoving());
    EXPECT_EQ(calls, 0);
    EXPECT_GT(Position().y, 2.0f);
    StepSeconds(0.6f);
    EXPECT_FALSE(camera->get_IsMoving());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Position(), Vector3(0.0f, 2.0f, 0.0f));
    EXPECT_FLOAT_EQ(camera->get_Camera()->get_fieldOfView(), 30.0f);
    const Vector3 forward = camera->get_transform()->get_forward();
    EXPECT_NEAR(forward.z, 0.98f, 0.01f);  // towards the look point
    StepSeconds(1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TargetViewCameraTest, AReplacedMoveDoesNotCallBack) {
    int first = 0;
    int second = 0;
    camera->Begin(reference, Vector3::zero, Vector3(5.0f, 0.0f, 0.0f), 30.0f, 1.0f, [&first] { ++first; });
    StepSeconds(0.5f);
    camera->Begin(reference, Vector3::zero, Vector3(-5.0f, 0.0f, 0.0f), 30.0f, 1.0f, [&second] { ++second; });
    StepSeconds(1.1f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(TargetViewCameraTest, SnappingEndsTheMoveAtOnceAndTheReturnGoesBackToTheReference) {
    int snapped = 0;
    int returned = 0;
    camera->Begin(reference, Vector3::zero, Vector3(0.0f, 1.0f, 0.0f), 30.0f, 2.0f, [&snapped] { ++snapped; });
    camera->SnapToEnd();
    EXPECT_EQ(snapped, 1);
    EXPECT_EQ(Position(), Vector3(0.0f, 1.0f, 0.0f));
    camera->Return([&returned] { ++returned; });
    StepSeconds(1.0f);
    EXPECT_EQ(returned, 0);
    StepSeconds(1.1f);
    EXPECT_EQ(returned, 1);
    EXPECT_EQ(Position(), Vector3(0.0f, 10.0f, -10.0f));
    EXPECT_FLOAT_EQ(camera->get_Camera()->get_fieldOfView(), 40.0f);
}

TEST_F(TargetViewCameraTest, AFramedTargetIsSeenWithTheReferenceFieldOfView) {
    GameObject* target = GameObject::Create("Target");
    target->get_transform()->set_position(Vector3(0.0f, 0.0f, 20.0f));
    bool done = false;
    camera->FrameTarget(
        target, reference, Vector3(0.0f, 0.0f, 10.0f), [&done] { done = true; }, camera->get_DefaultDuration());
    EXPECT_EQ(camera->get_Target(), target);
    EXPECT_TRUE(camera->get_IsMoving());
    StepSeconds(camera->get_DefaultDuration() + 0.1f);
    EXPECT_TRUE(done);
    EXPECT_NEAR(camera->get_transform()->get_forward().z, 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(camera->get_Camera()->get_fieldOfView(), 40.0f);  // the reference's
}

TEST_F(TargetViewCameraTest, TheStaticSwitchesActOnTheSceneCameraWhenThereIsOne) {
    TargetViewCamera::SetActive(false);
    EXPECT_FALSE(camera->get_gameObject()->get_activeSelf());
    TargetViewCamera::SetActive(true);
    EXPECT_TRUE(camera->get_gameObject()->get_activeSelf());
    game::OverviewCamera::SetActive(false);  // none: nothing happens
    auto* overview = GameObject::Create("Overview")->AddComponent<game::OverviewCamera>();
    game::OverviewCamera::SetActive(false);
    EXPECT_FALSE(overview->get_gameObject()->get_activeSelf());
    overview->FocusOn(Vector3(0.0f, 0.0f, 5.0f));
    EXPECT_NEAR(overview->get_transform()->get_forward().z, 1.0f, 1e-3f);
}

}  // namespace

namespace {

TEST_F(TargetViewCameraTest, CompleteShowsTheEndOfTheFlightAndCallsBackOnceEachWay) {
    int out = 0;
    int back = 0;
    EXPECT_EQ(camera->get_State(), TargetViewCamera::kIdle);
    camera->Begin(reference, Vector3(0.0f, 0.0f, 10.0f), Vector3(0.0f, 2.0f, 0.0f), 30.0f, 4.0f, [&out] { ++out; });
    EXPECT_TRUE(camera->get_IsEngaged());
    camera->Complete();
    EXPECT_EQ(Position(), Vector3(0.0f, 2.0f, 0.0f));
    EXPECT_FLOAT_EQ(camera->get_Camera()->get_fieldOfView(), 30.0f);
    EXPECT_EQ(out, 1);
    camera->Complete();
    StepSeconds(5.0f);
    EXPECT_EQ(out, 1);
    camera->Return([&back] { ++back; });
    EXPECT_EQ(camera->get_State(), TargetViewCamera::kFlyingBack);
    EXPECT_FALSE(camera->get_IsEngaged());
    camera->Complete();
    EXPECT_EQ(Position(), Vector3(0.0f, 10.0f, -10.0f));  // the reference's view again
    EXPECT_FLOAT_EQ(camera->get_Camera()->get_fieldOfView(), 40.0f);
    EXPECT_EQ(back, 1);
    StepSeconds(5.0f);
    EXPECT_EQ(back, 1);
    EXPECT_TRUE(camera->get_IsActive());  // the state stays until the caller resets it
    camera->ResetState();
    EXPECT_FALSE(camera->get_IsActive());
}

}  // namespace
