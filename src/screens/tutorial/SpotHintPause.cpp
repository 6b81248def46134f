/*
 * Counts down game time to a spotting hint, then shows it under a pause and waits for the close
 * action. OnStepStarted arms the countdown, Update runs it and opens the hint, and HandleAction
 * either rearms it or closes the hint, which arms the next round. A countdown at or below 0 means
 * nothing is due.
 */
#include "screens/tutorial/SpotHintPause.h"

#include "app/AppRoot.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "screens/MissionTapHandler.h"
#include "weapons/AimController.h"
#include "weapons/PlayerShooter.h"

namespace game {

const bool SpotHintPause::registered = [] {
    engine::TypeRegistry::Register<SpotHintPause, engine::MonoBehaviour>("SpotHintPause")
        .Field("delay", &SpotHintPause::delay)
        .Field("hintObject", &SpotHintPause::hintObject)
        .Field("pauseTime", &SpotHintPause::pauseTime);
    return true;
}();

bool SpotHintPause::AimInScopeTransition() {
    const PlayerShooter* shooter = AppRoot::FindShooter();
    const AimController* aim = shooter != nullptr ? shooter->get_AimController() : nullptr;
    return aim != nullptr && (aim->IsEnteringScope() || aim->IsLeavingScope());
}

void SpotHintPause::SetHintVisible(bool visible) {
    if (hintObject != nullptr) hintObject->SetActive(visible);
}

void SpotHintPause::OnStepStarted() {
    countdown = delay;
    pauseLeft = 0.0f;
}

void SpotHintPause::Update() {
    if (countdown > 0.0f) {
        countdown -= engine::Time::get_deltaTime();
        if (countdown <= 0.0f) {
            if (AimInScopeTransition()) {
                // Rearming above 0 brings Update back to this branch, where the aim is tested
                // again before anything is shown.
                countdown = kBusyRetry;
                return;
            }
            SetHintVisible(true);
            pause.Set(true);
            if (MissionTapHandler* taps = MissionTapHandler::get_Instance()) taps->SetIndicatorVisible(false);
            for (const auto& entry : AnimalActor::get_Instances())
                if (AnimalActor* actor = entry.get(); actor != nullptr && !actor->get_IsSpotted())
                    actor->SetHighlight(true, false);
            // Real time is used because game time may stand still during the pause. pauseLeft is
            // not counted down: with pauseTime 2 and a start at 10.0 it stays 2 until the clock
            // reads 12.0, then drops to 0.
            pauseLeft = pauseTime;
            pauseStart = engine::Time::get_realtimeSinceStartup();
        }
    }
    if (pauseLeft > 0.0f && engine::Time::get_realtimeSinceStartup() - pauseStart >= pauseLeft) pauseLeft = 0.0f;
}

bool SpotHintPause::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    if (action == kSpottedAction) {
        countdown = delay;
        return true;
    }
    if (action != kCloseAction) return false;
    // Swallowed during the minimum pause.
    if (pauseLeft > 0.0f) return true;
    SetHintVisible(false);
    pause.Set(false);
    countdown = delay;
    if (MissionTapHandler* taps = MissionTapHandler::get_Instance()) taps->SetIndicatorVisible(true);
    // Spotted actors are included here, since one may have been spotted after it was highlighted.
    for (const auto& entry : AnimalActor::get_Instances())
        if (AnimalActor* actor = entry.get()) actor->SetHighlight(false, false);
    return true;
}

}  // namespace game
