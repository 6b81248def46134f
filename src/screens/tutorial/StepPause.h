#pragma once

#include <any>
#include <string>

#include "engine/MonoBehaviour.h"
#include "screens/tutorial/ITutorialStepListener.h"
#include "screens/tutorial/TutorialPause.h"
#include "vromi/IVromiActionHandler.h"

namespace game {

// Pauses the game `delay` seconds of game time after its step starts (at once
// for 0 or less) until its resume action comes up from a child or the step
// ends. It resumes only a pause it made itself.
class StepPause : public engine::MonoBehaviour, public ITutorialStepListener, public IVromiActionHandler {
public:
    std::string resumeAction;
    float delay = 0.0f;

    [[nodiscard]] bool get_PausedByMe() const { return pause.get_PausedByMe(); }

    void OnStepStarted() override;
    void OnStepEnded() override;
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    void Update() override;

private:
    static const bool registered;
    TutorialPause pause;
    float countdown = 0.0f;
};

}  // namespace game
