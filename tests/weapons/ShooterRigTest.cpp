#include <gtest/gtest.h>

#include "core/MathUtil.h"
#include "debug/DebugOptionBool.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "presentation/GyroAim.h"
#include "weapons/WeaponFixture.h"

namespace {

using game::ShooterRig;

class ShooterRigTest : public WeaponFixture {
protected:
    void TearDown() override {
        engine::Screen::Reset();
        WeaponFixture::TearDown();
    }
};

TEST_F(ShooterRigTest, TheScreenAimPointGoesAlongTheCamerasForwardDirection) {
    for (const auto& [width, height] : {std::pair{1334, 750}, std::pair{1024, 768}}) {
        engine::Screen::Configure(width, height, 326.0f);
        ClearScene();
        ShooterRig* rig = MakeRig({1, 2, 3});
        rig->SetRestPose({1, 2, 3}, engine::Quaternion::Euler(-10.0f, 35.0f, 0.0f));
        rig->ApplyPose();
        const engine::Vector3 point = ShooterRig::GetScreenAimPoint();
        EXPECT_FLOAT_EQ(point.x, width * 0.5f);
        EXPECT_FLOAT_EQ(point.y, height * 0.5f);
        engine::Camera* camera = rig->get_Camera();
        const engine::Vector3 world =
            camera->ScreenToWorldPoint({point.x, point.y, camera->get_nearClipPlane()});
        const engine::Vector3 direction = (world - rig->get_transform()->get_position()).get_normalized();
        const engine::Vector3 forward = rig->get_transform()->get_forward();
        EXPECT_NEAR(direction.x, forward.x, 1e-4f);
        EXPECT_NEAR(direction.y, forward.y, 1e-4f);
        EXPECT_NEAR(direction.z, forward.z, 1e-4f);
    }
}

TEST_F(ShooterRigTest, TheBaseFieldOfViewFollowsTheAspectBetweenFourThirdsAndSixteenNinths) {
    struct Case {
        float aspect, fieldOfView;
    };
    for (const Case& c : {Case{4.0f / 3.0f, 50.0f}, Case{16.0f / 9.0f, 40.0f}, Case{2.0f, 40.0f}, Case{1.0f, 50.0f},
                          Case{(4.0f / 3.0f + 16.0f / 9.0f) / 2.0f, 45.0f}})
        EXPECT_NEAR(ShooterRig::BaseFieldOfView(c.aspect, 50.0f, 40.0f), c.fieldOfView, 1e-4f) << c.aspect;
}

TEST_F(ShooterRigTest, ThePoseAddsTheWeightedAimAnglesAndTheResetClearsThem) {
    ShooterRig* rig = MakeRig();
    Step(1);
    ASSERT_NE(rig->get_CameraZoom(), nullptr);
    rig->set_AimAngles({-5.0f, 20.0f, 0.0f});
    rig->ApplyPose();
    const engine::Vector3 forward = rig->get_transform()->get_forward();
    const engine::Vector3 expected = engine::Quaternion::Euler(-5.0f, 20.0f, 0.0f) * engine::Vector3::forward;
    EXPECT_NEAR(forward.x, expected.x, 1e-4f);
    EXPECT_NEAR(forward.y, expected.y, 1e-4f);
    rig->SkipNextReset();
    rig->ResetRig();
    EXPECT_FLOAT_EQ(rig->get_AimAngles().y, 20.0f);
    rig->ResetRig();
    EXPECT_FLOAT_EQ(rig->get_AimAngles().y, 0.0f);
    EXPECT_FALSE(ShooterRig::get_Instance()->StartKillCamera(nullptr, nullptr, nullptr));
}

// While the gyroscope view is on, the rig's frame update hands its transform to
// the gyroscope and aims no further; switched off, the aim angles hold again.
TEST_F(ShooterRigTest, TheGyroscopeViewTurnsTheRigInsteadOfItsAim) {
    ShooterRig* rig = MakeRig();
    Step(1);
    const engine::Quaternion attitude = engine::Quaternion::Euler(10.0f, 60.0f, 0.0f);
    engine::Input::SetGyroscope(attitude, engine::Vector3::zero);
    struct SwitchOff {
        ~SwitchOff() { game::GyroAim::get_GyroscopeView().SetValue(false, false); }
    } switchOff;
    game::GyroAim::get_GyroscopeView().SetValue(true, false);
    rig->set_AimAngles({-5.0f, 20.0f, 0.0f});
    Step(2);
    EXPECT_TRUE(engine::Input::get_gyro().get_enabled());
    const engine::Quaternion expected = game::MathUtil::ConvertAttitude(attitude);
    EXPECT_NEAR(engine::Quaternion::Angle(rig->get_transform()->get_rotation(), expected), 0.0f, 1e-2f);
    game::GyroAim::get_GyroscopeView().SetValue(false, false);
    Step(2);
    const engine::Vector3 forward = rig->get_transform()->get_forward();
    const engine::Vector3 aimed = engine::Quaternion::Euler(-5.0f, 20.0f, 0.0f) * engine::Vector3::forward;
    EXPECT_NEAR(forward.x, aimed.x, 1e-3f);
    EXPECT_NEAR(forward.y, aimed.y, 1e-3f);
}

TEST_F(ShooterRigTest, AnExtraOffsetKeepsTheEyeAboveTheGround) {
    auto* ground = Place<engine::BoxCollider>("Ground", {0, -0.5f, 0});
    ground->get_gameObject()->set_layer(16);
    ground->set_size({50, 1, 50});
    ShooterRig* rig = MakeRig({0, 1, 0});
    Step(1);
    rig->set_ExtraOffset({0, -3, 2});
    rig->BlendExtraWeight(1.0f, 0.0f);
    rig->ApplyPose();
    EXPECT_NEAR(rig->get_transform()->get_position().y, 0.25f, 1e-4f);
    EXPECT_NEAR(rig->get_transform()->get_position().z, 2.0f, 1e-4f);
    rig->set_ExtraOffset({0, 2, 0});
    rig->ApplyPose();
    EXPECT_NEAR(rig->get_transform()->get_position().y, 3.0f, 1e-4f);
}

}  // namespace
