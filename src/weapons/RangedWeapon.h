#pragma once

#include "engine/MonoBehaviour.h"

namespace game {

// A gun assembled from its modules: the engine component that the player shooter
// holds per slot. Only its identity is here so far (gameplay events carry it);
// its modules, state machine and shot routine are added with the weapons.
class RangedWeapon : public engine::MonoBehaviour {
public:
    RangedWeapon() = default;
};

}  // namespace game
