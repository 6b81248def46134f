/*
 * Checks the debug options that tune the shooter's rig: that they are listed on the debug page,
 * hold their ranges, take their focus values from the global settings once, and clear the rig's
 * recoil and sway when switched. The options are one set shared by the whole process, reached
 * through ShooterRigOptions::Get(). The fixture therefore puts the focus values and the two
 * switches back after each of its tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "debug/DebugOptionGroup.h"
#include "engine/ScriptableObject.h"
#include "gamedata/GlobalSettings.h"
#include "weapons/ShooterRigOptions.h"
#include "weapons/WeaponFixture.h"

namespace {

using game::ShooterRigOptions;

class ShooterRigOptionsTest : public WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        // A test that runs InitFocusOptions uses up the single take, so the flag is cleared here
        // and again in TearDown.
        ShooterRigOptions::ResetFocusOptionsInitialized();
    }
    void TearDown() override {
        ShooterRigOptions& options = ShooterRigOptions::Get();
        // The options outlive the scene, so a switch left on would keep the next test's kicks from
        // moving the spring.
        options.noRecoil.SetValue(false, false);
        options.noSway.SetValue(false, false);
        for (game::DebugOption* option : {&options.focusSensitivity, &options.focusZoom, &options.focusSway,
                                          &options.focusTimeScaleStart, &options.focusTimeScaleEnd})
            option->SetValue(1.0f, false);
        ShooterRigOptions::ResetFocusOptionsInitialized();
        WeaponFixture::TearDown();
    }
};

// Registered with the class, not by the first rig: a page read before any rig
// exists (as this test reads it) lists every tuning option.
TEST(ShooterRigOptionsPage, EveryTuningOptionIsOnTheDebugPageFromStartUp) {
    game::DebugOptionGroup& page = game::DebugOptionGroup::get_Default();
    std::vector<std::string> names;
    for (int i = 0; i < page.get_Count(); ++i) names.push_back(page.GetOption(i).get_Name());
    for (const char* name : {"Rig: sensitivity override", "Rig: scale aim by pixel density",
                             "Rig: lean from rest direction", "Rig: focus sensitivity", "Rig: focus zoom",
                             "Rig: focus sway", "Rig: focus time scale start", "Rig: focus time scale end",
                             "Rig: no sway", "Rig: no recoil"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

TEST_F(ShooterRigOptionsTest, NumericOptionsKeepTheirRanges) {
    ShooterRigOptions& options = ShooterRigOptions::Get();
    struct Case {
        game::DebugOption* option;
        float fallback;
        float min;
        float max;
    };
    // Each row holds an option with its starting value and its lowest and highest value. For
    // focusZoom, 15 is held at 5 and -9.5 at 0.5.
    const Case cases[] = {{&options.sensitivityOverride, 0.0f, 0.0f, 50.0f},
                          {&options.focusSensitivity, 1.0f, 0.01f, 1.0f},
                          {&options.focusZoom, 1.0f, 0.5f, 5.0f},
                          {&options.focusSway, 1.0f, 0.0f, 1.0f},
                          {&options.focusTimeScaleEnd, 1.0f, 0.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option->get_Name());
        EXPECT_FLOAT_EQ(c.option->get_Value(), c.fallback);
        c.option->SetValue(c.max + 10.0f, false);
        EXPECT_FLOAT_EQ(c.option->get_Value(), c.max);
        c.option->SetValue(c.min - 10.0f, false);
        EXPECT_FLOAT_EQ(c.option->get_Value(), c.min);
        // The loop in TearDown does not cover sensitivityOverride, so the starting value is put
        // back here.
        c.option->SetValue(c.fallback, false);
    }
    EXPECT_TRUE(options.leanFromRest.get_BoolValue());
    EXPECT_FALSE(options.pixelDensityScaling.get_BoolValue());
}

TEST_F(ShooterRigOptionsTest, TheFocusOptionsTakeTheSettingsOncePerProcess) {
    // With no record the call returns false and does not use up its single take, so the real
    // settings below still count.
    EXPECT_FALSE(ShooterRigOptions::InitFocusOptions(nullptr));
    EXPECT_FALSE(ShooterRigOptions::get_FocusOptionsInitialized()) << "a missing record leaves it for later";
    auto settings = engine::ScriptableObject::CreateInstance<game::GlobalSettings>();
    settings->set_FocusSensitivity(0.5f);
    settings->set_FocusZoom(2.0f);
    settings->set_FocusSway(0.25f);
    settings->set_FocusTimeScaleStart(0.75f);
    settings->set_FocusTimeScaleEnd(9.0f);  // clamped to the option's range
    ASSERT_TRUE(ShooterRigOptions::InitFocusOptions(settings.get()));
    const ShooterRigOptions& options = ShooterRigOptions::Get();
    EXPECT_FLOAT_EQ(options.focusSensitivity.get_Value(), 0.5f);
    EXPECT_FLOAT_EQ(options.focusZoom.get_Value(), 2.0f);
    EXPECT_FLOAT_EQ(options.focusSway.get_Value(), 0.25f);
    EXPECT_FLOAT_EQ(options.focusTimeScaleStart.get_Value(), 0.75f);
    EXPECT_FLOAT_EQ(options.focusTimeScaleEnd.get_Value(), 1.0f);
    // The second call changes nothing: the zoom stays at 2 although the settings now say 4.
    settings->set_FocusZoom(4.0f);
    EXPECT_FALSE(ShooterRigOptions::InitFocusOptions(settings.get()));
    EXPECT_FLOAT_EQ(options.focusZoom.get_Value(), 2.0f);
}

TEST_F(ShooterRigOptionsTest, TheNoRecoilAndNoSwaySwitchesClearTheRigOnEveryChange) {
    game::ShooterRig* rig = MakeRig();
    Step(1);
    ShooterRigOptions& options = ShooterRigOptions::Get();
    // A kick moves the recoil spring: its angles leave zero on the next frame.
    const auto kicked = [&](float strength) {
        rig->AddRecoilKick(strength);
        Step(1);
        return rig->get_RecoilAngles().get_magnitude() > 0.0f;
    };
    EXPECT_TRUE(kicked(2.0f));
    options.noRecoil.SetValue(true);
    // Read without a step in between: the change itself clears the angles, not the next frame.
    EXPECT_FLOAT_EQ(rig->get_RecoilAngles().get_magnitude(), 0.0f);
    EXPECT_FALSE(kicked(2.0f)) << "no kicks while on";
    options.noRecoil.SetValue(false);
    EXPECT_TRUE(kicked(1.0f));
    options.noRecoil.SetValue(true);
    options.noRecoil.SetValue(false);
    EXPECT_FLOAT_EQ(rig->get_RecoilAngles().get_magnitude(), 0.0f) << "turning it off clears too";
    // With the angles at zero but speed left in the spring, this frame would move them off zero
    // again.
    Step(1);
    EXPECT_FLOAT_EQ(rig->get_RecoilAngles().get_magnitude(), 0.0f) << "the spring's speed was cleared as well";

    // The sway is given a value other than zero first, so the zero read below has to come from the
    // switch.
    rig->set_SwayAmount(0.6f);
    options.noSway.SetValue(true);
    EXPECT_FLOAT_EQ(rig->get_SwayAmount(), 0.0f);
}

}  // namespace
