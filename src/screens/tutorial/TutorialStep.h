#pragma once

#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Ref.h"
#include "screens/tutorial/TutorialPause.h"

namespace engine {
class Component;
}

namespace game {

class ITutorialStepCondition;
class ITutorialStepListener;
class TutorialSequence;

// One step of a tutorial sequence, on its own object among the sequence's
// children. The sequence activates the object and calls Begin; it later hides
// the step and deactivates the object (deactivating it by other means hides
// the step too). The step object's ITutorialStepListener components hear the
// show and the hide; its ITutorialStepCondition components can pass it.
class TutorialStep : public engine::MonoBehaviour {
public:
    // settings
    // The funnel tag reported when the sequence advances past this step.
    std::string analyticsTag;
    // Showing the step records the sequence as completed.
    bool endsSequence = false;
    // Showing the step sets the sequence's progress flag.
    bool marksDone = false;
    // Pause the game while the step shows.
    bool pauseGame = false;

    [[nodiscard]] bool get_IsActive() const { return isActive; }
    [[nodiscard]] TutorialSequence* get_Owner() const { return owner.get(); }

    void Begin(TutorialSequence* sequence);

    // messages
    // Collects the listeners and conditions of the step's object.
    void Awake() override;
    void OnDisable() override;

    virtual void Show();
    virtual void Hide();

protected:
    [[nodiscard]] bool AnyConditionMet() const;
    void SetPaused(bool pause) { pause_.Set(pause); }
    // Advance on the owner when it exists.
    void AdvanceOwner();

private:
    static const bool registered;

    template <class I>
    [[nodiscard]] std::vector<I*> Live(const std::vector<engine::Ref<engine::Component>>& list) const;

    engine::Ref<TutorialSequence> owner;
    std::vector<engine::Ref<engine::Component>> conditions;
    std::vector<engine::Ref<engine::Component>> listeners;
    TutorialPause pause_;
    bool isActive = false;
};

}  // namespace game
