/*
 * Drives ScopeOverlayController::ApplySlowMotion, both directly and through the shooter's scope
 * camera step, and checks what it changes. A call depends on the shooter's active ability and the
 * loaded record, and its results show in three places: the rig's steadiness, the time scale and
 * the pitch of audio sources. Without the ability nothing changes; the flag passed in decides on
 * the time effects alone. The effect block count is static and the time controller is shared
 * through get_Instance, so TearDown puts both back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/MissionRootFixture.h"
#include "app/TimeScaleController.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Time.h"
#include "screens/ScopeOverlayController.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"
#include "weapons/ShooterRig.h"

namespace {

using game::ScopeOverlayController;

// A booted root whose slow-motion record halves the time scale and lowers the
// pitch; its first two factors speed up reloads and never reach the overlay.
class SlowMotionTest : public MissionRootFixture {
protected:
    // Leaves the test with no slow-motion ability active, a scale of 1 and two audio sources that
    // differ in their tag.
    void SetUp() override {
        MissionRootFixture::SetUp();
        // The tests expect 0.5 for both the time scale and the steadiness factor, and 0.7 from
        // factor4 for the pitch.
        LoadDatabase({{"Items", "ItemDefinition", {{{"id", "coins"}}}},
                      {"ConsumableFiveFactor", "FiveFactorConsumable",
                       {{{"id", "slow"},
                         {"walletItemId", "slows"},
                         {"factor0", "1.5"},
                         {"factor1", "1.25"},
                         {"factor2", "0.5"},
                         {"factor3", "0.5"},
                         {"factor4", "0.7"}}},
                       false}});
        BootRoot();
        shooter = engine::GameObject::Create("Shooter")->AddComponent<game::PlayerShooter>();
        shooter->Setup({});
        root->set_Shooter(shooter);
        plainSource = engine::GameObject::Create("Sound")->AddComponent<engine::AudioSource>();
        engine::GameObject* kept = engine::GameObject::Create("Music");
        // The tag exempts this source from the pitch change: it stays at 1.0 while the untagged
        // one drops to 0.7.
        kept->set_tag(ScopeOverlayController::AudioTagKeepPitch);
        keptSource = kept->AddComponent<engine::AudioSource>();
        time = game::TimeScaleController::get_Instance();
        time->ResetScale(100);
        Step();
    }
    // The scene's rig, made with its camera when the boot made none.
    game::ShooterRig* MakeRig() {
        // Reuses an existing rig, so that the test sets up the same one get_Instance hands out.
        game::ShooterRig* rig = game::ShooterRig::get_Instance();
        if (rig == nullptr) {
            engine::GameObject* rigObject = engine::GameObject::Create("Rig");
            rigObject->AddComponent<engine::Camera>();
            rig = rigObject->AddComponent<game::ShooterRig>();
        }
        Step();
        return rig;
    }
    void TearDown() override {
        // A static count left at 1 would hold back slow motion in the next test.
        game::PlayerShooter::set_EffectBlockCount(0);
        // A test that ends while paused would otherwise leave the shared controller paused.
        time->Resume();
        time->ResetScale(100);
        MissionRootFixture::TearDown();
    }

    // These pointers are set in SetUp and not freed here, as the components belong to their game
    // objects.
    game::PlayerShooter* shooter = nullptr;
    engine::AudioSource* plainSource = nullptr;
    engine::AudioSource* keptSource = nullptr;
    game::TimeScaleController* time = nullptr;
};

// Withholds one condition at a time: no ability, then a block count of 1, then a false flag each
// leave the scale at 1. The last call has all three in place and reaches 0.5.
TEST_F(SlowMotionTest, OnlyTheSlowMotionAbilityAsksForTheSlowerScale) {
    ScopeOverlayController::ApplySlowMotion(true);
    EXPECT_FLOAT_EQ(time->get_Scale(), 1.0f);
    shooter->get_AimController()->ActivateAbility(ScopeOverlayController::SlowMotionKind);
    ASSERT_TRUE(shooter->get_AimController()->HasAbilities(ScopeOverlayController::SlowMotionKind));
    game::PlayerShooter::set_EffectBlockCount(1);
    ScopeOverlayController::ApplySlowMotion(true);
    EXPECT_FLOAT_EQ(time->get_Scale(), 1.0f);
    game::PlayerShooter::set_EffectBlockCount(0);
    ScopeOverlayController::ApplySlowMotion(false);
    EXPECT_FLOAT_EQ(time->get_Scale(), 1.0f);
    ScopeOverlayController::ApplySlowMotion(true);
    EXPECT_FLOAT_EQ(time->get_Scale(), 0.5f);
    // The controller's scale must also reach the engine's own clock.
    EXPECT_FLOAT_EQ(engine::Time::get_timeScale(), 0.5f);
    EXPECT_FLOAT_EQ(plainSource->get_pitch(), 0.7f);
    EXPECT_FLOAT_EQ(keptSource->get_pitch(), 1.0f);
}

// The record's steadiness factor scales the rig's steadiness whether or not
// the time effects apply.
TEST_F(SlowMotionTest, TheSteadinessFactorAppliesEvenWithoutTheTimeEffects) {
    game::ShooterRig* rig = MakeRig();
    // ApplySlowMotion is given no rig, so the checks below hold only if the shared instance is
    // this one.
    ASSERT_EQ(game::ShooterRig::get_Instance(), rig);
    // Equal base and current sway give a steadiness of 1; a sway of 0.4 against the base of 0.8
    // gives 0.5.
    rig->set_BaseSwayAmount(0.8f);
    rig->set_SwayAmount(0.8f);
    ASSERT_FLOAT_EQ(rig->get_Steadiness(), 1.0f);
    ScopeOverlayController::ApplySlowMotion(false);
    EXPECT_FLOAT_EQ(rig->get_Steadiness(), 1.0f) << "no slow-motion ability";
    shooter->get_AimController()->ActivateAbility(ScopeOverlayController::SlowMotionKind);
    ScopeOverlayController::ApplySlowMotion(false);
    EXPECT_FLOAT_EQ(rig->get_Steadiness(), 0.5f);
    EXPECT_FLOAT_EQ(rig->get_SwayAmount(), 0.4f);
    EXPECT_FLOAT_EQ(time->get_Scale(), 1.0f) << "the time effects stay off";
    ScopeOverlayController::ApplySlowMotion(true);
    // The factor multiplies the current steadiness, so calls compound: 1.0 * 0.5 = 0.5, then 0.5 *
    // 0.5 = 0.25.
    EXPECT_FLOAT_EQ(rig->get_Steadiness(), 0.25f);
    EXPECT_FLOAT_EQ(time->get_Scale(), 0.5f);
}

// The shooter's scope camera step hands its flag on: the steadiness factor
// every frame, the time effects only once asked for.
TEST_F(SlowMotionTest, TheScopeCameraStepAppliesTheTimeEffectsOnlyWhenAsked) {
    game::ShooterRig* rig = MakeRig();
    rig->set_BaseSwayAmount(0.8f);
    rig->set_SwayAmount(0.8f);
    shooter->get_AimController()->ActivateAbility(ScopeOverlayController::SlowMotionKind);
    // Even with a false flag this applies the steadiness factor once, so the next call starts from
    // 0.5 and ends at 0.25.
    shooter->UpdateScopeCamera(0.5f, false);
    EXPECT_FLOAT_EQ(rig->get_Steadiness(), 0.5f);
    EXPECT_FLOAT_EQ(time->get_Scale(), 1.0f);
    EXPECT_FLOAT_EQ(plainSource->get_pitch(), 1.0f);
    shooter->UpdateScopeCamera(0.5f, true);
    EXPECT_FLOAT_EQ(rig->get_Steadiness(), 0.25f);
    EXPECT_FLOAT_EQ(time->get_Scale(), 0.5f);
    EXPECT_FLOAT_EQ(plainSource->get_pitch(), 0.7f);
}

// Slow motion asked for during a pause is remembered but held back: the engine's scale stays 0,
// and Resume brings in 0.5 instead of 1.
TEST_F(SlowMotionTest, SlowMotionNeverLiftsAPause) {
    shooter->get_AimController()->ActivateAbility(ScopeOverlayController::SlowMotionKind);
    time->Pause();
    // Calls and steps alternate for three frames, so a scale written by either one would show.
    for (int frame = 0; frame < 3; ++frame) {
        ScopeOverlayController::ApplySlowMotion(true);
        Step();
        EXPECT_FLOAT_EQ(engine::Time::get_timeScale(), 0.0f);
    }
    time->Resume();
    // There is no step after Resume, so it must set the engine's scale itself.
    EXPECT_FLOAT_EQ(engine::Time::get_timeScale(), 0.5f);
}

}  // namespace
