/*
 * Turns the start of a phase into one timed call and remembers the phase, so that the call knows
 * which action to send before it completes the process.
 */
#include "vromi/VromiProcessDelay.h"

#include "engine/TypeRegistry.h"
#include "vromi/VromiActionDispatch.h"

namespace game {

namespace {
constexpr const char* kElapsedMethod = "OnDelayElapsed";
}

const bool VromiProcessDelay::registered = [] {
    engine::TypeRegistry::Register<VromiProcessDelay, VromiInOutProcess>("VromiProcessDelay")
        .Field("delayPhase1", &VromiProcessDelay::delayPhase1)
        .Field("delayPhase3", &VromiProcessDelay::delayPhase3)
        .Field("currentPhase", &VromiProcessDelay::currentPhase)
        .Field("actionPhase1", &VromiProcessDelay::actionPhase1)
        .Field("actionPhase3", &VromiProcessDelay::actionPhase3)
        .Method(kElapsedMethod, &VromiProcessDelay::OnDelayElapsed);
    return true;
}();

bool VromiProcessDelay::Begin(int phase) {
    // Runs before the phase check: a restart replaces the earlier timer, and a start with phase 2
    // stops it and waits for nothing.
    CancelInvoke();
    if (phase != 1 && phase != 3) return false;
    Invoke(kElapsedMethod, phase == 3 ? delayPhase3 : delayPhase1);
    currentPhase = phase;
    return true;
}

void VromiProcessDelay::OnDelayElapsed() {
    if (currentPhase == 3)
        (void)VromiActionDispatch::SendAction(actionPhase3, get_gameObject(), {});
    else if (currentPhase == 1)
        (void)VromiActionDispatch::SendAction(actionPhase1, get_gameObject(), {});
    Finish();
}

void VromiProcessDelay::Cancel() {
    // Without this the timed call would still send the action after the cancel.
    CancelInvoke();
    DropCompletedListeners();
}

}  // namespace game
