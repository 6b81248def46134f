/*
 * Drives the pause menu as a player would, by touches on the real buttons of a running hunt. The
 * shared path starts the hunt, waits for the HUD and taps its pause button; the tests then resume,
 * decline a quit or confirm one. Each outcome is read from the paused flag, the time scale, the
 * HUD's visibility and the mission progress. Menus and popups come and go over several frames, so
 * the tests wait for them to exist or vanish before relying on them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/ShippedMissionPlay.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "screens/MissionHudController.h"
#include "screens/PauseMenuScreen.h"
#include "screens/PopupStack.h"
#include "screens/GameFlowScreen.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiText.h"

namespace {

using game::MissionHudController;
using game::PauseMenuScreen;
using game::VromiButton;

// The shipped mission HUD's pause button and the pause menu its UI state shows.
class ShippedPauseMenuTest : public ShippedMissionPlay {
protected:
    // The paused flag is static and outlives the scene. A test that stops while the menu is open
    // would otherwise hand a paused game to the next one.
    void TearDown() override {
        PauseMenuScreen::PausedByMenu = false;
        ShippedMissionPlay::TearDown();
    }

    // A finger down and up on the button's collider, through the camera that draws the UI.
    void Tap(const VromiButton& button) {
        Step();
        const auto* collider = button.get_gameObject()->GetComponent<engine::Collider>();
        ASSERT_NE(collider, nullptr) << button.get_gameObject()->get_name();
        const engine::Camera* camera = root->get_ViewCamera();
        ASSERT_NE(camera, nullptr);
        // Projects the centre of the collider's bounds to the screen, because a touch is given in
        // screen coordinates. The depth of the projected point is dropped.
        const engine::Vector3 point = camera->WorldToScreenPoint(collider->get_bounds().get_center());
        engine::Input::BeginTouch(0, engine::Vector2(point.x, point.y));
        Step();
        // The frame between down and up lets the UI see the press before the release, and the
        // frame after it lets the button act before the caller looks at the result.
        engine::Input::EndTouch(0);
        Step();
    }

    // The live, active button that sends the action.
    static VromiButton* ButtonSending(const std::string& action) {
        // Returns the first match, or null if no active button sends the action, so callers have
        // to check. Inactive buttons are passed over because a tap could not reach them.
        for (VromiButton* button : engine::Object::FindObjectsOfType<VromiButton>()) {
            const auto& actions = button->clickActions;
            if (button->get_gameObject()->get_activeInHierarchy() &&
                std::find(actions.begin(), actions.end(), action) != actions.end())
                return button;
        }
        return nullptr;
    }

    // Starts the hunt and opens the pause menu with the HUD's pause button.
    void PauseFromHud() {
        StartMission("forest_deer_hunt");
        if (HasFatalFailure()) return;
        // The pause button can be tapped only once the HUD is really shown, which may take some
        // frames after the mission starts.
        ASSERT_TRUE(StepUntil([] { return MissionHudController::IsHudShown(); })) << log.Dump();
        engine::Transform* pause = MissionHudController::get_Instance()->get_transform()->Find("PauseButton");
        ASSERT_NE(pause, nullptr);
        auto* button = pause->get_gameObject()->GetComponent<VromiButton>();
        ASSERT_NE(button, nullptr);
        Tap(*button);
        ASSERT_TRUE(StepUntil([] { return PauseMenuScreen::get_Exists(); })) << log.Dump();
        Step();  // the menu starts
    }
};

TEST_F(ShippedPauseMenuTest, ThePauseButtonStopsTheHuntUnderTheMenuAndResumeBringsTheHudBack) {
    PauseFromHud();
    if (HasFatalFailure()) return;
    PauseMenuScreen* menu = PauseMenuScreen::get_Instance();
    EXPECT_TRUE(PauseMenuScreen::PausedByMenu);
    // Game time stands still from here on, yet the test keeps stepping frames: the menu and its
    // popup must react to taps at a time scale of 0.
    EXPECT_EQ(engine::Time::get_timeScale(), 0.0f);
    EXPECT_FALSE(MissionHudController::IsHudShown());
    ASSERT_NE(menu->titleText.get(), nullptr);
    EXPECT_EQ(menu->titleText->get_Text(), "Paused");
    const game::MissionSession* session = root->get_MissionSession();
    ASSERT_NE(menu->targetsText.get(), nullptr);
    // The second number comes from the session, so a hunt that needs 3 targets must read "Targets
    // 0/3" before the first hit.
    EXPECT_EQ(menu->targetsText->get_Text(),
              "Targets 0/" + std::to_string(session->get_TargetsRequired()));
    EXPECT_NE(menu->get_ObjectivePanel(), nullptr);

    // The quit asks first; a no leaves the hunt paused under the menu.
    ASSERT_NE(menu->quitButton.get(), nullptr);
    Tap(*menu->quitButton);
    // The popup's button is found by the action it sends, so the test does not depend on how the
    // popup is laid out.
    VromiButton* cancel = ButtonSending(game::PopupView::CancelAction);
    ASSERT_NE(cancel, nullptr) << log.Dump();
    Tap(*cancel);
    // The no must close the popup and nothing else: the menu, the stopped time and the unfailed
    // mission are checked right after it.
    EXPECT_EQ(game::PopupStack::get_Instance().get_Top(), nullptr);
    EXPECT_TRUE(PauseMenuScreen::get_Exists());
    EXPECT_EQ(engine::Time::get_timeScale(), 0.0f);
    EXPECT_FALSE(root->get_MissionSession()->get_Progress()->get_IsFailed());

    // The menu goes away over some frames after this tap, so the restored state is read only once
    // it no longer exists.
    Tap(*PauseMenuScreen::get_Instance()->resumeButton);
    ASSERT_TRUE(StepUntil([] { return !PauseMenuScreen::get_Exists(); })) << log.Dump();
    EXPECT_FALSE(PauseMenuScreen::PausedByMenu);
    EXPECT_EQ(engine::Time::get_timeScale(), 1.0f);
    EXPECT_TRUE(MissionHudController::IsHudShown());
    EXPECT_EQ(root->get_Mode(), game::AppRoot::kModeMission);
}

TEST_F(ShippedPauseMenuTest, AConfirmedQuitAbandonsTheHuntAndLeadsBackToTheGameFlow) {
    PauseFromHud();
    if (HasFatalFailure()) return;
    Tap(*PauseMenuScreen::get_Instance()->quitButton);
    VromiButton* confirm = ButtonSending(game::PopupView::ConfirmAction);
    ASSERT_NE(confirm, nullptr) << log.Dump();
    Tap(*confirm);
    const game::MissionProgress* progress = root->get_MissionSession()->get_Progress();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->get_IsFailed());
    // A confirmed quit is recorded as a failed mission with reason 1, not merely as a mission that
    // ended.
    EXPECT_EQ(progress->get_FailureReason(), 1);
    // The pause must be lifted by the confirmation itself, before the mode changes. The waits
    // below run with time moving again.
    EXPECT_FALSE(PauseMenuScreen::PausedByMenu);
    EXPECT_EQ(engine::Time::get_timeScale(), 1.0f);
    // The mission-ended event takes the game out of the hunt to the game flow, and the menu goes.
    ASSERT_TRUE(StepUntil([&] { return root->get_Mode() == game::AppRoot::kModeMenu; }, 900)) << log.Dump();
    // The end of the menu and the arrival of the game flow screen are waited for separately, as
    // neither has to fall in the frame in which the mode changes.
    EXPECT_TRUE(StepUntil([] { return !PauseMenuScreen::get_Exists(); }, 900)) << log.Dump();
    EXPECT_TRUE(StepUntil([] { return game::GameFlowScreen::get_Exists(); }, 900)) << log.Dump();
}

}  // namespace
