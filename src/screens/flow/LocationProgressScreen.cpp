/*
 * Runs the location progress screen from its opening to its single exit. The static Show stores
 * the mode before it sends the opening action, since Start and HandleAction read it from there.
 * Readiness comes either from the panel's callback or from the countdown in Update, and the
 * continue action has no effect before that.
 */
#include "screens/flow/LocationProgressScreen.h"

#include "app/AppRoot.h"
#include "core/InputManager.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "missions/MissionProgress.h"
#include "missions/MissionSession.h"
#include "screens/GameFlowScreen.h"
#include "screens/MissionEndFlow.h"
#include "screens/flow/LocationProgressPanel.h"
#include "store/UiHelpers.h"
#include "vromi/VromiActionDispatch.h"

namespace game {

const bool LocationProgressScreen::registered = [] {
    engine::TypeRegistry::Register<LocationProgressScreen, engine::MonoBehaviour>("LocationProgressScreen")
        .Field("progressPanel", &LocationProgressScreen::progressPanel)
        .Field("readyDelay", &LocationProgressScreen::readyDelay);
    return true;
}();

void LocationProgressScreen::Show(int value, engine::GameObject* sender) {
    mode = value;
    (void)VromiActionDispatch::SendAction(ShowAction, sender, {});
}

void LocationProgressScreen::Start() {
    UiHelpers::SetGameplayViewEnabled(false);
    // The mission's progress is kept until the next mission's set-up: the
    // return to the menu still reads its outcome and kill bonus.
    if (InputManager* input = InputManager::get_Instance()) input->inputBlocked = false;
    bool reportsEnd = false;
    if (LocationProgressPanel* panel = progressPanel.get()) {
        // Set before the panel's Show, which starts the work that ends in this call. The lambda
        // holds a Ref and checks it, so a call after the screen is gone does nothing.
        panel->onFinished = [self = engine::Ref<LocationProgressScreen>(this)] {
            if (LocationProgressScreen* screen = self.get()) screen->SetReady();
        };
        reportsEnd = panel->Show(mode);
    }
    // Mode 1 waits for the won slot's transition; without one it falls back to the delay.
    if (mode == 0 || !reportsEnd) countdown = readyDelay;
    // Update returns early at a countdown of 0, so a readyDelay of 0 has to make the screen ready
    // here.
    if (countdown <= 0.0f && (mode == 0 || !reportsEnd)) isReady = true;
}

void LocationProgressScreen::Update() {
    if (countdown <= 0.0f) return;
    countdown -= engine::Time::get_deltaTime();
    if (countdown <= 0.0f) {
        isReady = true;
        countdown = 0.0f;
    }
}

bool LocationProgressScreen::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    // An early press is not remembered: the player has to press again once the screen is ready.
    if (action != ContinueAction || !isReady || continued) return false;
    continued = true;
    if (mode != 0)
        GameFlowScreen::SendScreenAction(get_gameObject());
    else
        MissionEndFlow::LeaveMission(get_gameObject(), false, false, false);
    return true;
}

}  // namespace game
