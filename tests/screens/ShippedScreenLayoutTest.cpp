#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "common/ShippedMissionPlay.h"
#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "screens/BootedGameFixture.h"
#include "screens/MissionEndFlow.h"
#include "screens/MissionHudController.h"
#include "screens/UiFrame.h"
#include "screens/GameFlowScreen.h"
#include "screens/MissionBubbleField.h"
#include "screens/TetheredBubble.h"
#include "screens/menus/TitleScreen.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiPulse.h"
#include "vromi/VromiWidget.h"
#include "vromi/VromiCore.h"
#include "vromi/VromiScreen.h"
#include "vromi/VromiText.h"

namespace {

bool Near(const engine::Vector3& a, const engine::Vector3& b) { return (a - b).get_sqrMagnitude() < 1e-4f; }

int VisibleLetters(const std::string& text) {
    int count = 0;
    for (char c : text) count += c != ' ' ? 1 : 0;
    return count;
}

// The shipped UI's reference screen, the mission HUD's edge buttons, which keep
// to the screen's edges when the screen is wider than the layout, the HUD's
// control strip between them, and the frame's top bar, which spans the screen.
class ShippedScreenLayoutTest : public ShippedMissionPlay {
protected:
    void SetUp() override {
        ShippedMissionPlay::SetUp();
        game::VromiCore::Reset();  // the screen metrics of an earlier test's screen go
    }
    void TearDown() override {
        ShippedMissionPlay::TearDown();
        engine::Screen::Reset();
        game::VromiCore::Reset();
    }

    // The HUD button's world position against where the layout puts it.
    static engine::Vector3 Shift(const std::string& name, const engine::Vector3& designed) {
        auto* hud = game::MissionHudController::get_Instance();
        engine::Transform* button = hud->get_transform()->Find(name);
        if (button == nullptr) return engine::Vector3(NAN, NAN, NAN);
        return button->get_position() - button->get_parent()->TransformPoint(designed);
    }

    void ExpectHudShiftedBy(float edge) {
        StartMission("forest_deer_hunt");
        if (HasFatalFailure()) return;
        ASSERT_TRUE(game::MissionHudController::get_Exists());
        const game::VromiScreen* screen = game::VromiCore::get_ScreenSettings();
        ASSERT_NE(screen, nullptr) << "the UI camera's object holds the layout's reference screen";
        EXPECT_EQ(screen->width, 1334.0f);
        EXPECT_EQ(screen->height, 750.0f);
        EXPECT_EQ(screen->matchMode, 1);
        EXPECT_NEAR(game::VromiCore::get_EdgeOffset().x, edge, 1e-3f);
        EXPECT_EQ(game::VromiCore::get_EdgeOffset().y, 0.0f);
        // the right-hand buttons move out by the edge, the zoom buttons on the left by as much the other way
        for (const auto& [name, designed, sign] :
             {std::tuple{"FireButton", engine::Vector3(520, -220, 0), 1.0f},
              std::tuple{"ReloadButton", engine::Vector3(360, -280, 0), 1.0f},
              std::tuple{"BoostButton", engine::Vector3(520, -40, 0), 1.0f},
              std::tuple{"ZoomInButton", engine::Vector3(-560, 60, 0), -1.0f},
              std::tuple{"ZoomOutButton", engine::Vector3(-560, -120, 0), -1.0f}}) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(Near(Shift(name, designed), engine::Vector3(sign * edge, 0.0f, 0.0f)));
        }
        // the HUD's control strip spans its boundary, from the zoom buttons to the fire button
        engine::Transform* strip = game::MissionHudController::get_Instance()->get_transform()->Find("ControlStrip");
        ASSERT_NE(strip, nullptr);
        const auto* stripWidget = strip->get_gameObject()->GetComponent<game::VromiWidget>();
        ASSERT_NE(stripWidget, nullptr);
        EXPECT_NEAR(stripWidget->get_Size().x, 1080.0f + 2.0f * edge, 1e-2f);
        EXPECT_EQ(strip->get_localPosition(), engine::Vector3(-20.0f, -345.0f, 5.0f));
        // the frame's top bar spans the screen's whole width
        auto* frame = engine::Object::FindObjectOfType<game::UiFrame>();
        ASSERT_NE(frame, nullptr);
        engine::Transform* bar = frame->get_transform()->Find("TopBar");
        ASSERT_NE(bar, nullptr);
        const auto* widget = bar->get_gameObject()->GetComponent<game::VromiWidget>();
        ASSERT_NE(widget, nullptr);
        EXPECT_NEAR(widget->get_Size().x, 1334.0f + 2.0f * edge, 1e-2f);
        EXPECT_EQ(widget->get_Size().y, 80.0f);
        EXPECT_EQ(bar->get_localPosition(), engine::Vector3(0.0f, 335.0f, 5.0f)) << "it stays centred";
        EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
    }
};

TEST_F(ShippedScreenLayoutTest, OnTheShippedPhoneTheHudButtonsAndTheTopBarStayAsTheLayoutDrawsThem) {
    ExpectHudShiftedBy(0.0f);
}

TEST_F(ShippedScreenLayoutTest, OnAWiderScreenTheHudButtonsMoveOutToItsEdgesAndTheTopBarSpansIt) {
    // 1600 wide at the layout's height: half the 266 extra units on each side
    struct ScreenKept {
        int width = engine::Screen::get_width();
        int height = engine::Screen::get_height();
        float dpi = engine::Screen::get_dpi();
        ~ScreenKept() { engine::Screen::Configure(width, height, dpi); }  // the next test finds the phone's screen
    } kept;
    engine::Screen::Configure(1600, 750, kept.dpi);
    ExpectHudShiftedBy(133.0f);
}

// The briefing: its start is a pill whose touch area is a capsule along its
// length, and its title cuts a name too long for its line with an ellipsis.
class ShippedBriefingStartTest : public BootedGameFixture {};

TEST_F(ShippedBriefingStartTest, TheStartButtonTakesTheTapThatStartsTheMissionThroughACapsuleAlongItsLength) {
    BootToMenu();
    if (HasFatalFailure()) return;
    bool seen = false;
    PlayIntoMission([&](game::MissionEndFlow& briefing) {
        const auto* capsule = briefing.startButton->get_gameObject()->GetComponent<engine::CapsuleCollider>();
        ASSERT_NE(capsule, nullptr);
        EXPECT_EQ(briefing.startButton->get_gameObject()->GetComponent<engine::BoxCollider>(), nullptr);
        EXPECT_TRUE(capsule->get_isTrigger());
        EXPECT_EQ(capsule->get_direction(), 0) << "wider than high: along x";
        EXPECT_EQ(capsule->get_height(), 200.0f);
        EXPECT_EQ(capsule->get_radius(), 48.0f);
        // the mission's name keeps its size; one too long for its line ends in an ellipsis
        game::VromiText* title = briefing.titleText.get();
        ASSERT_NE(title, nullptr);
        ASSERT_FALSE(title->get_Text().empty());
        ASSERT_EQ(title->lines.size(), 1u);
        EXPECT_EQ(title->get_QuadCount(), VisibleLetters(title->get_DisplayText())) << "a name that fits is whole";
        const std::string name = title->get_Text();
        title->set_Text("The long hunt across the whole of the northern canyon rim at dusk");
        ASSERT_EQ(title->lines.size(), 1u) << "one line fits the title's height";
        const game::VromiTextChar* last = nullptr;
        for (const game::VromiTextChar& c : title->chars)
            if (c.visible) last = &c;
        ASSERT_NE(last, nullptr);
        ASSERT_NE(last->glyph, nullptr);
        EXPECT_EQ(last->glyph->id, 0x2026) << "the cut line ends in an ellipsis";
        EXPECT_LT(title->lines[0].width, 560.0f);
        const auto shown = std::count_if(title->chars.begin(), title->chars.end(),
                                         [](const game::VromiTextChar& c) { return c.visible; });
        EXPECT_LT(shown, VisibleLetters(title->get_DisplayText())) << "the letters past the cut are hidden";
        title->set_Text(name);
        seen = true;
    });
    if (HasFatalFailure()) return;
    EXPECT_TRUE(seen);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

// The game flow's mission bubbles: after the first visit's notice each bubble
// pulses once, and comes back to its own size.
class ShippedBubblePulseTest : public BootedGameFixture {};

TEST_F(ShippedBubblePulseTest, AfterTheFirstVisitsNoticeEveryBubblePulsesOnceBackToItsOwnSize) {
    BootToMenu();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(StepUntil([] { return engine::Object::FindObjectOfType<game::TitleScreen>() != nullptr; }));
    Tap(*ButtonAt(*engine::Object::FindObjectOfType<game::TitleScreen>(), "PlayButton"));
    ASSERT_TRUE(StepUntil([] { return game::GameFlowScreen::get_Exists(); })) << log.Dump();
    game::GameFlowScreen* flow = game::GameFlowScreen::get_Instance();
    game::MissionBubbleField& field = flow->get_BubbleField();
    ASSERT_TRUE(StepUntil([&] { return field.get_Count() > 0; })) << log.Dump();
    ASSERT_TRUE(StepUntil([&] { return flow->noticePanel->get_activeSelf(); }, 600)) << log.Dump();
    std::vector<game::VromiPulse*> pulses;
    for (std::size_t i = 0; i < field.get_Count(); ++i) {
        auto* pulse = field.GetBubbleAt(i)->GetComponent<game::VromiPulse>();
        ASSERT_NE(pulse, nullptr);
        EXPECT_FALSE(pulse->get_IsActive()) << "no pulse before the notice is closed";
        pulses.push_back(pulse);
    }
    Tap(*ButtonAt(*flow->noticePanel->get_transform(), "CloseButton"));
    ASSERT_TRUE(StepUntil([&] { return pulses.front()->get_IsActive(); }, 600)) << log.Dump();
    Step(3);
    for (game::VromiPulse* pulse : pulses) {
        EXPECT_TRUE(pulse->get_IsActive());
        EXPECT_GT(pulse->get_transform()->get_localScale().x, 1.0f) << "the bubble swells";
    }
    ASSERT_TRUE(StepUntil([&] {
        return std::none_of(pulses.begin(), pulses.end(), [](const game::VromiPulse* p) { return p->get_IsActive(); });
    })) << "a one-shot pulse ends by itself";
    for (game::VromiPulse* pulse : pulses) {
        EXPECT_EQ(pulse->get_transform()->get_localScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

}  // namespace
