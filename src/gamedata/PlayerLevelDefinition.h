#pragma once

#include "gamedata/ContentDefinition.h"

namespace game {

// One player level; its id is the level number in decimal.
class PlayerLevelDefinition : public ContentDefinition {
public:
private:
    static const bool registered;
};

}  // namespace game
