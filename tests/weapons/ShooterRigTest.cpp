/*
 * Checks how the shooter's rig turns its rest pose, aim angles, blends and offsets into the pose
 * of the camera it sits on. A typical test makes a rig, steps one frame so that it starts up, sets
 * inputs, and then either calls ApplyPose to pose it at once or steps again to go through the
 * whole frame. Others cover the gyroscope view, camera zoom, shake and the resets. Screen, input,
 * device information and the game database are shared by the process, so the fixture resets them
 * after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "common/TempAssets.h"
#include "core/MathUtil.h"
#include "debug/DebugOptionBool.h"
#include "engine/Input.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/Resources.h"
#include "engine/ScriptableObject.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "engine/Screen.h"
#include "engine/SystemInfo.h"
#include "presentation/GyroAim.h"
#include "presentation/ViewEffectsManager.h"
#include "weapons/RigCameraShot.h"
#include "weapons/WeaponFixture.h"

namespace {

using game::ShooterRig;

class ShooterRigTest : public WeaponFixture {
protected:
    // These values outlive the scene: a gyroscope view left on, a changed screen size or a shake
    // rate in the database would reach the next test's rig.
    void TearDown() override {
        game::GyroAim::get_GyroscopeView().SetValue(false, false);
        engine::Input::get_gyro().set_enabled(false);
        engine::SystemInfo::Reset();
        engine::Screen::Reset();
        game::GameDatabase::ResetInstance();
        WeaponFixture::TearDown();
    }
};

TEST_F(ShooterRigTest, TheScreenAimPointGoesAlongTheCamerasForwardDirection) {
    for (const auto& [width, height] : {std::pair{1334, 750}, std::pair{1024, 768}}) {
        engine::Screen::Configure(width, height, 326.0f);
        ClearScene();
        ShooterRig* rig = MakeRig({1, 2, 3});
        // The eye is pitched and turned so that its forward direction matches no world axis, and a
        // mistaken axis or sign would show.
        rig->SetRestPose({1, 2, 3}, engine::Quaternion::Euler(-10.0f, 35.0f, 0.0f));
        rig->ApplyPose();
        const engine::Vector3 point = ShooterRig::GetScreenAimPoint();
        EXPECT_FLOAT_EQ(point.x, width * 0.5f);
        EXPECT_FLOAT_EQ(point.y, height * 0.5f);
        engine::Camera* camera = rig->get_Camera();
        // The middle of the screen, (667, 375) on the 1334 by 750 one, is taken to the near plane;
        // the line from the eye to that point must run along forward.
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
    // The angle falls from 50 at 4:3 to 40 at 16:9, and the aspect midway between gives 45.
    // Aspects outside keep the nearer end: 2 gives 40 and 1 gives 50.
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
    // SkipNextReset uses up one ResetRig: the first leaves the yaw at 20, the second brings it to
    // 0.
    rig->SkipNextReset();
    rig->ResetRig();
    EXPECT_FLOAT_EQ(rig->get_AimAngles().y, 20.0f);
    rig->ResetRig();
    EXPECT_FLOAT_EQ(rig->get_AimAngles().y, 0.0f);
    EXPECT_FALSE(ShooterRig::get_Instance()->StartKillCamera(nullptr, nullptr, nullptr));
}

// A camera shot whose one stop stands at (0, 1, 0) turned 40 degrees to the right.
class TurnedShot : public game::RigCameraShot {
public:
    void Setup(bool) override {}
    // The track position is ignored, and the limits and the last value stay as the caller passed
    // them in.
    void Evaluate(float, engine::Vector3& restPosition, engine::Quaternion& restRotation,
                  std::shared_ptr<const game::RigShotLimits>&, float&) override {
        restPosition = {0.0f, 1.0f, 0.0f};
        restRotation = engine::Quaternion::Euler(0.0f, 40.0f, 0.0f);
    }
    [[nodiscard]] float GetStopPosition(int) const override { return 0.0f; }
    [[nodiscard]] int get_ViewPointCount() const override { return 0; }
    [[nodiscard]] engine::Quaternion GetViewPointRotation(int) const override { return engine::Quaternion::identity; }
    [[nodiscard]] float get_TrackLength() const override { return 1.0f; }
};

// The aim angles count from the shot's rest rotation; without a shot, from the
// world axes, the rig standing at its rest position.
TEST_F(ShooterRigTest, OnlyACameraShotTurnsTheEyeFromItsRestRotation) {
    ShooterRig* rig = MakeRig({1, 2, 3});
    rig->get_transform()->set_rotation(engine::Quaternion::Euler(0.0f, 40.0f, 0.0f));
    Step(1);
    EXPECT_NEAR(rig->get_RestRotation().get_eulerAngles().y, 40.0f, 1e-3f) << "taken at the start";
    rig->set_AimAngles({0.0f, 10.0f, 0.0f});
    Step(1);
    // The rest rotation of 40 is left out while no shot is set, so the eye stands at the aim's 10
    // alone.
    EXPECT_NEAR(rig->get_transform()->get_eulerAngles().y, 10.0f, 1e-3f);
    EXPECT_NEAR((rig->get_transform()->get_position() - engine::Vector3(1, 2, 3)).get_magnitude(), 0.0f, 1e-4f);

    TurnedShot shot;
    rig->SetCameraShot(&shot, false);
    Step(1);
    // The shot's rest turn of 40 plus the aim's 10.
    EXPECT_NEAR(rig->get_transform()->get_eulerAngles().y, 50.0f, 1e-3f);
    EXPECT_NEAR(rig->get_transform()->get_position().y, 1.0f, 1e-4f);
    // The rig keeps the pointer and evaluates the shot on later frames, so it is taken off before
    // the local shot goes away.
    rig->SetCameraShot(nullptr, false);
}

// An object without a camera cannot be the eye: the rig removes itself unregistered.
TEST_F(ShooterRigTest, ARigWithoutACameraRemovesItselfAndIsNotTheInstance) {
    engine::GameObject* object = engine::GameObject::Create("Not an eye");
    object->AddComponent<ShooterRig>();
    Step(1);
    EXPECT_FALSE(ShooterRig::get_Exists());
    EXPECT_EQ(ShooterRig::get_Instance(), nullptr);
    EXPECT_EQ(object->GetComponent<ShooterRig>(), nullptr);
    EXPECT_NE(object->get_tag(), ShooterRig::kRigTag);
}

TEST_F(ShooterRigTest, AHalfMoveWeightSitsHalfwayAndAHeldRigIsLeftAsItIs) {
    ShooterRig* rig = MakeRig();
    Step(1);
    // The rest pose is at the origin without a turn, so a weight of 0.5 towards x 4 and yaw 90
    // gives x 2 and yaw 45.
    rig->SetOverridePose({4.0f, 0.0f, 0.0f}, engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    rig->StartBlend(0.5f, 0.0f);
    rig->ApplyPose();
    EXPECT_NEAR(rig->get_transform()->get_position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(rig->get_transform()->get_eulerAngles().y, 45.0f, 1e-3f);

    // The aim is moved and the blend ended while the rig is held; neither shows until the hold is
    // lifted, when a frame gives x 0 and yaw 30.
    rig->set_Hold(true);
    rig->set_AimAngles({0.0f, 30.0f, 0.0f});
    rig->StartBlend(0.0f, 0.0f);
    Step(2);
    EXPECT_NEAR(rig->get_transform()->get_position().x, 2.0f, 1e-4f) << "a held rig is not posed";
    EXPECT_NEAR(rig->get_transform()->get_eulerAngles().y, 45.0f, 1e-3f);
    rig->set_Hold(false);
    Step(1);
    EXPECT_NEAR(rig->get_transform()->get_position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(rig->get_transform()->get_eulerAngles().y, 30.0f, 1e-3f);
}

TEST_F(ShooterRigTest, AnExtraOffsetKeepsTheEyeAboveTheGround) {
    // The box is one high and centred at -0.5, so its top is at y 0.
    auto* ground = Place<engine::BoxCollider>("Ground", {0, -0.5f, 0});
    ground->get_gameObject()->set_layer(16);
    ground->set_size({50, 1, 50});
    ShooterRig* rig = MakeRig({0, 1, 0});
    Step(1);
    // The offset alone would put the eye at 1 - 3 = -2; it is held 0.25 above the ground instead,
    // while the forward part of 2 is kept in full.
    rig->set_ExtraOffset({0, -3, 2});
    rig->BlendExtraWeight(1.0f, 0.0f);
    rig->ApplyPose();
    EXPECT_NEAR(rig->get_transform()->get_position().y, 0.25f, 1e-4f);
    EXPECT_NEAR(rig->get_transform()->get_position().z, 2.0f, 1e-4f);
    rig->set_ExtraOffset({0, 2, 0});
    rig->ApplyPose();
    EXPECT_NEAR(rig->get_transform()->get_position().y, 3.0f, 1e-4f);
}

TEST_F(ShooterRigTest, TheGyroscopeViewTurnsTheEyeInsteadOfTheAimWhileItsSwitchIsOn) {
    ShooterRig* rig = MakeRig();
    Step(1);
    rig->set_AimAngles({0.0f, 30.0f, 0.0f});
    Step(1);
    const engine::Vector3 aimed = rig->get_transform()->get_forward();
    // A yaw of 30 gives a forward x of sin 30, which is 0.5.
    ASSERT_GT(aimed.x, 0.4f) << "the aim turns the eye to the right";
    // The device looks to the left: with the switch on the eye follows the device.
    engine::Input::SetGyroscope(engine::Quaternion::Euler(0.0f, -90.0f, 0.0f), engine::Vector3::zero);
    game::GyroAim::get_GyroscopeView().SetValue(true, false);
    Step(2);
    EXPECT_TRUE(engine::Input::get_gyro().get_enabled());
    const engine::Vector3 turned = rig->get_transform()->get_forward();
    EXPECT_GT(std::fabs(turned.x - aimed.x), 0.3f) << "the gyroscope sets the rotation, not the aim";
    // The eye must match the converted attitude itself; had the aim of 30 been added on top, the
    // angle between the two would be about 30 rather than 0.
    const engine::Quaternion device = game::MathUtil::ConvertAttitude(engine::Input::get_gyro().get_attitude());
    EXPECT_NEAR(engine::Quaternion::Angle(rig->get_transform()->get_rotation(), device), 0.0f, 0.01f)
        << "the rest of the frame does not compose the pose again";
    // Switched off, the aim pose comes back.
    game::GyroAim::get_GyroscopeView().SetValue(false, false);
    Step(1);
    EXPECT_NEAR(rig->get_transform()->get_forward().x, aimed.x, 1e-4f);
    // A device without a gyroscope clears the switch on the first frame.
    engine::SystemInfoSettings settings;
    // The switch is turned on again after the device lost its gyroscope, so the rig's own frame
    // has to turn it off.
    settings.supportsGyroscope = false;
    engine::SystemInfo::Configure(settings);
    game::GyroAim::get_GyroscopeView().SetValue(true, false);
    Step(1);
    EXPECT_FALSE(game::GyroAim::get_GyroscopeView().get_BoolValue());
}

TEST_F(ShooterRigTest, WithTheViewEffectsManagerTheWorldCamerasFirstDivisorReturnsToOne) {
    engine::GameObject* world = engine::GameObject::Create("World");
    // The rig reaches the world camera by this tag, so the camera is set up before the rig's first
    // frame.
    world->set_tag(ShooterRig::kWorldCameraTag);
    world->AddComponent<engine::Camera>();
    ShooterRig* rig = MakeRig();
    Step(1);
    game::GyroAim* zoom = rig->get_WorldCameraZoom();
    ASSERT_NE(zoom, nullptr);
    // Two frames with the same rig: the divisor of 2 survives the first, and goes back to 1 only
    // once the manager exists.
    zoom->SetDivisorA(2.0f);
    Step(1);
    EXPECT_FLOAT_EQ(zoom->get_DivisorA(), 2.0f) << "without the manager the divisor stays";
    engine::GameObject::Create("Effects")->AddComponent<game::ViewEffectsManager>();
    Step(1);
    EXPECT_FLOAT_EQ(zoom->get_DivisorA(), 1.0f);
}

TEST_F(ShooterRigTest, APrefabSetsTheRigsBlendLoopStopShakeAndStartingSway) {
    TempAssets assets;
    // The shake reference, 12, is the id of the Animation on the child object; the copy made by
    // Instantiate has to carry that link along.
    assets.Write("Resources/Rigs/Eye.prefab.json", R"({"objects": [{"id": 1, "name": "Eye", "components": [
        {"id": 2, "type": "engine.Transform"},
        {"id": 3, "type": "engine.Camera"},
        {"id": 4, "type": "ShooterRig", "fields": {"realTimeBlend": 0.5, "loopStopIndex": 2,
                                                   "baseSwayAmount": 1.5, "shakeAnimation": {"ref": 12}}}],
        "children": [{"id": 10, "name": "Shake", "components": [{"id": 11, "type": "engine.Transform"},
                                                                {"id": 12, "type": "engine.Animation"}]}]}]})");
    engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>("Rigs/Eye");
    ASSERT_NE(prefab, nullptr);
    auto* eye = engine::Object::Instantiate(prefab);
    ShooterRig* rig = eye->GetComponent<ShooterRig>();
    ASSERT_NE(rig, nullptr);
    Step(1);
    EXPECT_EQ(rig->get_LoopStopIndex(), 2);
    EXPECT_FLOAT_EQ(rig->get_RealTimeBlend(), 0.5f);
    EXPECT_FLOAT_EQ(rig->get_SwayAmount(), 1.0f) << "the configured sway, clamped, is the starting sway";
    ASSERT_NE(rig->get_ShakeAnimation(), nullptr);
    EXPECT_EQ(rig->get_ShakeAnimation()->get_gameObject()->get_name(), "Shake");
}

TEST_F(ShooterRigTest, AShakePlaysTheDefaultClipAndWaitsOneOverTheSettingsShakeRate) {
    ShooterRig* rig = MakeRig();
    engine::GameObject* shakeObject = engine::GameObject::Create("Shake");
    shakeObject->get_transform()->SetParent(rig->get_transform(), false);
    auto* shake = shakeObject->AddComponent<engine::Animation>();
    shake->AddClip(engine::AnimationClip::Create("jolt", 0.3f), "jolt");
    shake->AddClip(engine::AnimationClip::Create("rumble", 0.3f), "rumble");
    rig->set_ShakeAnimation(shake);
    Step(1);
    struct Case {
        float rate;
        float cooldown;
    };
    // The cooldown is one over the rate, 1 / 4 = 0.25 s; a rate of 0 gives no cooldown instead of
    // a division by zero.
    for (const Case c : {Case{4.0f, 0.25f}, Case{0.0f, 0.0f}}) {
        SCOPED_TRACE(c.rate);
        shake->Stop();
        // Half a second is longer than the 0.25 s cooldown of the first case, so the second case
        // starts with none left.
        StepSeconds(0.5f);
        ASSERT_FLOAT_EQ(rig->get_ShakeCooldown(), 0.0f);
        auto settings = engine::ScriptableObject::CreateInstance<game::GlobalSettings>();
        settings->set_ShakeRate(c.rate);
        game::GameDatabase::get_Instance().set_GlobalSettings(settings);
        // Moved off its place first, to show that PlayShake puts the shaken object back to zero.
        shakeObject->get_transform()->set_localPosition({0, 1, 0});
        rig->PlayShake();
        EXPECT_TRUE(shake->IsPlaying("jolt")) << "the first clip is the default";
        EXPECT_FALSE(shake->IsPlaying("rumble"));
        EXPECT_EQ(shakeObject->get_transform()->get_localPosition(), engine::Vector3::zero);
        EXPECT_FLOAT_EQ(rig->get_ShakeCooldown(), c.cooldown);
    }
}

}  // namespace

namespace {

// The mission end calms the view but leaves the track where it is; the next
// full reset puts it and the mount's scene component back to nothing.
TEST_F(ShooterRigTest, TheMissionEndResetKeepsTheTrackAndTheFullResetClearsTheMount) {
    ShooterRig* rig = MakeRig();
    Step(1);
    auto* sceneComponent =
        engine::GameObject::Create("MountPoints")->AddComponent<game::RigMountSceneComponent>();
    // The mount, track, zoom and weights are all moved off their cleared state, so that both
    // resets have something to keep or clear.
    rig->set_MountSceneComponent(sceneComponent);
    rig->SetTrackPosition(0.6f);
    rig->set_ForcedZoomInput(1.0f);
    rig->BlendExtraWeight(1.0f, 0.0f);
    rig->BlendMoveWeight(1.0f, 0.0f);
    rig->get_CameraZoom()->SetFieldOfView(20.0f);

    // The mission end keeps the track position, forced zoom and mount, and clears the move weight,
    // the camera's zoom and the sway.
    rig->ResetForMissionEnd();
    EXPECT_FLOAT_EQ(rig->get_TrackPosition(), 0.6f);
    EXPECT_FLOAT_EQ(rig->get_ForcedZoomInput(), 1.0f);
    EXPECT_FLOAT_EQ(rig->get_MoveWeight(), 0.0f);
    EXPECT_FLOAT_EQ(rig->get_CameraZoom()->get_FieldOfView(), rig->get_CameraZoom()->get_BaseValue());
    EXPECT_FLOAT_EQ(rig->get_SwayAmount(), 0.0f);
    EXPECT_EQ(rig->get_MountSceneComponent(), sceneComponent);

    rig->ResetRig();
    EXPECT_FLOAT_EQ(rig->get_TrackPosition(), 0.0f);
    EXPECT_FLOAT_EQ(rig->get_ForcedZoomInput(), 0.0f);
    EXPECT_EQ(rig->get_MountSceneComponent(), nullptr);
}

}  // namespace
