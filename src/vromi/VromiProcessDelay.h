#pragma once

#include <string>

#include "vromi/VromiProcessBase.h"

namespace game {

// Waits its phase's delay on scaled game time (so it stands still while the
// time scale is 0), then sends its phase's action and finishes. A delay of 0
// still waits for one timed call.
class VromiProcessDelay : public VromiInOutProcess {
public:
    static constexpr const char* kMenuPath = "Vromi Process/Process Delay";
    float delayPhase1 = 0.0f;
    float delayPhase3 = 0.0f;
    int currentPhase = 0;
    std::string actionPhase1;
    std::string actionPhase3;

    bool Begin(int phase) override;
    void Cancel() override;

    // the timed call
    void OnDelayElapsed();

private:
    static const bool registered;
};

}  // namespace game
