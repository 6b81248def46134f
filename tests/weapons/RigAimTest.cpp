/*
 * Checks how the shooter rig arrives at its aim: limits and the spheres that change them,
 * immediate and timed turns, touch input, sway and recoil. Angles are in degrees with pitch in x
 * and yaw in y; negative pitch looks up and positive yaw looks right. Some tests call a rig method
 * and read the result at once, others step frames of a sixtieth of a second and compare with
 * values worked out by hand. The options that switch off sway and recoil are static, so a test
 * that turns one on has to turn it off again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/AppRoot.h"
#include "weapons/PlayerShooter.h"
#include "weapons/WeaponFixture.h"

namespace {

using game::ShooterRig;

// The recoil test computes its expected first frame from this, so it has to match the length of
// the frame that Step runs.
constexpr float kFrame = 1.0f / 60.0f;

// A sphere 10 ahead of the rig at the given pitch and yaw (degrees).
engine::Vector3 At(float pitch, float yaw, float distance = 10.0f) {
    // The result is a position relative to the origin, where the rig stands. At(0, 80) lies far to
    // the right and At(-40, 0) lies above.
    return engine::Quaternion::Euler(pitch, yaw, 0.0f) * engine::Vector3::forward * distance;
}

// The angular half-size of a sphere of radius 1 at distance 10.
const float kHalf = 1.0f / (10.0f * 6.2832f) * 360.0f;

class RigAimTest : public WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        rig = MakeRig();
        Step(1);
    }
    ShooterRig* rig = nullptr;
};

// The plain limits are 30 degrees of pitch and 70 of yaw to either side. A widening sphere moves a
// limit outwards where it reaches past it, while a confining sphere replaces the limits with its
// own outline.
TEST_F(RigAimTest, TheAimIsClampedToTheLimitsWidenedOrConfinedBySpheres) {
    struct Case {
        const char* name;
        engine::Vector3 widen;
        float widenRadius;
        engine::Vector3 confine;
        float confineRadius;
        engine::Vector3 aim;
        float pitch, yaw;
    };
    const engine::Vector3 none = engine::Vector3::zero;
    // A radius of 1 at distance 10 spans about 5.73 degrees to each side, so widening at yaw 80
    // lets the aim reach 85.73 while the left limit stays at -70. Radius 5 straight ahead spans
    // about 28.6, which is inside both limits and changes nothing. Confining wins over widening in
    // the last case.
    for (const Case& c : {
             Case{"plain limits", none, 0, none, 0, {-45, 100, 0}, -30, 70},
             Case{"plain limits low", none, 0, none, 0, {45, -100, 0}, 30, -70},
             Case{"widen straight ahead", At(0, 0), 5, none, 0, {-45, 100, 0}, -30, 70},
             Case{"widen right", At(0, 80), 1, none, 0, {0, 100, 0}, 0, 80 + kHalf},
             Case{"widen right keeps left", At(0, 80), 1, none, 0, {0, -100, 0}, 0, -70},
             Case{"widen up", At(-40, 0), 1, none, 0, {-60, 0, 0}, -40 - kHalf, 0},
             Case{"widen inside limits", At(-10, 20), 1, none, 0, {-45, 100, 0}, -30, 70},
             Case{"confine ahead", none, 0, At(0, 0), 1, {-45, 100, 0}, -kHalf, kHalf},
             Case{"confine pins", At(0, 80), 1, At(5, 20), 0, {-45, 100, 0}, 5, 20},
         }) {
        // Both spheres are set for each case because they stay on the rig. A sphere at the zero
        // vector counts as none; a radius of 0 alone does not, since the last case pins the aim to
        // one direction with it.
        rig->SetWidenSphere(c.widen.x, c.widen.y, c.widen.z, c.widenRadius);
        rig->SetConfineSphere(c.confine.x, c.confine.y, c.confine.z, c.confineRadius);
        rig->set_AimAngles(c.aim);
        rig->ClampAim();
        EXPECT_NEAR(rig->get_AimAngles().x, c.pitch, 1e-3f) << c.name;
        EXPECT_NEAR(rig->get_AimAngles().y, c.yaw, 1e-3f) << c.name;
    }
}

TEST_F(RigAimTest, TheLowerLimitFactorScalesOnlyTheLowLimitAndTheHighNeverFallsBelowIt) {
    // The high limit of -60 lies below the low one of -50, so it is raised to -50 and the range
    // shrinks to a single angle.
    rig->SetYawLimits(-50.0f, -60.0f);
    EXPECT_FLOAT_EQ(rig->get_YawMin(), -50.0f);
    EXPECT_FLOAT_EQ(rig->get_YawMax(), -50.0f);
    // The factor is set before the limits, which are scaled as they come in: -20 * 2 = -40, while
    // the high limit of 30 stays.
    rig->set_YawLowerFactor(2.0f)->SetYawLimits(-20.0f, 30.0f);
    EXPECT_FLOAT_EQ(rig->get_YawMin(), -40.0f);
    EXPECT_FLOAT_EQ(rig->get_YawMax(), 30.0f);
    rig->set_PitchLowerFactor(0.5f);
    rig->SetPitchLimits(-40.0f, 10.0f);
    EXPECT_FLOAT_EQ(rig->get_PitchMin(), -20.0f);
    EXPECT_FLOAT_EQ(rig->get_PitchMax(), 10.0f);
    // The argument is a point, not a set of angles. (-5, 0, 10) lies at a yaw of about -26.6,
    // within -40 to 30; (10, 0, 1) lies at about 84.3, outside it.
    EXPECT_TRUE(rig->IsWithinYawLimits({-5, 0, 10}));
    EXPECT_FALSE(rig->IsWithinYawLimits({10, 0, 1}));
}

TEST_F(RigAimTest, AimAtWithoutDurationTurnsInTheSameFrameAndFadesTouchAimBackIn) {
    // A duration of 0 finishes the turn inside the call: the angles and the transform are both
    // checked before a frame has run.
    rig->AimAt({10.0f, 0.0f, 10.0f}, 0.0f);
    EXPECT_NEAR(rig->get_AimAngles().y, 45.0f, 1e-3f);
    const engine::Vector3 forward = rig->get_transform()->get_forward();
    EXPECT_NEAR(forward.x, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(forward.z, std::sqrt(0.5f), 1e-4f);
    EXPECT_FLOAT_EQ(rig->get_TouchLock(), 0.0f);
    // Touch aim does not return at full strength but starts near 0 and has reached 1 after the
    // 0.55 seconds stepped below.
    EXPECT_LT(rig->get_TouchFadeIn(), 0.1f);
    StepSeconds(0.55f);
    EXPECT_FLOAT_EQ(rig->get_TouchFadeIn(), 1.0f);
}

TEST_F(RigAimTest, ATimedTurnEasesToTheTargetAndDiscardsTouchMovementMeanwhile) {
    rig->AimAt(At(-10.0f, -30.0f), 0.5f);
    // This input arrives while the turn is running. The turn still ends on exactly -10 and -30, so
    // the input is neither applied nor saved up for later.
    rig->AddAimInput(400.0f, 400.0f);
    Step(1);
    const engine::Vector3 early = rig->get_AimAngles();
    EXPECT_GT(early.y, -30.0f);
    EXPECT_LT(early.y, 0.0f);
    StepSeconds(0.5f);
    EXPECT_FALSE(rig->get_IsRotating());
    EXPECT_NEAR(rig->get_AimAngles().x, -10.0f, 1e-3f);
    EXPECT_NEAR(rig->get_AimAngles().y, -30.0f, 1e-3f);
}

TEST_F(RigAimTest, TouchMovementTurnsTheViewOnceTheTurnLockIsOver) {
    rig->set_TouchSensitivity(0.2f);
    // Two seconds of steady input, long enough for touch aim to take effect. The input's sign is
    // opposite to the turn's: -40 in x raises the yaw.
    for (int i = 0; i < 120; ++i) {
        rig->AddAimInput(-40.0f, 0.0f);  // finger moving right
        Step(1);
    }
    EXPECT_GT(rig->get_AimAngles().y, 0.0f);
    EXPECT_GT(rig->get_TouchAcceleration(), 0.15f);
    const float yaw = rig->get_AimAngles().y;
    // Four seconds without input: the view holds its yaw with no glide, and the acceleration sinks
    // back to its resting 0.15.
    for (int i = 0; i < 240; ++i) Step(1);
    EXPECT_FLOAT_EQ(rig->get_AimAngles().y, yaw);
    EXPECT_NEAR(rig->get_TouchAcceleration(), 0.15f, 1e-4f);
}

// Only the application root's shooter holds the aim, whether or not its object is active.
TEST_F(RigAimTest, TouchAimWaitsWhileTheRootsShooterIsHeld) {
    auto* root = engine::GameObject::Create("Root")->AddComponent<game::AppRoot>();
    game::PlayerShooter* shooter = MakeShooter({});
    struct Case {
        const char* name;
        bool rootsShooter;
        bool held;
        bool active;
        bool applies;
    };
    // The last case differs from the first only in whom the root points to. The shooter is held in
    // both, yet touch aim goes ahead when the root has no shooter. Deactivating a held shooter
    // does not release the aim.
    for (const Case& c : {Case{"root's shooter held", true, true, true, false},
                          Case{"root's shooter held and inactive", true, true, false, false},
                          Case{"root's shooter free", true, false, true, true},
                          Case{"held shooter not the root's", false, true, true, true}}) {
        root->set_Shooter(c.rootsShooter ? shooter : nullptr);
        shooter->set_HoldByScript(c.held);
        shooter->get_gameObject()->SetActive(c.active);
        EXPECT_EQ(rig->ApplyTouchAim(), c.applies) << c.name;
    }
}

TEST_F(RigAimTest, SwayFollowsThePhasesAndTheOptionClearsIt) {
    // The first two values are phase speeds in degrees per second and the last two are amplitudes.
    // An amount of 0.5 scales those to 1 in x and 0.25 in y, the bounds checked below.
    rig->set_SwayTuning(60.0f, 30.0f, 2.0f, 0.5f);
    rig->set_SwayAmount(0.5f);
    // Moves the phases away from zero, because the later checks compare with multiples of these
    // angles.
    StepSeconds(0.37f);
    const engine::Vector3 start = rig->get_SwayAngles();
    EXPECT_NE(start.x, 0.0f);
    EXPECT_LE(std::abs(start.x), 1.0f);
    EXPECT_LE(std::abs(start.y), 0.25f);
    struct Case {
        int frames;
        float x, y;  // multiples of the start angles
    };
    // 60 and 30 degrees per second: 3 s turn x by 180 and y by 90 degrees.
    const float cosY = 0.25f * std::cos(std::asin(start.y / 0.25f));
    int stepped = 0;
    // Frame counts are totals from the start, so the loop steps the difference. After 360 frames x
    // has made a full turn and y half of one, hence 1 and -1; after 720 both are back.
    for (const Case& c : {Case{180, -1.0f, 0.0f}, Case{360, 1.0f, -1.0f}, Case{720, 1.0f, 1.0f}}) {
        Step(c.frames - stepped);
        stepped = c.frames;
        EXPECT_NEAR(rig->get_SwayAngles().x, c.x * start.x, 2e-3f) << c.frames;
        // A multiplier of 0 marks the quarter turn, where the sine has become a cosine. Its sign
        // cannot be recovered from the start angle, so magnitudes are compared.
        if (c.y != 0.0f) EXPECT_NEAR(rig->get_SwayAngles().y, c.y * start.y, 2e-3f) << c.frames;
        else EXPECT_NEAR(std::abs(rig->get_SwayAngles().y), std::abs(cosY), 2e-3f) << c.frames;
    }
    rig->set_SwayAmount(0.25f);
    // Six seconds bring the x phase round once, so the halved amount shows as exactly half the
    // start angle.
    Step(360);
    EXPECT_NEAR(rig->get_SwayAngles().x, 0.5f * start.x, 2e-3f);
    ShooterRig::get_NoSway().set_Value(true);
    EXPECT_EQ(rig->get_SwayAngles(), engine::Vector3::zero);
    EXPECT_FLOAT_EQ(rig->get_SwayAmount(), 0.0f);
    ShooterRig::get_NoSway().set_Value(false);
}

TEST_F(RigAimTest, TheRecoilSpringKicksUpAndSettlesBackToRest) {
    // Both ends of the angle range are 0, which fixes the kick's direction. The other two values
    // are the damping, 2, and the spring's strength, 45.
    rig->set_RecoilTuning(0, 0, 2.0f, 45.0f);
    rig->AddRecoilKick(0.0f);
    EXPECT_EQ(rig->get_RecoilVelocity(), engine::Vector3::zero);
    rig->AddRecoilKick(10.0f);
    EXPECT_EQ(rig->get_RecoilVelocity(), engine::Vector3(-10.0f, 0.0f, 0.0f));
    // Damping comes first: -10 * (1 - 2/60) is about -9.667. The angle then moves by that velocity
    // over one frame, to about -0.161.
    Step(1);
    // One sub-step of a frame: damping, then the spring from zero angles.
    const float v = -10.0f * (1.0f - kFrame * 2.0f);
    EXPECT_NEAR(rig->get_RecoilVelocity().x, v, 1e-4f);
    EXPECT_NEAR(rig->get_RecoilAngles().x, v * kFrame, 1e-5f);
    float peak = 0.0f;
    for (int i = 0; i < 180; ++i) {
        Step(1);
        // Upwards is negative, so the highest point of the kick is the minimum.
        peak = std::min(peak, rig->get_RecoilAngles().x);
    }
    EXPECT_LT(peak, -0.15f);
    EXPECT_EQ(rig->get_RecoilVelocity(), engine::Vector3::zero);
    // The spring's pull dies out below its threshold: the angles stop within it.
    EXPECT_LT(std::abs(rig->get_RecoilAngles().x), 0.5f / 45.0f + 1e-4f);

    struct Case {
        int angle;
        float x, y;
    };
    // A kick splits into -cos(angle) for x and sin(angle) for y. At 90 degrees all 4 goes
    // sideways; at -30 it gives about -3.46 and -2.
    for (const Case& c : {Case{90, 0.0f, 4.0f}, Case{-30, -4.0f * std::cos(0.5235988f), -2.0f}}) {
        // Clears what the previous kick left, which would otherwise add to the next one. The
        // tuning is set again after the reset.
        rig->ResetRig();
        rig->set_RecoilTuning(c.angle, c.angle, 2.0f, 45.0f);
        rig->AddRecoilKick(4.0f);
        EXPECT_NEAR(rig->get_RecoilVelocity().x, c.x, 1e-4f) << c.angle;
        EXPECT_NEAR(rig->get_RecoilVelocity().y, c.y, 1e-4f) << c.angle;
    }
    ShooterRig::get_NoRecoil().set_Value(true);
    EXPECT_EQ(rig->get_RecoilVelocity(), engine::Vector3::zero);
    rig->AddRecoilKick(4.0f);
    EXPECT_EQ(rig->get_RecoilVelocity(), engine::Vector3::zero);
    ShooterRig::get_NoRecoil().set_Value(false);
}

TEST_F(RigAimTest, WrappingKeepsBothEndsOfTheHalfTurn) {
    // 180 and -180 are the same direction but each is kept as given, so comparing wrapped angles
    // can still find them different. 540.5 loses two half turns twice, ending at -179.5.
    const engine::Vector3 wrapped = ShooterRig::WrapEuler180({180.0f, -180.0f, 540.5f});
    EXPECT_FLOAT_EQ(wrapped.x, 180.0f);
    EXPECT_FLOAT_EQ(wrapped.y, -180.0f);
    EXPECT_FLOAT_EQ(wrapped.z, 180.5f - 360.0f);
}

}  // namespace
