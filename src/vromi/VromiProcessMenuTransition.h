#pragma once

#include <string>
#include <vector>

#include "core/MulticastEvent.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "vromi/VromiProcessBase.h"

namespace game {

class VromiTransitionTweener;

// Plays the transition tweeners of its object (shown in phase 1, hidden in
// phase 3, the reverse for the alternate start) and finishes, with its phase's
// action, once every tweener it started has ended.
class VromiProcessMenuTransition : public VromiInOutProcess {
public:
    static constexpr const char* kMenuPath = "Vromi Process/Process MenuTransition";
    float delayPhase1 = 0.0f;
    float delayPhase3 = 0.0f;
    int pending = 0;
    int currentPhase = 0;
    std::string actionPhase1;
    std::string actionPhase3;
    bool includeChildren = false;
    std::vector<engine::Ref<engine::GameObject>> excludedObjects;
    // When not empty, exactly these tweeners (nulls skipped).
    std::vector<engine::Ref<VromiTransitionTweener>> tweeners;

    bool Begin(int phase) override;
    bool BeginAlternate(int phase) override;
    // Drops the listeners and hides the tweeners at once, without an action.
    void Cancel() override;

    // The tweeners it drives, gathered once and then kept.
    [[nodiscard]] const std::vector<engine::Ref<VromiTransitionTweener>>& GetTweeners();

    // the delayed play step
    void PlayDelayed();

private:
    static const bool registered;

    // Which play call a step makes.
    enum class Variant { ShowForward, HideInverted, HideForward, ShowInverted };
    bool StartPhase(int phase, Variant phase1, Variant phase3);
    void PlayStep(Variant variant);
    void OnTweenerEnded();
    // Sends the phase's action, then Finish.
    void Complete();

    std::vector<engine::Ref<VromiTransitionTweener>> cache;
    bool gathered = false;
    std::vector<MulticastEvent<int>::Connection> endedConnections;
    Variant scheduled = Variant::ShowForward;
};

}  // namespace game
