#pragma once

#include "core/MachineState.h"
#include "engine/MonoBehaviour.h"

namespace game {

// The companion components an actor's kind adds beside it. Each offers its
// actor's events a handler that returns true to consume one; an unconsumed
// event reaches the actor's current state.
class ActorKindComponent : public engine::MonoBehaviour {
public:
    virtual bool HandleEvent(int eventId, const StateArgs& args);
};

}  // namespace game
