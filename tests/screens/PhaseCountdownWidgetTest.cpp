/*
 * Checks the widget that shows a mission's countdown as a banner with a number or as a clock with
 * a meter, and the scaler that sizes screens by aspect. The fixture creates the countdown and a
 * fully wired widget, and one step runs the widget's start. Tests then set the phase and the
 * remaining time by hand and refresh the display directly, so no time passes between the values
 * set and those read.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/AppRoot.h"
#include "common/EngineFixture.h"
#include "debug/DebugOptionBool.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "missions/MissionCountdown.h"
#include "screens/PhaseCountdownWidget.h"
#include "screens/ScreenScaler.h"
#include "vromi/VromiMeter.h"
#include "vromi/VromiText.h"

namespace {

using game::MissionCountdown;
using game::PhaseCountdownWidget;

// The widget with every field set, over a countdown of 20 s, meterless mode off.
class PhaseCountdownWidgetTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        game::AppRoot::get_MeterlessModeOption().SetValue(false, false);
        countdown = engine::GameObject::Create("Countdown")->AddComponent<MissionCountdown>();
        countdown->set_Duration(20.0f);
        widget = MakeWidget();
        Step(1);
    }
    // The option is static and outlasts the fixture, so it is switched on again after SetUp turned
    // it off.
    void TearDown() override {
        game::AppRoot::get_MeterlessModeOption().SetValue(true, false);
        EngineFixture::TearDown();
    }
    // The fields are filled right after the component is added, before the step in which the
    // widget starts and uses them.
    static PhaseCountdownWidget* MakeWidget() {
        auto* result = engine::GameObject::Create("Phase")->AddComponent<PhaseCountdownWidget>();
        result->bannerPanel = engine::GameObject::Create("Banner");
        result->bannerTitle = engine::GameObject::Create("BannerTitle")->AddComponent<game::VromiText>();
        result->bannerNumber = engine::GameObject::Create("BannerNumber");
        // Hidden at first, so a test can see the widget show it.
        result->bannerNumber->SetActive(false);
        result->bannerNumberText = engine::GameObject::Create("BannerNumberText")->AddComponent<game::VromiText>();
        result->clockPanel = engine::GameObject::Create("Clock");
        result->clockText = engine::GameObject::Create("ClockText")->AddComponent<game::VromiText>();
        result->clockMeter = engine::GameObject::Create("ClockMeter")->AddComponent<game::VromiMeter>();
        return result;
    }
    // Refreshes without a frame, so the countdown cannot move on and the exact remaining time is
    // what gets displayed.
    void Show(std::int32_t phase, float remaining) {
        countdown->set_State(phase);
        countdown->set_Remaining(remaining);
        widget->UpdateDisplay();
    }

    MissionCountdown* countdown = nullptr;
    PhaseCountdownWidget* widget = nullptr;
};

TEST_F(PhaseCountdownWidgetTest, StartHidesBothPanels) {
    // Both panels were created active, so being hidden here is the work of the widget's start.
    EXPECT_FALSE(widget->bannerPanel->get_activeSelf());
    EXPECT_FALSE(widget->clockPanel->get_activeSelf());
}

TEST_F(PhaseCountdownWidgetTest, TheClockShowsWholeSecondsThenTenthsInRed) {
    // With 10.5 s left the text is the whole part, "10", and the meter stands at 10.5 / 20 =
    // 0.525. At 9.5 s the text changes to tenths and the colour stage goes from 1 to 2.
    Show(MissionCountdown::kStateFirstCountdown, 10.5f);
    EXPECT_TRUE(widget->clockPanel->get_activeSelf());
    EXPECT_EQ(widget->clockText->get_Text(), "10");
    EXPECT_EQ(widget->get_ColourStage(), 1);
    EXPECT_FLOAT_EQ(widget->clockMeter->get_Value(), 10.5f / 20.0f);
    Show(MissionCountdown::kStateFirstCountdown, 9.5f);
    EXPECT_EQ(widget->clockText->get_Text(), "9.5");
    EXPECT_EQ(widget->get_ColourStage(), 2);
    EXPECT_NEAR(widget->clockText->get_Color1().r, 241.0f / 256.0f, 1e-6f);
    // the stage never goes back
    Show(MissionCountdown::kStateSecondCountdown, 15.0f);
    // 15 s is more than either earlier reading, yet the stage stays at 2.
    EXPECT_EQ(widget->get_ColourStage(), 2);
    // The done phase hides the clock even with time remaining.
    Show(MissionCountdown::kStateDone, 15.0f);
    EXPECT_FALSE(widget->clockPanel->get_activeSelf());
}

TEST_F(PhaseCountdownWidgetTest, TheBannerNumberIsWrittenOnceWhenTheBannerShows) {
    struct Case {
        float remaining;
        const char* number;
    };
    // min(remaining + 0.2, total 5), whole part
    for (const Case& c : {Case{4.85f, "5"}, Case{4.7f, "4"}}) {
        // 4.85 + 0.2 = 5.05 is capped at 5 and shows "5"; 4.7 + 0.2 = 4.9 shows "4".
        SCOPED_TRACE(c.remaining);
        countdown->set_Duration(5.0f);
        // The number is written when the banner goes from hidden to shown, so each round must hide
        // it first.
        widget->bannerPanel->SetActive(false);
        Show(MissionCountdown::kStateFirstLeadIn, c.remaining);
        EXPECT_TRUE(widget->bannerPanel->get_activeSelf());
        EXPECT_TRUE(widget->bannerNumber->get_activeSelf());
        EXPECT_EQ(widget->bannerNumberText->get_Text(), c.number);
        // 1.0 s would give "1", but the banner is already up and keeps its first number.
        Show(MissionCountdown::kStateFirstLeadIn, 1.0f);
        EXPECT_EQ(widget->bannerNumberText->get_Text(), c.number);
    }
}

TEST_F(PhaseCountdownWidgetTest, MeterlessModeHidesTheBannerAndShowsTheClockInEveryPhase) {
    game::AppRoot::get_MeterlessModeOption().SetValue(true, false);
    // With the option off this phase would raise the banner; here the clock takes its place.
    Show(MissionCountdown::kStateFirstLeadIn, 3.0f);
    EXPECT_FALSE(widget->bannerPanel->get_activeSelf());
    EXPECT_TRUE(widget->clockPanel->get_activeSelf());
    // the waiting phase shows the limit, in the limit format when the texts have one
    Show(MissionCountdown::kStateStarting, 20.0f);
    // Only the start of the text is compared, since a limit format may add more after the number.
    EXPECT_EQ(widget->clockText->get_Text().rfind("20", 0), 0u) << widget->clockText->get_Text();
}

TEST_F(PhaseCountdownWidgetTest, WithoutACountdownNothingIsWritten) {
    countdown->get_gameObject()->SetActive(false);
    // The fixture's countdown pointer dangles from here on, so Show must not be called after this.
    engine::Object::DestroyImmediate(countdown->get_gameObject());
    ASSERT_FALSE(MissionCountdown::get_Exists());
    widget->clockPanel->SetActive(false);
    widget->UpdateDisplay();
    EXPECT_FALSE(widget->clockPanel->get_activeSelf());
}

TEST_F(PhaseCountdownWidgetTest, NearFourThreeScreensAreTablets) {
    struct Case {
        int width, height;
        bool tablet;
    };
    // The longer side over the shorter decides, so 1024x768 and 768x1024 both give 1.33 and count
    // as tablets, while 1136x640 and 1334x750 give about 1.78 and don't.
    for (const Case& c : {Case{1024, 768, true}, Case{768, 1024, true}, Case{1136, 640, false}, Case{1334, 750, false}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        engine::Screen::Configure(c.width, c.height, 326.0f);
        EXPECT_EQ(game::ScreenAspectScaler::IsTabletAspect(), c.tablet);
        // Created after the size is configured, so each scaler starts on its own case's screen; x
        // is scaled and z stays at 1.
        auto* scaler = engine::GameObject::Create("Scaled")->AddComponent<game::ScreenAspectScaler>();
        Step(1);
        EXPECT_FLOAT_EQ(scaler->get_transform()->get_localScale().x, c.tablet ? 1.4f : 2.0f);
        EXPECT_FLOAT_EQ(scaler->get_transform()->get_localScale().z, 1.0f);
    }
    // The screen size is static and would otherwise carry over to later tests.
    engine::Screen::Reset();
}

}  // namespace
