#pragma once

#include "actors/ActorState.h"
#include "actors/ActorSwitch.h"

namespace game {

// Slot 1 of kind-3 actors: the animal stands and plays an idle variation every
// few seconds; a shot it hears or the alarm starts a short, randomised
// reaction, after which it flees (slot 4).
class WaitingState : public ActorState {
public:
    void Enter(int previousStateId, const StateArgs& args) override;
    void Update() override;
    void OnEvent(int eventId, const StateArgs& args) override;

    [[nodiscard]] float get_AlertCountdown() const { return alertCountdown; }
    [[nodiscard]] float get_IdleRemaining() const { return idleTimer.get_Remaining(); }

private:
    void StartReaction();

    Countdown idleTimer;
    float alertCountdown = 0.0f;
};

}  // namespace game
