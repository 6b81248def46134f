/*
 * Plays one shooter rig through its focus by stepping the game and comparing the sway,
 * sensitivity, time scale and shader look with values worked out by hand. A focus passes through a
 * ramp, a hold and, when it ends by itself, a fade, and the tests find their place in it by the
 * rig's own elapsed times. Those times need the scope ability of the shooter's gun, so the fixture
 * builds gun, rig and shooter and steps once before it touches the tuning values. These values,
 * the profile and the shader globals are shared by the whole process and are put back after each
 * test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/TimeScaleController.h"
#include "engine/Shader.h"
#include "engine/Time.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/GlobalSettings.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "profile/PlayerProfile.h"
#include "presentation/BulletCamera.h"
#include "weapons/ScopeAbility.h"
#include "weapons/WeaponFixture.h"

namespace {

using game::ShooterRig;

// A class-1 gun whose scope ability holds the focus for 2 s, on a shooter beside a rig.
class RigFocusTest : public WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        ASSERT_NE(game::TimeScaleController::get_Instance(), nullptr);
        auto definition = MakeGunDefinition("rifle", 1);
        definition->SetScopeModules(0.0f, 3, 2.0f);
        gun = MakeGun(MakeRecord(definition));
        rig = MakeRig();
        shooter = MakeShooter({gun});
        Step(1);
        ASSERT_NE(gun->get_ScopeAbility(), nullptr);
        ShooterRig::get_FocusSway().SetValue(0.2f);
        ShooterRig::get_FocusSensitivity().SetValue(0.5f);
        ShooterRig::get_FocusTimeScaleStart().SetValue(0.8f);
        ShooterRig::get_FocusTimeScaleEnd().SetValue(0.2f);
        rig->set_FocusFadeDuration(1.0f);
    }
    void TearDown() override {
        // The options are reached through static accessors, so the values from SetUp would carry
        // over into later tests if they were not set back to 1 here.
        for (game::DebugOption* option :
             {&ShooterRig::get_FocusSway(), &ShooterRig::get_FocusSensitivity(), &ShooterRig::get_FocusTimeScaleStart(),
              &ShooterRig::get_FocusTimeScaleEnd()})
            option->SetValue(1.0f);
        game::PlayerProfile::SetInstance(nullptr);
        engine::Shader::ClearGlobals();
        WeaponFixture::TearDown();
    }
    // Steps until the focus has run for `seconds` of its own clock (or ended).
    void RunFocusUntil(float seconds) {
        // The step limit is needed because the clock may never get there: a focus without a scope
        // ability stays active while its timers stand still. Callers must therefore check the
        // state they expect after the call.
        for (int i = 0; i < 2000 && rig->get_IsFocusActive() && FocusElapsed() < seconds; ++i) Step(1);
    }
    // With the fixture's numbers the sum reads 0 to 0.5 in the ramp, 0.5 to 2.5 in the hold and
    // 2.5 to 3.5 in the fade, since the hold timer runs on while fading. SkipFocusHold makes it
    // jump, because the hold timer is set to its full length at once.
    [[nodiscard]] float FocusElapsed() const { return rig->get_FocusRampElapsed() + rig->get_FocusHoldElapsed(); }
    [[nodiscard]] static float TimeScale() { return engine::Time::get_timeScale(); }

    game::RangedWeapon* gun = nullptr;
    ShooterRig* rig = nullptr;
    game::PlayerShooter* shooter = nullptr;
};

TEST_F(RigFocusTest, FocusRampsHoldsAndFadesOutWhenItEndsByItself) {
    rig->set_FocusEndsByItself(true);
    ASSERT_TRUE(rig->StartFocus());
    // A second start is refused while a focus is active.
    EXPECT_FALSE(rig->StartFocus());
    struct Case {
        float seconds;  // since the start
        bool active;
        float sway, sensitivity, timeScale;
    };
    // Ramp 0.5 s + hold 2 s = 2.5 s, then a fade of 1 s. While ramping and holding
    // v = e / 2.5; the sway goes (1 - v)^2 from 1 to 0.2; the time scale from 0.8 to 0.2.
    const auto during = [](float e) {
        // At e = 1 the rest is (1 - 0.4)^2 = 0.36, which gives a sway of 0.488 and a time scale of
        // 0.416. The sensitivity has no ramp and sits at 0.5 from the start.
        const float rest = (1.0f - e / 2.5f) * (1.0f - e / 2.5f);
        return Case{e, true, 0.2f + 0.8f * rest, 0.5f, 0.2f + 0.6f * rest};
    };
    const auto fading = [](float e) {
        const float u = e - 2.5f;
        // Sway and sensitivity fade linearly, but the time scale eases in and out. At u = 0.25 the
        // eased value is 0.125, so the time scale is 0.3 while the sway is already 0.4; both
        // halves of the curve meet at 0.5.
        const float eased = u < 0.5f ? 2.0f * u * u : 1.0f - 2.0f * (1.0f - u) * (1.0f - u);
        return Case{e, true, 0.2f + 0.8f * u, 0.5f + 0.5f * u, 0.2f + 0.8f * eased};
    };
    // The focus clock follows the game clock, which the focus itself slows: each
    // case waits until the focus has run for its time and expects the values there.
    for (float wanted : {0.25f, 1.0f, 2.0f, 2.75f, 3.25f, 3.6f}) {
        // One focus runs through all the cases, so the wanted times have to rise.
        float e = 0.0f;
        for (int i = 0; i < 1000 && rig->get_IsFocusActive(); ++i) {
            // The values are compared at the time really reached, because a step can carry the
            // clock past the wanted time.
            e = rig->get_FocusRampElapsed() + rig->get_FocusHoldElapsed();
            if (e >= wanted) break;
            Step(1);
        }
        // For 3.6 the loop stops because the focus has ended, and every scale must be back at 1.
        const Case c = !rig->get_IsFocusActive() ? Case{wanted, false, 1.0f, 1.0f, 1.0f}
                       : e <= 2.5f               ? during(e)
                                                 : fading(e);
        // The fade is over at 0.5 + 2 + 1 = 3.5 s, so only the last case may find the focus ended.
        EXPECT_EQ(wanted >= 3.5f, !rig->get_IsFocusActive()) << wanted;
        EXPECT_EQ(rig->get_IsFocusActive(), c.active) << c.seconds;
        EXPECT_NEAR(rig->get_SwayScale(), c.sway, 0.02f) << c.seconds;
        EXPECT_NEAR(rig->get_SensitivityScale(), c.sensitivity, 0.02f) << c.seconds;
        EXPECT_NEAR(TimeScale(), c.timeScale, 0.02f) << c.seconds;
    }
}

TEST_F(RigFocusTest, WithoutThePromptFlagFocusHoldsItsFullEffectUntilStopped) {
    rig->set_FocusEndsByItself(false);
    ASSERT_TRUE(rig->StartFocus());
    // Six seconds is well past the 3.5 s at which a focus that ends by itself would be over.
    RunFocusUntil(6.0f);
    EXPECT_TRUE(rig->get_IsFocusActive());
    EXPECT_GE(FocusElapsed(), 6.0f);
    EXPECT_NEAR(rig->get_SwayScale(), 0.2f, 1e-3f);
    EXPECT_NEAR(TimeScale(), 0.2f, 1e-3f);
    EXPECT_FLOAT_EQ(rig->get_FocusTrackFactor(), 0.0f);
    // Stopping skips the fade: the scales are back at 1 without a step in between. It also turns
    // the flag for ending by itself on again.
    rig->StopFocus(false);
    EXPECT_FALSE(rig->get_IsFocusActive());
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(rig->get_SwayScale(), 1.0f);
    EXPECT_FLOAT_EQ(rig->get_FocusTrackFactor(), 1.0f);
    EXPECT_TRUE(rig->get_FocusEndsByItself());
}

TEST_F(RigFocusTest, SkippingTheHoldDuringTheRampFadesRightAfterIt) {
    rig->set_FocusEndsByItself(true);
    ASSERT_TRUE(rig->StartFocus());
    StepSeconds(0.2f);
    rig->SkipFocusHold();
    EXPECT_FLOAT_EQ(rig->get_FocusHoldElapsed(), 2.0f);
    RunFocusUntil(3.0f);  // the ramp ends at 0.5 s, the fade follows
    EXPECT_TRUE(rig->get_IsFocusActive());
    // At 3.0 the fade is half done, so the sway should be near 0.2 + 0.8 * 0.5 = 0.6. A focus
    // still holding would stay near 0.2.
    EXPECT_GT(rig->get_SwayScale(), 0.5f);
    RunFocusUntil(3.6f);
    EXPECT_FALSE(rig->get_IsFocusActive());
}

TEST_F(RigFocusTest, WithoutAScopeAbilityTheFocusTimersStandStill) {
    // The immediate form is used so that the gun's getter gives null on the very next line.
    engine::Object::DestroyImmediate(gun->get_ScopeAbility());
    ASSERT_EQ(gun->get_ScopeAbility(), nullptr);
    ASSERT_TRUE(rig->StartFocus());
    StepSeconds(1.0f);
    EXPECT_TRUE(rig->get_IsFocusActive());
    EXPECT_FLOAT_EQ(rig->get_FocusRampElapsed(), 0.0f);
    rig->SkipFocusHold();
    EXPECT_FLOAT_EQ(rig->get_FocusHoldElapsed(), 0.0f);
}

TEST_F(RigFocusTest, WhileTheResultDelayCountsDownTheMissionUpdateCutsTheFocusHoldShort) {
    rig->set_FocusEndsByItself(true);
    ASSERT_TRUE(rig->StartFocus());
    RunFocusUntil(0.7f);  // into the hold
    ASSERT_TRUE(rig->get_IsFocusActive());
    // The hold must still have time left, or the jump to 2.0 further down would prove nothing. No
    // step is run after this, so only the session's Update can move the timer.
    ASSERT_LT(rig->get_FocusHoldElapsed(), 2.0f);
    game::MissionSession session;
    session.set_Progress(std::make_unique<game::MissionProgress>());
    session.set_IsMissionSetUp(true);
    session.set_ResultDelay(0.0f);
    session.Update();
    EXPECT_LT(rig->get_FocusHoldElapsed(), 2.0f) << "no end pending: the hold goes on";
    session.set_ResultDelay(10.0f);
    session.Update();
    EXPECT_FLOAT_EQ(rig->get_FocusHoldElapsed(), 2.0f);
    session.set_IsMissionSetUp(false);
}

class FocusFadeSettingsTest : public WeaponFixture {
protected:
    void TearDown() override {
        game::GameDatabase::ResetInstance();
        WeaponFixture::TearDown();
    }
};

TEST_F(FocusFadeSettingsTest, TheRigFadesItsFocusOutOverTheGlobalSettingsDuration) {
    EXPECT_FLOAT_EQ(game::ScopeAbility::get_FadeOutDuration(), 1.0f) << "without game data";
    game::GameDatabase::ResetInstance();
    auto settings = engine::ScriptableObject::CreateInstance<game::GlobalSettings>();
    settings->set_FocusFadeOutDuration(2.5f);
    game::GameDatabase::get_Instance().set_GlobalSettings(settings);
    EXPECT_FLOAT_EQ(game::ScopeAbility::get_FadeOutDuration(), 2.5f);
    // The rig is made after the settings are in place, and 2.5 differs from the default of 1, so
    // the value can only come from them.
    EXPECT_FLOAT_EQ(MakeRig()->get_FocusFadeDuration(), 2.5f);
}

TEST_F(RigFocusTest, TheProfileKeepsWhetherFocusEndsByItselfAndTheFocusLookRampsAndFades) {
    game::PlayerProfile profile;
    game::PlayerProfile::SetInstance(&profile);
    profile.set_PromptFlagA(false);  // a player who has not ended a focus yet
    ListenToUiSounds();
    // Counts from the start of listening, so the expected numbers add up over both focuses.
    const auto endSounds = [this] { return std::count(uiSounds.begin(), uiSounds.end(), ShooterRig::kFocusEndSound); };
    const auto look = [] { return engine::Shader::GetGlobalFloat(ShooterRig::kFocusShaderProperty); };

    ASSERT_TRUE(rig->StartFocus());
    EXPECT_TRUE(profile.get_ReportFlagA()) << "a focus was used";
    EXPECT_FALSE(rig->get_FocusEndsByItself());
    // The look is fully in when the 0.5 s ramp ends, while sway and time scale go on changing
    // until 2.5 s.
    RunFocusUntil(0.5f);
    EXPECT_FLOAT_EQ(look(), 1.0f) << "the ramp brings the focus look in";
    RunFocusUntil(6.0f);
    EXPECT_TRUE(rig->get_IsFocusActive()) << "the first focus lasts until stopped";
    EXPECT_EQ(endSounds(), 0);
    rig->StopFocus(true);
    EXPECT_EQ(endSounds(), 1);
    EXPECT_TRUE(profile.get_PromptFlagA()) << "from now on focus ends by itself";

    ASSERT_TRUE(rig->StartFocus());
    // Just past the end of the hold at 2.5 s, so the sound belongs to the start of the fade and
    // not to its end.
    RunFocusUntil(2.55f);
    EXPECT_EQ(endSounds(), 2) << "the hold's end is heard";
    RunFocusUntil(3.0f);
    EXPECT_NEAR(look(), 1.0f - (FocusElapsed() - 2.5f), 0.02f) << "the look fades with the fade-out";
    RunFocusUntil(4.0f);
    EXPECT_FALSE(rig->get_IsFocusActive());
    EXPECT_EQ(endSounds(), 2) << "a focus that ends by itself is not heard twice";
}

}  // namespace
