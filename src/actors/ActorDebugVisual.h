#pragma once

#include "engine/MonoBehaviour.h"

namespace game {

// Added to an actor at its start while the actors' visual-debug switch is on:
// its gizmos show the actor's trigger sphere and, while its agent has a path,
// a line to the agent's destination.
class ActorDebugVisual : public engine::MonoBehaviour {
public:
    void OnDrawGizmos() override;

private:
    static const bool registered;
};

}  // namespace game
