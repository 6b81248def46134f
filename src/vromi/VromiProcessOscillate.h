#pragma once

#include <vector>

#include "core/MulticastEvent.h"
#include "engine/Ref.h"
#include "vromi/VromiProcessBase.h"

namespace game {

class VromiTransitionTweener;

// Ping-pongs the transition tweeners of its object from its phase on, for as
// long as they can play; it never completes by itself.
class VromiProcessOscillate : public VromiSinglePhaseProcess {
public:
    static constexpr const char* kMenuPath = "Vromi Process/Process Oscillate";

    bool Begin(int phase) override;
    // Pausing makes the tweeners inactive (they stop stepping).
    void SetPaused(bool paused) override;

    [[nodiscard]] const std::vector<engine::Ref<VromiTransitionTweener>>& GetTweeners();

private:
    static const bool registered;

    std::vector<engine::Ref<VromiTransitionTweener>> cache;
    bool gathered = false;
    std::vector<MulticastEvent<int>::Connection> endedConnections;
};

}  // namespace game
