/*
 * Arms a countdown when a step starts, pauses through TutorialPause when it runs out, and resumes
 * on the resume action or the step's end.
 */
#include "screens/tutorial/StepPause.h"

#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace game {

const bool StepPause::registered = [] {
    engine::TypeRegistry::Register<StepPause, engine::MonoBehaviour>("StepPause")
        .Field("resumeAction", &StepPause::resumeAction)
        .Field("delay", &StepPause::delay);
    return true;
}();

void StepPause::OnStepStarted() {
    countdown = delay;
    // A countdown of 0 or less makes Update return early, so this case has to pause here.
    if (delay <= 0.0f && !pause.get_PausedByMe()) pause.Set(true);
}

void StepPause::OnStepEnded() {
    if (pause.get_PausedByMe()) pause.Set(false);
}

bool StepPause::HandleAction(const std::string& action, engine::GameObject*, const std::any&) {
    if (resumeAction.empty() || action != resumeAction) return false;
    pause.Set(false);
    return true;
}

void StepPause::Update() {
    if (countdown <= 0.0f) return;
    countdown -= engine::Time::get_deltaTime();
    if (countdown <= 0.0f) pause.Set(true);
}

}  // namespace game
