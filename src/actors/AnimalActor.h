#pragma once

#include "engine/MonoBehaviour.h"

namespace game {

// A target actor: the engine component that moves a target through a level and
// takes the player's hits. Only its identity is here so far (gameplay events
// carry it); its movement, hit handling and death are added with the actors.
class AnimalActor : public engine::MonoBehaviour {
public:
    AnimalActor() = default;
};

}  // namespace game
