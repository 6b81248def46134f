#pragma once

#include "core/MachineState.h"

namespace game {

class AnimalActor;

// The codes of the events an actor's states receive (AnimalActor::SendEvent).
enum ActorEventCode {
    kShotFiredEvent = 0,
    kUnusedEvent = 1,
    kAlarmEvent = 2,
    kHitEvent = 3,
    kKilledEvent = 4,
    kOtherDiedEvent = 5,
    kOtherAlarmedEvent = 6,
};

// The base of an actor's behaviour states. `turning` lets the locomotion steer
// the body along the agent's path while the state is current; `pathFollow`
// lays the root-motion velocity along the agent's desired velocity.
class ActorState : public MachineState<AnimalActor> {
public:
    // The number of state slots of every actor (ids 0 to 13).
    static constexpr int kSlotCount = 14;
    // The name of the value a fired shot's event carries (above 0: the shot is not heard).
    static constexpr const char* kShotValueName = "shot";

    [[nodiscard]] bool get_Turning() const { return turning; }
    void set_Turning(bool value) { turning = value; }
    [[nodiscard]] bool get_PathFollow() const { return pathFollow; }
    void set_PathFollow(bool value) { pathFollow = value; }

protected:
    bool turning = false;
    bool pathFollow = false;
};

}  // namespace game
