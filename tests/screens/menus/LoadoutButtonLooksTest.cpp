/*
 * Opens the shipped loadout screen in the booted game and works its buttons with simulated
 * touches, checking how their looks follow their visual state. A press can tint or move objects
 * other than the button itself, and lifting the finger must restore them. The second test opens
 * the module view, where the slot panel slides away and the buttons that tint it are switched off
 * until it returns. Object paths and numbers in the checks match the shipped screen, so changes to
 * that screen show up here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "screens/BootedGameFixture.h"
#include "screens/menus/LoadoutScreen.h"
#include "screens/WeaponPreview.h"
#include "vromi/VromiActionDispatch.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiButtonContainerStateTracker.h"
#include "vromi/VromiTransitionTweener.h"
#include "vromi/VromiWidget.h"

namespace {

using game::LoadoutScreen;

// Compares squared distance, so 1e-6 means within about 0.001 units; the small margin absorbs
// rounding in tweened values.
bool Near(const engine::Vector3& a, const engine::Vector3& b) { return (a - b).get_sqrMagnitude() < 1e-6f; }
bool Near(const engine::Color& a, const engine::Color& b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
           std::abs(a.a - b.a) < 1e-4f;
}

// The shipped loadout screen in the booted game: its buttons change their look
// with their visual state, and the slot panel they tint steps aside in the module view.
class LoadoutButtonLooksTest : public BootedGameFixture {
protected:
    void SetUp() override {
        BootedGameFixture::SetUp();
        // The chosen slot is static and outlives the screen, so it is reset on both sides of each
        // test.
        LoadoutScreen::CurrentSlot = 0;
    }
    void TearDown() override {
        LoadoutScreen::CurrentSlot = 0;
        BootedGameFixture::TearDown();
    }

    // Boots the game, sends the action that shows the loadout and waits for the screen. Returns
    // null on failure, so callers must check the result before using it or calling Object.
    LoadoutScreen* OpenLoadout() {
        BootToGameFlow();
        // An assertion that fails inside a helper leaves only that helper, so the failure has to
        // be checked for here before going on.
        if (HasFatalFailure()) return nullptr;
        (void)game::VromiActionDispatch::SendAction("ShowLoadout", root->get_gameObject(), {});
        if (!StepUntil([] { return LoadoutScreen::get_Exists(); })) return nullptr;
        Step();
        return LoadoutScreen::get_Instance();
    }
    // The path is relative to the screen's root. The screen must already exist, and an unknown
    // path gives null.
    engine::GameObject* Object(const std::string& path) const {
        engine::Transform* found = LoadoutScreen::get_Instance()->get_transform()->Find(path);
        return found != nullptr ? found->get_gameObject() : nullptr;
    }
    // A finger held down on the button (Press), then lifted (Lift).
    void Press(const game::VromiButton& button) {
        const auto* collider = button.get_gameObject()->GetComponent<engine::Collider>();
        ASSERT_NE(collider, nullptr);
        const engine::Vector3 point =
            game::AppRoot::get_Instance()->get_ViewCamera()->WorldToScreenPoint(collider->get_bounds().get_center());
        engine::Input::BeginTouch(finger, engine::Vector2(point.x, point.y));
        Step();
    }
    void Lift() {
        engine::Input::EndTouch(finger);
        Step();
    }
};

TEST_F(LoadoutButtonLooksTest, APressedSlotButtonTintsItsPanelAndShrinksItsFaceUntilTheFingerLifts) {
    LoadoutScreen* screen = OpenLoadout();
    ASSERT_NE(screen, nullptr) << log.Dump();
    auto* slot = ButtonAt(*screen, "SecondarySlot");
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(slot->GetComponent<game::VromiButtonContainerStateTracker>(), nullptr);
    auto* panel = Object("SlotFrame")->GetComponent<game::VromiWidget>();
    engine::Transform* face = Object("SecondarySlot/Face")->get_transform();
    // The resting colour and scale are read before the press, so the test can require an exact
    // return without hard-coding them.
    const engine::Color panelColour = panel->get_Color();
    const engine::Vector3 faceScale = face->get_localScale();

    Press(*slot);
    EXPECT_EQ(slot->get_StateName(), "Pressed");
    EXPECT_TRUE(Near(panel->get_Color(), engine::Color(0.75f, 0.85f, 1.0f, 1.0f)));
    EXPECT_TRUE(Near(face->get_localScale(), engine::Vector3(0.94f, 0.94f, 1.0f)));
    Lift();
    EXPECT_EQ(slot->get_StateName(), "Normal");
    EXPECT_TRUE(Near(panel->get_Color(), panelColour));
    EXPECT_TRUE(Near(face->get_localScale(), faceScale));
    // Slot 0 was chosen at the start, so a 1 here comes from the click on the secondary slot.
    EXPECT_EQ(LoadoutScreen::get_CurrentSlot(), 1) << "the press still clicks";

    // the empty slot disables the change-weapon button: its label gives way to the empty mark
    auto* change = ButtonAt(*screen, "ChangeWeapon");
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->get_StateName(), "Disabled");
    EXPECT_FALSE(Object("ChangeWeapon/Label")->get_activeSelf());
    EXPECT_TRUE(Object("ChangeWeapon/EmptyMark")->get_activeSelf());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

TEST_F(LoadoutButtonLooksTest, TheModuleViewSlidesTheSlotPanelAsideAndRestsTheButtonsThatTintIt) {
    LoadoutScreen* screen = OpenLoadout();
    ASSERT_NE(screen, nullptr) << log.Dump();
    // The model loads over several frames and the view cannot be switched before it is ready, so
    // the test waits for up to 600 frames.
    ASSERT_TRUE(StepUntil([&] { return screen->primaryPreview->CanSwitchView(false); }, 600)) << log.Dump();
    auto* slot = ButtonAt(*screen, "SecondarySlot");
    auto* toggle = ButtonAt(*screen, "ModuleView");
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(toggle, nullptr);
    engine::Transform* face = Object("ModuleView/Face")->get_transform();
    auto* faceWidget = face->get_gameObject()->GetComponent<game::VromiWidget>();
    const engine::Vector3 faceAt = face->get_localPosition();
    const int faceMode = faceWidget->get_DisplayMode();
    // The pressed look uses mode 2, so the resting mode must differ or the check after the press
    // would prove nothing.
    ASSERT_NE(faceMode, 2);
    ASSERT_FALSE(Object("ModuleView/PressGlow")->get_activeSelf());

    // the toggle's pressed look: its face sinks, takes another display mode, and a glow shows
    Press(*toggle);
    // The move is relative to the resting place: 4 units down, whatever the face's own position.
    EXPECT_TRUE(Near(face->get_localPosition(), faceAt + engine::Vector3(0.0f, -4.0f, 0.0f)));
    EXPECT_EQ(faceWidget->get_DisplayMode(), 2);
    EXPECT_TRUE(Object("ModuleView/PressGlow")->get_activeSelf());
    Lift();
    EXPECT_TRUE(Near(face->get_localPosition(), faceAt));
    EXPECT_EQ(faceWidget->get_DisplayMode(), faceMode);
    EXPECT_FALSE(Object("ModuleView/PressGlow")->get_activeSelf());

    ASSERT_TRUE(screen->get_ModuleViewActive()) << log.Dump();
    EXPECT_FALSE(slot->get_Active()) << "a button whose look drives the moving panel rests";
    EXPECT_TRUE(toggle->get_Active());
    engine::Transform* panel = Object("SlotFrame")->get_transform();
    // Sixty frames give the slide time to finish. The panel goes from x -420 to -700, a shift of
    // 280 to the left, while its height stays at 150.
    Step(60);
    EXPECT_TRUE(Near(panel->get_localPosition(), engine::Vector3(-700.0f, 150.0f, 0.0f)));

    // The way back calls the screen directly rather than through a touch, so only the screen's own
    // switching is tested here.
    ASSERT_TRUE(screen->HandleAction(LoadoutScreen::ToggleModuleViewAction, nullptr, {}));
    ASSERT_FALSE(screen->get_ModuleViewActive());
    EXPECT_TRUE(slot->get_Active());
    Step(60);
    EXPECT_TRUE(Near(panel->get_localPosition(), engine::Vector3(-420.0f, 150.0f, 0.0f)));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << log.Dump();
}

}  // namespace
