#pragma once

#include <any>
#include <string>

#include "actors/AnimalActor.h"
#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "screens/tutorial/ITutorialStepListener.h"
#include "screens/tutorial/TutorialPause.h"
#include "vromi/IVromiActionHandler.h"

namespace engine {
class GameObject;
}

namespace game {

// A spotting hint: `delay` seconds of game time after its step starts, or
// after the last actor was spotted, it shows its hint object and pauses the
// game; the pause lasts at least `pauseTime` real seconds and ends only with
// the hint's close action (one arriving sooner is swallowed). While the aim is
// busy (the scope opening or closing) the hint waits half a second more.
class SpotHintPause : public engine::MonoBehaviour, public ITutorialStepListener, public IVromiActionHandler {
public:
    // The action an actor's first spotting sends; it restarts the delay.
    static constexpr const char* kSpottedAction = AnimalActor::kSpottedAction;
    // The hint's close action.
    static constexpr const char* kCloseAction = "SpotHintClose";
    static constexpr float kBusyRetry = 0.5f;

    float delay = 0.0f;
    engine::Ref<engine::GameObject> hintObject;
    float pauseTime = 0.0f;

    [[nodiscard]] float get_PauseLeft() const { return pauseLeft; }

    void OnStepStarted() override;
    void OnStepEnded() override {}
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;
    void Update() override;

private:
    static const bool registered;
    void SetHintVisible(bool visible);
    // The aim controller is in its scope transition, either way.
    [[nodiscard]] static bool AimInScopeTransition();

    TutorialPause pause;
    float countdown = 0.0f;
    float pauseLeft = 0.0f;
    float pauseStart = 0.0f;
};

}  // namespace game
