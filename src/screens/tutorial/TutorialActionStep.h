#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "screens/tutorial/TutorialStep.h"
#include "vromi/IVromiActionHandler.h"

namespace engine {
class GameObject;
}

namespace game {

class VromiButton;

// A step that waits for one of its completion actions, sent by the player or
// an action trigger, or for one of its conditions. While shown it sits in
// front of the UI action dispatcher as a filter: for the first
// `inputLockTime` seconds every action gets the `consumeActions` answer and
// none completes; afterwards a completion action completes the step (the
// advance comes with the next update) and gets that answer, any other action
// passes. It also hides and disables chosen objects and buttons and shows its
// hint (the hint objects and the step object's children) after `hintDelay`.
// Times count on the game clock, so they run while the game is paused.
class TutorialActionStep : public TutorialStep, public IVromiActionHandler {
public:
    // settings
    float hintDelay = 0.0f;
    std::vector<std::string> completionActions;
    // The filter's answer for the actions it reacts to: true = they go no further.
    bool consumeActions = false;
    float inputLockTime = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> hintObjects;
    std::vector<engine::Ref<engine::GameObject>> hiddenObjects;
    std::vector<engine::Ref<engine::GameObject>> hiddenUntilHintObjects;
    std::vector<engine::Ref<engine::GameObject>> lockedButtons;
    // Buttons found by name under the application root's UI roots.
    std::vector<std::string> lockedButtonNames;

    [[nodiscard]] bool get_Completed() const { return completed; }
    [[nodiscard]] float get_HintCountdown() const { return hintCountdown; }
    [[nodiscard]] float get_InputLockCountdown() const { return inputLockCountdown; }

    // Completes the step and runs the update at once.
    void Complete();
    // Advances the owner when a completed step is still shown.
    void CheckCompleted();

    // the filter rule
    bool HandleAction(const std::string& action, engine::GameObject* sender, const std::any& data) override;

    // messages
    void Update() override;
    void OnDisable() override;
    void Show() override;
    void Hide() override;

private:
    static const bool registered;

    void SetLocked(bool lock);
    void ShowHint(bool visible);
    static void LockButton(VromiButton* button, bool lock, bool& saved);
    [[nodiscard]] static VromiButton* FindNamedButton(const std::string& name);

    std::vector<bool> savedButtonStates;
    std::vector<bool> savedNamedButtonStates;
    bool completed = false;
    // Show locked the step (filter, buttons, objects); Hide undoes only that.
    bool locked = false;
    float hintCountdown = 0.0f;
    float inputLockCountdown = 0.0f;
};

}  // namespace game
