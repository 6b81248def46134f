#pragma once

#include <any>
#include <string>

#include "engine/MonoBehaviour.h"
#include "screens/tutorial/ITutorialStepListener.h"
#include "vromi/IVromiActionHandler.h"

namespace engine {
class GameObject;
}

namespace game {

class AnimalActor;

// While its step shows, every `interval` seconds of game time it helps the aim
// toward the first live actor whose switch is on; it keeps the scene's actor
// event tracker recording until it is disabled. The restart action starts the
// interval anew; the step's end sends the end action.
class AimAssistPulse : public engine::MonoBehaviour, public ITutorialStepListener, public IVromiActionHandler {
public:
    static constexpr const char* kEndAction = "AimAssistPulseEnded";
    static constexpr const char* kRestartAction = "AimAssistPulseRestart";

    float interval = 0.0f;

    [[nodiscard]] float get_Countdown() const { return countdown; }
    [[nodiscard]] bool get_TrackerHeld() const { return trackerHeld; }

    void OnStepStarted() override;
    void OnStepEnded() override;
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    void Update() override;
    void OnDisable() override;
    // The first live actor, in list order, with an actor switch that is on; null for none.
    [[nodiscard]] static AnimalActor* FindSwitchedOnActor();

private:
    static const bool registered;

    float countdown = 0.0f;
    bool trackerHeld = false;
};

}  // namespace game
