#pragma once

#include "presentation/TSoundThemePlayer.h"
#include "screens/tutorial/ITutorialStepListener.h"

namespace game {

// A sound player that plays its event only through its tutorial step: at the
// start for the trigger values 0 to 2, at the end for 3, never for others.
// The player's own start, enable and disable hooks play nothing. Queued, it
// waits its turn on the application's sound queue.
class StepSoundPlayer : public TSoundThemePlayer, public ITutorialStepListener {
public:
    bool queued = false;

    void OnStepStarted() override;
    void OnStepEnded() override;

    void Start() override {}
    void OnEnable() override {}
    void OnDisable() override {}

private:
    static const bool registered;
    void PlayNow();
};

}  // namespace game
