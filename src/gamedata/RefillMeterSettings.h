#pragma once

#include "engine/ScriptableObject.h"

namespace game {

// The single record of the player's timed refill meter settings.
class RefillMeterSettings : public engine::ScriptableObject {
public:
private:
    static const bool registered;
};

}  // namespace game
