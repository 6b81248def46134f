#pragma once

#include "gamedata/NamedDefinition.h"

namespace game {

// A pack that adds to the player's timed refill meter.
class RefillPackDefinition : public NamedDefinition {
public:
private:
    static const bool registered;
};

}  // namespace game
