/*
 * Drives a ZoomPanel against a shooter, a weapon and its scope, and checks that slider, button,
 * zoom text and scope agree. Each test starts with Arm, which builds the root, the rifle, the
 * shooter and the panel. After that a test moves the slider or sends an action and reads the
 * result from the scope, the aim controller and the widgets. Where no frame is stepped,
 * UpdateControls is called by hand to carry the change through.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/AppRoot.h"
#include "app/EventScheduler.h"
#include "common/LogCapture.h"
#include "presentation/ImpactEffects.h"
#include "screens/ZoomPanel.h"
#include "store/UiHelpers.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiSlider.h"
#include "vromi/VromiText.h"
#include "weapons/WeaponFixture.h"
#include "weapons/WeaponScope.h"

namespace {

using game::ZoomPanel;

// A mission whose shooter holds a rifle with a 2x-6x scope (or a fixed 4x one).
class ZoomPanelTest : public WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        game::UiHelpers::SetText(ZoomPanel::TextKeyZoomOff, "off");
        game::UiHelpers::SetText(ZoomPanel::TextKeyZoomFormat, "{0}x");
    }
    void TearDown() override {
        game::UiHelpers::ClearTexts();
        WeaponFixture::TearDown();
    }

    // With panelAfterStart the root starts and the mission runs before the panel exists; otherwise
    // the panel comes first and the mission mode is set last. The members root, shooter and panel
    // are null until this has run.
    void Arm(bool variable, bool panelAfterStart = false) {
        engine::GameObject* rootObject = engine::GameObject::Create("Root");
        rootObject->AddComponent<game::EventScheduler>();
        rootObject->AddComponent<game::ImpactEffects>();
        root = rootObject->AddComponent<game::AppRoot>();
        game::WeaponRecord* record = MakeRecord(MakeGunDefinition("rifle"));
        auto scopePart = MakePart("scope", 4, 1);
        // The last two arguments are the ends of the zoom range. Equal ends, as in the other
        // branch, make a fixed scope with nothing to slide.
        if (variable) scopePart->SetScope(1, false, 2.0f, 6.0f);
        else scopePart->SetScope(1, false, 4.0f, 4.0f);
        record->AddPart(scopePart);
        MakeRig();
        shooter = MakeShooter({MakeGun(record)});
        root->set_Shooter(shooter);
        if (panelAfterStart) {
            Step(1);
            root->SetMode(game::AppRoot::kModeMission);
            Step(2);
        }
        engine::GameObject* panelObject = engine::GameObject::Create("Zoom");
        // The object stays inactive until its three widgets are assigned, so code that runs on
        // activation does not meet empty references.
        panelObject->SetActive(false);
        panel = panelObject->AddComponent<ZoomPanel>();
        panel->zoomSlider = engine::GameObject::Create("Slider")->AddComponent<game::VromiSlider>();
        panel->scopeButton = engine::GameObject::Create("ScopeButton")->AddComponent<game::VromiButton>();
        panel->zoomText = engine::GameObject::Create("ZoomText")->AddComponent<game::VromiText>();
        panelObject->SetActive(true);
        Step(1);
        if (!panelAfterStart) root->SetMode(game::AppRoot::kModeMission);  // after the root's start, which begins the boot
    }

    [[nodiscard]] game::WeaponScope* Scope() const { return shooter->get_CurrentWeapon()->get_Scope(); }
    [[nodiscard]] bool Held() const { return shooter->get_AimController()->get_ScopeHeld(); }

    // Applies the value at once, without stepping a frame.
    void Slide(float value) {
        panel->zoomSlider->set_Value(value);
        panel->UpdateControls();
    }

    game::AppRoot* root = nullptr;
    game::PlayerShooter* shooter = nullptr;
    ZoomPanel* panel = nullptr;
    LogCapture log;
};

TEST_F(ZoomPanelTest, TheSliderPastTheDeadZoneScopesInAndSetsTheScope) {
    Arm(true);
    // The values fit a dead zone of 0.1 with the setting spread over the rest: 0.1 + 0.5 * 0.9 =
    // 0.55, and back (0.55 - 0.1) / 0.9 = 0.5. A setting of 0 maps to slider 0, not to the edge of
    // the zone.
    EXPECT_FLOAT_EQ(panel->ToSliderValue(0.5f), 0.55f);
    EXPECT_FLOAT_EQ(panel->FromSliderValue(0.55f), 0.5f);
    EXPECT_FLOAT_EQ(panel->ToSliderValue(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(panel->FromSliderValue(0.1f), 0.0f);

    Slide(0.55f);
    EXPECT_TRUE(Held());
    EXPECT_NEAR(Scope()->get_Setting(), 0.5f, 1e-6f);
    // Half of the range from 2 to 6: 2 + 0.5 * 4 = 4.
    EXPECT_EQ(panel->zoomText->get_Text(), "4.00x");
    EXPECT_TRUE(panel->zoomSlider->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(panel->scopeButton->get_gameObject()->get_activeSelf());

    Slide(0.05f);
    EXPECT_FALSE(Held());
    EXPECT_EQ(panel->zoomText->get_Text(), "off");

    Slide(0.55f);
    panel->set_IsLocked(true);
    Slide(0.05f);
    EXPECT_TRUE(Held());  // locked: stays in

    // Scope and slider are set to disagree here, so the check shows which of the two Refresh
    // follows.
    Scope()->SetSetting(0.0f);
    panel->zoomSlider->set_Value(1.0f);
    ZoomPanel::Refresh();  // the slider follows the scope's setting
    EXPECT_FLOAT_EQ(panel->zoomSlider->get_Value(), 0.0f);
}

TEST_F(ZoomPanelTest, APanelMadeDuringTheMissionTakesTheScopesSettingAndLeavesTheScopeClosed) {
    Arm(true, true);
    Step(2);
    EXPECT_FLOAT_EQ(panel->zoomSlider->get_Value(), panel->ToSliderValue(Scope()->get_Setting()));
    // Copying the setting into the slider must not count as the player moving it, which would open
    // the scope.
    EXPECT_FALSE(Held());
    EXPECT_FALSE(shooter->get_AimController()->IsScoped());
}

TEST_F(ZoomPanelTest, TheZoomTextChangesOnlyWhenTheRoundedZoomDoes) {
    Arm(true);
    const struct {
        float zoom;
        bool rewritten;
    } steps[] = {{3.004f, true}, {3.006f, true}, {3.006f, false}, {3.001f, true}, {3.004f, false}};
    // At two decimals the steps read 3.00, 3.01, 3.01, 3.00, 3.00, so the third and the last need
    // no new text. The text is emptied before each step, which makes a skipped write visible as an
    // empty string.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.zoom);
        panel->zoomText->set_Text("");
        // Inverts the 2x to 6x range: a zoom of 3.004 is the setting 0.251.
        panel->ApplySetting((step.zoom - 2.0f) / 4.0f);
        EXPECT_EQ(!panel->zoomText->get_Text().empty(), step.rewritten);
    }
}

// Leaving the scope by the slider, or toggling it by the button, ends a running
// focus with its sound, also when the scope was not open.
TEST_F(ZoomPanelTest, LeavingOrTogglingTheScopeEndsTheFocusWithItsSound) {
    Arm(true);
    ListenToUiSounds();
    game::ShooterRig* rig = shooter->get_Rig();
    ASSERT_NE(rig, nullptr);
    // Counts over the whole list of sounds, which is not cleared in between, so the expected
    // totals run 1, 2, 3.
    const auto endSounds = [this] {
        return std::count(uiSounds.begin(), uiSounds.end(), game::ShooterRig::kFocusEndSound);
    };
    Slide(0.55f);
    ASSERT_TRUE(rig->StartFocus());
    Slide(0.05f);
    EXPECT_FALSE(Held());
    EXPECT_FALSE(rig->get_IsFocusActive());
    EXPECT_EQ(endSounds(), 1);

    ASSERT_TRUE(rig->StartFocus());
    Slide(0.0f);  // the scope is already closed
    EXPECT_FALSE(rig->get_IsFocusActive());
    EXPECT_EQ(endSounds(), 2);

    ASSERT_TRUE(rig->StartFocus());
    EXPECT_TRUE(panel->HandleAction(ZoomPanel::ToggleScopeViewAction));
    EXPECT_FALSE(rig->get_IsFocusActive());
    EXPECT_EQ(endSounds(), 3);
    EXPECT_TRUE(Held());
    EXPECT_TRUE(panel->HandleAction(ZoomPanel::ToggleScopeViewAction));
    EXPECT_EQ(endSounds(), 3) << "no focus, no sound";
}

TEST_F(ZoomPanelTest, AFixedScopeGetsTheScopeButton) {
    Arm(false);
    Slide(0.0f);
    EXPECT_FALSE(panel->zoomSlider->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(panel->scopeButton->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(panel->HandleAction(ZoomPanel::ToggleScopeViewAction));
    EXPECT_TRUE(Held());
    EXPECT_FALSE(panel->HandleAction("Other"));
}

TEST_F(ZoomPanelTest, AHeldShooterDisablesTheScopeButton) {
    Arm(false);
    shooter->get_AimController()->Begin();
    // The button may be disabled for some frames after aiming begins, so this polls for at most
    // 120 of them. The assertion after the loop matters: without it, the disabled button checked
    // below could come from a shooter that was never ready instead of from the hold.
    for (int i = 0; i < 120 && panel->scopeButton->get_Disabled(); ++i) {
        Step(1);
        panel->UpdateControls();
    }
    ASSERT_FALSE(panel->scopeButton->get_Disabled()) << "a ready shooter offers the scope button";
    shooter->set_HoldByScript(true);
    panel->UpdateControls();
    EXPECT_TRUE(panel->scopeButton->get_Disabled());
    shooter->set_HoldByScript(false);
    panel->UpdateControls();
    EXPECT_FALSE(panel->scopeButton->get_Disabled());
}

}  // namespace
