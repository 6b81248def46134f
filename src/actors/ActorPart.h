#pragma once

#include "engine/MonoBehaviour.h"

namespace game {

// A part of an actor's body, on the object of one of its colliders.
class ActorPart : public engine::MonoBehaviour {
private:
    static const bool registered;
};

}  // namespace game
